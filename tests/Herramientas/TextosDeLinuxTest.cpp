// Every screen speaks of a Linux desktop: no text drawn or carried by a widget names the other
// platform's products, its modifier key symbols or its settings panes. The screens are the
// portraits', plus every dialog and settings section, with the permissions refused so that the
// links to the desktop's settings show.
#include "Herramientas/Retratos.h"
#include "Negocio/Almacen/Almacen.h"
#include "Negocio/Atajos.h"
#include "Negocio/Dialogo.h"
#include "Nucleo/Permisos.h"
#include "Pantallas/Ajustes/VistaDeAjustes.h"
#include "Pantallas/Dialogos/VistaDeDialogo.h"
#include "Plataforma/Preferencias.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWidget>

#include <filesystem>
#include <memory>
#include <vector>

#include "apoyo/TextosPintados.h"

namespace zunar {
namespace {

namespace fs = std::filesystem;

// What a screen shows: the texts it paints and those its widgets carry.
QStringList textosDe(QWidget& vista) {
    // Painted texts come first, then those the child widgets carry, since a tooltip or an
    // accessible name may never be drawn. One text can therefore appear twice, once painted and
    // once carried.
    QStringList r;
    for (const auto& t : pruebas::textosPintados(vista)) r << t.texto;
    for (QWidget* w : vista.findChildren<QWidget*>()) {
        // isVisibleTo asks whether the child would show if vista did, so hidden children are
        // skipped without vista having to be on screen.
        if (!w->isVisibleTo(&vista)) continue;
        r << w->accessibleName() << w->toolTip();
        if (auto* l = qobject_cast<QLabel*>(w)) r << l->text();
        if (auto* b = qobject_cast<QAbstractButton*>(w)) r << b->text();
        if (auto* e = qobject_cast<QLineEdit*>(w)) r << e->text() << e->placeholderText();
    }
    // findChildren leaves out vista itself, so its own name and title are added here.
    r << vista.accessibleName() << vista.windowTitle();
    // Null and empty strings compare equal in Qt, so this drops both, and an empty list then means
    // that the screen has no text at all.
    r.removeAll(QString());
    return r;
}

// The other platform's products, key symbols and settings panes.
const QRegularExpression& ajeno() {
    // Built on the first call and reused after that. Matching is case-sensitive, and the word
    // bounds keep short names from matching inside longer words: "Mac" alone matches, "Macro" does
    // not, which is why MacBook has its own entry.
    static const QRegularExpression e(QStringLiteral(
        "[⌘⌥⌃⇧]|\\bMac\\b|MacBook|macOS|\\bApple\\b|iTunes|\\bIINA\\b|Safari|FaceTime|QuickTime|\\bFinder\\b|"
        "Spotlight|Launchpad|AppleScript|Core Audio|\\bMusic\\b|Ajustes del Sistema|Preferencias del Sistema|"
        "System Settings|System Preferences|Privacidad y seguridad|Privacy_|com\\.apple|IOProc|barra de menú|"
        "⌫|Micrófono y audio"));
    return e;
}

// Permissions and the portrait flag live outside the fixture, so SetUp changes them and TearDown
// puts them back for the tests that follow.
class TextosDeLinux : public ::testing::Test {
protected:
    void SetUp() override {
        auto& p = Permisos::compartido();
        // Read before the two calls below overwrite them.
        antes = {p.audioDelSistema(), p.microfono()};
        p.fijarAudioDelSistema(Permisos::Estado::negado);
        p.fijarMicrofono(Permisos::Estado::negado);
        Retratos::fijarEnCurso(true);
    }
    void TearDown() override {
        Retratos::fijarEnCurso(false);
        Permisos::compartido().fijarAudioDelSistema(antes.first);
        Permisos::compartido().fijarMicrofono(antes.second);
    }
    // Every text of the screen that names the other platform.
    static QStringList ajenos(QWidget& vista) {
        // Style and fonts must be applied before sizeHint is read.
        vista.ensurePolished();
        // 640x480 is Qt's default for a top-level widget that nobody has sized, so it counts as no
        // size. A hint of 250x500 then gives 400x500, while a label already set to 200x30 keeps
        // its size.
        if (vista.size().isEmpty() || vista.size() == QSize(640, 480))
            vista.resize(vista.sizeHint().expandedTo(QSize(400, 300)));
        QStringList r;
        for (const QString& t : textosDe(vista))
            if (ajeno().match(t).hasMatch()) r << t;
        // A label's text is both painted and carried; without this it would be reported twice.
        r.removeDuplicates();
        return r;
    }

