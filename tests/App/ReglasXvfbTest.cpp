// The built program on a private X server, driven by the pointer: the rules tab's card, its
// base rows and their pick list, the rule rows (drag, night profile, remove) and the call block,
// each held against the window drawn here and against what the program stored.
#include "Negocio/Almacen/Almacen.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Pantallas/Comun/Menus/MenuDeSalida.h"
#include "Pantallas/Comun/Menus/MenuFlotante.h"
#include "Pantallas/Reglas/SeccionReglas.h"
#include "Pantallas/VentanaPrincipal/VentanaPrincipal.h"
#include "Pantallas/VentanaPrincipal/Ventanas.h"
#include "Plataforma/Preferencias.h"
#include "SistemaDeDiseno/EqSegmento.h"
#include "SistemaDeDiseno/EqToggle.h"
#include "apoyo/CapturaX.h"
#include "apoyo/ClicConEfecto.h"
#include "apoyo/DisposicionQuieta.h"
#include "apoyo/EsperasDelPrograma.h"
#include "apoyo/ProgramaEnX.h"
#include "apoyo/Retrato.h"
#include "apoyo/VentanaQuieta.h"
#include "Pantallas/Reglas/ApoyoDeReglas.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QPointer>
#include <QTest>

#include <cmath>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace zunar {
namespace {

using pruebas::esperarEventos;
using pruebas::ProgramaEnX;
using pruebas::ServidorX;

void reglasXAsentar() { pruebas::esperarDisposicionQuieta(); }

// The main window laid out here the way the program lays it out, on the shared store prepared
// as the program's, with the rules tab shown: the places the pointer goes and the pictures the
// screen is held against are read from it.
class CopiaDeReglas {
public:
    explicit CopiaDeReglas(QSize tamano = QSize(980, 660))
        : facade_(ZunarFacade::deDesarrollo(Almacen::compartido())), ventanas_(*facade_) {
        facade_->fijarSalida("Altavoces integrados");
        ventanas_.abrirPrincipal();
        ventana = ventanas_.principal();
        if (ventana == nullptr) return;
        ventana->resize(tamano);
        reglasXAsentar();
        QWidget* p = ventana->findChild<QWidget*>(QStringLiteral("pestana-Reglas"));
        if (p == nullptr) return;
        pestana = centro(p);
        QTest::mouseClick(p, Qt::LeftButton);
        // At rest before any place is read: a loaded machine shows the rail a few layouts later.
        retrato();
        seccion = dynamic_cast<SeccionReglas*>(ventana->findChild<QWidget*>(QStringLiteral("reglas")));
    }
    ~CopiaDeReglas() {
        MenuFlotante::compartido().cerrar();
        facade_->fijarHoja(std::nullopt);
        if (ventana) ventana->close();
    }
    CopiaDeReglas(const CopiaDeReglas&) = delete;
    CopiaDeReglas& operator=(const CopiaDeReglas&) = delete;

    QPoint centro(const QWidget* w) const { return w->mapTo(ventana, w->rect().center()); }
    QRect marco(const QWidget* w) const { return {w->mapTo(ventana, QPoint()), w->size()}; }
    QWidget* hijo(const QString& nombre, QWidget* dentro = nullptr) const {
        return (dentro != nullptr ? dentro : ventana.data())->findChild<QWidget*>(nombre);
    }
    // Once the same picture comes twice 100 ms apart: on a loaded machine the rail shown by the
    // last resize can still wait for its row's layout, drawn over the card.
    QImage retrato() const {
        const auto foto = [this] { return ventana->grab().toImage().convertToFormat(QImage::Format_RGB32); };
        QImage antes = foto();
        for (int vuelta = 0; vuelta < 50; ++vuelta) {
            esperarEventos([] { return false; }, std::chrono::milliseconds(100));
            QImage ahora = foto();
            if (ahora == antes) return ahora;
            antes = std::move(ahora);
        }
        return antes;
    }
    // The row of the open pick list with that text, in the list window's coordinates.
    static std::optional<QPoint> filaDelMenu(const QString& texto) {
        QWidget* panel = MenuFlotante::compartido().panel();
        if (panel == nullptr) return std::nullopt;
        for (QWidget* w : panel->findChildren<QWidget*>(QStringLiteral("filaDeMenu")))
            if (w->accessibleName() == texto) return w->mapTo(panel, w->rect().center());
        return std::nullopt;
    }
    // The sheet of that kind as the window shows it.
    QWidget* hoja(Hoja::Cual cual) {
        facade_->fijarHoja(cual);
        retrato();
        return hijo(QStringLiteral("hoja"));
    }

