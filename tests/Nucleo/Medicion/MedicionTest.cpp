/*
 * Runs whole measurements against a simulated audio system and a hand-moved clock, then checks the
 * states passed through, when they began, the volumes written and the result. A test calls montar
 * to build the room and the Medicion under it, starts medir, and drives it by rendering 50 ms of
 * audio and moving the clock by as much. The states it signals pile up in estados and tiempos for
 * the tests to read back. Rooms with a chosen margin over the noise come from cuartoCon,
 * calibrated by one reference run. Clock, audio system, permission and preferences are shared by
 * the process, so the fixture resets them around each test.
 */
#include "Nucleo/Medicion/Medicion.h"

#include "Nucleo/Permisos.h"
#include "Nucleo/SalidasDeAudio.h"
#include "Plataforma/Audio/SistemaDeAudioSimulado.h"
#include "Plataforma/Preferencias.h"
#include "Plataforma/RelojManual.h"
#include "Plataforma/Sonda.h"

#include "apoyo/CuartoSimulado.h"

#include <gtest/gtest.h>
#include <QCoreApplication>

#include <chrono>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace zunar {
namespace {

using Sim = SistemaDeAudioSimulado;
using Estado = Medicion::Estado;
using Caso = Medicion::Estado::Caso;
using Motivo = Medicion::Motivo;

// A room with speakers, headphones and a microphone that hears the speakers; 480 frames a cycle,
// so five cycles make one 0.05 s tick of the measurement.
struct Cuarto {
    // Starting volume of the speakers, 0 to 1. montar stores it as a float, so the tests compare
    // it with a tolerance.
    double volumen = 0.62;
    double ganancia = 0;   // dB of the speakers at the microphone
    double ruido = -90;    // dBFS of the room's noise
    double corte = 20000;
    // Each mode is frequency in Hz, gain in dB and Q, the same three numbers subidaDelModo takes.
    std::vector<Sim::Sala::Modo> modos;
    bool conMicrofono = true;
};

class MedicionRun : public ::testing::Test {
protected:
    // The clock goes in first, before a Medicion exists to ask for it. An answer or a volume cap
    // left by another test would change the path medir takes, so both go back to undecided and
    // unset.
    void SetUp() override {
        Reloj::usar(&reloj);
        Permisos::compartido().fijarMicrofono(Permisos::Estado::sinDecidir);
        Preferencias::estandar().quitar(Medicion::kClaveDelTope);
    }
    // medicion goes first, while its simulator, its clock and the vectors its signal writes to are
    // still alive; only then does a count of zero live procedures prove that its destruction
    // stopped the audio. Tests that never call montar have no sistema and skip that part.
    void TearDown() override {
        medicion.reset();
        if (sistema) {
            EXPECT_EQ(sistema->procedimientosVivos(), 0);
            SistemaDeAudio::instalar(anterior);
        }
        Preferencias::estandar().quitar(Medicion::kClaveDelTope);
        Permisos::compartido().fijarMicrofono(Permisos::Estado::sinDecidir);
        Reloj::usar(nullptr);
    }

    // Builds the devices, installs the simulator and creates the Medicion, in that order, so that
    // medicion only ever sees the simulated system. It can be called again in one test to change
    // rooms, but estados and tiempos keep what they already hold.
    void montar(const Cuarto& c, Sim::Permiso microfono = Sim::Permiso::concedido) {
        Sim::Mundo m;
        Sim::Aparato altavoces;
        altavoces.uid = "altavoces";
        altavoces.nombre = "Altavoces integrados";
        altavoces.volumenes = {static_cast<float>(c.volumen)};
        altavoces.silenciado = false;
        Sim::Aparato audifonos;
        audifonos.uid = "audifonos";
        audifonos.nombre = "Audífonos";
        audifonos.volumenes = {0.3f};
        m.aparatos = {altavoces, audifonos};
        if (c.conMicrofono) {
            Sim::Sala sala;
            sala.escucha = "altavoces";
            sala.ganancia = c.ganancia;
            sala.ruido = c.ruido;
            sala.corte = c.corte;
            sala.modos = c.modos;
            m.aparatos.push_back(pruebas::microfonoIntegrado("mic", sala));
        }
        m.salidaPredeterminada = "altavoces";
        m.cuadrosPorCiclo = 480;
        m.microfono = microfono;
        // With the manual clock no audio flows until renderizar is called, which makes the times
        // exact enough to compare to 1e-9.
        sistema = std::make_shared<Sim>(std::move(m), Sim::Reloj::manual);
        anterior = SistemaDeAudio::instalar(sistema);
        medicion = std::make_unique<Medicion>();
        // State and time are pushed together: entry i of tiempos belongs to entry i of estados,
        // and comienzoDe relies on it.
        QObject::connect(medicion.get(), &Medicion::estadoCambiado, [this](const Estado& e) {
            estados.push_back(e);
            tiempos.push_back(std::chrono::duration<double>(reloj.monotono() - inicio).count());
        });
        inicio = reloj.monotono();
    }

