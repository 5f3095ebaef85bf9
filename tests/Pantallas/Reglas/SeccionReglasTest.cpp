// The rules tab's widget: folds, help bubble, rail, tick, writes through the screen actions, menus,
// dragging a row by its handle, and the pictures of its states.
#include "Pantallas/Reglas/SeccionReglas.h"

#include "Negocio/Sistema/Sistema.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Pantallas/Comun/Menus/MenuFlotante.h"
#include "Pantallas/Reglas/CurvaDeLaLlamada.h"
#include "Plataforma/Preferencias.h"
#include "Plataforma/RelojManual.h"
#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/Retratos.h"
#include "SistemaDeDiseno/EqDesplegable.h"
#include "SistemaDeDiseno/EqToggle.h"
#include "SistemaDeDiseno/EqSegmento.h"
#include "SistemaDeDiseno/EqLed.h"
#include "Pantallas/Comun/Menus/MenuDeSalida.h"
#include "apoyo/AccionesDePrueba.h"
#include "Pantallas/Reglas/ApoyoDeReglas.h"
#include "apoyo/ControladorDePrueba.h"
#include "apoyo/Retrato.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QFontMetricsF>
#include <QDateTime>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>

namespace zunar {
namespace {

using M = ModeloDeReglas;

// Fixture for the tab with its surroundings under the test's control: a manual clock, a real store
// and facade, an object that records the actions as lines of text, and live data (what sounds, the
// call, the reduction) taken from plain members. A test sets the store and those members, calls
// `crear`, acts on the widgets and compares `acciones.llamadas`. Where a test needs the store to
// follow a click, it writes the store itself.
class SeccionReglasPrueba : public pruebas::ConControlador<> {
protected:
    // The manual clock goes in first, so what is built afterwards starts from 12:00. Both fold
    // preferences are removed because they are saved outside the fixture and would carry over from
    // an earlier test.
    void SetUp() override {
        Reloj::usar(&reloj);
        Retratos::fijarEnCurso(false);
        Preferencias::estandar().quitar(SeccionReglas::kBaseAbierta);
        Preferencias::estandar().quitar(SeccionReglas::kRegla1Abierta);
        abrirControlador(std::string("reglas-") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json");
        noche(23, 7, false);
        facade->fijarSalida("Altavoces integrados");
        almacen->conocer("uid-altavoces", "Altavoces integrados", "", "spk");
    }
    // The order matters: the menu closes while its section exists, the section goes while the
    // clock it runs on is still installed, and the clock is uninstalled last because `reloj` is a
    // member that dies with the fixture.
    void TearDown() override {
        MenuFlotante::compartido().cerrar();
        seccion.reset();
        Preferencias::estandar().quitar(SeccionReglas::kBaseAbierta);
        Preferencias::estandar().quitar(SeccionReglas::kRegla1Abierta);
        Reloj::usar(nullptr);
    }
    // May be called several times in a test. The new section is built before the old one is
    // destroyed, and pointers to widgets of the old one are no longer valid after the call.
    SeccionReglas& crear(int ancho = 860, int alto = 640) {
        // The lambda reads the fixture's members each time the section asks, so a test can change
        // `sonando` or `enLlamada` after `crear` and call `refrescar` to have the change drawn.
        seccion = std::make_unique<SeccionReglas>(*facade, 22, acciones, [this] {
            M::Vivo v;
            v.hayCoordinador = hayCoordinador;
            v.sonando = sonando;
            v.enLlamada = enLlamada;
            v.ahora = Almacen::Fecha::ahora();
            v.reduccionDeLaJunta = reduccion;
            return v;
        });
        seccion->resize(ancho, alto);
        seccion->show();
        QApplication::processEvents();
        return *seccion;
    }
    // Three rules of the user; the first one's handle is pressed and dragged 10 × 10, still held.
    struct Arrastre {
        std::vector<Almacen::Regla> reglas;
        QWidget* asa = nullptr;
        QPoint fin;
    };
    // Leaves the drag unfinished: the caller sends the release at `fin`. `asa` stays null when the
    // row has no handle, so callers assert it before use.
    Arrastre arrastrarLaPrimeraDeTres() {
        Arrastre a;
        for (const char* n : {"Uno", "Dos", "Tres"})
            a.reglas.push_back(pruebas::reglaDelUsuario(std::string("org.") + n, n, "musica"));
        // Stored before `crear`, so the rows exist by the time the first one is looked up by its
        // id.
        almacen->fijarReglas(a.reglas);
        crear();
        a.asa = seccion->fila("regla:" + a.reglas[0].id.texto())->findChild<QWidget*>(QStringLiteral("asa"));
        if (a.asa) a.fin = pruebas::arrastrarAsa(a.asa, 10, 10);
        return a;
    }
    template <class T = QWidget>
    T* hallar(const QString& nombre, QWidget* dentro = nullptr) const {
        // Without `dentro` the whole section is searched. While an old body waits for its deletion
        // the name can exist twice, which is why tests call `asentar` before looking again.
        return (dentro ? dentro : seccion.get())->findChild<T*>(nombre);
    }
    // The combos share one object name, so the "clave" property tells which rule or base each
    // belongs to.
    QWidget* combo(const std::string& clave) const {
        for (auto* w : seccion->findChildren<QWidget*>(QStringLiteral("combo")))
            if (w->property("clave").toString().toStdString() == clave) return w;
        return nullptr;
    }
    // The fatal check leaves just this helper when the widget is null; the calling test carries on
    // and fails in its later expectations too.
    void clic(QWidget* w) {
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2));
        QApplication::processEvents();
    }
    // Writes straight into the store, so it adds no line to `acciones.llamadas`.
    void noche(int desde, int hasta, bool activo = true) { almacen->fijarHorarioNoche(pruebas::horario(desde, hasta, activo)); }
    // The rebuilt body replaces the old one once its deletion has run.
    static void asentar() {
        // Pending events run first because they may rebuild the body and so post the deletion of
        // the old one. A plain `processEvents` from a test leaves `deleteLater` deletions waiting,
        // hence the second call.
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Noon lies outside the nights used here, such as 22 to 7, so the night rule does not decide
    // unless a test moves the clock.
    RelojManual reloj{pruebas::paredALas(12, 0)};
    // Keeps the calls in the order they were made. Tests compare the whole list, so an extra or
    // repeated write fails as well as a missing one.
    pruebas::AccionesDePrueba acciones;
    bool hayCoordinador = true;
    std::vector<M::Sonando> sonando;
    std::optional<std::string> enLlamada;
    double reduccion = 0;
    // Declared last, so it is destroyed before the clock, the recorder and the live data that its
    // lambda reads.
    std::unique_ptr<SeccionReglas> seccion;
};

TEST_F(SeccionReglasPrueba, ElPliegueSeGuardaYSeRecuerda) {
    crear();
    // With the preferences removed in `SetUp`, both folds read as open: absent counts as unfolded.
    EXPECT_TRUE(SeccionReglas::baseAbierta());
    EXPECT_TRUE(SeccionReglas::regla1Abierta());
    auto* pliegue = hallar(QStringLiteral("pliegue"));
    ASSERT_NE(pliegue, nullptr);
    // The label names what a click will do, not the present state, so it changes to "Desplegar"
    // once folded.
    EXPECT_EQ(pliegue->accessibleName(), "Plegar la sección");
    EXPECT_NE(hallar(QStringLiteral("base:uid-altavoces")), nullptr);
    clic(pliegue);
    QApplication::processEvents();
    // The fold is saved by the click itself; the section built next reads it from the preferences.
    EXPECT_EQ(Preferencias::estandar().booleano(SeccionReglas::kBaseAbierta), false);
    EXPECT_EQ(hallar(QStringLiteral("base:uid-altavoces")), nullptr);
    // A new tab starts folded.
    crear();
    EXPECT_EQ(hallar(QStringLiteral("pliegue"))->accessibleName(), "Desplegar la sección");
    EXPECT_EQ(hallar(QStringLiteral("base:uid-altavoces")), nullptr);
    pruebas::retratar(*seccion, QStringLiteral("reglas-plegada"));
}

// The base note's words take the colours of the window's appearance, also when it changes after
// the tab was built (dark words on the dark panel could not be read).
TEST_F(SeccionReglasPrueba, LaNotaDeLaBaseSigueElAspectoDeLaVentana) {
    crear();
    // The label has no name to search for, so it is found by a phrase of its text.
    QLabel* nota = nullptr;
    for (auto* l : seccion->findChildren<QLabel*>())
        if (l->text().contains(QStringLiteral("punto de partida"))) nota = l;
    ASSERT_NE(nota, nullptr);
    // Going dark, light, dark gives at least two real changes, whichever appearance the window
    // started with.
    for (const auto aspecto : {Apariencia::Aspecto::oscuro, Apariencia::Aspecto::claro, Apariencia::Aspecto::oscuro}) {
        AspectoDeVentana::fijar(seccion.get(), aspecto);
        // The colours are written into the note's own text by name, so following the appearance
        // means writing that text again.
        EXPECT_TRUE(nota->text().contains(Fichas::texto.en(aspecto).name())) << nota->text().toStdString();
        EXPECT_TRUE(nota->text().contains(Fichas::texto2.en(aspecto).name())) << nota->text().toStdString();
    }
}

TEST_F(SeccionReglasPrueba, LaBurbujaDeAyudaDeLaNoche) {
    crear();
    EXPECT_FALSE(seccion->burbuja()->isVisible());
    auto* ayuda = hallar(QStringLiteral("ayuda:noche"));
    ASSERT_NE(ayuda, nullptr);
    // The hover is a made-up enter event sent to the icon, so the real pointer's position plays no
    // part.
    QEnterEvent entrar(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(ayuda, &entrar);
    ASSERT_TRUE(seccion->burbuja()->isVisible());
    const QPoint enTablero = ayuda->mapTo(hallar(QStringLiteral("tablero")), QPoint(0, 0));
    // The bubble starts 119 to the left of the icon but never nearer than 8 to the edge: an icon
    // at x 200 gives 81, one at x 100 would give -19 and so 8.
    EXPECT_EQ(seccion->burbuja()->x(), std::max(enTablero.x() + 11 - 130, 8));
    // The sum comes to 56 above the icon's top: for an icon at y 400 the bubble starts at 344.
    EXPECT_EQ(seccion->burbuja()->y(), enTablero.y() + 46 - 6 - 96);
    pruebas::retratar(*seccion, QStringLiteral("reglas-ayuda"));
    QEvent salir(QEvent::Leave);
    QApplication::sendEvent(ayuda, &salir);
    EXPECT_FALSE(seccion->burbuja()->isVisible());
}

// The list scrolled down to the night rule: its help bubble shows over its icon where the list
// shows it, and neither the hover nor the next tick's rebuild scrolls the list.
TEST_F(SeccionReglasPrueba, LaBurbujaDeAyudaConLaListaDesplazada) {
    crear();
    auto* area = seccion->findChild<QScrollArea*>();
    ASSERT_NE(area, nullptr);
    QScrollBar* barra = area->verticalScrollBar();
    // The test means nothing unless the list is taller than its area, so this is asserted before
    // scrolling to the end.
    ASSERT_GT(barra->maximum(), 0);
    barra->setValue(barra->maximum());
    const int abajo = barra->value();
    auto* ayuda = hallar(QStringLiteral("ayuda:noche"));
    ASSERT_NE(ayuda, nullptr);
    QEnterEvent entrar(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(ayuda, &entrar);
    ASSERT_TRUE(seccion->burbuja()->isVisible());
    // Measured against the card and not against the board as in the test before: the board moves
    // with the scrolling, and the bubble has to match the place where the icon is seen.
    const QPoint icono = ayuda->mapTo(seccion->tarjeta(), QPoint());
    const QRect burbuja = seccion->burbuja()->geometry();
    EXPECT_TRUE(seccion->tarjeta()->rect().contains(burbuja));
    EXPECT_LE(burbuja.bottom(), icono.y());
    // Together with the line above, this lets the bubble end at most 12 over the icon and never
    // cover it.
    EXPECT_GE(burbuja.bottom(), icono.y() - 12);
    seccion->refrescar();
    QApplication::processEvents();
    // The area is searched again because the refresh may have replaced the widget. What has to
    // survive is its scroll position.
    area = seccion->findChild<QScrollArea*>();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->verticalScrollBar()->value(), abajo);
}

TEST_F(SeccionReglasPrueba, ElRielDesdeNovecientos) {
    // The section loses 22 on each side: 943 - 44 = 899, one short of the 900 from which the rail
    // shows. At 944 it is exactly 900.
    crear(943);
    EXPECT_EQ(seccion->anchoDeLaSeccion(), 899);
    EXPECT_FALSE(seccion->riel()->isVisible());
    seccion->resize(944, 640);
    QApplication::processEvents();
    EXPECT_EQ(seccion->anchoDeLaSeccion(), 900);
    EXPECT_TRUE(seccion->riel()->isVisible());
    EXPECT_EQ(seccion->riel()->width(), 236);
    // The card gets what the rail and the gap of 12 leave: 900 - 236 - 12 = 652.
    EXPECT_EQ(seccion->tarjeta()->width(), 900 - 236 - 12);
    pruebas::retratar(*seccion, QStringLiteral("reglas"));
    seccion->resize(600, 640);
    QApplication::processEvents();
    pruebas::retratar(*seccion, QStringLiteral("reglas-angosta"));
}

// "Prueba un caso": whatever a switch does to the verdict, the rows stay where the pointer found
// them, each switch turned in turn on and off again.
TEST_F(SeccionReglasPrueba, LasFilasDelCasoNoSeMueven) {
    // 1000 - 44 = 956, wide enough for the rail, which holds the case's rows.
    crear(1000, 700);
    ASSERT_TRUE(seccion->riel()->isVisible());
    // Gives the height of each visible condition row, keyed by its name and measured from the
    // section. Comparing two such maps catches a row that moved and also one that appeared or went
    // away.
    const auto filas = [this] {
        std::map<std::string, int> y;
        for (QWidget* w : seccion->findChildren<QWidget*>())
            if (w->objectName().startsWith(QStringLiteral("condicion:")) && w->isVisible())
                y[w->objectName().toStdString()] = w->mapTo(seccion.get(), QPoint()).y();
        return y;
    };
    const auto antes = filas();
    // With fewer than two rows, a change in one could not push another, and the comparison would
    // prove little.
    ASSERT_GE(antes.size(), 2u);
    for (const auto& [nombre, y] : antes)
        for (int vez = 0; vez < 2; ++vez) {
            QWidget* fila = nullptr;
            // Visible rows are preferred because a row of the same name may still be around,
            // hidden.
            for (QWidget* w : seccion->findChildren<QWidget*>(QString::fromStdString(nombre)))
                if (w->isVisible()) fila = w;
            ASSERT_NE(fila, nullptr) << nombre;
            EqToggle* llave = nullptr;
            // The toggle has no meta-object of its own, so the search goes over plain widgets and
            // casts each one.
            for (QWidget* w : fila->findChildren<QWidget*>())
                if (auto* t = dynamic_cast<EqToggle*>(w)) llave = t;
            ASSERT_NE(llave, nullptr) << nombre;
            // Saved as a value because the click rebuilds the row, and `llave` may be gone after
            // `asentar`.
            const bool antesDelClic = llave->isChecked();
            clic(llave);
            asentar();
            // The switch took the click (the row is rebuilt: its new switch reads the other state).
            EqToggle* nueva = nullptr;
            for (QWidget* w : seccion->findChildren<QWidget*>(QString::fromStdString(nombre)))
                if (w->isVisible())
                    for (QWidget* c : w->findChildren<QWidget*>())
                        if (auto* t = dynamic_cast<EqToggle*>(c)) nueva = t;
            ASSERT_NE(nueva, nullptr) << nombre;
            // Without this check, a switch that ignored the click would leave the rows in place
            // and the test would pass for the wrong reason.
            EXPECT_NE(nueva->isChecked(), antesDelClic) << nombre << " vez " << vez;
            asentar();
            EXPECT_EQ(filas(), antes) << nombre << " vez " << vez;
        }
}

TEST_F(SeccionReglasPrueba, ElLatidoMarcaLaNocheAlPasarLaHora) {
    // One second before the night begins, and set before `crear` so the first drawing is made at
    // 21:59:59.
    reloj.fijarPared(pruebas::paredALas(21, 59, 59));
    noche(22, 7);
    crear();
    EXPECT_FALSE(seccion->fila("noche")->property("manda").toBool());
    EXPECT_EQ(seccion->latido(), 0);
    // Exactly one second takes the clock to 22:00:00 and gives one tick. The night's first hour is
    // included, so the rule decides from that tick on.
    reloj.avanzar(1.0);
    QApplication::processEvents();
    EXPECT_EQ(seccion->latido(), 1);
    EXPECT_TRUE(seccion->fila("noche")->property("manda").toBool());
    pruebas::retratar(*seccion, QStringLiteral("reglas-noche-manda"));
    // Hidden and shown again, the tick starts from 0.
    seccion->hide();
    seccion->show();
    EXPECT_EQ(seccion->latido(), 0);
}

TEST_F(SeccionReglasPrueba, LaCabeceraYElPieEscribenPorLasAcciones) {
    // Without rules of the user or the factory, the footer has just the call to sum up.
    almacen->fijarReglas({});
    crear();
    clic(hallar(QStringLiteral("cambioAutomatico")));
    clic(hallar(QStringLiteral("nuevaRegla")));
    // The recorded "false" shows that the switch was on before the click.
    EXPECT_EQ(acciones.llamadas, (std::vector<std::string>{"fijarCambioAutomatico false", "fijarHoja nuevaRegla"}));
    EXPECT_EQ(hallar<QLabel>(QStringLiteral("resumenDelPie"))->text(), "entra una llamada → Voz · al colgar, vuelve");
}

TEST_F(SeccionReglasPrueba, PonerLaBaseDeLaSalidaEnUso) {
    Almacen::BaseDeSalida musica;
    musica.modo = Almacen::BaseDeSalida::Modo::preset;
    musica.perfilId = "musica";
    almacen->fijarBasesDeSalida({{"uid-altavoces", musica}});
    // The profile starts as Voz, different from the stored Música, so putting the base is a real
    // change of profile.
    facade->fijarPerfil(Perfil::voz());
    // `decide` says whether a call is in progress. A call outranks the output's base, so the base
    // is then stored without being put; without a call the profile follows in a second action.
    const struct {
        bool decide;
        bool conCoordinador;
        std::vector<std::string> llamadas;
    } casos[] = {
        {false, true,
         {"guardarBase uid-altavoces Altavoces integrados preset musica true ninguno",
          "ponerPerfilAutomatico musica salen por Altavoces integrados"}},
        {true, true, {"guardarBase uid-altavoces Altavoces integrados preset musica true ninguno"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.decide);
        enLlamada = c.decide ? std::optional<std::string>("Videollamada") : std::nullopt;
        crear();
        // Cleared after `crear`, so the list compared below holds just what `poner` did.
        acciones.llamadas.clear();
        seccion->poner(Almacen::BaseDeSalida::Modo::preset, "musica", "uid-altavoces");
        EXPECT_EQ(acciones.llamadas, c.llamadas);
        EXPECT_EQ(seccion->desplegable(), std::nullopt);
    }
    // Another output only stores.
    enLlamada.reset();
    almacen->conocer("uid-otra", "Otra", "", "hp");
    almacen->fijarBasesDeSalida({{"uid-altavoces", musica}, {"uid-otra", musica}});
    crear();
    acciones.llamadas.clear();
    // No profile is passed, yet the recorded line still says "musica": the preset stored earlier
    // is kept beside the new mode.
    seccion->poner(Almacen::BaseDeSalida::Modo::noCambiar, std::nullopt, "uid-otra");
    EXPECT_EQ(acciones.llamadas, (std::vector<std::string>{"guardarBase uid-otra Otra noCambiar musica true ninguno"}));
    // Two base rows: the speakers in use with Música, the other output.
    pruebas::retratar(*seccion, QStringLiteral("reglas-bases"));
}

TEST_F(SeccionReglasPrueba, ElegirElPerfilDeUnaRegla) {
    Almacen::Preset p;
    p.nombre = "Mío";
    // The preset is given 32 gains, and its id is known only at run time, so the table below
    // cannot spell it out.
    p.ganancias = std::vector<double>(32, 2.0);
    almacen->fijarPresets({p});
    almacen->fijarReglas({pruebas::reglaDeFabrica("com.spotify.client", "musica")});
    // An empty `perfil` stands for the user's preset. Choosing the profile a rule has by default,
    // Noche for the night and Voz for the call, is written as "ninguno"; another choice is written
    // by its id.
    const struct {
        const char* perfil;
        const char* clave;
        bool conCoordinador;
        std::string escrito;
    } casos[] = {
        {"noche", "noche", true, "fijarHorarioNoche false 23 7 ninguno"},
        {"plano", "noche", true, "fijarHorarioNoche false 23 7 plano"},
        {"voz", "llamada", true, "fijarPerfilDeLlamadaId ninguno"},
        {"", "llamada", true, "fijarPerfilDeLlamadaId " + p.id.texto()},
        {"", "fabrica:musica", true, "ponerPerfilAlGrupo " + p.id.texto() + " fabrica:musica"},
        {"juego", "fabrica:musica", false, "ponerPerfilAlGrupo juego fabrica:musica"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.escrito);
        // Set before `crear`, and read by the lambda. The last case has no coordinator and expects
        // the write alone.
        hayCoordinador = c.conCoordinador;
        crear();
        acciones.llamadas.clear();
        seccion->elegir(*c.perfil ? c.perfil : p.id.texto(), c.clave);
        std::vector<std::string> esperado{c.escrito};
        // The review of the rules comes after the write, and just where there is a coordinator to
        // do it.
        if (c.conCoordinador) esperado.push_back("revisarReglas");
        EXPECT_EQ(acciones.llamadas, esperado);
    }
}

TEST_F(SeccionReglasPrueba, LasFilasDeGrupoYDeNocheEscriben) {
    auto suya = pruebas::reglaDelUsuario("org.mio", "Mío", "juego");
    // The factory group starts switched off, so its row is dimmed to 0.55 and the click below
    // turns it on.
    almacen->fijarReglas({pruebas::reglaDeFabrica("com.spotify.client", "musica", false), suya});
    noche(22, 7, false);
    crear();
    auto* grupo = seccion->fila("fabrica:musica");
    ASSERT_NE(grupo, nullptr);
    EXPECT_EQ(grupo->property("opacidad").toDouble(), 0.55);
    clic(pruebas::buscarControles<EqToggle>(grupo).at(0));
    clic(seccion->fila("regla:" + suya.id.texto())->findChild<QWidget*>(QStringLiteral("quitarRegla")));
    clic(pruebas::buscarControles<EqToggle>(seccion->fila("noche")).at(0));
    // Each write is followed by its own review. The night's line keeps the hours 22 and 7 and
    // changes just the switch.
    EXPECT_EQ(acciones.llamadas,
              (std::vector<std::string>{"activarGrupo fabrica:musica true", "revisarReglas",
                                        "quitarGrupo regla:" + suya.id.texto(), "revisarReglas",
                                        "fijarHorarioNoche true 22 7 ninguno", "revisarReglas"}));
    // Numbers: call 1, groups from 2, night last.
    std::vector<QString> numeros;
    for (const char* id : {"llamada", "fabrica:musica", "noche"})
        numeros.push_back(seccion->fila(id)->findChild<QWidget*>(QStringLiteral("numero"))->accessibleName());
    // The user's own rule holds number 3 between them, which is why the night reads 4.
    EXPECT_EQ(numeros, (std::vector<QString>{"1", "2", "4"}));
    pruebas::retratar(*seccion, QStringLiteral("reglas-filas"));
}

TEST_F(SeccionReglasPrueba, LaHoraElegidaSeEscribe) {
    noche(22, 7);
    crear();
    auto selectores = pruebas::buscarControles<EqDesplegable>(seccion->fila("noche"));
    ASSERT_EQ(selectores.size(), 2);
    // The second picker is the end of the night. The start stays at 22, so the recorded line reads
    // "22 22": equal hours are written as chosen.
    selectores[1]->abrir();
    QApplication::processEvents();
    auto* fila = selectores[1]->filaDe(QStringLiteral("22"));
    ASSERT_NE(fila, nullptr);
    clic(fila);
    EXPECT_EQ(acciones.llamadas, (std::vector<std::string>{"fijarHorarioNoche true 22 22 ninguno", "revisarReglas"}));
}

TEST_F(SeccionReglasPrueba, UnComboAbreYCierraSuMenu) {
    crear();
    // Both anchors are set up front because the test goes from one combo straight to the other,
    // without a close in between.
    seccion->fijarAncla("noche", QRectF(600, 300, 136, 28));
    seccion->fijarAncla("llamada", QRectF(600, 100, 136, 28));
    seccion->pulsarCombo("noche");
    EXPECT_EQ(seccion->desplegable(), "noche");
    ASSERT_NE(MenuFlotante::compartido().panel(), nullptr);
    EXPECT_EQ(MenuFlotante::compartido().panel()->width(), 300);
    pruebas::retratar(*MenuFlotante::compartido().panel(), QStringLiteral("reglas-menu-perfil"));
    // The open state is drawn by a rebuilt body, so the old one has to go before the combo's
    // property is read.
    asentar();
    EXPECT_TRUE(combo("noche")->property("abierto").toBool());
    // Another combo closes the first (drawn closed) and opens its own.
    seccion->pulsarCombo("llamada");
    EXPECT_EQ(seccion->desplegable(), "llamada");
    asentar();
    EXPECT_FALSE(combo("noche")->property("abierto").toBool());
    EXPECT_TRUE(combo("llamada")->property("abierto").toBool());
    // A second click closes it.
    seccion->pulsarCombo("llamada");
    QApplication::processEvents();
    EXPECT_EQ(seccion->desplegable(), std::nullopt);
    EXPECT_EQ(MenuFlotante::compartido().panel(), nullptr);
    // A combo without an anchor opens nothing.
    seccion->pulsarCombo("fabrica:nada");
    EXPECT_EQ(seccion->desplegable(), std::nullopt);
    EXPECT_EQ(MenuFlotante::compartido().panel(), nullptr);
}

TEST_F(SeccionReglasPrueba, RetratosDeLosMenus) {
    almacen->fijarPresets({});
    crear();
    seccion->fijarAncla("base:uid-altavoces", QRectF(600, 200, 136, 28));
    seccion->abrirMenuDeBase("uid-altavoces");
    ASSERT_NE(MenuFlotante::compartido().panel(), nullptr);
    // Height without presets of the user. With the three added below it grows by 109, to 397.
    EXPECT_EQ(MenuFlotante::compartido().panel()->height(), 288);
    pruebas::retratar(*MenuFlotante::compartido().panel(), QStringLiteral("reglas-menu-base"));
    // One preset of each sort: measured on a device, the user's own, and one that names a source.
    Almacen::Preset medido, propio, audifonos;
    medido.nombre = "Sala";
    medido.aparato = "Altavoces integrados";
    medido.medido = Almacen::Fecha::ahora();
    propio.nombre = "Mío";
    audifonos.nombre = "HD 600";
    audifonos.fuente = "oratory1990";
    for (auto* p : {&medido, &propio, &audifonos}) p->ganancias = std::vector<double>(32, 3.0);
    almacen->fijarPresets({medido, propio, audifonos});
    // Called again with the first menu still open: the new panel takes its place and shows the
    // presets just stored.
    seccion->abrirMenuDeBase("uid-altavoces");
    EXPECT_EQ(MenuFlotante::compartido().panel()->height(), 397);
    pruebas::retratar(*MenuFlotante::compartido().panel(), QStringLiteral("reglas-menu-base-presets"));
    seccion->fijarAncla("noche", QRectF(600, 200, 136, 28));
    seccion->abrirMenuDePerfil("noche");
    pruebas::retratar(*MenuFlotante::compartido().panel(), QStringLiteral("reglas-menu-perfil-presets"));
    // Little room: the rows scroll in a list 39 less than the room.
    const QRectF pantalla = MenuFlotante::pantallaDe(QRectF(600, 200, 136, 28));
    ASSERT_FALSE(pantalla.isEmpty());
    // The anchor is made tall on purpose. It starts 100 below the top of the screen and takes its
    // height less 250, which leaves 100 free above and 150 below, too little for the full menu.
    seccion->fijarAncla("base:uid-altavoces", QRectF(600, pantalla.top() + 100, 136, pantalla.height() - 250));
    seccion->abrirMenuDeBase("uid-altavoces");
    auto* lista = MenuFlotante::compartido().panel()->findChild<QWidget*>(QStringLiteral("listaDelMenu"));
    ASSERT_NE(lista, nullptr);
    // The 39 is the part of the panel that does not scroll: a panel of 150 would leave a list of
    // 111.
    EXPECT_EQ(lista->height(), MenuFlotante::compartido().panel()->height() - 39);
    pruebas::retratar(*MenuFlotante::compartido().panel(), QStringLiteral("reglas-menu-base-corto"));
}

TEST_F(SeccionReglasPrueba, ArrastrarUnaFilaPorSuAsa) {
    const auto [reglas, asa, fin] = arrastrarLaPrimeraDeTres();
    ASSERT_NE(asa, nullptr);
    const std::string clave = "regla:" + reglas[0].id.texto();
    ASSERT_TRUE(seccion->arrastre());
    // Ten steps of 10 pixels, with the button still down.
    EXPECT_EQ(seccion->arrastre()->dy, 100);
    // The two rows it passes are drawn one pitch higher; the night row stays.
    const int yDos = seccion->fila("regla:" + reglas[1].id.texto())->y();
    const int yTres = seccion->fila("regla:" + reglas[2].id.texto())->y();
    // One pitch is 49, so the 100 dragged are about two places, which gives the target position 2
    // written on release.
    EXPECT_EQ(yTres - yDos, 49);
    // Dos and Tres moved up one place each, so the free place lies between Tres and the night: two
    // pitches, 98.
    EXPECT_EQ(seccion->fila("noche")->y(), yTres + 49 + 49);
    pruebas::retratar(*seccion, QStringLiteral("reglas-arrastre"));
    // Released at the same point where the drag stopped, so the distance remains 100.
    pruebas::ratonEnPantalla(asa, QEvent::MouseButtonRelease, fin);
    QApplication::processEvents();
    EXPECT_EQ(seccion->arrastre(), std::nullopt);
    EXPECT_EQ(acciones.llamadas, (std::vector<std::string>{"moverGrupo " + clave + " 2", "revisarReglas"}));
}

// ---- The call rule and its block ----

class BloqueDeLlamadaPrueba : public SeccionReglasPrueba {
protected:
    // Null while the call rule is folded; the helpers below search inside what this returns.
    QWidget* bloque() const { return seccion->bloque(); }
    // The block's captions, in reading order.
    std::vector<std::string> leyendas() const {
        std::vector<std::string> r;
        if (bloque() == nullptr) return r;
        // `isVisibleTo` the block skips captions that are hidden within it, whatever the state of
        // the window around it.
        for (auto* w : bloque()->findChildren<QWidget*>(QStringLiteral("leyenda")))
            if (w->isVisibleTo(bloque())) r.push_back(w->accessibleName().toStdString());
        return r;
    }
    // The caption has to match whole, not in part.
    bool hayLeyenda(const std::string& texto) const {
        const auto l = leyendas();
        return std::find(l.begin(), l.end(), texto) != l.end();
    }
    EqSegmento* segmento(const char* nombre) const {
        // Controls are found by C++ type first and then by object name, since the block holds two
        // segments, "bajada" and "voz".
        for (auto* s : pruebas::buscarControles<EqSegmento>(bloque()))
            if (s->objectName() == QLatin1String(nombre)) return s;
        return nullptr;
    }
    EqToggle* interruptor(const char* nombre) const {
        for (auto* t : pruebas::buscarControles<EqToggle>(bloque()))
            if (t->objectName() == QLatin1String(nombre)) return t;
        return nullptr;
    }
    // `i` counts from 0. The click goes to the middle of that segment, so the control's own
    // handling of the mouse is tested too.
    void elegirSegmento(const char* nombre, int i) {
        auto* s = segmento(nombre);
        ASSERT_NE(s, nullptr);
        clic(s->segmento(i));
    }
};

// A widget of that accessible name inside `dentro`.
QWidget* reglasPorNombre(QWidget* dentro, const QString& nombre) {
    // Accepts a null `dentro` and answers null, so a failed search can be passed on to `clic`,
    // which reports it.
    if (dentro == nullptr) return nullptr;
    for (auto* w : dentro->findChildren<QWidget*>())
        if (w->accessibleName() == nombre) return w;
    return nullptr;
}

TEST_F(BloqueDeLlamadaPrueba, LaFilaDeLlamadaYSuPliegue) {
    crear();
    QWidget* fila = seccion->fila("llamada");
    ASSERT_NE(fila, nullptr);
    // The title, the apps that count and the call's profile are found by accessible name, so the
    // test holds the row to the texts of the model and the store.
    EXPECT_NE(reglasPorNombre(fila, QStringLiteral("Estás en una reunión")), nullptr);
    EXPECT_NE(reglasPorNombre(fila, QString::fromStdString(M::detalleDeLlamada(M::appsDeLlamada()))), nullptr);
    EXPECT_NE(reglasPorNombre(fila, QString::fromStdString(almacen->perfilDeLlamada().nombre())), nullptr);
    ASSERT_NE(bloque(), nullptr);
    // The block stands under row 1, above row 2.
    const QWidget* fila2 = seccion->fila(M::filas(*almacen).at(1).id());
    EXPECT_GE(bloque()->y(), fila->geometry().bottom());
    EXPECT_LE(bloque()->geometry().bottom(), fila2->y());
    pruebas::retratar(*seccion, QStringLiteral("reglas-llamada"));

    // The chevron folds and unfolds, and says which it will do.
    for (const auto& [antes, etiqueta] : {std::pair{true, "Plegar la regla"}, std::pair{false, "Desplegar la regla"}}) {
        // Searched again in each pass, because the click rebuilds the body and the earlier chevron
        // goes with it.
        auto* pliegue = hallar(QStringLiteral("pliegueDeLlamada"));
        ASSERT_NE(pliegue, nullptr);
        EXPECT_EQ(pliegue->accessibleName(), QString::fromUtf8(etiqueta));
        clic(pliegue);
        asentar();
        EXPECT_EQ(SeccionReglas::regla1Abierta(), !antes);
        EXPECT_EQ(bloque() != nullptr, !antes);
    }
    // Folding is a preference of the view, so it does not pass through the screen actions.
    EXPECT_TRUE(acciones.llamadas.empty());
}

TEST_F(BloqueDeLlamadaPrueba, LoDemasBajaA) {
    // 0.15 belongs to the second segment, captioned "susurro".
    almacen->fijarBajarEnLlamadaA(0.15);
    crear();
    ASSERT_NE(segmento("bajada"), nullptr);
    EXPECT_EQ(segmento("bajada")->pulgar(), segmento("bajada")->marcos().at(1));
    EXPECT_TRUE(hayLeyenda("susurro"));
    // Drawing a stored value must not write it back.
    EXPECT_TRUE(acciones.llamadas.empty());
    EXPECT_DOUBLE_EQ(almacen->bajarEnLlamadaA(), 0.15);
    elegirSegmento("bajada", 2);
    // The level is written first and the call reviewed after, so a call in progress takes the new
    // level.
    EXPECT_EQ(acciones.llamadas, (std::vector<std::string>{"fijarBajarEnLlamadaA 0.4", "revisarLaLlamada"}));
    acciones.llamadas.clear();
    elegirSegmento("bajada", 0);
    EXPECT_EQ(acciones.llamadas, (std::vector<std::string>{"fijarBajarEnLlamadaA 0", "revisarLaLlamada"}));
    // The store is written directly and the tab follows without a `refrescar`: it listens to the
    // store's changes.
    almacen->fijarBajarEnLlamadaA(0.0);
    asentar();
    EXPECT_TRUE(hayLeyenda("silencio"));
}

TEST_F(BloqueDeLlamadaPrueba, ArreglarLaVoz) {
    // A stored 7 is drawn on the third segment, index 2, with the caption of that level.
    almacen->fijarVozDeLaJunta(7);
    crear();
    ASSERT_NE(segmento("voz"), nullptr);
    EXPECT_EQ(segmento("voz")->pulgar(), segmento("voz")->marcos().at(2));
    EXPECT_TRUE(hayLeyenda("y rellena los agudos"));
    elegirSegmento("voz", 0);
    EXPECT_EQ(acciones.llamadas, (std::vector<std::string>{"fijarVozDeLaJunta 0", "ponerElArregloDeLaJunta"}));

    // In a call the caption gives way to the live reading, with its led.
    const struct {
        bool coordinador;
        std::int64_t voz;
        double reduccion;
        std::string texto;
        bool led;
    } casos[] = {
        {true, 1, 0.3, "escuchando", true},
        {true, 1, 5.5, "bajando 6 dB de picos", true},
        {false, 1, 5.5, "escuchando", true},
        {true, 0, 5.5, "la voz tal cual", false},
    };
    enLlamada = "Videollamada";
    for (const auto& c : casos) {
        hayCoordinador = c.coordinador;
        reduccion = c.reduccion;
        almacen->fijarVozDeLaJunta(c.voz);
        // The coordinator, the reduction and the call live in the fixture and not in the store, so
        // the section has to be told to read them again.
        seccion->refrescar();
        asentar();
        EXPECT_TRUE(hayLeyenda(c.texto)) << c.texto;
        EXPECT_EQ(hallar(QStringLiteral("ledDeLaVoz"), bloque()) != nullptr, c.led) << c.texto;
    }
    // Back to the live reading for the picture: the reduction is still 5.5 from the last case.
    hayCoordinador = true;
    almacen->fijarVozDeLaJunta(1);
    seccion->refrescar();
    QApplication::processEvents();
    pruebas::retratar(*seccion, QStringLiteral("reglas-llamada-en-curso"));
}

TEST_F(BloqueDeLlamadaPrueba, LaSalidaDeLaJunta) {
    const std::string voz = almacen->perfilDeLlamada().nombre();
    // Nothing stored and an output that is not there look the same in the combo, which falls back
    // to "Donde la mande". Just the caption tells them apart, as it goes by what is stored.
    for (const auto& guardada : {std::optional<std::string>(), std::optional<std::string>("uid-desenchufada")}) {
        almacen->fijarSalidaDeReunion(guardada);
        crear();
        auto* combo = hallar(QStringLiteral("comboDeSalidaDeReunion"));
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->accessibleName(), QStringLiteral("Donde la mande"));
        EXPECT_EQ(combo->property("icono").toInt(), static_cast<int>(Icono::zunar));
        // The caption tells whether one is chosen, eligible or not.
        EXPECT_TRUE(hayLeyenda(voz + (guardada ? " se pone solo ahí" : " se pone en su salida")));
    }
    const auto elegibles = facade->salidasElegibles();
    ASSERT_GE(elegibles.size(), 2U);
    // An output that is present shows its name, and the tab takes the change from the store by
    // itself.
    almacen->fijarSalidaDeReunion(elegibles[1].uid);
    asentar();
    EXPECT_EQ(hallar(QStringLiteral("comboDeSalidaDeReunion"))->accessibleName(), QString::fromStdString(elegibles[1].nombre));
    EXPECT_TRUE(hayLeyenda(voz + " se pone solo ahí"));

    seccion->fijarAncla("salidaDeReunion", QRectF(300, 200, 176, 28));
    clic(hallar(QStringLiteral("comboDeSalidaDeReunion")));
    QWidget* panel = MenuFlotante::compartido().panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->width(), 300);
    // This menu is not one of the profile or base lists, so the section does not hold it as its
    // open combo.
    EXPECT_EQ(seccion->desplegable(), std::nullopt);
    auto* menu = dynamic_cast<MenuDeSalida*>(panel->findChild<QWidget*>(QStringLiteral("menuDeSalidaDeReunion")));
    ASSERT_NE(menu, nullptr);
    pruebas::retratar(*panel, QStringLiteral("reglas-menu-salida-de-reunion"));
    const auto& elementos = menu->modelo().elementos;
    // Three elements come before the outputs. Element 1 is the choice to leave it to the app and
    // element 3 is the first output.
    ASSERT_EQ(elementos.size(), 3 + elegibles.size());
    EXPECT_EQ(elementos[1].textos.at(0).texto, QStringLiteral("Donde la mande la app"));
    // Picking an output writes its UID and re-applies the mix, once.
    QTest::mouseClick(menu, Qt::LeftButton, {}, elementos[3].marco.center().toPoint());
    QApplication::processEvents();
    // Comparing the whole list also proves that one click writes once.
    EXPECT_EQ(acciones.llamadas, (std::vector<std::string>{"fijarSalidaDeReunion " + elegibles[0].uid, "aplicarMezcla"}));
    EXPECT_EQ(MenuFlotante::compartido().panel(), nullptr);
    acciones.llamadas.clear();
    // The menu closed after the first choice, so it is opened again and its pointer taken anew.
    clic(hallar(QStringLiteral("comboDeSalidaDeReunion")));
    menu = dynamic_cast<MenuDeSalida*>(
        MenuFlotante::compartido().panel()->findChild<QWidget*>(QStringLiteral("menuDeSalidaDeReunion")));
    ASSERT_NE(menu, nullptr);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->modelo().elementos[1].marco.center().toPoint());
    // Going back to the app's choice clears the stored output, and the mix is applied again just
    // as when picking one.
    EXPECT_EQ(acciones.llamadas, (std::vector<std::string>{"fijarSalidaDeReunion ninguna", "aplicarMezcla"}));
}

TEST_F(BloqueDeLlamadaPrueba, AlColgarYLosAtajosSoloEscriben) {
    crear();
    EXPECT_TRUE(hayLeyenda("sube en 3 s hasta donde estaba"));
    ASSERT_NE(interruptor("subirAlColgar"), nullptr);
    ASSERT_NE(interruptor("focoAlIPhone"), nullptr);
    clic(interruptor("subirAlColgar"));
    clic(interruptor("focoAlIPhone"));
    // Both are plain writes: no review of the rules or of the call follows them. The first switch
    // was on and the second off.
    EXPECT_EQ(acciones.llamadas, (std::vector<std::string>{"fijarSubirAlColgar false", "fijarFocoAlIPhone true"}));
    almacen->fijarSubirAlColgar(false);
    asentar();
    EXPECT_TRUE(hayLeyenda("vuelve de golpe"));
    auto* atajo = hallar(QStringLiteral("creaUnAtajo"), bloque());
    ASSERT_NE(atajo, nullptr);
    EXPECT_EQ(atajo->accessibleName(), QStringLiteral("crea un atajo"));
    // The shortcut's name is given by the tooltip of the widget around the link.
    EXPECT_TRUE(atajo->parentWidget()->toolTip().contains(QStringLiteral("«Zunar · en llamada»")));
}

TEST_F(BloqueDeLlamadaPrueba, LaCarpetaDeAtajosSoloDelDueno) {
    namespace fs = std::filesystem;
    const fs::path carpeta = Sistema::carpetaDeAtajos();
    // Starts without the folder, so the first call has to create it and the permissions read are
    // the ones it gave.
    fs::remove_all(carpeta);
    EXPECT_EQ(SeccionReglas::crearCarpetaDeAtajos(), carpeta);
    ASSERT_TRUE(fs::is_directory(carpeta));
    // Masked with `perms::all` to compare just the read, write and execute bits of owner, group
    // and others.
    EXPECT_EQ(fs::status(carpeta).permissions() & fs::perms::all, fs::perms::owner_all);
    // An existing folder is left as the user set it.
    fs::permissions(carpeta, fs::perms::owner_read | fs::perms::owner_exec, fs::perm_options::replace);
    // Called again with the folder narrowed to read and enter, it returns the same path and does
    // not widen it.
    EXPECT_EQ(SeccionReglas::crearCarpetaDeAtajos(), carpeta);
    EXPECT_EQ(fs::status(carpeta).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_exec);
    // Write permission goes back to the owner, so a later run can remove the folder and what is in
    // it.
    fs::permissions(carpeta, fs::perms::owner_all, fs::perm_options::replace);
}

TEST_F(BloqueDeLlamadaPrueba, LaColumnaLateralDesdeSeiscientosOchenta) {
    crear();
    ASSERT_NE(bloque(), nullptr);
    // How much the detail exceeds 680 in a window 860 wide. If it measured 700, this would be 20,
    // and the loop would ask for windows of 840 and 839 to get details of 680 and 679.
    const int sobra = static_cast<int>(seccion->anchoDelDetalle()) - 680;
    const struct {
        int ancho;
        bool columna;
    } casos[] = {{680, true}, {679, false}};
    for (const auto& c : casos) {
        seccion->resize(860 - sobra - (680 - c.ancho), 640);
        QApplication::processEvents();
        EXPECT_EQ(seccion->anchoDelDetalle(), c.ancho);
        auto* lateral = hallar(QStringLiteral("columnaDeLaLlamada"), bloque());
        ASSERT_NE(lateral, nullptr);
        // The column exists at both widths and is just hidden below 680, so its visibility is what
        // is compared.
        EXPECT_EQ(lateral->isVisibleTo(bloque()), c.columna) << c.ancho;
    }
    pruebas::retratar(*seccion, QStringLiteral("reglas-llamada-angosta"));
}

// The ducking drawing glides to a new level and ramp across the block's rebuild, on the program's
// clock; a tab opened fresh draws the stored values at once.
TEST_F(BloqueDeLlamadaPrueba, ElDibujoSeDeslizaAlCambiarLaBajadaYLaRampa) {
    almacen->fijarBajarEnLlamadaA(0.15);
    almacen->fijarSubirAlColgar(false);
    crear();
    // Searches on each call, because the block, and the drawing with it, is rebuilt when the store
    // changes.
    const auto curva = [this] {
        return dynamic_cast<CurvaDeLaLlamada*>(hallar(QStringLiteral("curvaDeLaLlamada"), bloque()));
    };
    ASSERT_NE(curva(), nullptr);
    EXPECT_DOUBLE_EQ(curva()->baja(), 0.15);
    EXPECT_DOUBLE_EQ(curva()->rampa(), 0.0);
    almacen->fijarBajarEnLlamadaA(0.4);
    almacen->fijarSubirAlColgar(true);
    asentar();
    ASSERT_NE(curva(), nullptr);
    // The block has been rebuilt with the new values stored, but the clock has not moved, so the
    // drawing still stands where the old one was.
    EXPECT_DOUBLE_EQ(curva()->baja(), 0.15);
    EXPECT_DOUBLE_EQ(curva()->rampa(), 0.0);
    // A moment into the glide both values have left their start and have not arrived, so strict
    // bounds are enough and the exact easing stays free.
    reloj.avanzar(0.06);
    QApplication::processEvents();
    EXPECT_GT(curva()->baja(), 0.15);
    EXPECT_LT(curva()->baja(), 0.4);
    EXPECT_GT(curva()->rampa(), 0.0);
    EXPECT_LT(curva()->rampa(), 1.0);
    pruebas::retratar(*curva(), QStringLiteral("reglas-curva-de-la-llamada-deslizando"));
    // Long enough for both glides to finish on the stored values.
    reloj.avanzar(3.0);
    EXPECT_DOUBLE_EQ(curva()->baja(), 0.4);
    EXPECT_DOUBLE_EQ(curva()->rampa(), 1.0);
    // A new tab has no earlier drawing to start from, so it does not glide.
    crear();
    EXPECT_DOUBLE_EQ(curva()->baja(), 0.4);
    EXPECT_DOUBLE_EQ(curva()->rampa(), 1.0);
}

// Each settings label shows whole in its 118-wide column: one that does not fit on a line wraps
// and its row grows, none is cut short.
TEST_F(BloqueDeLlamadaPrueba, LasEtiquetasDelBloqueSeLeenEnteras) {
    crear();
    ASSERT_NE(bloque(), nullptr);
    // Counted because the loop would pass without checking anything if the labels' object name
    // changed.
    int cuantas = 0;
    for (QWidget* w : bloque()->findChildren<QWidget*>(QStringLiteral("rotuloDeAjuste"))) {
        ++cuantas;
        const QFontMetricsF m(Fichas::Tipo::texto(12.5, Fichas::Tipo::Peso::regular));
        // The height the text needs when wrapped at the label's real width; the 1000 is just room
        // to grow downwards.
        const QRectF necesita =
            m.boundingRect(QRectF(0, 0, w->width(), 1000), Qt::AlignLeft | Qt::TextWordWrap, w->accessibleName());
        EXPECT_EQ(w->width(), 118) << w->accessibleName().toStdString();
        EXPECT_LE(necesita.width(), w->width()) << w->accessibleName().toStdString();
        // Half a unit is allowed for measures that are not whole, as the widget's height is.
        EXPECT_LE(necesita.height(), w->height() + 0.5) << w->accessibleName().toStdString();
        EXPECT_LE(w->height(), w->parentWidget()->height()) << w->accessibleName().toStdString();
    }
    EXPECT_NE(reglasPorNombre(bloque(), QStringLiteral("Cuentan como reunión")), nullptr);
    EXPECT_GE(cuantas, 6);
}

TEST_F(BloqueDeLlamadaPrueba, ElMenuDeReuniones) {
    // The arguments are fixed to an empty list while the menu is tested and given back at the end,
    // since they are shared beyond this fixture.
    Almacen::fijarArgumentos(std::vector<std::string>{});
    crear();
    seccion->fijarAncla("reuniones", QRectF(500, 150, 60, 18));
    clic(hallar(QStringLiteral("cambiarReuniones"), bloque()));
    QWidget* panel = MenuFlotante::compartido().panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->width(), 300);
    pruebas::retratar(*panel, QStringLiteral("reglas-menu-reuniones"));
    const QString discord = QString::fromStdString(Almacen::nombreBonito("discord"));
    clic(reglasPorNombre(panel, discord));
    // Discord counted as a meeting before, so the first click records "false".
    EXPECT_EQ(acciones.llamadas, (std::vector<std::string>{"contarComoReunion discord false", "revisarReglas"}));
    EXPECT_EQ(MenuFlotante::compartido().panel(), nullptr);

