// The appearance values: notify only on change, always schedule a save of the store unless the
// store is loading, and hand every theme set to the theme applier.
#include "Negocio/AlmacenDePrueba.h"

#include <QCoreApplication>

namespace zunar::pruebas {
namespace {

using Tema = Apariencia::Tema;
using Cordillera = Apariencia::Cordillera;

class AparienciaPrueba : public EntornoDeAlmacen {
protected:
    void SetUp() override {
        EntornoDeAlmacen::SetUp();
        QObject::connect(&apariencia, &Apariencia::cambio, [this](Apariencia::Propiedad p) { avisos.push_back(p); });
        Apariencia::fijarAplicadorDelTema([this](Tema t) { aplicados.push_back(t); });
    }
    static void girar() { QCoreApplication::processEvents(); }

    std::vector<Apariencia::Propiedad> avisos;
    std::vector<Tema> aplicados;
};

TEST(Apariencia, LosTextosCrudosSonExactos) {
    for (Tema t : {Tema::sistema, Tema::claro, Tema::oscuro})
        EXPECT_EQ(Apariencia::temaDesdeCrudo(Apariencia::crudo(t)), t);
    for (Cordillera c : {Cordillera::apagada, Cordillera::suave, Cordillera::viva})
        EXPECT_EQ(Apariencia::cordilleraDesdeCrudo(Apariencia::crudo(c)), c);
    EXPECT_EQ(Apariencia::crudo(Tema::oscuro), "oscuro");
    EXPECT_EQ(Apariencia::crudo(Cordillera::apagada), "apagada");
    EXPECT_EQ(Apariencia::temaDesdeCrudo("Oscuro"), std::nullopt);
    EXPECT_EQ(Apariencia::temaDesdeCrudo("oscuro "), std::nullopt);
    EXPECT_EQ(Apariencia::cordilleraDesdeCrudo("VIVA"), std::nullopt);
    EXPECT_EQ(&Apariencia::compartida(), &Apariencia::compartida());
}

TEST_F(AparienciaPrueba, UnCambioAvisaYGuardaElAlmacenMasTarde) {
    auto a = abrir();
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
    baul->quitar(Almacen::llave);
    apariencia.fijarTema(Tema::sistema);
    apariencia.fijarMuestra(0);
    apariencia.fijarCordillera(Cordillera::viva);
    girar();
    EXPECT_TRUE(avisos.empty());
    EXPECT_TRUE(bytesGuardados().has_value());
    EXPECT_EQ(aplicados, std::vector<Tema>{Tema::sistema}) << "the theme is applied again";
}

TEST_F(AparienciaPrueba, EnSilencioNoSeGuardaPeroElTemaSeAplica) {
    auto a = abrir();
    aplicados.clear();
    const auto antes = bytesGuardados();
    Apariencia::fijarEnSilencio(true);
    apariencia.fijarTema(Tema::claro);
    apariencia.fijarMuestra(2);
    girar();
    Apariencia::fijarEnSilencio(false);
    girar();
    EXPECT_EQ(bytesGuardados(), antes);
    EXPECT_EQ(aplicados, std::vector<Tema>{Tema::claro});
    EXPECT_EQ(apariencia.muestra(), 2);
}

TEST_F(AparienciaPrueba, CargarUnTemaLoAplicaSinProgramarGuardados) {
    Json j = minimo();
    j["tema"] = "oscuro";
    j["muestra"] = 1;
    guardarDocumento(j);
    const auto antes = bytesGuardados();
    auto a = abrir();
    EXPECT_FALSE(Apariencia::enSilencio());
    EXPECT_EQ(aplicados, std::vector<Tema>{Tema::oscuro});
    girar();
    EXPECT_EQ(bytesGuardados(), antes);
}

TEST_F(AparienciaPrueba, SinAlmacenVivoNoPasaNada) {
    {
        auto a = abrir();
        apariencia.fijarMuestra(4);  // the save is posted to a store that goes away before it runs
    }
    baul->quitar(Almacen::llave);
    girar();
    EXPECT_FALSE(bytesGuardados().has_value());
    Apariencia suelta;
    suelta.fijarMuestra(1);
    girar();
    EXPECT_FALSE(bytesGuardados().has_value());
}

}  // namespace
}  // namespace zunar::pruebas
