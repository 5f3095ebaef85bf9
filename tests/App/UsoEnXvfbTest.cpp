// The built program used as a person would, on a private desktop (window manager, tray) while its
// engine runs: real pointer presses and releases some milliseconds apart, real keys, and the
// screen read back to see what each did.
#include "Dominio/Perfil.h"
#include "Negocio/Almacen/Almacen.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Pantallas/BarraDeMenu/PanelDeSalidas.h"
#include "Pantallas/BarraDeMenu/Popover.h"
#include "Pantallas/Comun/AccionesDelPrograma.h"
#include "Pantallas/Comun/Menus/MenuChico.h"
#include "Pantallas/Comun/Menus/MenuFlotante.h"
#include "Pantallas/Comun/Menus/VistaDeMenu.h"
#include "Pantallas/Herramientas/FilaDeFormato.h"
#include "Pantallas/Herramientas/PanelDeAnalisis.h"
#include "Pantallas/Herramientas/PanelDeGrabacion.h"
#include "Pantallas/Herramientas/PanelDeSonoridad.h"
#include "Pantallas/Herramientas/PanelDeTono.h"
#include "Pantallas/Herramientas/VistaDeGrabacion.h"
#include "Plataforma/Rutas.h"
#include "Plataforma/Sonda.h"
#include "Pantallas/VentanaPrincipal/Ventanas.h"
#include "SistemaDeDiseno/EqSegmento.h"
#include "apoyo/ClicConEfecto.h"
#include "apoyo/DisposicionQuieta.h"
#include "apoyo/EscritorioEnX.h"
#include "apoyo/EsperasDelPrograma.h"
#include "apoyo/LectorDeAudio.h"
#include "apoyo/ProgramaEnX.h"
#include "apoyo/Retrato.h"
#include "apoyo/VentanaQuieta.h"
#include "App/TarjetaEnX.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QFile>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>

namespace zunar {
namespace {

using namespace std::chrono_literals;
using pruebas::abrirPanel;
using pruebas::enLaTarjeta;
using pruebas::EscritorioEnX;
using pruebas::esperarEventos;
using pruebas::iconoEnLaBandeja;
using pruebas::ProgramaEnX;
using pruebas::tarjetaAbierta;

// The live spectrum behind a control shifts a pixel's shade by a level or two: still enough.
constexpr int kTonoDelEspectro = 24;

// Skips without the desktop's programs; fails when they are there and do not start.
#define ESCRITORIO_LISTO(e)                                                                     \
    do {                                                                                        \
        if ((e).sinPrograma()) GTEST_SKIP() << "sin " << (e).falta().toStdString();            \
        if (!(e).falta().isEmpty()) FAIL() << "no arrancó " << (e).falta().toStdString();      \
    } while (false)

// The press-release gap of the n-th of `total` clicks: 0 to 150 ms, as people and xdotool click.
std::chrono::milliseconds entre(int n, int total) { return std::chrono::milliseconds(n * 150 / std::max(1, total - 1)); }

// A picture of the desktop, kept beside the screen tests' pictures.
void guardar(const QImage& imagen, const QString& nombre) {
    QDir().mkpath(pruebas::carpetaDeRetratos());
    imagen.save(pruebas::carpetaDeRetratos() + QLatin1Char('/') + nombre + QStringLiteral(".png"));
}

// ---- 1. The status card -------------------------------------------------------------------

TEST(UsoEnXvfb, CadaClicEnLaTarjetaLlegaConElMotorAndando) {
    EscritorioEnX e(QStringLiteral("1920x1080"), /*conBandeja=*/true);
    ESCRITORIO_LISTO(e);
    const auto interruptor = enLaTarjeta("interruptor");
    const auto nombre = enLaTarjeta("botonDelNombre");
    ASSERT_TRUE(interruptor && nombre);
    ProgramaEnX zunar(e.x);
    ASSERT_TRUE(zunar.arrancar({QStringLiteral("--popover")})) << zunar.leer().toStdString();
    const auto tarjeta = tarjetaAbierta(e);
    ASSERT_TRUE(tarjeta) << zunar.leer().toStdString();
    const QRect llave = interruptor->translated(tarjeta->topLeft());
    guardar(e.captura(tarjeta->adjusted(-20, -20, 20, 120)), QStringLiteral("uso-tarjeta-viva"));

    constexpr int kClics = 20;
    struct Caso {
        const char* control;
        // One click, and whether it did what it does.
        std::function<bool(std::chrono::milliseconds)> clic;
    };
    // The pointer rests on the switch first, so its hover look is in the picture before the clicks.
    e.mover(llave.center());
    QImage antes = e.quieta(llave);
    const Caso casos[] = {
        {"el interruptor",
         [&](std::chrono::milliseconds gap) {
             e.clic(llave.center(), gap);
             // Each click that lands flips the switch: its picture changes, then settles.
             const bool cambio = esperarEventos([&] { return e.captura(llave) != antes; }, 3s);
             antes = e.quieta(llave);
             return cambio;
         }},
        {"el nombre del perfil",
         [&](std::chrono::milliseconds gap) {
             e.clic(nombre->translated(tarjeta->topLeft()).center(), gap);
             // The profiles menu opens below the card; Escape puts it away.
             const bool abierto = esperarEventos([&] { return e.ventanasDeZunar().size() == 2; }, 3s);
             if (abierto) e.teclas({QStringLiteral("Escape")});
             esperarEventos([&] { return e.ventanasDeZunar().size() == 1; }, 3s);
             return abierto;
         }},
    };
    for (const auto& c : casos) {
        int llegaron = 0;
        for (int n = 0; n < kClics; ++n) llegaron += c.clic(entre(n, kClics)) ? 1 : 0;
        EXPECT_EQ(llegaron, kClics) << c.control << ": " << llegaron << " de " << kClics << " clics llegaron";
    }
    guardar(e.captura(tarjeta->adjusted(-20, -20, 20, 120)), QStringLiteral("uso-tarjeta-tras-los-clics"));
    EXPECT_EQ(zunar.proceso.state(), QProcess::Running);
}

// ---- The main window -------------------------------------------------------------------------

// The output the default simulated world plays on: the title bar's pill names it, so the bar is
// laid out here as in the program only with that name.
constexpr const char* kSalidaDelMundoDeUso = "Altavoces integrados";

// Where named controls sit in a fresh main window of `tamano`, laid out here as the program lays
// it out; a name shared by several controls gives the first one shown.
std::map<QString, QRect> enLaVentana(QSize tamano, const QStringList& nombres) {
    auto facade = ZunarFacade::deDesarrollo(Almacen::compartido());
    facade->fijarSalida(kSalidaDelMundoDeUso);
    Ventanas ventanas(*facade);
    ventanas.abrirPrincipal();
    QWidget* ventana = ventanas.principal();
    std::map<QString, QRect> lugares;
    if (ventana == nullptr) return lugares;
    ventana->resize(tamano);  // the offscreen screen is smaller than the window
    // At rest before any place is read: on a loaded machine the new size is laid out a few turns later.
    pruebas::esperarDisposicionQuieta();
    for (const QString& nombre : nombres)
        for (QWidget* w : ventana->findChildren<QWidget*>(nombre))
            if (w->isVisible() && !lugares.count(nombre)) lugares[nombre] = QRect(w->mapTo(ventana, QPoint()), w->size());
    ventana->close();
    return lugares;
}

// The program's window that is not `salvo` (a menu, a sheet), once it has stopped moving.
std::optional<QRect> otraVentana(const EscritorioEnX& e, const QList<QRect>& salvo,
                                 std::chrono::milliseconds guarda = 5s) {
    return pruebas::otraVentana([&] { return e.ventanasDeZunar(); }, salvo, guarda);
}

// The window a click on `donde` opens (a menu, a list), once it shows: the click is sent again if
// a loaded program lost it.
std::optional<QRect> abrirConUnClic(const EscritorioEnX& e, QPoint donde, const QList<QRect>& salvo) {
    return pruebas::abrirConUnClic([&] { return e.clic(donde, 40ms); }, [&] { return e.ventanasDeZunar(); }, salvo);
}

// The search menu Ctrl+K opens over `ventana`, once it shows: the keys are sent again if a loaded
// program lost them.
std::optional<QRect> buscarConCtrlK(const EscritorioEnX& e, const QRect& ventana) {
    std::optional<QRect> abierta;
    pruebas::clicConEfecto([&] { return e.teclas({QStringLiteral("ctrl+k")}); },
                           [&] { return (abierta = otraVentana(e, {ventana}, 10s)).has_value(); }, 0ms);
    return abierta;
}

// The window with this title once one shows and holds still (a tool panel is titled after its
// tool): its first sight can be a place it is leaving.
std::optional<QRect> ventanaLlamada(const EscritorioEnX& e, const QString& titulo) {
    return pruebas::ventanaQuieta(
        [&] {
            const auto v = e.x.ventanas(titulo);
            return v.isEmpty() ? QRect() : v.first();
        },
        10s);
}

// The main window opened by "--ventana", on a desktop with a tray, once it is placed.
std::optional<QRect> ventanaAbierta(const EscritorioEnX& e, ProgramaEnX& zunar, const QStringList& mas = {}) {
    if (!zunar.arrancar(QStringList{QStringLiteral("--ventana")} + mas)) return std::nullopt;
    const auto v = otraVentana(e, {}, 30s);
    // The window manager gives it the focus; keys go to it only then.
    if (!v || !esperarEventos([&] { return e.activa() == QStringLiteral("Zunar"); }, 20s)) return std::nullopt;
    return v;
}

// Resizes the main window (its form follows its size) and returns where it then stands.
std::optional<QRect> redimensionar(const EscritorioEnX& e, QSize tamano) {
    // The main window is the active one (the tray's icon shares its name).
    if (!e.x.correr(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow"), QStringLiteral("windowsize"),
                                                QString::number(tamano.width()), QString::number(tamano.height())}))
        return std::nullopt;
    std::optional<QRect> v;
    if (!esperarEventos(
            [&] {
                v = otraVentana(e, {});
                return v && v->size() == tamano;
            },
            10s)) {
        ADD_FAILURE() << "la ventana mide " << (v ? v->width() : 0) << "x" << (v ? v->height() : 0);
        return std::nullopt;
    }
    // The new form's bar is laid out. Nothing to wait for: the window shows the live spectrum, so
    // its picture never holds still, and a size within one form traces nothing.
    esperarEventos([] { return false; }, 500ms);
    return v;
}

TEST(UsoEnXvfb, CtrlKAbreLaBusquedaEnCadaFormaYEscapeLaCierra) {
    EscritorioEnX e(QStringLiteral("1600x1000"), /*conBandeja=*/true);
    ESCRITORIO_LISTO(e);
    ProgramaEnX zunar(e.x);
    auto ventana = ventanaAbierta(e, zunar);
    ASSERT_TRUE(ventana) << zunar.leer().toStdString();
    struct Caso {
        const char* forma;
        QSize tamano;
    };
    const Caso casos[] = {{"completa", {980, 660}}, {"consola", {760, 420}}, {"completa otra vez", {980, 660}}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.forma);
        ventana = redimensionar(e, c.tamano);
        ASSERT_TRUE(ventana) << "no tomó el tamaño";
        const auto menu = buscarConCtrlK(e, *ventana);
        ASSERT_TRUE(menu) << "Ctrl+K no abrió la búsqueda";
        guardar(e.captura(ventana->united(*menu)),
                QStringLiteral("uso-buscar-") + QString::fromLatin1(c.forma).replace(' ', '-'));
        ASSERT_TRUE(e.teclas({QStringLiteral("Escape")}));
        EXPECT_TRUE(esperarEventos([&] { return e.ventanasDeZunar().size() == 1; }, 5s)) << "Escape no la cerró";
    }
}