    QPointer<QWidget> ventana;
    SeccionReglas* seccion = nullptr;
    QPoint pestana;

private:
    std::unique_ptr<ZunarFacade> facade_;
    Ventanas ventanas_;
};

// Where the pointer goes, read from the main window laid out here the way the program lays it
// out (the base section folded in both, so the outputs each world knows do not move the rows).
struct LugaresDeLaLlamada {
    QPoint pestana, combo;
    QPoint audifonos;  // in the output menu's window
    QRect cuarenta, atajo, pliegue;
    QRect bloque, menu, filaDeSalida;  // the menu's in its window
    QImage aqui, menuAqui, conAudifonos;
};

std::optional<LugaresDeLaLlamada> reglasXLugares() {
    Preferencias::estandar().fijarBooleano(SeccionReglas::kBaseAbierta, false);
    Preferencias::estandar().quitar(SeccionReglas::kRegla1Abierta);
    CopiaDeReglas copia;
    SeccionReglas* seccion = copia.seccion;
    if (seccion == nullptr || seccion->bloque() == nullptr) return std::nullopt;
    const auto centro = [&copia](const QWidget* w) { return copia.centro(w); };
    LugaresDeLaLlamada l;
    l.pestana = copia.pestana;
    EqSegmento* bajada = nullptr;
    for (QWidget* w : seccion->bloque()->findChildren<QWidget*>(QStringLiteral("bajada")))
        if (auto* s = dynamic_cast<EqSegmento*>(w)) bajada = s;
    QWidget* atajo = seccion->bloque()->findChild<QWidget*>(QStringLiteral("creaUnAtajo"));
    QWidget* combo = seccion->bloque()->findChild<QWidget*>(QStringLiteral("comboDeSalidaDeReunion"));
    QWidget* pliegue = seccion->findChild<QWidget*>(QStringLiteral("pliegueDeLlamada"));
    if (!bajada || !atajo || !combo || !pliegue || !bajada->segmento(2)) return std::nullopt;
    l.cuarenta = copia.marco(bajada->segmento(2));
    l.atajo = copia.marco(atajo);
    l.combo = centro(combo);
    l.pliegue = copia.marco(pliegue);
    l.bloque = copia.marco(seccion->bloque());
    l.filaDeSalida = copia.marco(combo->parentWidget());
    l.aqui = copia.retrato();
    seccion->abrirMenuDeSalidaDeReunion();
    QWidget* panel = MenuFlotante::compartido().panel();
    auto* menu = panel ? dynamic_cast<MenuDeSalida*>(panel->findChild<QWidget*>(QStringLiteral("menuDeSalidaDeReunion")))
                       : nullptr;
    // The second output's row: the world's headphones (header, "none", divider, then outputs).
    if (menu == nullptr || menu->modelo().elementos.size() < 5) return std::nullopt;
    l.audifonos = menu->mapTo(panel, menu->modelo().elementos[4].marco.center().toPoint());
    l.menu = QRect(menu->mapTo(panel, QPoint()), menu->size());
    l.menuAqui = panel->grab().toImage().convertToFormat(QImage::Format_RGB32);
    MenuFlotante::compartido().cerrar();
    // The caption once the headphones are picked.
    const auto antes = Almacen::compartido().salidaDeReunion();
    Almacen::compartido().fijarSalidaDeReunion(std::string("zunar.sim.audifonos-usb"));
    reglasXAsentar();
    l.conAudifonos = copia.retrato();
    Almacen::compartido().fijarSalidaDeReunion(antes);
    Preferencias::estandar().quitar(SeccionReglas::kBaseAbierta);
    return l;
}

// The open pick list drawn here, and where its header stands in it (the header names the list's
// title as the list has it; it is drawn in capitals). False when no list with that title is open.
bool reglasXRetratarMenu(const QString& titulo, QImage& imagen, QRect& cabeza) {
    QWidget* panel = MenuFlotante::compartido().panel();
    if (panel == nullptr) return false;
    for (QWidget* w : panel->findChildren<QWidget*>())
        if (w->accessibleName() == titulo) {
            imagen = panel->grab().toImage().convertToFormat(QImage::Format_RGB32);
            cabeza = QRect(w->mapTo(panel, QPoint()), w->size());
            return true;
        }
    return false;
}

// What a test changes in the shared store and the standard preferences, put back when it ends.
class AlmacenDeReglasGuardado {
public:
    AlmacenDeReglasGuardado()
        : reglas_(Almacen::compartido().reglas()), noche_(Almacen::compartido().horarioNoche()),
          orden_(Almacen::compartido().ordenDeGrupos()), bases_(Almacen::compartido().basesDeSalida()),
          automatico_(Almacen::compartido().cambioAutomatico()) {}
    ~AlmacenDeReglasGuardado() {
        Almacen& a = Almacen::compartido();
        a.fijarReglas(reglas_);
        a.fijarHorarioNoche(noche_);
        a.fijarOrdenDeGrupos(orden_);
        a.fijarBasesDeSalida(bases_);
        a.fijarCambioAutomatico(automatico_);
        Preferencias::estandar().quitar(SeccionReglas::kBaseAbierta);
        Preferencias::estandar().quitar(SeccionReglas::kRegla1Abierta);
    }
    AlmacenDeReglasGuardado(const AlmacenDeReglasGuardado&) = delete;
    AlmacenDeReglasGuardado& operator=(const AlmacenDeReglasGuardado&) = delete;

private:
    std::vector<Almacen::Regla> reglas_;
    Almacen::HorarioNoche noche_;
    std::vector<std::string> orden_;
    Almacen::BasesPorClave bases_;
    bool automatico_;
};

// How far two pictures of one size are apart: the mean difference per channel, 0 to 255.
double reglasXDistancia(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.isNull()) return 255;
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    double suma = 0;
    for (int fila = 0; fila < x.height(); ++fila)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, fila), q = y.pixel(col, fila);
            suma += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return suma / (3.0 * x.width() * x.height());
}

// The running test's name, so that each test keeps its own pictures.
QString reglasXPrueba() { return QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name()); }

// Whether the screen shows at `r` what the window drawn here shows there (a text reads, a
// control stands): nearer to it than to `otra` there (live readings differ between the two), or
// by half than to the same place moved down by its own height.
bool reglasXSeLee(const QImage& pantalla, const QImage& aqui, const QRect& r, const QImage* otra = nullptr) {
    const QImage visto = pantalla.copy(r);
    const double mismo = reglasXDistancia(visto, aqui.copy(r));
    const double contra = otra != nullptr ? reglasXDistancia(visto, otra->copy(r))
                                          : reglasXDistancia(pantalla.copy(r.translated(0, r.height())), aqui.copy(r));
    std::cerr << "  " << r.x() << ',' << r.y() << ' ' << r.width() << 'x' << r.height() << ": " << mismo << " / "
              << contra << '\n';
    if (mismo < (otra != nullptr ? contra : contra / 2)) return true;
    // Both pictures beside the screen's, to look at what differs.
    const QString base = pruebas::carpetaDeRetratos() +
                         QStringLiteral("/xvfb-no-se-lee-%1-%2-%3").arg(reglasXPrueba()).arg(r.x()).arg(r.y());
    visto.save(base + QStringLiteral("-pantalla.png"));
    aqui.copy(r).save(base + QStringLiteral("-aqui.png"));
    return false;
}