    // Looked up by UID on each call, so it stays on the speakers when the default output changes
    // and finds the new device after another montar.
    SistemaDeAudio::IdDeObjeto salida() const { return sistema->aparatoDeUID("altavoces"); }
    // Keeps every volume written to the speakers from now on.
    void anotarVolumenes() {
        // The notification is only used as a signal; the volume is read back from the device.
        // Volumes given back at the end are recorded too, so the expected counts include that last
        // write.
        oyente = SistemaDeAudio::crearOyente([this](SistemaDeAudio::IdDeObjeto, const auto&) {
            float v = 0;
            sistema->leerValor(salida(), {codigo("volm"), SistemaDeAudio::alcanceSalida, 0}, v);
            escritos.push_back(v);
        });
        sistema->agregarOyente(salida(), {codigo("volm"), SistemaDeAudio::alcanceSalida, 0}, nullptr, oyente);
    }
    void fijarTope(double tope) { Preferencias::estandar().fijarDoble(Medicion::kClaveDelTope, tope); }
    // −1 stands for a volume that cannot be read, out of reach of the 0 to 1 scale.
    double volumen() const { return SalidasDeAudio::volumenDe(salida()).value_or(-1); }

    // Renders audio and moves the clock tick by tick; stops early once `fin` holds.
    template <class Fin>
    void correrHasta(double segundos, Fin fin) {
        // The count is rounded because 0.05 has no exact binary form and truncating could lose a
        // tick: 30 s are 600 ticks. `fin` is looked at before each tick, so nothing more is
        // rendered once it holds.
        for (int i = 0; i < static_cast<int>(std::lround(segundos / 0.05)) && !fin(); ++i) {
            // Audio first, clock second: what the clock sets off then finds those 50 ms already
            // heard.
            sistema->renderizar(5);
            reloj.avanzar(0.05);
        }
    }
    void correr(double segundos) {
        correrHasta(segundos, [] { return false; });
    }
    bool en(Caso caso) const { return medicion->estado().caso == caso; }
    // Runs a whole measurement, moving on between positions, until it ends or fails.
    void medirTodo() {
        // The 4000 ticks bound a run at 200 simulated seconds. The loop also ends on a failure, so
        // callers must still check that the case is lista.
        medicion->medir(salida());
        for (int i = 0; i < 4000 && !en(Caso::lista) && !en(Caso::fallo); ++i) {
            if (en(Caso::entrePosiciones)) medicion->seguir(salida());
            sistema->renderizar(5);
            reloj.avanzar(0.05);
        }
    }
    // Progress changes signal many states with the same case; runs of equal cases are folded into
    // one entry, so a case that comes back later appears again.
    std::vector<Caso> casos() const {
        std::vector<Caso> c;
        for (const auto& e : estados)
            if (c.empty() || c.back() != e.caso) c.push_back(e.caso);
        return c;
    }
    // Where each case began, seconds since montar.
    double comienzoDe(Caso caso, int cual = 0) const {
        // `cual` picks the nth time the case begins, from 0. The && chain stops early, so `cual`
        // drops only at the start of a run: with 1, the first run is skipped and the second gives
        // its time. −1 if there is no such run.
        for (std::size_t i = 0; i < estados.size(); ++i)
            if (estados[i].caso == caso && (i == 0 || estados[i - 1].caso != caso) && cual-- == 0) return tiempos[i];
        return -1;
    }
    // Also demands that the failure alone stopped the audio and the timer, without cancelar. The
    // ASSERT leaves only this helper, and the test goes on after it.
    void esperarFallo(Motivo motivo, const std::string& texto) {
        ASSERT_TRUE(en(Caso::fallo)) << medicion->estado().describir();
        EXPECT_EQ(medicion->estado().motivo, motivo);
        EXPECT_EQ(medicion->estado().texto, texto);
        EXPECT_EQ(sistema->procedimientosVivos(), 0) << "noise and listener stopped";
        EXPECT_EQ(reloj.pendientes(), 0u) << "timer stopped";
    }

