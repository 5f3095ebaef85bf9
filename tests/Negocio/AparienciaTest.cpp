// The appearance values: notify only on change, always schedule a save of the store unless the
// store is loading, and hand every theme set to the theme applier.
#include "Negocio/Almacen/AlmacenDePrueba.h"

#include "Plataforma/Sonda.h"

#include <QCoreApplication>

#include <thread>

namespace zunar::pruebas {
namespace {

using Tema = Apariencia::Tema;
using Cordillera = Apariencia::Cordillera;
using Aspecto = Apariencia::Aspecto;
using Aspectos = std::vector<std::optional<Aspecto>>;

// Records what an appearance value causes: the signals go to avisos and the themes handed to the
// applier go to aplicados, both in order.
class AparienciaPrueba : public EntornoDeAlmacen {
protected:
    void SetUp() override {
        EntornoDeAlmacen::SetUp();
        // Without a receiver object the lambda runs directly inside the setter, so avisos can be
        // checked without turning the event loop.
        QObject::connect(&apariencia, &Apariencia::cambio, [this](Apariencia::Propiedad p) { avisos.push_back(p); });
        // The applier is static and outlives a test, so it is set again before each one; some
        // tests replace it. Its result is the number of windows reached, as the trace test shows.
        Apariencia::fijarAplicadorDelTema([this](std::optional<Aspecto> a) {
            aplicados.push_back(a);
            return 0;
        });
    }
    // Saves and calls from other threads are posted as events; they take effect only when this
    // runs.
    static void girar() { QCoreApplication::processEvents(); }