    // Unticked, it is offered below the divider, and a click there ticks it again.
    almacen->contarComoReunion("discord", false);
    acciones.llamadas.clear();
    seccion->abrirMenuDeReuniones();
    panel = MenuFlotante::compartido().panel();
    ASSERT_NE(panel, nullptr);
    clic(reglasPorNombre(panel, discord));
    EXPECT_EQ(acciones.llamadas, (std::vector<std::string>{"contarComoReunion discord true", "revisarReglas"}));
    Almacen::fijarArgumentos(std::nullopt);
}

// ---- The rail: who decides now, and the what-if case ----

std::vector<std::string> reglasTrazasMarcadas(QWidget* riel) {
    // Names of the visible traces marked as the winner. Tests compare the whole list, so two
    // winners at once would fail.
    std::vector<std::string> r;
    for (auto* w : riel->findChildren<QWidget*>())
        if (w->objectName().startsWith(QLatin1String("traza:")) && w->property("gano").toBool() && w->isVisibleTo(riel))
            r.push_back(w->objectName().toStdString());
    return r;
}

TEST_F(SeccionReglasPrueba, ElRielDiceQuienManda) {
    almacen->fijarReglas({pruebas::reglaDelUsuario("com.spotify.client", "Spotify", "pelicula")});
    // The second app has no identifier, so its trace is keyed by its name: "traza:app:mpv".
    sonando = {{"com.spotify.client", "Spotify", 11}, {"", "mpv", 12}};
    crear(1100, 980);
    ASSERT_TRUE(seccion->hayRiel());
    asentar();
    // The rail itself stays through a refresh and just its contents change, so this pointer also
    // serves after the call begins.
    QWidget* riel = seccion->riel();
    for (const char* id : {"traza:salida", "traza:app:com.spotify.client", "traza:app:mpv", "traza:llamada"})
        EXPECT_NE(riel->findChild<QWidget*>(QString::fromLatin1(id)), nullptr) << id;
    EXPECT_EQ(reglasTrazasMarcadas(riel), (std::vector<std::string>{"traza:app:com.spotify.client"}));
    EXPECT_NE(riel->findChild<QWidget*>(QStringLiteral("simulador")), nullptr);
    pruebas::retratar(*seccion, QStringLiteral("reglas-riel"));

    enLlamada = "Videollamada";
    seccion->refrescar();
    asentar();
    // The app is still sounding and its rule still exists, but the call goes before it, and just
    // one trace is marked.
    EXPECT_EQ(reglasTrazasMarcadas(riel), (std::vector<std::string>{"traza:llamada"}));
    pruebas::retratar(*seccion, QStringLiteral("reglas-riel-llamada"));
    EXPECT_TRUE(acciones.llamadas.empty());
}

