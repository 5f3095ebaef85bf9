// The built program's equalizer tab on a private X server, driven by the pointer and the keys: the
// band graph shows the curve of every change as a graph drawn anew would, in the full window and
// in the console form; the header's menus open at their control after a visit to the parametric
// view.
#include "Negocio/Almacen/Almacen.h"
#include "Negocio/Apariencia.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Pantallas/Graficas/GraficaDeBandas.h"
#include "Pantallas/VentanaPrincipal/Ventanas.h"
#include "Plataforma/Preferencias.h"
#include "apoyo/DisposicionQuieta.h"
#include "apoyo/VentanaQuieta.h"
#include "apoyo/EsperasDelPrograma.h"
#include "apoyo/ProgramaEnX.h"
#include "apoyo/Retrato.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

#include "apoyo/CapturaX.h"  // last: Xlib's macros

namespace zunar {
namespace {

using pruebas::esperarEventos;
using pruebas::ProgramaEnX;
using pruebas::ServidorX;

// The output the default simulated world plays on: the chips stand where they stand in the
// program only with that name in the footer.
constexpr const char* kSalidaDelMundo = "Altavoces integrados";

Almacen::Preset presetDePrueba(const char* nombre, std::vector<double> ganancias) {
    Almacen::Preset p;
    p.nombre = nombre;
    p.ganancias = std::move(ganancias);
    return p;
}

// A peak of +12 dB around 5 kHz (the built-in "Voz" is the other curve the tests pick).
const Almacen::Preset& pico() {
    static const Almacen::Preset p = presetDePrueba("Pico", [] {
        std::vector<double> g(32, 0.0);
        for (int i = 20; i <= 26; ++i) g[static_cast<std::size_t>(i)] = 12.0 - 3.0 * std::abs(i - 23);
        return g;
    }());
    return p;
}
void prepararElPico(Almacen& a) {
    // No live ridges behind the curve: the graph's pixels depend on its state alone. First, so
    // that the writes below store it.
    a.apariencia().fijarCordillera(Apariencia::Cordillera::apagada);
    a.fijarPresets({pico()});
    a.fijarCurva(std::vector<double>(32, 0.0));
}

// Where the pieces sit in a main window of `tamano`, laid out here the way the program lays it out.
struct Lugares {
    QRect grafica;
    std::map<QString, QRect> controles;  // by object name, in the window
    QStringList fichas;                   // the chips shown, for a failure's message
};

std::optional<Lugares> lugaresEn(QSize tamano) {
    Almacen::compartido().fijarPresets({pico()});
    Apariencia::compartida().fijarCordillera(Apariencia::Cordillera::apagada);
    auto facade = ZunarFacade::deDesarrollo(Almacen::compartido());
    facade->fijarSalida(kSalidaDelMundo);
    Ventanas ventanas(*facade);
    ventanas.abrirPrincipal();
    QWidget* ventana = ventanas.principal();
    if (!ventana) return std::nullopt;
    ventana->resize(tamano);
    pruebas::esperarDisposicionQuieta();
    Lugares l;
    // The graph has no meta-object of its own: found by its type.
    GraficaDeBandas* g = nullptr;
    for (QWidget* w : ventana->findChildren<QWidget*>())
        if (auto* b = dynamic_cast<GraficaDeBandas*>(w); b != nullptr && b->isVisible()) g = b;
    if (g == nullptr) return std::nullopt;
    l.grafica = QRect(g->mapTo(ventana, QPoint()), g->size());
    const QString nombres[] = {QStringLiteral("ficha-") + QString::fromStdString(pico().id.texto()),
                               QStringLiteral("ficha-voz"),
                               QStringLiteral("comparar"),
                               QStringLiteral("grupo-izquierdo"),
                               QStringLiteral("grupo-derecho"),
                               QStringLiteral("grupo-todos"),
                               QStringLiteral("combo"),
                               QStringLiteral("buscar"),
                               QStringLiteral("tecla-0"),
                               QStringLiteral("tecla-1")};
    for (const QString& n : nombres) {
        auto* w = ventana->findChild<QWidget*>(n);
        if (w != nullptr && w->isVisible()) l.controles[n] = QRect(w->mapTo(ventana, QPoint()), w->size());
    }
    for (const QWidget* w : ventana->findChildren<QWidget*>())
        if (w->objectName().startsWith(QStringLiteral("ficha-")) && w->isVisible()) l.fichas << w->objectName();
    ventana->close();
    Almacen::compartido().fijarPresets({});
    return l;
}

QString fichaDe(const std::string& perfil) { return QStringLiteral("ficha-") + QString::fromStdString(perfil); }
const std::string& idDelPico() {
    static const std::string id = pico().id.texto();
    return id;
}

// How many pixels of two pictures of one size differ clearly.
int diferentes(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.isNull()) return -1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))}) >
                40)
                ++n;
        }
    return n;
}

