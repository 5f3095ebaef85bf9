// The widget program beside the built Zunar on a private desktop and session bus: the windows at
// the top right, filled once Zunar publishes, moved by a drag and kept there, never focused; and
// the buttons that change what Zunar stored. Run by the CTest entry ZunarWidgetsEnXEnElBus.
#include "App/TarjetaEnX.h"
#include "apoyo/CarpetaDelGrupo.h"
#include "apoyo/ClicConEfecto.h"
#include "apoyo/EscritorioEnX.h"
#include "apoyo/ProgramaEnX.h"
#include "apoyo/RutasDePrueba.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLayout>
#include <QProcess>

#include <chrono>
#include <filesystem>
#include <memory>

#include "Compartido/GrupoDeApps.h"
#include "Plataforma/Rutas.h"
#include "ZunarWidgets/PonerUnPerfilVista.h"
#include "ZunarWidgets/VolumenPorAppVista.h"

namespace zunar::pruebas {
namespace {

namespace fs = std::filesystem;

const QStringList kKindsDeWidgets = {QStringLiteral("zunar.queEstaPuesto"), QStringLiteral("zunar.ponerUnPerfil"),
                                     QStringLiteral("zunar.tuCuarto"), QStringLiteral("zunar.volumenPorApp")};

// The widget program on the desktop, its trace read as it comes.
class WidgetsEnEscritorio {
public:
    explicit WidgetsEnEscritorio(const EscritorioEnX& e) : e_(e) {}
    ~WidgetsEnEscritorio() { terminar(); }
    WidgetsEnEscritorio(const WidgetsEnEscritorio&) = delete;
    WidgetsEnEscritorio& operator=(const WidgetsEnEscritorio&) = delete;

    bool lanzar(const QStringList& argumentos = {}) {
        salida_.clear();
        auto entorno = e_.x.entorno();
        entorno.insert(QStringLiteral("ZUNAR_RASTRO"), QStringLiteral("1"));
        proceso.setProcessEnvironment(entorno);
        proceso.setProcessChannelMode(QProcess::MergedChannels);
        proceso.start(QString::fromUtf8(ZUNAR_EJECUTABLE_DE_WIDGETS), argumentos);
        return proceso.waitForStarted();
    }
    void terminar() {
        if (proceso.state() == QProcess::NotRunning) return;
        proceso.terminate();
        if (!proceso.waitForFinished(5000)) proceso.kill(), proceso.waitForFinished(2000);
    }
    const QString& leer() {
        salida_ += QString::fromUtf8(proceso.readAll());
        return salida_;
    }
    // The last line the trace gave for a kind.
    QString ultimo(const QString& kind) {
        const QString marca = QStringLiteral("widget ") + kind + QStringLiteral(": ");
        const QString& todo = leer();
        const auto i = todo.lastIndexOf(marca);
        if (i < 0) return {};
        const auto fin = todo.indexOf(QLatin1Char('\n'), i);
        return todo.mid(i + marca.size(), fin < 0 ? -1 : fin - i - marca.size());
    }
    // The window of a kind, in root coordinates; empty when it is not shown.
    QRect ventana(const QString& kind) const {
        const QString id = e_.leerX(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                                QStringLiteral("--name"), titulo(kind)})
                               .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                               .value(0);
        if (id.isEmpty()) return {};
        const QString g = e_.leerX(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), id});
        auto valor = [&](const char* clave) {
            const QString c = QString::fromLatin1(clave) + QLatin1Char('=');
            const auto i = g.indexOf(c);
            return i < 0 ? -1 : g.mid(i + c.size(), g.indexOf(QLatin1Char('\n'), i) - i - c.size()).toInt();
        };
        return {valor("X"), valor("Y"), valor("WIDTH"), valor("HEIGHT")};
    }
    // The window of a kind once it shows: the program prints its first trace before it maps its
    // windows. Empty when it never shows.
    QRect mostrada(const QString& kind) const {
        QRect r;
        esperarEventos(
            [&] {
                r = ventana(kind);
                return r.isValid();
            },
            std::chrono::seconds(20));
        return r;
    }

    QProcess proceso;

private:
    // The window's title as a pattern: the widget's name, its accents left to any character.
    static QString titulo(const QString& kind) {
        if (kind == QLatin1String("zunar.queEstaPuesto")) return QStringLiteral("^Qu.* puesto$");
        if (kind == QLatin1String("zunar.ponerUnPerfil")) return QStringLiteral("^Poner un perfil$");
        if (kind == QLatin1String("zunar.tuCuarto")) return QStringLiteral("^Tu cuarto$");
        return QStringLiteral("^Volumen por app$");
    }
    const EscritorioEnX& e_;
    QString salida_;
};