    // Audio first, microphone second, as TearDown reads them.
    std::pair<Permisos::Estado, Permisos::Estado> antes;
    // Members are built in this order and destroyed in reverse: the folder must exist before the
    // preferences that take its path, and those before the store that uses them.
    QTemporaryDir carpeta;
    Preferencias baul{fs::path(carpeta.path().toStdString()) / "p.json"};
    Apariencia apariencia;
    Almacen almacen{baul, apariencia};
};

// Proves that the reader finds a forbidden symbol; otherwise the empty lists the other tests
// expect could just mean that nothing was read.
TEST_F(TextosDeLinux, ElLectorVeLoQueSePinta) {
    QLabel etiqueta(QStringLiteral("Abrir con ⌥ E"));
    etiqueta.resize(200, 30);
    EXPECT_TRUE(textosDe(etiqueta).contains(QStringLiteral("Abrir con ⌥ E")));
    EXPECT_EQ(ajenos(etiqueta), QStringList{QStringLiteral("Abrir con ⌥ E")});
}

TEST_F(TextosDeLinux, NingunRetratoNombraLaOtraPlataforma) {
    // Counts the portraits that gave at least one text, so the test cannot pass on blank screens.
    int leidos = 0;
    for (const QString& nombre : Retratos::nombres()) {
        auto pieza = Retratos::construir(nombre, almacen);
        ASSERT_TRUE(pieza.has_value()) << nombre.toStdString();
        // Laid out and painted once as the portrait is, then read.
        Retratos::retratar(*pieza->vista, Apariencia::Aspecto::oscuro, pieza->minimo);
        const QStringList malos = ajenos(*pieza->vista);
        EXPECT_TRUE(malos.isEmpty()) << nombre.toStdString() << ": " << malos.join(u'|').toStdString();
        leidos += !textosDe(*pieza->vista).isEmpty();
    }
    EXPECT_GT(leidos, 40);
}

TEST_F(TextosDeLinux, NingunDialogoNiSeccionDeAjustesNombraLaOtraPlataforma) {
    using C = Dialogo::Cual;
    for (C cual : {C::permisoDeAudio, C::seCambiaSolo, C::yaEsta, C::permisoDeMicrofono, C::permisoNegado,
                   C::audioTrabado, C::informes, C::presencia})
        for (Permisos::Panel panel : {Permisos::Panel::audio, Permisos::Panel::microfono}) {
            VistaDeDialogo vista(
                cual, panel, [] {}, [] {}, nullptr);
            Retratos::retratar(vista, Apariencia::Aspecto::oscuro);
            const QStringList malos = ajenos(vista);
            EXPECT_TRUE(malos.isEmpty()) << static_cast<int>(cual) << ": " << malos.join(u'|').toStdString();
        }
    // Declared outside the loop because each settings view below refers to it.
    auto facade = ZunarFacade::deDesarrollo(almacen);
    for (VistaDeAjustes::Seccion seccion : VistaDeAjustes::kSecciones) {
        VistaDeAjustes vista(*facade, nullptr, seccion);
        Retratos::retratar(vista, Apariencia::Aspecto::oscuro);
        const QStringList textos = textosDe(vista);
        EXPECT_FALSE(textos.isEmpty());
        const QStringList malos = ajenos(vista);
        EXPECT_TRUE(malos.isEmpty()) << VistaDeAjustes::crudo(seccion).toStdString() << ": "
                                     << malos.join(u'|').toStdString();
    }
}

// The ready dialog names the shortcut that opens the window, as it stands now.
TEST_F(TextosDeLinux, ElDialogoFinalNombraElAtajoQueAbreLaVentana) {
    namespace M = Modificadores;
    // Builds a new dialog on each call, so the text reflects the shortcut set just before.
    const auto textos = [] {
        VistaDeDialogo vista(
            Dialogo::Cual::yaEsta, Permisos::Panel::audio, [] {}, [] {}, nullptr);
        Retratos::retratar(vista, Apariencia::Aspecto::oscuro);
        return textosDe(vista);
    };
    // Shortcuts are shared state, so the test starts from the default and returns to it at the
    // end.
    Atajos::restablecer("ventana");
    EXPECT_TRUE(textos().contains(QStringLiteral("Ábrelo con Alt+Mayús+W"))) << textos().join(u'|').toStdString();
    Atajos::poner("ventana", 6, M::control | M::opcion);  // Z
    EXPECT_TRUE(textos().contains(QStringLiteral("Ábrelo con Ctrl+Alt+Z"))) << textos().join(u'|').toStdString();
    Atajos::restablecer("ventana");
}

}  // namespace
}  // namespace zunar