    RelojManual reloj;
    std::shared_ptr<Sim> sistema;
    // What was installed before montar, handed back by TearDown.
    std::shared_ptr<SistemaDeAudio> anterior;
    std::unique_ptr<Medicion> medicion;
    std::vector<Estado> estados;
    std::vector<double> tiempos;
    // Zero of the times in tiempos, taken by montar before the test starts measuring.
    std::chrono::steady_clock::time_point inicio;
    SistemaDeAudio::Oyente oyente;
    std::vector<float> escritos;
};

// The margin a quiet room (speakers at 0 dB, noise at -80 dBFS) gives at volume 0.62: rooms
// that must reach a given margin at a given volume are set from it (30 dB per unit of volume).
double margenDeReferencia() {
    // Computed once per process, on first use, which may be in the middle of a test. It therefore
    // runs on a clock and a simulator of its own and puts back the ones it found, leaving the
    // test's time where it was.
    static const double margen = [] {
        Reloj& antes = Reloj::actual();
        RelojManual reloj;
        Reloj::usar(&reloj);
        Sim::Mundo m;
        Sim::Aparato altavoces;
        altavoces.uid = "altavoces";
        Sim::Aparato mic;
        mic.uid = "mic";
        mic.salidas = 0;
        mic.entradas = 1;
        mic.elementosDeVolumen.clear();
        mic.sala = Sim::Sala{"altavoces", 0, 20000, -80, {}, 0};
        m.aparatos = {altavoces, mic};
        m.cuadrosPorCiclo = 480;
        auto sistema = std::make_shared<Sim>(std::move(m), Sim::Reloj::manual);
        auto anterior = SistemaDeAudio::instalar(sistema);
        Medicion medicion;
        medicion.medir(sistema->aparatoDeUID("altavoces"));
        // The search has settled the margin once midiendo begins, so the rest of the measurement
        // is not needed; 200 ticks allow it 10 s.
        for (int i = 0; i < 200 && medicion.estado().caso != Caso::midiendo; ++i) {
            sistema->renderizar(5);
            reloj.avanzar(0.05);
        }
        const double logrado = medicion.margenLogrado();
        // Cancelled while its own clock and simulator are still in force, so that its noise and
        // timer stop there and not in the test's.
        medicion.cancelar();
        SistemaDeAudio::instalar(anterior);
        Reloj::usar(&antes);
        return logrado;
    }();
    return margen;
}

// A room with noise at -80 dBFS whose margin at volume v is about `margen` dB.
Cuarto cuartoCon(double margen, double v, double volumenInicial) {
    // The margin moves one for one with the speakers' gain and 30 dB per unit of volume. For 15 dB
    // at 0.54 the gain is 15 − reference + 2.4; at 0.54 the volume takes those 2.4 dB away again
    // and 15 remain.
    Cuarto c;
    c.ruido = -80;
    c.volumen = volumenInicial;
    c.ganancia = margen - margenDeReferencia() - 30 * (v - 0.62);
    return c;
}

// esperarFallo compares the whole text, so a change of wording in Medicion must be made here too.
const std::string kMuchoRuido = "Hay demasiado ruido en el cuarto: ni al volumen máximo que me permito ponerme por encima.";
const std::string kSinBocinas =
    "Mandé ruido rosa por tus bocinas y el micrófono no notó la diferencia. Revisa que no estén silenciadas y que el "
    "volumen no esté al mínimo.";

// Follows the three positions through their timeline: 1.5 s of silence, one search window, then
// measuring. seguir goes straight back to midiendo, so silence and search appear once in the list
// of cases.
TEST_F(MedicionRun, UnCuartoCallado) {
    montar({});
    medicion->medir(salida());
    EXPECT_EQ(medicion->estado(), Estado::oyendoElSilencio(0));
    correrHasta(30, [this] { return en(Caso::entrePosiciones); });
    ASSERT_EQ(medicion->estado(), Estado::entrePosiciones(2));
    EXPECT_EQ(sistema->procedimientosVivos(), 0) << "the noise stops between positions";
    medicion->seguir(salida());
    correrHasta(30, [this] { return en(Caso::entrePosiciones); });
    ASSERT_EQ(medicion->estado(), Estado::entrePosiciones(3));
    medicion->seguir(salida());
    correrHasta(30, [this] { return en(Caso::lista); });
    ASSERT_TRUE(en(Caso::lista)) << medicion->estado().describir();
    EXPECT_EQ(casos(), (std::vector<Caso>{Caso::oyendoElSilencio, Caso::buscandoElNivel, Caso::midiendo,
                                          Caso::entrePosiciones, Caso::midiendo, Caso::entrePosiciones,
                                          Caso::midiendo, Caso::lista}));
    // The search starts at 1.5 s and shows itself on its first tick.
    EXPECT_NEAR(comienzoDe(Caso::buscandoElNivel), 1.55, 1e-9);
    // 1.5 s of silence plus 1.1 s: the first window already had enough margin, so the volume never
    // had to rise.
    EXPECT_NEAR(comienzoDe(Caso::midiendo), 2.6, 1e-9) << "one 1.1 s window";
    // 2.6 + 4.0: a position is measured for 4 s, or 80 ticks.
    EXPECT_NEAR(comienzoDe(Caso::entrePosiciones), 6.6, 1e-9);
    // The oyendoElSilencio progress only rises.
    double avance = -1;
    for (const auto& e : estados)
        if (e.caso == Caso::oyendoElSilencio) {
            EXPECT_GE(e.avance, avance);
            avance = e.avance;
        }
    EXPECT_GT(avance, 0.9);
    EXPECT_FALSE(medicion->seQuedoCorto());
    EXPECT_GE(medicion->margenLogrado(), 20);
    EXPECT_NEAR(medicion->volumenDeMedicion(), 0.62, 1e-6);
    ASSERT_EQ(medicion->acumulado().size(), 3u);
    ASSERT_TRUE(medicion->resultado());
    // Running calcular again over what was gathered must give the same result, which ties the live
    // run to the calculation tested on its own.
    EXPECT_EQ(*medicion->resultado(), Medicion::calcular(medicion->acumulado(), medicion->ruidoDelCuarto()));
    EXPECT_EQ(medicion->resultado()->posiciones, 3);
    EXPECT_NEAR(volumen(), 0.62, 1e-6);
    EXPECT_EQ(sistema->procedimientosVivos(), 0);
    EXPECT_EQ(medicion->nivelDeEntrada(), 0);
}

// From 0.05 the search climbs in steps of 0.07. After seven it is at 0.54, and an eighth, 0.61,
// would pass the default cap of 0.55. The 15 dB reached there are under the 20 of a good
// measurement but enough to go on, so it ends in lista with seQuedoCorto set.
TEST_F(MedicionRun, LaBusquedaSubeHastaElTopeYSeQuedaCorta) {
    // Keeps the gain from cuartoCon under 17.4 − 30 = −12.6 dB, so the room is much quieter than
    // the reference one.
    ASSERT_GT(margenDeReferencia(), 30);
    montar(cuartoCon(15, 0.54, 0.05));
    anotarVolumenes();
    medirTodo();
    ASSERT_TRUE(en(Caso::lista)) << medicion->estado().describir();
    ASSERT_EQ(escritos.size(), 8u);  // seven steps up, then the volume given back
    const std::vector<double> pasos = {0.12, 0.19, 0.26, 0.33, 0.40, 0.47, 0.54};
    for (std::size_t i = 0; i < pasos.size(); ++i) EXPECT_NEAR(escritos[i], pasos[i], 1e-5) << i;
    EXPECT_NEAR(escritos.back(), 0.05, 1e-6);
    EXPECT_NEAR(medicion->volumenDeMedicion(), 0.54, 1e-5);
    EXPECT_TRUE(medicion->seQuedoCorto());
    EXPECT_GE(medicion->margenLogrado(), 10);
    EXPECT_LT(medicion->margenLogrado(), 20);
}

// The cap limits only the climb. The room gives 15 dB at 0.5, which would call for more volume,
// but 0.5 is already over the cap of 0.2: the search ends without writing a volume, neither up nor
// down.
TEST_F(MedicionRun, UnTopeBajoNoBajaElVolumen) {
    fijarTope(0.2);
    montar(cuartoCon(15, 0.5, 0.5));
    anotarVolumenes();
    medicion->medir(salida());
    correrHasta(10, [this] { return en(Caso::midiendo); });
    ASSERT_TRUE(en(Caso::midiendo)) << medicion->estado().describir();
    EXPECT_NEAR(comienzoDe(Caso::midiendo), 2.6, 1e-9) << "the first window ends the search";
    EXPECT_TRUE(escritos.empty());
    EXPECT_NEAR(medicion->volumenDeMedicion(), 0.5, 1e-6);
    medicion->cancelar();
}

// Numbers are held between 0.2 and 0.85, so 1.0 reads as 0.85 and 0.1 as 0.2. A text that is no
// number and a missing preference both give 0.55.
TEST_F(MedicionRun, ElTopeSeLeeConSusLimites) {
    const struct {
        std::optional<double> doble;
        const char* texto;
        double tope;
    } casos[] = {{1.0, nullptr, 0.85}, {0.1, nullptr, 0.2}, {0.4, nullptr, 0.4}, {{}, "alto", 0.55}, {{}, nullptr, 0.55}};
    for (const auto& c : casos) {
        // Without this the number of an earlier row would still be there for the row that sets
        // nothing.
        Preferencias::estandar().quitar(Medicion::kClaveDelTope);
        if (c.doble) fijarTope(*c.doble);
        if (c.texto) Preferencias::estandar().fijarTexto(Medicion::kClaveDelTope, c.texto);
        EXPECT_EQ(Medicion::volumenMaximo(), c.tope);
    }
}

// Both failures come out of medir itself: the state is checked without moving the clock.
TEST_F(MedicionRun, SinMicrofonoOSinArrancar) {
    Cuarto sinMic;
    sinMic.conMicrofono = false;
    montar(sinMic);
    medicion->medir(salida());
    esperarFallo(Motivo::sinMicrofono, "No hay micrófono conectado.");

    montar({});
    // Makes starting the microphone fail, although the device is there and permission is granted.
    sistema->inyectar({Sim::Operacion::arrancar, SistemaDeAudio::sinEspecificar, 0, 0, -1, "mic"});
    medicion->medir(salida());
    esperarFallo(Motivo::sinMicrofono, "El micrófono no dejó escuchar.");
}

// Speakers and noise are both far below what can be heard, so the silence itself gives the
// microphone away: the failure comes at 1.5 s, when listening to it ends, before noise is played.
// The message opens with the microphone's name.
TEST_F(MedicionRun, UnMicrofonoMudo) {
    Cuarto mudo;
    mudo.ganancia = -200;
    mudo.ruido = -300;
    montar(mudo);
    medicion->medir(salida());
    correrHasta(5, [this] { return en(Caso::fallo); });
    esperarFallo(Motivo::microfonoMudo,
                 "Micrófono integrado no manda señal. Si tiene botón de silencio, tócalo; si no, elige otro micrófono "
                 "y vuelve a intentar.");
    EXPECT_NEAR(comienzoDe(Caso::fallo), 1.5, 1e-9);
}

// The microphone works and the silence is heard; the injected error strikes when the noise is to
// start on the speakers, hence the clock has to run before the failure shows. The volume is as it
// was.
TEST_F(MedicionRun, UnaSalidaQueNoSuena) {
    montar({});
    sistema->inyectar({Sim::Operacion::crearProcedimiento, SistemaDeAudio::sinEspecificar, 0, 0, -1, "altavoces"});
    medicion->medir(salida());
    correrHasta(5, [this] { return en(Caso::fallo); });
    esperarFallo(Motivo::sinSalida, "No se pudo sacar el tono por esa salida.");
    EXPECT_NEAR(volumen(), 0.62, 1e-6);
}

// The room's noise is heard but the speakers are not, at whatever volume. The cap of 0.85 would
// still allow a step from 0.61 to 0.68, so here the search gives up before reaching it.
TEST_F(MedicionRun, BocinasQueNoSeOyen) {
    fijarTope(0.85);
    Cuarto c;
    c.ganancia = -200;
    c.ruido = -60;
    c.volumen = 0.05;
    montar(c);
    anotarVolumenes();
    medicion->medir(salida());
    correrHasta(30, [this] { return en(Caso::fallo); });
    esperarFallo(Motivo::sinBocinas, kSinBocinas);
    ASSERT_EQ(escritos.size(), 9u);  // eight steps up to 0.61, then the volume given back
    EXPECT_NEAR(escritos[7], 0.61, 1e-5);
    EXPECT_NEAR(volumen(), 0.05, 1e-6);
    // The window at the starting volume plus one after each of the eight steps: 1.5 + 9.9 = 11.4
    // s.
    EXPECT_NEAR(comienzoDe(Caso::fallo), 1.5 + 9 * 1.1, 1e-6) << "nine windows";
}

// Two ways to the same failure: a volume of 0.9, already over the cap, with the speakers 20 dB
// under what is needed to match the noise, and a climb to 0.54 that gets only 4 dB. The starting
// volume must be back in both.
TEST_F(MedicionRun, UnCuartoRuidoso) {
    for (const Cuarto& c : {cuartoCon(-20, 0.9, 0.9), cuartoCon(4, 0.54, 0.05)}) {
        montar(c);
        medicion->medir(salida());
        correrHasta(30, [this] { return en(Caso::fallo); });
        esperarFallo(Motivo::muchoRuido, kMuchoRuido);
        EXPECT_NEAR(volumen(), c.volumen, 1e-6);
    }
}

// The answer to the request arrives through Qt's event loop, not the manual clock. The waits
// therefore pump events against real time, and the one limit of 20 s is shared by the whole test
// so that a lost answer cannot hang it.
TEST_F(MedicionRun, ElPermiso) {
    montar({}, Sim::Permiso::sinDecidir);
    medicion->medir(salida());
    ASSERT_EQ(medicion->estado(), Estado::de(Caso::pidiendoPermiso));
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!en(Caso::oyendoElSilencio) && std::chrono::steady_clock::now() < limite)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_TRUE(en(Caso::oyendoElSilencio)) << medicion->estado().describir();
    medicion->cancelar();

