// The per-application mix and loudness matching.
#include "Negocio/EscenarioDelSistema.h"

#include <cmath>

namespace zunar::pruebas {
namespace {

using Sim = SistemaDeAudioSimulado;
using Entrada = Almacen::VolumenDeApp;

constexpr std::int32_t kPidC = 4106;  // present at start, never plays

// Adds to the basic world a third process that is listed but silent, so the tests can tell an
// application that is merely present from one that has been heard.
class SistemaMezclaPrueba : public EscenarioDelSistema {
protected:
    void SetUp() override {
        EscenarioDelSistema::SetUp();
        auto m = mundoBasico();
        auto c = proceso(kPidC, "org.prueba.c");
        c.reproduciendo = false;
        m.procesos.push_back(c);
        reinstalar(m);
    }

    // Waits for the third process because the mix is computed from the process list, and a run
    // made before the list holds it would say nothing about it. The check is an EXPECT because
    // gtest's ASSERT macros need a function that returns void.
    Sistema& arrancarConTodos() {
        auto& s = arrancar();
        EXPECT_TRUE(esperarProceso(objeto(kPidC)));
        asentar();
        return s;
    }

    // The defaults describe an entry that changes nothing by itself: full level, not muted, and no
    // value for `fija`, which is a different state from false.
    static Entrada entrada(const std::string& clave, double nivel = 1.0, bool silenciada = false,
                           std::optional<bool> fija = std::nullopt) {
        Entrada e;
        e.clave = clave;
        e.nombre = clave;
        e.nivel = nivel;
        e.silenciada = silenciada;
        e.fija = fija;
        return e;
    }