class ReglasXvfb : public ::testing::Test {
protected:
    void SetUp() override {
        servidor = std::make_unique<ServidorX>(QStringLiteral("1600x1000x24"));
        if (const QString falta = pruebas::faltaParaElPuntero(*servidor); !falta.isEmpty()) GTEST_SKIP() << falta.toStdString();
    }
    bool clic(QPoint p) const {
        return servidor->correr(QStringLiteral("xdotool"), QStringList{"mousemove", QString::number(p.x()),
                                                                     QString::number(p.y()), "sleep", "0.3", "click", "1"});
    }
    static void pausa(int ms) { esperarEventos([] { return false; }, std::chrono::milliseconds(ms)); }
    // A click on the rules tab's label, once the program has opened the tab: a click the loaded
    // program had no window for yet is sent again.
    bool abrirLasReglas(ProgramaEnX& zunar, QPoint donde) const {
        return pruebas::clicHastaLaLinea(
            zunar, [&] { return clic(donde); },
            QStringLiteral("ventana: pestaña ") + VentanaPrincipal::crudo(VentanaPrincipal::Seccion::reglas));
    }
    // A click on a control of the main window once the screen shows the control where the window
    // drawn here has it (a loaded program may still be laying the tab out, and the click would land
    // on what stands there before), sent again while its effect has not come.
    template <class Efecto>
    bool clicEnControl(const QRect& principal, const QImage& aqui, const QRect& control, Efecto efecto,
                       std::chrono::milliseconds porVez = std::chrono::seconds(10), int veces = 3) const {
        const QString nombre = QStringLiteral("xvfb-reglas-antes-del-clic-%1-%2-%3")
                                   .arg(reglasXPrueba())
                                   .arg(control.x())
                                   .arg(control.y());
        if (!seLeeAlFin(principal, nombre, aqui, control)) return false;
        return pruebas::clicConEfecto([&] { return clic(principal.topLeft() + control.center()); }, efecto, porVez,
                                      veces);
    }

    // The program's one window made that size; its frame once it has that size.
    QRect redimensionar(QSize tamano) const {
        // Moved to the top so that a tall window stays on the screen.
        servidor->correr(QStringLiteral("xdotool"),
                         {"search", "--name", "^Zunar$", "windowsize", "%@", QString::number(tamano.width()),
                          QString::number(tamano.height()), "windowmove", "%@", "20", "20"});
        QRect ahora;
        esperarEventos(
            [&] {
                pausa(200);
                const auto v = servidor->ventanas(QStringLiteral("Zunar"));
                if (v.size() == 1) ahora = v[0];
                return ahora.size() == tamano && ahora.topLeft() == QPoint(20, 20);
            },
            std::chrono::seconds(20));
        pausa(500);
        return ahora;
    }
    // The one window of ours other than the main one (a pick list), once it shows; invalid when none does.
    QRect otraVentana(const QRect& principal, std::chrono::seconds guarda = std::chrono::seconds(20)) const {
        QRect otra;
        esperarEventos(
            [&] {
                pausa(200);
                for (const QRect& r : servidor->ventanas(QStringLiteral("Zunar")))
                    if (r != principal) otra = r;
                return otra.isValid();
            },
            guarda);
        return otra;
    }
    // The window a click on `donde` opens (a list, a menu), once it holds still.
    QRect abrirConUnClic(QPoint donde, const QRect& principal) const {
        return pruebas::abrirConUnClic([&] { return clic(donde); },
                                       [&] { return servidor->ventanas(QStringLiteral("Zunar")); }, {principal})
            .value_or(QRect());
    }
    // A row of the pick list open at `menu` clicked, sent again while its effect has not come but
    // only while the list still stands there: once it has gone the click was taken (one more there
    // would land on the window under it), so only the wait for the effect goes on.
    template <class Efecto>
    bool elegirEnElMenu(const QRect& menu, QPoint fila, Efecto efecto) const {
        return pruebas::clicMientrasSigue([&] { return clic(menu.topLeft() + fila); },
                                          [&] { return servidor->ventanas(QStringLiteral("Zunar")).contains(menu); },
                                          efecto);
    }
    // The region reads as the reference once the program has drawn it: a slow program (sanitizers,
    // a loaded machine) draws a tab or fades a list in later than a fixed pause.
    bool seLeeAlFin(const QRect& donde, const QString& nombre, const QImage& aqui, const QRect& r,
                    const QImage* otra = nullptr) const {
        return esperarEventos(
            [&] {
                pausa(300);
                return reglasXSeLee(captura(donde, nombre), aqui, r, otra);
            },
            std::chrono::seconds(20));
    }
    // The screen at `r` once two looks 150 ms apart agree (the tab drawn, a fade over).
    void quieta(const QRect& r) const {
        QImage antes, ahora = pruebas::capturarX(servidor->nombre, r);
        esperarEventos(
            [&] {
                pausa(150);
                antes = std::move(ahora);
                ahora = pruebas::capturarX(servidor->nombre, r);
                return ahora == antes;
            },
            std::chrono::seconds(5));
    }
    QImage captura(const QRect& r, const QString& nombre) const {
        const QImage imagen = pruebas::capturarX(servidor->nombre, r);
        QDir().mkpath(pruebas::carpetaDeRetratos());
        imagen.save(pruebas::carpetaDeRetratos() + QLatin1Char('/') + nombre + QStringLiteral(".png"));
        return imagen;
    }
    std::unique_ptr<ServidorX> servidor;
};

