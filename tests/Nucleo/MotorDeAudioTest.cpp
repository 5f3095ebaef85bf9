// Building, starting, stopping and rebuilding the engine on the simulated audio system.
#include "apoyo/EscenarioDelMotor.h"
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <set>

#include "Dominio/Uuid.h"
#include "Nucleo/MotorDeAudio.h"
#include "Nucleo/ProcesosDeAudio.h"

namespace zunar::pruebas {
namespace {

using Falla = MotorDeAudio::Falla;
using App = MotorDeAudio::AppEnLaMezcla;
using Sim = SistemaDeAudioSimulado;

// Adds nothing of its own. The simulated system, the hand-moved clock and helpers such as
// crearMotor, encender and esperar come from the base; the class gives these tests their own suite
// name.
class MotorDeAudioPrueba : public EscenarioDelMotor {};

bool contiene(const std::vector<SistemaDeAudio::IdDeObjeto>& lista, SistemaDeAudio::IdDeObjeto id) {
    return std::find(lista.begin(), lista.end(), id) != lista.end();
}

// B is only in the excluded list, so it gets no tap of its own. Two taps are expected, the global
// one and A's, in that order both in the requests and in the aggregate's list.
TEST_F(MotorDeAudioPrueba, ElAgregadoLlevaLasOchoClavesYElTapGlobalPrimero) {
    auto motor = crearMotor();
    const auto a = objeto(kPidA);
    const auto b = objeto(kPidB);
    motor->aplicar({{a, 0.5f}}, {b});
    ASSERT_EQ(encender(*motor, aparato(kAltavoces)), std::nullopt);

    // The request lists are a history: they keep an entry after its object has been destroyed.
    // What exists at a given moment comes from tapsVivos, agregadosVivos and procedimientosVivos.
    const auto agregados = sistema->agregadosPedidos();
    ASSERT_EQ(agregados.size(), 1u);
    const auto& d = agregados[0];
    std::set<std::string> claves;
    for (const auto& [clave, valor] : d.items()) claves.insert(clave);
    // Comparing whole sets makes an extra key fail as well as a missing one.
    EXPECT_EQ(claves, (std::set<std::string>{"name", "uid", "master", "private", "stacked", "tapautostart",
                                             "subdevices", "taps"}));
    EXPECT_EQ(d["name"], "Zunar");
    const std::string uid = d["uid"];
    const std::string prefijo = "com.zunar.agregado.";
    // rfind from position 0 can only match at the start, so this is a prefix test. It has to stop
    // the test on a mismatch, because substr below throws when the uid is shorter than the prefix.
    ASSERT_EQ(uid.rfind(prefijo, 0), 0u);
    EXPECT_TRUE(Uuid::desdeTexto(uid.substr(prefijo.size())).has_value()) << uid;
    EXPECT_EQ(d["master"], kAltavoces);
    EXPECT_EQ(d["private"], true);
    EXPECT_EQ(d["stacked"], false);
    EXPECT_EQ(d["tapautostart"], true);
    EXPECT_EQ(d["subdevices"], nlohmann::json::parse(R"([{"uid": "prueba.altavoces"}])"));

    const auto taps = sistema->tapsPedidos();
    ASSERT_EQ(taps.size(), 2u);
    const auto& global = taps[0];
    EXPECT_TRUE(global.exclusiva);
    EXPECT_FALSE(global.mono);
    EXPECT_EQ(global.nombre, "Zunar");
    EXPECT_TRUE(global.privada);
    EXPECT_EQ(global.silencio, SistemaDeAudio::DescripcionDeTap::Silencio::alCapturar);
    // Leaves out the program itself, the application with its own tap and the routed one.
    for (auto propio : ProcesosDeAudio::objetosDeZunar()) EXPECT_TRUE(contiene(global.procesos, propio));
    // Checked first, since a 0 here would make the next membership check meaningless.
    EXPECT_NE(sistema->objetoPropio(), 0u);
    EXPECT_TRUE(contiene(global.procesos, sistema->objetoPropio()));
    EXPECT_TRUE(contiene(global.procesos, a));
    EXPECT_TRUE(contiene(global.procesos, b));

    const auto& propio = taps[1];
    // A tap that is not exclusive lists the processes it captures, while the exclusive global one
    // lists those it leaves out. A must be in both lists, or its sound would be captured twice.
    EXPECT_FALSE(propio.exclusiva);
    EXPECT_EQ(propio.procesos, std::vector<SistemaDeAudio::IdDeObjeto>{a});
    EXPECT_EQ(propio.nombre, "Zunar · app");
    EXPECT_TRUE(propio.privada);
    EXPECT_EQ(propio.silencio, SistemaDeAudio::DescripcionDeTap::Silencio::alCapturar);

    ASSERT_EQ(d["taps"].size(), 2u);
    EXPECT_EQ(d["taps"][0], nlohmann::json::parse(R"({"drift": true, "uid": ")" + global.uuid + R"("})"));
    EXPECT_EQ(d["taps"][1]["uid"], propio.uuid);
    EXPECT_NE(global.uuid, propio.uuid);

    EXPECT_TRUE(motor->andando());
    EXPECT_EQ(motor->salidaUID(), std::string(kAltavoces));
    EXPECT_EQ(motor->objetosConTap(), std::vector<SistemaDeAudio::IdDeObjeto>{a});
    EXPECT_EQ(motor->canalesDelTap(), 2);
    EXPECT_EQ(motor->muestreo(), 48000.0);
    EXPECT_EQ(sistema->procedimientosEnMarcha(), 1);

    // The engine has to finish stopping before the counts are read, as the teardown runs on the
    // engine's own queue.
    apagarYEsperar(*motor);
    EXPECT_FALSE(motor->andando());
    EXPECT_EQ(sistema->tapsVivos(), 0);
    EXPECT_EQ(sistema->agregadosVivos(), 0);
    EXPECT_EQ(sistema->procedimientosVivos(), 0);
}

TEST_F(MotorDeAudioPrueba, ElPrincipalTocaEnLaSalidaPredeterminadaAunquePidanOtra) {
    auto motor = crearMotor();
    ASSERT_EQ(encender(*motor, aparato(kAudifonos)), std::nullopt);
    EXPECT_EQ(motor->salidaUID(), std::string(kAltavoces));
    EXPECT_EQ(sistema->agregadosPedidos().at(0)["master"], kAltavoces);
}

// The engine must give up before it asks for the first tap. This failure is only returned, unlike
// a refused permission, which is also kept in ultimaFalla.
TEST_F(MotorDeAudioPrueba, SinSalidaLegibleFallaSinTocarLaUltimaFalla) {
    auto motor = crearMotor(false);
    // A route engine uses the device it is given; 0 is no device.
    EXPECT_EQ(motor->encender(0), Falla::sinSalida());
    EXPECT_EQ(motor->ultimaFalla(), std::nullopt);
    EXPECT_EQ(sistema->tapsPedidos().size(), 0u);
}

TEST_F(MotorDeAudioPrueba, PermisoNegadoDaSuFallaYNoDejaNada) {
    sistema->fijarPermiso(SistemaDeAudio::QuePermiso::capturaDeAudio, SistemaDeAudio::Permiso::negado);
    auto motor = crearMotor();
    const auto resultado = encender(*motor, aparato(kAltavoces));
    ASSERT_TRUE(resultado.has_value());
    EXPECT_EQ(resultado->cual(), Falla::Cual::sinPermiso);
    EXPECT_EQ(resultado->estado(), SistemaDeAudio::nope);
    // Only the start of the text is compared, so the description may go on after the status
    // without breaking this check.
    EXPECT_EQ(resultado->descripcion().rfind("permiso de captura negado (no permitido)", 0), 0u)
        << resultado->descripcion();
    EXPECT_EQ(motor->ultimaFalla(), resultado);
    EXPECT_FALSE(motor->andando());
    EXPECT_EQ(sistema->tapsVivos(), 0);
    EXPECT_EQ(sistema->agregadosVivos(), 0);
    EXPECT_EQ(sistema->procedimientosVivos(), 0);
}

// Each step of the build that fails undoes what the earlier steps made.
TEST_F(MotorDeAudioPrueba, CadaFallaDelMontajeDesarmaLoHecho) {
    using Op = Sim::Operacion;
    // A status with no meaning of its own to the engine. Compare the first two cases below: the
    // same failing call gives sinPermiso for detenido but sinTap for this one.
    const SistemaDeAudio::Estado raro = -50;
    struct Caso {
        Op operacion;
        // Narrows a failing read to one property, here the tap's format; it is 0 in the cases that
        // are not reads.
        std::uint32_t selector;
        SistemaDeAudio::Estado estado;
        Falla esperada;
    };
    const Caso casos[] = {
        {Op::crearTap, 0, SistemaDeAudio::detenido, Falla::sinPermiso(SistemaDeAudio::detenido)},
        {Op::crearTap, 0, raro, Falla::sinTap(raro)},
        {Op::leer, codigo("tfmt"), raro, Falla::sinFormato()},
        {Op::crearAgregado, 0, raro, Falla::sinAgregado(raro)},
        {Op::crearProcedimiento, 0, raro, Falla::sinArranque(raro)},
        {Op::arrancar, 0, raro, Falla::sinArranque(raro)},
    };
    for (const auto& caso : casos) {
        // The last two cases expect the same failure, so their traces read alike; the row has to
        // be told from the order of the table.
        SCOPED_TRACE(caso.esperada.descripcion());
        // A failure injected without a count keeps applying, so the previous case's has to go
        // first. Otherwise the failing crearTap of the first rows would hide the later steps.
        sistema->quitarFallas();
        Sim::Falla falla;
        falla.operacion = caso.operacion;
        falla.estado = caso.estado;
        falla.selector = caso.selector;
        sistema->inyectar(falla);
        // A fresh engine for each case, so that ultimaFalla cannot hold the failure of the case
        // before.
        auto motor = crearMotor();
        motor->aplicar({{objeto(kPidA), 1.0f}}, {});
        EXPECT_EQ(encender(*motor, aparato(kAltavoces)), caso.esperada);
        EXPECT_EQ(motor->ultimaFalla(), caso.esperada);
        EXPECT_FALSE(motor->andando());
        EXPECT_EQ(sistema->tapsVivos(), 0);
        EXPECT_EQ(sistema->agregadosVivos(), 0);
        EXPECT_EQ(sistema->procedimientosVivos(), 0);
    }
    sistema->quitarFallas();
}

// The limit runs on the simulated clock, while the hung call blocks a real thread. The test
// therefore waits in real time for that thread and moves the clock by hand.
TEST_F(MotorDeAudioPrueba, UnArranqueColgadoSeDaPorTrabadoALos4Segundos) {
    auto motor = crearMotor();
    sistema->colgar(Sim::Operacion::crearAgregado);
    // Two levels of optional: the outer one is filled once the callback has run, and the inner one
    // is empty on success or holds the failure.
    std::optional<MotorDeAudio::Resultado> resultado;
    motor->encender(aparato(kAltavoces), 4.0, [&](MotorDeAudio::Resultado r) { resultado = r; });
    // The clock may only move once the build is really inside the hung call; otherwise the limit
    // could pass before the build got there.
    ASSERT_TRUE(esperar([&] { return sistema->colgados() == 1; }));

    reloj.avanzar(3.9);
    // A condition that is never true makes this a plain 20 ms pause in real time, so that a
    // callback sent too early has time to arrive. Its result is ignored on purpose.
    esperar([] { return false; }, std::chrono::milliseconds(20));
    EXPECT_FALSE(resultado.has_value());
    // 3.9 + 0.1 reaches the 4 s limit given to encender, so the callback is now due although the
    // call is still hung.
    reloj.avanzar(0.1);
    ASSERT_TRUE(esperar([&] { return resultado.has_value(); }));
    EXPECT_EQ(*resultado, Falla::sistemaTrabado());
    EXPECT_TRUE(motor->atorado());
    EXPECT_EQ(motor->ultimaFalla(), Falla::sistemaTrabado());

    // While stuck, another start fails at once.
    std::optional<MotorDeAudio::Resultado> otro;
    motor->encender(aparato(kAltavoces), 4.0, [&](MotorDeAudio::Resultado r) { otro = r; });
    ASSERT_TRUE(esperar([&] { return otro.has_value(); }));
    EXPECT_EQ(*otro, Falla::sistemaTrabado());

    // The hung build finally succeeds: it is torn down, nothing keeps playing, and it is not stuck any more.
    sistema->soltar();
    apagarYEsperar(*motor);
    EXPECT_FALSE(motor->andando());
    EXPECT_FALSE(motor->atorado());
    // Being stuck is a state that ends with the hung call; the last failure is a record and stays.
    EXPECT_EQ(motor->ultimaFalla(), Falla::sistemaTrabado());
    // One request in all: the start refused while the engine was stuck did not reach the system.
    EXPECT_EQ(sistema->agregadosPedidos().size(), 1u);
    EXPECT_EQ(sistema->tapsVivos(), 0);
    EXPECT_EQ(sistema->agregadosVivos(), 0);
    EXPECT_EQ(sistema->procedimientosVivos(), 0);
}

TEST_F(MotorDeAudioPrueba, UnArranqueATiempoNoQuedaTrabadoAunqueElRelojSigaAvanzando) {
    auto motor = crearMotor();
    ASSERT_EQ(encender(*motor, aparato(kAltavoces)), std::nullopt);
    // Goes well beyond the start. A limit left armed after the build had finished would go off
    // here and mark a playing engine as stuck.
    reloj.avanzar(10.0);
    esperar([] { return false; }, std::chrono::milliseconds(20));
    EXPECT_FALSE(motor->atorado());
    EXPECT_TRUE(motor->andando());
    EXPECT_EQ(motor->ultimaFalla(), std::nullopt);
}

TEST_F(MotorDeAudioPrueba, MismosObjetosConOtraGananciaNoRehacenOtroOrdenSi) {
    auto motor = crearMotor();
    const auto a = objeto(kPidA);
    const auto b = objeto(kPidB);
    motor->aplicar({{a, 1.0f}, {b, 1.0f}}, {});
    ASSERT_EQ(encender(*motor, aparato(kAltavoces)), std::nullopt);
    const auto agregadosAntes = sistema->agregadosPedidos().size();

    // The same objects in the same order, only with other gains, so no new aggregate may be
    // requested.
    motor->aplicar({{a, 0.25f}, {b, 0.5f}}, {});
    apagarYEsperar(*motor);  // drains the queue: a rebuild would have run before
    EXPECT_EQ(sistema->agregadosPedidos().size(), agregadosAntes);

    ASSERT_EQ(encender(*motor, aparato(kAltavoces)), std::nullopt);
    const auto antesDelOrden = sistema->agregadosPedidos().size();
    motor->aplicar({{b, 1.0f}, {a, 1.0f}}, {});
    // The request is recorded before the engine is running again, so both are waited for. The
    // equality also makes the wait fail if more than one aggregate is requested.
    ASSERT_TRUE(esperar([&] { return sistema->agregadosPedidos().size() == antesDelOrden + 1 && motor->andando(); }));
    EXPECT_EQ(motor->objetosConTap(), (std::vector<SistemaDeAudio::IdDeObjeto>{b, a}));

    // Another excluded set changes the global tap in place.
    const auto c = sistema->agregarProceso(proceso(4103, "org.prueba.c", 500));
    const auto tapsAntes = sistema->tapsPedidos().size();
    motor->aplicar({{b, 1.0f}, {a, 1.0f}}, {c});
    // Reads the live tap back from the system. tapsPedidos would not do, because it records the
    // taps as they were requested and a change in place makes no new request.
    const auto excluida = [&] {
        std::vector<SistemaDeAudio::IdDeObjeto> taps(8);
        // On the way in, the room available: 8 ids of 4 bytes, 32 in all. On the way out, the
        // bytes written, and 0 means there is no tap, so the first id must not be used.
        std::uint32_t bytes = static_cast<std::uint32_t>(taps.size() * 4);
        SistemaDeAudio::DescripcionDeTap d;
        return sistema->leer(SistemaDeAudio::objetoDelSistema, {codigo("tps#")}, bytes, taps.data()) ==
                   SistemaDeAudio::ok &&
               bytes > 0 && sistema->leerDescripcionDeTap(taps.front(), d) == SistemaDeAudio::ok && d.exclusiva &&
               contiene(d.procesos, c);
    };
    ASSERT_TRUE(esperar([&] { return excluida() && !motor->montando() && !motor->montajePendiente(); }));
    EXPECT_EQ(sistema->agregadosPedidos().size(), antesDelOrden + 1);
    // With no new tap and no new aggregate requested, the excluded set can only have changed on
    // the existing global tap.
    EXPECT_EQ(sistema->tapsPedidos().size(), tapsAntes);
    EXPECT_TRUE(motor->andando());
}

TEST_F(MotorDeAudioPrueba, DiezMezclasSeguidasDanUnSoloRemontaje) {
    auto motor = crearMotor();
    const auto a = objeto(kPidA);
    const auto b = objeto(kPidB);
    motor->aplicar({{a, 1.0f}}, {});
    ASSERT_EQ(encender(*motor, aparato(kAltavoces)), std::nullopt);
    const auto antes = sistema->tapsPedidos().size();
    const auto agregados = sistema->agregadosPedidos().size();
    // The first change (in place: B's tap is made) is held while nine more changes arrive.
    sistema->colgar(Sim::Operacion::crearTap);
    // Replaces A by B, so this change needs one new tap and blocks while creating it. The nine
    // that follow find the engine busy and can only leave their list behind.
    motor->aplicar({{b, 1.0f}}, {});
    ASSERT_TRUE(esperar([&] { return sistema->colgados() == 1; }));
    // Even rounds ask for A and B, odd ones for B alone. The last round is i = 8, with B at 0.8,
    // so the list that must win is {a, b}, whatever the odd rounds asked.
    for (int i = 0; i < 9; ++i) {
        if (i % 2 == 0)
            motor->aplicar({{a, 1.0f}, {b, 0.1f * static_cast<float>(i)}}, {});
        else
            motor->aplicar({{b, 1.0f}}, {});
    }
    sistema->soltar();
    // Waits with >= so that a surplus tap does not hang the test here; the exact count is checked
    // after the stop has drained the queue.
    ASSERT_TRUE(esperar([&] { return sistema->tapsPedidos().size() >= antes + 2 && motor->cuantosExtra() == 2; }));
    apagarYEsperar(*motor);
    // The held change, then one more with the latest list (A's tap again), whatever the number
    // of changes; no rebuild.
    EXPECT_EQ(sistema->tapsPedidos().size(), antes + 2);
    EXPECT_EQ(sistema->agregadosPedidos().size(), agregados);
    EXPECT_EQ(motor->objetosConTap(), (std::vector<SistemaDeAudio::IdDeObjeto>{a, b}));
}

// The build starts with an empty mix and A arrives while it is held. The start's own result may
// come before A's tap exists, hence the second wait after it.
TEST_F(MotorDeAudioPrueba, UnaMezclaQueLlegaDuranteUnMontajeNoSePierde) {
    auto motor = crearMotor();
    sistema->colgar(Sim::Operacion::crearAgregado);
    std::optional<MotorDeAudio::Resultado> resultado;
    // The simulated clock is not moved in this test, so the 100 s limit cannot run out while the
    // build is held.
    motor->encender(aparato(kAltavoces), 100.0, [&](MotorDeAudio::Resultado r) { resultado = r; });
    ASSERT_TRUE(esperar([&] { return sistema->colgados() == 1; }));
    EXPECT_FALSE(motor->andando());
    motor->aplicar({{objeto(kPidA), 1.0f}}, {});
    sistema->soltar();
    ASSERT_TRUE(esperar([&] { return resultado.has_value(); }));
    // The build thread counts the new tap before it lists whose it is: both are waited for.
    const std::vector<SistemaDeAudio::IdDeObjeto> soloA{objeto(kPidA)};
    EXPECT_TRUE(
        esperar([&] { return motor->cuantosExtra() == 1 && motor->andando() && motor->objetosConTap() == soloA; }));
    EXPECT_EQ(motor->objetosConTap(), soloA);
}

// A start queued behind a stop counts as pending until it has begun (and then as a build): those
// waiting for a quiet engine never see one while a start is still due.
TEST_F(MotorDeAudioPrueba, UnArranqueEnFilaCuentaComoPendienteHastaQueEmpieza) {
    auto motor = crearMotor();
    ASSERT_EQ(encender(*motor, aparato(kAltavoces)), std::nullopt);
    ASSERT_TRUE(esperar([&] { return !motor->montando() && !motor->montajePendiente(); }));

    sistema->colgar(Sim::Operacion::destruirAgregado);
    // Returns without waiting for the teardown, which stays blocked in the destroy. That leaves
    // the stop running with room to queue a start behind it.
    motor->apagar();
    ASSERT_TRUE(esperar([&] { return sistema->colgados() == 1; }));
    EXPECT_FALSE(motor->montando());
    EXPECT_TRUE(motor->montajePendiente());  // the stop itself, still running

    std::optional<MotorDeAudio::Resultado> resultado;
    motor->encender(aparato(kAltavoces), 100.0, [&](MotorDeAudio::Resultado r) { resultado = r; });
    EXPECT_FALSE(motor->montando());
    EXPECT_TRUE(motor->montajePendiente());

    sistema->soltar();
    // Read in this order, "neither" can only be seen once the start has finished and the engine plays.
    bool visto = false;
    ASSERT_TRUE(esperar([&] {
        // Busy is read before running. The other way round, the engine could be read as not
        // running, finish its start, and then be read as not busy: a false alarm.
        const bool ocupado = motor->montando() || motor->montajePendiente();
        const bool anda = motor->andando();
        // The condition is polled many times, so a single bad sighting is kept here and judged
        // after the wait.
        if (!ocupado && !anda) visto = true;
        return !ocupado && resultado.has_value();
    }));
    EXPECT_FALSE(visto);
    EXPECT_EQ(*resultado, std::nullopt);
    EXPECT_TRUE(motor->andando());
}

// Of 18 applications, indexes 0 to 15 get a tap. The last two must stay out of the global tap's
// excluded list, or they would be captured by no tap and drop out of the mix.
TEST_F(MotorDeAudioPrueba, MasDeDieciseisAppsSoloLasPrimerasTienenTap) {
    auto motor = crearMotor();
    std::vector<App> mezcla;
    for (int i = 0; i < 18; ++i) {
        const auto id = sistema->agregarProceso(proceso(5000 + i, "org.prueba.app" + std::to_string(i), 500));
        mezcla.push_back({id, 1.0f});
    }
    motor->aplicar(mezcla, {});
    ASSERT_EQ(encender(*motor, aparato(kAltavoces)), std::nullopt);
    EXPECT_EQ(motor->cuantosExtra(), 16);
    const auto global = sistema->tapsPedidos().at(0);
    EXPECT_TRUE(contiene(global.procesos, mezcla[15].objeto));
    EXPECT_FALSE(contiene(global.procesos, mezcla[16].objeto));
    EXPECT_FALSE(contiene(global.procesos, mezcla[17].objeto));
    // 16 taps of applications plus the global one.
    EXPECT_EQ(sistema->agregadosPedidos().at(0)["taps"].size(), 17u);
}

TEST_F(MotorDeAudioPrueba, UnTapPorAppQueNoSaleSeSaltaYSeReintentaA1Y5Segundos) {
    // A route engine, which makes no global tap: the first tap it creates is A's, so a failure
    // that applies once hits A. In a main engine it would hit the global tap.
    auto motor = crearMotor(false);
    const auto a = objeto(kPidA);
    const auto b = objeto(kPidB);
    Sim::Falla falla;
    falla.operacion = Sim::Operacion::crearTap;
    falla.estado = -50;
    falla.veces = 1;  // only A's tap fails, once
    sistema->inyectar(falla);
    motor->aplicar({{a, 1.0f}, {b, 1.0f}}, {});
    ASSERT_EQ(encender(*motor, aparato(kAudifonos)), std::nullopt);
    EXPECT_EQ(motor->objetosConTap(), std::vector<SistemaDeAudio::IdDeObjeto>{b});
    EXPECT_EQ(motor->cuantosExtra(), 1);

    reloj.avanzar(1.4);
    apagarYEsperar(*motor);  // no retry yet; and a stopped engine is not retried
    // 1.4 + 0.1 reaches the 1.5 s of the retry, but the engine was stopped before, so the count of
    // aggregates must stay at 1.
    reloj.avanzar(0.1);
    esperar([] { return false; }, std::chrono::milliseconds(20));
    EXPECT_EQ(sistema->agregadosPedidos().size(), 1u);

    ASSERT_EQ(encender(*motor, aparato(kAudifonos)), std::nullopt);  // both taps now
    sistema->inyectar(falla);
    motor->aplicar({{b, 1.0f}, {a, 1.0f}}, {});  // rebuild; now B's tap (the first) fails
    // The third aggregate: one from each of the two starts and one from the rebuild caused by the
    // new order.
    ASSERT_TRUE(esperar([&] { return sistema->agregadosPedidos().size() == 3u && motor->andando(); }));
    EXPECT_EQ(motor->objetosConTap(), std::vector<SistemaDeAudio::IdDeObjeto>{a});
    // The engine sets its retry on the building thread after it reports running: wait for that
    // timer (the next one due, 1.5 s from now) before the clock moves.
    ASSERT_TRUE(esperar([&] { return reloj.proximo() == reloj.monotono() + std::chrono::milliseconds(1500); }));
    reloj.avanzar(1.4);
    esperar([] { return false; }, std::chrono::milliseconds(20));
    EXPECT_EQ(motor->cuantosExtra(), 1);  // not before its time
    reloj.avanzar(0.1);
    // The count of taps is published before their list: the retry is done when both show it.
    ASSERT_TRUE(esperar([&] {
        return motor->cuantosExtra() == 2 && motor->andando() &&
               motor->objetosConTap() == std::vector<SistemaDeAudio::IdDeObjeto>{b, a};
    })) << motor->cuantosExtra() << " taps";
    // The retry adds B's tap to the running engine: no new aggregate.
    EXPECT_EQ(sistema->agregadosPedidos().size(), 3u);
}

// A change of the mix on the running engine (a call ducks an application that had no tap of its
// own) whose new tap does not come out is tried again 1.5 s later, with no other change of the mix
// to bring it: the application gets its tap. At most three tries in a row for taps that never come.
TEST_F(MotorDeAudioPrueba, UnTapQueNoSaleAlCambiarEnMarchaSeReintenta) {
    auto motor = crearMotor();
    const auto a = objeto(kPidA);
    const auto b = objeto(kPidB);
    motor->aplicar({{a, 1.0f}}, {});
    ASSERT_EQ(encender(*motor, aparato(kAltavoces)), std::nullopt);
    const auto agregados = sistema->agregadosPedidos().size();
    // Neither building nor with work queued. It is also true just before a change begins, so the
    // waits pair it with something that only the change brings about.
    const auto quieto = [&] { return !motor->montando() && !motor->montajePendiente(); };
    Sim::Falla falla;
    falla.operacion = Sim::Operacion::crearTap;
    falla.estado = -50;
    falla.veces = 1;
    sistema->inyectar(falla);
    motor->aplicar({{a, 0.2f}, {b, 0.2f}}, {});
    // Three requests: the global tap, A's and B's failed one, as failed requests are recorded too.
    ASSERT_TRUE(esperar([&] { return quieto() && sistema->tapsPedidos().size() >= 3; }));
    EXPECT_EQ(motor->objetosConTap(), std::vector<SistemaDeAudio::IdDeObjeto>{a});
    ASSERT_TRUE(esperar([&] { return reloj.proximo() == reloj.monotono() + std::chrono::milliseconds(1500); }));
    reloj.avanzar(1.5);
    ASSERT_TRUE(esperar([&] {
        return quieto() && motor->objetosConTap() == std::vector<SistemaDeAudio::IdDeObjeto>{a, b};
    })) << motor->objetosConTap().size() << " taps";
    EXPECT_EQ(sistema->agregadosPedidos().size(), agregados);  // in place

    // A tap that never comes: three more tries, then none.
    const auto c = sistema->agregarProceso(proceso(4103, "org.prueba.c", 500));
    // A count of -1 makes the failure apply until quitarFallas.
    falla.veces = -1;
    sistema->inyectar(falla);
    motor->aplicar({{a, 0.2f}, {b, 0.2f}, {c, 0.2f}}, {});
    // The fourth request was B's successful retry; the fifth is C's first failure.
    ASSERT_TRUE(esperar([&] { return quieto() && sistema->tapsPedidos().size() >= 5; }));
    const auto pedidosAntes = sistema->tapsPedidos().size();
    // Four waits of 1.5 s for three retries: the fourth shows that no further one comes, so the
    // count must rise by exactly 3.
    for (int vez = 0; vez < 4; ++vez) {
        reloj.avanzar(1.5);
        // This pause comes before the wait for quiet because the engine still looks quiet until
        // the retry has begun.
        esperar([] { return false; }, std::chrono::milliseconds(50));
        ASSERT_TRUE(esperar(quieto));
    }
    EXPECT_EQ(sistema->tapsPedidos().size(), pedidosAntes + 3);
    EXPECT_EQ(motor->objetosConTap(), (std::vector<SistemaDeAudio::IdDeObjeto>{a, b}));
    sistema->quitarFallas();
}

TEST_F(MotorDeAudioPrueba, RecolocarSoloRehaceUnMotorQueAndaEnOtraSalida) {
    auto motor = crearMotor(false);
    const auto altavoces = aparato(kAltavoces);
    const auto audifonos = aparato(kAudifonos);
    motor->aplicar({{objeto(kPidA), 1.0f}}, {});

    motor->recolocar(audifonos);  // off: stays off
    apagarYEsperar(*motor);
    EXPECT_EQ(sistema->agregadosPedidos().size(), 0u);

    ASSERT_EQ(encender(*motor, altavoces), std::nullopt);
    motor->recolocar(altavoces);  // same output: nothing
    motor->recolocar(audifonos);
    ASSERT_TRUE(
        esperar([&] { return motor->salidaUID() == std::optional<std::string>(kAudifonos) && motor->andando(); }));
    // One aggregate for the start and one for the move to the headphones. A rebuild for the move
    // to the same output would have made it three.
    EXPECT_EQ(sistema->agregadosPedidos().size(), 2u);
    EXPECT_EQ(sistema->agregadosPedidos().back()["name"], "Zunar · ruta");
    EXPECT_EQ(sistema->agregadosVivos(), 1);
}

// A move queued behind a build that already put the engine there builds nothing again: that would
// send every stream out of its tap and back.
TEST_F(MotorDeAudioPrueba, UnaRecolocacionEnColaTrasUnMontajeQueYaLlegoNoRehaceNada) {
    auto motor = crearMotor(false);
    motor->aplicar({{objeto(kPidA), 1.0f}}, {});
    ASSERT_EQ(encender(*motor, aparato(kAltavoces)), std::nullopt);
    sistema->colgar(Sim::Operacion::crearAgregado);
    motor->recolocar(aparato(kAudifonos));
    ASSERT_TRUE(esperar([&] { return sistema->colgados() == 1; }));
    // The engine is not yet on the headphones when this is called, so the request cannot be
    // dropped here; it has to be found needless when its turn comes.
    motor->recolocar(aparato(kAudifonos));  // queued behind the build under way
    sistema->soltar();
    ASSERT_TRUE(
        esperar([&] { return motor->salidaUID() == std::optional<std::string>(kAudifonos) && motor->andando(); }));
    apagarYEsperar(*motor);
    EXPECT_EQ(sistema->agregadosPedidos().size(), 2u);
    EXPECT_EQ(sistema->agregadosVivos(), 0);
}

TEST_F(MotorDeAudioPrueba, LaSalidaPredeterminadaCambiaDuranteElMontaje) {
    auto motor = crearMotor();
    sistema->colgar(Sim::Operacion::crearAgregado);
    std::optional<MotorDeAudio::Resultado> resultado;
    motor->encender(aparato(kAltavoces), 100.0, [&](MotorDeAudio::Resultado r) { resultado = r; });
    ASSERT_TRUE(esperar([&] { return sistema->colgados() == 1; }));
    // The build under way was begun for the speakers. Once it is released, the engine must notice
    // that the default has changed and build again before it reports success.
    sistema->fijarSalidaPredeterminada(kAudifonos);
    sistema->soltar();
    ASSERT_TRUE(esperar([&] { return resultado.has_value(); }));
    EXPECT_EQ(*resultado, std::nullopt);
    EXPECT_EQ(motor->salidaUID(), std::string(kAudifonos));
    // Built twice, not more.
    ASSERT_EQ(sistema->agregadosPedidos().size(), 2u);
    EXPECT_EQ(sistema->agregadosPedidos()[1]["master"], kAudifonos);
    EXPECT_EQ(sistema->agregadosVivos(), 1);
}

TEST_F(MotorDeAudioPrueba, UnaRutaSinNingunTapFallaConWhatYSinAgregado) {
    auto motor = crearMotor(false);
    ASSERT_GE(motor->hueco(), 0);
    Sim::Falla falla;
    falla.operacion = Sim::Operacion::crearTap;
    falla.estado = -50;
    sistema->inyectar(falla);
    motor->aplicar({{objeto(kPidA), 1.0f}, {objeto(kPidB), 1.0f}}, {});
    // The failure carries sinEspecificar and not the injected -50: with every tap skipped, no
    // single status stands for them all.
    EXPECT_EQ(encender(*motor, aparato(kAudifonos)), Falla::sinTap(SistemaDeAudio::sinEspecificar));
    EXPECT_EQ(sistema->agregadosPedidos().size(), 0u);
    sistema->quitarFallas();
}

TEST_F(MotorDeAudioPrueba, LosHuecosDeRutaSonOchoYSeDevuelven) {
    // Needs all eight slots free at the start. They are shared by the route engines of the whole
    // process, so one kept by an earlier test would leave a gap in the set.
    std::vector<std::shared_ptr<MotorDeAudio>> rutas;
    std::set<int> huecos;
    for (int i = 0; i < MotorDeAudio::kHuecos; ++i) {
        rutas.push_back(MotorDeAudio::crear(false));
        huecos.insert(rutas.back()->hueco());
    }
    EXPECT_EQ(huecos, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(MotorDeAudio::crear(false)->hueco(), -1);  // a ninth gets none
    EXPECT_EQ(MotorDeAudio::crear(true)->hueco(), -1);   // the main engine never takes one
    rutas[3]->devolverHueco();
    EXPECT_EQ(rutas[3]->hueco(), -1);
    auto otra = MotorDeAudio::crear(false);
    // Slot 3 is the only free one, so the new engine must get exactly that number.
    EXPECT_EQ(otra->hueco(), 3);
    otra->devolverHueco();
    // Gives the slots back for the tests that follow. rutas[3] gets the call a second time, now
    // without a slot.
    for (auto& r : rutas) r->devolverHueco();
}

TEST_F(MotorDeAudioPrueba, BusquedasPorObjetoYEmparejado) {
    auto motor = crearMotor();
    const auto a = objeto(kPidA);
    const auto b = objeto(kPidB);
    motor->aplicar({{a, 1.0f}}, {});
    ASSERT_EQ(encender(*motor, aparato(kAltavoces)), std::nullopt);
    EXPECT_EQ(motor->sonoridad(b), std::nullopt);
    EXPECT_EQ(motor->correccion(b), std::nullopt);
    EXPECT_EQ(motor->nivelPropio(b), std::nullopt);
    EXPECT_EQ(motor->sonoridad(a), std::nullopt);  // nothing measured yet: -200
    ASSERT_TRUE(motor->correccion(a).has_value());
    // 0 dB is a gain of 1: no correction until a target is set.
    EXPECT_FLOAT_EQ(*motor->correccion(a), 0.0f);

    // The target is clamped to 8 (+18.06 dB) and to 0.06 (-24.4 dB); the gain glides there.
    motor->fijarEmparejado(a, 20.0f);
    motor->fijarEmparejado(b, 20.0f);  // no tap: nothing
    renderizarSegundos(20.0);
    EXPECT_NEAR(*motor->correccion(a), 20.0 * std::log10(8.0), 1e-3);
    motor->fijarEmparejado(a, 0.01f);
    // A longer run than the first because the glide is longer: from +18.06 to -24.44 dB, about
    // 42.5 dB, and it must end within 0.001 dB of the target.
    renderizarSegundos(25.0);
    EXPECT_NEAR(*motor->correccion(a), 20.0 * std::log10(0.06), 1e-3);
}

TEST_F(MotorDeAudioPrueba, LaFotoDeLaEntradaDescribeLosBuffers) {
    auto motor = crearMotor();
    motor->aplicar({{objeto(kPidA), 1.0f}}, {});
    ASSERT_EQ(encender(*motor, aparato(kAltavoces)), std::nullopt);
    sistema->renderizar(128);
    // Global tap: B alone (0.1 peak); A's own tap: 0.1 peak; 512 stereo frames each.
    EXPECT_EQ(motor->fotoDeLaEntrada(),
              "[0] ch=2 bytes=4096 pico=0.100 [1] ch=2 bytes=4096 pico=0.100  (extra=1, canalesDelTap=2)");
}

TEST_F(MotorDeAudioPrueba, LasFallasSeDescribenConSuEstado) {
    EXPECT_EQ(Falla::sinTap(SistemaDeAudio::nope).descripcion(), "no se pudo crear el tap (no permitido)");
    // A negative status that is a negated errno is described with the system's own text for it, so
    // the expected string is built with strerror and not written out.
    EXPECT_EQ(Falla::sinAgregado(-EINVAL).descripcion(),
              std::string("no se pudo crear el agregado (") + std::strerror(EINVAL) + ")");
    EXPECT_EQ(Falla::sinArranque(0).descripcion(), "no arrancó el procesamiento del audio (ok)");
    EXPECT_EQ(Falla::sinFormato().descripcion(), "el tap no declaró formato");
    EXPECT_EQ(Falla::sinSalida().descripcion(), "no hay aparato de salida");
    EXPECT_EQ(Falla::sistemaTrabado().primeraLinea(), Falla::sistemaTrabado().descripcion());
    // Only a fragment is checked, leaving the rest of the message free to change.
    EXPECT_NE(Falla::sistemaTrabado().descripcion().find("el sistema de audio dejó de contestar"), std::string::npos);
}

}  // namespace
}  // namespace zunar::pruebas