    // Which list of the last run holds the object ('A', 'B', 'C', 'D', '-') and with what gain.
    std::pair<char, float> donde(IdDeObjeto id) {
        // Reads the result of the last run and does not start one, so a test must apply the mix,
        // or let something else trigger a run, before asking. An object found in no list gives '-'
        // with gain 0.
        const auto& m = coordinador().ultimaMezcla();
        const std::pair<char, const std::vector<MotorDeAudio::AppEnLaMezcla>*> listas[] = {
            {'A', &m.propia}, {'B', &m.reunion}, {'C', &m.plena}, {'D', &m.emparejada}};
        for (const auto& [letra, lista] : listas)
            for (const auto& app : *lista)
                if (app.objeto == id) return {letra, app.ganancia};
        return {'-', 0.0f};
    }
};

// One Sistema serves the whole table, so each case sets all four inputs again and nothing leaks
// from the case before.
TEST_F(SistemaMezclaPrueba, CadaAppVaASuListaConSuGanancia) {
    auto& s = arrancarConTodos();
    struct Caso {
        const char* nombre;
        std::vector<Entrada> entradas;
        bool emparejar;
        double factor;
        std::vector<std::string> noBajar;
        std::int32_t pid;
        char lista;
        float ganancia;
    };
    const std::string a = "org.prueba.a", c = "org.prueba.c";
    // Worked gains: level 0.5 with call factor 0.3 gives 0.5 × 0.3 = 0.15, and stays at 0.5 when
    // the application is on the do-not-lower list. With matching on, the same 0.5 goes out as 1.0,
    // unless the entry's `fija` is true, and mute gives 0.0 either way. At full level only an
    // application that has played gets a tap, but a lowered factor puts even the silent one in
    // list C with 0.3.
    const Caso casos[] = {
        {"empareja", {entrada(a, 0.5)}, true, 1.0, {}, kPidA, 'A', 1.0f},
        {"empareja y muda", {entrada(a, 0.5, true)}, true, 1.0, {}, kPidA, 'A', 0.0f},
        {"fuera del emparejado", {entrada(a, 0.5, false, true)}, true, 1.0, {}, kPidA, 'A', 0.5f},
        {"muda", {entrada(a, 1.0, true)}, false, 1.0, {}, kPidA, 'A', 0.0f},
        {"nivel 0.5", {entrada(a, 0.5)}, false, 1.0, {}, kPidA, 'A', 0.5f},
        {"en llamada a 0.3", {entrada(a, 0.5)}, false, 0.3, {}, kPidA, 'A', 0.15f},
        {"no se baja", {entrada(a, 0.5)}, false, 0.3, {a}, kPidA, 'A', 0.5f},
        {"pleno y pegajoso", {entrada(a)}, false, 1.0, {}, kPidA, 'C', 1.0f},
        {"pleno nunca oído", {entrada(c)}, false, 1.0, {}, kPidC, '-', 0.0f},
        {"pleno y bajado", {entrada(c)}, false, 0.3, {}, kPidC, 'C', 0.3f},
        {"emparejado sin entrada", {}, true, 1.0, {}, kPidB, 'D', 1.0f},
        {"sin entrada ni emparejado", {}, false, 1.0, {}, kPidB, '-', 0.0f},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        almacen->fijarVolumenPorApp(caso.entradas);
        almacen->fijarEmparejar(caso.emparejar);
        almacen->fijarNoBajarEnLlamada(caso.noBajar);
        // Sets the factor directly, with no call in progress. It survives the run that follows
        // because applications are still playing; with nothing playing the run would put it back
        // to 1.0.
        SistemaPorDentro::fijarFactorDeLlamada(s, caso.factor);
        s.aplicarMezcla();
        const auto [lista, ganancia] = donde(objeto(caso.pid));
        EXPECT_EQ(lista, caso.lista);
        EXPECT_NEAR(ganancia, caso.ganancia, 1e-6f);
    }
}

TEST_F(SistemaMezclaPrueba, QuienGrabaNoSeBaja) {
    auto& s = arrancarConTodos();
    ASSERT_TRUE(sistema->fijarGrabando(objeto(kPidA), true));
    // The mix reads the process list and not the simulated system, so the recording flag has to
    // reach the list before the run.
    ASSERT_TRUE(esperarQue(objeto(kPidA), [](const auto& p) { return p.grabando; }));
    almacen->fijarVolumenPorApp({entrada("org.prueba.a", 0.5)});
    SistemaPorDentro::fijarFactorDeLlamada(s, 0.3);
    s.aplicarMezcla();
    // 0.5 and not 0.5 × 0.3 = 0.15: the recording application keeps its own level. An exact
    // comparison is fine because 0.5 has an exact float value.
    EXPECT_EQ(donde(objeto(kPidA)), std::make_pair('A', 0.5f));
}

TEST_F(SistemaMezclaPrueba, UnaAppDeReunionTieneTapAunqueEstePlenaYSinEntrada) {
    almacen->fijarReunionesExtra({"org.prueba.b"});
    auto& s = arrancarConTodos();
    // Empties the store after the start, since entries are recorded for applications as they are
    // heard. Without this the application would have an entry and the case would not be tested.
    almacen->fijarVolumenPorApp({});
    s.aplicarMezcla();
    EXPECT_EQ(donde(objeto(kPidB)), std::make_pair('B', 1.0f));
    // An entry at full level that already played puts it among the full-level taps first.
    almacen->fijarVolumenPorApp({entrada("org.prueba.b")});
    s.aplicarMezcla();
    EXPECT_EQ(donde(objeto(kPidB)).first, 'C');
}

// Present at the first run: a tap at once. Started later: only once it has played for 2.0 s, by
// the re-check 2.1 s after the run that saw it young.
TEST_F(SistemaMezclaPrueba, UnaAppJovenEsperaLaRevisionYUnaPresenteNo) {
    // Both entries are in place before the start, so the gains checked below come from the runs
    // the system makes by itself, and the new application already has its level waiting when it
    // appears.
    almacen->fijarVolumenPorApp({entrada("org.prueba.a", 0.5), entrada("org.prueba.nueva", 0.5)});
    auto& s = arrancarConTodos();
    EXPECT_EQ(donde(objeto(kPidA)), std::make_pair('A', 0.5f));
    const auto nueva = sistema->agregarProceso(proceso(4107, "org.prueba.nueva"));
    ASSERT_TRUE(esperarProceso(nueva));
    asentar();
    // The application has an entry at 0.5 and would belong in list A, so its absence here comes
    // from its age alone.
    EXPECT_EQ(donde(nueva).first, '-');
    reloj.avanzar(2.0);
    s.aplicarMezcla();  // 2.0 s old, but this run is not the re-check: it already counts
    EXPECT_EQ(donde(nueva), std::make_pair('A', 0.5f));
}

TEST_F(SistemaMezclaPrueba, LaRevisionDeJovenesLlegaA21Segundos) {
    almacen->fijarVolumenPorApp({entrada("org.prueba.nueva", 0.5)});
    arrancarConTodos();
    const auto nueva = sistema->agregarProceso(proceso(4107, "org.prueba.nueva"));
    ASSERT_TRUE(esperarProceso(nueva));
    asentar();
    EXPECT_EQ(donde(nueva).first, '-');
    // 2.05 s is past the 2.0 s of age but short of the re-check at 2.1 s. No run has happened in
    // between, so the last mix still lacks the application.
    reloj.avanzar(2.05);
    EXPECT_EQ(donde(nueva).first, '-');
    // The total is now 2.11 s. Moving the clock over 2.1 s is enough to fire the re-check, and the
    // test does not call aplicarMezcla itself.
    reloj.avanzar(0.06);
    EXPECT_EQ(donde(nueva), std::make_pair('A', 0.5f));
    // The mix is decided at once but the engine creates the tap later, so this polls instead of
    // checking a single time.
    EXPECT_TRUE(esperar([&] {
        const auto t = motor().objetosConTap();
        return std::find(t.begin(), t.end(), nueva) != t.end();
    }));
}

TEST_F(SistemaMezclaPrueba, UnPidMuertoNoTieneTap) {
    almacen->fijarVolumenPorApp({entrada("org.prueba.muerta", 0.5)});
    auto& s = arrancarConTodos();
    const auto id = sistema->agregarProceso(proceso(4108, "org.prueba.muerta"));
    ASSERT_TRUE(esperarProceso(id));
    asentar();
    // It dies before the list reads again: its object is still listed, its pid is gone.
    ASSERT_TRUE(sistema->terminarProceso(4108));
    // Well beyond the 2.0 s an application must have played, so youth cannot be what keeps the
    // dead one out.
    reloj.avanzar(5.0);
    s.aplicarMezcla();
    // Guards the meaning of the test: if the list had already dropped the object, the check below
    // would pass without the pid ever being looked at.
    ASSERT_TRUE(std::any_of(s.procesos().todos().begin(), s.procesos().todos().end(),
                            [&](const auto& p) { return p.id == id; }));
    EXPECT_EQ(donde(id).first, '-');
}

// Twenty applications that need a tap: the first 16 in the order A, B, C, D.
TEST_F(SistemaMezclaPrueba, DeVeinteSoloLasPrimeras16EnOrden) {
    auto m = mundoBasico();
    m.procesos.clear();
    std::vector<Entrada> entradas;
    std::vector<std::string> reuniones;
    int pid = 5000;
    const auto agregar = [&](const std::string& paquete) { m.procesos.push_back(proceso(++pid, paquete)); };
    // Six for list A. `fija` true keeps them out of matching, so their level of 0.5 is what asks
    // for the tap.
    for (int i = 0; i < 6; ++i) {
        agregar("a" + std::to_string(i));
        entradas.push_back(entrada("a" + std::to_string(i), 0.5, false, true));
    }
    // Four for list B: declared as meeting applications and given no entry.
    for (int i = 0; i < 4; ++i) {
        agregar("b" + std::to_string(i));
        reuniones.push_back("b" + std::to_string(i));
    }
    // Six for list C: entries at full level, kept out of matching like the first six. They have
    // been playing since the start, which a full-level entry needs to get a tap.
    for (int i = 0; i < 6; ++i) {
        agregar("c" + std::to_string(i));
        entradas.push_back(entrada("c" + std::to_string(i), 1.0, false, true));
    }
    // Four for list D: no entry, so only matching asks for their tap. 6 + 4 + 6 already makes 16,
    // which leaves no room for them.
    for (int i = 0; i < 4; ++i) agregar("d" + std::to_string(i));
    // The store's order is not the process order: A follows the store.
    std::swap(entradas[0], entradas[5]);
    reinstalar(m);
    almacen->fijarReunionesExtra(reuniones);
    almacen->fijarEmparejar(true);
    auto& s = arrancar();
    ASSERT_TRUE(esperar([&] { return s.procesos().todos().size() == 20; }));
    asentar();
    // Only these entries: the ones recorded for every application heard are dropped.
    almacen->fijarVolumenPorApp(entradas);
    s.aplicarMezcla();
    std::vector<std::string> orden;
    // The outer loop walks the mix, so the names come out in mix order and not in process order,
    // which is what the comparison needs.
    for (const auto& app : s.mezcla())
        for (const auto& p : s.procesos().todos())
            if (p.id == app.objeto) orden.push_back(p.paquete);
    EXPECT_EQ(orden, (std::vector<std::string>{"a5", "a1", "a2", "a3", "a4", "a0", "b0", "b1", "b2", "b3", "c0", "c1",
                                               "c2", "c3", "c4", "c5"}));
    // The limit of 16 applies to the combined mix; the separate lists still hold everything that
    // asked for a tap, including the four left out.
    EXPECT_EQ(s.ultimaMezcla().emparejada.size(), 4u);
    EXPECT_TRUE(esperar([&] { return motor().objetosConTap().size() == 16u; }));
}

TEST_F(SistemaMezclaPrueba, UnaBajadaQueQuedoSinLlamadaSeDeshace) {
    auto& s = arrancarConTodos();
    SistemaPorDentro::fijarFactorDeLlamada(s, 0.3);
    s.aplicarMezcla();
    EXPECT_DOUBLE_EQ(s.factorDeLlamada(), 0.3);  // something still plays
    ASSERT_TRUE(sistema->fijarReproduciendo(objeto(kPidA), false));
    ASSERT_TRUE(sistema->fijarReproduciendo(objeto(kPidB), false));
    // The run below looks at what is playing, so it must wait until the list, and not only the
    // simulated system, shows silence.
    ASSERT_TRUE(esperar([&] { return s.procesos().sonando().empty(); }));
    s.aplicarMezcla();
    EXPECT_DOUBLE_EQ(s.factorDeLlamada(), 1.0);
}

// The gain is heard: the application at level 0.5 arrives at half its level on the speakers.
TEST_F(SistemaMezclaPrueba, ElNivelSeOyeEnElAparato) {
    auto& s = arrancarConTodos();
    renderizarSegundos(0.5);
    const double antesA = amplitud(aparato(kAltavoces), 0, 1000), antesB = amplitud(aparato(kAltavoces), 0, 3000);
    // Edits the entries already recorded instead of replacing them, so the other application keeps
    // its own and serves as the control. Were there no entry for org.prueba.a, nothing would
    // change and the ratio below would fail.
    auto entradas = almacen->volumenPorApp();
    for (auto& e : entradas)
        if (e.clave == "org.prueba.a") e.nivel = 0.5;
    almacen->fijarVolumenPorApp(entradas);
    s.aplicarMezcla();
    asentar();
    renderizarSegundos(1.0);
    // Compares each tone with its own amplitude from before the change, so the check does not
    // depend on the absolute output level: 1000 Hz must halve while 3000 Hz stays as it was.
    EXPECT_NEAR(amplitud(aparato(kAltavoces), 0, 1000) / antesA, 0.5, 0.03);
    EXPECT_NEAR(amplitud(aparato(kAltavoces), 0, 3000) / antesB, 1.0, 0.03);
}

TEST(Emparejado, ObjetivosDeLaTabla) {
    struct Caso {
        bool emparejar;
        std::optional<bool> fija;
        std::optional<double> desvio;
        std::optional<float> medida;
        float objetivo;
    };
    // The correction is the reference minus the measurement, held to ±12 dB, and the deviation is
    // added after that limit. For −24 it is −18 + 24 = 6 dB, or 1.995; for −40 the 22 dB become
    // 12, or 3.981, and a deviation of 12 makes 24 dB, or 15.849. A measurement of −190 counts
    // like none, leaving just the deviation of 6 dB, and `fija` true or matching off gives 1.0.
    const Caso casos[] = {
        {false, {}, {}, -24.0f, 1.0f},     {true, {}, {}, -24.0f, 1.995f},   {true, {}, {}, -40.0f, 3.981f},
        {true, {}, 12.0, -40.0f, 15.849f}, {true, {}, {}, -2.0f, 0.251f},    {true, {}, -12.0, -2.0f, 0.0631f},
        {true, true, {}, -40.0f, 1.0f},    {true, {}, 6.0, -190.0f, 1.995f}, {true, {}, 6.0, {}, 1.995f},
        {true, {}, {}, {}, 1.0f},
    };
    for (const auto& c : casos)
        EXPECT_NEAR(Sistema::objetivoDeEmparejado(c.emparejar, -18.0, c.fija, c.desvio, c.medida), c.objetivo, 1e-3f)
            << c.emparejar << " " << c.medida.value_or(0);
}

// With matching on, a tapped application is brought toward the reference: a −20 dBFS tone is
// louder than −18 LUFS would be... the engine's correction moves off 0 dB and stays within its clamp.
TEST_F(SistemaMezclaPrueba, ElEmparejadoMueveLaCorreccionDelMotor) {
    almacen->fijarEmparejar(true);
    // A reference this low means the correction has to go downward, so the checks below can expect
    // a clearly negative value.
    almacen->fijarReferenciaLUFS(-40.0);
    auto& s = arrancarConTodos();
    s.aplicarMezcla();
    asentar();
    ASSERT_EQ(donde(objeto(kPidA)).first, 'A');
    // Twelve rounds of half a second feed 6 s of audio to the loudness measurement, with a run
    // after each so that the mix can follow the measured value.
    for (int i = 0; i < 12; ++i) {
        renderizarSegundos(0.5);
        s.aplicarMezcla();
    }
    const auto lufs = motor().sonoridad(objeto(kPidA));
    ASSERT_TRUE(lufs.has_value());
    const auto correccion = motor().correccion(objeto(kPidA));
    ASSERT_TRUE(correccion.has_value());
    // Below −3 dB shows that the correction really moved; the lower bound is the −12 dB limit with
    // 0.01 of room for rounding.
    EXPECT_LT(*correccion, -3.0f);
    EXPECT_GE(*correccion, -12.01f);
}

}  // namespace
}  // namespace zunar::pruebas