// The curve the program stored, read from its settings file while it runs.
std::optional<std::vector<double>> curvaGuardada(const ProgramaEnX& zunar) {
    const auto json = nlohmann::json::parse(pruebas::leerArchivo(zunar.archivoDeAjustes()), nullptr, false);
    const nlohmann::json* curva = json.is_discarded() ? nullptr : &json;
    for (const char* llave : {"zunar.estado.v1", "$documento", "curva"}) {
        if (curva == nullptr || !curva->is_object() || !curva->contains(llave)) return std::nullopt;
        curva = &(*curva)[llave];
    }
    if (!curva->is_array()) return std::nullopt;
    std::vector<double> v;
    for (const auto& g : *curva) v.push_back(g.is_number() ? g.get<double>() : 0.0);
    return v;
}

TEST(UsoEnXvfb, LaBusquedaSeRecorreConLasFlechasYReturnEligeLaFilaEncendida) {
    EscritorioEnX e(QStringLiteral("1600x1000"), /*conBandeja=*/true);
    ESCRITORIO_LISTO(e);
    ProgramaEnX zunar(e.x);
    zunar.preparar([](Almacen& a) { a.fijarCurva(Perfil::juego().ganancias()); });
    const auto ventana = ventanaAbierta(e, zunar);
    ASSERT_TRUE(ventana) << zunar.leer().toStdString();
    // With the field empty the rows are the built-in profiles, in their order.
    struct Caso {
        QStringList teclas;
        const Perfil* elegido;  // none: nothing is applied
    };
    const Caso casos[] = {
        {{QStringLiteral("Return")}, &Perfil::plano()},
        {{QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Return")}, &Perfil::voz()},
        {{QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Up"), QStringLiteral("Return")},
         &Perfil::musica()},
        {{QStringLiteral("Down"), QStringLiteral("Escape")}, nullptr},
    };
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.teclas.join(QLatin1Char(' ')).toStdString());
        const auto antes = curvaGuardada(zunar);
        const auto menu = buscarConCtrlK(e, *ventana);
        ASSERT_TRUE(menu) << "Ctrl+K no abrió la búsqueda";
        if (c.teclas.size() > 1) {
            ASSERT_TRUE(e.teclas(c.teclas.mid(0, c.teclas.size() - 1)));
        }
        guardar(e.captura(ventana->united(*menu)), QStringLiteral("uso-buscar-teclas-%1").arg(++n));
        ASSERT_TRUE(e.teclas({c.teclas.last()}));
        EXPECT_TRUE(esperarEventos([&] { return e.ventanasDeZunar().size() == 1; }, 5s)) << "el menú quedó abierto";
        if (c.elegido != nullptr) {
            EXPECT_TRUE(esperarEventos([&] { return curvaGuardada(zunar) == c.elegido->ganancias(); }, 5s))
                << "no se aplicó " << c.elegido->nombre();
        } else {
            // Nothing to wait for: a profile taken would be stored within this second.
            esperarEventos([] { return false; }, 1s);
            EXPECT_EQ(curvaGuardada(zunar), antes);
        }
    }
}

TEST(UsoEnXvfb, ElMenuDeBusquedaSigueLaAlturaDeSuContenido) {
    EscritorioEnX e(QStringLiteral("1600x1000"), /*conBandeja=*/true);
    ESCRITORIO_LISTO(e);
    ProgramaEnX zunar(e.x);
    const auto ventana = ventanaAbierta(e, zunar);
    ASSERT_TRUE(ventana) << zunar.leer().toStdString();
    const auto lleno = buscarConCtrlK(e, *ventana);
    ASSERT_TRUE(lleno);
    struct Caso {
        const char* texto;
        bool masBajo;  // than the menu with every row
    };
    const Caso casos[] = {{"zzzz", true}, {"plano", true}, {"", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        ASSERT_TRUE(e.teclas({QStringLiteral("ctrl+a"), QStringLiteral("BackSpace")}));
        if (*c.texto != 0) {
            ASSERT_TRUE(e.escribir(QString::fromUtf8(c.texto)));
        }
        std::optional<QRect> menu;
        EXPECT_TRUE(esperarEventos(
            [&] {
                menu = otraVentana(e, {*ventana});
                return menu && (c.masBajo ? menu->height() < lleno->height() - 60 : *menu == *lleno);
            },
            5s))
            << (menu ? menu->height() : -1) << " px; con todo " << lleno->height();
        // Where the taller menu stood, the window shows again: no dark slab below the short one.
        guardar(e.captura(ventana->united(*lleno)),
                QStringLiteral("uso-buscar-") + (*c.texto ? QString::fromUtf8(c.texto) : QStringLiteral("todo")));
        ASSERT_TRUE(menu);
        EXPECT_EQ(menu->topLeft(), lleno->topLeft()) << "el menú se despegó de su ancla";
    }
    ASSERT_TRUE(e.teclas({QStringLiteral("Escape")}));
}

TEST(UsoEnXvfb, AbrirZunarTraeDeVueltaLaVentanaMinimizada) {
    EscritorioEnX e(QStringLiteral("1600x1000"), /*conBandeja=*/true);
    ESCRITORIO_LISTO(e);
    ProgramaEnX zunar(e.x);
    const auto ventana = ventanaAbierta(e, zunar);
    ASSERT_TRUE(ventana) << zunar.leer().toStdString();
    struct Caso {
        const char* como;
        std::function<void()> abrir;
    };
    const Caso casos[] = {
        {"un segundo arranque",
         [&] {
             QProcess otro;
             auto entorno = zunar.proceso.processEnvironment();
             otro.setProcessEnvironment(entorno);
             otro.start(QString::fromUtf8(ZUNAR_EJECUTABLE), {});
             otro.waitForFinished(20000);
         }},
        {"el menú del icono",
         [&] {
             QRect icono;
             for (const QRect& r : e.x.ventanas(QStringLiteral("Zunar")))
                 if (r.width() < 64 && r.height() < 64) icono = r;
             // Sent again only while no menu shows.
             pruebas::abrirConUnClic([&] { return e.clic(icono.center(), 60ms, 3); },
                                     [&] { return e.ventanasDeZunar(); }, {});
             // The menu's first row is "Abrir Zunar".
             e.teclas({QStringLiteral("Down"), QStringLiteral("Return")});
         }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.como);
        ASSERT_TRUE(esperarEventos([&] { return e.activa() == QStringLiteral("Zunar"); }, 10s));
        ASSERT_TRUE(e.x.correr(QStringLiteral("xdotool"),
                               {QStringLiteral("getactivewindow"), QStringLiteral("windowminimize")}));
        ASSERT_TRUE(esperarEventos([&] { return e.ventanasDeZunar().isEmpty(); }, 10s)) << "no se minimizó";
        c.abrir();
        EXPECT_TRUE(esperarEventos([&] { return e.ventanasDeZunar().size() == 1; }, 10s)) << "no volvió";
        EXPECT_TRUE(esperarEventos([&] { return e.activa() == QStringLiteral("Zunar"); }, 10s)) << "no quedó activa";
        guardar(e.captura(), QStringLiteral("uso-vuelve-") + QString::fromLatin1(c.como).replace(' ', '-'));
    }
}

TEST(UsoEnXvfb, ElMenuDeSalidasAbreJuntoASuPildoraTrasOtraForma) {
    EscritorioEnX e(QStringLiteral("1600x1000"), /*conBandeja=*/true);
    ESCRITORIO_LISTO(e);
    const QSize completa(980, 660);
    const auto lugares = enLaVentana(completa, {QStringLiteral("pildoraDeSalida")});
    ASSERT_TRUE(lugares.count(QStringLiteral("pildoraDeSalida")));
    const QRect pildora = lugares.at(QStringLiteral("pildoraDeSalida"));
    ProgramaEnX zunar(e.x);
    auto ventana = ventanaAbierta(e, zunar);
    ASSERT_TRUE(ventana) << zunar.leer().toStdString();
    struct Caso {
        const char* visita;
        std::optional<QSize> otra;  // the form visited before coming back
    };
    const Caso casos[] = {{"ninguna", std::nullopt},
                          {"la consola", QSize(760, 420)},
                          {"la regleta", QSize(700, 180)},
                          {"la consola otra vez", QSize(760, 420)}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.visita);
        if (c.otra) {
            ASSERT_TRUE(redimensionar(e, *c.otra));
        }
        ventana = redimensionar(e, completa);
        ASSERT_TRUE(ventana);
        const QRect enPantalla = pildora.translated(ventana->topLeft());
        const auto menu = abrirConUnClic(e, enPantalla.center(), {*ventana});
        ASSERT_TRUE(menu) << "el menú de salidas no abrió";
        guardar(e.captura(ventana->united(*menu)),
                QStringLiteral("uso-salidas-tras-") + QString::fromLatin1(c.visita).replace(' ', '-'));
        // Below the pill, its right edge on the pill's.
        EXPECT_GE(menu->top(), enPantalla.bottom());
        EXPECT_LE(menu->top(), enPantalla.bottom() + 16);
        EXPECT_NEAR(menu->right(), enPantalla.right(), 2);
        ASSERT_TRUE(e.teclas({QStringLiteral("Escape")}));
        ASSERT_TRUE(esperarEventos([&] { return e.ventanasDeZunar().size() == 1; }, 5s));
    }
}

// Where the outputs menu's footer sits, from its panel's bottom-left corner (the rows above it
// depend on the outputs), laid out here as the program lays it out.
std::optional<QPoint> pieDelMenuDeSalidas() {
    auto facade = ZunarFacade::deDesarrollo(Almacen::compartido());
    MenuChico::abrir(Menu::Cual::salida, QRectF(100, 100, 60, 26), *facade, MenuFlotante::Lado::derecha, false);
    QWidget* panel = MenuFlotante::compartido().panel();
    auto* vista = panel ? panel->findChild<VistaDeMenu*>() : nullptr;
    std::optional<QPoint> donde;
    if (vista != nullptr) {
        vista->resize(vista->sizeHint());
        panel->adjustSize();
        for (const auto& el : vista->modelo().elementos)
            for (const auto& t : el.textos)
                if (t.texto == QStringLiteral("Todas las salidas de este equipo")) {
                    const QPoint c = vista->mapTo(panel, el.marco.center().toPoint());
                    donde = QPoint(c.x(), c.y() - panel->height());
                }
    }
    MenuFlotante::compartido().cerrar();
    return donde;
}

TEST(UsoEnXvfb, ElPieDelMenuDeSalidasTraeLosAjustesEnSalidas) {
    EscritorioEnX e(QStringLiteral("1600x1000"), /*conBandeja=*/true);
    ESCRITORIO_LISTO(e);
    const auto lugares = enLaVentana({980, 660}, {QStringLiteral("pildoraDeSalida")});
    ASSERT_TRUE(lugares.count(QStringLiteral("pildoraDeSalida")));
    const auto pie = pieDelMenuDeSalidas();
    ASSERT_TRUE(pie);
    ProgramaEnX zunar(e.x);
    auto ventana = ventanaAbierta(e, zunar);
    ASSERT_TRUE(ventana) << zunar.leer().toStdString();
    ventana = redimensionar(e, {980, 660});
    ASSERT_TRUE(ventana);
    const qsizetype desde = zunar.leer().size();
    const auto menu = abrirConUnClic(e, lugares.at(QStringLiteral("pildoraDeSalida")).translated(ventana->topLeft()).center(),
                                     {*ventana});
    ASSERT_TRUE(menu) << "el menú de salidas no abrió";
    // The footer clicked, sent again only while the menu still stands (once it has gone, the click
    // was taken and one more would land on the window under it).
    const QPoint enElPie = QPoint(menu->left(), menu->top() + menu->height()) + *pie;
    EXPECT_TRUE(pruebas::clicConEfecto(
        [&] { return !e.ventanasDeZunar().contains(*menu) || e.clic(enElPie, 40ms); },
        [&] { return e.activa() == QStringLiteral("Ajustes de Zunar"); }))
        << e.activa().toStdString() << zunar.leer().toStdString();
    EXPECT_TRUE(esperarEventos(
        [&] {
            const QString t = zunar.leer().mid(desde);
            return t.contains(QStringLiteral("ventana: Ajustes de Zunar\n")) &&
                   t.contains(QStringLiteral("ajustes: sección Salidas\n"));
        },
        10s))
        << zunar.leer().toStdString();
    EXPECT_TRUE(esperarEventos([&] { return !e.ventanasDeZunar().contains(*menu); }, 5s)) << "el menú quedó";
    const auto ajustes = e.x.ventanas(QStringLiteral("Ajustes de Zunar"));
    ASSERT_EQ(ajustes.size(), 1);
    guardar(e.quieta(ajustes[0]), QStringLiteral("uso-pie-de-salidas-ajustes"));
}

TEST(UsoEnXvfb, UnClicEnElHuecoDeLaBarraConUnMenuAbiertoNoArrastraLaVentana) {
    EscritorioEnX e(QStringLiteral("1600x1000"), /*conBandeja=*/true);
    ESCRITORIO_LISTO(e);
    const auto lugares = enLaVentana({980, 660}, {QStringLiteral("pildoraDeSalida"), QStringLiteral("hueco")});
    ASSERT_TRUE(lugares.count(QStringLiteral("pildoraDeSalida")) && lugares.count(QStringLiteral("hueco")));
    ProgramaEnX zunar(e.x);
    const auto ventana = ventanaAbierta(e, zunar);
    ASSERT_TRUE(ventana) << zunar.leer().toStdString();
    const QPoint pildora = lugares.at(QStringLiteral("pildoraDeSalida")).translated(ventana->topLeft()).center();
    const QPoint hueco = lugares.at(QStringLiteral("hueco")).translated(ventana->topLeft()).center();
    for (int ms : {0, 20, 60, 150}) {
        SCOPED_TRACE(std::to_string(ms) + " ms");
        ASSERT_TRUE(abrirConUnClic(e, pildora, {*ventana})) << "el menú de salidas no abrió";
        ASSERT_TRUE(e.clic(hueco, std::chrono::milliseconds(ms)));
        EXPECT_TRUE(esperarEventos([&] { return e.ventanasDeZunar().size() == 1; }, 5s)) << "el menú quedó abierto";
        // The pointer wanders off: a window still being moved would follow it.
        ASSERT_TRUE(e.mover(hueco + QPoint(160, 220)));
        // Nothing to wait for: a window that followed would have moved within a few frames.
        esperarEventos([] { return false; }, 600ms);
        const auto despues = otraVentana(e, {});
        ASSERT_TRUE(despues);
        EXPECT_EQ(despues->topLeft(), ventana->topLeft()) << "la ventana siguió al puntero";
        if (despues->topLeft() != ventana->topLeft()) {
            guardar(e.captura(), QStringLiteral("uso-hueco-arrastrada"));
            return;
        }
    }
    guardar(e.captura(), QStringLiteral("uso-hueco-quieta"));
}

TEST(UsoEnXvfb, ElConmutadorDeCanalesConservaSuTamano) {
    EscritorioEnX e(QStringLiteral("1600x1000"), /*conBandeja=*/true);
    ESCRITORIO_LISTO(e);
    const auto lugares = enLaVentana({980, 660}, {QStringLiteral("conmutadorDeCanal"), QStringLiteral("grupo-todos"),
                                                 QStringLiteral("grupo-izquierdo"), QStringLiteral("grupo-derecho")});
    ASSERT_EQ(lugares.size(), 4u) << "sin conmutador en la salida del mundo";
    ProgramaEnX zunar(e.x);
    const auto ventana = ventanaAbierta(e, zunar);
    ASSERT_TRUE(ventana) << zunar.leer().toStdString();
    auto en = [&](const char* nombre) { return lugares.at(QString::fromLatin1(nombre)).translated(ventana->topLeft()); };
    const QRect bandeja = en("conmutadorDeCanal");
    // The chips' names are the only dark pixels there: a tray shrunk to a dot shows none.
    auto letras = [](const QImage& imagen) {
        int n = 0;
        for (int y = 0; y < imagen.height(); ++y)
            for (int x = 0; x < imagen.width(); ++x) n += qGray(imagen.pixel(x, y)) < 110 ? 1 : 0;
        return n;
    };
    e.mover(ventana->topLeft() + QPoint(4, ventana->height() - 4));
    // A window mapped but not yet painted holds still too: under load its blank tray could pass
    // for the tray at rest.
    QImage todos;
    int letrasAntes = 0;
    esperarEventos(
        [&] {
            todos = e.quieta(bandeja, 5s, kTonoDelEspectro);
            letrasAntes = letras(todos);
            return letrasAntes > 40;
        },
        20s);
    ASSERT_GT(letrasAntes, 40);
    guardar(e.captura(bandeja.adjusted(-40, -10, 10, 10)), QStringLiteral("uso-conmutador-antes"));
    struct Caso {
        const char* paso;
        const char* chip;
        bool conMenu;  // a group's chip opens the profiles menu beside it
    };
    const Caso casos[] = {{"elegir Izq", "grupo-izquierdo", true},
                          {"Todos", "grupo-todos", false},
                          {"elegir Der", "grupo-derecho", true},
                          {"Todos otra vez", "grupo-todos", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.paso);
        if (!c.conMenu) {
            ASSERT_TRUE(e.clic(en(c.chip).center(), 40ms));
        } else {
            EXPECT_TRUE(abrirConUnClic(e, en(c.chip).center(), {*ventana})) << "el menú del grupo no abrió";
            ASSERT_TRUE(e.teclas({QStringLiteral("Escape")}));
            esperarEventos([&] { return e.ventanasDeZunar().size() == 1; }, 5s);
        }
        e.mover(ventana->topLeft() + QPoint(4, ventana->height() - 4));
        EXPECT_GT(letras(e.quieta(bandeja, 5s, kTonoDelEspectro)), letrasAntes * 3 / 4)
            << "el conmutador perdió su tamaño";
        guardar(e.captura(bandeja.adjusted(-40, -10, 10, 10)),
                QStringLiteral("uso-conmutador-") + QString::fromLatin1(c.paso).replace(' ', '-'));
    }
    // The same chips again; the live spectrum behind them may shift a pixel's shade by a level or two.
    const QImage despues = e.quieta(bandeja, 5s, kTonoDelEspectro);
    ASSERT_EQ(despues.size(), todos.size());
    int distintos = 0;
    for (int y = 0; y < todos.height(); ++y)
        for (int x = 0; x < todos.width(); ++x)
            distintos += std::abs(qGray(despues.pixel(x, y)) - qGray(todos.pixel(x, y))) > kTonoDelEspectro ? 1 : 0;
    EXPECT_EQ(distintos, 0);
}

// ---- 9. The two-outputs panel ------------------------------------------------------------------

// Where the tools menu's "Dos salidas" row sits in that menu, and the panel's "Cambiar salidas"
// button from the panel's bottom-left corner (the last row: the sentence above may wrap otherwise).
struct LugaresDeDosSalidas {
    QPoint fila;
    QPoint cambiarDesdeAbajo;
};
// Where a row of the card's tools menu sits in that menu, laid out here as the program lays it out.
std::optional<QPoint> filaDeHerramientas(const QString& texto) {
    auto facade = ZunarFacade::deDesarrollo(Almacen::compartido());
    Popover tarjeta(*facade, std::make_shared<AccionesDelPrograma>(facade.get()), [] {}, [] {}, 13);
    tarjeta.abrirHerramientas(QRectF(100, 100, 300, 200));
    QWidget* menu = MenuFlotante::compartido().panel();
    std::optional<QPoint> fila;
    for (auto* b : menu ? menu->findChildren<QAbstractButton*>() : QList<QAbstractButton*>())
        if (b->text() == texto || b->accessibleName() == texto) fila = b->mapTo(menu, b->rect().center());
    MenuFlotante::compartido().cerrar();
    return fila;
}

std::optional<LugaresDeDosSalidas> lugaresDeDosSalidas() {
    const auto fila = filaDeHerramientas(QStringLiteral("Dos salidas"));
    if (!fila) return std::nullopt;
    std::optional<LugaresDeDosSalidas> l = LugaresDeDosSalidas{*fila, {}};
    auto facade = ZunarFacade::deDesarrollo(Almacen::compartido());
    PanelDeSalidas::compartido().abrir(*facade);
    QWidget* panel = PanelDeSalidas::compartido().panel();
    auto* cambiar = panel ? panel->findChild<QWidget*>(QStringLiteral("cambiar")) : nullptr;
    if (cambiar == nullptr) return std::nullopt;
    const QPoint c = cambiar->mapTo(panel, cambiar->rect().center());
    l->cambiarDesdeAbajo = QPoint(c.x(), c.y() - panel->height());
    PanelDeSalidas::compartido().ordenarFuera();
    return l;
}

TEST(UsoEnXvfb, ElPanelDeDosSalidasNoCambiaDeAltoYSuSelectorEspera) {
    EscritorioEnX e(QStringLiteral("1920x1080"), /*conBandeja=*/true);
    ESCRITORIO_LISTO(e);
    const auto herramientas = enLaTarjeta("herramientas");
    const auto lugares = lugaresDeDosSalidas();
    ASSERT_TRUE(herramientas && lugares);
    ProgramaEnX zunar(e.x);
    ASSERT_TRUE(zunar.arrancar({QStringLiteral("--popover")})) << zunar.leer().toStdString();
    const auto tarjeta = tarjetaAbierta(e);
    ASSERT_TRUE(tarjeta);
    const auto menu = abrirConUnClic(e, herramientas->translated(tarjeta->topLeft()).center(), {*tarjeta});
    ASSERT_TRUE(menu) << "el menú de herramientas no abrió";
    // The row's click is sent again only while the menu still shows.
    std::optional<QRect> abierto;
    pruebas::clicMientrasSigue(
        [&] { return e.clic(menu->topLeft() + lugares->fila, 40ms); },
        [&] { return e.ventanasDeZunar().contains(*menu); },
        [&] { return (abierto = ventanaLlamada(e, QStringLiteral("Dos salidas"))).has_value(); });
    ASSERT_TRUE(abierto);
    QRect panel = *abierto;
    esperarEventos([] { return false; }, 1500ms);  // the first figures are in
    // Three seconds of the panel as it re-reads both outputs every second.
    std::vector<int> altos;
    esperarEventos(
        [&] {
            for (const QRect& r : e.x.ventanas(QStringLiteral("Dos salidas"))) altos.push_back(r.height());
            esperarEventos([] { return false; }, 100ms);
            return false;
        },
        3s);
    ASSERT_FALSE(altos.empty());
    const auto [menor, mayor] = std::minmax_element(altos.begin(), altos.end());
    EXPECT_EQ(*menor, *mayor) << "el alto cambió sin que cambiara el contenido";
    panel = e.x.ventanas(QStringLiteral("Dos salidas")).value(0, panel);
    guardar(e.captura(panel), QStringLiteral("uso-dos-salidas"));

    // The picker stays open until a pick; a pick closes it.
    const auto selector = abrirConUnClic(e, panel.bottomLeft() + QPoint(0, 1) + lugares->cambiarDesdeAbajo, {*tarjeta});
    ASSERT_TRUE(selector) << "el selector no abrió";
    struct Momento {
        std::chrono::milliseconds tras;
    };
    // Past one re-read of the outputs (every second), with room for a loaded program.
    for (const Momento m : {Momento{100ms}, Momento{1500ms}}) {
        esperarEventos([] { return false; }, m.tras);
        EXPECT_TRUE(e.ventanasDeZunar().contains(*selector)) << "el selector se cerró solo";
    }
    guardar(e.captura(panel.united(*selector)), QStringLiteral("uso-dos-salidas-selector"));
    // Sent again only while the selector still shows.
    EXPECT_TRUE(pruebas::clicMientrasSigue(
        [&] { return e.clic(selector->topLeft() + QPoint(selector->width() / 2, 30), 40ms); },
        [&] { return e.ventanasDeZunar().contains(*selector); },
        [&] { return !e.ventanasDeZunar().contains(*selector); }))
        << "elegir no cerró el selector";
}

// ---- 10. Sheets asked for from a menu ---------------------------------------------------------

// Where a row of the profiles menu sits in its panel, laid out here as the program lays it out.
std::optional<QPoint> filaDelMenuDePerfiles(const QString& texto) {
    auto facade = ZunarFacade::deDesarrollo(Almacen::compartido());
    MenuChico::abrir(Menu::Cual::perfil, QRectF(100, 100, 60, 26), *facade, MenuFlotante::Lado::izquierda, false);
    QWidget* panel = MenuFlotante::compartido().panel();
    auto* vista = panel ? panel->findChild<VistaDeMenu*>() : nullptr;
    std::optional<QPoint> donde;
    if (vista != nullptr) {
        vista->resize(vista->sizeHint());
        for (const auto& el : vista->modelo().elementos)
            for (const auto& t : el.textos)
                if (t.texto == texto) donde = vista->mapTo(panel, el.marco.center().toPoint());
    }
    MenuFlotante::compartido().cerrar();
    return donde;
}

TEST(UsoEnXvfb, UnaHojaPedidaDesdeElMenuDePerfilesQuedaEncima) {
    EscritorioEnX e(QStringLiteral("1920x1080"), /*conBandeja=*/true);
    ESCRITORIO_LISTO(e);
    const auto nombre = enLaTarjeta("botonDelNombre");
    ASSERT_TRUE(nombre);
    struct Caso {
        QString fila;
    };
    const Caso casos[] = {{QStringLiteral("Buscar la curva de mis audífonos…")},
                          {QStringLiteral("Nuevo preset con la curva actual…")}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.fila.toStdString());
        const auto fila = filaDelMenuDePerfiles(c.fila);
        ASSERT_TRUE(fila);
        // The main window open under the card, as when the card is used beside it. The window
        // manager may hand the window the focus after the card took it: a program slow to take
        // that in is inactive for a moment, which closes the card as a click elsewhere would. It
        // is started once more then.
        ProgramaEnX zunar(e.x);
        std::optional<QRect> tarjeta;
        for (int vez = 0; vez < 2 && !tarjeta; ++vez) {
            if (vez > 0) {
                ASSERT_TRUE(zunar.terminar());
                esperarEventos([&] { return e.ventanasDeZunar().isEmpty(); }, 10s);
            }
            ASSERT_TRUE(zunar.arrancar({QStringLiteral("--ventana"), QStringLiteral("--popover")}))
                << zunar.leer().toStdString();
            tarjeta = tarjetaAbierta(e);
        }
        ASSERT_TRUE(tarjeta) << zunar.leer().toStdString();
        const auto ventana = otraVentana(e, {*tarjeta}, 20s);
        ASSERT_TRUE(ventana);
        const auto menu = abrirConUnClic(e, nombre->translated(tarjeta->topLeft()).center(), {*tarjeta, *ventana});
        ASSERT_TRUE(menu) << "el menú de perfiles no abrió";
        ASSERT_TRUE(menu->intersects(*ventana)) << "el menú no cae sobre la ventana";
        // The menu goes (the row's click sent again only while it still shows), and nothing of ours
        // covers the window with the sheet.
        EXPECT_TRUE(pruebas::clicMientrasSigue([&] { return e.clic(menu->topLeft() + *fila, 40ms); },
                                               [&] { return e.ventanasDeZunar().contains(*menu); },
                                               [&] { return !e.ventanasDeZunar().contains(*menu); }))
            << "el menú quedó encima";
        // Nothing to wait for: a window of ours that came to cover the sheet would show by then.
        esperarEventos([] { return false; }, 800ms);
        guardar(e.captura(ventana->united(*menu)), QStringLiteral("uso-hoja-") + c.fila.left(12).replace(' ', '-'));
        for (const QRect& r : e.ventanasDeZunar())
            EXPECT_TRUE(r == *ventana || !r.intersects(*ventana)) << "otra ventana tapa la hoja";
        ASSERT_TRUE(zunar.terminar());
        esperarEventos([&] { return e.ventanasDeZunar().isEmpty(); }, 10s);
    }
}

