// The full-window dialogs: the frame and its blocks, the onboarding steps, the microphone request,
// the stuck audio service, the refused permission and the two consent dialogs.
#include "Negocio/Almacen/Almacen.h"
#include "Negocio/ArranqueAlIniciar.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Pantallas/Dialogos/VistaDeDialogo.h"
#include "Plataforma/Informes.h"
#include "Plataforma/Preferencias.h"
#include "SistemaDeDiseno/AnilloDeFoco.h"
#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "SistemaDeDiseno/EqBoton.h"
#include "SistemaDeDiseno/EqCampo.h"
#include "SistemaDeDiseno/EqCap.h"
#include "SistemaDeDiseno/EqFilete.h"
#include "SistemaDeDiseno/EqToggle.h"
#include "SistemaDeDiseno/Fichas.h"
#include "apoyo/ControladorDePrueba.h"
#include "apoyo/Retrato.h"
#include "apoyo/TraductorDePrueba.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QtMath>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextLayout>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace zunar {
namespace {

using C = Dialogo::Cual;
using P = Permisos::Panel;

// What the dialog's services and actions were asked, in order.
struct RegistroDeDialogo {
    // One entry for each recorded call, with its argument where it has one. Tests compare the
    // whole list, so an extra, missing or misplaced call fails.
    std::vector<std::string> llamadas;
    // What the dialog is told when it asks whether the program starts at login.
    bool arranqueAlPrincipio = false;
    // False stands for a system that refuses the login entry: asking for it then reports that it
    // stayed off.
    bool arranquePosible = true;
    bool hayAjustes = true;  // the desktop's settings can be opened
    // Read at each call, so a test can change it between two openings of the preview.
    std::string informes = "informe";
    std::string presencia = "presencia";
    // The answers still owed to the dialog. A test calls one with true or false to end a restart
    // at the moment it chooses.
    std::vector<std::function<void(bool)>> reinicios;
    // False leaves the restart service as an empty function, as it is before a coordinator exists.
    bool conCoordinador = true;

    // The two consent keys of the dialog's kind as they stand when an operation is called.
    static std::string claves(const char* activo, const char* preguntado) {
        const auto& p = Preferencias::estandar();
        // An absent key gives "-", which keeps "not asked yet" apart from a stored false; a key
        // pair reads like "false/true" for inactive but already asked.
        auto texto = [](std::optional<bool> v) { return v ? (*v ? std::string("true") : std::string("false")) : "-"; };
        return texto(p.booleano(activo)) + "/" + texto(p.booleano(preguntado));
    }

    // The functions capture this record by address, so it must outlive the view that holds them.
    // Assigning a fresh value to the record keeps the address, so they stay valid after a reset.
    VistaDeDialogo::Servicios servicios() {
        VistaDeDialogo::Servicios s;
        s.arranqueActivo = [this] { return arranqueAlPrincipio; };
        s.ponerArranque = [this](bool v) {
            llamadas.push_back(std::string("ponerArranque ") + (v ? "true" : "false"));
            // Returns the state that was left, not whether the call worked: asking for off gives
            // false, and so does asking for on when it is refused.
            return v && arranquePosible;
        };
        s.abrirAjustes = [this](P panel) {
            llamadas.push_back("abrirAjustes " + std::string(Permisos::texto(panel)));
            return hayAjustes;
        };
        // Without a coordinator the member is simply not assigned, and the dialog has to cope with
        // an empty function.
        if (conCoordinador)
            s.reiniciarElAudio = [this](std::function<void(bool)> luego) {
                llamadas.push_back("reiniciar");
                reinicios.push_back(std::move(luego));
            };
        s.textoDeInformes = [this] {
            llamadas.push_back("textoDeInformes");
            return informes;
        };
        s.textoDePresencia = [this] {
            llamadas.push_back("textoDePresencia");
            return presencia;
        };
        s.enviarInformes = [this] {
            // The keys are read during the call itself, so the entry proves what had been stored
            // by then; reading them afterwards could not show the order.
            llamadas.push_back("enviarInformes " + claves(Informes::claveActivo, Informes::clavePreguntado));
        };
        s.olvidarInformes = [this] {
            llamadas.push_back("olvidarInformes " + claves(Informes::claveActivo, Informes::clavePreguntado));
        };
        s.avisarPresencia = [this] {
            llamadas.push_back("avisarPresencia " +
                               claves("zunar.presencia.activo", "zunar.presencia.preguntado"));
        };
        return s;
    }
};

// Every widget of a type that has no meta-object of its own.
template <class T>
std::vector<T*> todos(QWidget* w) {
    // Walks all descendants and tests each with dynamic_cast, because a search by type relies on
    // the meta-object and would also match other widgets.
    std::vector<T*> r;
    for (QWidget* h : w->findChildren<QWidget*>())
        if (auto* t = dynamic_cast<T*>(h)) r.push_back(t);
    return r;
}

// The texts of all labels below the widget, hidden ones included.
QStringList textos(QWidget* w) {
    QStringList r;
    for (const QLabel* l : w->findChildren<QLabel*>()) r << l->text();
    return r;
}

// The fixture pairs a real controller with recorded services. The dialog changes the facade
// directly, while the log in registro shows what it asked of the outside. Tests open a dialog with
// abrir, press its pieces by name with pulsar, and then read the view, the facade or the log.
class Dialogos : public pruebas::ConControlador<> {
protected:
    void SetUp() override {
        abrirControlador("dialogos.json", Controlador::delPrograma);
        // The preferences outlive a test, so the four consent keys are removed to start each one
        // as if nobody had been asked.
        for (const char* clave : {Informes::claveActivo, Informes::clavePreguntado, "zunar.presencia.activo",
                                  "zunar.presencia.preguntado"})
            Preferencias::estandar().quitar(clave);
    }
    // The view points at the facade and at registro, so it goes before either of them.
    void TearDown() override { vista.reset(); }