    // Permisos is shared and remembers the answer just given; unless it is undecided again, the
    // next medir would not ask.
    Permisos::compartido().fijarMicrofono(Permisos::Estado::sinDecidir);
    montar({}, Sim::Permiso::sinDecidir);
    sistema->fijarRespuestaAlPedir(SistemaDeAudio::QuePermiso::microfono, Sim::Permiso::negado);
    medicion->medir(salida());
    while (!en(Caso::sinPermiso) && std::chrono::steady_clock::now() < limite)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_TRUE(en(Caso::sinPermiso)) << medicion->estado().describir();

    // Already refused: at once, without asking.
    estados.clear();
    medicion->medir(salida());
    EXPECT_EQ(estados, std::vector<Estado>{});  // still sinPermiso: no change
    Permisos::compartido().fijarMicrofono(Permisos::Estado::sinDecidir);
    montar({}, Sim::Permiso::negado);
    medicion->medir(salida());
    EXPECT_EQ(estados, std::vector<Estado>{Estado::de(Caso::sinPermiso)});

    // Gone before the answer: the answer changes nothing.
    Permisos::compartido().fijarMicrofono(Permisos::Estado::sinDecidir);
    montar({}, Sim::Permiso::sinDecidir);
    medicion->medir(salida());
    ASSERT_TRUE(en(Caso::pidiendoPermiso));
    // Destroyed with the request still pending. The wait below looks at Permisos because there is
    // no medicion left to question, and then nothing may have started: no audio, no timer.
    medicion.reset();
    while (Permisos::compartido().microfono() == Permisos::Estado::sinDecidir &&
           std::chrono::steady_clock::now() < limite)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(Permisos::compartido().microfono(), Permisos::Estado::concedido);
    EXPECT_EQ(sistema->procedimientosVivos(), 0);
    EXPECT_EQ(reloj.pendientes(), 0u);
}