// ---- 11. The recording panel --------------------------------------------------------------------

// Where the recording panel's controls sit from its window's top-left (the duration as it shows
// while recording), and the format menu's "WAV" row from the menu's, laid out here as the
// program lays them out.
struct LugaresDeGrabacion {
    QRect barra;
    QRect duracion;
    QPoint derecho;
    QPoint formato;
    QPoint wav;
};
std::optional<LugaresDeGrabacion> lugaresDeGrabacion() {
    auto facade = ZunarFacade::deDesarrollo(Almacen::compartido());
    auto& grabacion = PanelDeGrabacion::compartido();
    grabacion.abrir(*facade);
    QWidget* panel = grabacion.panel();
    auto* vista = panel ? dynamic_cast<VistaDeGrabacion*>(panel->findChild<QWidget*>(QStringLiteral("grabacion"))) : nullptr;
    if (vista == nullptr) return std::nullopt;
    auto lugar = [&](const char* nombre) {
        auto* w = panel->findChild<QWidget*>(QString::fromLatin1(nombre));
        return w ? QRect(w->mapTo(panel, QPoint()), w->size()) : QRect();
    };
    LugaresDeGrabacion l{lugar("barra"), {}, lugar("derecho").center(), lugar("formato").center(), {}};
    // A recording of our own, away from the program's folder, lays out the duration.
    const auto aparte = std::filesystem::path(qEnvironmentVariable("ZUNAR_RAIZ_DE_PRUEBA").toStdString()) / "lugar";
    if (facade->grabadora().arrancar(Grabadora::Formato::wav, 48000, aparte)) {
        vista->tic();
        pruebas::esperarDisposicionQuieta();
        l.duracion = lugar("duracion");
        facade->grabadora().detener();
    }
    vista->abrirElMenuDeFormato(QRectF(100, 100, 80, 28));
    QWidget* menu = MenuFlotante::compartido().panel();
    for (auto* b : menu ? menu->findChildren<QAbstractButton*>() : QList<QAbstractButton*>())
        if (auto* f = dynamic_cast<FilaDeFormato*>(b); f && f->formato() == Grabadora::Formato::wav)
            l.wav = f->mapTo(menu, f->rect().center());
    MenuFlotante::compartido().cerrar();
    grabacion.ordenarFuera();
    if (!l.barra.isValid() || !l.duracion.isValid() || l.wav.isNull()) return std::nullopt;
    return l;
}