    // Builds the new view and then drops the previous one, so any widget pointer taken from the
    // old dialog is dead after this call. Closing and going on are only recorded: the view stays
    // open after "cerrar" and can be pressed again.
    VistaDeDialogo& abrir(C cual, P panel = P::audio, bool conFacade = true) {
        vista = std::make_unique<VistaDeDialogo>(
            cual, panel, [this] { registro.llamadas.push_back("cerrar"); },
            [this] { registro.llamadas.push_back("siguiente"); }, conFacade ? facade.get() : nullptr,
            registro.servicios());
        // Shown, so that its pieces are laid out as they change.
        vista->show();
        return *vista;
    }
    // Looks a piece up by object name and gives null when it is not there, which is how tests
    // check that something is hidden.
    template <class T = QWidget>
    T* hijo(const char* nombre) const {
        return vista->findChild<T*>(QString::fromLatin1(nombre));
    }
    void pulsar(const char* nombre) {
        auto* w = hijo(nombre);
        // This leaves only pulsar; the test that called it carries on with the failure recorded.
        ASSERT_NE(w, nullptr) << nombre;
        // Buttons get a click of their own; anything else, such as the link, gets a real mouse
        // press near its corner.
        if (auto* b = dynamic_cast<QAbstractButton*>(w))
            b->click();
        else
            QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(2, 2));
        // Pieces that the press scheduled for deletion go now; otherwise a later hijo could still
        // find a part that has just been folded away.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void retratar(const QString& nombre) { pruebas::retratar(*vista, nombre); }

