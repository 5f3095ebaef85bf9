// The analysis panel on a running coordinator in the simulated audio system, with real signals:
// the world's two tones (the same on both channels: mono) light the spectrogram's top rows at their
// bands, lie on the goniometer's vertical axis and read a correlation of +1; a stereo file whose
// right channel is the left one inverted lies on the horizontal axis and reads −1.
#include "Pantallas/Herramientas/VistaDeAnalisis.h"

#include "Negocio/EscenarioDelSistema.h"
#include "Pantallas/Herramientas/Correlometro.h"
#include "Pantallas/Herramientas/Espectrograma.h"
#include "SistemaDeDiseno/AspectoDeVentana.h"

#include "apoyo/Retrato.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <QTest>

#include <cmath>
#include <numbers>

namespace zunar {

class VistaDeAnalisisConSistema : public pruebas::EscenarioDelSistema {
protected:
    void TearDown() override {
        vista.reset();
        EscenarioDelSistema::TearDown();
    }
    VistaDeAnalisis& abrirAnalisis() {
        vista = std::make_unique<VistaDeAnalisis>(*facade, [] {});
        AspectoDeVentana::fijar(vista.get(), Aspecto::oscuro);
        vista->resize(vista->sizeHint());
        vista->show();
        QCoreApplication::processEvents();
        return *vista;
    }
    // The audio renders while the view's tick runs on the program's clock.
    void latirConAudio(int tics) {
        for (int i = 0; i < tics; ++i) {
            renderizarSegundos(VistaDeAnalisis::kTic);
            reloj.avanzar(VistaDeAnalisis::kTic);
            // The analyzer measures on its own pace; let the main thread catch up.
            QCoreApplication::processEvents();
        }
    }
    // A world whose one application plays a 1 kHz sine on the left and its inverse on the right.
    void mundoEnOposicion() {
        const auto ruta = carpeta / "oposicion.wav";
        SF_INFO info{};
        info.samplerate = 48000;
        info.channels = 2;
        info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
        SNDFILE* f = sf_open(ruta.c_str(), SFM_WRITE, &info);
        ASSERT_NE(f, nullptr);
        std::vector<float> datos(2 * 4800);
        for (std::size_t k = 0; k < 4800; ++k) {
            const auto x = static_cast<float>(0.1 * std::sin(2 * std::numbers::pi * 1000.0 * static_cast<double>(k) / 48000));
            datos[2 * k] = x;
            datos[2 * k + 1] = -x;
        }
        sf_writef_float(f, datos.data(), 4800);
        sf_close(f);
        Sim::Mundo m = mundoBasico();
        m.procesos.resize(1);
        m.procesos[0].senal = {Sim::Senal::Cual::archivo, 1000, 0, ruta};
        reinstalar(std::move(m));
    }
    // The largest |l + r| and |l − r| of the cloud.
    static std::pair<float, float> extremos(const std::vector<VistaDeAnalisis::Par>& nube) {
        float suma = 0, resta = 0;
        for (const auto& [l, r] : nube) {
            suma = std::max(suma, std::fabs(l + r));
            resta = std::max(resta, std::fabs(l - r));
        }
        return {suma, resta};
    }
    std::unique_ptr<VistaDeAnalisis> vista;
};

TEST_F(VistaDeAnalisisConSistema, UnaSenalMonoEncimaDelEjeVerticalYCorrelacionUno) {
    arrancar();
    avanzar(1.0);
    ASSERT_TRUE(facade->motorAndando());
    auto& v = abrirAnalisis();
    EXPECT_DOUBLE_EQ(v.intervalo(), VistaDeAnalisis::kTic);
    latirConAudio(40);
    EXPECT_GE(v.historia().cabeza(), 40);
    // The newest row is lit at 1 kHz (band 18, column 72, x = 0.5625 of the width) and dark far
    // below it.
    EXPECT_GT(Espectrograma::celda(v.historia(), 0, 72), 0.15);
    EXPECT_LE(Espectrograma::celda(v.historia(), 0, 8), 0.15);
    pruebas::retratar(v, QStringLiteral("analisis-espectrograma"));

    v.fijarVista(1);
    latirConAudio(3);
    const auto [suma, resta] = extremos(v.nube());
    ASSERT_EQ(v.nube().size(), 512u);
    EXPECT_GT(suma, 0.05f);
    EXPECT_LT(resta, 0.01f * suma);  // on the vertical axis
    EXPECT_GT(v.escalaDelGonio(), 1.0);  // a quiet signal: the zoom grows
    pruebas::retratar(v, QStringLiteral("analisis-goniometro"));

    v.fijarVista(2);
    latirConAudio(30);
    EXPECT_EQ(Correlometro::texto(v.correlacion()), QStringLiteral("+1.00"));
    EXPECT_EQ(v.findChild<QWidget*>(QStringLiteral("pie"))->accessibleName(),
              QStringLiteral("Prácticamente mono: los dos canales llevan lo mismo."));
    pruebas::retratar(v, QStringLiteral("analisis-correlacion"));
}

TEST_F(VistaDeAnalisisConSistema, EnOposicionSobreElEjeHorizontalYCorrelacionMenosUno) {
    mundoEnOposicion();
    arrancar();
    avanzar(1.0);
    ASSERT_TRUE(facade->motorAndando());
    auto& v = abrirAnalisis();
    v.fijarVista(1);
    latirConAudio(3);
    const auto [suma, resta] = extremos(v.nube());
    EXPECT_GT(resta, 0.05f);
    EXPECT_LT(suma, 0.01f * resta);  // on the horizontal axis
    v.fijarVista(2);
    latirConAudio(30);
    EXPECT_LT(v.correlacion(), -0.95f);
    EXPECT_EQ(Correlometro::tono(v.correlacion()), Ficha::ambar);
    EXPECT_EQ(v.findChild<QWidget*>(QStringLiteral("pie"))->accessibleName(),
              QStringLiteral("En oposición de fase: sumado a mono, esto pierde contenido."));
}

}  // namespace zunar