// The margin begins near 25 − 30 · 0.35 = 14.5 dB and gains about 2.1 per step, so the search has
// to raise the volume to reach 20. That makes the three moments differ: cancelling in the silence
// writes nothing, the raised volume stays between positions, and cancelling there gives it back.
TEST_F(MedicionRun, CancelarYSeguir) {
    montar(cuartoCon(25, 0.4, 0.05));
    anotarVolumenes();
    medicion->seguir(salida());
    EXPECT_EQ(medicion->estado(), Estado::de(Caso::quieta)) << "seguir outside entrePosiciones";
    medicion->medir(salida());
    correr(0.5);
    medicion->cancelar();
    EXPECT_EQ(medicion->estado(), Estado::de(Caso::quieta));
    EXPECT_TRUE(escritos.empty()) << "nothing to give back yet";
    EXPECT_EQ(sistema->procedimientosVivos(), 0);

    medicion->medir(salida());
    correrHasta(30, [this] { return en(Caso::entrePosiciones); });
    ASSERT_TRUE(en(Caso::entrePosiciones));
    EXPECT_GT(volumen(), 0.1);
    medicion->seguir(salida());
    EXPECT_TRUE(en(Caso::midiendo));
    medicion->seguir(salida());  // not between positions: nothing
    // Had the second call been taken, the position would have moved past 2.
    EXPECT_EQ(medicion->estado(), Estado::midiendo(2, 0));
    correrHasta(30, [this] { return en(Caso::entrePosiciones); });
    medicion->cancelar();
    EXPECT_NEAR(volumen(), 0.05, 1e-6);
    EXPECT_EQ(sistema->procedimientosVivos(), 0);
    EXPECT_EQ(reloj.pendientes(), 0u);
}