// The recordings in the program's folder with this extension.
std::vector<std::filesystem::path> grabaciones(const char* extension) {
    std::vector<std::filesystem::path> r;
    std::error_code ec;
    for (const auto& a : std::filesystem::directory_iterator(Rutas::musicaDeZunar(), ec))
        if (a.path().extension() == extension) r.push_back(a.path());
    return r;
}

// The program started with its card, and the recording panel opened from the card's button: the
// card's and the panel's frames; none (with a failure said) when either does not open.
std::optional<std::pair<QRect, QRect>> tarjetaYPanelDeGrabacion(const EscritorioEnX& e, ProgramaEnX& zunar) {
    const auto grabar = enLaTarjeta("grabar");
    if (!grabar) return std::nullopt;
    if (!zunar.arrancar({QStringLiteral("--popover")})) {
        ADD_FAILURE() << zunar.leer().toStdString();
        return std::nullopt;
    }
    const auto tarjeta = tarjetaAbierta(e);
    if (!tarjeta) return std::nullopt;
    const auto abierto =
        abrirPanel(e, grabar->translated(tarjeta->topLeft()).center(), QStringLiteral("Grabar lo que suena"));
    if (!abierto) return std::nullopt;
    return std::pair{*tarjeta, *abierto};
}

TEST(UsoEnXvfb, ElBotonDeGrabarDeLaTarjetaAbreElPanelQueGrabaYDetiene) {
    EscritorioEnX e(QStringLiteral("1920x1080"), /*conBandeja=*/true);
    ESCRITORIO_LISTO(e);
    const auto lugares = lugaresDeGrabacion();
    ASSERT_TRUE(lugares);
    ProgramaEnX zunar(e.x);
    const auto abiertos = tarjetaYPanelDeGrabacion(e, zunar);
    ASSERT_TRUE(abiertos) << "el panel no abrió";
    const QRect tarjeta = abiertos->first;
    const QRect panel = abiertos->second;
    // At the top right: 10 from the screen's right edge, 6 under the top of what the tray leaves.
    EXPECT_EQ(panel.x() + panel.width(), 1920 - 10);
    EXPECT_EQ(panel.width(), 300 + 2 * 16);
    EXPECT_GE(panel.y(), 6);
    EXPECT_LE(panel.y(), 6 + 32);
    const QRect barra = lugares->barra.translated(panel.topLeft());
    const QImage lista = e.quieta(barra);
    guardar(e.captura(panel), QStringLiteral("uso-grabacion-lista"));

    // "Grabar": the title bar changes and the duration counts. One button records and stops: each
    // click is sent once.
    const auto grabarODetener = [&] { return e.clic(panel.topLeft() + lugares->derecho, 40ms); };
    EXPECT_TRUE(pruebas::clicSinRepetir(grabarODetener, [&] { return e.captura(barra) != lista; }))
        << "el título no cambió";
    const QRect duracion = lugares->duracion.translated(panel.topLeft());
    const QImage primera = e.quieta(duracion);
    EXPECT_TRUE(esperarEventos([&] { return e.captura(duracion) != primera; }, 5s)) << "la duración no cuenta";
    guardar(e.captura(panel), QStringLiteral("uso-grabacion-grabando"));
    // Some sound in the file before it stops: the writer has gone past its header.
    esperarEventos(
        [&] {
            const auto f = grabaciones(".flac");
            return f.size() == 1 && std::filesystem::file_size(f[0]) > 1000u;
        },
        10s);

    // "Detener" (where "Grabar" was) leaves one FLAC file (a run starts on FLAC) and the panel as it was.
    EXPECT_TRUE(pruebas::clicSinRepetir(grabarODetener, [&] { return e.captura(barra) == lista; })) << "no se detuvo";
    const auto flac = grabaciones(".flac");
    ASSERT_EQ(flac.size(), 1u);
    EXPECT_EQ(flac[0].filename().string().rfind("Zunar ", 0), 0u) << flac[0];
    EXPECT_GT(std::filesystem::file_size(flac[0]), 1000u);

    // "WAV" from the format menu, then a second recording.
    const auto menu = abrirConUnClic(e, panel.topLeft() + lugares->formato, {tarjeta});
    ASSERT_TRUE(menu) << "el menú de formato no abrió";
    EXPECT_TRUE(pruebas::clicMientrasSigue([&] { return e.clic(menu->topLeft() + lugares->wav, 40ms); },
                                           [&] { return e.ventanasDeZunar().contains(*menu); },
                                           [&] { return !e.ventanasDeZunar().contains(*menu); }))
        << "el menú quedó abierto";
    const QImage conWav = e.quieta(barra);
    EXPECT_TRUE(pruebas::clicSinRepetir(grabarODetener, [&] { return grabaciones(".wav").size() == 1; }))
        << "no empezó a grabar";
    esperarEventos(
        [&] {
            const auto f = grabaciones(".wav");
            return f.size() == 1 && std::filesystem::file_size(f[0]) > 44u;
        },
        10s);
    EXPECT_TRUE(pruebas::clicSinRepetir(grabarODetener, [&] { return e.captura(barra) == conWav; })) << "no se detuvo";
    const auto wav = grabaciones(".wav");
    ASSERT_EQ(wav.size(), 1u);
    EXPECT_GT(std::filesystem::file_size(wav[0]), 44u);
    EXPECT_EQ(grabaciones(".flac").size(), 1u);
    ASSERT_TRUE(zunar.terminar());
    EXPECT_EQ(zunar.leerAjustes([](Almacen& a) { return a.formatoDeGrabacion(); }), "wav");
}