void pausa(int ms) {
    esperarEventos([] { return false; }, std::chrono::milliseconds(ms));
}

class EcualizadorXvfb : public ::testing::Test {
protected:
    void SetUp() override {
        if (const QString falta = pruebas::faltaParaElPuntero(x); !falta.isEmpty()) GTEST_SKIP() << falta.toStdString();
    }

    bool xdotool(const QStringList& argumentos) { return x.correr(QStringLiteral("xdotool"), argumentos); }
    // A click; with `apartar` the pointer then goes off the window, so that no hover shows in the
    // pictures (without a window manager that also takes the keyboard from the window).
    bool clic(QPoint p, bool apartar = false) {
        QStringList a{"mousemove", QString::number(p.x()), QString::number(p.y()), "sleep", "0.3", "click", "1"};
        if (apartar) a << QStringList{"sleep", "0.2", "mousemove", "2", "2"};
        return xdotool(a);
    }
    QString idDeLaVentana() {
        return x.leer(QStringLiteral("xdotool"), {"search", "--onlyvisible", "--name", "^Zunar$"})
            .section(QLatin1Char('\n'), 0, 0)
            .trimmed();
    }
    // The keyboard given to the main window, as a window manager gives it.
    bool enfocar() {
        return esperarEventos(
            [&] { return xdotool({"search", "--onlyvisible", "--name", "^Zunar$", "windowfocus", "--sync"}); },
            std::chrono::seconds(20));
    }
    // A preset picked from the search: Ctrl+K, its name, Return; the pointer then off the window.
    bool buscarYElegir(const QString& nombre) {
        if (!enfocar() || !xdotool({"key", "ctrl+k"}) ||
            !esperarEventos([&] { return x.ventanas(QStringLiteral("Zunar")).size() == 2; }, std::chrono::seconds(20)))
            return false;
        pausa(500);
        return xdotool({"type", "--delay", "80", nombre}) && xdotool({"key", "Return"}) &&
               xdotool({"mousemove", "2", "2"});
    }
    bool tamano(QSize t) {
        return xdotool({"windowsize", idDeLaVentana(), QString::number(t.width()), QString::number(t.height())});
    }
    // The graph as the screen shows it once the change has settled, and as it shows it drawn anew
    // (the window made 2 px wider and back): how many pixels differ. Both kept for a failure.
    int comoRecienDibujada(const QRect& ventana, const QRect& grafica, const QString& nombre) {
        pausa(1200);
        const QRect r = grafica.translated(ventana.topLeft());
        const QImage visto = pruebas::capturarX(x.nombre, r);
        if (!tamano(ventana.size() + QSize(2, 0))) return -1;
        pausa(500);
        if (!tamano(ventana.size())) return -1;
        pausa(1200);
        const QImage nuevo = pruebas::capturarX(x.nombre, r);
        const int n = diferentes(visto, nuevo);
        if (n > kTolerancia) {
            const QString base = pruebas::carpetaDeRetratos() + QStringLiteral("/xvfb-grafica-") + nombre;
            QDir().mkpath(pruebas::carpetaDeRetratos());
            visto.save(base + QStringLiteral("-visto.png"));
            nuevo.save(base + QStringLiteral("-nuevo.png"));
        }
        return n;
    }
    // A caret, an edge's antialiasing: a few pixels may differ in any two pictures.
    static constexpr int kTolerancia = 30;

    ServidorX x{QStringLiteral("1600x1000x24")};
};