// Where a button of a view lies on the screen: the same view laid out here from the same state.
template <class V>
QPoint dondeEsta(const QRect& ventana, const EstadoParaWidgets& e, const std::function<bool(QAbstractButton*)>& cual) {
    V vista;
    vista.mostrar(e);
    vista.show();
    vista.layout()->activate();
    for (auto* b : vista.template findChildren<QAbstractButton*>())
        if (cual(b)) return ventana.topLeft() + b->mapTo(&vista, b->rect().center());
    return {-1, -1};
}

class WidgetsEnX : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("ZUNAR_BUS_DE_PRUEBA")) GTEST_SKIP() << "solo bajo dbus-run-session";
        escritorio = std::make_unique<EscritorioEnX>(QStringLiteral("1920x1080"), conBandeja());
        if (escritorio->sinPrograma()) GTEST_SKIP() << "falta " << escritorio->falta().toStdString();
        ASSERT_TRUE(escritorio->falta().isEmpty()) << escritorio->falta().toStdString();
        grupo.vaciar();  // Zunar makes it
        carpeta = grupo.ruta();
        std::error_code ec;
        fs::remove(Rutas::configuracionDeZunar() / "com.zunar.mac.widgets.json", ec);
    }
    virtual bool conBandeja() const { return false; }
    // Whether the published state holds now.
    static bool enElEstado(const std::function<bool(const EstadoParaWidgets&)>& cumple) {
        const auto e = GrupoDeApps::leerEstado();
        return e && cumple(*e);
    }
    // Waits for the published state to hold.
    static bool publicado(const std::function<bool(const EstadoParaWidgets&)>& cumple,
                          std::chrono::milliseconds guarda = std::chrono::seconds(6)) {
        return esperarEventos([&] { return enElEstado(cumple); }, guarda);
    }
    std::unique_ptr<EscritorioEnX> escritorio;
    CarpetaDelGrupo grupo;
    fs::path carpeta;
};

// With a tray, where the program's status card opens.
class WidgetsEnXConBandeja : public WidgetsEnX {
protected:
    bool conBandeja() const override { return true; }
};