// Seconds of sound in a recording as FFmpeg reads it (0 when it does not open), and its stated length.
std::pair<double, double> segundosQueSeOyen(const std::filesystem::path& archivo) {
    const auto l = pruebas::leerConFFmpeg(archivo);
    if (!l.abierto || l.muestras.empty() || l.muestreo <= 0) return {0.0, 0.0};
    return {static_cast<double>(l.muestras[0].size()) / l.muestreo, l.duracion};
}

// The session ends (SIGTERM) while a recording in the default format runs: the file already plays
// up to a moment ago while it records, and the program closes it on its way out, so it plays to
// the end the recorder counted.
TEST(UsoEnXvfb, UnaSenalDeTerminarCierraLaGrabacionEnCurso) {
    EscritorioEnX e(QStringLiteral("1920x1080"), /*conBandeja=*/true);
    ESCRITORIO_LISTO(e);
    const auto lugares = lugaresDeGrabacion();
    ASSERT_TRUE(lugares);
    ProgramaEnX zunar(e.x);
    const auto abiertos = tarjetaYPanelDeGrabacion(e, zunar);
    ASSERT_TRUE(abiertos) << "el panel no abrió";
    const QRect panel = abiertos->second;
    const QRect barra = lugares->barra.translated(panel.topLeft());
    const QImage lista = e.quieta(barra);
    ASSERT_TRUE(pruebas::clicSinRepetir([&] { return e.clic(panel.topLeft() + lugares->derecho, 40ms); },
                                        [&] { return e.captura(barra) != lista; }))
        << "no empezó a grabar";
    double antes = 0;
    ASSERT_TRUE(esperarEventos(
        [&] {
            const auto f = grabaciones(".flac");
            antes = f.size() == 1 ? segundosQueSeOyen(f[0]).first : 0.0;
            return antes >= 2.0;
        },
        30s))
        << "lo grabado no se oye mientras graba";

    const std::size_t bitacora = pruebas::leerArchivo(Sonda::bitacora()).size();
    ASSERT_TRUE(zunar.terminar());
    const std::string anotado = pruebas::leerArchivo(Sonda::bitacora()).substr(bitacora);
    const std::string terminada = "■ grabación terminada · ";
    const auto donde = anotado.find(terminada);
    ASSERT_NE(donde, std::string::npos) << "la grabación no se cerró\n" << anotado;
    const double contados = std::stod(anotado.substr(donde + terminada.size()));  // whole seconds
    const auto grabadas = grabaciones(".flac");
    ASSERT_EQ(grabadas.size(), 1u);
    const auto [oidos, dichos] = segundosQueSeOyen(grabadas[0]);
    EXPECT_GE(oidos, antes);
    EXPECT_NEAR(oidos, contados + 0.5, 1.0);
    EXPECT_NEAR(dichos, oidos, 1.0);
}

