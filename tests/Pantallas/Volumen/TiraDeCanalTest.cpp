// The channel strip: its state line, readout and loudness reading from tables, and its writes
// through the controller, once per key in key order.
#include "Pantallas/Volumen/TiraDeCanal.h"

#include "Pantallas/Volumen/BotonDeSilencio.h"
#include "Pantallas/Volumen/Fader.h"
#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "SistemaDeDiseno/Fichas.h"
#include "apoyo/ControladorDePrueba.h"
#include "apoyo/Retrato.h"
#include "apoyo/SeccionVolumenDePrueba.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QLocale>
#include <QTest>

namespace zunar {

namespace {

using Canal = SeccionVolumen::Canal;
using Estado = SeccionVolumen::Estado;
using Fecha = SeccionVolumen::Fecha;

// Reads the date in the machine's local time zone, on the hour, and hands over Unix seconds. Cases
// built this way keep their calendar day whatever zone the tests run in.
Fecha tiraLocal(int anio, int mes, int dia, int hora) {
    return Fecha::desdeUnix(static_cast<double>(QDateTime(QDate(anio, mes, dia), QTime(hora, 0)).toSecsSinceEpoch()));
}

}  // namespace

TEST(TiraDeCanal, DiasDeCalendario) {
    // Days are counted by calendar date, not by elapsed time: 23:00 to 01:00 is two hours but
    // crosses midnight, so 1. The next case spans 22 hours inside one date and gives 0.
    EXPECT_EQ(TiraDeCanal::dias(tiraLocal(2026, 3, 9, 23), tiraLocal(2026, 3, 10, 1)), 1) << "played last night";
    EXPECT_EQ(TiraDeCanal::dias(tiraLocal(2026, 3, 10, 1), tiraLocal(2026, 3, 10, 23)), 0);
    // February 2026 has 28 days, so the 28th to March 10 is exactly 10 and checks the count across
    // a month's end.
    EXPECT_EQ(TiraDeCanal::dias(tiraLocal(2026, 2, 28, 12), tiraLocal(2026, 3, 10, 12)), 10);
}

TEST(TiraDeCanal, LineaDeEstadoYOpacidad) {
    using T = EqLed::Tono;
    // Every row gets this same date as its last time; only the weekday text draws on it, since the
    // number of days is passed separately.
    const Fecha hace3 = tiraLocal(2026, 3, 7, 12);  // a Saturday
    struct Caso {
        const char* nombre;
        bool silenciada;
        Estado estado;
        std::optional<double> medidor;
        // Given straight to the functions under test, not computed from the date above.
        int dias;
        QString texto;
        T led;
        double opacidad;
    };
    // Qt numbers weekdays from Monday = 1, so 6 is Saturday. Taking the name from the default
    // locale keeps the expected text right in any language.
    const QString sabado = QLocale().dayName(6, QLocale::LongFormat);
    // The rows fix the precedence. Muted wins over age: ten days old, yet amber and fully opaque.
    // A quiet channel whose meter reads 0.06 counts as sounding, while 0.05 does not. Otherwise
    // the text goes by age: today, yesterday, the weekday at three days, a plain count at ten.
    // Dimming to 0.6 starts at one day, so "sonó hoy" has its light off but stays opaque.
    const std::vector<Caso> casos{
        {"silenciada hace diez días", true, Estado::callada, std::nullopt, 10, "silenciada", T::ambar, 1.0},
        {"en llamada", false, Estado::enLlamada, std::nullopt, 0, "en llamada", T::acento, 1.0},
        {"sonando", false, Estado::sonando, std::nullopt, 4, "sonando", T::acento, 1.0},
        {"callada con medidor vivo", false, Estado::callada, 0.06, 4, "sonando", T::acento, 1.0},
        {"callada con medidor bajo", false, Estado::callada, 0.05, 0, "sonó hoy", T::apagado, 1.0},
        {"ayer", false, Estado::callada, std::nullopt, 1, "sonó ayer", T::apagado, 0.6},
        {"tres días", false, Estado::callada, std::nullopt, 3, "sonó el " + sabado, T::apagado, 0.6},
        {"diez días", false, Estado::callada, std::nullopt, 10, "sonó hace 10 días", T::apagado, 0.6},
    };
    for (const auto& c : casos) {
        Canal canal;
        canal.id = "org.a.b";
        canal.silenciada = c.silenciada;
        canal.estado = c.estado;
        canal.ultimaVez = hace3;
        // Worked out once and passed to both the line and the opacity, so the two are judged on
        // the same reading of the meter.
        const bool vivo = TiraDeCanal::vivo(canal, c.medidor);
        const auto linea = TiraDeCanal::lineaDeEstado(canal, vivo, c.dias);
        EXPECT_EQ(linea.texto, c.texto) << c.nombre;
        EXPECT_EQ(linea.led, c.led) << c.nombre;
        EXPECT_DOUBLE_EQ(TiraDeCanal::opacidad(canal, vivo, c.dias), c.opacidad) << c.nombre;
    }
}

TEST(TiraDeCanal, CifraYLectura) {
    // The flag picks which number is shown: without it the level as a percentage, ignoring the 3;
    // with it the decibels, ignoring 0.62. Zero carries a plus sign, and -4.24 is cut to one
    // decimal, -4.2.
    EXPECT_EQ(TiraDeCanal::cifra(0.62, false, 3), QStringLiteral("62 %"));
    EXPECT_EQ(TiraDeCanal::cifra(0.62, true, 0), QStringLiteral("+0.0 dB"));
    EXPECT_EQ(TiraDeCanal::cifra(0.62, true, -4.24), QStringLiteral("-4.2 dB"));
    struct Caso {
        std::optional<double> lufs;
        bool empareja;
        std::optional<double> correccion;
        QString medida, segunda;
        Color color;
    };
    // A correction of -0.05 is too small to show and becomes a dash, while -0.3 appears in amber
    // and +1.2 in the accent colour. An app left out of matching reads "fija" even though a
    // correction of 1.2 is supplied; its measured loudness is still shown.
    const std::vector<Caso> casos{
        {std::nullopt, true, std::nullopt, "sin medir", "—", Fichas::texto3},
        {-18.34, true, -0.05, "-18.3 LUFS", "—", Fichas::texto3},
        {-18.34, true, -0.3, "-18.3 LUFS", "-0.3 dB", Fichas::ambar},
        {-18.34, true, 1.2, "-18.3 LUFS", "+1.2 dB", Fichas::acento()},
        {-18.34, false, 1.2, "-18.3 LUFS", "fija", Fichas::texto3},
    };
    for (const auto& c : casos) {
        const auto l = TiraDeCanal::lectura(c.lufs, c.empareja, c.correccion);
        EXPECT_EQ(l.medida, c.medida);
        EXPECT_EQ(l.segunda, c.segunda);
        EXPECT_EQ(l.colorDeSegunda, c.color) << c.segunda.toStdString();
        EXPECT_EQ(l.cap, !c.empareja);
    }
}

// ---- Writes on a store --------------------------------------------------------------------------

class TiraDeCanalEscribe : public pruebas::ConSeccionDeVolumen<> {
protected:
    // The observer is connected last, so the changes made while registering the four keys and
    // opening the section do not land in the snapshots. Other properties are filtered out, which
    // lets the tests count snapshots as volume writes.
    void SetUp() override {
        abrirControladorDeLaPrueba("tira-");
        for (const char* k : {"exec:uno", "exec:dos", "exec:tres", "org.app.sola"}) almacen->sono(k, k);
        abrirSeccion(QSize(), false);
        QObject::connect(almacen.get(), &Almacen::cambio, [this](Almacen::Propiedad p) {
            if (p == Almacen::Propiedad::volumenPorApp) fotos.push_back(almacen->volumenPorApp());
        });
    }
    // One strip standing for three keys. "org.app.sola" is left out on purpose, as the key that
    // writes to this channel must not touch.
    static Canal sistema() {
        Canal c;
        c.id = "sistema";
        c.claves = {"exec:uno", "exec:dos", "exec:tres"};
        c.sistema = true;
        return c;
    }
    // The key must be present in the snapshot, because the search result is dereferenced directly.
    // The reference points into the snapshot and lives only as long as it does.
    const Almacen::VolumenDeApp& en(const std::vector<Almacen::VolumenDeApp>& foto, const std::string& k) {
        return *std::find_if(foto.begin(), foto.end(), [&](const auto& v) { return v.clave == k; });
    }
    // A copy of the whole per-app list after each volume change, in order of writing, so
    // intermediate states can be examined after the call has returned.
    std::vector<std::vector<Almacen::VolumenDeApp>> fotos;
};

TEST_F(TiraDeCanalEscribe, ElSistemaSilenciaYMueveCadaClaveEnOrden) {
    Canal s = sistema();
    seccion->silenciar(s);
    // Must stop the test on failure, since the snapshots are indexed up to 2 below.
    ASSERT_EQ(fotos.size(), 3U);
    // One write per key, in key order: after the first only "exec:uno" is muted.
    EXPECT_TRUE(en(fotos[0], "exec:uno").silenciada);
    EXPECT_FALSE(en(fotos[0], "exec:dos").silenciada);
    EXPECT_TRUE(en(fotos[1], "exec:dos").silenciada);
    EXPECT_FALSE(en(fotos[1], "exec:tres").silenciada);
    EXPECT_TRUE(en(fotos[2], "exec:tres").silenciada);
    // Shown muted (all are): the next click unmutes all of them.
    s.silenciada = true;
    seccion->silenciar(s);
    for (const auto& v : almacen->volumenPorApp()) EXPECT_FALSE(v.silenciada) << v.clave;

    // Drops the snapshots of muting and unmuting, so index 0 is again the first write, now of the
    // fader.
    fotos.clear();
    seccion->ponerDesdeElFader(s, 0.4);
    ASSERT_EQ(fotos.size(), 3U);
    EXPECT_DOUBLE_EQ(en(fotos[0], "exec:uno").nivel, 0.4);
    // The second key still has its initial level after the first write, which shows the keys are
    // written one at a time.
    EXPECT_DOUBLE_EQ(en(fotos[0], "exec:dos").nivel, 1.0);
    for (const char* k : {"exec:uno", "exec:dos", "exec:tres"}) EXPECT_DOUBLE_EQ(en(fotos[2], k).nivel, 0.4);
    EXPECT_DOUBLE_EQ(en(fotos[2], "org.app.sola").nivel, 1.0);
}

TEST_F(TiraDeCanalEscribe, CentradoGuardaElDesvioYFueraVuelveAlPorcentaje) {
    almacen->fijarEmparejar(true);
    Canal sola;
    sola.id = "org.app.sola";
    sola.claves = {"org.app.sola"};
    sola.nombre = "Sola";
    // Not visible while the strip is centred; it comes back as "62 %" once the app leaves
    // matching.
    sola.nivel = 0.62;
    auto* tira = new TiraDeCanal(*seccion, sola, true);
    // Deletes the strip when the test body ends, before the fixture and the section it refers to
    // go away.
    std::unique_ptr<QWidget> duena(tira);
    // The strip needs a size, to be shown and to have its events processed, because the presses
    // below are placed using the fader's real width and height.
    tira->resize(96, 420);
    tira->show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(tira->centrado());
    EXPECT_EQ(tira->textoDeLaCifra(), QStringLiteral("+0.0 dB"));
    // In centred mode the middle of the track is 0 dB, so the fader sits at 0.5 and not at the
    // channel's 0.62.
    EXPECT_DOUBLE_EQ(tira->fader()->campos().nivel, 0.5);
    EXPECT_TRUE(tira->fader()->campos().centrado);
    // A real press at the top and at the bottom of the fader's track.
    Fader* fader = tira->fader();
    QTest::mousePress(fader, Qt::LeftButton, {}, QPoint(fader->width() / 2, 0));
    QTest::mouseRelease(fader, Qt::LeftButton, {}, QPoint(fader->width() / 2, 0));
    EXPECT_DOUBLE_EQ(facade->desvio("org.app.sola"), 12.0);
    // This y is one pixel past the last row, and the deviation must still end at the lower limit,
    // -12 dB, mirroring +12 dB at the top.
    QTest::mousePress(fader, Qt::LeftButton, {}, QPoint(fader->width() / 2, fader->height()));
    QTest::mouseRelease(fader, Qt::LeftButton, {}, QPoint(fader->width() / 2, fader->height()));
    EXPECT_DOUBLE_EQ(facade->desvio("org.app.sola"), -12.0);
    EXPECT_EQ(tira->lecturaAhora().medida, QStringLiteral("sin medir"));
    EXPECT_EQ(tira->emparejado()->toolTip(), QStringLiteral("Dejar esta app fuera del emparejado"));

    QTest::mouseClick(tira->emparejado(), Qt::LeftButton);
    EXPECT_FALSE(facade->seEmpareja("org.app.sola"));
    // The click changed the setting in the controller; handing the channel over again makes the
    // strip show it before the checks that follow.
    tira->fijar(sola);
    EXPECT_FALSE(tira->centrado());
    EXPECT_FALSE(tira->fader()->campos().centrado);
    EXPECT_EQ(tira->textoDeLaCifra(), QStringLiteral("62 %"));
    EXPECT_EQ(tira->emparejado()->toolTip(), QStringLiteral("Emparejar también esta app"));
    EXPECT_EQ(tira->lecturaAhora().segunda, QStringLiteral("fija"));
    EXPECT_TRUE(tira->lecturaAhora().cap);
    pruebas::retratar(*tira, QStringLiteral("volumen-canal-fuera"));
    // The same button brings the app back into matching, so the second picture shows the opposite
    // state of the first.
    QTest::mouseClick(tira->emparejado(), Qt::LeftButton);
    EXPECT_TRUE(facade->seEmpareja("org.app.sola"));
    tira->fijar(sola);
    pruebas::retratar(*tira, QStringLiteral("volumen-canal-emparejado"));
}

}  // namespace zunar