// The default output moves to the headphones halfway through, while the speakers stay the device
// passed to seguir. The volume must return to the speakers, and the headphones must keep their
// 0.3.
TEST_F(MedicionRun, ElVolumenVuelveAlAparatoMedido) {
    montar(cuartoCon(25, 0.4, 0.05));
    medicion->medir(salida());
    correrHasta(30, [this] { return en(Caso::entrePosiciones); });
    ASSERT_TRUE(en(Caso::entrePosiciones));
    ASSERT_TRUE(sistema->fijarSalidaPredeterminada("audifonos"));
    medicion->seguir(salida());
    correrHasta(30, [this] { return en(Caso::entrePosiciones); });
    // A position that cannot start gives the volume back too.
    sistema->inyectar({Sim::Operacion::crearProcedimiento, SistemaDeAudio::sinEspecificar, 0, 0, -1, "altavoces"});
    medicion->seguir(salida());
    esperarFallo(Motivo::sinSalida, "No se pudo sacar el tono por esa salida.");
    EXPECT_NEAR(volumen(), 0.05, 1e-6);
    EXPECT_NEAR(SalidasDeAudio::volumenDe(sistema->aparatoDeUID("audifonos")).value_or(-1), 0.3, 1e-6);
}

// The mode's power over each band's bins, pink weighted: |H(f)|² of a peaking filter, averaged
// over the band's bins with 1/f weights.
double subidaDelModo(int banda, double hz, double dB, double q) {
    const double fs = 48000;
    // Coefficients of a peaking biquad. `A` is the square root of the amplitude gain, since b and
    // a meet at the centre in the ratio A to 1/A: 9 dB gives A ≈ 1.68 and a gain of 2.82. They are
    // left undivided by a[0], which cancels out in the quotient as long as b and a are both kept
    // so.
    const double w0 = 2 * M_PI * hz / fs;
    const double A = std::pow(10.0, dB / 40), alfa = std::sin(w0) / (2 * q);
    const double b[3] = {1 + alfa * A, -2 * std::cos(w0), 1 - alfa * A};
    const double a[3] = {1 + alfa / A, -2 * std::cos(w0), 1 - alfa / A};
    // Squared magnitude of c[0] + c[1]·z⁻¹ + c[2]·z⁻² on the unit circle.
    const auto modulo2 = [](const double* c, double w) {
        const double re = c[0] + c[1] * std::cos(w) + c[2] * std::cos(2 * w);
        const double im = -c[1] * std::sin(w) - c[2] * std::sin(2 * w);
        return re * re + im * im;
    };
    // Band 8 is 10² = 100 Hz, band 18 is 10³ = 1000 Hz; ten bands make a decade.
    const double centro = std::pow(10.0, (banda + 12) / 10.0);
    const double ancho = fs / 4096;
    double con = 0, sin = 0;
    // About half an octave to each side, cut down to whole bins of 11.72 Hz: band 18 takes bins 60
    // to 120, band 8 bins 6 to 12. The first bin must be at least 1, as the weight divides by its
    // frequency.
    for (long k = static_cast<long>(centro / 1.414 / ancho); k <= static_cast<long>(centro * 1.414 / ancho); ++k) {
        const double f = k * ancho, w = 2 * M_PI * f / fs;
        con += modulo2(b, w) / modulo2(a, w) / f;
        sin += 1 / f;
    }
    return 10 * std::log10(con / sin);
}