// Before the coordinator comes (held back here for as long as a file exists) "Grabar" changes
// nothing; once it is let in, the same panel records. Each click is sent again if a loaded program
// lost it, judged by what it leaves: a trace line, a file.
TEST(UsoEnXvfb, SinCoordinadorGrabarNoCambiaNadaYConElGraba) {
    EscritorioEnX e(QStringLiteral("1920x1080"), /*conBandeja=*/true);
    ESCRITORIO_LISTO(e);
    const auto grabar = enLaTarjeta("grabar");
    const auto lugares = lugaresDeGrabacion();
    ASSERT_TRUE(grabar && lugares);
    QTemporaryDir aparte;
    const QString retener = aparte.filePath(QStringLiteral("retener"));
    {
        QFile f(retener);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ProgramaEnX zunar(e.x);
    zunar.variables.emplace_back(QStringLiteral("ZUNAR_RETENER_COORDINADOR"), retener);
    ASSERT_TRUE(zunar.lanzar({QStringLiteral("--popover")}));
    const auto tarjeta = tarjetaAbierta(e);
    ASSERT_TRUE(tarjeta) << zunar.leer().toStdString();
    const auto abierto =
        abrirPanel(e, grabar->translated(tarjeta->topLeft()).center(), QStringLiteral("Grabar lo que suena"));
    ASSERT_TRUE(abierto) << "el panel no abrió";
    const QRect panel = *abierto;
    const QRect barra = lugares->barra.translated(panel.topLeft());
    const QImage lista = e.quieta(barra);
    // Past the usual 2 s, and held back.
    ASSERT_TRUE(esperarEventos([&] { return zunar.leer().contains(QStringLiteral("arranque: coordinador retenido")); }, 30s))
        << zunar.leer().toStdString();

    const auto sinCoordinador = [&] { return zunar.leer().count(QStringLiteral("grabación: sin coordinador")); };
    bool llego = false;
    for (int intento = 0; intento < 3 && !llego; ++intento) {
        ASSERT_TRUE(e.clic(panel.topLeft() + lugares->derecho, 40ms));
        llego = esperarEventos([&] { return sinCoordinador() > 0; }, 10s);
    }
    ASSERT_TRUE(llego) << "«Grabar» no llegó\n" << zunar.leer().toStdString();
    EXPECT_EQ(e.quieta(barra), lista) << "el título cambió sin coordinador";
    EXPECT_TRUE(grabaciones(".flac").empty());
    EXPECT_FALSE(zunar.leer().contains(QStringLiteral("motor encendido")));
    guardar(e.captura(panel), QStringLiteral("uso-grabacion-sin-coordinador"));

    // Let in: the coordinator comes and starts the engine, and "Grabar" records.
    ASSERT_TRUE(QFile::remove(retener));
    ASSERT_TRUE(esperarEventos([&] { return zunar.leer().contains(QStringLiteral("motor encendido")); }, 30s))
        << zunar.leer().toStdString();
    const auto antes = sinCoordinador();
    // Now the button records and stops: each click is sent once.
    const bool graba = pruebas::clicSinRepetir([&] { return e.clic(panel.topLeft() + lugares->derecho, 40ms); },
                                               [&] { return !grabaciones(".flac").empty(); });
    ASSERT_TRUE(graba) << "no empezó a grabar\n" << zunar.leer().toStdString();
    EXPECT_EQ(sinCoordinador(), antes);
    EXPECT_TRUE(esperarEventos([&] { return e.captura(barra) != lista; }, 10s)) << "el título no cambió";
    const QRect duracion = lugares->duracion.translated(panel.topLeft());
    const QImage primera = e.quieta(duracion);
    EXPECT_TRUE(esperarEventos([&] { return e.captura(duracion) != primera; }, 10s)) << "la duración no cuenta";
    guardar(e.captura(panel), QStringLiteral("uso-grabacion-con-coordinador"));
    const bool detenida = pruebas::clicSinRepetir([&] { return e.clic(panel.topLeft() + lugares->derecho, 40ms); },
                                                  [&] { return e.captura(barra) == lista; });
    EXPECT_TRUE(detenida) << "no se detuvo";
    const auto flac = grabaciones(".flac");
    ASSERT_EQ(flac.size(), 1u);
    EXPECT_GT(std::filesystem::file_size(flac[0]), 1000u);
    ASSERT_TRUE(zunar.terminar());
}

// ---- 12. The tone and analysis panels ---------------------------------------------------------

// Where a named control of a tool panel sits in its window, laid out here as the program lays it out.
template <class Panel>
std::optional<QPoint> enElPanel(Panel& herramienta, const char* nombre) {
    auto facade = ZunarFacade::deDesarrollo(Almacen::compartido());
    herramienta.abrir(*facade);
    QWidget* panel = herramienta.panel();
    auto* w = panel ? panel->findChild<QWidget*>(QString::fromLatin1(nombre)) : nullptr;
    std::optional<QPoint> donde;
    if (w != nullptr) donde = w->mapTo(panel, w->rect().center());
    herramienta.ordenarFuera();
    return donde;
}

// Opens a tool from the card's tools menu; its window once it shows.
std::optional<QRect> abrirDesdeHerramientas(const EscritorioEnX& e, const QRect& tarjeta, const QString& fila,
                                            const QString& titulo) {
    const auto herramientas = enLaTarjeta("herramientas");
    const auto enMenu = filaDeHerramientas(fila);
    if (!herramientas || !enMenu) return std::nullopt;
    const auto menu = abrirConUnClic(e, herramientas->translated(tarjeta.topLeft()).center(), {tarjeta});
    if (!menu) return std::nullopt;
    // The row's click is sent again only while the menu still shows.
    std::optional<QRect> abierta;
    pruebas::clicMientrasSigue([&] { return e.clic(menu->topLeft() + *enMenu, 40ms); },
                               [&] { return e.ventanasDeZunar().contains(*menu); },
                               [&] { return (abierta = ventanaLlamada(e, titulo)).has_value(); });
    return abierta;
}

// Every tool panel opens at its corner of the screen and holds still there, and its size hints
// tell the window manager that the place is the program's own: without that the manager puts the
// window wherever it sees room.
TEST(UsoEnXvfb, CadaPanelDeHerramientaQuedaEnSuEsquinaYSeLaPideAlGestor) {
    struct Caso {
        const char* titulo;
        const char* control;  // on the card; none: a row of its tools menu with the panel's title
        bool abajo;           // the bottom right corner, else the top right
        const char* retrato;
    };
    const Caso casos[] = {
        {"Grabar lo que suena", "grabar", false, "grabacion"},
        {"Análisis", "analisis", true, "analisis"},
        {"Tono de prueba", nullptr, false, "tono"},
        {"Sonoridad", nullptr, false, "sonoridad"},
        {"Dos salidas", nullptr, false, "dos-salidas"},
    };
    for (const auto& c : casos) {
        const QString titulo = QString::fromUtf8(c.titulo);
        SCOPED_TRACE(c.titulo);
        EscritorioEnX e(QStringLiteral("1920x1080"), /*conBandeja=*/true);
        ESCRITORIO_LISTO(e);
        ProgramaEnX zunar(e.x);
        ASSERT_TRUE(zunar.arrancar({QStringLiteral("--popover")})) << zunar.leer().toStdString();
        const auto tarjeta = tarjetaAbierta(e);
        ASSERT_TRUE(tarjeta);
        std::optional<QRect> abierto;
        if (c.control != nullptr) {
            const auto control = enLaTarjeta(c.control);
            ASSERT_TRUE(control);
            const QPoint donde = control->translated(tarjeta->topLeft()).center();
            abierto = abrirPanel(e, donde, titulo);
        } else {
            abierto = abrirDesdeHerramientas(e, *tarjeta, titulo, titulo);
        }
        ASSERT_TRUE(abierto) << "el panel no abrió";
        const QRect panel = *abierto;
        guardar(e.captura(), QStringLiteral("uso-esquina-") + QString::fromLatin1(c.retrato));
        // 10 from the right edge; 6 under what the tray leaves at the top, or 60 above the bottom.
        EXPECT_EQ(panel.x() + panel.width(), 1920 - 10);
        if (c.abajo) {
            EXPECT_EQ(panel.y() + panel.height(), 1080 - 60);
        } else {
            EXPECT_GE(panel.y(), 6);
            EXPECT_LE(panel.y(), 6 + 32);
        }
        const QString id =
            e.leerX(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                QStringLiteral("--name"), QLatin1Char('^') + titulo + QLatin1Char('$')})
                .section(QLatin1Char('\n'), 0, 0)
                .trimmed();
        const QString pistas =
            e.leerX(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("WM_NORMAL_HINTS")});
        EXPECT_TRUE(pistas.contains(QStringLiteral("specified location: %1, %2").arg(panel.x()).arg(panel.y())))
            << pistas.toStdString();
        ASSERT_TRUE(zunar.terminar());
    }
}

