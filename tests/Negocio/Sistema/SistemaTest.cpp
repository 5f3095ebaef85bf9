// The coordinator's start and lifecycle, heartbeat and watchdog.
#include "Negocio/EscenarioDelSistema.h"
#include <nlohmann/json.hpp>

#include <QTimer>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>

#include "Nucleo/DSP/CrestasEnCalma.h"
#include "Nucleo/Permisos.h"

namespace zunar::pruebas {
namespace {

using Sim = SistemaDeAudioSimulado;
using Falla = MotorDeAudio::Falla;

class SistemaPrueba : public EscenarioDelSistema {
protected:
    // Started, with one application playing a full-scale sine through the bypassed chain (no limiter
    // on the way out) for a fifth of a second and six ticks: the clipping indicator is on.
    Sistema& arrancarRecortando() {
        auto& s = arrancar();
        EXPECT_TRUE(esperar([&] { return s.procesos().todos().size() == 2; }));
        asentar();
        EXPECT_TRUE(esperar([&] { return motor().andando() && sistemaQuieto(); }));
        facade->fijarComparando(true);
        sistema->fijarSenal(objeto(kPidA), {Sim::Senal::Cual::seno, 1000, -1.0, {}});
        renderizarSegundos(0.2);
        reloj.avanzar(6 * Sistema::kIntervaloDelLatido);
        return s;
    }
};

TEST_F(SistemaPrueba, LasTrazasDelArranqueSalenEnOrden) {
    Sonda::fijarRastreoDeLaSonda(true);
    testing::internal::CaptureStdout();
    crearSistema();
    const std::string salida = testing::internal::GetCapturedStdout();
    Sonda::fijarRastreoDeLaSonda(false);
    std::size_t desde = 0;
    for (const char* traza :
         {"salidas+procesos listos", "empujando estado inicial", "reglas revisadas", "motor encendido", "latiendo"}) {
        const auto i = salida.find(std::string("      · ") + traza + "\n", desde);
        ASSERT_NE(i, std::string::npos) << traza << " en:\n" << salida;
        desde = i;
    }
    EXPECT_TRUE(esperarArranque());
}

TEST_F(SistemaPrueba, LaConstruccionPublicaSalidaVolumenYLista) {
    auto& s = arrancar();
    EXPECT_EQ(facade->salida(), "Altavoces");
    EXPECT_NEAR(facade->volumen(), 0.62, 1e-6);
    ASSERT_EQ(facade->listaDeSalidas().size(), 2u);
    EXPECT_EQ(facade->listaDeSalidas()[1].nombre, "Audífonos");
    EXPECT_EQ(facade->listaDeSalidas()[1].icono, Icono::hp);
    EXPECT_EQ(almacen->salidasConocidas().size(), 2u);
    EXPECT_TRUE(s.latiendo());
    EXPECT_TRUE(motor().andando());
    EXPECT_EQ(facade->fallaDelMotor(), std::nullopt);
    EXPECT_EQ(Permisos::compartido().audioDelSistema(), Permisos::Estado::concedido);
}

// Without audio the coordinator exists but does nothing, unless it is the probe's.
TEST_F(SistemaPrueba, SinAudioQuedaQuietoSalvoQueSeaLaSonda) {
    struct Caso {
        std::vector<std::string> argumentos;
        bool aunqueSeaSonda;
        bool quieto;
    };
    const Caso casos[] = {
        {{"Zunar", "--foto"}, false, true},  {{"Zunar", "--retratos"}, false, true},
        {{"Zunar", "--sonda"}, false, true}, {{"Zunar", "--sonda", "--conaudio"}, false, false},
        {{"Zunar"}, false, false},           {{"Zunar", "--sonda"}, true, false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.argumentos.back() + (caso.aunqueSeaSonda ? " (sonda)" : ""));
        Sistema::fijarArgumentos(caso.argumentos);
        energia.vivas.clear();
        energia.pedidas = 0;
        auto& s = crearSistema(caso.aunqueSeaSonda);
        if (caso.quieto) {
            s.encender();
            asentar();
            EXPECT_FALSE(s.latiendo());
            EXPECT_EQ(energia.pedidas, 0);
            EXPECT_FALSE(motor().andando());
            EXPECT_EQ(sistema->tapsPedidos().size(), 0u);
            // A notice is not shown either.
            AvisoFlotante::compartido().mostrar({Aviso::Cual::de(Aviso::Cual::Tipo::problema), "t", "d", {}, {}}, 1);
            EXPECT_FALSE(AvisoFlotante::compartido().ultimo().has_value());
        } else {
            ASSERT_TRUE(esperarArranque());
            EXPECT_TRUE(s.latiendo());
            EXPECT_TRUE(motor().andando());
            EXPECT_EQ(energia.pedidas, 1);
            EXPECT_EQ(energia.ultimoMotivo, "Ecualizando el audio del sistema");
            reloj.avanzar(Sistema::kIntervaloDelLatido);
            // The probe's heartbeat runs, but keep-awake follows the no-audio mode.
            EXPECT_EQ(s.despierto(), !Sistema::sinAudio());
        }
        apagarYEsperar(motor());
        facade->fijarSistema(nullptr);
    }
}

TEST_F(SistemaPrueba, ApagadoAlArrancarElPrimerLatidoSueltaLaVigilia) {
    facade->fijarPrendido(false);
    int cambiosDeMotor = 0;
    QObject::connect(facade.get(), &ZunarFacade::cambio, [&](ZunarFacade::Campo c) {
        if (c == ZunarFacade::Campo::motorAndando) ++cambiosDeMotor;
    });
    facade->fijarMotorAndando(true);
    facade->fijarEspectro({{1.0}});
    cambiosDeMotor = 0;
    auto& s = crearSistema();
    asentar();
    EXPECT_FALSE(motor().andando());
    EXPECT_TRUE(s.despierto());
    EXPECT_EQ(energia.vivas.size(), 1u);
    reloj.avanzar(Sistema::kIntervaloDelLatido);
    EXPECT_FALSE(s.despierto());
    EXPECT_TRUE(energia.vivas.empty());
    EXPECT_TRUE(facade->espectro().empty());
    EXPECT_FALSE(facade->motorAndando());
    reloj.avanzar(60.0);  // the watchdog stays idle while off
    asentar();
    EXPECT_EQ(cambiosDeMotor, 1);
    EXPECT_EQ(s.intentosDeResucitar(), 0);
    EXPECT_EQ(sucesos(), "");
    // Switching on starts the engine and holds the system awake again.
    facade->fijarPrendido(true);
    ASSERT_TRUE(esperarArranque());
    EXPECT_TRUE(motor().andando());
    reloj.avanzar(Sistema::kIntervaloDelLatido);
    EXPECT_TRUE(s.despierto());
    EXPECT_TRUE(almacen->prendido());
    // And off stops it.
    facade->fijarPrendido(false);
    asentar();
    EXPECT_TRUE(esperar([&] { return !motor().andando(); }));
}

TEST_F(SistemaPrueba, PermisoNegadoDaSuDialogoSinAviso) {
    sistema->fijarPermiso(SistemaDeAudio::QuePermiso::capturaDeAudio, SistemaDeAudio::Permiso::negado);
    facade->fijarPanelDelPermiso(Permisos::Panel::microfono);
    arrancar();
    EXPECT_EQ(Permisos::compartido().audioDelSistema(), Permisos::Estado::negado);
    EXPECT_EQ(facade->panelDelPermiso(), Permisos::Panel::audio);
    EXPECT_EQ(facade->dialogo(), Dialogo::Cual::permisoNegado);
    EXPECT_FALSE(AvisoFlotante::compartido().ultimo().has_value());
    ASSERT_TRUE(facade->fallaDelMotor().has_value());
    EXPECT_EQ(facade->fallaDelMotor()->rfind("permiso de captura negado", 0), 0u);
    EXPECT_EQ(veces(sucesos(), "que=el motor no encendió"), 1);
    EXPECT_NE(sucesos().find("falla=permiso de captura negado (no permitido)"), std::string::npos) << sucesos();

    // A later successful start grants and clears the failure.
    sistema->fijarPermiso(SistemaDeAudio::QuePermiso::capturaDeAudio, SistemaDeAudio::Permiso::concedido);
    facade->sistema()->encender();
    ASSERT_TRUE(esperar([&] { return motor().andando() && !facade->fallaDelMotor(); }));
    EXPECT_EQ(Permisos::compartido().audioDelSistema(), Permisos::Estado::concedido);
    EXPECT_EQ(facade->fallaDelMotor(), std::nullopt);
}

// A FIFO where the event log goes, then an engine failure: the entry is dropped, and the main thread
// goes on. Should it ever wait there, a reader comes after a second to free it, and the test fails.
TEST_F(SistemaPrueba, UnFifoComoRegistroDeSucesosNoDetieneElHiloPrincipal) {
    ASSERT_EQ(::mkfifo(Informes::sucesos().c_str(), 0600), 0);
    sistema->fijarPermiso(SistemaDeAudio::QuePermiso::capturaDeAudio, SistemaDeAudio::Permiso::negado);
    using Reloj = std::chrono::steady_clock;
    std::atomic<Reloj::rep> latido{Reloj::now().time_since_epoch().count()};
    QTimer pulso;
    QObject::connect(&pulso, &QTimer::timeout, [&] { latido.store(Reloj::now().time_since_epoch().count()); });
    pulso.start(10);
    std::atomic<bool> fin{false};
    std::atomic<bool> colgado{false};
    int lector = -1;
    std::thread vigia([&] {
        while (!fin.load()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (Reloj::now() - Reloj::time_point(Reloj::duration(latido.load())) > std::chrono::seconds(1)) {
                colgado.store(true);
                lector = ::open(Informes::sucesos().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
                return;
            }
        }
    });
    arrancar();
    EXPECT_TRUE(facade->fallaDelMotor().has_value());
    esperar([] { return false; }, std::chrono::milliseconds(100));
    fin.store(true);
    vigia.join();
    if (lector >= 0) ::close(lector);
    EXPECT_FALSE(colgado.load()) << "the main thread waited on the FIFO";
    struct stat datos {};
    ASSERT_EQ(::lstat(Informes::sucesos().c_str(), &datos), 0);
    EXPECT_TRUE(S_ISFIFO(datos.st_mode));
}

TEST_F(SistemaPrueba, UnArranqueColgadoDaAudioTrabadoALos4Segundos) {
    sistema->colgar(Sim::Operacion::crearAgregado);
    crearSistema();
    ASSERT_TRUE(esperar([&] { return sistema->colgados() == 1; }));
    reloj.avanzar(3.9);
    esperar([] { return false; }, std::chrono::milliseconds(20));
    EXPECT_EQ(facade->dialogo(), std::nullopt);
    reloj.avanzar(0.1);
    ASSERT_TRUE(esperar([&] { return facade->dialogo().has_value(); }));
    EXPECT_EQ(facade->dialogo(), Dialogo::Cual::audioTrabado);
    EXPECT_FALSE(AvisoFlotante::compartido().ultimo().has_value());
    EXPECT_EQ(veces(sucesos(), "que=el motor no encendió"), 1);
}

// The program ends while its engine starts: the clean-up of the end stops the build, and the start
// that fails for it is no failure (nothing logged for the next start to ask about, no dialog, no
// notice). Its own process: the clean-up closes the audio tables for the rest of it.
class SistemaAlSalir : public EscenarioDelSistema {};

TEST_F(SistemaAlSalir, UnArranqueCortadoPorLaSalidaNoEsUnaFalla) {
    sistema->colgar(Sim::Operacion::crearAgregado);
    crearSistema();
    ASSERT_TRUE(esperar([&] { return sistema->colgados() == 1; }));
    std::thread limpieza([] { MotorDeAudio::recogerAntesDeSalir(); });
    ASSERT_TRUE(esperar([] { return MotorDeAudio::saliendo(); }));
    // The hung call returns; the build's next step is refused and the start fails.
    sistema->soltar();
    limpieza.join();
    ASSERT_TRUE(esperar([&] { return !motor().montando() && !motor().montajePendiente(); }));
    asentar();
    EXPECT_FALSE(motor().andando());
    EXPECT_EQ(veces(sucesos(), "que=el motor no encendió"), 0) << sucesos();
    EXPECT_EQ(facade->dialogo(), std::nullopt);
    EXPECT_FALSE(AvisoFlotante::compartido().ultimo().has_value());
}

TEST_F(SistemaPrueba, UnAgregadoNegadoDaElAvisoDe9SegundosYSuReintentoFunciona) {
    Sim::Falla falla;
    falla.operacion = Sim::Operacion::crearAgregado;
    falla.estado = -50;
    sistema->inyectar(falla);
    arrancar();
    const auto& aviso = AvisoFlotante::compartido().ultimo();
    ASSERT_TRUE(aviso.has_value());
    EXPECT_EQ(aviso->segundos, 9.0);
    EXPECT_EQ(aviso->contenido.cual, Aviso::Cual::de(Aviso::Cual::Tipo::problema));
    EXPECT_EQ(aviso->contenido.titulo, "Zunar no pudo tomar el audio");
    EXPECT_EQ(aviso->contenido.detalle, Falla::sinAgregado(-50).primeraLinea());
    EXPECT_FALSE(aviso->contenido.insignia.has_value());
    EXPECT_EQ(facade->dialogo(), std::nullopt);
    EXPECT_EQ(veces(sucesos(), "que=el motor no encendió"), 1);

    sistema->quitarFallas();
    ASSERT_TRUE(AvisoFlotante::compartido().deshacer());
    ASSERT_TRUE(esperar([&] { return motor().andando() && !facade->fallaDelMotor(); }));
    EXPECT_EQ(facade->fallaDelMotor(), std::nullopt);
    EXPECT_EQ(veces(sucesos(), "que=el motor no encendió"), 1);
}

TEST_F(SistemaPrueba, ElNivelDelEntornoCreaLaAppYPoneSuNivel) {
    struct Caso {
        const char* valor;
        std::optional<double> nivel;  // of the entry "nueva" or "x"
    };
    const Caso casos[] = {{"nueva=0.3", 0.3}, {"x", {}}, {"x=abc", {}}, {"x=nan", {}}, {"x=inf", {}}, {"x=0.5z", {}}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.valor);
        almacen->fijarVolumenPorApp({});
        setenv("ZUNAR_NIVEL", caso.valor, 1);
        arrancar();
        std::optional<Almacen::VolumenDeApp> entrada;
        for (const auto& v : almacen->volumenPorApp())
            if (v.clave == "nueva" || v.clave == "x") entrada = v;
        if (caso.nivel) {
            ASSERT_TRUE(entrada.has_value());
            EXPECT_EQ(entrada->clave, "nueva");
            EXPECT_EQ(entrada->nombre, "nueva");
            EXPECT_DOUBLE_EQ(entrada->nivel, *caso.nivel);
        } else {
            EXPECT_FALSE(entrada.has_value());
        }
        apagarYEsperar(motor());
        facade->fijarSistema(nullptr);
    }
}

// The layout is reviewed before the first push: the push already carries the restored group curve.
TEST_F(SistemaPrueba, ElArranqueRevisaElRepartoAntesDeEmpujar) {
    auto m = mundoBasico();
    m.aparatos[0].disposicion = disposicion(0x3);
    reinstalar(m);
    almacen->fijarFuentePorGrupo({{kAltavoces, {{"derecho", FuenteDeGrupo::aMano(std::vector<double>(32, 6.0))}}}});
    arrancar();
    auto& b = motor().mandos();
    EXPECT_TRUE(b.porGrupo.load());
    EXPECT_EQ(b.grupoDeCanal[0].load(), 0);
    EXPECT_NE(b.grupoDeCanal[1].load(), 0);
    EXPECT_EQ(facade->repartoDeCanales().nombre(), "2.0");
    EXPECT_TRUE(facade->repartoDeCanales().medido);
}

TEST_F(SistemaPrueba, ElAudifonoYSuDespertarSeVigilanUnaSolaVez) {
    auto& s = arrancar();
    energia.dormir();
    EXPECT_TRUE(s.macDormida());
    energia.despertar();
    EXPECT_FALSE(s.macDormida());
    energia.despertarPantallas();
    EXPECT_EQ(veces(bitacora(), "☀︎ el equipo despertó · el vigía empieza de cero\n"), 2);
}

TEST_F(SistemaPrueba, ElUmbralDeRecorteEsEstricto) {
    EXPECT_FALSE(Sistema::superaElUmbral(0.708f));
    EXPECT_TRUE(Sistema::superaElUmbral(0.709f));
    EXPECT_FALSE(Sistema::superaElUmbral(0.0f));
}

// A loud application lights the clipping indicator; it stays on for 120 ticks after the last peak.
TEST_F(SistemaPrueba, ElRecorteSeSostiene120Vueltas) {
    arrancarRecortando();
    EXPECT_TRUE(facade->recortando());
    EXPECT_TRUE(facade->motorAndando());
    EXPECT_FALSE(facade->espectro().empty());

    sistema->fijarSenal(objeto(kPidA), {Sim::Senal::Cual::silencio, 1000, -120.0, {}});
    sistema->fijarSenal(objeto(kPidB), {Sim::Senal::Cual::silencio, 1000, -120.0, {}});
    renderizarSegundos(0.5);  // the peak falls away
    reloj.avanzar(114 * Sistema::kIntervaloDelLatido);
    EXPECT_TRUE(facade->recortando());
    reloj.avanzar(6 * Sistema::kIntervaloDelLatido);
    EXPECT_FALSE(facade->recortando());
}

// PipeWire stops the cycles when the last application stops playing, even in the middle of a loud
// stretch: the engine's last peak and the analyser's last window stay as they were. Neither counts
// as sound then: the clipping indicator goes out after its 120 ticks and the heartbeat rests.
TEST_F(SistemaPrueba, UnMotorQueDejaDeGirarEnPlenoSonidoNoSigueRecortandoYElLatidoReposa) {
    auto& s = arrancarRecortando();
    ASSERT_TRUE(facade->recortando());
    ASSERT_FALSE(crestasEnCalma(motor().analizador().cordillera()));
    // No cycle from here on.
    for (int i = 0; i < 126; ++i) reloj.avanzar(Sistema::kIntervaloDelLatido);
    EXPECT_FALSE(facade->recortando());
    for (int i = 0; i < 600 && !s.enReposo(); ++i) reloj.avanzar(Sistema::kIntervaloDelLatido);
    EXPECT_TRUE(s.enReposo());
}

// Silence through the engine stops the heartbeat once the spectrum has settled: no beat is counted
// and only the rest watch runs, every ten seconds for the rules' revision and, while applications
// play (silence here), every three for the watchdog's stall limit; the engine's first sound brings
// the beat back before the clock moves, so the next beat comes within a tenth of a second.
TEST_F(SistemaPrueba, ConElMotorEnSilencioElLatidoParaYVuelveConElSonido) {
    auto& s = arrancar();
    ASSERT_TRUE(esperar([&] { return s.procesos().todos().size() == 2; }));
    asentar();
    ASSERT_TRUE(esperar([&] { return motor().andando() && sistemaQuieto(); }));
    // Timers run over a second of the clock, in steps of a beat.
    auto unSegundo = [&] {
        std::size_t corridas = 0;
        for (int i = 0; i < 60; ++i) corridas += reloj.avanzar(Sistema::kIntervaloDelLatido);
        return corridas;
    };
    renderizarSegundos(0.2);
    EXPECT_GE(unSegundo(), 60u) << "con sonido, un latido cada 1/60 s";
    EXPECT_FALSE(s.enReposo());

    sistema->fijarSenal(objeto(kPidA), {Sim::Senal::Cual::silencio, 1000, -120.0, {}});
    sistema->fijarSenal(objeto(kPidB), {Sim::Senal::Cual::silencio, 1000, -120.0, {}});
    renderizarSegundos(0.5);
    // The analyser's window empties and the ridge's older rows scroll out within ten seconds.
    for (int i = 0; i < 10 && !s.enReposo(); ++i) unSegundo();
    ASSERT_TRUE(s.enReposo());
    EXPECT_TRUE(crestasEnCalma(motor().analizador().cordillera()));
    const int antes = s.vueltas();
    std::size_t corridas = 0;
    for (int i = 0; i < 20; ++i) {
        renderizarSegundos(0.2);  // the engine keeps cycling on silence
        asentar();
        corridas += unSegundo();
    }
    EXPECT_EQ(s.vueltas(), antes) << "en reposo no late";
    EXPECT_LE(corridas, 7u) << "solo la vigilia: las reglas cada diez segundos, el vigía cada tres";
    EXPECT_TRUE(s.enReposo());

    sistema->fijarSenal(objeto(kPidA), {Sim::Senal::Cual::seno, 1000, -20.0, {}});
    renderizarSegundos(0.05);
    ASSERT_TRUE(esperar([&] { return !s.enReposo(); })) << "el sonido despierta sin que el reloj avance";
    reloj.avanzar(0.1);
    EXPECT_GE(s.vueltas() - antes, 6) << "late otra vez dentro de una décima";
    EXPECT_GE(unSegundo(), 60u) << "con sonido otra vez, el latido rápido";
}

// With nothing playing nothing can stall: at rest only the rules' revision looks in, every ten
// seconds.
TEST_F(SistemaPrueba, SinNadaQueSuenaEnReposoSoloMiraLaRevisionDeLasReglas) {
    auto& s = arrancar();
    ASSERT_TRUE(esperar([&] { return s.procesos().todos().size() == 2; }));
    for (auto pid : {kPidA, kPidB}) {
        sistema->fijarSenal(objeto(pid), {Sim::Senal::Cual::silencio, 1000, -120.0, {}});
        ASSERT_TRUE(sistema->fijarReproduciendo(objeto(pid), false));
    }
    auto unSegundo = [&] {
        std::size_t corridas = 0;
        for (int i = 0; i < 60; ++i) corridas += reloj.avanzar(Sistema::kIntervaloDelLatido);
        return corridas;
    };
    renderizarSegundos(0.5);
    asentar();
    for (int i = 0; i < 12 && !s.enReposo(); ++i) unSegundo();
    ASSERT_TRUE(s.enReposo());
    std::size_t corridas = 0;
    for (int i = 0; i < 30; ++i) {
        renderizarSegundos(0.2);
        asentar();
        corridas += unSegundo();
    }
    EXPECT_LE(corridas, 4u) << "la vigilia, una vez cada diez segundos (tres o cuatro veces según dónde caiga)";
    EXPECT_TRUE(s.enReposo());
    EXPECT_EQ(s.intentosDeResucitar(), 0);
}

// An engine that stops while the beat rests in silence is published as stopped by the rest watch:
// a stopped engine sends no sound to wake the beat.
TEST_F(SistemaPrueba, UnMotorQueSeApagaMientrasElLatidoReposaSePublicaApagado) {
    auto& s = arrancar();
    ASSERT_TRUE(esperar([&] { return s.procesos().todos().size() == 2; }));
    asentar();
    ASSERT_TRUE(esperar([&] { return motor().andando() && sistemaQuieto(); }));
    auto unSegundo = [&] {
        for (int i = 0; i < 60; ++i) reloj.avanzar(Sistema::kIntervaloDelLatido);
    };
    sistema->fijarSenal(objeto(kPidA), {Sim::Senal::Cual::silencio, 1000, -120.0, {}});
    sistema->fijarSenal(objeto(kPidB), {Sim::Senal::Cual::silencio, 1000, -120.0, {}});
    renderizarSegundos(0.5);
    for (int i = 0; i < 10 && !s.enReposo(); ++i) unSegundo();
    ASSERT_TRUE(s.enReposo());
    ASSERT_TRUE(facade->motorAndando());

    facade->fijarPrendido(false);
    ASSERT_TRUE(esperar([&] { return !motor().andando(); }));
    asentar();  // the stop's word reaches the main thread
    unSegundo();
    unSegundo();
    EXPECT_TRUE(s.enReposo());
    EXPECT_FALSE(facade->motorAndando());
}

// Switched off, the heartbeat rests too; switching on beats again at once.
TEST_F(SistemaPrueba, ApagadoElLatidoReposaYEncenderLoDespierta) {
    auto& s = arrancar();
    facade->fijarPrendido(false);
    ASSERT_TRUE(esperar([&] {
        reloj.avanzar(Sistema::kIntervaloDelLatido);
        return s.enReposo();
    }));
    const int antes = s.vueltas();
    for (int i = 0; i < 120; ++i) reloj.avanzar(Sistema::kIntervaloDelLatido);
    EXPECT_EQ(s.vueltas(), antes);
    facade->fijarPrendido(true);
    EXPECT_FALSE(s.enReposo());
    reloj.avanzar(Sistema::kIntervaloDelLatido);
    EXPECT_EQ(s.vueltas(), antes + 1);
}

class VigiaDelMotorPrueba : public EscenarioDelSistema {
protected:
    // When each attempt happened, in seconds since the coordinator was built; `reposaba` gets
    // whether the heartbeat was resting in the step before each.
    std::vector<double> intentos(Sistema& s, double hasta) {
        std::vector<double> r;
        reposaba.clear();
        const auto inicio = reloj.monotono();
        int vistos = s.intentosDeResucitar();
        while (std::chrono::duration<double>(reloj.monotono() - inicio).count() < hasta) {
            const bool enReposo = s.enReposo();
            const std::size_t montados = sistema->agregadosPedidos().size();
            reloj.avanzar(0.25);
            asentar();
            if (s.intentosDeResucitar() > vistos) {
                r.push_back(std::chrono::duration<double>(reloj.monotono() - inicio).count());
                reposaba.push_back(enReposo);
                // The restart waits on the engine's queue, unseen by the settling until it begins;
                // moved on meanwhile, the clock could run out the start's 4-s limit and the
                // restart would count as a stuck audio service. Its new aggregate shows it began.
                EXPECT_TRUE(esperar([&] { return sistema->agregadosPedidos().size() > montados; }));
                asentar();
            }
            vistos = s.intentosDeResucitar();
        }
        return r;
    }
    std::vector<bool> reposaba;
};

// An engine that runs but never completes a cycle (nothing renders) is restarted after 15 s, then
// with the back-off; the fourth attempt offers the audio service restart. Nothing sounds, so the
// heartbeat rests between attempts and each one is seen to at its due time all the same.
TEST_F(VigiaDelMotorPrueba, UnMotorAtascadoSeReenciendeConEspera) {
    int ventanas = 0;
    facade->abrirVentana = [&] { ++ventanas; };
    auto& s = arrancar();
    const auto t = intentos(s, 230);
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(reposaba, std::vector<bool>(4, true));
    EXPECT_NEAR(t[0], 15.0, 0.3);
    EXPECT_NEAR(t[1] - t[0], 30.0, 0.3);
    EXPECT_NEAR(t[2] - t[1], 60.0, 0.3);
    EXPECT_NEAR(t[3] - t[2], 120.0, 0.3);
    EXPECT_EQ(facade->dialogo(), Dialogo::Cual::audioTrabado);
    EXPECT_EQ(ventanas, 1);
    EXPECT_EQ(veces(sucesos(), "que=el motor dejó de pasar audio"), 4);
    EXPECT_NE(sucesos().find("huérfanos=0 · intento=4 · taps=2"), std::string::npos) << sucesos();
    const auto log = bitacora();
    EXPECT_EQ(veces(log, "⚠︎ el motor no está pasando audio · reencendiendo (intento "), 4);
    const std::string a = std::to_string(objeto(kPidA)), b = std::to_string(objeto(kPidB));
    EXPECT_NE(log.find("reencendiendo (intento 1) · taps=[" + a + ", " + b + "] huérfanos=ninguno · procesos=[\"" + a +
                       ":org.prueba.a\", \"" + b + ":org.prueba.b\"]\n"),
              std::string::npos)
        << log;
    EXPECT_EQ(veces(log, "⚠︎ el motor sigue sin audio tras 4 intentos · se ofrece reiniciar el audio"), 1);

    // Nothing while the dialog is up; after it closes, the next attempt comes 120 s after the last.
    EXPECT_TRUE(intentos(s, 200).empty());
    facade->fijarDialogo(std::nullopt);
    const auto despues = intentos(s, 10);
    ASSERT_EQ(despues.size(), 1u);
    EXPECT_EQ(s.intentosDeResucitar(), 5);
    EXPECT_EQ(ventanas, 1);  // offered once
}

// The same back-off with the heartbeat awake the whole time: a browser holding the microphone
// is a call, and during a call the beat never rests.
TEST_F(VigiaDelMotorPrueba, UnMotorAtascadoDuranteUnaLlamadaSeReenciendeALaMismaHora) {
    auto m = mundoBasico();
    for (auto& p : m.procesos)
        if (p.pid == kPidB) {
            p.paquete = "com.vivaldi.Vivaldi";
            p.grabando = true;
        }
    reinstalar(m);
    auto& s = arrancar();
    const auto t = intentos(s, 230);
    ASSERT_EQ(t.size(), 4u);
    EXPECT_TRUE(s.habiaReunion());
    EXPECT_EQ(reposaba, std::vector<bool>(4, false));
    EXPECT_NEAR(t[0], 15.0, 0.3);
    EXPECT_NEAR(t[1] - t[0], 30.0, 0.3);
    EXPECT_NEAR(t[2] - t[1], 60.0, 0.3);
    EXPECT_NEAR(t[3] - t[2], 120.0, 0.3);
}

TEST_F(VigiaDelMotorPrueba, ConLaPantallaDormidaNoSeOfreceReiniciar) {
    int ventanas = 0;
    facade->abrirVentana = [&] { ++ventanas; };
    energia.pantallaApagada = true;
    auto& s = arrancar();
    ASSERT_EQ(intentos(s, 230).size(), 4u);
    EXPECT_EQ(facade->dialogo(), std::nullopt);
    EXPECT_EQ(ventanas, 0);
    EXPECT_FALSE(s.yaSeOfrecioReiniciar());
}

TEST_F(VigiaDelMotorPrueba, DormidaNadaYAlDespertarEmpiezaDeCeroConCincoSegundosMas) {
    auto& s = arrancar();
    ASSERT_EQ(intentos(s, 16).size(), 1u);  // the first attempt at 15 s
    energia.dormir();
    EXPECT_TRUE(intentos(s, 300).empty());
    energia.despertar();
    EXPECT_EQ(s.intentosDeResucitar(), 0);
    // The engine still has not moved since the restart: 15 s limit plus the 5 s of grace.
    const auto t = intentos(s, 30);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_NEAR(t[0], 20.0, 0.3);
}

TEST_F(VigiaDelMotorPrueba, UnMotorQueSeMueveNoSeToca) {
    auto& s = arrancar();
    for (int i = 0; i < 120; ++i) {
        renderizarSegundos(0.25);
        reloj.avanzar(0.25);
        asentar();
    }
    EXPECT_EQ(s.intentosDeResucitar(), 0);
    // It stops moving: restarted once more than 3 s have passed since its last cycle.
    const auto t = intentos(s, 5);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_NEAR(t[0], 3.0, 0.3);
}

// The restart's new engine counts its cycles from zero: that is no movement, so a moving engine that
// stalled is restarted with the same back-off as one that never moved. The rebuild is over before
// the watchdog looks again (the settling waits for it).
TEST_F(VigiaDelMotorPrueba, TrasMoverseYAtascarseLaEsperaCreceIgual) {
    auto& s = arrancar();
    // Past the first 15 s, which hold any restart back.
    for (int i = 0; i < 64; ++i) {
        renderizarSegundos(0.25);
        reloj.avanzar(0.25);
        asentar();
    }
    ASSERT_GT(motor().vueltas(), 0u);
    const auto t = intentos(s, 100);
    ASSERT_EQ(t.size(), 3u);
    EXPECT_NEAR(t[0], 3.0, 0.3);
    EXPECT_NEAR(t[1] - t[0], 30.0, 0.3);
    EXPECT_NEAR(t[2] - t[1], 60.0, 0.3);
    EXPECT_EQ(s.intentosDeResucitar(), 3);
}

// An audio system may rest the whole graph while no application plays (PipeWire suspends the
// output, and the engine's cycles stop): an engine that does not move then is not stuck. Once an
// application plays, the usual watch holds from that moment.
TEST_F(VigiaDelMotorPrueba, SinNadaQueSuenaUnMotorQuietoNoSeReenciendeHastaQueAlgoSuena) {
    auto& s = arrancar();
    ASSERT_TRUE(sistema->fijarReproduciendo(objeto(kPidA), false));
    ASSERT_TRUE(sistema->fijarReproduciendo(objeto(kPidB), false));
    EXPECT_TRUE(intentos(s, 60).empty());
    EXPECT_EQ(s.intentosDeResucitar(), 0);
    ASSERT_TRUE(sistema->fijarReproduciendo(objeto(kPidA), true));
    // The process list hears of it on its own queue: the clock moves on once the coordinator knows.
    ASSERT_TRUE(esperar([&] {
        const auto& todos = s.procesos().todos();
        return std::any_of(todos.begin(), todos.end(), [](const auto& p) { return p.reproduciendo; });
    }));
    const auto t = intentos(s, 20);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_NEAR(t[0], 15.0, 1.0);
}

TEST_F(SistemaPrueba, ElReinicioDelAudioSueltaUnArranqueColgadoYVuelveAEncenderA15) {
    sistema->colgar(Sim::Operacion::crearAgregado);
    auto& s = crearSistema();
    ASSERT_TRUE(esperar([&] { return sistema->colgados() == 1; }));
    reloj.avanzar(4.0);
    ASSERT_TRUE(esperar([&] { return facade->dialogo() == Dialogo::Cual::audioTrabado; }));
    ASSERT_TRUE(motor().atorado());

    std::optional<bool> resultado;
    s.reiniciarElAudioDelSistema([&](bool ok) { resultado = ok; });
    EXPECT_FALSE(motor().atorado());
    asentar();
    EXPECT_FALSE(resultado.has_value());
    reloj.avanzar(1.4);
    asentar();
    EXPECT_FALSE(resultado.has_value());
    reloj.avanzar(0.1);
    EXPECT_EQ(resultado, true);
    ASSERT_TRUE(esperar([&] { return motor().andando(); }));
    EXPECT_EQ(energia.reinicios, 1);
}

TEST_F(SistemaPrueba, UnReinicioImposibleDaFalsoYNoCambiaNada) {
    energia.reinicioPosible = false;
    sistema->colgar(Sim::Operacion::crearAgregado);
    auto& s = crearSistema();
    ASSERT_TRUE(esperar([&] { return sistema->colgados() == 1; }));
    reloj.avanzar(4.0);
    ASSERT_TRUE(esperar([&] { return motor().atorado(); }));
    std::optional<bool> resultado;
    s.reiniciarElAudioDelSistema([&](bool ok) { resultado = ok; });
    EXPECT_EQ(resultado, false);
    EXPECT_TRUE(motor().atorado());
    reloj.avanzar(2.0);
    esperar([] { return false; }, std::chrono::milliseconds(20));
    EXPECT_EQ(sistema->colgados(), 1);
    EXPECT_FALSE(motor().andando());
}

}  // namespace
}  // namespace zunar::pruebas