// Measures the same room flat and with a 9 dB mode at 1 kHz, and compares the difference band by
// band with the rise subidaDelModo predicts.
TEST_F(MedicionRun, UnModoDelCuartoSeVeEnLoMedido) {
    Cuarto plano;
    plano.ruido = -80;
    montar(plano);
    medirTodo();
    ASSERT_TRUE(en(Caso::lista)) << medicion->estado().describir();
    // A copy, because the second montar replaces the Medicion that owns the result.
    const auto sinModo = medicion->resultado()->medido;
    // Flat: the raw bands 10–28 of each position within ±2 dB of their mean.
    for (const auto& posicion : medicion->acumulado()) {
        double media = 0;
        // 19 is the number of bands from 10 to 28; change both together.
        for (std::size_t i = 10; i <= 28; ++i) media += posicion[i] / 19;
        for (std::size_t i = 10; i <= 28; ++i) EXPECT_NEAR(posicion[i], media, 2) << i;
    }

    Cuarto conModo = plano;
    conModo.modos = {{1000, 9, 2}};
    montar(conModo);
    medirTodo();
    ASSERT_TRUE(en(Caso::lista)) << medicion->estado().describir();
    const auto& r = *medicion->resultado();
    // Read against band 8 (100 Hz), which the mode leaves alone: the reference level moves with it.
    const double base = r.medido[8] - sinModo[8];
    // The centre of the mode, a band to each side (631 and 1585 Hz) and one far off at 251 Hz. The
    // model's own rise at band 8 is taken away as well, so both sides are relative to the same
    // band.
    for (int banda : {18, 16, 20, 12}) {
        const double esperado = subidaDelModo(banda, 1000, 9, 2) - subidaDelModo(8, 1000, 9, 2);
        EXPECT_NEAR(r.medido[static_cast<std::size_t>(banda)] - sinModo[static_cast<std::size_t>(banda)] - base,
                    esperado, 1)
            << banda;
    }
    // Pins the helper itself: averaged over about an octave, the 9 dB peak leaves some 6.4 at its
    // own band, and the rise fades away from it.
    EXPECT_NEAR(subidaDelModo(18, 1000, 9, 2), 6.4, 0.5);
    EXPECT_NEAR(subidaDelModo(16, 1000, 9, 2), 3.1, 0.5);
    EXPECT_LT(subidaDelModo(12, 1000, 9, 2), 0.7);
}