TEST(UsoEnXvfb, ElTonoDePruebaSuenaYParaConSuLineaPorCanal) {
    EscritorioEnX e(QStringLiteral("1920x1080"), /*conBandeja=*/true);
    ESCRITORIO_LISTO(e);
    const auto sonar = enElPanel(PanelDeTono::compartido(), "sonar");
    const auto izquierdo = enElPanel(PanelDeTono::compartido(), "lado0");
    ASSERT_TRUE(sonar && izquierdo);
    const std::size_t antes = pruebas::leerArchivo(Sonda::bitacora()).size();
    ProgramaEnX zunar(e.x);
    ASSERT_TRUE(zunar.arrancar({QStringLiteral("--popover")})) << zunar.leer().toStdString();
    const auto tarjeta = tarjetaAbierta(e);
    ASSERT_TRUE(tarjeta);
    const auto abierto = abrirDesdeHerramientas(e, *tarjeta, QStringLiteral("Tono de prueba"), QStringLiteral("Tono de prueba"));
    ASSERT_TRUE(abierto) << "el panel no abrió";
    const QRect panel = *abierto;
    EXPECT_EQ(panel.x() + panel.width(), 1920 - 10);
    const auto lineas = [&] {
        const std::string b = pruebas::leerArchivo(Sonda::bitacora());
        return b.size() > antes ? b.substr(antes) : std::string();
    };
    struct Caso {
        const char* canal;
        std::optional<QPoint> lado;
        const char* linea;
    };
    const Caso casos[] = {
        {"los dos", std::nullopt, "pedido ID"},
        {"izquierdo", izquierdo, "pedido I·"},
    };
    // How many times the tone has started (the program traces each start) and stopped (each stop
    // writes its line to the log).
    const auto cuantas = [](const std::string& texto, const std::string& marca) {
        int n = 0;
        for (std::size_t i = texto.find(marca); i != std::string::npos; i = texto.find(marca, i + 1)) ++n;
        return n;
    };
    const auto arranques = [&] { return cuantas(zunar.leer().toStdString(), "GeneradorDeTono: AudioDeviceStart("); };
    int paradas = 0;
    for (const auto& c : casos) {
        if (c.lado) {
            // The side picked shows on the panel.
            const QImage antesDelLado = e.quieta(panel);
            EXPECT_TRUE(pruebas::clicConEfecto([&] { return e.clic(panel.topLeft() + *c.lado, 40ms); },
                                               [&] { return e.quieta(panel) != antesDelLado; }))
                << c.canal;
        }
        const int hechos = arranques();
        // One button plays and stops: each click is sent once.
        ASSERT_TRUE(pruebas::clicSinRepetir([&] { return e.clic(panel.topLeft() + *sonar, 40ms); },
                                            [&] { return arranques() > hechos; }))
            << c.canal << "\n"
            << zunar.leer().toStdString();
        // The panel at rest while the tone sounds, for its picture.
        e.quieta(panel);
        guardar(e.captura(panel), QStringLiteral("uso-tono-") + QString::fromLatin1(c.canal).replace(' ', '-'));
        ++paradas;
        ASSERT_TRUE(pruebas::clicSinRepetir([&] { return e.clic(panel.topLeft() + *sonar, 40ms); },
                                            [&] { return cuantas(lineas(), "tono: ") >= paradas; }))
            << c.canal << "\n"
            << lineas();
        const std::string buscada = "tono: seno 1000 Hz · " + std::string(c.linea);
        EXPECT_NE(lineas().find(buscada), std::string::npos) << c.canal << "\n" << lineas();
    }
    const std::string todo = lineas();
    EXPECT_NE(todo.find("pedido ID · aparato "), std::string::npos) << todo;
    EXPECT_NE(todo.find("izq -23.0 dBFS · der -23.0 dBFS"), std::string::npos) << todo;
    EXPECT_NE(todo.find("pedido I· · aparato "), std::string::npos) << todo;
    EXPECT_NE(todo.find("izq -23.0 dBFS · der −∞"), std::string::npos) << todo;
    ASSERT_TRUE(zunar.terminar());
}

TEST(UsoEnXvfb, VerElSonidoAbreElAnalisisAbajoALaDerechaConElGoniometroVertical) {
    EscritorioEnX e(QStringLiteral("1920x1080"), /*conBandeja=*/true);
    ESCRITORIO_LISTO(e);
    const auto ver = enLaTarjeta("analisis");
    const auto vistas = enElPanel(PanelDeAnalisis::compartido(), "vistas");
    ASSERT_TRUE(ver && vistas);
    // One application playing a 1 kHz sine, the same on both channels (the default world's music is
    // stereo noise, a cloud on the goniometer).
    const auto mundo = std::filesystem::path(qEnvironmentVariable("ZUNAR_RAIZ_DE_PRUEBA").toStdString()) / "analisis-mundo.json";
    {
        std::ofstream f(mundo);
        f << R"({"aparatos": [{"uid": "altavoces", "nombre": "Altavoces", "salidas": 2}],
                 "procesos": [{"pid": 501, "paquete": "org.prueba.seno", "nombre": "Seno", "aplicacion": true,
                               "audio": true, "senal": {"tipo": "seno", "frecuencia": 1000, "nivel": -20},
                               "reproduciendo": true}]})";
    }
    ProgramaEnX zunar(e.x);
    zunar.preparar([](Almacen& a) { a.fijarPrendido(true); });
    qputenv("ZUNAR_MUNDO", QByteArray::fromStdString(mundo.string()));
    const bool arranco = zunar.arrancar({QStringLiteral("--popover")});
    qunsetenv("ZUNAR_MUNDO");
    ASSERT_TRUE(arranco) << zunar.leer().toStdString();
    const auto tarjeta = tarjetaAbierta(e);
    ASSERT_TRUE(tarjeta);
    const auto abierto = abrirPanel(e, ver->translated(tarjeta->topLeft()).center(), QStringLiteral("Análisis"));
    ASSERT_TRUE(abierto) << "el panel no abrió";
    const QRect panel = *abierto;
    EXPECT_EQ(panel.x() + panel.width(), 1920 - 10);
    EXPECT_GT(panel.y(), 1080 / 2);
    EXPECT_TRUE(pruebas::esperarTraza(zunar, QStringLiteral("análisis: "), 10s)) << zunar.leer().toStdString();
    // The picture only: two seconds of the spectrogram, never still, so that it shows something.
    esperarEventos([] { return false; }, 2s);
    guardar(e.captura(panel), QStringLiteral("uso-analisis-espectrograma"));
    // "Goniómetro": the middle of the three segments.
    ASSERT_TRUE(e.clic(panel.topLeft() + *vistas, 40ms));
    // The same signal on both channels: green dots on the vertical axis only.
    const auto verde = [](QColor c) { return c.green() > 120 && c.green() > c.red() + 40; };
    int enElEje = 0, fuera = 0;
    const auto contar = [&](const QImage& gonio) {
        enElEje = fuera = 0;
        // Below the segments (their chosen one has a green edge), above the footer.
        for (int y = panel.height() * 7 / 20; y < panel.height() * 3 / 4; ++y)
            for (int x = 30; x < panel.width() - 30; ++x)
                if (verde(gonio.pixelColor(x, y))) (std::abs(x - panel.width() / 2) <= 4 ? enElEje : fuera) += 1;
    };
    // Once the goniometer draws, a later picture of it is judged.
    esperarEventos(
        [&] {
            contar(e.captura(panel));
            return enElEje > 10;
        },
        10s);
    const QImage gonio = e.captura(panel);
    guardar(gonio, QStringLiteral("uso-analisis-goniometro"));
    contar(gonio);
    EXPECT_GT(enElEje, 10);
    EXPECT_LT(fuera, enElEje / 4 + 5);
    ASSERT_TRUE(zunar.terminar());
}

