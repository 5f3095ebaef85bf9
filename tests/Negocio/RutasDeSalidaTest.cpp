// Route engines: one per routed output, at most eight, a failed output left alone for 20 s.
#include "apoyo/EscenarioDelMotor.h"
#include <nlohmann/json.hpp>

#include "apoyo/Esperas.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "Negocio/RutasDeSalida.h"
#include "Plataforma/Informes.h"
#include "Plataforma/Sonda.h"

namespace zunar::pruebas {
namespace {

using Sim = SistemaDeAudioSimulado;
using Plan = RutasDeSalida::Plan;

using pruebas::leerArchivo;

class RutasDeSalidaPrueba : public EscenarioDelMotor {
protected:
    void TearDown() override {
        const auto quedan = rutas.motores();
        rutas.soltarTodas();
        for (const auto& [uid, motor] : quedan) esperarHuecoLibre(*motor);
        esperarColas();
        EscenarioDelMotor::TearDown();
    }

    // Records each push and the engine's state at that moment.
    RutasDeSalida::Empujar registrarEmpujes() {
        return [this](const std::string& uid, MotorDeAudio& motor) {
            empujes.push_back(uid);
            EXPECT_FALSE(motor.andando());
            motor.mandos().volumenPropio.store(0.5f);
        };
    }

    // Every engine the set holds is running (or has failed and been dropped).
    bool todosAndando() const {
        for (const auto& [uid, motor] : rutas.motores())
            if (!motor->andando()) return false;
        return true;
    }

    static void esperarHuecoLibre(MotorDeAudio& motor) {
        EXPECT_TRUE(esperar([&] { return motor.hueco() < 0; }));
    }
    void esperarColas() {
        esperar([] { return false; }, std::chrono::milliseconds(20));
    }

    IdDeObjeto enchufar(const std::string& uid) {
        Sim::Aparato a;
        a.uid = uid;
        a.nombre = uid;
        return sistema->enchufar(a);
    }