TEST_F(SeccionReglasPrueba, ElSimuladorNoEscribeNada) {
    crear(1100, 980);
    asentar();
    // The same name that `SetUp` gave the controller's store.
    const auto archivo = std::filesystem::path(std::getenv("HOME")) /
                         (std::string("reglas-") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json");
    const auto leer = [&archivo] {
        std::ifstream f(archivo, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    };
    const std::string antes = leer();
    // A file that could not be read gives an empty text, and two empty texts would compare equal
    // at the end.
    ASSERT_FALSE(antes.empty());
    QWidget* riel = seccion->riel();
    auto* veredicto = riel->findChild<QLabel*>(QStringLiteral("textoDelVeredicto"));
    ASSERT_NE(veredicto, nullptr);
    pruebas::retratar(*riel, QStringLiteral("reglas-simulador"));

    auto* fila = riel->findChild<QWidget*>(QStringLiteral("condicion:noche"));
    ASSERT_NE(fila, nullptr);
    auto toggles = pruebas::buscarControles<EqToggle>(fila);
    ASSERT_EQ(toggles.size(), 1U);
    clic(toggles[0]);
    asentar();
    // The case holds just the switch that was touched, and it lives in the section, not in the
    // store.
    EXPECT_EQ(seccion->caso(), (ModeloDeReglas::Caso{{"noche", true}}));
    // The verdict is drawn again after the click, so its label is searched anew.
    veredicto = riel->findChild<QLabel*>(QStringLiteral("textoDelVeredicto"));
    ASSERT_NE(veredicto, nullptr);
    // Nothing sounds in this case and no call is on, so the night is what decides.
    EXPECT_TRUE(veredicto->text().endsWith(QStringLiteral(": es de noche y nada más suena"))) << veredicto->text().toStdString();
    EXPECT_EQ(riel->findChild<QWidget*>(QStringLiteral("perfilDelCaso"))->accessibleName(),
              QString::fromStdString(Perfil::noche().nombre()));
    pruebas::retratar(*riel, QStringLiteral("reglas-simulador-noche"));

    // Many refreshes and readings of the traces and the verdict, none of which may reach the disk.
    for (int i = 0; i < 100; ++i) {
        seccion->refrescar();
        (void)seccion->trazas();
        (void)seccion->veredicto();
    }
    asentar();
    // The whole content is compared, so any change in the saved text would show.
    EXPECT_EQ(leer(), antes);
    EXPECT_TRUE(acciones.llamadas.empty());
}

// ---- Number badges, hour pickers, a drag that loses its row, closing a base list ----

// The badge drawn alone on a transparent canvas: exact fill and ink, no window behind.
QImage dibujoDe(QWidget* w) {
    QImage imagen(w->size(), QImage::Format_ARGB32_Premultiplied);
    imagen.fill(Qt::transparent);
    QPainter p(&imagen);
    // Only `DrawChildren` is passed, without the window background, so what the badge does not
    // paint stays transparent.
    w->render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
    return imagen;
}
// Pixels with an alpha of 200 or less are skipped: the soft edges of a figure are mixed with what
// lies under them and could match by chance.
bool algunPixelParecido(const QImage& imagen, const QColor& color, int tolerancia) {
    for (int y = 0; y < imagen.height(); ++y)
        for (int x = 0; x < imagen.width(); ++x) {
            const QColor c = imagen.pixelColor(x, y);
            if (c.alpha() > 200 && pruebas::parecido(c, color, tolerancia)) return true;
        }
    return false;
}

TEST_F(SeccionReglasPrueba, LaCifraDeLaFilaQueMandaLlevaElAcento) {
    almacen->fijarReglas({pruebas::reglaDeFabrica("com.spotify.client", "musica"), pruebas::reglaDeFabrica("org.juego", "juego")});
    // Spotify sounds and belongs to the music group, so that row decides and the game's, with none
    // of its apps sounding, is the plain one to compare with.
    sonando = {{"com.spotify.client", "Spotify", 11}};
    crear();
    ASSERT_TRUE(seccion->fila("fabrica:musica")->property("manda").toBool());
    ASSERT_FALSE(seccion->fila("fabrica:juego")->property("manda").toBool());
    auto* manda = seccion->fila("fabrica:musica")->findChild<QWidget*>(QStringLiteral("numero"));
    auto* otra = seccion->fila("fabrica:juego")->findChild<QWidget*>(QStringLiteral("numero"));
    ASSERT_NE(manda, nullptr);
    ASSERT_NE(otra, nullptr);
    const QImage a = dibujoDe(manda);
    const QImage b = dibujoDe(otra);
    // Left of the figure, halfway down: the fill.
    const QColor acento = Fichas::acento().en(manda);
    // Close to the accent in the lit badge, within 8, and far from it in the plain one, by more
    // than 40.
    EXPECT_TRUE(pruebas::parecido(a.pixelColor(3, 9), acento, 8));
    EXPECT_FALSE(pruebas::parecido(b.pixelColor(3, 9), acento, 40));
    const QColor control = Fichas::control.en(otra);
    EXPECT_TRUE(pruebas::parecido(b.pixelColor(3, 9), control, 8)) << b.pixelColor(3, 9).name().toStdString();
    // The opacity is checked as well, which is why the badge was drawn on a transparent canvas.
    EXPECT_NEAR(b.pixelColor(3, 9).alphaF(), control.alphaF(), 0.02);
    // The hairline: the plain badge's top edge is another colour than its fill; the lit one has none.
    EXPECT_GT(std::abs(qGray(b.pixelColor(9, 0).rgb()) - qGray(b.pixelColor(3, 9).rgb())), 12);
    // The lit badge has the accent up to its top edge.
    EXPECT_TRUE(pruebas::parecido(a.pixelColor(9, 0), acento, 12));
    // The figure's ink.
    EXPECT_TRUE(algunPixelParecido(a, Fichas::acentoTinta().en(manda), 30));
    EXPECT_TRUE(algunPixelParecido(b, Fichas::texto3.en(otra), 30));
}

TEST_F(SeccionReglasPrueba, LosSelectoresDeHoraListanLasVeinticuatroHaciaArriba) {
    noche(22, 7);
    crear();
    auto selectores = pruebas::buscarControles<EqDesplegable>(seccion->fila("noche"));
    ASSERT_EQ(selectores.size(), 2U);
    for (auto* selector : selectores) {
        selector->abrir();
        QApplication::processEvents();
        QWidget* lista = selector->lista();
        ASSERT_NE(lista, nullptr);
        std::vector<QString> horas;
        for (auto* fila : lista->findChildren<QWidget*>())
            if (fila->property("zunarOpcion").isValid()) {
                auto* texto = fila->findChild<QWidget*>();
                ASSERT_NE(texto, nullptr);
                horas.push_back(texto->accessibleName());
            }
        std::vector<QString> esperadas;
        // From "00:00" to "23:00". Comparing whole lists checks the order and that none is missing
        // or repeated.
        for (int h = 0; h < 24; ++h) esperadas.push_back(QString::asprintf("%02d:00", h));
        EXPECT_EQ(horas, esperadas);
        // Six rows show; the list opens upwards, its bottom 4 above the picker.
        EXPECT_EQ(lista->height(), static_cast<int>(EqDesplegable::altoDeLaLista(6, 24)));
        // Written out, six rows of 30 and 8 more make 188; the other 18 hours are reached by
        // scrolling.
        EXPECT_EQ(lista->height(), 6 * 30 + 8);
        // `QRect::bottom` is the last row inside the rectangle, so 1 is added to get the real
        // edge, and then the gap of 4.
        EXPECT_EQ(lista->geometry().bottom() + 1 + 4, selector->mapTo(selector->window(), QPoint(0, 0)).y());
        // Closed before the next picker is opened, so one list at a time is measured.
        selector->cerrar();
    }
}

TEST_F(SeccionReglasPrueba, UnArrastreCuyaFilaSeQuitoSoloTermina) {
    const auto [reglas, asa, fin] = arrastrarLaPrimeraDeTres();
    ASSERT_NE(asa, nullptr);
    ASSERT_TRUE(seccion->arrastre());
    // Removed elsewhere while the pointer still holds it.
    almacen->fijarReglas({reglas[1], reglas[2]});
    // The release goes to the handle taken before the removal, so `asentar` has to wait until
    // after it: running the pending deletions could take the handle away.
    pruebas::ratonEnPantalla(asa, QEvent::MouseButtonRelease, fin);
    asentar();
    EXPECT_EQ(seccion->arrastre(), std::nullopt);
    // The drag ends without writing, since there is no row left to move.
    EXPECT_TRUE(acciones.llamadas.empty());
    EXPECT_TRUE(almacen->ordenDeGrupos().empty());
    EXPECT_EQ(seccion->fila("regla:" + reglas[0].id.texto()), nullptr);
    std::vector<QString> numeros;
    for (const auto& r : {reglas[1], reglas[2]})
        numeros.push_back(seccion->fila("regla:" + r.id.texto())->findChild<QWidget*>(QStringLiteral("numero"))->accessibleName());
    // The rows left close up: the call keeps 1 and they take 2 and 3.
    EXPECT_EQ(numeros, (std::vector<QString>{"2", "3"}));
}

// Escape or a press outside closes a base list and runs its closing once: the tab forgets it,
// and a list opened right after is not closed by the first one's late closing.
TEST_F(SeccionReglasPrueba, EscapeOUnClicFueraCierranLaListaDeBase) {
    crear();
    const std::string base = "base:uid-altavoces";
    seccion->fijarAncla(QString::fromStdString(base), QRectF(600, 200, 136, 28));
    seccion->fijarAncla(QStringLiteral("noche"), QRectF(600, 300, 136, 28));
    // Two ways of closing, run in turn against the same list: the Escape key and a press on the
    // board.
    const std::function<void()> cierres[] = {
        [] { QTest::keyClick(MenuFlotante::compartido().panel(), Qt::Key_Escape); },
        [this] {
            // An old board may still be waiting for its deletion, and the press has to land on the
            // one in view.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            auto* tablero = hallar(QStringLiteral("tablero"));
            ASSERT_NE(tablero, nullptr);
            const QPoint dentro(4, 4);
            // The point has to lie outside the panel, or the press would not be one outside it.
            ASSERT_FALSE(MenuFlotante::compartido().panel()->frameGeometry().contains(tablero->mapToGlobal(dentro)));
            QTest::mousePress(tablero, Qt::LeftButton, {}, dentro);
            QTest::mouseRelease(tablero, Qt::LeftButton, {}, dentro);
        },
    };
    for (const auto& cerrar : cierres) {
        seccion->pulsarCombo(base);
        ASSERT_EQ(seccion->desplegable(), base);
        ASSERT_NE(MenuFlotante::compartido().panel(), nullptr);
        cerrar();
        EXPECT_EQ(seccion->desplegable(), std::nullopt);
        EXPECT_EQ(MenuFlotante::compartido().panel(), nullptr);
        // Opened without settling first, so a closing left over from the base list would arrive
        // now and shut the wrong menu.
        seccion->pulsarCombo("noche");
        asentar();
        EXPECT_EQ(seccion->desplegable(), "noche");
        EXPECT_NE(MenuFlotante::compartido().panel(), nullptr);
        // Closing through the shared menu, and not through the section, must also make the section
        // forget its open combo.
        MenuFlotante::compartido().cerrar();
        asentar();
        EXPECT_EQ(seccion->desplegable(), std::nullopt);
    }
    EXPECT_TRUE(acciones.llamadas.empty());
}

}  // namespace
}  // namespace zunar