    // Declared before the view, so it is destroyed after it.
    RegistroDeDialogo registro;
    std::unique_ptr<VistaDeDialogo> vista;
};

// One table over the eight dialogs for the parts they share: the width, the step marks, the note,
// the two buttons and the title.
TEST_F(Dialogos, MarcoPasosYPie) {
    struct Caso {
        C cual;
        int ancho;
        int encendidos;  // -1: no step indicator
        QString nota;
        QString izquierdo, derecho;
    };
    const Caso casos[] = {
        {C::permisoDeAudio, 560, 1, "", "Ahora no", "Dar permiso"},
        {C::seCambiaSolo, 560, 2, "Paso 2 de 3", "Atrás", "Siguiente"},
        {C::yaEsta, 460, 3, "", "Medir mi cuarto", "Empezar"},
        {C::permisoDeMicrofono, 460, -1, "3 posiciones · 8 s cada una", "Cancelar", "Permitir"},
        {C::permisoNegado, 560, -1, "", "Ya lo activé, volver a intentar", "Abrir los ajustes"},
        {C::audioTrabado, 560, -1, "", "Ahora no", "Reiniciar el servicio"},
        {C::informes, 560, -1, "", "No, gracias", "Mandarlo"},
        {C::presencia, 560, -1, "", "No, gracias", "Sí, contarla"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(static_cast<int>(c.cual));
        abrir(c.cual);
        EXPECT_EQ(vista->width(), c.ancho);
        // The static model and the widget on screen have to agree on the width.
        EXPECT_EQ(VistaDeDialogo::modelo(c.cual).ancho, c.ancho);
        EXPECT_GT(vista->height(), 150);
        if (c.encendidos < 0) {
            EXPECT_EQ(hijo("pasos"), nullptr);
        } else {
            EXPECT_EQ(vista->findChildren<QWidget*>(QStringLiteral("pasoEncendido")).size(), c.encendidos);
            // There are three marks in all, so a dialog at step 2 has two lit and one unlit.
            EXPECT_EQ(vista->findChildren<QWidget*>(QStringLiteral("pasoApagado")).size(), 3 - c.encendidos);
            EXPECT_EQ(hijo("pasoEncendido")->size(), QSize(16, 3));
        }
        auto* nota = dynamic_cast<EqCap*>(hijo("nota"));
        // A dialog without a note must have no note widget, not an empty one.
        EXPECT_EQ(nota != nullptr, !c.nota.isEmpty());
        if (nota != nullptr) {
            EXPECT_EQ(EqCap::modelo({c.nota}).texto, c.nota.toUpper());
        }
        // The buttons sit at the right edge, inside the 26 pt margin, whatever is on the left.
        std::vector<EqBoton*> botones = todos<EqBoton>(vista.get());
        // Stops here on any other count, since both entries are indexed below; the left button is
        // expected first.
        ASSERT_EQ(botones.size(), 2U);
        EXPECT_EQ(botones[0]->campos().titulo, c.izquierdo);
        EXPECT_EQ(botones[1]->campos().titulo, c.derecho);
        const QRect derecho(botones[1]->mapTo(vista.get(), QPoint()), botones[1]->size());
        // QRect::right() is the last pixel inside, hence the + 1: in a 560 wide dialog the button
        // ends at 560 - 26 = 534.
        EXPECT_EQ(derecho.right() + 1, c.ancho - VistaDeDialogo::kMargen);
        EXPECT_EQ(botones[1]->campos().estilo, EqBoton::Estilo::acento);
        // Every title shows, in words.
        EXPECT_TRUE(textos(vista.get()).contains(VistaDeDialogo::modelo(c.cual).titulo));
    }
}

// The first row of a list has no hairline above it; every later row has one.
// The reports' dialog says the program closed by itself only when a crash report waits; engine
// events alone make it say the audio had trouble.
TEST(DialogoDeInformes, ElTituloDiceLoQuePaso) {
    struct Caso {
        // cierre leaves a crash report on disk; sucesos notes an engine event.
        bool cierre, sucesos;
        const char* titulo;
    };
    // With nothing waiting the title is the crash one too, so the audio title needs events and no
    // crash report.
    for (const Caso& c : {Caso{false, false, "Zunar se cerró solo"}, Caso{true, false, "Zunar se cerró solo"},
                          Caso{true, true, "Zunar se cerró solo"}, Caso{false, true, "Zunar tuvo problemas con el audio"}}) {
        // Emptied for every case, so that a report from the one before does not decide the title.
        std::filesystem::remove_all(Informes::carpeta());
        std::filesystem::create_directories(Informes::carpeta());
        // The temporary stream closes at the end of the statement, so the file is complete before
        // modelo looks for it.
        if (c.cierre) std::ofstream(Informes::rutaDelUltimoFallo()) << "señal 11\n";
        if (c.sucesos) Informes::anotar("una ruta no encendió");
        EXPECT_EQ(VistaDeDialogo::modelo(Dialogo::Cual::informes).titulo.toStdString(), c.titulo)
            << c.cierre << c.sucesos;
    }
    std::filesystem::remove_all(Informes::carpeta());
}

// Each row after the first draws its own separator, so a row added or moved must still leave the
// top one without a line.
TEST_F(Dialogos, SoloElPrimerRenglonVaSinFilete) {
    for (C cual : {C::permisoDeAudio, C::seCambiaSolo, C::permisoNegado, C::audioTrabado, C::informes}) {
        SCOPED_TRACE(static_cast<int>(cual));
        abrir(cual);
        std::vector<QWidget*> renglones;
        // Rows come under two names depending on the dialog, and both follow the same rule.
        for (QWidget* w : vista->findChildren<QWidget*>())
            if (w->objectName() == "renglon" || w->objectName() == "regla") renglones.push_back(w);
        ASSERT_GE(renglones.size(), 2U);
        for (std::size_t i = 0; i < renglones.size(); ++i) {
            std::size_t filetes = 0;
            // Only direct children count; a hairline nested deeper in a row is not its separator.
            for (QObject* o : renglones[i]->children())
                if (dynamic_cast<EqFilete*>(o) != nullptr) ++filetes;
            EXPECT_EQ(filetes, i == 0 ? 0U : 1U) << i;
        }
    }
}

TEST_F(Dialogos, InsigniasDeLetrasYNumeros) {
    // Joins the badges' accessible names in the order they are found, so one comparison catches a
    // missing, extra or swapped badge, and checks each size on the way.
    auto letras = [this] {
        QStringList r;
        for (QWidget* w : vista->findChildren<QWidget*>(QStringLiteral("insignia"))) {
            r << w->accessibleName();
            EXPECT_EQ(w->size(), QSize(26, 26));
        }
        return r.join(QString());
    };
    abrir(C::seCambiaSolo);
    EXPECT_EQ(letras(), "TZMSRVMKS");
    abrir(C::permisoNegado);
    EXPECT_EQ(letras(), "123");
}

// The switch writes straight to the facade at each click, with no confirming button; the empty log
// at the end shows that no service, close or next step is involved.
TEST_F(Dialogos, ElCambioAutomaticoSeGuardaCadaVez) {
    abrir(C::seCambiaSolo);
    auto* interruptor = hijo<QAbstractButton>("interruptor");
    ASSERT_NE(interruptor, nullptr);
    // The clicks below only mean something if the setting starts on.
    ASSERT_TRUE(facade->cambioAutomatico());
    retratar(QStringLiteral("dialogo-se-cambia-solo"));
    interruptor->click();
    EXPECT_FALSE(facade->cambioAutomatico());
    retratar(QStringLiteral("dialogo-se-cambia-solo-apagado"));
    interruptor->click();
    EXPECT_TRUE(facade->cambioAutomatico());
    // The text stays the same whatever the switch shows.
    EXPECT_TRUE(textos(vista.get()).contains("Cambio automático encendido"));
    EXPECT_EQ(registro.llamadas, std::vector<std::string>{});
}

// Without a facade the dialog is a fixed picture: the switch shows on and a click leaves it there.
TEST_F(Dialogos, SinControladorElCambioSeVeEncendidoYNoCambia) {
    // Set to off, so that a view that somehow read the real setting would show the wrong position.
    facade->fijarCambioAutomatico(false);
    abrir(C::seCambiaSolo, P::audio, false);
    auto* interruptor = dynamic_cast<EqToggle*>(hijo("interruptor"));
    ASSERT_NE(interruptor, nullptr);
    // The position of the knob is compared with the model's for "on", since that is what the user
    // sees.
    EXPECT_DOUBLE_EQ(interruptor->xPastilla(), EqToggle::modelo(true).xPastilla);
    interruptor->click();
    EXPECT_DOUBLE_EQ(interruptor->xPastilla(), EqToggle::modelo(true).xPastilla);
    EXPECT_FALSE(facade->cambioAutomatico());
}

// The switch shows what the service reports back, not what was clicked.
TEST_F(Dialogos, ElArranqueAlIniciarSigueLoQueQuedo) {
    registro.arranqueAlPrincipio = true;
    abrir(C::yaEsta);
    EXPECT_TRUE(vista->arranque());
    retratar(QStringLiteral("dialogo-ya-esta-arranque"));
    // The record changes before the second opening, which must ask for the state again and not
    // remember the first one's.
    registro.arranqueAlPrincipio = false;
    registro.arranquePosible = false;
    abrir(C::yaEsta);
    EXPECT_FALSE(vista->arranque());
    retratar(QStringLiteral("dialogo-ya-esta"));
    // A refused entry leaves the switch off at once.
    hijo<QAbstractButton>("interruptor")->click();
    EXPECT_FALSE(vista->arranque());
    registro.arranquePosible = true;
    hijo<QAbstractButton>("interruptor")->click();
    EXPECT_TRUE(vista->arranque());
    // Just the two clicks: opening the dialog reads the state but never sets it.
    EXPECT_EQ(registro.llamadas, (std::vector<std::string>{"ponerArranque true", "ponerArranque true"}));
    // "Medir mi cuarto" goes on, "Empezar" closes.
    pulsar("siguiente");
    pulsar("cerrar");
    EXPECT_EQ(registro.llamadas.back(), "cerrar");
    EXPECT_EQ(registro.llamadas[registro.llamadas.size() - 2], "siguiente");
}

// The program's own login item: the entry on disk, and an autostart folder that cannot be made.
TEST_F(Dialogos, ElArranqueDelProgramaEscribeLaEntrada) {
    const std::filesystem::path entrada = ArranqueAlIniciar::archivo();
    std::filesystem::remove(entrada);
    // No services are passed, so the dialog uses the program's own and really touches the entry's
    // file.
    vista = std::make_unique<VistaDeDialogo>(C::yaEsta, P::audio, [] {}, [] {}, facade.get());
    EXPECT_FALSE(vista->arranque());
    hijo<QAbstractButton>("interruptor")->click();
    EXPECT_TRUE(vista->arranque());
    EXPECT_TRUE(std::filesystem::exists(entrada));
    // A new view has only the disk to learn from, so this shows that the entry is read back.
    vista = std::make_unique<VistaDeDialogo>(C::yaEsta, P::audio, [] {}, [] {}, facade.get());
    EXPECT_TRUE(vista->arranque());
    hijo<QAbstractButton>("interruptor")->click();
    EXPECT_FALSE(vista->arranque());

    // A file where the folder should be: nothing can be written there, even as root.
    const std::filesystem::path carpeta = entrada.parent_path();
    // The whole folder goes, so that a plain file can take its name.
    std::filesystem::remove_all(carpeta);
    std::ofstream(carpeta) << "no es una carpeta";
    vista = std::make_unique<VistaDeDialogo>(C::yaEsta, P::audio, [] {}, [] {}, facade.get());
    hijo<QAbstractButton>("interruptor")->click();
    EXPECT_FALSE(vista->arranque());
    EXPECT_TRUE(std::filesystem::is_regular_file(carpeta));
    // Removed so that the folder can be made again later.
    std::filesystem::remove(carpeta);
}

// In both permission dialogs the accent button goes on and the other closes; neither calls a
// service by itself.
TEST_F(Dialogos, PermisosDeAudioYMicrofono) {
    abrir(C::permisoDeAudio);
    retratar(QStringLiteral("dialogo-permiso-de-audio"));
    pulsar("siguiente");
    pulsar("cerrar");
    abrir(C::permisoDeMicrofono);
    // The 24 seconds are the 3 positions of 8 s in the dialog's note, so the two texts must change
    // together.
    EXPECT_TRUE(textos(vista.get()).contains("Durante 24 segundos. Después se suelta."));
    EXPECT_EQ(hijo("cajaDeIcono")->size(), QSize(44, 44));
    retratar(QStringLiteral("dialogo-permiso-de-microfono"));
    pulsar("siguiente");
    pulsar("cerrar");
    EXPECT_EQ(registro.llamadas, (std::vector<std::string>{"siguiente", "cerrar", "siguiente", "cerrar"}));
}

// Escape from any control closes a dialog that asks for a permission or offers a fix (as its
// "Ahora no" or "Cancelar" does); the first-run steps and the consent questions wait for an answer.
TEST_F(Dialogos, EscapeCierraLosDePermiso) {
    struct Caso {
        C cual;
        bool cierra;
    };
    for (const Caso caso : {Caso{C::permisoDeAudio, true}, Caso{C::permisoDeMicrofono, true},
                            Caso{C::permisoNegado, true}, Caso{C::audioTrabado, true}, Caso{C::seCambiaSolo, false},
                            Caso{C::informes, false}}) {
        SCOPED_TRACE(static_cast<int>(caso.cual));
        // Cleared for each case, since the log belongs to the fixture and would carry the previous
        // "cerrar" along.
        registro.llamadas.clear();
        abrir(caso.cual);
        // The key goes to the default button and not to the dialog, which shows that Escape is
        // caught wherever the focus is.
        QWidget* boton = botonPorDefecto(vista.get());
        ASSERT_NE(boton, nullptr);
        QTest::keyClick(boton, Qt::Key_Escape);
        EXPECT_EQ(registro.llamadas, caso.cierra ? std::vector<std::string>{"cerrar"} : std::vector<std::string>{});
    }
}

// The link folds the explanation in and out, and the copy button only fills the clipboard: the log
// stays empty until the dialog is closed, so showing or copying the command does not run it.
TEST_F(Dialogos, ElAudioTrabadoMuestraElComandoYLoCopia) {
    abrir(C::audioTrabado);
    retratar(QStringLiteral("dialogo-audio-trabado"));
    // Looked up again at each use, so no pointer is kept across presses that change the view.
    auto enlace = [this] { return dynamic_cast<EqEnlace*>(hijo("enlace")); };
    EXPECT_EQ(hijo("detalle"), nullptr);
    EXPECT_EQ(EqEnlace::modelo({VistaDeDialogo::modelo(C::audioTrabado).enlace}, false).texto, "¿Qué va a hacer?");
    // Kept to check that folding the detail away gives back exactly the height it took.
    const int alto = vista->height();
    pulsar("enlace");
    ASSERT_NE(hijo("detalle"), nullptr);
    EXPECT_TRUE(vista->verElComando());
    EXPECT_GT(vista->height(), alto);
    EXPECT_EQ(hijo("cajaDelComando")->height(), 32);
    EXPECT_TRUE(textos(vista.get()).contains(VistaDeDialogo::comando()));
    retratar(QStringLiteral("dialogo-audio-trabado-detalle"));
    // Known text goes in first, so a copy button that does nothing cannot pass on leftovers.
    QGuiApplication::clipboard()->setText(QStringLiteral("lo que había"));
    pulsar("copiar");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "systemctl --user restart pipewire wireplumber pipewire-pulse");
    pulsar("enlace");
    EXPECT_EQ(hijo("detalle"), nullptr);
    EXPECT_EQ(vista->height(), alto);
    ASSERT_NE(enlace(), nullptr);
    EXPECT_EQ(registro.llamadas, std::vector<std::string>{});
    pulsar("cerrar");
    EXPECT_EQ(registro.llamadas, std::vector<std::string>{"cerrar"});
}

// A line that does not wrap is shown whole inside the card: the list titles and the command
// ("Reiniciar el servicio de / audio" and a command cut at "pipewire-p" were seen before).
TEST_F(Dialogos, NingunaLineaSeCortaNiSeParte) {
    for (const C cual : {C::permisoDeAudio, C::seCambiaSolo, C::yaEsta, C::permisoDeMicrofono, C::permisoNegado,
                         C::audioTrabado, C::informes, C::presencia}) {
        abrir(cual);
        // The command's label exists only while the detail is open, so it is opened to be measured
        // too.
        if (cual == C::audioTrabado) pulsar("enlace");
        for (const QLabel* l : vista->findChildren<QLabel*>()) {
            // Labels that wrap may break lines on purpose, and blank ones have nothing to cut.
            if (l->wordWrap() || l->text().trimmed().isEmpty()) continue;
            const QRect enLaVista(l->mapTo(vista.get(), QPoint()), l->size());
            // The text's width is rounded up to whole pixels and one pixel is allowed for
            // rounding; anything narrower would cut the line.
            EXPECT_GE(l->width(), qCeil(QFontMetricsF(l->font()).horizontalAdvance(l->text())) - 1)
                << l->text().toStdString();
            EXPECT_LE(enLaVista.right(), vista->width() - VistaDeDialogo::kMargen) << l->text().toStdString();
        }
    }
    abrir(C::audioTrabado);
    pulsar("enlace");
    const auto* comando = hijo<QLabel>("comando");
    ASSERT_NE(comando, nullptr);
    EXPECT_EQ(comando->text(), VistaDeDialogo::comando());
    // The command has to end before the copy button starts; both are measured in the view's
    // coordinates because they may have different parents.
    EXPECT_LE(comando->mapTo(vista.get(), QPoint(comando->width(), 0)).x(),
              hijo("copiar")->mapTo(vista.get(), QPoint()).x());
}

TEST_F(Dialogos, UnDetalleSinEspaciosSeEnvuelveEnteroDentroDeLaTarjeta) {
    // The Japanese of two rows' details: long, and without spaces to break at.
    {
        // The translator lives only inside these braces. The dialog is built within them and its
        // labels keep the Japanese text afterwards.
        const pruebas::TraductorDePrueba japones({
            {QStringLiteral("Sin extensiones de sistema, sin reiniciar. Apagas Zunar y el ruteo vuelve solo."),
             QStringLiteral("システム拡張も再起動も不要。Zunar をオフにすると経路は自動で元に戻ります。")},
            {QStringLiteral("El audio pasa, se ecualiza y sale. Zunar no tiene servidor, ni cuenta, ni nube."),
             QStringLiteral(
                 "音声は通過してイコライズされ、出ていくだけ。Zunar にはサーバーもアカウントもクラウドもありません。")},
        });
        abrir(C::permisoDeAudio);
    }
    // Counts the labels found, since the checks in the loop prove nothing if no label matches.
    int vistos = 0;
    for (const QLabel* l : vista->findChildren<QLabel*>()) {
        const bool esDetalle =
            l->text().startsWith(QStringLiteral("システム拡張")) || l->text().startsWith(QStringLiteral("音声は通過"));
        if (!esDetalle) continue;
        ++vistos;
        SCOPED_TRACE(l->text().toStdString());
        // Inside the card's margin, and as tall as its lines at that width.
        EXPECT_LE(QRect(l->mapTo(vista.get(), QPoint()), l->size()).right(), vista->width() - VistaDeDialogo::kMargen);
        // Lays the same text out again, apart from the label, with the same font and width and
        // with breaks allowed anywhere. The line count it gives is what the label's height is
        // measured against.
        QTextLayout disposicion(l->text(), l->font());
        QTextOption opcion;
        opcion.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        disposicion.setTextOption(opcion);
        disposicion.beginLayout();
        int lineas = 0;
        // createLine gives an invalid line once the text is used up. Each line needs its width set
        // before the next is made, as that decides where the next one starts.
        for (QTextLine linea = disposicion.createLine(); linea.isValid(); linea = disposicion.createLine()) {
            linea.setLineWidth(l->width());
            ++lineas;
        }
        disposicion.endLayout();
        EXPECT_GE(lineas, 2);
        // Rounded down so that a fraction of a pixel does not fail it; a label one line too short
        // still does.
        EXPECT_GE(l->height(), qFloor(lineas * QFontMetricsF(l->font()).lineSpacing()));
        EXPECT_TRUE(l->isVisible());
    }
    EXPECT_EQ(vistos, 2);
    retratar(QStringLiteral("dialogo-detalles-en-japones"));
}

// The restart answers later, through the stored function, so the test holds the dialog between the
// press and the result and checks each state in turn.
TEST_F(Dialogos, ReiniciarElServicio) {
    abrir(C::audioTrabado);
    pulsar("reiniciar");
    ASSERT_EQ(registro.reinicios.size(), 1U);
    // The service answers that it could not restart; the dialog stays open and shows the failure
    // line.
    registro.reinicios[0](false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(vista->noSePudo());
    ASSERT_NE(hijo("fallo"), nullptr);
    retratar(QStringLiteral("dialogo-audio-trabado-fallo"));
    // With the detail open too, the detail sits above the failure line.
    pulsar("enlace");
    ASSERT_NE(hijo("detalle"), nullptr);
    ASSERT_NE(hijo("fallo"), nullptr);
    // Both are mapped to the view, because their own positions are relative to their parents.
    EXPECT_LT(hijo("detalle")->mapTo(vista.get(), QPoint()).y(), hijo("fallo")->mapTo(vista.get(), QPoint()).y());
    retratar(QStringLiteral("dialogo-audio-trabado-detalle-y-fallo"));
    // A second press hides the line until the answer; a success closes.
    pulsar("reiniciar");
    // Checked before any answer arrives: the press itself must take the old failure away.
    EXPECT_FALSE(vista->noSePudo());
    EXPECT_EQ(hijo("fallo"), nullptr);
    ASSERT_EQ(registro.reinicios.size(), 2U);
    registro.reinicios[1](true);
    // Only the successful answer adds "cerrar"; the failed one left the dialog open.
    EXPECT_EQ(registro.llamadas, (std::vector<std::string>{"reiniciar", "reiniciar", "cerrar"}));
    // A new showing starts clean.
    abrir(C::audioTrabado);
    EXPECT_FALSE(vista->verElComando());
    EXPECT_FALSE(vista->noSePudo());
}

// No coordinator yet (the first seconds): the press runs nothing and shows nothing.
TEST_F(Dialogos, SinCoordinadorReiniciarNoHaceNada) {
    registro.conCoordinador = false;
    abrir(C::audioTrabado);
    const int alto = vista->height();
    pulsar("reiniciar");
    EXPECT_FALSE(vista->noSePudo());
    // An unchanged height shows that no failure line was added.
    EXPECT_EQ(vista->height(), alto);
    EXPECT_EQ(registro.llamadas, std::vector<std::string>{});
}

TEST_F(Dialogos, PermisoNegadoAbreLosAjustesCadaVez) {
    // Both panels, because the name handed to the service must follow the one the dialog was
    // opened for.
    for (P panel : {P::audio, P::microfono}) {
        // Emptied before the new view is built, so that its log holds only this panel's presses.
        registro = {};
        abrir(C::permisoNegado, panel);
        EXPECT_TRUE(textos(vista.get()).contains("Zunar no tiene permiso para oír el audio"));
        EXPECT_TRUE(textos(vista.get()).contains("En un sandbox"));
        pulsar("abrirAjustes");
        pulsar("abrirAjustes");
        const std::string abrir = "abrirAjustes " + std::string(Permisos::texto(panel));
        // Two presses, two calls: the button is not used up by the first one.
        EXPECT_EQ(registro.llamadas, (std::vector<std::string>{abrir, abrir}));
        pulsar("siguiente");
        EXPECT_EQ(registro.llamadas.back(), "siguiente");
    }
    retratar(QStringLiteral("dialogo-permiso-negado"));
}

// A desktop with no settings to open: the button says so where it stands, and still tries again.
TEST_F(Dialogos, PermisoNegadoSinAjustesQueAbrirLoDiceEnElBoton) {
    // The service now reports that it could not open anything, which is the only difference from
    // the test above.
    registro.hayAjustes = false;
    abrir(C::permisoNegado, P::microfono);
    // Reads the button again at each call, so both the text before and the text after the press
    // are the live ones.
    const auto titulo = [&] { return vista->findChild<EqBoton*>(QStringLiteral("abrirAjustes"))->text(); };
    EXPECT_EQ(titulo(), QStringLiteral("Abrir los ajustes"));
    pulsar("abrirAjustes");
    EXPECT_EQ(titulo(), QStringLiteral("No hay ajustes que abrir en este escritorio"));
    pulsar("abrirAjustes");
    // The second press is logged too, so the changed text does not disable the button.
    EXPECT_EQ(registro.llamadas,
              (std::vector<std::string>{"abrirAjustes Privacy_Microphone", "abrirAjustes Privacy_Microphone"}));
}

// The keys are written before the operation is called, then the dialog closes.
TEST_F(Dialogos, LasRespuestasDeConsentimiento) {
    struct Caso {
        C cual;
        const char* boton;
        // The expected log, with the keys as they stood during the call: "false/true" means
        // refused and already asked.
        std::vector<std::string> llamadas;
    };
    const Caso casos[] = {
        {C::informes, "no", {"olvidarInformes false/true", "cerrar"}},
        {C::informes, "si", {"enviarInformes true/true", "cerrar"}},
        {C::presencia, "no", {"cerrar"}},
        {C::presencia, "si", {"avisarPresencia true/true", "cerrar"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.boton) + " " + std::to_string(static_cast<int>(c.cual)));
        // Run again for each case to remove the consent keys that the previous answer stored.
        SetUp();
        registro = {};
        abrir(c.cual);
        pulsar(c.boton);
        EXPECT_EQ(registro.llamadas, c.llamadas);
        const bool informes = c.cual == C::informes;
        EXPECT_EQ(RegistroDeDialogo::claves(informes ? Informes::claveActivo : "zunar.presencia.activo",
                                            informes ? Informes::clavePreguntado : "zunar.presencia.preguntado"),
                  std::string(c.boton) == "si" ? "true/true" : "false/true");
    }
}

TEST_F(Dialogos, ElTextoQueSeMandaria) {
    abrir(C::informes);
    retratar(QStringLiteral("dialogo-informes"));
    EXPECT_EQ(hijo("cajaDelTexto"), nullptr);
    // Changed after the dialog is built, so the preview has to take the text when it opens and not
    // at construction.
    registro.informes = "uno\ndos";
    pulsar("enlace");
    // Fetched again after each reopening further down, because the box is gone while the preview
    // is closed.
    auto* texto = hijo<QPlainTextEdit>("textoQueSeMandaria");
    ASSERT_NE(texto, nullptr);
    EXPECT_EQ(texto->toPlainText(), "uno\ndos");
    // Lines are not wrapped, so the preview keeps the line breaks of the text that would be sent.
    EXPECT_EQ(texto->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(EqEnlace::modelo({VistaDeDialogo::modelo(C::informes).enlaceAbierto}, false).texto, "Ocultar el texto");
    // Select all and copy gives the source's text exactly.
    texto->selectAll();
    texto->copy();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "uno\ndos");
    // Closing and opening it reads the source again.
    registro.informes = "uno\ndos\ntres";
    pulsar("enlace");
    EXPECT_EQ(hijo("cajaDelTexto"), nullptr);
    pulsar("enlace");
    EXPECT_EQ(hijo<QPlainTextEdit>("textoQueSeMandaria")->toPlainText(), "uno\ndos\ntres");
    // One read for each of the two openings; closing reads nothing.
    EXPECT_EQ(registro.llamadas, (std::vector<std::string>{"textoDeInformes", "textoDeInformes"}));
    retratar(QStringLiteral("dialogo-informes-texto"));

    // A long text scrolls inside a box of at most 180.
    std::string largo;
    // Sixty lines are far more than the box can hold, and each is long enough to try the sideways
    // direction too.
    for (int i = 0; i < 60; ++i) largo += "línea " + std::to_string(i) + " — un texto que no se parte aunque sea largo\n";
    registro.informes = largo;
    // The first press closes the preview left open above, the second opens it with the long text.
    pulsar("enlace");
    pulsar("enlace");
    EXPECT_EQ(hijo("cajaDelTexto")->height(), VistaDeDialogo::kAltoDeLaVista);
    auto* barra = hijo<QPlainTextEdit>("textoQueSeMandaria")->verticalScrollBar();
    // A maximum above zero means there is text beyond the box to scroll to.
    EXPECT_GT(barra->maximum(), 0);
    // Left halfway, so the portrait shows text cut at both the top and the bottom.
    barra->setValue(barra->maximum() / 2);
    retratar(QStringLiteral("dialogo-informes-texto-largo"));
}

TEST_F(Dialogos, LaPresencia) {
    abrir(C::presencia);
    retratar(QStringLiteral("dialogo-presencia"));
    // The first row has its title alone and keeps the height of the others.
    std::vector<QWidget*> renglones;
    for (QWidget* w : vista->findChildren<QWidget*>(QStringLiteral("renglon"))) renglones.push_back(w);
    // Stops here on any other count, as the rows are indexed below.
    ASSERT_EQ(renglones.size(), 3U);
    EXPECT_NEAR(renglones[0]->height() + 1, renglones[1]->height(), 1);  // the second carries a hairline
    registro.presencia = "Una vez al día.";
    pulsar("enlace");
    EXPECT_EQ(hijo<QPlainTextEdit>("textoQueSeMandaria")->toPlainText(), "Una vez al día.");
    retratar(QStringLiteral("dialogo-presencia-texto"));
}

// The program's own preview sources, exactly as they are built.
TEST_F(Dialogos, LasFuentesDelPrograma) {
    // Built without recorded services, so the preview comes from the program's own source.
    vista = std::make_unique<VistaDeDialogo>(C::informes, P::audio, [] {}, [] {}, facade.get());
    pulsar("enlace");
    // What the user reads must be, character for character, what Informes would send.
    EXPECT_EQ(hijo<QPlainTextEdit>("textoQueSeMandaria")->toPlainText().toStdString(), Informes::loQueSeEnviaria());
    // With no report waiting the source still gives a closing phrase, so the preview is not left
    // blank.
    EXPECT_TRUE(hijo<QPlainTextEdit>("textoQueSeMandaria")->toPlainText().endsWith("(no hay nada que mandar)"));
}

// The texts take the window's new appearance (they were left in the old one's colour: a dark
// title on the dark card of a portrait).
TEST_F(Dialogos, LosTextosSiguenAlAspectoDeLaVentana) {
    QWidget ventana;
    AspectoDeVentana::fijar(&ventana, Apariencia::Aspecto::claro);
    // The view is a child of the window here, so it takes its appearance from it.
    vista = std::make_unique<VistaDeDialogo>(C::audioTrabado, P::audio, [] {}, [] {}, facade.get(),
                                             registro.servicios(), &ventana);
    const QLabel* titulo = nullptr;
    // Found by its text; the pointer is kept on purpose, to watch the same label change colour.
    for (const QLabel* l : vista->findChildren<QLabel*>())
        if (l->text() == QStringLiteral("El audio del sistema se quedó trabado")) titulo = l;
    ASSERT_NE(titulo, nullptr);
    const QColor claro = titulo->palette().color(QPalette::WindowText);
    EXPECT_EQ(claro, Fichas::texto.en(&ventana));
    // Changed after the view is built, so the label must follow a live change and not just start
    // with the right colour.
    AspectoDeVentana::fijar(&ventana, Apariencia::Aspecto::oscuro);
    EXPECT_EQ(titulo->palette().color(QPalette::WindowText), Fichas::texto.en(&ventana));
    // Guards against both appearances giving the same colour, which would make the checks above
    // pass without any change.
    EXPECT_NE(titulo->palette().color(QPalette::WindowText), claro);
    // The window would delete its child as well, and it is destroyed before the fixture's pointer,
    // so the view is released here first.
    vista.reset();
}

TEST_F(Dialogos, EnClaro) {
    QWidget ventana;
    AspectoDeVentana::fijar(&ventana, Apariencia::Aspecto::claro);
    // One dialog for each kind of content: a permission request, a refused permission and a
    // consent question.
    for (auto [cual, nombre] : {std::pair{C::permisoDeAudio, "dialogo-permiso-de-audio-claro"},
                                std::pair{C::permisoNegado, "dialogo-permiso-negado-claro"},
                                std::pair{C::informes, "dialogo-informes-claro"}}) {
        vista = std::make_unique<VistaDeDialogo>(cual, P::audio, [] {}, [] {}, facade.get(), registro.servicios(),
                                                 &ventana);
        const QImage imagen = pruebas::retratar(*vista, QString::fromLatin1(nombre));
        // The light card: its middle left of the text is near white.
        EXPECT_GT(QColor(imagen.pixel(4, imagen.height() / 2)).lightness(), 200) << nombre;
    }
    // Released before the window goes out of scope, since the window is its parent and would
    // delete it a second time.
    vista.reset();
}

}  // namespace
}  // namespace zunar