    RutasDeSalida rutas;
    std::vector<std::string> empujes;
};

TEST_F(RutasDeSalidaPrueba, UnPlanEnciendeUnMotorDeRutaEnSuSalida) {
    const auto b = objeto(kPidB);
    rutas.aplicar({{kAudifonos, Plan{aparato(kAudifonos), {{b, 0.5f}}}}}, registrarEmpujes());
    ASSERT_EQ(rutas.motores().size(), 1u);
    auto motor = rutas.motores().at(kAudifonos);
    EXPECT_FALSE(motor->principal());
    EXPECT_GE(motor->hueco(), 0);
    EXPECT_EQ(empujes, std::vector<std::string>{kAudifonos});
    ASSERT_TRUE(esperar([&] { return motor->andando(); }));
    EXPECT_EQ(motor->salidaUID(), std::string(kAudifonos));
    EXPECT_EQ(sistema->agregadosPedidos().at(0)["name"], "Zunar · ruta");

    // B plays on the headphones at its gain times the pushed own volume; A stays on the speakers.
    renderizarSegundos(0.5);
    EXPECT_NEAR(amplitud(aparato(kAudifonos), 0, 3000), kAmplitud * 0.5 * 0.5, 2e-4);
    EXPECT_NEAR(amplitud(aparato(kAudifonos), 0, 1000), 0.0, 1e-6);
    EXPECT_NEAR(amplitud(aparato(kAltavoces), 0, 3000), 0.0, 1e-6);
    EXPECT_NEAR(amplitud(aparato(kAltavoces), 0, 1000), kAmplitud, 1e-4);

    // The same plans again only re-send the mix.
    rutas.aplicar({{kAudifonos, Plan{aparato(kAudifonos), {{b, 0.25f}}}}}, registrarEmpujes());
    renderizarSegundos(0.5);
    EXPECT_EQ(rutas.motores().at(kAudifonos), motor);
    EXPECT_EQ(empujes.size(), 1u);
    EXPECT_EQ(sistema->agregadosPedidos().size(), 1u);
    EXPECT_NEAR(amplitud(aparato(kAudifonos), 0, 3000), kAmplitud * 0.25 * 0.5, 2e-4);
}

TEST_F(RutasDeSalidaPrueba, UnPlanQueDesapareceApagaSuMotorYLibraElHuecoAlTerminar) {
    rutas.aplicar({{kAudifonos, Plan{aparato(kAudifonos), {{objeto(kPidB), 1.0f}}}}}, {});
    auto motor = rutas.motores().at(kAudifonos);
    ASSERT_TRUE(esperar([&] { return motor->andando(); }));
    const int hueco = motor->hueco();

    // Hold the engine's queue so the stop cannot finish yet.
    sistema->colgar(Sim::Operacion::parar);
    rutas.aplicar({}, {});
    EXPECT_TRUE(rutas.motores().empty());
    ASSERT_TRUE(esperar([&] { return sistema->colgados() == 1; }));
    esperarColas();
    EXPECT_EQ(motor->hueco(), hueco);  // still held while its objects exist
    sistema->soltar();
    esperarHuecoLibre(*motor);
    EXPECT_EQ(sistema->agregadosVivos(), 0);
    EXPECT_EQ(sistema->tapsVivos(), 0);
}

TEST_F(RutasDeSalidaPrueba, UnaSalidaQueFallaQuedaQuietaVeinteSegundos) {
    int caidas = 0;
    rutas.alCaer = [&] { ++caidas; };
    Sim::Falla falla;
    falla.operacion = Sim::Operacion::crearAgregado;
    falla.estado = -50;
    falla.veces = 1;
    sistema->inyectar(falla);
    const std::map<std::string, Plan> planes{{kAudifonos, Plan{aparato(kAudifonos), {{objeto(kPidB), 1.0f}}}}};
    rutas.aplicar(planes, {});
    auto motor = rutas.motores().at(kAudifonos);
    ASSERT_TRUE(esperar([&] { return caidas == 1; }));
    EXPECT_TRUE(rutas.motores().empty());
    EXPECT_EQ(rutas.caidas().count(kAudifonos), 1u);
    esperarHuecoLibre(*motor);

    // A negative status is the Linux error of that number, in the system's words.
    const std::string falla50 = std::string("no se pudo crear el agregado (") + std::strerror(50) + ")";
    EXPECT_NE(leerArchivo(Sonda::bitacora()).find(std::string("ruta ") + kAudifonos + " no encendió: " + falla50),
              std::string::npos);
    const std::string sucesos = leerArchivo(Informes::sucesos());
    EXPECT_NE(sucesos.find("que=una ruta no encendió"), std::string::npos) << sucesos;
    EXPECT_NE(sucesos.find("falla=" + falla50), std::string::npos) << sucesos;

    reloj.avanzar(10.0);
    rutas.aplicar(planes, {});
    EXPECT_TRUE(rutas.motores().empty());
    reloj.avanzar(15.0);
    rutas.aplicar(planes, {});
    ASSERT_EQ(rutas.motores().size(), 1u);
    auto nuevo = rutas.motores().at(kAudifonos);
    ASSERT_TRUE(esperar([&] { return nuevo->andando(); }));
    EXPECT_EQ(caidas, 1);

    // Letting go of every engine keeps the record of failures.
    rutas.soltarTodas();
    EXPECT_TRUE(rutas.motores().empty());
    EXPECT_EQ(rutas.caidas().count(kAudifonos), 1u);
    esperarHuecoLibre(*nuevo);
}

TEST_F(RutasDeSalidaPrueba, NueveSalidasRuteadasDanOchoMotores) {
    std::map<std::string, Plan> planes;
    for (int i = 0; i < 9; ++i) {
        const std::string uid = "prueba.salida" + std::to_string(i);
        const auto id = enchufar(uid);
        const auto app =
            sistema->agregarProceso(proceso(6000 + i, "org.prueba.ruta" + std::to_string(i), 500 + 100 * i));
        planes[uid] = Plan{id, {{app, 1.0f}}};
    }
    rutas.aplicar(planes, {});
    EXPECT_EQ(rutas.motores().size(), 8u);
    EXPECT_EQ(rutas.motores().count("prueba.salida8"), 0u);  // the last in order got no slot
    ASSERT_TRUE(esperar([&] { return todosAndando(); }));

    // Once a slot is free again, the next application of the plans gives the ninth its engine.
    auto primero = rutas.motores().at("prueba.salida0");
    planes.erase("prueba.salida0");
    rutas.aplicar(planes, {});
    esperarHuecoLibre(*primero);
    rutas.aplicar(planes, {});
    EXPECT_EQ(rutas.motores().size(), 8u);
    ASSERT_EQ(rutas.motores().count("prueba.salida8"), 1u);
    ASSERT_TRUE(esperar([&] { return todosAndando(); }));
}

}  // namespace
}  // namespace zunar::pruebas
