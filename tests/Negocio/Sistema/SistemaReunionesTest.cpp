// Meetings by sound: stretches of sound on the meeting application's own tap, learned pauses, the
// meeting state with its log lines, and the voice enhancer.
#include "Negocio/EscenarioDelSistema.h"

namespace zunar::pruebas {
namespace {

using Sim = SistemaDeAudioSimulado;

constexpr std::int32_t kPidDeLaJunta = 4120;
constexpr const char* kPaqueteDeLaJunta = "org.prueba.junta";

class SistemaReunionesPrueba : public EscenarioDelSistema {
protected:
    // The meeting application plays silence at first; org.prueba.a and org.prueba.b play tones.
    Sistema& arrancarCon(std::vector<Sim::Proceso> extra = {}) {
        auto m = mundoBasico();
        auto junta = proceso(kPidDeLaJunta, kPaqueteDeLaJunta, 500);
        junta.senal.cual = Sim::Senal::Cual::silencio;
        m.procesos.push_back(junta);
        for (auto& p : extra) m.procesos.push_back(p);
        reinstalar(m);
        almacen->fijarReunionesExtra({kPaqueteDeLaJunta});
        auto& s = arrancar();
        EXPECT_TRUE(esperar([&] { return s.procesos().todos().size() == m.procesos.size(); }));
        asentar();
        EXPECT_TRUE(esperar([&] {
            const auto t = motor().objetosConTap();
            return std::find(t.begin(), t.end(), objeto(kPidDeLaJunta)) != t.end();
        }));
        renderizarSegundos(0.2);
        return s;
    }
    // A tone (−20 dBFS, peak 0.1) is sound; silence falls under 0.05 within two steps.
    void sonido(std::int32_t pid = kPidDeLaJunta, double nivel = -20.0) {
        sistema->fijarSenal(objeto(pid), {Sim::Senal::Cual::seno, 500, nivel, {}});
    }
    void silencio(std::int32_t pid = kPidDeLaJunta) {
        sistema->fijarSenal(objeto(pid), {Sim::Senal::Cual::silencio, 500, -120, {}});
    }
    // Time passes with audio flowing, in steps of 0.1 s (the engine keeps moving, so the watchdog
    // stays quiet, and rebuilds the mix asks for finish).
    void pasar(double segundos) {
        for (double hecho = 0; hecho < segundos - 1e-9; hecho += 0.1) {
            const double paso = std::min(0.1, segundos - hecho);
            renderizarSegundos(paso);
            reloj.avanzar(paso);
            asentar();
        }
    }
    bool enReunion(std::int32_t pid = kPidDeLaJunta) {
        for (const auto& p : coordinador().procesos().todos())
            if (p.id == objeto(pid)) return coordinador().estaEnReunion(p);
        return false;
    }
    std::string foto() { return coordinador().fotoDeLasReuniones(); }
};

TEST_F(SistemaReunionesPrueba, SeisSegundosDeSonidoHacenReunion) {
    auto& s = arrancarCon();
    sonido();
    pasar(0.1);  // the first measurement starts the stretch
    pasar(5.9);
    EXPECT_FALSE(enReunion());
    EXPECT_FALSE(s.habiaReunion());
    pasar(0.15);
    EXPECT_TRUE(enReunion());
    pasar(0.2);  // the next measurement sees the meeting
    EXPECT_TRUE(s.habiaReunion());
    const auto log = bitacora();
    EXPECT_EQ(veces(log, "▶︎ EMPIEZA reunión · enLlamada=org.prueba.junta · "), 1) << log;
    EXPECT_EQ(veces(log, "♪ arreglo de la junta: normal sobre org.prueba.junta\n"), 1);
    EXPECT_EQ(motor().arreglo().nivel(), ArregloDeLaJunta::Nivel::normal);
    // A snapshot every 5 s while it lasts.
    pasar(10.1);
    EXPECT_EQ(veces(bitacora(), "  · enLlamada=org.prueba.junta · "), 2);
    // Silence longer than the live gap: it ends.
    silencio();
    pasar(3.5);
    EXPECT_FALSE(s.habiaReunion());
    EXPECT_EQ(veces(bitacora(), "■ TERMINA reunión · "), 1);
    EXPECT_EQ(veces(bitacora(), "♪ arreglo de la junta: fuera\n"), 1);
}

TEST_F(SistemaReunionesPrueba, DosSegundosDeCadaDiezNuncaEsReunion) {
    auto& s = arrancarCon();
    for (int i = 0; i < 4; ++i) {
        sonido();
        pasar(2.0);
        silencio();
        for (int k = 0; k < 80; ++k) {
            pasar(0.1);
            ASSERT_FALSE(enReunion());
        }
    }
    EXPECT_FALSE(s.habiaReunion());
}

TEST_F(SistemaReunionesPrueba, DosProcesosDeUnaEntradaCuentanComoUnoYElMasFuerte) {
    auto ayudante = proceso(4121, std::string(kPaqueteDeLaJunta) + ".ayudante", 700);
    ayudante.senal = {Sim::Senal::Cual::seno, 700, -40.0, {}};  // 0.01: not sound by itself
    auto& s = arrancarCon({ayudante});
    sonido();
    pasar(6.3);
    EXPECT_TRUE(s.habiaReunion());
    const auto f = foto();
    EXPECT_NE(f.find("org.prueba.junta.ayudante mic=no junta=org.prueba.junta nivel=0.0"), std::string::npos) << f;
    EXPECT_EQ(veces(f, "junta=org.prueba.junta"), 2);
}

TEST_F(SistemaReunionesPrueba, SinTapNuncaHayReunion) {
    auto m = mundoBasico();
    Sim::Aparato cable;
    cable.uid = "prueba.cable";
    cable.nombre = "Cable";
    cable.transporte = codigo("virt");
    m.aparatos.push_back(cable);
    auto junta = proceso(kPidDeLaJunta, kPaqueteDeLaJunta, 500);
    junta.salida = "prueba.cable";  // untouched on a virtual output: no tap of its own
    m.procesos.push_back(junta);
    reinstalar(m);
    almacen->fijarReunionesExtra({kPaqueteDeLaJunta});
    auto& s = arrancar();
    ASSERT_TRUE(esperar([&] { return s.procesos().todos().size() == 3; }));
    asentar();
    renderizarSegundos(0.2);
    pasar(10.0);
    EXPECT_FALSE(enReunion());
    EXPECT_FALSE(s.habiaReunion());
    EXPECT_NE(foto().find("org.prueba.junta mic=no junta=org.prueba.junta nivel=SIN TAP"), std::string::npos) << foto();
}

// Limits 8 / 9 / 25 s for learned pauses 0 / 4 / 16 s; a pause over the limit resets it.
TEST_F(SistemaReunionesPrueba, ElTopeDeSilencioAprendeLasPausas) {
    arrancarCon();
    const auto pausa = [&](double segundos) {
        silencio();  // rendering moves no clock
        pasar(segundos);
        sonido();
        pasar(0.2);
    };
    sonido();
    pasar(0.5);
    EXPECT_NE(foto().find("tope=8s(pausa0s)"), std::string::npos) << foto();
    pausa(4.0);
    EXPECT_NE(foto().find("tope=9s(pausa4s)"), std::string::npos) << foto();
    pausa(8.9);
    pausa(16.0);
    EXPECT_NE(foto().find("tope=25s(pausa16s)"), std::string::npos) << foto();

    // Over a limit of 8 s: back to 0.
    almacen->fijarReunionesExtra({kPaqueteDeLaJunta, "org.prueba.a"});
    sonido(kPidA);
    pasar(0.3);
    silencio(kPidA);
    pasar(14.0);
    sonido(kPidA);
    pasar(0.2);
    EXPECT_NE(foto().find("org.prueba.a mic=no junta=org.prueba.a nivel="), std::string::npos) << foto();
    const auto f = foto();
    const auto desde = f.find("org.prueba.a mic=");
    EXPECT_NE(f.find("tope=8s(pausa0s)", desde), std::string::npos) << f;
}

TEST_F(SistemaReunionesPrueba, LaVozDeLaJuntaSegunElNivelYSobreLaPrimera) {
    auto otra = proceso(4122, "org.prueba.otra.junta", 800);
    struct Caso {
        std::int64_t voz;
        ArregloDeLaJunta::Nivel nivel;
        std::optional<IdDeObjeto> objeto;
    };
    auto& s = arrancarCon({otra});
    almacen->fijarReunionesExtra({kPaqueteDeLaJunta, "org.prueba.otra.junta"});
    // Another application on the headphones: a route engine that must follow too.
    ASSERT_TRUE(sistema->moverProceso(objeto(kPidA), kAudifonos));
    sonido();
    pasar(6.5);
    ASSERT_TRUE(s.habiaReunion());
    ASSERT_EQ(s.rutas().motores().count(kAudifonos), 1u);
    const Caso casos[] = {{0, ArregloDeLaJunta::Nivel::no, std::nullopt},
                          {2, ArregloDeLaJunta::Nivel::aFondo, objeto(kPidDeLaJunta)},
                          {5, ArregloDeLaJunta::Nivel::normal, objeto(kPidDeLaJunta)}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.voz);
        almacen->fijarVozDeLaJunta(caso.voz);
        s.ponerElArregloDeLaJunta();
        EXPECT_EQ(motor().arreglo().nivel(), caso.nivel);
        for (const auto& [uid, ruta] : s.rutas().motores()) EXPECT_EQ(ruta->arreglo().nivel(), caso.nivel) << uid;
    }
}

TEST_F(SistemaReunionesPrueba, LaFotoTieneSuFormaExacta) {
    auto& s = arrancarCon();
    (void)s;
    for (auto pid : {kPidDeLaJunta, kPidA, kPidB})
        sistema->fijarSenal(objeto(pid), {Sim::Senal::Cual::silencio, 500, -120, {}});
    renderizarSegundos(3.0);
    pasar(0.5);
    EXPECT_EQ(foto(),
              "enLlamada=— · perfil=Voz · lo demás al 100% (en junta baja a 20%, al colgar sube en 3 s) · "
              "org.prueba.a mic=no junta=— nivel=0.0000 lleva=0.0s conSonido=0% | "
              "org.prueba.b mic=no junta=— nivel=0.0000 lleva=0.0s conSonido=0% | "
              "org.prueba.junta mic=no junta=org.prueba.junta nivel=0.0000 lleva=0.0s conSonido=0% (nadie ha hablado)");
}

}  // namespace
}  // namespace zunar::pruebas