    std::vector<Apariencia::Propiedad> avisos;
    std::vector<std::optional<Aspecto>> aplicados;
};

TEST(Apariencia, LosTextosCrudosSonExactos) {
    for (Tema t : {Tema::sistema, Tema::claro, Tema::oscuro})
        EXPECT_EQ(Apariencia::temaDesdeCrudo(Apariencia::crudo(t)), t);
    for (Cordillera c : {Cordillera::apagada, Cordillera::suave, Cordillera::viva})
        EXPECT_EQ(Apariencia::cordilleraDesdeCrudo(Apariencia::crudo(c)), c);
    EXPECT_EQ(Apariencia::crudo(Tema::oscuro), "oscuro");
    EXPECT_EQ(Apariencia::crudo(Cordillera::apagada), "apagada");
    // Raw texts match exactly: a capital letter or a trailing space gives no value, not the
    // nearest one.
    EXPECT_EQ(Apariencia::temaDesdeCrudo("Oscuro"), std::nullopt);
    EXPECT_EQ(Apariencia::temaDesdeCrudo("oscuro "), std::nullopt);
    EXPECT_EQ(Apariencia::cordilleraDesdeCrudo("VIVA"), std::nullopt);
    EXPECT_EQ(&Apariencia::compartida(), &Apariencia::compartida());
}

TEST_F(AparienciaPrueba, UnCambioAvisaYGuardaElAlmacenMasTarde) {
    auto a = abrir();
    // Drops whatever opening the store announced, so that only the change below is counted.
    avisos.clear();
    apariencia.fijarMuestra(3);
    EXPECT_EQ(avisos, std::vector<Apariencia::Propiedad>{Apariencia::Propiedad::muestra});
    EXPECT_EQ(documentoGuardado()["muestra"], 0) << "the save is posted, not run inline";
    girar();
    EXPECT_EQ(documentoGuardado()["muestra"], 3);

    apariencia.fijarCordillera(Cordillera::apagada);
    girar();
    EXPECT_EQ(documentoGuardado()["cordillera"], "apagada");
}

TEST_F(AparienciaPrueba, ElMismoValorNoAvisaPeroGuarda) {
    auto a = abrir();
    avisos.clear();
    aplicados.clear();
    // With the key removed, finding bytes there later proves that a save ran, even though no value
    // changed.
    baul->quitar(Almacen::llave);
    // These three are the values already in force after opening, so none of them may announce a
    // change.
    apariencia.fijarTema(Tema::sistema);
    apariencia.fijarMuestra(0);
    apariencia.fijarCordillera(Cordillera::viva);
    girar();
    EXPECT_TRUE(avisos.empty());
    EXPECT_TRUE(bytesGuardados().has_value());
    EXPECT_EQ(aplicados, Aspectos{std::nullopt}) << "the theme is applied again";
}

TEST_F(AparienciaPrueba, EnSilencioNoSeGuardaPeroElTemaSeAplica) {
    auto a = abrir();
    aplicados.clear();
    const auto antes = bytesGuardados();
    Apariencia::fijarEnSilencio(true);
    apariencia.fijarTema(Tema::claro);
    apariencia.fijarMuestra(2);
    girar();
    // Turning the events again once silence is over shows that the save was dropped, not merely
    // put off.
    Apariencia::fijarEnSilencio(false);
    girar();
    EXPECT_EQ(bytesGuardados(), antes);
    EXPECT_EQ(aplicados, Aspectos{Aspecto::claro});
    EXPECT_EQ(apariencia.muestra(), 2);
}

TEST_F(AparienciaPrueba, CargarUnTemaLoAplicaSinProgramarGuardados) {
    Json j = minimo();
    j["tema"] = "oscuro";
    j["muestra"] = 1;
    guardarDocumento(j);
    const auto antes = bytesGuardados();
    auto a = abrir();
    // Loading silences the saves while it sets the values; the silence must be lifted afterwards
    // or later changes would never be saved.
    EXPECT_FALSE(Apariencia::enSilencio());
    EXPECT_EQ(aplicados, Aspectos{Aspecto::oscuro});
    girar();
    EXPECT_EQ(bytesGuardados(), antes);
}

TEST_F(AparienciaPrueba, SinAlmacenVivoNoPasaNada) {
    {
        auto a = abrir();
        apariencia.fijarMuestra(4);  // the save is posted to a store that goes away before it runs
    }
    // The store is gone but its posted save is still queued. With the key removed, a late write
    // would show up as new bytes.
    baul->quitar(Almacen::llave);
    girar();
    EXPECT_FALSE(bytesGuardados().has_value());
    Apariencia suelta;
    suelta.fijarMuestra(1);
    girar();
    EXPECT_FALSE(bytesGuardados().has_value());
}

TEST(Apariencia, LaPaletaSeLeeRecortada) {
    EXPECT_EQ(Apariencia::muestras.size(), 6u);
    // Out-of-range indexes go to the nearest end and do not wrap: of the six samples, 7 gives the
    // last one, while 7 modulo 6 would give sample 1, "Ámbar".
    EXPECT_EQ(Apariencia::muestraEn(7).nombre, "Violeta");
    EXPECT_EQ(Apariencia::muestraEn(-1).nombre, "Verde");
    EXPECT_EQ(Apariencia::muestraEn(1).nombre, "Ámbar");
    EXPECT_EQ(Apariencia::muestraEn(0).oscuro, 0x5CE49Au);
    EXPECT_EQ(Apariencia::muestraEn(5).claro, 0x6D4BC7u);
}

TEST_F(AparienciaPrueba, ElTemaQuedaElegidoYSeRastrea) {
    auto a = abrir();
    // The 3 returned here is the window count that the trace lines below must print.
    Apariencia::fijarAplicadorDelTema([](std::optional<Aspecto>) { return 3; });
    Sonda::fijarRastreoDeLaSonda(true);
    testing::internal::CaptureStdout();
    apariencia.fijarTema(Tema::claro);
    apariencia.fijarTema(Tema::sistema);
    const std::string salida = testing::internal::GetCapturedStdout();
    Sonda::fijarRastreoDeLaSonda(false);
    EXPECT_EQ(salida,
              "      · tema: claro → claro en 3 ventanas\n"
              "      · tema: sistema → sistema en 3 ventanas\n");
    // Following the system is stored as no chosen look, not as a look of its own.
    EXPECT_EQ(Apariencia::elegida(), std::nullopt);
    apariencia.fijarTema(Tema::oscuro);
    EXPECT_EQ(Apariencia::elegida(), Aspecto::oscuro);
}

TEST_F(AparienciaPrueba, DesdeOtroHiloElTemaSeAplicaEnElPrincipal) {
    auto a = abrir();
    apariencia.fijarTema(Tema::oscuro);
    Apariencia otra;
    otra.fijarTema(Tema::claro);  // elegida() is shared: now it differs from this theme
    aplicados.clear();
    std::thread::id hiloDelAplicador;
    Apariencia::fijarAplicadorDelTema([&](std::optional<Aspecto> aspecto) {
        hiloDelAplicador = std::this_thread::get_id();
        aplicados.push_back(aspecto);
        return 0;
    });
    // Joining first means that the call has finished, so an empty list below shows that the work
    // was queued for the main thread and not just late.
    std::thread([this] { apariencia.aplicarElTema(); }).join();
    EXPECT_EQ(Apariencia::elegida(), Aspecto::claro) << "nothing is written off the main thread";
    EXPECT_TRUE(aplicados.empty());
    girar();
    // The queued call applies the theme of the object it was made on, dark, over the light one
    // that the other object had left.
    EXPECT_EQ(Apariencia::elegida(), Aspecto::oscuro);
    EXPECT_EQ(aplicados, Aspectos{Aspecto::oscuro});
    EXPECT_EQ(hiloDelAplicador, std::this_thread::get_id());
}

}  // namespace
}  // namespace zunar::pruebas