// Works out the expected list from the raw data: a band counts as unmeasured when its mean over
// the three positions is less than 10 dB over the room's noise.
TEST_F(MedicionRun, LasBandasHundidasEnElRuidoQuedanSinMedir) {
    Cuarto c;
    c.corte = 800;  // the treble falls into the noise
    c.ruido = -75;
    montar(c);
    medirTodo();
    ASSERT_TRUE(en(Caso::lista)) << medicion->estado().describir();
    std::vector<int> esperadas;
    const auto& ruido = medicion->ruidoDelCuarto();
    for (std::size_t i = 0; i < 32; ++i) {
        double media = 0;
        for (const auto& p : medicion->acumulado()) media += p[i] / 3;
        if (media - ruido[i] < 10) esperadas.push_back(static_cast<int>(i));
    }
    // The cut has to split the bands; an empty or a full list would match without showing where
    // the limit lies.
    EXPECT_FALSE(esperadas.empty());
    EXPECT_LT(esperadas.size(), 32u);
    EXPECT_EQ(medicion->resultado()->sinMedir, esperadas);
}

// Starting at 0.40 the margin is about 10.8 dB, then 12.9 and 15, with the cap barring a further
// step: three windows, so three level lines are expected.
TEST_F(MedicionRun, ElRastroDeUnaMedicion) {
    montar(cuartoCon(15, 0.54, 0.4));
    const bool antes = Sonda::rastreando();
    Sonda::fijarRastreoDeLaSonda(true);
    testing::internal::CaptureStdout();
    medirTodo();
    const std::string salidaDeTexto = testing::internal::GetCapturedStdout();
    // Tracing and the capture of stdout are undone before the first ASSERT, which would leave the
    // test and carry them over to the next ones.
    Sonda::fijarRastreoDeLaSonda(antes);
    ASSERT_TRUE(en(Caso::lista)) << medicion->estado().describir();
    const std::string cabecera = "medir: salida " + std::to_string(salida()) + " «Altavoces integrados» · micrófono " +
                                 std::to_string(sistema->aparatoDeUID("mic")) + " «Micrófono integrado»";
    EXPECT_NE(salidaDeTexto.find(cabecera), std::string::npos) << salidaDeTexto.substr(0, 2000);
    int niveles = 0, estadosEnElRastro = 0;
    std::istringstream lineas(salidaDeTexto);
    for (std::string linea; std::getline(lineas, linea);) {
        // Level lines also contain "medir: ", so they are sorted out first; with the header left
        // out too, what remains is one line for each signalled state, progress changes included.
        if (linea.find("medir: nivel · vol ") != std::string::npos)
            ++niveles;
        else if (linea.find("medir: ") != std::string::npos && linea.find("medir: salida") == std::string::npos)
            ++estadosEnElRastro;
    }
    EXPECT_EQ(niveles, 3) << "one line per window: 0.40, 0.47, 0.54";
    EXPECT_EQ(estadosEnElRastro, static_cast<int>(estados.size())) << "one line per change";
    EXPECT_NE(salidaDeTexto.find("medir: lista"), std::string::npos);
    EXPECT_NE(salidaDeTexto.find("RuidoRosa: arrancar(" + std::to_string(salida()) + ") → 0"), std::string::npos);
}

}  // namespace
}  // namespace zunar
