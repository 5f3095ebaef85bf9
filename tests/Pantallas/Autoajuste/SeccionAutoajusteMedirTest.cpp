// A run of the auto-adjust tab: the screen while something plays, its pause and countdown on the
// manual clock, the look for silence, and the run screens with their read-outs.
#include "Pantallas/Autoajuste/SeccionAutoajuste.h"

#include "Negocio/EscenarioDelSistema.h"
#include "Nucleo/Permisos.h"
#include "Plataforma/Sonda.h"
#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "SistemaDeDiseno/EqBoton.h"
#include "SistemaDeDiseno/EqCap.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/Texto.h"
#include "apoyo/CuartoSimulado.h"
#include "apoyo/HijoEnElBus.h"
#include "apoyo/JugadorMpris.h"
#include "apoyo/Retrato.h"

#include <gtest/gtest.h>

#include <map>

#include <QAbstractButton>

namespace zunar {
namespace {

using PasoDeCorrida = SeccionAutoajuste::Paso;
using EstadoDeCorrida = Medicion::Estado;

std::string nombreDeColor(const Color& c) {
    if (c == Fichas::acento()) return "acento";
    if (c == Fichas::ambar) return "ambar";
    if (c == Fichas::texto) return "texto";
    if (c == Fichas::texto3) return "texto3";
    return "otro";
}

TEST(SeccionAutoajusteCorrida, LosInstrumentos) {
    struct Caso {
        PasoDeCorrida paso;
        EstadoDeCorrida estado;
        double margenLogrado, volumenDeMedicion, tope;
        const char* fase;
        const char* tonoDeFase;
        const char* margen;
        const char* tonoDelMargen;
        double barra;
        const char* volumen;
        const char* nota;  // nullptr: none
    };
    const auto m1 = PasoDeCorrida::midiendo(1);
    const Caso casos[] = {
        {m1, EstadoDeCorrida::oyendoElSilencio(0.3), 0, 0, 0.55, "oyendo el cuarto…", "texto", "— · en espera",
         "texto3", 0, "62 %", "· tope 55 %"},
        {m1, EstadoDeCorrida::buscandoElNivel(0.56, 12.4), 0, 0, 0.55, "subiendo el volumen · 56 %", "texto",
         "12 dB sobre el ruido", "ambar", 12.4 / 30, "56 %", "· tope 55 %"},
        {m1, EstadoDeCorrida::buscandoElNivel(0.4, 22), 0, 0, 0.55, "subiendo el volumen · 40 %", "texto",
         "22 dB sobre el ruido", "acento", 22.0 / 30, "40 %", "· tope 55 %"},
        {m1, EstadoDeCorrida::midiendo(1, 0), 35, 0.5, 0.55, "midiendo… · 4 s", "acento", "35 dB · BIEN", "acento", 1,
         "50 %", "· tope 55 %"},
        // The verdict uses the margin before it is rounded.
        {m1, EstadoDeCorrida::midiendo(1, 0.9), 19.6, 0.5, 0.57, "midiendo… · 1 s", "acento", "20 dB · JUSTO", "ambar",
         19.6 / 30, "50 %", "· tope 57 %"},
        {m1, EstadoDeCorrida::midiendo(1, 1), 20, 0.5, 0.559, "midiendo… · 1 s", "acento", "20 dB · BIEN", "acento",
         20.0 / 30, "50 %", "· tope 55 %"},
        {m1, EstadoDeCorrida::midiendo(2, 0.5), 20, 0.5, 0.2, "midiendo… · 2 s", "acento", "20 dB · BIEN", "acento",
         20.0 / 30, "50 %", "· tope 20 %"},
        {m1, EstadoDeCorrida::de(EstadoDeCorrida::Caso::quieta), 30, 0.5, 0.55, "arrancando…", "texto3",
         "— · en espera", "texto3", 0, "62 %", "· tope 55 %"},
        {PasoDeCorrida::cambiaPosicion(2), EstadoDeCorrida::entrePosiciones(2), 25, 0.45, 0.55, "toma 1 de 3 lista",
         "texto", "25 dB · BIEN", "acento", 25.0 / 30, "45 %", "· se queda"},
        {PasoDeCorrida::cambiaPosicion(3), EstadoDeCorrida::entrePosiciones(3), 12, 0.45, 0.55, "toma 2 de 3 lista",
         "texto", "12 dB · JUSTO", "ambar", 12.0 / 30, "45 %", "· se queda"},
        // A failure reads neither a margin nor a volume note.
        {PasoDeCorrida::fallo(Medicion::Motivo::muchoRuido, "x"),
         EstadoDeCorrida::fallo(Medicion::Motivo::muchoRuido, "x"), 30, 0.5, 0.55, "no se pudo", "ambar",
         "— · en espera", "texto3", 0, "62 %", nullptr},
    };
    for (const auto& c : casos) {
        SeccionAutoajuste::LecturaDeLaCorrida l;
        l.estado = c.estado;
        l.margenLogrado = c.margenLogrado;
        l.volumenDeMedicion = c.volumenDeMedicion;
        l.volumen = 0.62;
        l.tope = c.tope;
        const auto i = SeccionAutoajuste::corridaDe(c.paso, l).instrumentos;
        const std::string caso = SeccionAutoajuste::texto(c.paso).toStdString() + " " + c.estado.describir();
        EXPECT_EQ(i.fase.toStdString(), c.fase) << caso;
        EXPECT_EQ(nombreDeColor(i.tonoDeFase), c.tonoDeFase) << caso;
        EXPECT_EQ(i.margen.toStdString(), c.margen) << caso;
        EXPECT_EQ(nombreDeColor(i.tonoDelMargen), c.tonoDelMargen) << caso;
        EXPECT_NEAR(i.barra, c.barra, 1e-9) << caso;
        EXPECT_EQ(i.volumen.toStdString(), c.volumen) << caso;
        EXPECT_EQ(i.nota.has_value(), c.nota != nullptr) << caso;
        if (i.nota && c.nota) {
            EXPECT_EQ(i.nota->toStdString(), c.nota) << caso;
        }
    }
}

TEST(SeccionAutoajusteCorrida, LasPantallas) {
    using M = Medicion::Motivo;
    using E = EscenaDeMedicion::Estado;
    struct Caso {
        PasoDeCorrida paso;
        bool conRuido;
        std::optional<QString> microfono;
        const char* titulo;
        const char* detalle;
        int activa, hechas, posicion;
        E escena;
        std::optional<int> anterior;
        const char* pie;
        std::vector<QString> botones;
    };
    const QString texto = QStringLiteral("El micrófono no oye nada.");
    const std::vector<QString> reintentar{"Cancelar", "Volver a intentar"};
    const char* nadaSeGuardo = "Nada se guardó. Se puede volver a intentar las veces que haga falta.";
    const Caso casos[] = {
        {PasoDeCorrida::midiendo(1), true, QStringLiteral("Micrófono integrado"), "Quédate quieto y no hables",
         "Ruido rosa por tus Altavoces integrados; el micrófono oye lo que regresa el cuarto.", 1, 0, 1, E::viva,
         std::nullopt, "Micrófono integrado, tal cual lo oye.", {"Cancelar"}},
        {PasoDeCorrida::midiendo(3), false, std::nullopt, "Quédate quieto y no hables",
         "Ruido rosa por tus Altavoces integrados; el micrófono oye lo que regresa el cuarto.", 3, 2, 3, E::enReposo,
         std::nullopt, "Micrófono del equipo, tal cual lo oye.", {"Cancelar"}},
        {PasoDeCorrida::cambiaPosicion(2), false, std::nullopt, "Muévete medio metro a la izquierda",
         "Nada arranca hasta que avises. Toma 1 de 3 lista.", 2, 1, 2, E::quieta, 1,
         "Ya no hace falta el permiso: solo ponte en la nueva posición.", {"Cancelar", "Listo, ya estoy"}},
        {PasoDeCorrida::cambiaPosicion(3), true, std::nullopt, "Muévete medio metro a la derecha",
         "Nada arranca hasta que avises. Toma 2 de 3 lista.", 3, 2, 3, E::quieta, 2,
         "Ya no hace falta el permiso: solo ponte en la nueva posición.", {"Cancelar", "Listo, ya estoy"}},
        {PasoDeCorrida::fallo(M::sinMicrofono, texto), false, std::nullopt, "No hay micrófono",
         "El micrófono no oye nada.", 1, 0, 1, E::quieta, std::nullopt, nadaSeGuardo, reintentar},
        {PasoDeCorrida::fallo(M::microfonoMudo, texto), false, std::nullopt, "No te oigo", "El micrófono no oye nada.",
         1, 0, 1, E::quieta, std::nullopt, "Cambia el micrófono en el paso 4 o en Equipo.", reintentar},
        {PasoDeCorrida::fallo(M::sinSalida, texto), false, std::nullopt, "No pude sacar el sonido",
         "El micrófono no oye nada.", 1, 0, 1, E::quieta, std::nullopt, nadaSeGuardo, reintentar},
        {PasoDeCorrida::fallo(M::sinBocinas, texto), false, std::nullopt, "No oigo tus bocinas",
         "El micrófono no oye nada.", 1, 0, 1, E::quieta, std::nullopt, nadaSeGuardo, reintentar},
        {PasoDeCorrida::fallo(M::muchoRuido, texto), false, std::nullopt, "Hay mucho ruido", "El micrófono no oye nada.",
         1, 0, 1, E::quieta, std::nullopt, nadaSeGuardo, reintentar},
    };
    for (const auto& c : casos) {
        SeccionAutoajuste::LecturaDeLaCorrida l;
        l.conRuido = c.conRuido;
        l.salida = QStringLiteral("Altavoces integrados");
        l.microfono = c.microfono;
        const auto r = SeccionAutoajuste::corridaDe(c.paso, l);
        const std::string caso = SeccionAutoajuste::texto(c.paso).toStdString();
        EXPECT_EQ(r.titulo.toStdString(), c.titulo) << caso;
        EXPECT_EQ(r.detalle.toStdString(), c.detalle) << caso;
        EXPECT_EQ(std::tie(r.activa, r.hechas, r.posicion), std::tie(c.activa, c.hechas, c.posicion)) << caso;
        EXPECT_EQ(r.escena, c.escena) << caso;
        EXPECT_EQ(r.anterior, c.anterior) << caso;
        EXPECT_EQ(r.pie.toStdString(), c.pie) << caso;
        EXPECT_EQ(r.botones, c.botones) << caso;
    }
}

TEST(SeccionAutoajusteCorrida, LaPantallaDeLoQueSuena) {
    struct Caso {
        std::size_t cuantas;
        std::optional<int> cuenta;
        bool sigue;
        SeccionAutoajuste::Sonando esperado;
        std::size_t solas = 1;
        const char* sola = "Música";  // the first that pauses itself
    };
    const QString una = QStringLiteral("Medir encima de música no da un resultado peor: da uno falso.");
    const QString pieDeUna = QStringLiteral("No empieza mientras Música suene; se pausa y vuelve al terminar.");
    const QString pieDeUnaQueNo =
        QStringLiteral("No empieza mientras Música suene: páusala tú y arranca en cuanto calle.");
    const QString varias = QStringLiteral("Arranca solo en cuanto haya silencio.");
    const Caso casos[] = {
        {1, std::nullopt, false, {"Está sonando Música", una, pieDeUna, "Pausar Música y medir", true, "62 %"}},
        {0, std::nullopt, false, {"Está sonando Música", una, pieDeUna, "Pausar Música y medir", true, "62 %"}},
        // One that does not pause itself: the button and the footer say the user pauses it.
        {1, std::nullopt, false, {"Está sonando Música", una, pieDeUnaQueNo, "Ya la pausé · medir", true, "62 %"}, 0,
         ""},
        {1,
         std::nullopt,
         true,
         {"Está sonando Música", una, pieDeUnaQueNo, "Sigue sonando · probar otra vez", true, "62 %"},
         0,
         ""},
        // The first that plays cannot pause itself; the button names the one that does.
        {4,
         std::nullopt,
         false,
         {"Están sonando 4 apps", "Solo se mide con todo en silencio. Una se pausa sola; las 3 restantes, tú.",
          varias, "Pausar Spotify y medir", true, "62 %"},
         1,
         "Spotify"},
        // The header says what the rows say.
        {2,
         std::nullopt,
         false,
         {"Están sonando 2 apps", "Solo se mide con todo en silencio. Se pausan solas y vuelven al terminar.", varias,
          "Pausarlas y medir", true, "62 %"},
         2},
        {3,
         std::nullopt,
         false,
         {"Están sonando 3 apps", "Solo se mide con todo en silencio: páusalas tú.", varias, "Ya las pausé · medir",
          true, "62 %"},
         0,
         ""},
        {4,
         std::nullopt,
         false,
         {"Están sonando 4 apps", "Solo se mide con todo en silencio. 2 se pausan solas; las 2 restantes, tú.",
          varias, "Pausar 2 apps y medir", true, "62 %"},
         2},
        // One left to pause by hand: said in the singular.
        {3,
         std::nullopt,
         false,
         {"Están sonando 3 apps", "Solo se mide con todo en silencio. 2 se pausan solas; la otra, tú.", varias,
          "Pausar 2 apps y medir", true, "62 %"},
         2},
        {1, 3, false, {"Está sonando Música", una, pieDeUna, "3…", false, "62 %"}},
        {1, 1, true, {"Está sonando Música", una, pieDeUna, "1…", false, "62 %"}},
        {1, 0, false, {"Está sonando Música", una, pieDeUna, "Ahora… midiendo", false, "62 %"}},
        {1,
         std::nullopt,
         true,
         {"Está sonando Música", una, pieDeUna, "Sigue sonando · pausar otra vez", true, "62 %"}},
    };
    for (const auto& c : casos) {
        const auto r = SeccionAutoajuste::sonandoDe(QStringLiteral("Música"), QString::fromUtf8(c.sola), c.cuantas,
                                                    c.solas, c.cuenta, c.sigue, 0.62);
        EXPECT_EQ(r, c.esperado) << c.cuantas << " " << c.cuenta.value_or(-1) << " " << r.titulo.toStdString() << " | "
                                 << r.pie.toStdString() << " | " << r.boton.toStdString();
    }
    // A player is known by the process it was found for, whatever the app's name.
    ProcesosDeAudio::Proceso spotify;
    spotify.paquete = "com.spotify.Client";
    spotify.pid = 21;
    ProcesosDeAudio::Proceso otra;
    otra.paquete = "com.spotify.client";
    otra.pid = 22;
    const std::set<std::int32_t> solas{21};
    EXPECT_EQ(SeccionAutoajuste::destino(spotify, solas),
              (SeccionAutoajuste::Destino{"se pausa sola", Fichas::acento()}));
    EXPECT_EQ(SeccionAutoajuste::destino(otra, solas), (SeccionAutoajuste::Destino{"páusala tú", Fichas::ambar}));
}

// The tab on a running coordinator, the manual clock and players of our own.
class SeccionAutoajusteMedir : public pruebas::EscenarioDelSistema {
protected:
    void SetUp() override {
        EscenarioDelSistema::SetUp();
        reinstalar(pruebas::altavocesYMicrofono(kAltavoces, "Altavoces", "prueba.mic", Sim::Sala{}));
        permisos = {Permisos::compartido().microfono(), Permisos::compartido().accesibilidad()};
        Permisos::compartido().fijarMicrofono(Permisos::Estado::concedido);
        Permisos::compartido().fijarAccesibilidad(Permisos::Estado::concedido);
    }
    void TearDown() override {
        if (tab) tab->medidor().cancelar();
        tab.reset();
        Permisos::compartido().fijarMicrofono(permisos.first);
        Permisos::compartido().fijarAccesibilidad(permisos.second);
        EscenarioDelSistema::TearDown();
    }
    IdDeObjeto suena(std::int32_t pid, const std::string& paquete, const std::string& nombre,
                     bool reproductor = false) {
        auto p = proceso(pid, paquete);
        p.nombre = nombre;
        p.reproductor = reproductor;
        const auto id = sistema->agregarProceso(p);
        EXPECT_TRUE(esperar([&] {
            const auto s = coordinador().procesos().sonando();
            return std::any_of(s.begin(), s.end(), [&](const auto& x) { return x.pid == pid; });
        }));
        return id;
    }
    void callar(IdDeObjeto id) {
        ASSERT_TRUE(sistema->fijarReproduciendo(id, false));
        coordinador().procesos().refrescar();
        ASSERT_TRUE(esperar([&] { return coordinador().procesos().sonando().empty(); }));
    }
    // `contarPausas` false: the tab pauses the players itself.
    void abrir(bool contarPausas = true) {
        tab = std::make_unique<SeccionAutoajuste>(*facade, PasoDeCorrida::antes);
        tab->resize(980, 600);
        AspectoDeVentana::fijar(tab.get(), Aspecto::oscuro);
        tab->fijarPasoDelAsistente(4);
        if (contarPausas) tab->alternarReproduccion = [this] { ++pausas; };
        QObject::connect(&tab->medidor(), &Medicion::estadoCambiado, tab.get(), [this](const EstadoDeCorrida& e) {
            // Every run starts with the room's silence.
            if (e.caso == EstadoDeCorrida::Caso::oyendoElSilencio && e.avance == 0) ++corridas;
        });
    }
    QWidget* hijo(const QString& nombre) const {
        // The screen shown: a replaced one lingers hidden until the event loop deletes it.
        for (QWidget* w : tab->findChildren<QWidget*>(nombre))
            if (w->isVisibleTo(tab.get())) return w;
        return nullptr;
    }
    std::string texto(const QString& nombre) const {
        QWidget* w = hijo(nombre);
        return w ? w->accessibleName().toStdString() : "(nada)";
    }
    void pulsar(const QString& nombre) {
        QCoreApplication::processEvents();
        auto* b = dynamic_cast<QAbstractButton*>(hijo(nombre));
        ASSERT_NE(b, nullptr) << nombre.toStdString();
        b->click();
        QCoreApplication::processEvents();
    }
    // Moves the clock by whole steps, the main thread catching up after each.
    void pasar(double segundos) { avanzar(segundos, 0.25); }