TEST_F(WidgetsEnX, CuatroVentanasArribaALaDerechaQueZunarLlena) {
    WidgetsEnEscritorio widgets(*escritorio);
    ASSERT_TRUE(widgets.lanzar());
    // A column at the top right, 16 from the edges and 16 apart, each with the notice.
    int y = 16;
    for (const QString& kind : kKindsDeWidgets) {
        SCOPED_TRACE(kind.toStdString());
        QRect r;
        EXPECT_TRUE(esperarEventos(
            [&] {
                r = widgets.ventana(kind);
                return r.isValid() && r.y() == y && !widgets.ultimo(kind).isEmpty();
            },
            std::chrono::seconds(20)))
            << widgets.leer().toStdString();
        const int ancho = kind == QLatin1String("zunar.ponerUnPerfil") || kind == QLatin1String("zunar.volumenPorApp") ? 364 : 170;
        EXPECT_EQ(r, QRect(1920 - 16 - ancho, y, ancho, 170));
        y += 170 + 16;
        EXPECT_EQ(widgets.ultimo(kind), QStringLiteral("Zunar | Abre Zunar una vez y este widget se llena."));
    }
    // A click on a widget gives it no focus.
    const QRect primera = widgets.ventana(kKindsDeWidgets[0]);
    ASSERT_TRUE(escritorio->clic(primera.center(), std::chrono::milliseconds(60)));
    const QString foco = escritorio->leerX(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus"), QStringLiteral("getwindowname")}).trimmed();
    for (const char* nombre : {"Qué está puesto", "Poner un perfil", "Tu cuarto", "Volumen por app"})
        EXPECT_NE(foco, QString::fromUtf8(nombre));

    // Zunar starts and publishes: the notice goes. The first states may come before the engine
    // names the output, and Zunar publishes a change every 5 s: wait for the one that names it.
    ProgramaEnX zunar(escritorio->x);
    ASSERT_TRUE(zunar.arrancar({})) << zunar.leer().toStdString();
    ASSERT_TRUE(publicado([](const auto&) { return true; }, std::chrono::seconds(30)));
    EXPECT_TRUE(esperarEventos(
        [&] { return widgets.ultimo(kKindsDeWidgets[0]).contains(QStringLiteral("Altavoces integrados")); },
        std::chrono::seconds(20)))
        << widgets.leer().toStdString();
    const auto e = *GrupoDeApps::leerEstado();
    const QString queEsta = widgets.ultimo(kKindsDeWidgets[0]);
    EXPECT_TRUE(queEsta.contains(QStringLiteral(" | ") + QString::fromStdString(e.perfil) + QStringLiteral(" | ")))
        << queEsta.toStdString();
    EXPECT_FALSE(queEsta.contains(QStringLiteral("●#666e72")));  // on: the dot in the accent

    // Changes are off by default: a tile does not react and no request is written.
    const QPoint losa = dondeEsta<PonerUnPerfilVista>(widgets.ventana(kKindsDeWidgets[1]), e, [](QAbstractButton* b) {
        return b->objectName() == QLatin1String("losa");
    });
    ASSERT_TRUE(escritorio->clic(losa, std::chrono::milliseconds(60)));
    // Nothing to wait for: a request would be written at the click.
    esperarEventos([] { return false; }, std::chrono::milliseconds(500));
    EXPECT_FALSE(fs::exists(carpeta / GrupoDeApps::kPeticion));

    // A drag moves a widget; the next start puts it there again.
    const QRect antes = widgets.ventana(kKindsDeWidgets[0]);
    ASSERT_TRUE(antes.isValid());
    const QPoint agarre = antes.topLeft() + QPoint(80, 160);
    ASSERT_TRUE(escritorio->x.correr(
        QStringLiteral("xdotool"),
        {QStringLiteral("mousemove"), QString::number(agarre.x()), QString::number(agarre.y()), QStringLiteral("sleep"),
         QStringLiteral("0.1"), QStringLiteral("mousedown"), QStringLiteral("1"), QStringLiteral("sleep"), QStringLiteral("0.1"),
         QStringLiteral("mousemove"), QString::number(agarre.x() - 500), QString::number(agarre.y() + 300),
         QStringLiteral("sleep"), QStringLiteral("0.1"), QStringLiteral("mousemove"), QString::number(agarre.x() - 1000),
         QString::number(agarre.y() + 400), QStringLiteral("sleep"), QStringLiteral("0.1"), QStringLiteral("mouseup"),
         QStringLiteral("1")}));
    const QRect movida = antes.translated(-1000, 400);
    EXPECT_TRUE(esperarEventos([&] { return widgets.ventana(kKindsDeWidgets[0]) == movida; }, std::chrono::seconds(5)))
        << widgets.ventana(kKindsDeWidgets[0]).x();
    widgets.terminar();
    ASSERT_TRUE(widgets.lanzar());
    EXPECT_TRUE(esperarEventos([&] { return widgets.ventana(kKindsDeWidgets[0]) == movida; }, std::chrono::seconds(20)));
    EXPECT_EQ(widgets.mostrada(kKindsDeWidgets[1]).topLeft(), QPoint(1920 - 16 - 364, 16 + 186));  // the others stay
    // A second copy leaves at once.
    WidgetsEnEscritorio otra(*escritorio);
    ASSERT_TRUE(otra.lanzar());
    EXPECT_TRUE(otra.proceso.waitForFinished(10000 * factorDeEspera()));
    EXPECT_EQ(otra.proceso.exitCode(), 0);
}

// The two views that show, beside the program on its default world: what is on and the room,
// and the equalizer switched off from the tray's status card.
TEST_F(WidgetsEnXConBandeja, QueEstaPuestoYTuCuartoSiguenALaTarjeta) {
    const auto interruptor = enLaTarjeta("interruptor");
    ASSERT_TRUE(interruptor);
    ProgramaEnX zunar(escritorio->x);
    ASSERT_TRUE(zunar.arrancar({QStringLiteral("--popover")})) << zunar.leer().toStdString();
    WidgetsEnEscritorio widgets(*escritorio);
    ASSERT_TRUE(widgets.lanzar({kKindsDeWidgets[0], kKindsDeWidgets[2]}));
    ASSERT_TRUE(publicado([](const auto&) { return true; }, std::chrono::seconds(30)));
    const auto e = *GrupoDeApps::leerEstado();
    ASSERT_TRUE(e.prendido);
    const QString nombreYSalida = QStringLiteral(" | ") + QString::fromStdString(e.perfil) + QStringLiteral(" | ");
    EXPECT_TRUE(esperarEventos(
        [&] {
            const QString q = widgets.ultimo(kKindsDeWidgets[0]);
            return q.contains(nombreYSalida) && q.contains(QStringLiteral("Altavoces integrados"));
        },
        std::chrono::seconds(20)))
        << widgets.leer().toStdString();
    // Only the two kinds asked for.
    EXPECT_TRUE(widgets.mostrada(kKindsDeWidgets[0]).isValid());
    EXPECT_FALSE(widgets.ventana(kKindsDeWidgets[1]).isValid());
    // No room curve stored: both outputs unmeasured.
    const QString cuarto = widgets.ultimo(kKindsDeWidgets[2]);
    EXPECT_TRUE(cuarto.contains(QStringLiteral("Sin medir")) && cuarto.contains(QStringLiteral("2 salidas sin medir")))
        << cuarto.toStdString();

    // The card's switch: the dot goes grey. A switch: clicked once.
    const auto tarjeta = tarjetaAbierta(*escritorio);
    ASSERT_TRUE(tarjeta) << zunar.leer().toStdString();
    EXPECT_TRUE(clicSinRepetir(
        [&] {
            return escritorio->clic(interruptor->translated(tarjeta->topLeft()).center(),
                                    std::chrono::milliseconds(60));
        },
        [&] { return widgets.ultimo(kKindsDeWidgets[0]).contains(QStringLiteral("●#666e72")); }))
        << widgets.ultimo(kKindsDeWidgets[0]).toStdString();
    EXPECT_TRUE(publicado([](const auto& s) { return !s.prendido; }));
    widgets.terminar();
    ASSERT_TRUE(zunar.terminar());
}

TEST_F(WidgetsEnX, LosBotonesCambianLoQueZunarGuarda) {
    ProgramaEnX zunar(escritorio->x);
    zunar.preparar([](Almacen& a) {
        a.fijarWidgetsPuedenCambiar(true);
        std::vector<Almacen::VolumenDeApp> volumenes;
        for (const char* clave : {"org.zunar.simulado.musica", "org.zunar.simulado.videollamada"}) {
            Almacen::VolumenDeApp v;
            v.clave = clave;
            v.nombre = clave;
            v.nivel = 0.5;
            volumenes.push_back(v);
        }
        a.fijarVolumenPorApp(volumenes);
        Almacen::CurvaDeAparato sala;
        sala.uid = "zunar.sim.altavoces";
        sala.nombre = "Altavoces integrados";
        sala.ganancias = std::vector<double>(32, 0.0);
        sala.antes = 7.04;
        sala.despues = 2.26;
        sala.posiciones = 3;
        a.fijarCurvasPorAparato({{sala.uid, sala}});
    });
    ASSERT_TRUE(zunar.arrancar({})) << zunar.leer().toStdString();
    WidgetsEnEscritorio widgets(*escritorio);
    ASSERT_TRUE(widgets.lanzar());
    ASSERT_TRUE(publicado([](const auto& e) { return e.dejaCambiar && e.apps.size() == 2; }, std::chrono::seconds(30)));
    ASSERT_TRUE(esperarEventos([&] { return widgets.ultimo(kKindsDeWidgets[1]).contains(QStringLiteral("PONER UN PERFIL")); },
                               std::chrono::seconds(20)))
        << widgets.leer().toStdString();
    // A measured room: its spread, no "Sin medir", the other output unmeasured. The first states
    // come before the engine names the output: wait for the one that does.
    EXPECT_TRUE(esperarEventos(
        [&] {
            const QString cuarto = widgets.ultimo(kKindsDeWidgets[2]);
            return cuarto.contains(QStringLiteral("±2.3 dB")) && cuarto.contains(QStringLiteral("antes ±7.0")) &&
                   cuarto.contains(QStringLiteral("1 salidas sin medir")) && !cuarto.contains(QStringLiteral("Sin medir"));
        },
        std::chrono::seconds(20)))
        << widgets.ultimo(kKindsDeWidgets[2]).toStdString();

    // The "Película" tile.
    auto e = *GrupoDeApps::leerEstado();
    const QRect perfiles = widgets.mostrada(kKindsDeWidgets[1]);
    ASSERT_TRUE(perfiles.isValid());
    const QPoint pelicula = dondeEsta<PonerUnPerfilVista>(perfiles, e, [](QAbstractButton* b) {
        return b->objectName() == QLatin1String("losa") && b->text() == QString::fromUtf8("Película");
    });
    ASSERT_GE(pelicula.x(), 0) << widgets.ultimo(kKindsDeWidgets[1]).toStdString();
    const QPoint cara = pelicula + QPoint(0, -18);  // above its curve and name
    const QRgb sinTinte = escritorio->captura(QRect(cara, QSize(1, 1))).pixel(0, 0);
    auto puesto = [](const EstadoParaWidgets& s, const char* id) {
        for (const auto& p : s.perfiles)
            if (p.id == id) return p.puesto;
        return false;
    };
    // One more click on the tile puts the same profile: sent again while it is not on.
    EXPECT_TRUE(clicConEfecto([&] { return escritorio->clic(pelicula, std::chrono::milliseconds(60)); },
                              [&] { return enElEstado([&](const auto& s) { return puesto(s, "pelicula"); }); }));
    // The tile turns tinted on screen.
    EXPECT_TRUE(esperarEventos([&] { return escritorio->captura(QRect(cara, QSize(1, 1))).pixel(0, 0) != sinTinte; },
                               std::chrono::seconds(6)));

    // Plus on an application at 0.5 stores 0.6.
    e = *GrupoDeApps::leerEstado();
    const QPoint mas = dondeEsta<VolumenPorAppVista>(widgets.mostrada(kKindsDeWidgets[3]), e, [](QAbstractButton* b) {
        return b->objectName() == QLatin1String("subir") &&
               b->parentWidget()->accessibleName() == QLatin1String("org.zunar.simulado.musica");
    });
    // Each click is one more step: sent once.
    EXPECT_TRUE(clicSinRepetir(
        [&] { return escritorio->clic(mas, std::chrono::milliseconds(60)); },
        [&] { return enElEstado([](const auto& s) { return !s.apps.empty() && s.apps[0].nivel > 0.55; }); }));
    EXPECT_TRUE(publicado([](const auto& s) { return s.apps.at(0).nivel == 0.6; }));

    // The on/off button switches the equalizer off: the dot of "Qué está puesto" goes grey.
    const QPoint encendido = dondeEsta<PonerUnPerfilVista>(perfiles, *GrupoDeApps::leerEstado(), [](QAbstractButton* b) {
        return b->objectName() == QLatin1String("encendido");
    });
    EXPECT_TRUE(clicSinRepetir([&] { return escritorio->clic(encendido, std::chrono::milliseconds(60)); },
                               [&] { return enElEstado([](const auto& s) { return !s.prendido; }); }));
    EXPECT_TRUE(esperarEventos([&] { return widgets.ultimo(kKindsDeWidgets[0]).contains(QStringLiteral("●#666e72")); },
                               std::chrono::seconds(6)))
        << widgets.ultimo(kKindsDeWidgets[0]).toStdString();

    // The same from the command line; a malformed call writes nothing.
    QProcess intento;
    intento.setProcessEnvironment(escritorio->x.entorno());
    intento.start(QString::fromUtf8(ZUNAR_EJECUTABLE_DE_WIDGETS),
                  {QStringLiteral("--intento"), QStringLiteral("AlternarEncendido")});
    ASSERT_TRUE(intento.waitForFinished(10000 * factorDeEspera()));
    EXPECT_EQ(intento.exitCode(), 0);
    EXPECT_TRUE(publicado([](const auto& s) { return s.prendido; }));
    intento.start(
        QString::fromUtf8(ZUNAR_EJECUTABLE_DE_WIDGETS),
        {QStringLiteral("--intento"), QStringLiteral("PonerVolumen"), QStringLiteral("x"), QStringLiteral("abc")});
    ASSERT_TRUE(intento.waitForFinished(10000 * factorDeEspera()));
    EXPECT_EQ(intento.exitCode(), 2);
    EXPECT_TRUE(intento.readAllStandardError().startsWith("uso: ZunarWidgets"));

    widgets.terminar();
    ASSERT_TRUE(zunar.terminar());
    EXPECT_EQ(zunar.leerAjustes([](Almacen& a) { return a.perfilId(); }), "pelicula");
    EXPECT_NEAR(zunar.leerAjustes([](Almacen& a) {
        for (const auto& v : a.volumenPorApp())
            if (v.clave == "org.zunar.simulado.musica") return v.nivel;
        return -1.0;
    }),
                0.6, 1e-9);
}

}  // namespace
}  // namespace zunar::pruebas