// Each kind of change the user makes in the full window and in the console form: the graph then
// shows what a graph drawn anew shows (the curve's spring used to repaint a parent whose opaque
// backgrounds kept the repaint from the curve, which stayed on its first frame).
TEST_F(EcualizadorXvfb, LaGraficaMuestraLaCurvaDeCadaCambio) {
    const auto completa = lugaresEn(QSize(980, 660));
    const auto consola = lugaresEn(QSize(859, 700));
    ASSERT_TRUE(completa && consola);
    for (const auto& p : {fichaDe(idDelPico()), fichaDe("voz"), QStringLiteral("comparar")})
        ASSERT_TRUE(completa->controles.count(p)) << p.toStdString() << " " << completa->fichas.join(' ').toStdString();
    ASSERT_TRUE(consola->controles.count(QStringLiteral("comparar")));

    ProgramaEnX zunar(x);
    zunar.preparar(prepararElPico);
    auto ventana = zunar.abrir({QStringLiteral("--ventana")});
    ASSERT_TRUE(ventana.has_value()) << zunar.leer().toStdString();
    ASSERT_EQ(ventana->size(), QSize(980, 660));
    ASSERT_TRUE(pruebas::esperarTraza(zunar, QStringLiteral("bandas: centrada"))) << zunar.leer().toStdString();
    const auto perfilEs = [&](const std::string& id) {
        return pruebas::esperarAjustes(zunar, [&](Almacen& a) { return a.perfilId() == id; });
    };
    const auto en = [&](const Lugares& l, const QString& control) {
        return ventana->topLeft() + l.controles.at(control).center();
    };

    ASSERT_TRUE(clic(en(*completa, fichaDe(idDelPico())), true));
    ASSERT_TRUE(perfilEs(idDelPico())) << "the chip picked nothing";
    EXPECT_LE(comoRecienDibujada(*ventana, completa->grafica, QStringLiteral("ficha-pico")), kTolerancia);
    ASSERT_TRUE(clic(en(*completa, fichaDe("voz")), true));
    ASSERT_TRUE(perfilEs("voz")) << "the chip picked nothing";
    EXPECT_LE(comoRecienDibujada(*ventana, completa->grafica, QStringLiteral("ficha-voz")), kTolerancia);
    // Comparing shows the flat curve; back, the profile's.
    ASSERT_TRUE(clic(en(*completa, QStringLiteral("comparar")), true));
    EXPECT_LE(comoRecienDibujada(*ventana, completa->grafica, QStringLiteral("comparar")), kTolerancia);
    ASSERT_TRUE(clic(en(*completa, QStringLiteral("comparar")), true));
    EXPECT_LE(comoRecienDibujada(*ventana, completa->grafica, QStringLiteral("sin-comparar")), kTolerancia);
    // The preset search from the keyboard: Ctrl+K, the name, Return.
    ASSERT_TRUE(buscarYElegir(QStringLiteral("Pico")));
    ASSERT_TRUE(perfilEs(idDelPico())) << "the search picked nothing\n" << zunar.leer().toStdString();
    EXPECT_LE(comoRecienDibujada(*ventana, completa->grafica, QStringLiteral("buscar")), kTolerancia);

    // The channel groups: the left one in edit takes "Voz"; the right one shows its own curve again,
    // and all linked show one. A group's chip opens the profiles menu too: closed at once.
    const auto grupo = [&](const char* nombre) {
        if (!clic(en(*completa, QString::fromLatin1(nombre)))) return false;
        esperarEventos([&] { return x.ventanas(QStringLiteral("Zunar")).size() == 2; }, std::chrono::seconds(5));
        return xdotool({"key", "Escape", "sleep", "0.3", "mousemove", "2", "2"}) &&
               esperarEventos([&] { return x.ventanas(QStringLiteral("Zunar")).size() == 1; },
                              std::chrono::seconds(10));
    };
    if (completa->controles.count(QStringLiteral("grupo-izquierdo")) != 0) {
        ASSERT_TRUE(grupo("grupo-izquierdo"));
        ASSERT_TRUE(clic(en(*completa, fichaDe("voz")), true));
        EXPECT_LE(comoRecienDibujada(*ventana, completa->grafica, QStringLiteral("izquierdo-voz")), kTolerancia);
        ASSERT_TRUE(grupo("grupo-derecho"));
        EXPECT_LE(comoRecienDibujada(*ventana, completa->grafica, QStringLiteral("derecho")), kTolerancia);
        ASSERT_TRUE(clic(en(*completa, QStringLiteral("grupo-todos")), true));
        EXPECT_LE(comoRecienDibujada(*ventana, completa->grafica, QStringLiteral("todos")), kTolerancia);
    } else {
        ADD_FAILURE() << "sin los grupos de canales";
    }

    // The console form.
    ASSERT_TRUE(tamano(QSize(859, 700)));
    ventana = pruebas::ventanaQuieta(
        [&] {
            const QList<QRect> v = x.ventanas(QStringLiteral("Zunar"));
            return v.size() == 1 && v[0].size() == QSize(859, 700) ? v[0] : QRect();
        },
        std::chrono::seconds(20));
    ASSERT_TRUE(ventana.has_value());
    pausa(1000);
    // The other of the two curves than the one in use.
    const bool conElPico = zunar.leerAjustes([](Almacen& a) { return a.perfilId(); }) == idDelPico();
    ASSERT_TRUE(buscarYElegir(conElPico ? QStringLiteral("Voz") : QStringLiteral("Pico")));
    ASSERT_TRUE(perfilEs(conElPico ? std::string("voz") : idDelPico())) << "the console's search picked nothing";
    EXPECT_LE(comoRecienDibujada(*ventana, consola->grafica, QStringLiteral("consola-buscar")), kTolerancia);
    ASSERT_TRUE(clic(en(*consola, QStringLiteral("comparar")), true));
    EXPECT_LE(comoRecienDibujada(*ventana, consola->grafica, QStringLiteral("consola-comparar")), kTolerancia);
    ASSERT_TRUE(zunar.terminar());
}