    std::pair<Permisos::Estado, Permisos::Estado> permisos;
    std::unique_ptr<SeccionAutoajuste> tab;
    int pausas = 0;
    int corridas = 0;
};

TEST_F(SeccionAutoajusteMedir, ConAlgoSonandoEsperaYArrancaAlCallar) {
    arrancar();
    const auto musica = suena(5001, "org.prueba.musica", "Música");
    abrir();
    const bool rastreaba = Sonda::rastreando();
    Sonda::fijarRastreoDeLaSonda(true);
    ::testing::internal::CaptureStdout();
    pulsar(QStringLiteral("empezar"));
    const std::string rastro = ::testing::internal::GetCapturedStdout();
    Sonda::fijarRastreoDeLaSonda(rastreaba);
    EXPECT_NE(rastro.find("      · medir: permiso de micrófono concedido"), std::string::npos) << rastro;
    ASSERT_EQ(tab->paso(), PasoDeCorrida::hayAlgoSonando("Música"));
    EXPECT_EQ(corridas, 0);
    EXPECT_EQ(texto(QStringLiteral("titulo")), "Está sonando Música");
    // No player of its own is known: the screen says the user pauses it.
    EXPECT_EQ(texto(QStringLiteral("textoDelPie")),
              "No empieza mientras Música suene: páusala tú y arranca en cuanto calle.");
    EXPECT_EQ(texto(QStringLiteral("pausar")), "Ya la pausé · medir");
    std::vector<std::string> rotulos;
    for (QWidget* r : tab->findChildren<QWidget*>(QStringLiteral("rotuloQueSuena")))
        if (r->isVisibleTo(tab.get())) rotulos.push_back(r->accessibleName().toStdString());
    EXPECT_EQ(rotulos, (std::vector<std::string>{"Fuente", "Cuarto", "Volumen"}));
    EXPECT_EQ(tab->findChildren<QWidget*>(QStringLiteral("iconoQueSuena")).size(), 1u);
    pruebas::retratar(*tab, QStringLiteral("sonando-una"));

    // Still playing at the poll's tick: it keeps waiting.
    pasar(1.5);
    EXPECT_EQ(tab->paso(), PasoDeCorrida::hayAlgoSonando("Música"));
    // Silent: the next tick starts one run, shown from position 1.
    callar(musica);
    pasar(1.25);
    EXPECT_EQ(tab->paso().caso, PasoDeCorrida::Caso::midiendo);
    EXPECT_EQ(tab->paso().posicion, 1);
    EXPECT_EQ(corridas, 1);
    pasar(1);
    EXPECT_EQ(corridas, 1);
}

TEST_F(SeccionAutoajusteMedir, VariasAppsYSusDestinos) {
    arrancar();
    // Only Spotify's process has a player that answers.
    suena(5001, "com.spotify.Client", "Spotify", true);
    suena(5002, "com.spotify.client", "Uno");
    suena(5003, "org.prueba.dos", "Dos");
    suena(5004, "org.prueba.tres", "Tres");
    // A recording process never counts as playing.
    auto llamada = proceso(5005, "org.prueba.llamada");
    llamada.nombre = "Llamada";
    llamada.grabando = true;
    sistema->agregarProceso(llamada);
    coordinador().procesos().refrescar();
    pasar(0.5);
    abrir();
    ASSERT_TRUE(esperar([&] { return tab->sePausanSolas() == std::set<std::int32_t>{5001}; }));
    pulsar(QStringLiteral("empezar"));
    ASSERT_EQ(tab->paso().caso, PasoDeCorrida::Caso::hayAlgoSonando);
    EXPECT_EQ(texto(QStringLiteral("titulo")), "Están sonando 4 apps");
    EXPECT_EQ(texto(QStringLiteral("detalle")), "Solo se mide con todo en silencio. Una se pausa sola; las 3 restantes, tú.");
    EXPECT_EQ(tab->findChildren<QWidget*>(QStringLiteral("iconoQueSuena")).size(), 3u);
    std::vector<std::pair<std::string, std::string>> filas;
    for (QWidget* f : tab->findChildren<QWidget*>(QStringLiteral("filaQueSuena"))) {
        if (!f->isVisibleTo(tab.get())) continue;
        auto* d = f->findChild<QWidget*>(QStringLiteral("destino"));
        filas.emplace_back(f->accessibleName().toStdString(), d ? d->accessibleName().toStdString() : "");
    }
    ASSERT_EQ(filas.size(), 3u);
    for (const auto& [nombre, destino] : filas) {
        EXPECT_NE(nombre, "Llamada");
        EXPECT_EQ(destino, nombre == "Spotify" ? "se pausa sola" : "páusala tú") << nombre;
    }
    EXPECT_EQ(texto(QStringLiteral("textoDelPie")), "Arranca solo en cuanto haya silencio.");
    EXPECT_EQ(texto(QStringLiteral("pausar")), "Pausar Spotify y medir");
    pruebas::retratar(*tab, QStringLiteral("sonando-varias"));
}

// A browser with no player plays first: the button names the app it really pauses, and the
// browser's row says the user pauses it.
TEST_F(SeccionAutoajusteMedir, ElBotonNombraLaAppQueSePausaSola) {
    arrancar();
    suena(5001, "org.mozilla.firefox", "firefox");
    suena(5002, "com.spotify.Client", "Spotify", true);
    abrir();
    ASSERT_TRUE(esperar([&] { return tab->sePausanSolas() == std::set<std::int32_t>{5002}; }));
    pulsar(QStringLiteral("empezar"));
    ASSERT_EQ(tab->paso(), PasoDeCorrida::hayAlgoSonando("firefox"));
    EXPECT_EQ(texto(QStringLiteral("pausar")), "Pausar Spotify y medir");
    std::map<std::string, std::string> filas;
    for (QWidget* f : tab->findChildren<QWidget*>(QStringLiteral("filaQueSuena"))) {
        auto* d = f->findChild<QWidget*>(QStringLiteral("destino"));
        if (f->isVisibleTo(tab.get()) && d) filas[f->accessibleName().toStdString()] = d->accessibleName().toStdString();
    }
    EXPECT_EQ(filas, (std::map<std::string, std::string>{{"firefox", "páusala tú"}, {"Spotify", "se pausa sola"}}));
}

TEST_F(SeccionAutoajusteMedir, LaCuentaAtrasArrancaAlTerceroYMedio) {
    arrancar();
    const auto musica = suena(5001, "org.prueba.musica", "Música");
    abrir();
    pulsar(QStringLiteral("empezar"));
    ASSERT_EQ(tab->paso().caso, PasoDeCorrida::Caso::hayAlgoSonando);
    pulsar(QStringLiteral("pausar"));
    EXPECT_EQ(pausas, 1);
    EXPECT_EQ(texto(QStringLiteral("pausar")), "3…");
    EXPECT_FALSE(hijo(QStringLiteral("pausar"))->isEnabled());
    pruebas::retratar(*tab, QStringLiteral("sonando-contando"));
    pasar(1);
    EXPECT_EQ(texto(QStringLiteral("pausar")), "2…");
    // The player obeys the key within the count; the poll sees it first and starts the run.
    callar(musica);
    pasar(1);
    EXPECT_EQ(tab->paso().caso, PasoDeCorrida::Caso::midiendo);
    EXPECT_EQ(corridas, 1);
    // The countdown's own end finds the measurement already started: no second run.
    pasar(2);
    EXPECT_EQ(corridas, 1);
    EXPECT_EQ(pausas, 1);
}

TEST_F(SeccionAutoajusteMedir, SigueSonandoTrasElUnoSeQuedaHastaPausarOtraVez) {
    arrancar();
    suena(5001, "org.prueba.musica", "Música");
    abrir();
    pulsar(QStringLiteral("empezar"));
    pulsar(QStringLiteral("pausar"));
    pasar(1);
    pasar(1);
    EXPECT_EQ(texto(QStringLiteral("pausar")), "1…");
    pasar(1);
    // Still playing after "1…": no run, and the button offers to try again (the app has no
    // player known to pause it).
    EXPECT_EQ(tab->paso().caso, PasoDeCorrida::Caso::hayAlgoSonando);
    EXPECT_FALSE(tab->cuentaAtras().has_value());
    EXPECT_TRUE(tab->sigueSonando());
    EXPECT_EQ(texto(QStringLiteral("pausar")), "Sigue sonando · probar otra vez");
    EXPECT_EQ(corridas, 0);
    pruebas::retratar(*tab, QStringLiteral("sonando-sigue"));
    // Kept through a cancel and a new start; only the pause button clears it.
    pulsar(QStringLiteral("cancelar"));
    EXPECT_EQ(tab->paso(), PasoDeCorrida::antes);
    EXPECT_EQ(tab->medidor().estado().caso, EstadoDeCorrida::Caso::quieta);
    pulsar(QStringLiteral("empezar"));
    EXPECT_EQ(texto(QStringLiteral("pausar")), "Sigue sonando · probar otra vez");
    pulsar(QStringLiteral("pausar"));
    EXPECT_EQ(pausas, 2);
    EXPECT_FALSE(tab->sigueSonando());
    EXPECT_EQ(texto(QStringLiteral("pausar")), "3…");
}

TEST_F(SeccionAutoajusteMedir, SinElPermisoDeLasTeclasTambienPausaYCuenta) {
    arrancar();
    suena(5001, "org.prueba.musica", "Música");
    abrir();
    pulsar(QStringLiteral("empezar"));
    // Key grabs refused: the players answer on the session bus all the same.
    Permisos::compartido().fijarAccesibilidad(Permisos::Estado::negado);
    pulsar(QStringLiteral("pausar"));
    EXPECT_EQ(pausas, 1);
    EXPECT_EQ(tab->cuentaAtras(), 3);
    EXPECT_EQ(texto(QStringLiteral("pausar")), "3…");
}

// The default world's way: the apps' own players pause, the run starts in the silence, and what
// was paused plays again once the run is over.
TEST_F(SeccionAutoajusteMedir, LosReproductoresSePausanYVuelvenAlTerminar) {
    arrancar();
    suena(5001, "org.prueba.musica", "Música", true);
    suena(5002, "org.prueba.video", "Video", true);
    abrir(false);
    ASSERT_TRUE(esperar([&] { return tab->sePausanSolas() == std::set<std::int32_t>{5001, 5002}; }));
    pulsar(QStringLiteral("empezar"));
    ASSERT_EQ(tab->paso().caso, PasoDeCorrida::Caso::hayAlgoSonando);
    EXPECT_EQ(texto(QStringLiteral("detalle")),
              "Solo se mide con todo en silencio. Se pausan solas y vuelven al terminar.");
    EXPECT_EQ(texto(QStringLiteral("pausar")), "Pausarlas y medir");
    pulsar(QStringLiteral("pausar"));
    ASSERT_TRUE(esperar([&] { return tab->pausados().size() == 2; }));
    EXPECT_EQ(sistema->reproductorSonando(5001), false);
    EXPECT_EQ(sistema->reproductorSonando(5002), false);
    // The poll finds the silence: one run.
    coordinador().procesos().refrescar();
    ASSERT_TRUE(esperar([&] { return coordinador().procesos().sonando().empty(); }));
    pasar(1.25);
    EXPECT_EQ(tab->paso().caso, PasoDeCorrida::Caso::midiendo);
    EXPECT_EQ(corridas, 1);
    // Still paused while it runs; given back when it is cancelled.
    EXPECT_EQ(sistema->reproductorSonando(5001), false);
    pulsar(QStringLiteral("cancelar"));
    ASSERT_TRUE(esperar([&] { return sistema->reproductorSonando(5001) == true; }));
    EXPECT_TRUE(esperar([&] { return sistema->reproductorSonando(5002) == true; }));
    EXPECT_TRUE(tab->pausados().empty());
}

// A player of the session bus (the test's own, on a private bus) paused by the pause button and
// played again once the run has its result. The app playing is a child of the test, as a
// browser's audio process is of the browser that owns the player.
class SeccionAutoajusteMedirBus : public pruebas::HijoEnElBus<SeccionAutoajusteMedir> {};

TEST_F(SeccionAutoajusteMedirBus, PausarYMedirPausaElReproductorDelBusYLoReanudaAlTerminar) {
    // A quiet room that hears the speakers well: the run gets to its result.
    Sim::Sala sala;
    sala.ganancia = 0;
    sala.ruido = -90;
    sala.corte = 20000;
    reinstalar(pruebas::altavocesYMicrofono(kAltavoces, "Altavoces", "prueba.mic", sala));
    arrancar();
    const IdDeObjeto app = suena(hijo, "org.prueba.jugador", "Jugador");
    pruebas::JugadorMpris jugador(QStringLiteral("prueba.jugador"), QStringLiteral("Playing"));
    // The player's state is the app's: paused, it stops playing.
    std::shared_ptr<Sim> mundo = sistema;
    jugador.alCambiar = [mundo, app](const QString& estado) {
        mundo->fijarReproduciendo(app, estado == QStringLiteral("Playing"));
    };
    abrir(false);
    ASSERT_TRUE(esperar([&] { return tab->sePausanSolas().contains(hijo); }));
    pulsar(QStringLiteral("empezar"));
    ASSERT_EQ(tab->paso(), PasoDeCorrida::hayAlgoSonando("Jugador"));
    EXPECT_EQ(texto(QStringLiteral("pausar")), "Pausar Jugador y medir");
    pulsar(QStringLiteral("pausar"));
    ASSERT_TRUE(esperar([&] { return tab->pausados().size() == 1; }));
    EXPECT_EQ(jugador.llamadas, QStringList{QStringLiteral("Pause")});
    coordinador().procesos().refrescar();
    ASSERT_TRUE(esperar([&] { return coordinador().procesos().sonando().empty(); }));
    // Through the run to its result: nothing is played again before it.
    for (int i = 0;
         i < 2000 && tab->paso() != PasoDeCorrida::resultado && tab->paso().caso != PasoDeCorrida::Caso::fallo; ++i) {
        if (tab->paso().caso == PasoDeCorrida::Caso::cambiaPosicion) pulsar(QStringLiteral("listo"));
        EXPECT_FALSE(jugador.llamadas.contains(QStringLiteral("Play")));
        sistema->renderizar(5);
        avanzar(0.05, 0.05);
    }
    ASSERT_EQ(tab->paso(), PasoDeCorrida::resultado) << SeccionAutoajuste::texto(tab->paso()).toStdString();
    EXPECT_EQ(corridas, 1);
    ASSERT_TRUE(esperar([&] { return jugador.llamadas.size() == 2; }));
    EXPECT_EQ(jugador.llamadas, (QStringList{QStringLiteral("Pause"), QStringLiteral("Play")}));
    EXPECT_EQ(jugador.estado, QStringLiteral("Playing"));
}

// Each instruments group is as wide as its caption and value need in the run screen of the
// 980-wide tab; the room's bar takes what is left, and with no bar left the groups close up.
TEST_F(SeccionAutoajusteMedir, LosInstrumentosSeLeenEnteros) {
    arrancar();
    abrir();
    tab->show();
    QCoreApplication::processEvents();
    pulsar(QStringLiteral("empezar"));
    ASSERT_EQ(tab->paso(), PasoDeCorrida::midiendo(1));
    const QFont cifras = Fichas::Tipo::cifras(12, Fichas::Tipo::Peso::medio);
    const auto ancho = [&](const QString& t) { return LineaDeTexto{t, cifras, Fichas::texto}.tamano().width(); };
    const auto cap = [](const char* t) {
        EqCap::Campos c;
        c.texto = QString::fromUtf8(t);
        return EqCap::modelo(c).tamano().width() + 10;
    };
    for (const auto& estado : {EstadoDeCorrida::buscandoElNivel(0.56, 12.4), EstadoDeCorrida::buscandoElNivel(1.0, 35),
                               EstadoDeCorrida::oyendoElSilencio(0.2), EstadoDeCorrida::midiendo(1, 0)}) {
        tab->medidor().fijarEstado(estado);
        QCoreApplication::processEvents();
        QWidget* fila = hijo(QStringLiteral("instrumentos"));
        ASSERT_NE(fila, nullptr);
        const auto i = SeccionAutoajuste::corridaDe(tab->paso(), tab->lecturaDeLaCorrida()).instrumentos;
        const auto g = SeccionAutoajuste::gruposDeInstrumentos(fila->width(), i);
        const std::string que = fila->accessibleName().toStdString();
        EXPECT_GE(g[0].width(), cap("Fase") + ancho(i.fase)) << que;
        EXPECT_GE(g[1].width(), cap("Cuarto") + ancho(i.margen)) << que;
        EXPECT_GE(g[2].width(), cap("Volumen") + ancho(i.volumen) + (i.nota ? 6 + ancho(*i.nota) : 0)) << que;
        // 20 apart while the room's bar has room; closer, never under 8, when the texts need it.
        const double hueco = g[1].left() - g[0].right();
        EXPECT_GE(hueco, 8) << que;
        EXPECT_LE(hueco, 20) << que;
        EXPECT_DOUBLE_EQ(g[2].left() - g[1].right(), hueco) << que;
        if (hueco < 20) {
            EXPECT_NEAR(g[1].width(), cap("Cuarto") + ancho(i.margen), 1) << que;
        }
        EXPECT_DOUBLE_EQ(g[0].left(), 14);
        EXPECT_NEAR(g[2].right(), fila->width() - 14, 0.01) << que;
    }
    tab->medidor().fijarEstado(EstadoDeCorrida::buscandoElNivel(1.0, 35));
    pruebas::retratar(*tab, QStringLiteral("midiendo-nivel-lleno"));
}

TEST_F(SeccionAutoajusteMedir, LasPantallasDeLaCorridaYSusBotones) {
    arrancar();
    abrir();
    const double volumen = facade->volumen();
    pulsar(QStringLiteral("empezar"));
    ASSERT_EQ(tab->paso(), PasoDeCorrida::midiendo(1));
    EXPECT_EQ(corridas, 1);
    EXPECT_EQ(texto(QStringLiteral("titulo")), "Quédate quieto y no hables");
    EXPECT_EQ(texto(QStringLiteral("textoDelPie")), "Micrófono integrado, tal cual lo oye.");
    // The instruments follow the measurement in place.
    tab->medidor().fijarEstado(EstadoDeCorrida::buscandoElNivel(0.56, 12.4));
    EXPECT_EQ(texto(QStringLiteral("instrumentos")), "subiendo el volumen · 56 % · 12 dB sobre el ruido · 56 % · tope 55 %");
    pruebas::retratar(*tab, QStringLiteral("midiendo-nivel"));
    tab->medidor().fijarEstado(EstadoDeCorrida::midiendo(1, 0.3));
    EXPECT_EQ(tab->paso(), PasoDeCorrida::midiendo(1));
    pruebas::retratar(*tab, QStringLiteral("midiendo-posicion"));
    // "Cancelar": stopped, the volume back, the wizard.
    pulsar(QStringLiteral("cancelar"));
    EXPECT_EQ(tab->paso(), PasoDeCorrida::antes);
    EXPECT_EQ(tab->medidor().estado().caso, EstadoDeCorrida::Caso::quieta);
    EXPECT_DOUBLE_EQ(facade->volumen(), volumen);

    // The move screen: "Listo, ya estoy" measures only while the run waits between positions.
    tab->medidor().fijarEstado(EstadoDeCorrida::entrePosiciones(2));
    ASSERT_EQ(tab->paso(), PasoDeCorrida::cambiaPosicion(2));
    EXPECT_EQ(texto(QStringLiteral("titulo")), "Muévete medio metro a la izquierda");
    pruebas::retratar(*tab, QStringLiteral("cambia-posicion-2"));
    tab->medidor().fijarEstado(EstadoDeCorrida::de(EstadoDeCorrida::Caso::quieta));
    pulsar(QStringLiteral("listo"));
    EXPECT_EQ(tab->paso(), PasoDeCorrida::midiendo(2));
    EXPECT_EQ(tab->medidor().estado().caso, EstadoDeCorrida::Caso::quieta);

    // The failure screens: "Cancelar" only leaves; "Volver a intentar" starts again.
    tab->medidor().fijarEstado(EstadoDeCorrida::fallo(Medicion::Motivo::microfonoMudo, "El micrófono no oye nada."));
    EXPECT_EQ(texto(QStringLiteral("textoDelPie")), "Cambia el micrófono en el paso 4 o en Equipo.");
    EXPECT_EQ(texto(QStringLiteral("instrumentos")), "no se pudo · — · en espera · 62 %");
    pruebas::retratar(*tab, QStringLiteral("fallo-mudo"));
    pulsar(QStringLiteral("cancelar"));
    EXPECT_EQ(tab->paso(), PasoDeCorrida::antes);
    EXPECT_EQ(tab->medidor().estado().caso, EstadoDeCorrida::Caso::fallo);
    tab->medidor().fijarEstado(EstadoDeCorrida::fallo(Medicion::Motivo::muchoRuido, "Hay 40 dB de ruido."));
    pruebas::retratar(*tab, QStringLiteral("fallo-ruido"));
    const int antes = corridas;
    pulsar(QStringLiteral("reintentar"));
    EXPECT_EQ(tab->paso(), PasoDeCorrida::midiendo(1));
    EXPECT_EQ(corridas, antes + 1);
}

// Nothing a click meant for "Cancelar" could hit changes as the run moves between its screens:
// "Cancelar" keeps its place on the measuring, move and failure screens, and the place of
// "Listo, ya estoy" is empty while measuring. A step's button acts once, and never on a later step.
TEST_F(SeccionAutoajusteMedir, CancelarNoCambiaDeSitioYCadaBotonActuaUnaVez) {
    arrancar();
    abrir();
    tab->show();
    const auto sitio = [&](const QString& nombre) -> QRect {
        QCoreApplication::processEvents();
        QWidget* w = hijo(nombre);
        if (w == nullptr) return {};
        return QRect(w->mapTo(tab.get(), QPoint(0, 0)), w->size());
    };
    pulsar(QStringLiteral("empezar"));
    ASSERT_EQ(tab->paso(), PasoDeCorrida::midiendo(1));
    const QRect cancelar = sitio(QStringLiteral("cancelar"));
    ASSERT_FALSE(cancelar.isEmpty());
    tab->medidor().fijarEstado(EstadoDeCorrida::entrePosiciones(2));
    ASSERT_EQ(tab->paso(), PasoDeCorrida::cambiaPosicion(2));
    EXPECT_EQ(sitio(QStringLiteral("cancelar")), cancelar);
    const QRect listo = sitio(QStringLiteral("listo"));
    EXPECT_FALSE(listo.intersects(cancelar)) << listo.x() << " " << cancelar.x();
    QWidget* botonDeListo = hijo(QStringLiteral("listo"));
    ASSERT_NE(botonDeListo, nullptr);
    auto* boton = dynamic_cast<QAbstractButton*>(botonDeListo);
    ASSERT_NE(boton, nullptr);
    tab->medidor().fijarEstado(EstadoDeCorrida::de(EstadoDeCorrida::Caso::quieta));
    // Two clicks before the screen is replaced: the second does nothing.
    int medidas = 0;
    QObject::connect(&tab->medidor(), &Medicion::estadoCambiado, tab.get(), [&](const EstadoDeCorrida& e) {
        if (e.caso == EstadoDeCorrida::Caso::midiendo || e.caso == EstadoDeCorrida::Caso::oyendoElSilencio) ++medidas;
    });
    boton->click();
    const auto pasoTrasListo = tab->paso();
    const int medidasTrasListo = medidas;
    boton->click();
    EXPECT_EQ(tab->paso(), pasoTrasListo);
    EXPECT_EQ(medidas, medidasTrasListo);
    ASSERT_EQ(tab->paso(), PasoDeCorrida::midiendo(2));
    // Measuring again: "Cancelar" is where it was, and nothing stands where "Listo" was.
    EXPECT_EQ(sitio(QStringLiteral("cancelar")), cancelar);
    EXPECT_EQ(sitio(QStringLiteral("lugarDeListo")), listo);
    // A failure puts its retry where "Listo" was.
    tab->medidor().fijarEstado(EstadoDeCorrida::fallo(Medicion::Motivo::muchoRuido, "Hay 40 dB de ruido."));
    EXPECT_EQ(sitio(QStringLiteral("cancelar")), cancelar);
    EXPECT_EQ(sitio(QStringLiteral("reintentar")), listo);
}

}  // namespace
}  // namespace zunar