// Where the loudness panel's parts sit in its window, laid out here as the program lays it out.
struct LugaresDeSonoridad {
    QRect principal, duracion;
    QPoint ebu, medir;
};
std::optional<LugaresDeSonoridad> lugaresDeSonoridad() {
    auto facade = ZunarFacade::deDesarrollo(Almacen::compartido());
    auto& sonoridad = PanelDeSonoridad::compartido();
    sonoridad.abrir(*facade);
    QWidget* panel = sonoridad.panel();
    std::optional<LugaresDeSonoridad> l;
    auto lugar = [&](const char* nombre) {
        auto* w = panel ? panel->findChild<QWidget*>(QString::fromLatin1(nombre)) : nullptr;
        return w ? QRect(w->mapTo(panel, QPoint()), w->size()) : QRect();
    };
    auto* objetivos = panel ? dynamic_cast<EqSegmento*>(panel->findChild<QWidget*>(QStringLiteral("objetivos"))) : nullptr;
    if (objetivos != nullptr && objetivos->segmento(2) != nullptr) {
        QWidget* ebu = objetivos->segmento(2);
        l = LugaresDeSonoridad{lugar("principal"), lugar("duracion"), ebu->mapTo(panel, ebu->rect().center()),
                               lugar("medir").center()};
    }
    sonoridad.ordenarFuera();
    facade->detenerMedidor();
    if (l && (!l->principal.isValid() || !l->duracion.isValid())) return std::nullopt;
    return l;
}

// Pixels of the amber token (dark look) in a picture.
int ambarEn(const QImage& imagen) {
    int n = 0;
    for (int y = 0; y < imagen.height(); ++y)
        for (int x = 0; x < imagen.width(); ++x) {
            const QColor c = imagen.pixelColor(x, y);
            n += c.red() > 200 && c.green() > 140 && c.green() < 200 && c.blue() < 120 ? 1 : 0;
        }
    return n;
}

TEST(UsoEnXvfb, LaSonoridadDeUnSenoAMenos20EsBajaParaStreamingYAltaParaEbu) {
    EscritorioEnX e(QStringLiteral("1920x1080"), /*conBandeja=*/true);
    ESCRITORIO_LISTO(e);
    const auto lugares = lugaresDeSonoridad();
    ASSERT_TRUE(lugares);
    // One application playing a 1 kHz sine at −20 dBFS on both channels.
    const auto mundo = std::filesystem::path(qEnvironmentVariable("ZUNAR_RAIZ_DE_PRUEBA").toStdString()) / "sonoridad-mundo.json";
    {
        std::ofstream f(mundo);
        f << R"({"aparatos": [{"uid": "altavoces", "nombre": "Altavoces", "salidas": 2}],
                 "procesos": [{"pid": 501, "paquete": "org.prueba.seno", "nombre": "Seno", "aplicacion": true,
                               "audio": true, "senal": {"tipo": "seno", "frecuencia": 1000, "nivel": -20},
                               "reproduciendo": true}]})";
    }
    ProgramaEnX zunar(e.x);
    zunar.preparar([](Almacen& a) {
        a.fijarPrendido(true);
        a.fijarCurva(std::vector<double>(32, 0.0));
    });
    qputenv("ZUNAR_MUNDO", QByteArray::fromStdString(mundo.string()));
    const bool arranco = zunar.arrancar({QStringLiteral("--popover")});
    qunsetenv("ZUNAR_MUNDO");
    ASSERT_TRUE(arranco) << zunar.leer().toStdString();
    const auto tarjeta = tarjetaAbierta(e);
    ASSERT_TRUE(tarjeta);
    const auto abierto = abrirDesdeHerramientas(e, *tarjeta, QStringLiteral("Sonoridad"), QStringLiteral("Sonoridad"));
    ASSERT_TRUE(abierto) << "el panel no abrió";
    const QRect panel = *abierto;
    const QRect principal = lugares->principal.translated(panel.topLeft());
    const QRect duracion = lugares->duracion.translated(panel.topLeft());
    // Within 5 s the integrated value (−20.0) and its badge ("BAJO") are amber.
    EXPECT_TRUE(esperarEventos([&] { return ambarEn(e.captura(principal)) > 60; }, 5s)) << "no hay lectura en ámbar";
    const QImage bajo = e.quieta(principal);
    guardar(e.captura(panel), QStringLiteral("uso-sonoridad-bajo"));

    // "EBU R128": the badge becomes "ALTO" (still amber), the band moves.
    ASSERT_TRUE(e.clic(panel.topLeft() + lugares->ebu, 40ms));
    EXPECT_TRUE(esperarEventos([&] { return e.captura(principal) != bajo; }, 5s)) << "el objetivo no cambió nada";
    EXPECT_GT(ambarEn(e.captura(principal)), 60);
    guardar(e.captura(panel), QStringLiteral("uso-sonoridad-alto-ebu"));

    // "Pausar": the duration stops.
    ASSERT_TRUE(e.clic(panel.topLeft() + lugares->medir, 40ms));
    // Nothing to wait for: room for the click to be taken, then more than one of the duration's seconds.
    esperarEventos([] { return false; }, 500ms);
    const QImage parada = e.captura(duracion);
    esperarEventos([] { return false; }, 2s);
    EXPECT_EQ(e.captura(duracion), parada) << "la duración siguió contando";
    guardar(e.captura(panel), QStringLiteral("uso-sonoridad-pausada"));
    ASSERT_TRUE(zunar.terminar());
}

// ---- 13. The portrait switch without its folder ----------------------------------------------

// "--retratos" with nothing after it renders nothing: the program starts as always (its tray icon,
// the coordinator 2 s later) but in its no-audio mode, writes no folder, and "Salir" from the tray's
// menu ends it with status 0.
TEST(UsoEnXvfb, RetratosSinCarpetaArrancaComoSiempreSinAudio) {
    EscritorioEnX e(QStringLiteral("1920x1080"), /*conBandeja=*/true);
    ESCRITORIO_LISTO(e);
    QTemporaryDir aqui;
    ProgramaEnX zunar(e.x);
    zunar.proceso.setWorkingDirectory(aqui.path());
    ASSERT_TRUE(zunar.lanzar({QStringLiteral("--retratos")}));
    const auto dijo = [&](const char* t) { return zunar.leer().contains(QString::fromUtf8(t)); };
    ASSERT_TRUE(esperarEventos([&] { return dijo("arranque: coordinador despierto"); }, 30s)) << zunar.leer().toStdString();
    ASSERT_TRUE(esperarEventos([&] { return dijo("barra: hay bandeja"); }, 30s)) << zunar.leer().toStdString();
    // A coordinator that takes the audio says these before it is awake.
    EXPECT_FALSE(dijo("salidas+procesos listos")) << zunar.leer().toStdString();
    EXPECT_FALSE(dijo("motor encendido"));
    EXPECT_FALSE(dijo("retratos en"));
    EXPECT_TRUE(QDir(aqui.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    // No copy-per-user lock either: that is taken only by a copy that plays.
    EXPECT_FALSE(QFileInfo::exists(qEnvironmentVariable("XDG_RUNTIME_DIR") + QStringLiteral("/zunar.sock")));
    EXPECT_TRUE(e.ventanasDeZunar().isEmpty());
    const auto icono = iconoEnLaBandeja(e);
    ASSERT_TRUE(icono);
    guardar(e.captura(QRect(1920 - 240, 0, 240, 40)), QStringLiteral("uso-retratos-sin-carpeta-bandeja"));

    // The menu opens on a right click (again if a loaded program lost it); "Salir" is its last row.
    for (int intento = 0; intento < 3 && zunar.proceso.state() != QProcess::NotRunning; ++intento) {
        ASSERT_TRUE(e.clic(icono->center(), 40ms, 3));
        if (!esperarEventos([&] { return !e.ventanasDeZunar().isEmpty(); }, 10s)) continue;
        if (intento == 0) guardar(e.captura(), QStringLiteral("uso-retratos-sin-carpeta-menu"));
        ASSERT_TRUE(e.teclas({QStringLiteral("Up"), QStringLiteral("Return")}));
        esperarEventos([&] { return zunar.proceso.state() == QProcess::NotRunning; }, 15s);
    }
    ASSERT_EQ(zunar.proceso.state(), QProcess::NotRunning) << zunar.leer().toStdString();
    EXPECT_EQ(zunar.proceso.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(zunar.proceso.exitCode(), 0);
    EXPECT_TRUE(QDir(aqui.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

}  // namespace
}  // namespace zunar
