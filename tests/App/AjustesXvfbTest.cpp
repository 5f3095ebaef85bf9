// The built program's settings window on a private X server, each page's new controls driven with
// real pointer and key events; what they did is read from the settings file the program writes.
#include "Compartido/GrupoDeApps.h"
#include "Negocio/Almacen/Almacen.h"
#include "Negocio/Atajos.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Pantallas/Ajustes/VistaDeAjustes.h"
#include "Pantallas/VentanaPrincipal/Ventanas.h"
#include "Plataforma/Rutas.h"
#include "SistemaDeDiseno/EqDesplegable.h"
#include "SistemaDeDiseno/EqSegmento.h"
#include "apoyo/CapturaX.h"
#include "apoyo/ClicConEfecto.h"
#include "apoyo/DisposicionQuieta.h"
#include "apoyo/EscritorioEnX.h"
#include "apoyo/Llamados.h"
#include "apoyo/ProgramaEnX.h"
#include "apoyo/Retrato.h"
#include "apoyo/VentanaQuieta.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <QDir>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>

#include <csignal>
#include <fstream>
#include <set>

namespace zunar {
namespace {

namespace fs = std::filesystem;
using pruebas::esperarEventos;
using pruebas::ProgramaEnX;
using pruebas::ServidorX;
using S = VentanaAjustes::Seccion;

// The settings window laid out here the way the program lays it out, to find where its pieces are.
class AjustesAqui {
public:
    AjustesAqui() : facade_(ZunarFacade::deDesarrollo(Almacen::compartido())), ventanas_(*facade_) {
        ventanas_.abrirAjustes();
        vista_ = ventanas_.ajustes()->findChild<VistaDeAjustes*>();
    }
    ~AjustesAqui() { ventanas_.ajustes()->close(); }
    VistaDeAjustes& vista() { return *vista_; }
    void en(S s) {
        vista_->fijarSeccion(s);
        pruebas::esperarDisposicionQuieta();
    }
    // The centre of the named piece (the i-th of that name), in the window's coordinates.
    std::optional<QPoint> lugar(const QString& nombre, int i = 0) {
        auto l = pruebas::llamados(ventanas_.ajustes(), nombre);
        if (static_cast<int>(l.size()) <= i) return std::nullopt;
        return centro(l[static_cast<std::size_t>(i)]);
    }
    QPoint centro(const QWidget* w) { return w->mapTo(ventanas_.ajustes(), w->rect().center()); }
    // The page scrolled to its end (true) or its top.
    void desplazar(bool alFinal) {
        auto* area = static_cast<QScrollArea*>(
            pruebas::llamados(ventanas_.ajustes(), QStringLiteral("desplazamientoDeAjustes"))[0]);
        area->verticalScrollBar()->setValue(alFinal ? area->verticalScrollBar()->maximum() : 0);
        pruebas::esperarDisposicionQuieta();
    }
    // Every name the shown pieces of the window read, in order.
    QStringList textos() const {
        QStringList t;
        for (QWidget* w : ventanas_.ajustes()->findChildren<QWidget*>())
            if (w->isVisibleTo(ventanas_.ajustes()) && !w->accessibleName().isEmpty()) t << w->accessibleName();
        return t;
    }
    std::optional<QPoint> segmento(const QString& nombre, int i) {
        auto l = pruebas::llamados(ventanas_.ajustes(), nombre);
        if (l.empty()) return std::nullopt;
        return centro(static_cast<EqSegmento*>(l[0])->segmento(i));
    }

private:
    std::unique_ptr<ZunarFacade> facade_;
    Ventanas ventanas_;
    VistaDeAjustes* vista_ = nullptr;
};

class AjustesXvfb : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* programa : {"xwininfo", "xdotool", "xclip", "xev"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(programa)).isEmpty())
                GTEST_SKIP() << "sin " << programa;
        if (x.nombre.isEmpty()) GTEST_SKIP() << "sin Xvfb";
    }
    void TearDown() override {
        // A copy started by "Reabrir" is ours to end, and to wait for: it stores its settings as it
        // ends, and would bring back the test's folder after it is gone.
        for (int pid : copias()) ::kill(pid, SIGTERM);
        esperarEventos([&] { return copias().empty(); }, std::chrono::seconds(30));
        if (otra_) {
            otra_->kill();
            otra_->waitForFinished(5000);
        }
    }
    // The settings file as the running program last wrote it.
    nlohmann::json archivo() const {
        const auto j = nlohmann::json::parse(pruebas::leerArchivo(zunar.archivoDeAjustes()), nullptr, false);
        return j.is_discarded() ? nlohmann::json::object() : j;
    }
    nlohmann::json documento() const {
        const auto j = archivo();
        if (!j.contains(Almacen::llave) || !j[Almacen::llave].contains("$documento")) return nlohmann::json::object();
        return j[Almacen::llave]["$documento"];
    }
    bool esperarDocumento(const std::function<bool(const nlohmann::json&)>& cumple) {
        return esperarEventos([&] { return cumple(documento()); }, std::chrono::seconds(5));
    }
    bool clic(QPoint enLaVentana) {
        const QPoint p = ventana.topLeft() + enLaVentana;
        return x.correr(QStringLiteral("xdotool"),
                        {"mousemove", QString::number(p.x()), QString::number(p.y()), "sleep", "0.2", "click", "1"});
    }
    bool tecla(const QString& cual) { return teclas({cual}); }
    // Keys typed one after the other.
    bool teclas(const QStringList& cuales) {
        return x.correr(QStringLiteral("xdotool"), QStringList{QStringLiteral("key")} + cuales);
    }
    // Without a tray the main window opens too: the settings window is raised and given the keys.
    bool alFrente() {
        const bool bien = x.correr(QStringLiteral("xdotool"),
                                   {"search", "--name", "^Ajustes de Zunar$", "windowraise", "windowfocus", "--sync"});
        pausa(300);
        return bien;
    }
    // The wheel over the page, far enough to reach its end or its top.
    bool rueda(bool abajo) {
        const QPoint p = ventana.topLeft() + QPoint(400, 400);
        QStringList a{"mousemove", QString::number(p.x()), QString::number(p.y()), "click", "--repeat", "30", "--delay",
                      "20",        abajo ? "5" : "4"};
        const bool bien = x.correr(QStringLiteral("xdotool"), a);
        quieta();  // the page has scrolled
        return bien;
    }
    // A page chosen with its key (Ctrl+1…7) in the window brought to the front: the key sent again
    // while the program has not traced that page, and the page then waited for until it holds
    // still, so that the pointer finds its controls where they are laid out.
    bool seccion(S s) {
        const QString atajo = QStringLiteral("ctrl+%1").arg(VistaDeAjustes::posicion(s));
        if (!pruebas::clicHastaLaLinea(
                zunar, [&] { return alFrente() && tecla(atajo); },
                QStringLiteral("ajustes: sección ") + VistaDeAjustes::crudo(s)))
            return false;
        quieta();
        return true;
    }
    // Another program's window (xev's) takes the focus. Qt gives its own windows up to 400 ms to
    // take it back before it counts the program as in the background: waited out.
    bool otraVentanaAlFrente() {
        if (!otra_) {
            otra_ = std::make_unique<QProcess>();
            otra_->setProcessEnvironment(x.entorno());
            otra_->start(QStringLiteral("xev"), {"-name", "otra ventana", "-geometry", "200x200+1000+0"});
            if (!esperarEventos([&] { return !x.ventanas(QStringLiteral("otra ventana")).isEmpty(); },
                                std::chrono::seconds(10)))
                return false;
        }
        const bool bien = x.correr(QStringLiteral("xdotool"),
                                   {"search", "--name", "^otra ventana$", "windowfocus", "--sync"});
        pausa(600);
        return bien;
    }
    // A line the running program traced after `desde` characters of its output.
    bool traza(const QString& linea, qsizetype desde = 0, std::chrono::seconds guarda = std::chrono::seconds(10)) {
        return esperarEventos([&] { return zunar.leer().indexOf(linea + QLatin1Char('\n'), desde) >= 0; }, guarda);
    }
    void pausa(int ms) {
        esperarEventos([] { return false; }, std::chrono::milliseconds(ms));
    }
    QString portapapeles() const {
        QProcess p;
        p.setProcessEnvironment(x.entorno());
        p.start(QStringLiteral("xclip"), {"-o", "-selection", "clipboard"});
        p.waitForFinished(5000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    // The Zunar processes running on our private settings.
    std::set<int> copias() const {
        std::set<int> pids;
        const std::string marca = "XDG_CONFIG_HOME=" + zunar.archivoDeAjustes().parent_path().parent_path().string();
        for (const QString& d : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            bool numero = false;
            const int pid = d.toInt(&numero);
            if (!numero) continue;
            const std::string comm = pruebas::leerArchivo(fs::path("/proc") / d.toStdString() / "comm");
            if (comm != "Zunar\n") continue;
            std::string entorno = pruebas::leerArchivo(fs::path("/proc") / d.toStdString() / "environ");
            for (char& c : entorno)
                if (c == '\0') c = '\n';
            if ((entorno + "\n").find(marca + "\n") != std::string::npos) pids.insert(pid);
        }
        return pids;
    }
    // A part of the window as it is on the screen now.
    QImage captura(const QRect& enLaVentana) const {
        return pruebas::capturarX(x.nombre, enLaVentana.translated(ventana.topLeft()));
    }
    // The page's left margin, outside any card: darker while a sheet's dim covers the page.
    double luzDelMargen() const {
        return captura(QRect(QPoint(6, ventana.height() / 2), QSize(1, 1))).pixelColor(0, 0).lightnessF();
    }
    // The window once two looks 100 ms apart agree (a fade, a scroll, a redraw over); as it is
    // past the guard.
    QImage quieta() const {
        QImage antes, ahora = pruebas::capturarX(x.nombre, ventana);
        esperarEventos(
            [&] {
                esperarEventos([] { return false; }, std::chrono::milliseconds(100));
                antes = std::move(ahora);
                ahora = pruebas::capturarX(x.nombre, ventana);
                return ahora == antes;
            },
            std::chrono::seconds(5));
        return ahora;
    }
    void retratar(const QString& nombre) {
        const QImage i = quieta();
        QDir().mkpath(pruebas::carpetaDeRetratos());
        i.save(pruebas::carpetaDeRetratos() + QStringLiteral("/%1.png").arg(nombre));
    }

    ServidorX x{QStringLiteral("1280x900x24")};
    ProgramaEnX zunar{x};
    std::unique_ptr<QProcess> otra_;
    QRect ventana;
};

TEST_F(AjustesXvfb, CadaPaginaConPunteroYTeclas) {
    // A third known output, seen a day ago, with a measured curve.
    zunar.preparar([](Almacen& a) {
        Almacen::SalidaConocida hdmi;
        hdmi.uid = "hdmi.monitor";
        hdmi.nombre = "Monitor HDMI";
        hdmi.clase = "HDMI";
        hdmi.icono = "display";
        hdmi.ultimaVez = Almacen::Fecha::ahora().mas(-86400);
        a.fijarSalidasConocidas({hdmi});
        Almacen::CurvaDeAparato c;
        c.uid = hdmi.uid;
        c.nombre = hdmi.nombre;
        c.ganancias = std::vector<double>(32, 1.0);
        c.medido = Almacen::Fecha::ahora().mas(-86400);
        a.fijarCurvasPorAparato({{hdmi.uid, c}});
    });
    ASSERT_TRUE(zunar.arrancar({QStringLiteral("--ajustes")})) << zunar.leer().toStdString();
    ASSERT_TRUE(esperarEventos([&] { return x.ventanas(QStringLiteral("Ajustes de Zunar")).size() == 1; },
                               std::chrono::seconds(20)));
    ventana = pruebas::ventanaQuieta([&] { return x.ventanas(QStringLiteral("Ajustes de Zunar")).value(0); },
                                     std::chrono::seconds(10))
                  .value_or(QRect());
    ASSERT_EQ(ventana.size(), QSize(800, 700));
    AjustesAqui aqui;
    // The program's one settings window, laid out as the copy here: its title and its seven tabs.
    EXPECT_TRUE(traza(QStringLiteral("ventana: Ajustes de Zunar")));
    EXPECT_EQ(zunar.leer().count(QStringLiteral("ventana: Ajustes de Zunar")), 1) << zunar.leer().toStdString();
    EXPECT_TRUE(aqui.textos().contains(QStringLiteral("AJUSTES DE ZUNAR")));
    QStringList nombres, pistas;
    for (S s : VistaDeAjustes::kSecciones) {
        nombres << aqui.vista().pestana(s)->accessibleName();
        pistas << VistaDeAjustes::pista(VistaDeAjustes::posicion(s));
    }
    EXPECT_EQ(nombres.join(QLatin1Char(' ')), QStringLiteral("General Apariencia Atajos Salidas Sonido Widgets Acerca de"));
    EXPECT_EQ(pistas.join(QLatin1Char(' ')), QStringLiteral("Ctrl+1 Ctrl+2 Ctrl+3 Ctrl+4 Ctrl+5 Ctrl+6 Ctrl+7"));

    // Sound: the loudness switch stores 0.7.
    ASSERT_TRUE(seccion(S::sonido));
    aqui.en(S::sonido);
    // A switch: each click is sent once.
    EXPECT_TRUE(pruebas::clicSinRepetir([&] { return clic(*aqui.lugar(QStringLiteral("interruptorDeSonoridad"))); },
                                        [&] { return documento().value("sonoridadBaja", 0.0) == 0.7; }));
    EXPECT_TRUE(traza(QStringLiteral("ajustes: sección Sonido")));
    // What the program stored, in the copy here: "70%" beside the slider.
    Almacen::compartido().fijarSonoridadBaja(documento().value("sonoridadBaja", 0.0));
    aqui.en(S::general);
    aqui.en(S::sonido);
    ASSERT_EQ(pruebas::llamados(&aqui.vista(), QStringLiteral("cuantoDeSonoridad")).size(), 1u);
    EXPECT_EQ(pruebas::llamados(&aqui.vista(), QStringLiteral("cuantoDeSonoridad-porciento"))[0]->accessibleName(),
              QStringLiteral("70%"));
    Almacen::compartido().fijarSonoridadBaja(0);
    retratar(QStringLiteral("xvfb-ajustes-sonido"));

    // Appearance: the fifth swatch, then "Oscuro" darkens the window.
    ASSERT_TRUE(seccion(S::apariencia));
    aqui.en(S::apariencia);
    // A swatch or a segment only chooses: sent again while its choice is not stored.
    EXPECT_TRUE(pruebas::clicConEfecto([&] { return clic(*aqui.lugar(QStringLiteral("muestraDeAcento-4"))); },
                                       [&] { return documento().value("muestra", -1) == 4; }));
    ASSERT_TRUE(clic(*aqui.segmento(QStringLiteral("segmentoDeTema"), 2)));
    auto luminancia = [&] {
        const QColor c =
            pruebas::capturarX(x.nombre, QRect(ventana.topLeft() + QPoint(400, 690), QSize(1, 1))).pixelColor(0, 0);
        return 0.2126 * c.redF() + 0.7152 * c.greenF() + 0.0722 * c.blueF();
    };
    EXPECT_TRUE(esperarEventos([&] { return luminancia() < 0.2; }, std::chrono::seconds(10))) << luminancia();
    EXPECT_TRUE(esperarDocumento([](const auto& d) { return d.value("tema", std::string()) == "oscuro"; }));
    retratar(QStringLiteral("xvfb-ajustes-apariencia"));

    // Outputs: Ctrl+4 fills its tab and no other; search "hdmi", forget it.
    ASSERT_TRUE(seccion(S::salidas));
    EXPECT_TRUE(traza(QStringLiteral("ajustes: sección Salidas")));
    aqui.en(S::salidas);
    auto colorDeLaPestana = [&](S s) {
        QWidget* p = aqui.vista().pestana(s);
        const QPoint arriba = p->mapTo(p->window(), QPoint(p->width() / 2, 3));
        return pruebas::capturarX(x.nombre, QRect(ventana.topLeft() + arriba, QSize(1, 1))).pixelColor(0, 0);
    };
    EXPECT_TRUE(esperarEventos([&] { return colorDeLaPestana(S::salidas) != colorDeLaPestana(S::general); },
                               std::chrono::seconds(5)));
    EXPECT_EQ(colorDeLaPestana(S::general), colorDeLaPestana(S::sonido));
    ASSERT_TRUE(clic(*aqui.lugar(QStringLiteral("buscarSalida"))));
    ASSERT_TRUE(x.correr(QStringLiteral("xdotool"), {"type", "--delay", "80", "hdmi"}));
    retratar(QStringLiteral("xvfb-ajustes-salidas-hdmi"));
    // The one row left is laid out like any first row: its link sits where the first row's does.
    Almacen::compartido().conocer("otra", "Otra salida", "USB", "spk");
    aqui.en(S::general);
    aqui.en(S::salidas);
    const auto olvidar = aqui.lugar(QStringLiteral("olvidarSalida"));
    ASSERT_TRUE(olvidar.has_value());
    ASSERT_TRUE(clic(*olvidar));
    EXPECT_TRUE(esperarDocumento([](const auto& d) {
        if (d.contains("curvasPorAparato") && d["curvasPorAparato"].contains("hdmi.monitor")) return false;
        for (const auto& s : d.value("salidasConocidas", nlohmann::json::array()))
            if (s.value("uid", std::string()) == "hdmi.monitor") return false;
        return true;
    }));
    retratar(QStringLiteral("xvfb-ajustes-salidas-olvidada"));

    // Shortcuts: record F5 for "encender" with real keys, use it, then reset it.
    qsizetype desde = zunar.leer().size();
    ASSERT_TRUE(seccion(S::atajos));
    EXPECT_TRUE(traza(QStringLiteral("ajustes: sección Atajos"), desde));
    // Each row traces what it shows: the factory caps first.
    const std::pair<const char*, const char*> tapas[] = {{"encender", "Alt+Mayús+E"},
                                                         {"comparar", "Alt+A"},
                                                         {"siguiente", "Alt+Derecha"},
                                                         {"anterior", "Alt+Izquierda"},
                                                         {"ventana", "Alt+Mayús+W"}};
    for (const auto& [id, texto] : tapas)
        EXPECT_TRUE(traza(QStringLiteral("atajos: %1 · %2").arg(QString::fromUtf8(id), QString::fromUtf8(texto)), desde))
            << id;
    aqui.en(S::atajos);
    const auto tapa = aqui.lugar(QStringLiteral("tapa-encender"));
    ASSERT_TRUE(tapa.has_value());
    desde = zunar.leer().size();
    ASSERT_TRUE(clic(*tapa));
    EXPECT_TRUE(traza(QStringLiteral("atajos: encender · Pulsa las teclas…"), desde)) << zunar.leer().toStdString();
    retratar(QStringLiteral("xvfb-ajustes-atajos-grabando"));
    // The refusal's warning shows beside the cap and leaves 2.5 s after the key, F5 stored meanwhile.
    desde = zunar.leer().size();
    ASSERT_TRUE(tecla(QStringLiteral("shift+k")));
    const QString aviso = QStringLiteral("Lleva Ctrl, Alt o Super, o una tecla F.");
    EXPECT_TRUE(traza(QStringLiteral("atajos: encender · Pulsa las teclas… · ") + aviso, desde))
        << zunar.leer().toStdString();
    retratar(QStringLiteral("xvfb-ajustes-atajos-aviso"));
    EXPECT_FALSE(documento().contains("atajos") && documento()["atajos"].contains("encender"));
    // The picture may have outlasted that warning: F5 goes right behind another refused key, whose
    // warning keeps its own 2.5 s.
    desde = zunar.leer().size();
    const auto antesDelAviso = std::chrono::steady_clock::now();
    ASSERT_TRUE(teclas({QStringLiteral("shift+k"), QStringLiteral("F5")}));
    EXPECT_TRUE(esperarDocumento([](const auto& d) {
        return d.contains("atajos") && d["atajos"].contains("encender") &&
               d["atajos"]["encender"].value("codigo", 0) == 96 &&
               d["atajos"]["encender"].value("modificadores", -1) == 0;
    })) << documento().dump();
    EXPECT_TRUE(traza(QStringLiteral("atajos: encender · F5 · ") + aviso, desde)) << zunar.leer().toStdString();
    EXPECT_TRUE(traza(QStringLiteral("atajos: encender · F5 · Restablecer"), desde)) << zunar.leer().toStdString();
    EXPECT_GE(std::chrono::steady_clock::now() - antesDelAviso, std::chrono::milliseconds(2500));
    retratar(QStringLiteral("xvfb-ajustes-atajos-f5"));
    // Another program's window has the focus: F5 is global now and switches the equalizer.
    ASSERT_TRUE(otraVentanaAlFrente());
    const bool prendido = documento().value("prendido", true);
    ASSERT_TRUE(tecla(QStringLiteral("F5")));
    EXPECT_TRUE(esperarDocumento([&](const auto& d) { return d.value("prendido", prendido) != prendido; }));
    // Recording again, a key pressed in the other window neither records nor switches anything:
    // the row still records, and F6 typed in the settings window is what it keeps.
    ASSERT_TRUE(clic(*tapa));
    ASSERT_TRUE(otraVentanaAlFrente());
    ASSERT_TRUE(tecla(QStringLiteral("F5")));
    ASSERT_TRUE(alFrente());
    ASSERT_TRUE(tecla(QStringLiteral("F6")));
    EXPECT_TRUE(esperarDocumento([](const auto& d) {
        return d.contains("atajos") && d["atajos"].contains("encender") &&
               d["atajos"]["encender"].value("codigo", 0) == 97;
    })) << documento().dump();
    EXPECT_EQ(documento().value("prendido", prendido), !prendido);
    EXPECT_TRUE(traza(QStringLiteral("atajos: encender · F6 · Restablecer"))) << zunar.leer().toStdString();
    // "Restablecer" sits left of the cap, which now reads "F5".
    Atajos::poner("encender", 96, 0);
    aqui.en(S::general);
    aqui.en(S::atajos);
    const auto restablecer = aqui.lugar(QStringLiteral("restablecer-encender"));
    Atajos::restablecer("encender");
    ASSERT_TRUE(restablecer.has_value());
    desde = zunar.leer().size();
    ASSERT_TRUE(clic(*restablecer));
    EXPECT_TRUE(
        esperarDocumento([](const auto& d) { return !d.contains("atajos") || !d["atajos"].contains("encender"); }));
    EXPECT_TRUE(traza(QStringLiteral("atajos: encender · Alt+Mayús+E"), desde)) << zunar.leer().toStdString();

    // Widgets: the switch is stored, and the bridge's next check publishes it.
    ASSERT_TRUE(seccion(S::widgets));
    EXPECT_TRUE(traza(QStringLiteral("ajustes: sección Widgets")));
    aqui.en(S::widgets);
    for (const char* texto : {"Widgets", "LOS CUATRO", "Mediano · Grande"})
        EXPECT_TRUE(aqui.textos().contains(QString::fromUtf8(texto))) << texto;
    EXPECT_TRUE(pruebas::clicSinRepetir([&] { return clic(*aqui.lugar(QStringLiteral("interruptorDeWidgets"))); },
                                        [&] { return documento().value("widgetsPuedenCambiar", false); }));
    const auto estado = Rutas::contenedorDelGrupo(GrupoDeApps::id()) / GrupoDeApps::kEstado;
    EXPECT_TRUE(esperarEventos(
        [&] {
            const auto j = nlohmann::json::parse(pruebas::leerArchivo(estado), nullptr, false);
            return !j.is_discarded() && j.value("dejaCambiar", false);
        },
        std::chrono::seconds(6)))
        << pruebas::leerArchivo(estado);
    retratar(QStringLiteral("xvfb-ajustes-widgets"));

    // About: the updates row of a build without a feed.
    ASSERT_TRUE(seccion(S::acercaDe));
    EXPECT_TRUE(traza(QStringLiteral("ajustes: sección Acerca de")));
    aqui.en(S::acercaDe);
    for (const char* texto : {"Acerca de", "LOCAL", "Escribir a soporte"})
        EXPECT_TRUE(aqui.textos().contains(QString::fromUtf8(texto))) << texto;
    EXPECT_FALSE(aqui.textos().filter(QRegularExpression(QStringLiteral("^Zunar 0\\.1\\.0 · compilación "))).isEmpty())
        << aqui.textos().join(QLatin1Char('|')).toStdString();
    // This build names no version feed: updates come with the system's packages, and nothing to press.
    EXPECT_TRUE(aqui.textos().contains(QStringLiteral("Actualizaciones")))
        << aqui.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(aqui.textos().contains(QStringLiteral("Buscar actualizaciones solo")));
    EXPECT_FALSE(aqui.lugar(QStringLiteral("interruptorDeActualizaciones")).has_value());
    retratar(QStringLiteral("xvfb-ajustes-acerca-de"));

    // General: crossfade, the crash switch, its preview copied, the language and "Reabrir".
    ASSERT_TRUE(seccion(S::general));
    aqui.en(S::general);
    const QPoint cruce = *aqui.segmento(QStringLiteral("segmentoDeCruce"), 2);
    EXPECT_TRUE(
        pruebas::clicConEfecto([&] { return clic(cruce); }, [&] { return documento().value("cruceMs", 0) == 400; }));
    EXPECT_TRUE(pruebas::clicSinRepetir([&] { return clic(*aqui.lugar(QStringLiteral("interruptorDeInformes"))); },
                                        [&] { return archivo().value("zunar.informes.activo", false); }));
    // The language list, laid out here first: where its English row falls, and that spot as the page
    // shows it with the list closed.
    const QPoint combo = *aqui.lugar(QStringLiteral("desplegableDeIdioma"));
    auto* desplegable =
        static_cast<EqDesplegable*>(pruebas::llamados(&aqui.vista(), QStringLiteral("desplegableDeIdioma"))[0]);
    desplegable->abrir();
    pruebas::esperarDisposicionQuieta();
    const QWidget* filaEn = desplegable->filaDe(QStringLiteral("en"));
    ASSERT_NE(filaEn, nullptr);
    const QRect fila(filaEn->mapTo(filaEn->window(), QPoint()), filaEn->size());
    desplegable->cerrar();
    // Once the page there holds still (the switch above may still be moving things).
    QImage sinLista = captura(fila);
    esperarEventos(
        [&] {
            pausa(200);
            const QImage ahora = captura(fila);
            const bool quieta = ahora == sinLista;
            sinLista = ahora;
            return quieta;
        },
        std::chrono::seconds(5));
    const auto listaAbierta = [&] { return captura(fila) != sinLista; };
    // The combo opens and closes its list: clicked again only while no list has shown.
    ASSERT_TRUE(pruebas::clicConEfecto([&] { return clic(combo); }, listaAbierta)) << "la lista no abrió";
    retratar(QStringLiteral("xvfb-ajustes-idiomas"));
    // The row closes the list: clicked again only while the list still shows.
    EXPECT_TRUE(pruebas::clicMientrasSigue([&] { return clic(fila.center()); }, listaAbierta,
                                           [&] {
                                               const auto a = archivo();
                                               return a.contains("AppleLanguages") &&
                                                      a["AppleLanguages"] == nlohmann::json::array({"en"});
                                           }))
        << archivo().dump();
    retratar(QStringLiteral("xvfb-ajustes-reabrir"));
    // Below the fold: the page scrolled to its end here and there.
    ASSERT_TRUE(rueda(true));
    aqui.desplazar(true);
    const auto ver = aqui.lugar(QStringLiteral("ver-informes"));
    aqui.vista().fijarVerInformes(true);
    pruebas::esperarDisposicionQuieta();
    const auto copiar = aqui.lugar(QStringLiteral("copiarLaHoja"));
    const auto cerrar = aqui.lugar(QStringLiteral("cerrarLaHoja"));
    aqui.vista().fijarVerInformes(false);
    ASSERT_TRUE(ver && copiar && cerrar);
    // The sheet's dim covers the whole page, and takes every click: "Ver" is clicked again only
    // while the page is uncovered, "Cerrar" only while it is covered.
    // The dim takes a third of the light, on the dark theme too.
    const double sinHoja = luzDelMargen();
    ASSERT_GT(sinHoja, 0.03);
    const auto conHoja = [&] { return luzDelMargen() < sinHoja * 0.85; };
    ASSERT_TRUE(pruebas::clicMientrasSigue([&] { return clic(*ver); }, [&] { return !conHoja(); }, conHoja))
        << "la hoja no abrió";
    retratar(QStringLiteral("xvfb-ajustes-informes"));
    EXPECT_TRUE(pruebas::clicMientrasSigue([&] { return clic(*copiar); }, conHoja,
                                           [&] { return portapapeles().startsWith(QStringLiteral("instalación: ")); }))
        << portapapeles().toStdString();
    EXPECT_TRUE(pruebas::clicMientrasSigue([&] { return clic(*cerrar); }, conHoja, [&] { return !conHoja(); }))
        << "la hoja no cerró";
    quieta();  // the sheet's shade gone

    ASSERT_TRUE(rueda(false));
    aqui.vista().estado().idiomaCambiado = true;
    aqui.en(S::sonido);
    aqui.en(S::general);
    aqui.desplazar(false);
    auto reabrir = aqui.lugar(QStringLiteral("reabrir"));
    ASSERT_TRUE(reabrir.has_value());
    const int antes = static_cast<int>(zunar.proceso.processId());
    ASSERT_TRUE(clic(*reabrir));
    EXPECT_TRUE(esperarEventos(
        [&] {
            const auto c = copias();
            return zunar.proceso.state() == QProcess::NotRunning && c.size() == 1 && !c.contains(antes);
        },
        // An instrumented copy's exit (the leak check) and the next one's start take far longer
        // than a plain one's on a loaded machine.
        std::chrono::seconds(60)))
        << copias().size() << zunar.leer().toStdString();
    // The new copy opens where "Reabrir" was pressed, in the language picked there.
    EXPECT_TRUE(esperarEventos([&] { return x.ventanas(QStringLiteral("Zunar Settings")).size() == 1; },
                               std::chrono::seconds(60)))
        << zunar.leer().toStdString();
}


void guardarCaptura(const QImage& imagen, const QString& nombre) {
    QDir().mkpath(pruebas::carpetaDeRetratos());
    imagen.save(pruebas::carpetaDeRetratos() + QStringLiteral("/%1.png").arg(nombre));
}

// On a desktop with a tray: closed on Salidas, the window opens again on Salidas from the tray
// icon's menu "Ajustes…", painted and framed.
TEST(AjustesEnElEscritorio, CerradaEnSalidasElMenuDeLaBandejaLaReabreEnSalidas) {
    pruebas::EscritorioEnX e(QStringLiteral("1600x1000"), /*conBandeja=*/true);
    if (e.sinPrograma()) GTEST_SKIP() << "sin " << e.falta().toStdString();
    ASSERT_TRUE(e.falta().isEmpty()) << "no arrancó " << e.falta().toStdString();
    ProgramaEnX zunar(e.x);
    ASSERT_TRUE(zunar.arrancar({QStringLiteral("--ajustes")})) << zunar.leer().toStdString();
    auto ajustes = [&] { return e.x.ventanas(QStringLiteral("Ajustes de Zunar")); };
    ASSERT_TRUE(esperarEventos([&] { return ajustes().size() == 1; }, std::chrono::seconds(20)));
    auto traza = [&](const QString& linea, qsizetype desde) {
        return esperarEventos([&] { return zunar.leer().indexOf(linea + QLatin1Char('\n'), desde) >= 0; },
                              std::chrono::seconds(10));
    };
    AjustesAqui aqui;
    // The top pixel row of a tab, where only the active one is filled.
    auto color = [&](S s) {
        QWidget* p = aqui.vista().pestana(s);
        const QPoint arriba = ajustes().value(0).topLeft() + p->mapTo(p->window(), QPoint(p->width() / 2, 3));
        return e.captura(QRect(arriba, QSize(1, 1))).pixelColor(0, 0);
    };
    auto enSalidas = [&] {
        return esperarEventos(
            [&] { return color(S::salidas) != color(S::general) && color(S::general) == color(S::sonido); },
            std::chrono::seconds(5));
    };
    ASSERT_TRUE(e.x.correr(QStringLiteral("xdotool"),
                           {"search", "--name", "^Ajustes de Zunar$", "windowactivate", "--sync"}));
    ASSERT_TRUE(esperarEventos([&] { return e.activa() == QStringLiteral("Ajustes de Zunar"); },
                               std::chrono::seconds(10)));
    ASSERT_TRUE(e.teclas({QStringLiteral("ctrl+4")}));
    EXPECT_TRUE(traza(QStringLiteral("ajustes: sección Salidas"), 0)) << zunar.leer().toStdString();
    EXPECT_TRUE(enSalidas());

    QRect icono;
    for (const QRect& v : e.x.ventanas(QStringLiteral("Zunar")))
        if (v.width() < 64 && v.height() < 64) icono = v;
    ASSERT_TRUE(icono.isValid());
    const qsizetype desde = zunar.leer().size();
    // Closed with Ctrl+W, and at once a right click on the tray icon: the menu comes while the
    // program may still take the hidden window for the focused one, and it must stay open when the
    // program sees that focus go. One click, no second try.
    ASSERT_TRUE(e.teclas({QStringLiteral("ctrl+w")}));
    ASSERT_TRUE(e.clic(icono.center(), std::chrono::milliseconds(40), 3));
    ASSERT_TRUE(esperarEventos([&] { return ajustes().isEmpty(); }, std::chrono::seconds(10)));
    EXPECT_EQ(zunar.proceso.state(), QProcess::Running);
    EXPECT_TRUE(traza(QStringLiteral("barra: clic 1"), desde)) << zunar.leer().toStdString();
    // The menu ("Abrir Zunar", then "Ajustes…", chosen with the keys) is up and stays up.
    ASSERT_TRUE(esperarEventos([&] { return !e.ventanasDeZunar().isEmpty(); }, std::chrono::seconds(5)))
        << "el menú no abrió\n" << zunar.leer().toStdString();
    guardarCaptura(e.captura(), QStringLiteral("xvfb-ajustes-menu-de-la-bandeja"));
    ASSERT_TRUE(e.teclas({QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Return")}));
    ASSERT_TRUE(esperarEventos([&] { return ajustes().size() == 1; }, std::chrono::seconds(10)))
        << zunar.leer().toStdString();
    EXPECT_TRUE(traza(QStringLiteral("ventana: Ajustes de Zunar"), desde));
    // The same window, still on Salidas: no page was chosen since.
    EXPECT_TRUE(enSalidas()) << e.leerX(QStringLiteral("xwininfo"), {"-root", "-tree"}).toStdString();
    EXPECT_EQ(zunar.leer().indexOf(QStringLiteral("ajustes: sección"), desde), -1) << zunar.leer().toStdString();
    guardarCaptura(e.quieta(QRect(QPoint(), e.captura().size())), QStringLiteral("xvfb-ajustes-reabierta-en-salidas"));
}

}  // namespace
}  // namespace zunar