// After a visit to the parametric view and back, the profiles menu (a click) and the preset search
// (Ctrl+K) open at their control, as they do before it: each control's place on the
// screen follows the header as it is laid out anew, not only the window's moves.
TEST_F(EcualizadorXvfb, LosMenusAbrenEnSuControlTrasElParametrico) {
    const auto l = lugaresEn(QSize(980, 660));
    ASSERT_TRUE(l);
    for (const auto& p : {"combo", "tecla-0", "tecla-1"}) ASSERT_TRUE(l->controles.count(p)) << p;
    ProgramaEnX zunar(x);
    zunar.preparar(prepararElPico);
    const auto ventana = zunar.abrir({QStringLiteral("--ventana")});
    ASSERT_TRUE(ventana.has_value()) << zunar.leer().toStdString();
    ASSERT_TRUE(pruebas::esperarTraza(zunar, QStringLiteral("bandas: centrada"))) << zunar.leer().toStdString();
    const auto control = [&](const char* nombre) { return l->controles.at(nombre).translated(ventana->topLeft()); };
    // The menu's window once it holds still; none when it does not open.
    const auto menu = [&] {
        return pruebas::ventanaQuieta(
            [&] {
                for (const QRect& r : x.ventanas(QStringLiteral("Zunar")))
                    if (r != *ventana) return r;
                return QRect();
            },
            std::chrono::seconds(20));
    };
    const auto cerrarMenu = [&] {
        xdotool({"key", "Escape"});
        return esperarEventos([&] { return x.ventanas(QStringLiteral("Zunar")).size() == 1; },
                              std::chrono::seconds(20));
    };
    const auto buscar = [&] { return enfocar() && xdotool({"key", "ctrl+k"}); };
    // Where each menu opens before the visit.
    ASSERT_TRUE(clic(control("combo").center()));
    const auto perfilesAntes = menu();
    ASSERT_TRUE(perfilesAntes.has_value()) << zunar.leer().toStdString();
    ASSERT_TRUE(cerrarMenu());
    ASSERT_TRUE(buscar());
    const auto busquedaAntes = menu();
    ASSERT_TRUE(busquedaAntes.has_value());
    ASSERT_TRUE(cerrarMenu());
    // The profiles menu opens under its control: its window's left edge near the control's.
    EXPECT_LE(std::abs(perfilesAntes->left() - control("combo").left()), 40) << perfilesAntes->left();
    EXPECT_GE(perfilesAntes->bottom(), control("combo").bottom());

    ASSERT_TRUE(clic(control("tecla-1").center()));
    ASSERT_TRUE(pruebas::esperarTraza(zunar, QStringLiteral("paramétrico: centrada"))) << zunar.leer().toStdString();
    ASSERT_TRUE(clic(control("tecla-0").center()));
    ASSERT_TRUE(esperarEventos(
        [&] { return zunar.leer().count(QStringLiteral("bandas: centrada")) >= 2; }, std::chrono::seconds(20)));
    pausa(500);

    ASSERT_TRUE(clic(control("combo").center()));
    EXPECT_EQ(menu(), perfilesAntes) << "the profiles menu opened elsewhere";
    ASSERT_TRUE(cerrarMenu());
    ASSERT_TRUE(buscar());
    EXPECT_EQ(menu(), busquedaAntes) << "Ctrl+K opened the search elsewhere";
    ASSERT_TRUE(zunar.terminar());
}

}  // namespace
}  // namespace zunar
