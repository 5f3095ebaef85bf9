// The General page: crossfade, language and relaunch, login, the two consents and the preview card.
#include "Negocio/ArranqueAlIniciar.h"
#include "Negocio/Presencia.h"
#include "Plataforma/Informes.h"
#include "Plataforma/Preferencias.h"
#include "SistemaDeDiseno/EqDesplegable.h"
#include "SistemaDeDiseno/Retratos.h"
#include "apoyo/FuenteDeTeclasDePrueba.h"
#include "apoyo/PaginaDeAjustesConSistema.h"
#include "apoyo/Retrato.h"
#include "apoyo/TransporteDePrueba.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPlainTextEdit>

#include <filesystem>
#include <fstream>

namespace zunar {
namespace {

using S = VentanaAjustes::Seccion;
using V = VistaDeAjustes;

// Starts each test with both consents neither given nor asked about, and puts back what the tests
// replace outside the fixture: the relaunch steps and the autostart folder.
class PaginaGeneral : public pruebas::PaginaConSistema {
protected:
    void SetUp() override {
        PaginaConSistema::SetUp();
        // The keys are removed, not set to false: "never asked" is an absent value.
        for (const char* k :
             {Informes::claveActivo, Informes::clavePreguntado, Presencia::claveActivo, Presencia::clavePreguntado})
            Preferencias::estandar().quitar(k);
        // The relaunch steps are handed out by reference and shared, so a copy is kept to put
        // back.
        anterior = V::relanzamiento();
    }
    void TearDown() override {
        // The steps a test installs capture its local variables, which are gone by now; leaving
        // them would let a later relaunch call into dead references.
        V::relanzamiento() = anterior;
        std::error_code ec;
        // The error code keeps a missing folder from throwing during teardown.
        std::filesystem::remove_all(ArranqueAlIniciar::archivo().parent_path(), ec);
        PaginaConSistema::TearDown();
    }
    QString textoDe(const char* nombre) const { return en(nombre)->accessibleName(); }
    V::Relanzamiento anterior;
    // Receives the requests the program sends, so a test can look at them in transporte.
    pruebas::ConTransporteDePrueba red;
};

TEST_F(PaginaGeneral, CruceEntreCurvas) {
    // 150 is not what segment 1 stores, yet it is shown as that segment. Clicking the segment that
    // already looks chosen must therefore still write 200.
    almacen->fijarCruceMs(150);
    EXPECT_EQ(V::indiceDeCruce(almacen->cruceMs()), 1);
    abrir(S::general);
    segmento("segmentoDeCruce", 1);  // no coordinator yet: stored only
    EXPECT_EQ(almacen->cruceMs(), 200);

    arrancar();
    abrir(S::general);
    int avisos = 0;
    // Tied to the view, so the connection ends with it and cannot outlive the counter by way of a
    // later page.
    QObject::connect(almacen.get(), &Almacen::cambio, vista.get(), [&](Almacen::Propiedad) { ++avisos; });
    // Reads and drops whatever was pushed up to here, so the next check speaks only for the click
    // that follows.
    empujado();
    segmento("segmentoDeCruce", 1);  // the stored one again: pushed, nobody told
    EXPECT_TRUE(empujado());
    EXPECT_EQ(avisos, 0);
    segmento("segmentoDeCruce", 2);
    EXPECT_EQ(almacen->cruceMs(), 400);
    // The store holds milliseconds and the engine seconds: 400 arrives as 0.4.
    EXPECT_FLOAT_EQ(motor().mandos().cruce.load(), 0.4f);
    EXPECT_TRUE(empujado());
    EXPECT_EQ(avisos, 1);
}

TEST_F(PaginaGeneral, IdiomaYReabrir) {
    EXPECT_EQ(V::idiomas().size(), 7u);
    QStringList nombres;
    for (const auto& i : V::idiomas()) nombres << i.nombre;
    EXPECT_EQ(nombres, (QStringList{"Sistema", "Español", "English", "Português", "Deutsch", "日本語", "한국어"}));
    // An id outside the list has no entry, and its label falls back to the system one instead of
    // being blank.
    EXPECT_EQ(V::idDeIdioma(std::string("xx")), std::nullopt);
    EXPECT_EQ(V::etiquetaDeIdioma(std::string("xx")), QStringLiteral("Sistema"));
    EXPECT_EQ(V::etiquetaDeIdioma(std::string("pt-BR")), QStringLiteral("Português"));

    Retratos::fijarEnCurso(true);
    V& v = abrir(S::general);
    pruebas::retratar(v, QStringLiteral("ajustes-general"));
    // The relaunch button stays hidden until the language is changed.
    EXPECT_FALSE(en("reabrir")->isVisibleTo(&v));
    auto* desplegable = static_cast<EqDesplegable*>(en("desplegableDeIdioma"));
    desplegable->abrir();
    ASSERT_NE(desplegable->filaDe(QStringLiteral("en")), nullptr);
    QTest::mouseClick(desplegable->filaDe(QStringLiteral("en")), Qt::LeftButton);
    EXPECT_EQ(almacen->idioma(), std::optional<std::string>("en"));
    // The pick is written twice: as the program's own setting and as the first entry of the
    // languages list.
    ASSERT_TRUE(baul->lista(Almacen::llaveDeIdiomas).has_value());
    EXPECT_EQ(*(*baul->lista(Almacen::llaveDeIdiomas))[0].comoTexto(), "en");
    EXPECT_TRUE(en("reabrir")->isVisibleTo(&v));
    EXPECT_EQ(detalle("Idioma"), QStringLiteral("Se aplica al volver a abrir Zunar"));
    // The condition never holds, so this is a plain wait of 300 ms with events running before the
    // portrait is taken.
    pruebas::esperarEventos([] { return false; }, std::chrono::milliseconds(300));
    pruebas::retratar(v, QStringLiteral("ajustes-general-reabrir"));
    desplegable->abrir();
    QTest::mouseClick(desplegable->filaDe(QStringLiteral("sistema")), Qt::LeftButton);
    EXPECT_EQ(almacen->idioma(), std::nullopt);
    // Going back to the system language removes the list altogether; a leftover one would still
    // override the system's.
    EXPECT_FALSE(baul->lista(Almacen::llaveDeIdiomas).has_value());
    Retratos::fijarEnCurso(false);

    // Relaunch: the lock is given up first; this copy quits only when the new one started.
    std::vector<std::string> pasos;
    bool arranca = true;
    // The four steps are, in order, give up the lock, launch, take the lock back and quit. The
    // launch reads arranca by reference, so the second run can fail with the same steps.
    V::relanzamiento() = {[&] { pasos.push_back("soltar"); },
                          [&] {
                              pasos.push_back("lanzar");
                              return arranca;
                          },
                          [&] { pasos.push_back("retomar"); }, [&] { pasos.push_back("salir"); }};
    QTest::mouseClick(static_cast<QAbstractButton*>(en("reabrir")), Qt::LeftButton);
    EXPECT_EQ(pasos, (std::vector<std::string>{"soltar", "lanzar", "salir"}));
    pasos.clear();
    arranca = false;
    EXPECT_FALSE(V::reabrir());
    // When the launch fails this copy takes the lock back and does not quit, so the program is
    // never left with no copy running.
    EXPECT_EQ(pasos, (std::vector<std::string>{"soltar", "lanzar", "retomar"}));
}

TEST_F(PaginaGeneral, AbrirAlIniciarSesion) {
    abrir(S::general);
    QTest::mouseClick(static_cast<QAbstractButton*>(en("interruptorDeArranque")), Qt::LeftButton);
    EXPECT_TRUE(std::filesystem::exists(ArranqueAlIniciar::archivo()));
    // The file on disk and the state the page shows are checked apart, as one could change without
    // the other.
    EXPECT_TRUE(vista->estado().arranqueAlIniciar);
    QTest::mouseClick(static_cast<QAbstractButton*>(en("interruptorDeArranque")), Qt::LeftButton);
    EXPECT_FALSE(vista->estado().arranqueAlIniciar);
    // A folder that cannot be made: the switch falls back off.
    const auto carpeta = ArranqueAlIniciar::archivo().parent_path();
    // The folder has to go first: a file cannot be opened for writing at a path that is a
    // directory.
    std::filesystem::remove_all(carpeta);
    // A regular file now sits where the folder should be, so the folder cannot be created and
    // turning the switch on fails.
    std::ofstream(carpeta) << "no soy una carpeta";
    QTest::mouseClick(static_cast<QAbstractButton*>(en("interruptorDeArranque")), Qt::LeftButton);
    EXPECT_FALSE(vista->estado().arranqueAlIniciar);
    // Leaves the path free again for whatever needs the folder next.
    std::filesystem::remove(carpeta);
}

TEST_F(PaginaGeneral, LosConsentimientosYLaVistaPrevia) {
    Preferencias& p = Preferencias::estandar();
    Retratos::fijarEnCurso(true);
    V& v = abrir(S::general);
    EXPECT_EQ(detalle("Mandar lo que se rompe"),
              QStringLiteral("Apagado. Las notas se quedan en tu equipo y no salen."));
    QTest::mouseClick(static_cast<QAbstractButton*>(en("interruptorDeInformes")), Qt::LeftButton);
    EXPECT_EQ(p.booleano(Informes::claveActivo), std::optional<bool>(true));
    // Using the switch also counts as having answered the question, so both keys are written.
    EXPECT_EQ(p.booleano(Informes::clavePreguntado), std::optional<bool>(true));
    EXPECT_EQ(detalle("Mandar lo que se rompe"), V::detalleDeInformes(true));
    // Off deletes nothing.
    std::filesystem::create_directories(Informes::carpeta());
    // The temporary stream closes at the end of this statement, so the file is on disk before the
    // switch is clicked.
    std::ofstream(Informes::carpeta() / "guardado.txt") << "x";
    QTest::mouseClick(static_cast<QAbstractButton*>(en("interruptorDeInformes")), Qt::LeftButton);
    EXPECT_EQ(p.booleano(Informes::claveActivo), std::optional<bool>(false));
    EXPECT_TRUE(std::filesystem::exists(Informes::carpeta() / "guardado.txt"));

    // The usage count sends today's count at once.
    QTest::mouseClick(static_cast<QAbstractButton*>(en("interruptorDePresencia")), Qt::LeftButton);
    EXPECT_EQ(p.booleano(Presencia::claveActivo), std::optional<bool>(true));
    EXPECT_EQ(p.booleano(Presencia::clavePreguntado), std::optional<bool>(true));
    EXPECT_EQ(detalle("Contar este equipo"), V::detalleDePresencia(true));
    // The request goes out while events run, not within the click, so it is waited for.
    EXPECT_TRUE(pruebas::esperarEventos([&] { return !red.transporte->peticiones().empty(); }));

    // A key set elsewhere shows the next time the page is shown.
    p.fijarBooleano(Informes::claveActivo, true);
    v.fijarSeccion(S::sonido);
    v.fijarSeccion(S::general);
    EXPECT_EQ(detalle("Mandar lo que se rompe"), V::detalleDeInformes(true));

    // The usage preview, then the crash one: each its own text, exactly; "Copiar" copies it.
    QTest::mouseClick(static_cast<QAbstractButton*>(en("ver-presencia")), Qt::LeftButton);
    // Searches again on each call, because every sheet brings its own text widget and a pointer
    // kept from a closed one would be stale.
    auto texto = [&] { return pruebas::llamados(&v, QStringLiteral("textoDeLaHoja")); };
    ASSERT_EQ(texto().size(), 1u);
    EXPECT_EQ(static_cast<QPlainTextEdit*>(texto()[0])->toPlainText(),
              QString::fromStdString(Presencia::loQueSeEnviaria()));
    // Without wrapping, the line breaks seen are those of the text itself.
    EXPECT_EQ(static_cast<QPlainTextEdit*>(texto()[0])->lineWrapMode(), QPlainTextEdit::NoWrap);
    pruebas::retratar(v, QStringLiteral("ajustes-conteo"));
    QTest::mouseClick(pruebas::llamados(&v, QStringLiteral("cerrarLaHoja"))[0], Qt::LeftButton);
    // The sheet does not vanish within the click. Opening the next one before it is gone could
    // make the search find the old text.
    EXPECT_TRUE(pruebas::esperarEventos([&] { return v.hoja() == nullptr; }));

    QTest::mouseClick(static_cast<QAbstractButton*>(en("ver-informes")), Qt::LeftButton);
    const QString informe = QString::fromStdString(Informes::loQueSeEnviaria());
    EXPECT_EQ(static_cast<QPlainTextEdit*>(texto()[0])->toPlainText(), informe);
    EXPECT_EQ(pruebas::llamados(&v, QStringLiteral("subtituloDeLaHoja"))[0]->accessibleName(),
              QStringLiteral("Esto es todo, tal cual sale de tu equipo"));
    pruebas::retratar(v, QStringLiteral("ajustes-informes"));
    QTest::mouseClick(pruebas::llamados(&v, QStringLiteral("copiarLaHoja"))[0], Qt::LeftButton);
    // Compared with the same text the sheet shows, so what is copied is exactly what was
    // previewed.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), informe);
    QTest::mouseClick(pruebas::llamados(&v, QStringLiteral("cerrarLaHoja"))[0], Qt::LeftButton);
    EXPECT_TRUE(pruebas::esperarEventos([&] { return v.hoja() == nullptr; }));

    // "Olvidar" forgets the installation number: the next preview has a new one.
    const auto antes = p.texto(Informes::claveInstalacion);
    ASSERT_TRUE(antes.has_value());
    QTest::mouseClick(static_cast<QAbstractButton*>(en("olvidar-informes")), Qt::LeftButton);
    EXPECT_FALSE(p.texto(Informes::claveInstalacion).has_value());
    QTest::mouseClick(static_cast<QAbstractButton*>(en("ver-informes")), Qt::LeftButton);
    // Forgetting left the key absent; opening the preview makes and stores a new number, and the
    // text shown must carry that same one.
    const auto despues = p.texto(Informes::claveInstalacion);
    ASSERT_TRUE(despues.has_value());
    EXPECT_NE(*despues, *antes);
    EXPECT_TRUE(static_cast<QPlainTextEdit*>(texto()[0])->toPlainText().contains(QString::fromStdString(*despues)));
    Retratos::fijarEnCurso(false);
}

// A row keeps its height when the page is built again while shown (a pick rebuilds it).
TEST_F(PaginaGeneral, LasFilasNoCrecenAlRehacerLaPagina) {
    abrir(S::general);
    // Lets the first layout finish, so the heights taken next are the settled ones.
    QCoreApplication::processEvents();
    const int antes = fila("Cruce entre curvas")->height();
    // Neither click below touches this permission row, so any growth would come from the rebuild
    // alone.
    const int antesPermiso = fila("Micrófono")->height();
    segmento("segmentoDeCruce", 2);
    clic("interruptorDeInformes");
    // Rebuilding and laying out can post further events, so one pass might measure a row halfway.
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    // The row is looked up again, as the rebuild may have replaced the widget measured before.
    EXPECT_EQ(fila("Cruce entre curvas")->height(), antes);
    EXPECT_EQ(fila("Micrófono")->height(), antesPermiso);
}

// Whether any installed font, whatever script it claims, has every character of the text.
bool algunaFuenteLoDibuja(const QString& texto) {
    // Whole code points, so a character that takes two UTF-16 units is looked up as one.
    const auto letras = texto.toUcs4();
    for (const QString& familia : QFontDatabase::families()) {
        const QFontMetrics m{QFont(familia)};
        if (std::all_of(letras.begin(), letras.end(), [&](auto c) { return m.inFontUcs4(c); })) return true;
    }
    // One family must have all the characters; two that cover the text between them do not count.
    return false;
}

// The widget of that name in a row that is not hidden.
QWidget* mostrado(QWidget* fila, const char* nombre) {
    // Several widgets in a row may share the name. isHidden looks at each one's own flag, not at
    // whether its window is on screen.
    for (QWidget* w : pruebas::llamados(fila, QString::fromUtf8(nombre)))
        if (!w->isHidden()) return w;
    return nullptr;
}

// A language name no font can draw would show as empty boxes: it reads in Latin letters instead.
TEST_F(PaginaGeneral, UnNombreQueNingunaFuenteDibujaSeLeeEnLetrasLatinas) {
    // With the fonts of this machine, each name is shown in its own script exactly when it can be.
    for (const auto& i : V::idiomas()) {
        const QString visto = V::nombreVisible(i);
        EXPECT_TRUE(algunaFuenteLoDibuja(visto)) << visto.toStdString();
        // Compares two yes-or-no answers, so it fails both when a drawable name is replaced and
        // when one that cannot be drawn is kept.
        EXPECT_EQ(visto == i.nombre, algunaFuenteLoDibuja(i.nombre)) << i.nombre.toStdString();
    }

    // The check is shared and replaced below by one that refers to this test's table, so the
    // original is kept to put back.
    const auto propio = V::sePuedeDibujar();
    struct Caso {
        bool dibujable;
        QStringList nombres;
    };
    // The replaced check answers the same for every text. With "no", only the last two names
    // change; those already in Latin letters stay, accents included.
    const Caso casos[] = {
        {true, {"Sistema", "Español", "English", "Português", "Deutsch", "日本語", "한국어"}},
        {false, {"Sistema", "Español", "English", "Português", "Deutsch", "Nihongo", "Hangugeo"}},
    };
    for (const auto& c : casos) {
        V::sePuedeDibujar() = [&](const QString&) { return c.dibujable; };
        QStringList vistos;
        for (const auto& i : V::idiomas()) vistos << V::nombreVisible(i);
        EXPECT_EQ(vistos, c.nombres);
        // The list and the closed drop-down show the same names.
        almacen->fijarIdioma(std::string("ja"));
        // Place 5 is Japanese, the language just stored; place 6, checked further down, is Korean
        // in the open list.
        EXPECT_EQ(V::etiquetaDeIdioma(almacen->idioma()), c.nombres[5]);
        abrir(S::general);
        auto* desplegable = static_cast<EqDesplegable*>(en("desplegableDeIdioma"));
        desplegable->abrir();
        ASSERT_NE(desplegable->filaDe(QStringLiteral("ko")), nullptr);
        QString enLaLista;
        // The row's text is the first accessible name found among its descendants.
        for (QWidget* w : desplegable->filaDe(QStringLiteral("ko"))->findChildren<QWidget*>())
            if (enLaLista.isEmpty()) enLaLista = w->accessibleName();
        EXPECT_EQ(enLaLista, c.nombres[6]);
        if (!c.dibujable) {
            Retratos::fijarEnCurso(true);
            pruebas::retratar(*vista, QStringLiteral("ajustes-idiomas-sin-cjk"));
            Retratos::fijarEnCurso(false);
        }
        desplegable->cerrar();
    }
    V::sePuedeDibujar() = propio;
    almacen->fijarIdioma(std::nullopt);
}

// "Dar permiso" on system audio runs the tap test; a grant starts the engine once, and only when
// the coordinator exists.
TEST_F(PaginaGeneral, DarPermisoDeAudioEnciendeUnaVezSoloConCoordinadorYSiSeConcede) {
    struct Caso {
        bool coordinador;
        Sim::Permiso captura;
        Permisos::Estado resultado;
        int encendidos;
    };
    // The order matters: the case without a coordinator has to come first, because once one exists
    // it stays for the cases after it.
    const Caso casos[] = {
        {false, Sim::Permiso::concedido, Permisos::Estado::concedido, 0},
        {true, Sim::Permiso::negado, Permisos::Estado::negado, 0},
        {true, Sim::Permiso::concedido, Permisos::Estado::concedido, 1},
    };
    for (const auto& c : casos) {
        // True only in the second case, so the program is started once and the third case reuses
        // its coordinator.
        if (c.coordinador && facade->sistema() == nullptr) {
            // The engine could not start for want of the permission: what the row is there to mend.
            sistema->fijarPermiso(Sim::QuePermiso::capturaDeAudio, Sim::Permiso::negado);
            arrancar();
            // An engine already running would make the count of starts below meaningless.
            ASSERT_FALSE(facade->motorAndando());
        }
        sistema->fijarPermiso(Sim::QuePermiso::capturaDeAudio, c.captura);
        // The case before left a decided answer; only an undecided permission gives the "Dar
        // permiso" link this test clicks.
        Permisos::compartido().fijarAudioDelSistema(Permisos::Estado::sinDecidir);
        abrir(S::general);
        int encendidos = 0;
        // The same notice can also tell of the engine stopping, so only those that find it running
        // are counted. The connection ends with this view.
        QObject::connect(facade.get(), &ZunarFacade::cambio, vista.get(), [&](ZunarFacade::Campo campo) {
            if (campo == ZunarFacade::Campo::motorAndando && facade->motorAndando()) ++encendidos;
        });
        // The simulated system keeps its requests across cases, so each case is measured by the
        // difference: 1 when the engine starts, 0 otherwise.
        const auto agregados = sistema->agregadosPedidos().size();
        QWidget* enlace = mostrado(fila("Oír el audio del sistema"), "enlaceDePermiso");
        ASSERT_NE(enlace, nullptr);
        EXPECT_EQ(enlace->accessibleName(), QStringLiteral("Dar permiso"));
        QTest::mouseClick(enlace, Qt::LeftButton);
        // The answer of the tap test arrives later, through events, and not within the click.
        ASSERT_TRUE(esperar([&] { return Permisos::compartido().audioDelSistema() == c.resultado; }));
        // The engine's start runs on the program's clock.
        for (int i = 0; c.coordinador && i < 8; ++i) avanzar(0.5);
        EXPECT_EQ(encendidos, c.encendidos);
        EXPECT_EQ(facade->motorAndando(), c.encendidos > 0);
        EXPECT_EQ(sistema->agregadosPedidos().size() - agregados, static_cast<std::size_t>(c.encendidos));
        // The row follows the answer.
        QWidget* palabra = mostrado(fila("Oír el audio del sistema"), "palabraDelEstatus");
        ASSERT_NE(palabra, nullptr);
        EXPECT_EQ(palabra->accessibleName(), V::modeloDePermiso(c.resultado).estatus.palabra.toUpper());
    }
    sistema->fijarPermiso(Sim::QuePermiso::capturaDeAudio, Sim::Permiso::concedido);
    Permisos::compartido().fijarAudioDelSistema(Permisos::Estado::sinDecidir);
}

// A link whose own click changes the permission at once (the key grabs are there) leaves the row
// redrawn, the link gone, and nothing of it used after.
TEST_F(PaginaGeneral, ElEnlaceQueCambiaElPermisoAlMomentoRehaceLaFila) {
    pruebas::FuenteDeTeclasDePrueba teclas;
    // With the grabs available, the click gets its answer at once, while the link's own click is
    // still being handled.
    teclas.puede = true;
    Permisos::compartido().fijarAccesibilidad(Permisos::Estado::sinDecidir);
    abrir(S::general);
    QWidget* enlace = mostrado(fila("Accesibilidad"), "enlaceDePermiso");
    ASSERT_NE(enlace, nullptr);
    // Becomes null when the widget is deleted, so its end can be checked without touching freed
    // memory.
    QPointer<QWidget> vigilado(enlace);
    QTest::mouseClick(enlace, Qt::LeftButton);
    EXPECT_EQ(Permisos::compartido().accesibilidad(), Permisos::Estado::concedido);
    // Deleted when the event loop gets back to it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The link must be gone by now, but deleted later and not inside its own click, where the code
    // still running would go on using it.
    EXPECT_TRUE(vigilado.isNull());
    EXPECT_TRUE(pruebas::llamados(fila("Accesibilidad"), QStringLiteral("enlaceDePermiso")).empty());
    // The permission is shared by the process, so it is left granted for the tests that follow.
    Permisos::compartido().fijarAccesibilidad(Permisos::Estado::concedido);
}

}  // namespace
}  // namespace zunar