TEST_F(ReglasXvfb, ElBloqueDeLaLlamada) {
    const auto lugar = reglasXLugares();
    ASSERT_TRUE(lugar.has_value());

    ProgramaEnX zunar(*servidor);
    zunar.preparar([](Almacen&) {});
    Preferencias(zunar.archivoDeAjustes()).fijarBooleano(SeccionReglas::kBaseAbierta, false);
    const auto ventana = zunar.abrir({QStringLiteral("--ventana")});
    ASSERT_TRUE(ventana.has_value()) << zunar.leer().toStdString();
    ASSERT_EQ(ventana->size(), QSize(980, 660));
    const QRect principal = *ventana;
    const QPoint o = principal.topLeft();

    ASSERT_TRUE(abrirLasReglas(zunar, o + lugar->pestana));
    // The block stands under row 1.
    EXPECT_TRUE(seLeeAlFin(principal, QStringLiteral("xvfb-reglas-llamada-abierta"), lugar->aqui, lugar->bloque));
    const auto bajada = [&] { return zunar.leerAjustes([](Almacen& a) { return a.bajarEnLlamadaA(); }); };
    EXPECT_TRUE(clicEnControl(principal, lugar->aqui, lugar->cuarenta, [&] { return std::abs(bajada() - 0.4) < 1e-9; }));
    const auto atajos = zunar.archivoDeAjustes().parent_path() / "atajos";
    EXPECT_TRUE(clicEnControl(principal, lugar->aqui, lugar->atajo, [&] { return std::filesystem::is_directory(atajos); }));
    captura(principal, QStringLiteral("xvfb-reglas-llamada"));

    // The output menu is a window of its own; its second output is the world's headphones.
    const QRect menu = abrirConUnClic(o + lugar->combo, principal);
    ASSERT_TRUE(menu.isValid());
    EXPECT_EQ(menu.width(), 300);
    // "LA JUNTA SUENA POR", "Altavoces integrados", "Audífonos USB".
    EXPECT_TRUE(reglasXSeLee(captura(menu, QStringLiteral("xvfb-reglas-menu-salida-de-reunion")), lugar->menuAqui,
                             lugar->menu));
    const auto salidaDeReunion = [&] { return zunar.leerAjustes([](Almacen& a) { return a.salidaDeReunion(); }); };
    EXPECT_TRUE(elegirEnElMenu(menu, lugar->audifonos, [&] {
        return salidaDeReunion() == std::optional<std::string>("zunar.sim.audifonos-usb");
    }));
    // "Voz se pone solo ahí".
    EXPECT_TRUE(seLeeAlFin(principal, QStringLiteral("xvfb-reglas-salida-de-reunion"), lugar->conAudifonos,
                           lugar->filaDeSalida, &lugar->aqui));
    // Folded once the program has stored it.
    const auto plegada = [&] {
        return Preferencias(zunar.archivoDeAjustes()).booleano(SeccionReglas::kRegla1Abierta) == std::optional<bool>(false);
    };
    // The chevron folds and unfolds: one click, its effect waited for.
    EXPECT_TRUE(clicEnControl(principal, lugar->conAudifonos, lugar->pliegue, plegada, std::chrono::seconds(30), 1));
    captura(principal, QStringLiteral("xvfb-reglas-plegada"));

    ASSERT_TRUE(zunar.terminar()) << "no terminó";
    EXPECT_DOUBLE_EQ(bajada(), 0.4) << zunar.leer().toStdString();
    EXPECT_EQ(salidaDeReunion(), std::optional<std::string>("zunar.sim.audifonos-usb"));
    EXPECT_EQ(Preferencias(zunar.archivoDeAjustes()).booleano(SeccionReglas::kRegla1Abierta), std::optional<bool>(false));
    ASSERT_TRUE(std::filesystem::is_directory(atajos)) << atajos;
    EXPECT_EQ(std::filesystem::status(atajos).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
}

// The night switch of the what-if case, with the night schedule off.
std::optional<std::pair<QPoint, QPoint>> reglasXLugaresDelSimulador() {
    const auto noche = Almacen::compartido().horarioNoche();
    auto apagada = noche;
    apagada.activo = false;
    Almacen::compartido().fijarHorarioNoche(apagada);
    std::optional<std::pair<QPoint, QPoint>> r;
    {
        CopiaDeReglas copia;
        SeccionReglas* seccion = copia.seccion;
        QWidget* fila = seccion && seccion->riel() ? seccion->riel()->findChild<QWidget*>(QStringLiteral("condicion:noche"))
                                                   : nullptr;
        QWidget* interruptor = nullptr;
        if (fila != nullptr)
            for (QWidget* w : fila->findChildren<QWidget*>())
                if (dynamic_cast<EqToggle*>(w) != nullptr) interruptor = w;
        if (interruptor != nullptr) r = std::pair(copia.pestana, copia.centro(interruptor));
    }
    Almacen::compartido().fijarHorarioNoche(noche);
    return r;
}

TEST_F(ReglasXvfb, ElRielYElCasoDeNoche) {
    const auto lugar = reglasXLugaresDelSimulador();
    ASSERT_TRUE(lugar.has_value());

    ProgramaEnX zunar(*servidor);
    zunar.preparar([](Almacen& a) {
        auto h = a.horarioNoche();
        h.activo = false;
        a.fijarHorarioNoche(h);
    });
    const auto leido = [](Almacen& a) {
        std::vector<std::tuple<std::string, std::string, bool>> reglas;
        for (const auto& r : a.reglas()) reglas.emplace_back(r.paquete, r.perfilId, r.activa);
        const auto h = a.horarioNoche();
        return std::tuple(reglas, h.activo, h.desde, h.hasta, h.perfilId, a.cambioAutomatico());
    };
    const auto guardado = zunar.leerAjustes(leido);
    const auto ventana = zunar.abrir({QStringLiteral("--ventana")});
    ASSERT_TRUE(ventana.has_value()) << zunar.leer().toStdString();
    const QRect principal = *ventana;
    ASSERT_TRUE(abrirLasReglas(zunar, principal.topLeft() + lugar->first));
    quieta(principal);
    const QImage antes = captura(principal, QStringLiteral("xvfb-reglas-riel"));
    // The switch lights in the accent colour after the click.
    const QPoint interruptor = principal.topLeft() + lugar->second;
    ASSERT_TRUE(clic(interruptor));
    ASSERT_FALSE(antes.isNull());
    EXPECT_TRUE(esperarEventos(
        [&] {
            pausa(300);
            const QImage despues = captura(principal, QStringLiteral("xvfb-reglas-simulador-noche"));
            return antes.pixelColor(lugar->second + QPoint(6, 0)) != despues.pixelColor(lugar->second + QPoint(6, 0));
        },
        std::chrono::seconds(20)));

    ASSERT_TRUE(zunar.terminar()) << "no terminó";
    // The case changed no stored setting.
    EXPECT_EQ(zunar.leerAjustes(leido), guardado) << zunar.leer().toStdString();
}

// The card as the program shows it: its texts read, the switch stores automatic switching off,
// and the rail stands right of the card from a row of 900 (window 944 wide).
TEST_F(ReglasXvfb, LaTarjetaSuInterruptorYElRiel) {
    const AlmacenDeReglasGuardado guardado;
    // The base section folded in both: the outputs each world knows do not move the rows.
    Preferencias::estandar().fijarBooleano(SeccionReglas::kBaseAbierta, false);
    Almacen::compartido().fijarCambioAutomatico(true);
    QPoint pestana, interruptor;
    QImage aqui, aqui944, aqui943;
    std::vector<QRect> textos;
    QRect riel;
    {
        CopiaDeReglas copia;
        ASSERT_NE(copia.seccion, nullptr);
        pestana = copia.pestana;
        QWidget* t = copia.hijo(QStringLiteral("cambioAutomatico"));
        QWidget* n = copia.hijo(QStringLiteral("nuevaRegla"));
        ASSERT_TRUE(t && n);
        interruptor = copia.centro(t);
        // The card's title line with the switch's label, both section headers and the footer's button.
        textos.push_back(copia.marco(t->parentWidget()));
        // Shown ones only: a loaded machine may still hold the rows a rebuild replaced.
        for (QWidget* w : copia.seccion->tarjeta()->findChildren<QWidget*>())
            if (w->isVisible() && (w->accessibleName() == QStringLiteral("BASE DE CADA SALIDA") ||
                                   w->accessibleName() == QStringLiteral("CUANDO SUENA UNA APP")))
                textos.push_back(copia.marco(w));
        textos.push_back(copia.marco(n));
        aqui = copia.retrato();
    }
    ASSERT_EQ(textos.size(), 4U);
    for (const int ancho : {944, 943}) {
        CopiaDeReglas copia(QSize(ancho, 660));
        ASSERT_NE(copia.seccion, nullptr);
        ASSERT_EQ(copia.seccion->riel()->isVisible(), ancho == 944);
        if (ancho == 944) {
            riel = copia.marco(copia.seccion->riel());
            aqui944 = copia.retrato();
        } else {
            aqui943 = copia.retrato();
        }
    }
    EXPECT_EQ(riel.width(), 236);

    ProgramaEnX zunar(*servidor);
    zunar.preparar([](Almacen& a) { a.fijarCambioAutomatico(true); });
    Preferencias(zunar.archivoDeAjustes()).fijarBooleano(SeccionReglas::kBaseAbierta, false);
    const auto ventana = zunar.abrir({QStringLiteral("--ventana")});
    ASSERT_TRUE(ventana.has_value()) << zunar.leer().toStdString();
    const QPoint o = ventana->topLeft();
    ASSERT_TRUE(abrirLasReglas(zunar, o + pestana));
    ASSERT_FALSE(textos.empty());
    EXPECT_TRUE(seLeeAlFin(*ventana, QStringLiteral("xvfb-reglas"), aqui, textos.front()));
    const QImage pantalla = captura(*ventana, QStringLiteral("xvfb-reglas"));
    for (const QRect& r : textos) {
        EXPECT_TRUE(reglasXSeLee(pantalla, aqui, r));
    }

    // A switch: a second click would turn it back on.
    EXPECT_TRUE(
        pruebas::clicSinRepetir([&] { return clic(o + interruptor); },
                                [&] { return !zunar.leerAjustes([](Almacen& a) { return a.cambioAutomatico(); }); }));

    // The window made 944 wide, then 943: the rail comes and goes.
    for (const int ancho : {944, 943}) {
        const QRect ahora = redimensionar(QSize(ancho, 660));
        ASSERT_EQ(ahora.width(), ancho);
        const QString nombre = QStringLiteral("xvfb-reglas-%1").arg(ancho);
        EXPECT_TRUE(ancho == 944 ? seLeeAlFin(ahora, nombre, aqui944, riel, &aqui943)
                                 : seLeeAlFin(ahora, nombre, aqui943, riel, &aqui944))
            << ancho;
    }

    ASSERT_TRUE(zunar.terminar()) << "no terminó";
}

// The last line the program traced that starts with `inicio`, without it; empty when none.
QString ultimaTraza(ProgramaEnX& zunar, const QString& inicio) {
    const QString salida = zunar.leer();
    const qsizetype i = salida.lastIndexOf(inicio);
    return i < 0 ? QString() : salida.mid(i + inicio.size()).section(QLatin1Char('\n'), 0, 0);
}
QRect rectanguloDe(const QString& texto) {
    const QStringList n = texto.split(QLatin1Char(' '));
    return n.size() == 4 ? QRect(n[0].toInt(), n[1].toInt(), n[2].toInt(), n[3].toInt()) : QRect();
}

// In the 980 × 660 window the night rule is reached by scrolling the rules list. The pointer
// resting on its help icon then shows the help bubble over the icon, and the list stays where it
// was scrolled (a hover used to rebuild the list, back at its top).
TEST_F(ReglasXvfb, LaAyudaDeLaNocheSeLeeConLaListaDesplazada) {
    AlmacenDeReglasGuardado guardado;
    QPoint pestana;
    {
        CopiaDeReglas copia;
        ASSERT_NE(copia.seccion, nullptr);
        pestana = copia.pestana;
    }
    ProgramaEnX zunar(*servidor);
    zunar.preparar([](Almacen&) {});
    const auto ventana = zunar.abrir({QStringLiteral("--ventana")});
    ASSERT_TRUE(ventana.has_value()) << zunar.leer().toStdString();
    ASSERT_EQ(ventana->size(), QSize(980, 660));
    ASSERT_TRUE(abrirLasReglas(zunar, ventana->topLeft() + pestana));
    pausa(1500);
    // The wheel over the list, down to its end.
    const QPoint medio = ventana->center();
    ASSERT_TRUE(servidor->correr(QStringLiteral("xdotool"),
                                 {"mousemove", QString::number(medio.x()), QString::number(medio.y()), "sleep", "0.3",
                                  "click", "--repeat", "20", "--delay", "40", "5"}));
    const QString marca = QStringLiteral("reglas: lista en ");
    ASSERT_TRUE(pruebas::esperarTraza(zunar, marca)) << zunar.leer().toStdString();
    pausa(800);
    const QString linea = ultimaTraza(zunar, marca);
    const QRect icono = rectanguloDe(linea.section(QStringLiteral(", ayuda de la noche en "), 1));
    ASSERT_TRUE(ventana->contains(icono)) << linea.toStdString();
    // The night row's left part (its words), held before and while the pointer rests on the icon.
    const QRect fila(ventana->left() + 24, icono.top() - 4, icono.left() - 10 - ventana->left() - 24, icono.height() + 8);
    const auto foto = [&](const QRect& r) { return pruebas::capturarX(servidor->nombre, r); };
    const QImage filaAntes = foto(fila);
    const QImage todoAntes = foto(*ventana);
    ASSERT_TRUE(servidor->correr(QStringLiteral("xdotool"), {"mousemove", QString::number(icono.center().x()),
                                                             QString::number(icono.center().y())}));
    // Longer than the tab's one-second tick, which rebuilt the list.
    pausa(2500);
    EXPECT_LT(reglasXDistancia(foto(fila), filaAntes), 2.0) << "the list moved";
    const QRect burbuja = rectanguloDe(ultimaTraza(zunar, QStringLiteral("reglas: burbuja de ayuda en ")));
    ASSERT_TRUE(burbuja.isValid()) << "no bubble\n" << zunar.leer().toStdString();
    // The bubble shows over the icon, on the screen, drawn over what was there.
    EXPECT_LE(burbuja.bottom(), icono.top());
    EXPECT_TRUE(burbuja.left() <= icono.center().x() && icono.center().x() <= burbuja.right());
    EXPECT_TRUE(ventana->contains(burbuja.adjusted(0, burbuja.height() / 2, 0, 0)));
    const QRect caja = burbuja.adjusted(0, burbuja.height() / 2, 0, 0) & *ventana;
    EXPECT_GT(reglasXDistancia(foto(caja), todoAntes.copy(caja.translated(-ventana->topLeft()))), 8.0)
        << "the bubble does not show";
    ASSERT_TRUE(zunar.terminar()) << "no terminó";
}

// "Nueva regla" shows its sheet.
TEST_F(ReglasXvfb, NuevaReglaAbreSuHoja) {
    QPoint pestana;
    QRect nueva, marcoDeLaHoja;
    QImage sinHoja, conHoja;
    {
        CopiaDeReglas copia;
        ASSERT_NE(copia.seccion, nullptr);
        pestana = copia.pestana;
        QWidget* n = copia.hijo(QStringLiteral("nuevaRegla"));
        ASSERT_NE(n, nullptr);
        nueva = copia.marco(n);
        sinHoja = copia.retrato();
        QWidget* hoja = copia.hoja(Hoja::Cual::de(Hoja::Cual::Tipo::nuevaRegla));
        ASSERT_NE(hoja, nullptr);
        marcoDeLaHoja = copia.marco(hoja);
        conHoja = copia.retrato();
    }
    ProgramaEnX zunar(*servidor);
    zunar.preparar([](Almacen&) {});
    const auto ventana = zunar.abrir({QStringLiteral("--ventana")});
    ASSERT_TRUE(ventana.has_value()) << zunar.leer().toStdString();
    const QPoint o = ventana->topLeft();
    ASSERT_TRUE(abrirLasReglas(zunar, o + pestana));
    // Sent again only while the sheet has not shown for 15 s: once it shows, the button's place is
    // on its shade, where a click would close it.
    EXPECT_TRUE(clicEnControl(
        *ventana, sinHoja, nueva,
        [&] {
            pausa(300);
            return reglasXSeLee(captura(*ventana, QStringLiteral("xvfb-reglas-nueva-regla")), conHoja, marcoDeLaHoja, &sinHoja);
        },
        std::chrono::seconds(15)));
    ASSERT_TRUE(zunar.terminar()) << "no terminó";
}

// The base of each output: the row of the output in use reads "EN USO", its combo opens the
// 300-wide list right-aligned to it, and the picks are stored.
TEST_F(ReglasXvfb, LaBaseDeLosAltavoces) {
    const AlmacenDeReglasGuardado guardado;
    const auto preparar = [](Almacen& a) {
        auto h = a.horarioNoche();
        h.activo = false;
        a.fijarHorarioNoche(h);
        auto reglas = a.reglas();
        for (auto& r : reglas) r.activa = false;
        a.fijarReglas(reglas);
        a.conocer("zunar.sim.altavoces", "Altavoces integrados", "", "spk");
    };
    preparar(Almacen::compartido());
    Preferencias::estandar().fijarBooleano(SeccionReglas::kBaseAbierta, true);
    QPoint pestana, combo, noCambiar, noche;
    QRect marcoDelCombo, fila, cabeza;
    QImage aqui, menuAqui;
    {
        CopiaDeReglas copia;
        ASSERT_NE(copia.seccion, nullptr);
        pestana = copia.pestana;
        QWidget* f = copia.hijo(QStringLiteral("base:zunar.sim.altavoces"));
        ASSERT_NE(f, nullptr);
        for (QWidget* otra : copia.seccion->findChildren<QWidget*>())
            if (otra->objectName().startsWith(QStringLiteral("base:")) && otra->isVisible()) {
                EXPECT_GE(copia.marco(otra).top(), copia.marco(f).top()) << otra->objectName().toStdString();
            }
        QWidget* c = copia.hijo(QStringLiteral("combo"), f);
        ASSERT_NE(c, nullptr);
        combo = copia.centro(c);
        marcoDelCombo = copia.marco(c);
        fila = copia.marco(f);
        aqui = copia.retrato();
        copia.seccion->fijarAncla(QStringLiteral("base:zunar.sim.altavoces"), QRectF(marcoDelCombo));
        copia.seccion->abrirMenuDeBase("zunar.sim.altavoces");
        reglasXAsentar();
        QWidget* panel = MenuFlotante::compartido().panel();
        ASSERT_NE(panel, nullptr);
        const auto nc = CopiaDeReglas::filaDelMenu(QStringLiteral("No cambiar"));
        const auto n = CopiaDeReglas::filaDelMenu(QStringLiteral("Noche"));
        ASSERT_TRUE(nc && n);
        noCambiar = *nc;
        noche = *n;
        ASSERT_TRUE(reglasXRetratarMenu(QStringLiteral("Al conectar los ALTAVOC"), menuAqui, cabeza));
    }

    ProgramaEnX zunar(*servidor);
    zunar.preparar(preparar);
    Preferencias(zunar.archivoDeAjustes()).fijarBooleano(SeccionReglas::kBaseAbierta, true);
    const auto ventana = zunar.abrir({QStringLiteral("--ventana")});
    ASSERT_TRUE(ventana.has_value()) << zunar.leer().toStdString();
    const QRect principal = *ventana;
    const QPoint o = principal.topLeft();
    ASSERT_TRUE(abrirLasReglas(zunar, o + pestana));
    // The first row: the speakers, "EN USO".
    EXPECT_TRUE(seLeeAlFin(principal, QStringLiteral("xvfb-reglas-bases"), aqui, fila));

    const auto cerrado = [&] {
        return esperarEventos([&] { pausa(200); return servidor->ventanas(QStringLiteral("Zunar")).size() == 1; },
                              std::chrono::seconds(20));
    };
    const auto base = [&] {
        return zunar.leerAjustes([](Almacen& a) {
            const auto b = a.basesDeSalida();
            const auto it = b.find("zunar.sim.altavoces");
            return it == b.end() ? std::pair(std::string(), std::string())
                                 : std::pair(Almacen::BaseDeSalida::crudo(it->second.modo), it->second.perfilId.value_or(""));
        });
    };
    QRect m = abrirConUnClic(o + combo, principal);
    ASSERT_TRUE(m.isValid());
    EXPECT_EQ(m.width(), 300);
    EXPECT_EQ(m.right(), o.x() + marcoDelCombo.right());
    EXPECT_TRUE(seLeeAlFin(m, QStringLiteral("xvfb-reglas-menu-base"), menuAqui, cabeza));
    elegirEnElMenu(m, noCambiar, [&] { return base().first == "noCambiar"; });
    EXPECT_TRUE(cerrado());
    EXPECT_TRUE(esperarEventos([&] { return base().first == "noCambiar"; }, std::chrono::seconds(20)));

    m = abrirConUnClic(o + combo, principal);
    if (!m.isValid()) captura(principal, QStringLiteral("xvfb-reglas-sin-segunda-lista"));
    ASSERT_TRUE(m.isValid()) << zunar.leer().toStdString();
    // Drawn at its place before the pick, as the first time.
    EXPECT_TRUE(seLeeAlFin(m, QStringLiteral("xvfb-reglas-menu-base-otra-vez"), menuAqui, cabeza));
    elegirEnElMenu(m, noche, [&] { return base() == std::pair<std::string, std::string>("preset", "noche"); });
    EXPECT_TRUE(esperarEventos([&] { return base() == std::pair<std::string, std::string>("preset", "noche"); },
                               std::chrono::seconds(20)));
    EXPECT_TRUE(esperarEventos([&] { return zunar.leerAjustes([](Almacen& a) { return a.perfilId(); }) == "noche"; },
                               std::chrono::seconds(20)));
    ASSERT_TRUE(zunar.terminar()) << "no terminó";
}

// Three rules of the user, the night off: a drag of row 2's handle puts its group last, the
// night's profile list stores "Plano", and a group's remove button takes its rule out at once.
TEST_F(ReglasXvfb, LasFilasDeReglas) {
    const AlmacenDeReglasGuardado guardado;
    std::vector<Almacen::Regla> reglas;
    for (const char* n : {"Uno", "Dos", "Tres"})
        reglas.push_back(pruebas::reglaDelUsuario(std::string("org.ejemplo.") + n, n, "musica"));
    // The built-in rules after them, as the program's store adds them when it reads its file.
    const auto preparar = [&reglas](Almacen& a) {
        auto todas = reglas;
        for (auto& r : Almacen::reglasDeFabrica()) todas.push_back(r);
        a.fijarReglas(todas);
        a.fijarOrdenDeGrupos({});
        a.fijarHorarioNoche(pruebas::horario(22, 7, false));
    };
    preparar(Almacen::compartido());
    // Both folded, so all five rows stand in the window.
    Preferencias::estandar().fijarBooleano(SeccionReglas::kBaseAbierta, false);
    Preferencias::estandar().fijarBooleano(SeccionReglas::kRegla1Abierta, false);
    const std::string uno = "regla:" + reglas[0].id.texto(), dos = "regla:" + reglas[1].id.texto(),
                      tres = "regla:" + reglas[2].id.texto();
    // Tall enough for every row down to the night's (the built-in groups stay beside the user's).
    const QSize kAlto(980, 960);
    QPoint pestana, asa, combo, plano, quitar;
    QRect numeros, cabeza, filaUno;
    QImage antes, despues, menuAqui;
    {
        CopiaDeReglas copia(kAlto);
        ASSERT_NE(copia.seccion, nullptr);
        pestana = copia.pestana;
        // The picture first, then every place read from it with no event between: the rows may be
        // built again while the picture settles (a minute's tick), and a row taken before would be gone.
        antes = copia.retrato();
        QWidget* fila = copia.seccion->fila(uno);
        QWidget* noche = copia.seccion->fila("noche");
        ASSERT_TRUE(fila && noche);
        QWidget* a = copia.hijo(QStringLiteral("asa"), fila);
        QWidget* q = copia.hijo(QStringLiteral("quitarRegla"), fila);
        QWidget* c = copia.hijo(QStringLiteral("combo"), noche);
        ASSERT_TRUE(a && q && c);
        asa = copia.centro(a);
        quitar = copia.centro(q);
        combo = copia.centro(c);
        filaUno = copia.marco(fila);
        // The number badges of rows 2 to 5, as they read once the first group went last.
        QRect r = copia.marco(copia.hijo(QStringLiteral("numero"), fila));
        numeros = r.united(copia.marco(copia.hijo(QStringLiteral("numero"), noche)));
        Almacen::compartido().fijarOrdenDeGrupos({dos, tres, uno});
        reglasXAsentar();
        despues = copia.retrato();
        // Looked up again: the rows may have been built again meanwhile.
        noche = copia.seccion->fila("noche");
        ASSERT_NE(noche, nullptr);
        c = copia.hijo(QStringLiteral("combo"), noche);
        ASSERT_NE(c, nullptr);
        copia.seccion->fijarAncla(QStringLiteral("noche"), QRectF(copia.marco(c)));
        copia.seccion->abrirMenuDePerfil("noche");
        reglasXAsentar();
        QWidget* panel = MenuFlotante::compartido().panel();
        ASSERT_NE(panel, nullptr);
        const auto p = CopiaDeReglas::filaDelMenu(QStringLiteral("Plano"));
        ASSERT_TRUE(p.has_value());
        plano = *p;
        ASSERT_TRUE(reglasXRetratarMenu(QStringLiteral("Usar el perfil"), menuAqui, cabeza));
    }

    ProgramaEnX zunar(*servidor);
    zunar.preparar(preparar);
    Preferencias(zunar.archivoDeAjustes()).fijarBooleano(SeccionReglas::kBaseAbierta, false);
    Preferencias(zunar.archivoDeAjustes()).fijarBooleano(SeccionReglas::kRegla1Abierta, false);
    const auto ventana = zunar.abrir({QStringLiteral("--ventana")});
    ASSERT_TRUE(ventana.has_value()) << zunar.leer().toStdString();
    const QRect principal = redimensionar(kAlto);
    ASSERT_EQ(principal.size(), kAlto);
    const QPoint o = principal.topLeft();
    ASSERT_TRUE(abrirLasReglas(zunar, o + pestana));
    quieta(principal);
    captura(principal, QStringLiteral("xvfb-reglas-filas"));
    // The row dragged stands where the window drawn here has it (a loaded program may still be
    // laying the rows out, and the press would land on what stands there before).
    ASSERT_TRUE(seLeeAlFin(principal, QStringLiteral("xvfb-reglas-antes-del-arrastre"), antes, filaUno));

    // Press, ten moves of 10 px, release.
    QStringList arrastre{"mousemove", QString::number(o.x() + asa.x()), QString::number(o.y() + asa.y()), "sleep", "0.3",
                         "mousedown", "1"};
    for (int i = 1; i <= 10; ++i)
        arrastre << "sleep" << "0.05" << "mousemove" << QString::number(o.x() + asa.x())
                 << QString::number(o.y() + asa.y() + 10 * i);
    arrastre << "sleep" << "0.2" << "mouseup" << "1";
    ASSERT_TRUE(servidor->correr(QStringLiteral("xdotool"), arrastre));
    const auto orden = [&] { return zunar.leerAjustes([](Almacen& a) { return a.ordenDeGrupos(); }); };
    // Two places down: after the other two groups of the user.
    EXPECT_TRUE(esperarEventos(
        [&] {
            const auto g = orden();
            return g.size() >= 3 && g[0] == dos && g[1] == tres && g[2] == uno;
        },
        std::chrono::seconds(20)));
    EXPECT_TRUE(seLeeAlFin(principal, QStringLiteral("xvfb-reglas-arrastre"), despues, numeros));

    const QRect m = abrirConUnClic(o + combo, principal);
    ASSERT_TRUE(m.isValid());
    EXPECT_TRUE(seLeeAlFin(m, QStringLiteral("xvfb-reglas-menu-perfil"), menuAqui, cabeza));
    const auto perfilDeLaNoche = [&] {
        return zunar.leerAjustes([](Almacen& a) { return a.horarioNoche().perfilId; });
    };
    elegirEnElMenu(m, plano, [&] { return perfilDeLaNoche() == "plano"; });
    EXPECT_TRUE(esperarEventos([&] { return perfilDeLaNoche() == "plano"; }, std::chrono::seconds(20)));

    // Row 2 now holds "Dos": its remove button takes that rule out, once the list is gone.
    EXPECT_TRUE(esperarEventos([&] { return !servidor->ventanas(QStringLiteral("Zunar")).contains(m); },
                               std::chrono::seconds(20)));
    ASSERT_TRUE(clic(o + quitar));
    const auto quedan = [&] {
        return zunar.leerAjustes([](Almacen& a) {
            std::vector<std::string> n;
            for (const auto& r : a.reglas())
                if (!r.deFabrica) n.push_back(r.nombreVisible);
            return n;
        });
    };
    EXPECT_TRUE(esperarEventos([&] { return quedan() == std::vector<std::string>{"Uno", "Tres"}; },
                               std::chrono::seconds(20)))
        << zunar.leer().toStdString();
    ASSERT_TRUE(zunar.terminar()) << "no terminó";
}

}  // namespace
}  // namespace zunar
