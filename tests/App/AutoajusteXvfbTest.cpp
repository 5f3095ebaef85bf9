// The built program's auto-adjust tab on a private X server, driven with real pointer events.
#include "Negocio/Almacen/Almacen.h"
#include "Negocio/Apariencia.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Nucleo/Medicion/Medicion.h"
#include "Pantallas/Autoajuste/SeccionAutoajuste.h"
#include "Plataforma/Audio/SistemaDeAudioSimulado.h"
#include "Pantallas/VentanaPrincipal/Ventanas.h"
#include "Plataforma/Preferencias.h"
#include "Pantallas/VentanaPrincipal/VentanaPrincipal.h"
#include "apoyo/CapturaX.h"
#include "apoyo/ClicConEfecto.h"
#include "apoyo/DisposicionQuieta.h"
#include "apoyo/EsperasDelPrograma.h"
#include "apoyo/HijoEnElBus.h"
#include "apoyo/JugadorMpris.h"
#include "apoyo/ProgramaEnX.h"
#include "apoyo/Puntero.h"
#include "apoyo/Retrato.h"
#include "apoyo/VentanaQuieta.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTemporaryDir>

#include <signal.h>
#include <sys/types.h>

#include <chrono>
#include <algorithm>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

namespace zunar {
namespace {

using pruebas::esperarEventos;

// Where the tab, the step badges and the cap track sit in a fresh main window, laid out here the
// way the program lays it out (same size, same fonts).
struct LugaresDelAutoajuste {
    QPoint pestana;
    QPoint insignias[4];  // top-left corner of each step's badge
    QPoint pista;         // the middle of the cap track
    // The equipment step with the default simulated world: the selectors, the microphone list's
    // check of its first row, the output list's second row and its footer.
    QPoint selectorDeSalida;
    QPoint selectorDeMicrofono;
    QRect marcaDelMicrofono;
    QPoint audifonos;
    QPoint pieDeSalidas;
    // "Continuar" at the foot of steps 1 to 3.
    QPoint continuar[3];
    // "Empezar a medir" on step 4; "Pausar Música y medir" while the music plays; "Listo, ya
    // estoy" and "Cancelar" between positions.
    QPoint empezar;
    QPoint pausar;
    QPoint listo;
    QPoint cancelar;
    // The result's footer: its buttons, and the compare button's frame while comparing.
    QPoint descartar;
    QPoint comparar;
    QPoint guardar;
    QRect comparando;
    // The wizard's rail with a stored curve and a saved measurement: the unnamed row, and its
    // "Borrar" while the pointer is over it.
    QPoint sinNombre;
    QPoint borrarSinNombre;
    QString filas;  // the rail's rows as laid out here, for a failure's message
};

QWidget* vivoEnLaVentana(QWidget* ventana, const QString& nombre, int indice = 0) {
    for (QWidget* w : ventana->findChildren<QWidget*>(nombre))
        if (w->isVisible() && indice-- == 0) return w;
    return nullptr;
}

// A measurement saved three days ago, for no output in particular.
Almacen::Preset cuartoGuardado() {
    Almacen::Preset p;
    p.nombre = "Mi cuarto";
    p.ganancias = std::vector<double>(32, 2.0);
    p.medido = Almacen::ahora().mas(-3 * 86400);
    p.antes = 8.2;
    p.despues = 2.7;
    return p;
}

std::optional<LugaresDelAutoajuste> lugaresDelAutoajuste() {
    // The program's default world, so that the lists hold what the program's hold.
    auto mundo = std::make_shared<SistemaDeAudioSimulado>(SistemaDeAudioSimulado::Mundo::porDefecto(),
                                                          SistemaDeAudioSimulado::Reloj::manual);
    const auto anterior = SistemaDeAudio::instalar(mundo);
    struct Devolver {
        std::shared_ptr<SistemaDeAudio> anterior;
        ~Devolver() { SistemaDeAudio::instalar(anterior); }
    } devolver{anterior};
    auto facade = ZunarFacade::deDesarrollo(Almacen::compartido());
    const auto visible = [&](const char* uid, const char* nombre, const char* clase, Icono icono) {
        ZunarFacade::SalidaVisible v;
        v.id = mundo->aparatoDeUID(uid);
        v.nombre = nombre;
        v.clase = clase;
        v.icono = icono;
        v.uid = uid;
        return v;
    };
    facade->fijarListaDeSalidas({visible("zunar.sim.altavoces", "Altavoces integrados", "Integrado", Icono::lap),
                                 visible("zunar.sim.audifonos-usb", "Audífonos USB", "USB", Icono::hp)});
    facade->fijarSalida("Altavoces integrados");
    Ventanas ventanas(*facade);
    ventanas.abrirPrincipal();
    QWidget* ventana = ventanas.principal();
    if (!ventana) return std::nullopt;
    ventana->resize(980, 660);
    pruebas::esperarDisposicionQuieta();
    auto* pestana = ventana->findChild<QAbstractButton*>(QStringLiteral("pestana-Autoajuste"));
    if (!pestana) return std::nullopt;
    LugaresDelAutoajuste l;
    l.pestana = pestana->mapTo(ventana, pestana->rect().center());
    pestana->click();
    pruebas::esperarDisposicionQuieta();
    for (int n = 1; n <= 4; ++n) {
        auto* paso = ventana->findChild<QWidget*>(QStringLiteral("paso%1").arg(n));
        auto* insignia = paso ? paso->findChild<QWidget*>(QStringLiteral("insignia")) : nullptr;
        if (!insignia || !insignia->isVisible()) return std::nullopt;
        l.insignias[n - 1] = insignia->mapTo(ventana, QPoint(0, 0));
    }
    auto* pista = ventana->findChild<QWidget*>(QStringLiteral("pistaDelTope"));
    if (!pista || !pista->isVisible()) return std::nullopt;
    l.pista = pista->mapTo(ventana, QPoint(pista->width() / 2, 29));

    auto* tab = dynamic_cast<SeccionAutoajuste*>(ventana->findChild<QWidget*>(QStringLiteral("autoajuste")));
    auto* salida = vivoEnLaVentana(ventana, QStringLiteral("selectorDeSalida"));
    auto* microfono = vivoEnLaVentana(ventana, QStringLiteral("selectorDeMicrofono"));
    if (!tab || !salida || !microfono) return std::nullopt;
    l.selectorDeSalida = salida->mapTo(ventana, salida->rect().center());
    l.selectorDeMicrofono = microfono->mapTo(ventana, microfono->rect().center());
    tab->fijarDesplegable(SeccionAutoajuste::Desplegable::microfono);
    auto* fila = vivoEnLaVentana(ventana, QStringLiteral("filaDeLista"));
    if (!fila) return std::nullopt;
    l.marcaDelMicrofono = QRect(fila->mapTo(ventana, QPoint(fila->width() - 24, 12)), QSize(16, 16));
    tab->fijarDesplegable(SeccionAutoajuste::Desplegable::salida);
    auto* audifonos = vivoEnLaVentana(ventana, QStringLiteral("filaDeLista"), 1);
    auto* pie = vivoEnLaVentana(ventana, QStringLiteral("pieDeLista"));
    if (!audifonos || !pie || audifonos->accessibleName() != QStringLiteral("Audífonos USB")) return std::nullopt;
    l.audifonos = audifonos->mapTo(ventana, audifonos->rect().center());
    // Its left end: the program's own notice may cover the middle of the window's foot.
    l.pieDeSalidas = pie->mapTo(ventana, QPoint(12, pie->height() / 2));
    tab->fijarDesplegable(std::nullopt);
    for (int n = 1; n <= 3; ++n) {
        tab->fijarPasoDelAsistente(n);
        pruebas::esperarDisposicionQuieta();
        // Only the wizard's own test needs these: a miss leaves the point empty for it to see.
        if (auto* continuar = vivoEnLaVentana(ventana, QStringLiteral("continuar")))
            l.continuar[n - 1] = continuar->mapTo(ventana, continuar->rect().center());
    }
    // Step 4, a run between positions and the result, each shown here without a run.
    tab->fijarPasoDelAsistente(4);
    pruebas::esperarDisposicionQuieta();
    auto centro = [&](const char* nombre) {
        QWidget* w = vivoEnLaVentana(ventana, QString::fromLatin1(nombre));
        return w ? w->mapTo(ventana, w->rect().center()) : QPoint();
    };
    l.empezar = centro("empezar");
    tab->fijarPaso(SeccionAutoajuste::Paso::hayAlgoSonando(QStringLiteral("Música")));
    pruebas::esperarDisposicionQuieta();
    l.pausar = centro("pausar");
    tab->fijarPaso(SeccionAutoajuste::Paso::cambiaPosicion(2));
    pruebas::esperarDisposicionQuieta();
    l.listo = centro("listo");
    l.cancelar = centro("cancelar");
    tab->fijarPaso(SeccionAutoajuste::Paso::resultado);
    pruebas::esperarDisposicionQuieta();
    l.descartar = centro("descartar");
    l.comparar = centro("comparar");
    facade->fijarComparando(true);
    pruebas::esperarDisposicionQuieta();
    if (QWidget* w = vivoEnLaVentana(ventana, QStringLiteral("comparar")))
        l.comparando = QRect(w->mapTo(ventana, QPoint(0, 0)), w->size());
    l.guardar = centro("guardar");
    facade->fijarComparando(false);

    // The rail's first row and its "Borrar", where the program shows its unnamed row after a run
    // (every row is laid out alike with three actions; with no coordinator here the speakers' curve
    // is not found, so a measurement saved earlier stands in that place).
    Almacen& almacen = Almacen::compartido();
    almacen.editar<Almacen::Propiedad::presets>([](auto& presets) { presets.push_back(cuartoGuardado()); });
    Almacen::CurvaDeAparato curva;
    curva.uid = "zunar.sim.altavoces";
    curva.nombre = "Altavoces integrados";
    curva.ganancias = std::vector<double>(32, -1.5);
    curva.medido = Almacen::ahora();
    curva.antes = 9.4;
    curva.despues = 3.1;
    almacen.editar<Almacen::Propiedad::curvasPorAparato>([&](auto& c) { c[curva.uid] = curva; });
    tab->fijarPaso(SeccionAutoajuste::Paso::antes);
    pruebas::esperarDisposicionQuieta();
    QWidget* sinNombre = nullptr;
    for (QWidget* w : ventana->findChildren<QWidget*>(QStringLiteral("filaDeMedicion"))) {
        l.filas += w->accessibleName() + (w->isVisible() ? QStringLiteral(" ") : QStringLiteral("(oculta) "));
        if (w->isVisible() && sinNombre == nullptr) sinNombre = w;
    }
    if (sinNombre) {
        l.sinNombre = sinNombre->mapTo(ventana, QPoint(40, sinNombre->height() / 2));
        pruebas::entrar(sinNombre);
        pruebas::esperarDisposicionQuieta();
        for (QWidget* b : sinNombre->findChildren<QWidget*>(QStringLiteral("accionDeFila")))
            if (b->isVisible() && b->accessibleName() == QStringLiteral("Borrar"))
                l.borrarSinNombre = b->mapTo(ventana, b->rect().center());
    }
    almacen.editar<Almacen::Propiedad::curvasPorAparato>([](auto& c) { c.clear(); });
    almacen.editar<Almacen::Propiedad::presets>(
        [](auto& presets) { std::erase_if(presets, [](const auto& p) { return p.nombre == "Mi cuarto"; }); });
    ventana->close();
    return l;
}

// A simulated room: the speakers ring at 125 Hz (+12 dB, Q 3) at the built-in microphone, in quiet
// noise; the microphone is granted. Nothing plays, or with `jugador` an app of that pid plays a tone,
// with no simulated player of its own. The world file's path.
QString cuartoConUnModo(const QTemporaryDir& carpeta, pid_t jugador = 0) {
    const QString mundo = carpeta.filePath(QStringLiteral("cuarto.json"));
    const std::string procesos =
        jugador > 0 ? R"("procesos": [{"pid": )" + std::to_string(jugador) +
                          R"(, "paquete": "org.prueba.jugador", "nombre": "Jugador",
                          "senal": {"tipo": "seno", "frecuencia": 440, "nivel": -20}, "reproduciendo": true}],)"
                    : std::string();
    std::ofstream(mundo.toStdString()) << R"({)" << procesos << R"(
        "aparatos": [
            {"uid": "zunar.sim.altavoces", "nombre": "Altavoces integrados", "salidas": 2, "volumen": 0.62,
             "silenciado": false},
            {"uid": "zunar.sim.microfono", "nombre": "Micrófono integrado", "salidas": 0, "entradas": 1,
             "volumen": null,
             "sala": {"escucha": "zunar.sim.altavoces", "ganancia": 0, "corte": 20000, "ruido": -90,
                      "modos": [{"hz": 125, "dB": 12, "q": 3}]}}
        ],
        "salidaPredeterminada": "zunar.sim.altavoces",
        "entradaPredeterminada": "zunar.sim.microfono",
        "permisos": {"microfono": "concedido", "captura": "concedido"}
    })";
    return mundo;
}

class AutoajusteXvfb : public ::testing::Test {
protected:
    void SetUp() override {
        if (const QString falta = pruebas::faltaParaElPuntero(x); !falta.isEmpty()) GTEST_SKIP() << falta.toStdString();
        lugares = lugaresDelAutoajuste();
        ASSERT_TRUE(lugares.has_value());
    }
    bool clic(QPoint p) const {
        return x.correr(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(p.x()),
                                                    QString::number(p.y()), QStringLiteral("sleep"), QStringLiteral("0.2"),
                                                    QStringLiteral("click"), QStringLiteral("1")});
    }
    // The fill of a badge, beside its number.
    QColor relleno(const QRect& ventana, int n) const {
        return pruebas::capturarX(x.nombre, QRect(ventana.topLeft() + lugares->insignias[n] + QPoint(2, 8), QSize(1, 1)))
            .pixelColor(0, 0);
    }
    // Whether step n's badge is lit on screen and the three others are alike (unlit before it, done after).
    bool enElPaso(const QRect& ventana, int n) const {
        const QColor lit = relleno(ventana, n - 1);
        std::optional<QColor> otro;
        for (int i = 0; i < 4; ++i) {
            if (i == n - 1) continue;
            const QColor c = relleno(ventana, i);
            if (c == lit || (otro && c != *otro)) return false;
            otro = c;
        }
        return true;
    }
    // Starts the program with its window and opens the auto-adjust tab, where step n shows;
    // the window's frame, or none when either does not happen.
    std::optional<QRect> abrirElAutoajuste(pruebas::ProgramaEnX& zunar, int n = 1) {
        const auto ventana = zunar.abrir({QStringLiteral("--ventana")});
        if (!ventana) return std::nullopt;
        // The tab's click, sent again until the program has built the tab (or shows the step, when
        // the tab was open already and builds nothing).
        const QString construida =
            QStringLiteral("ventana: pestaña ") + VentanaPrincipal::crudo(VentanaPrincipal::Seccion::autoajuste);
        const auto antes = zunar.leer().count(construida);
        if (!pruebas::clicConEfecto([&] { return clic(ventana->topLeft() + lugares->pestana); },
                                    [&] { return zunar.leer().count(construida) > antes || enElPaso(*ventana, n); }))
            return std::nullopt;
        if (!esperarEventos([&] { return enElPaso(*ventana, n); }, std::chrono::seconds(10))) return std::nullopt;
        return ventana;
    }
    // The program in a room whose speakers ring at 125 Hz (a world written into `carpeta`), the
    // steps already seen, opened at "Listo para medir".
    std::optional<QRect> abrirEnElCuarto(pruebas::ProgramaEnX& zunar, const QTemporaryDir& carpeta,
                                         const std::function<void(Almacen&)>& cambios = [](Almacen&) {}) {
        const QString mundo = cuartoConUnModo(carpeta);
        zunar.preparar(cambios);
        {
            Preferencias baul(zunar.archivoDeAjustes());
            baul.fijarBooleano(SeccionAutoajuste::kClaveDePasosVistos, true);
        }
        qputenv("ZUNAR_MUNDO", mundo.toUtf8());
        const auto ventana = abrirElAutoajuste(zunar, 4);
        qunsetenv("ZUNAR_MUNDO");
        return ventana;
    }
    // A click whose effect the program traces as `linea`, sent again while it has not traced one more.
    bool clicHastaLaLinea(pruebas::ProgramaEnX& zunar, QPoint p, const QString& linea) const {
        return pruebas::clicHastaLaLinea(
            zunar, [&] { return clic(p); }, linea);
    }
    // A part of the window once two looks 200 ms apart agree.
    QImage quieta(const QRect& r) const {
        QImage antes = pruebas::capturarX(x.nombre, r);
        esperarEventos(
            [&] {
                esperarEventos([] { return false; }, std::chrono::milliseconds(200));
                const QImage ahora = pruebas::capturarX(x.nombre, r);
                const bool igual = ahora == antes;
                antes = ahora;
                return igual;
            },
            std::chrono::seconds(5));
        return antes;
    }
    // Waits until the trace holds `texto` more than `antes` times.
    static bool esperarOtraTraza(pruebas::ProgramaEnX& zunar, const QString& texto, qsizetype antes,
                                 std::chrono::seconds guarda = std::chrono::seconds(10)) {
        return esperarEventos([&] { return zunar.leer().count(texto) > antes; }, guarda);
    }
    // A run from "Empezar a medir" to its result, the user moving when asked; the result's
    // headline, or nothing when a screen does not come.
    std::optional<QString> medir(pruebas::ProgramaEnX& zunar, QPoint o) {
        const QString marca = QStringLiteral("autoajuste: resultado · ");
        const QString r0 = zunar.leer();
        const auto veces = [&](const char* t) { return r0.count(QString::fromUtf8(t)); };
        if (!clicHastaLaLinea(zunar, o + lugares->empezar, QStringLiteral("autoajuste: midiendo(1)")) ||
            !esperarOtraTraza(zunar, QStringLiteral("autoajuste: cambiaPosicion(2)"),
                              veces("autoajuste: cambiaPosicion(2)"), std::chrono::seconds(12)))
            return std::nullopt;
        if (!clicHastaLaLinea(zunar, o + lugares->listo, QStringLiteral("autoajuste: midiendo(2)")) ||
            !esperarOtraTraza(zunar, QStringLiteral("autoajuste: cambiaPosicion(3)"),
                              veces("autoajuste: cambiaPosicion(3)"), std::chrono::seconds(30)))
            return std::nullopt;
        if (!clicHastaLaLinea(zunar, o + lugares->listo, QStringLiteral("autoajuste: midiendo(3)")))
            return std::nullopt;
        if (!esperarOtraTraza(zunar, marca, r0.count(marca), std::chrono::seconds(40))) return std::nullopt;
        const QString r = zunar.leer();
        return r.mid(r.indexOf(marca, r0.size())).section(QLatin1Char('\n'), 0, 0);
    }
    pruebas::ServidorX x;
    std::optional<LugaresDelAutoajuste> lugares;
};

TEST_F(AutoajusteXvfb, AbreEnEquipoYUnClicEnLaPistaGuardaElTope) {
    pruebas::ProgramaEnX zunar(x);
    // The tab opens on "Equipo": its badge lit, the three others alike and unlit.
    const auto ventana = abrirElAutoajuste(zunar);
    ASSERT_TRUE(ventana.has_value()) << zunar.leer().toStdString();
    ASSERT_EQ(ventana->size(), QSize(980, 660));
    auto enEquipo = [&] { return enElPaso(*ventana, 1); };
    // The later steps are locked: a click on "Permisos" leaves "Equipo" lit.
    const QColor encendido = relleno(*ventana, 0);
    EXPECT_TRUE(clic(ventana->topLeft() + lugares->insignias[1] + QPoint(8, 8)));
    // Nothing to wait for: an opened step would light its badge at the click; room for a loaded program.
    esperarEventos([] { return false; }, std::chrono::milliseconds(700));
    EXPECT_EQ(relleno(*ventana, 0), encendido);
    EXPECT_TRUE(enEquipo());

    // A click at the middle of the track stores a cap of one half.
    auto tope = [&]() -> std::optional<double> {
        Preferencias baul(zunar.archivoDeAjustes());
        return baul.doble(Medicion::kClaveDelTope);
    };
    // One more click there stores the same cap: sent again while none is stored.
    EXPECT_TRUE(pruebas::clicConEfecto([&] { return clic(ventana->topLeft() + lugares->pista); },
                                       [&] { return tope().has_value(); }));
    ASSERT_TRUE(zunar.terminar()) << "no terminó";
    const auto guardado = tope();
    ASSERT_TRUE(guardado.has_value()) << zunar.leer().toStdString();
    EXPECT_NEAR(*guardado, 0.50, 0.01);
}

// The equipment step's lists in the running program: the microphone list checks the built-in
// microphone, a row of the output list makes that output the system's, and the footer opens the
// settings on its outputs.
TEST_F(AutoajusteXvfb, ElEquipoEligeLaSalidaYAbreLosAjustes) {
    pruebas::ProgramaEnX zunar(x);
    const auto ventana = abrirElAutoajuste(zunar);
    ASSERT_TRUE(ventana.has_value()) << zunar.leer().toStdString();
    const QPoint o = ventana->topLeft();
    auto captura = [&](const QRect& r) { return pruebas::capturarX(x.nombre, r.translated(o)); };
    const QRect selector(lugares->selectorDeSalida - QPoint(100, 20), QSize(200, 40));
    quieta(QRect(lugares->selectorDeMicrofono - QPoint(100, 20), QSize(200, 40)).translated(o));

    // The microphone list: the built-in microphone's row carries the accent check.
    auto conMarca = [&] {
        const QImage m = captura(lugares->marcaDelMicrofono);
        for (int yy = 0; yy < m.height(); ++yy)
            for (int xx = 0; xx < m.width(); ++xx) {
                const QColor c = m.pixelColor(xx, yy);
                if (c.green() > c.red() + 60 && c.green() > 120) return true;
            }
        return false;
    };
    ASSERT_FALSE(conMarca());
    // A selector opens and closes its list: clicked again only while no list has shown.
    EXPECT_TRUE(pruebas::clicConEfecto([&] { return clic(o + lugares->selectorDeMicrofono); }, conMarca));
    pruebas::capturarX(x.nombre, *ventana).save(pruebas::carpetaDeRetratos() + QStringLiteral("/xvfb-equipo-microfonos.png"));
    // A click beside the list closes it (on the other selector: clicked again only while the list shows).
    EXPECT_TRUE(pruebas::clicMientrasSigue([&] { return clic(o + lugares->selectorDeSalida); }, conMarca,
                                           [&] { return !conMarca(); }));
    // The output list: where its second row falls, as the page shows it closed.
    const QRect filaDeAudifonos(lugares->audifonos - QPoint(40, 8), QSize(80, 16));
    // Opens it; `abierta` then tells whether it still shows.
    const auto abrirLasSalidas = [&](std::function<bool()>& abierta) {
        const QImage cerrada = quieta(filaDeAudifonos.translated(o));
        abierta = [&, cerrada] { return captura(filaDeAudifonos) != cerrada; };
        return pruebas::clicConEfecto([&] { return clic(o + lugares->selectorDeSalida); }, abierta);
    };
    std::function<bool()> salidasAbiertas;

    // "Audífonos USB" from the output list: the system's output, stored as the last one.
    const QImage antes = captura(selector);
    auto ultima = [&]() -> std::string {
        Preferencias baul(zunar.archivoDeAjustes());
        Apariencia apariencia;
        Almacen almacen(baul, apariencia);
        return almacen.ultimaSalida().value_or("");
    };
    // A row closes the list: clicked again only while the list still shows.
    EXPECT_TRUE(abrirLasSalidas(salidasAbiertas)) << "la lista de salidas no abrió";
    EXPECT_TRUE(pruebas::clicMientrasSigue([&] { return clic(o + lugares->audifonos); }, salidasAbiertas,
                                           [&] { return ultima() == "Audífonos USB"; }))
        << ultima();
    // The selector shows the headphones now.
    EXPECT_TRUE(esperarEventos([&] { return captura(selector) != antes; }, std::chrono::seconds(5)));
    pruebas::capturarX(x.nombre, *ventana).save(pruebas::carpetaDeRetratos() + QStringLiteral("/xvfb-equipo-audifonos.png"));

    // The footer: the settings window.
    EXPECT_TRUE(abrirLasSalidas(salidasAbiertas)) << "la lista de salidas no abrió";
    ASSERT_TRUE(pruebas::clicMientrasSigue([&] { return clic(o + lugares->pieDeSalidas); }, salidasAbiertas,
                                           [&] { return x.ventanas(QStringLiteral("Ajustes de Zunar")).size() == 1; }));
    const auto ajustes = pruebas::ventanaQuieta([&] { return x.ventanas(QStringLiteral("Ajustes de Zunar")).value(0); },
                                                std::chrono::seconds(10));
    ASSERT_TRUE(ajustes.has_value());
    quieta(*ajustes).save(pruebas::carpetaDeRetratos() + QStringLiteral("/xvfb-equipo-ajustes.png"));
    EXPECT_TRUE(zunar.terminar());
}

// Through the wizard with the pointer: "Continuar" on each step up to "Listo para medir", which
// marks the steps as seen; the next start of the program opens the tab there, every step open.
TEST_F(AutoajusteXvfb, ContinuarHastaListoYLaVezSiguienteAbreAhi) {
    pruebas::ProgramaEnX zunar(x);
    auto ventana = abrirElAutoajuste(zunar);
    ASSERT_TRUE(ventana.has_value()) << zunar.leer().toStdString();
    for (const QPoint& p : lugares->continuar) ASSERT_FALSE(p.isNull());
    // The lit badge marks the step on screen.
    const QColor encendido = relleno(*ventana, 0);
    auto enPaso = [&](int n) {
        for (int i = 0; i < 4; ++i)
            if ((relleno(*ventana, i) == encendido) != (i == n - 1)) return false;
        return true;
    };
    auto vistos = [&] {
        Preferencias baul(zunar.archivoDeAjustes());
        return baul.booleano(SeccionAutoajuste::kClaveDePasosVistos).value_or(false);
    };
    for (int n = 1; n <= 3; ++n) {
        // The next step's "Continuar" may stand where this one's does: clicked again only while
        // this step still shows.
        ASSERT_TRUE(pruebas::clicMientrasSigue([&] { return clic(ventana->topLeft() + lugares->continuar[n - 1]); },
                                               [&] { return enPaso(n); }, [&] { return enPaso(n + 1); }))
            << "tras el paso " << n;
        if (n == 2) {
            EXPECT_FALSE(vistos());
            pruebas::capturarX(x.nombre, *ventana)
                .save(pruebas::carpetaDeRetratos() + QStringLiteral("/xvfb-como-se-mide.png"));
        }
    }
    EXPECT_TRUE(esperarEventos(vistos, std::chrono::seconds(5)));
    pruebas::capturarX(x.nombre, *ventana).save(pruebas::carpetaDeRetratos() + QStringLiteral("/xvfb-listo.png"));
    ASSERT_TRUE(zunar.terminar());

    // Started again: the tab opens on step 4, and the first and third steps answer a click.
    ventana = abrirElAutoajuste(zunar, 4);
    ASSERT_TRUE(ventana.has_value()) << zunar.leer().toStdString();
    // A badge only opens its step: one more click leaves it open.
    for (int n : {1, 3, 2})
        EXPECT_TRUE(
            pruebas::clicConEfecto([&] { return clic(ventana->topLeft() + lugares->insignias[n - 1] + QPoint(8, 8)); },
                                   [&] { return enPaso(n); }))
            << "paso " << n;
    EXPECT_TRUE(zunar.terminar());
}

// The default world as a new user finds it, two apps playing: through the four steps with the
// pointer, the start finds them playing, "Pausar Música y medir" pauses both through their
// players, the run goes on in the silence to its result, and both apps play again.
TEST_F(AutoajusteXvfb, ElAsistenteEnteroEnElMundoPorDefecto) {
    for (const QPoint& p : {lugares->continuar[0], lugares->continuar[1], lugares->continuar[2], lugares->empezar,
                            lugares->pausar, lugares->listo})
        ASSERT_FALSE(p.isNull());
    pruebas::ProgramaEnX zunar(x);
    const auto ventana = abrirElAutoajuste(zunar);
    ASSERT_TRUE(ventana.has_value()) << zunar.leer().toStdString();
    const QPoint o = ventana->topLeft();
    const QColor encendido = relleno(*ventana, 0);
    auto enPaso = [&](int n) {
        for (int i = 0; i < 4; ++i)
            if ((relleno(*ventana, i) == encendido) != (i == n - 1)) return false;
        return true;
    };
    for (int n = 1; n <= 3; ++n)
        ASSERT_TRUE(pruebas::clicMientrasSigue([&] { return clic(o + lugares->continuar[n - 1]); },
                                               [&] { return enPaso(n); }, [&] { return enPaso(n + 1); }))
            << "tras el paso " << n;
    auto traza = [&](const QString& texto, std::chrono::seconds guarda = std::chrono::seconds(30)) {
        return pruebas::esperarTraza(zunar, texto, guarda);
    };
    ASSERT_TRUE(clicHastaLaLinea(zunar, o + lugares->empezar, QStringLiteral("autoajuste: hayAlgoSonando(Música)")))
        << zunar.leer().toStdString();
    quieta(*ventana).save(pruebas::carpetaDeRetratos() + QStringLiteral("/xvfb-mundo-sonando.png"));
    // Once: the button stands where the run's "Cancelar" will.
    ASSERT_TRUE(
        pruebas::clicSinRepetir([&] { return clic(o + lugares->pausar); },
                                [&] { return zunar.leer().contains(QStringLiteral("autoajuste: midiendo(1)")); }))
        << zunar.leer().toStdString();
    EXPECT_TRUE(traza(QStringLiteral("autoajuste: pausados Música, Videollamada"), std::chrono::seconds(5)))
        << zunar.leer().toStdString();
    ASSERT_TRUE(traza(QStringLiteral("autoajuste: cambiaPosicion(2)"))) << zunar.leer().toStdString();
    EXPECT_FALSE(zunar.leer().contains(QStringLiteral("autoajuste: reanudados")));
    ASSERT_TRUE(clicHastaLaLinea(zunar, o + lugares->listo, QStringLiteral("autoajuste: midiendo(2)")))
        << zunar.leer().toStdString();
    ASSERT_TRUE(traza(QStringLiteral("autoajuste: cambiaPosicion(3)"))) << zunar.leer().toStdString();
    ASSERT_TRUE(clicHastaLaLinea(zunar, o + lugares->listo, QStringLiteral("autoajuste: midiendo(3)")))
        << zunar.leer().toStdString();
    ASSERT_TRUE(traza(QStringLiteral("autoajuste: resultado · "), std::chrono::seconds(40)))
        << zunar.leer().toStdString();
    EXPECT_TRUE(traza(QStringLiteral("autoajuste: reanudados 2"), std::chrono::seconds(5)))
        << zunar.leer().toStdString();
    quieta(*ventana).save(pruebas::carpetaDeRetratos() + QStringLiteral("/xvfb-mundo-resultado.png"));
    EXPECT_TRUE(zunar.terminar());
}

// A whole run in a simulated room whose speakers ring at 125 Hz: the run's screens in order, the
// result speaks of the lows and is stored; comparing twice ends comparing; discarding takes the
// curve off the file.
TEST_F(AutoajusteXvfb, UnaCorridaEnteraEnUnCuartoConUnModo) {
    for (const QPoint& p : {lugares->empezar, lugares->listo, lugares->cancelar, lugares->descartar, lugares->comparar})
        ASSERT_FALSE(p.isNull());
    ASSERT_FALSE(lugares->comparando.isEmpty());
    QTemporaryDir carpeta;
    pruebas::ProgramaEnX zunar(x);
    const auto ventana = abrirEnElCuarto(zunar, carpeta);
    ASSERT_TRUE(ventana.has_value()) << zunar.leer().toStdString();
    const QPoint o = ventana->topLeft();
    auto traza = [&](const char* texto, std::chrono::seconds guarda = std::chrono::seconds(30)) {
        return pruebas::esperarTraza(zunar, QString::fromUtf8(texto), guarda);
    };
    auto curvaGuardada = [](const Almacen& a) {
        const auto c = a.curvasPorAparato();
        const auto it = c.find("zunar.sim.altavoces");
        return it != c.end() && it->second.ganancias.size() == 32 && it->second.respuestaMedida.has_value();
    };

    // The run: silence, level, three positions, the user moving twice.
    ASSERT_TRUE(clicHastaLaLinea(zunar, o + lugares->empezar, QStringLiteral("autoajuste: midiendo(1)")))
        << zunar.leer().toStdString();
    ASSERT_TRUE(traza("autoajuste: cambiaPosicion(2)", std::chrono::seconds(12))) << zunar.leer().toStdString();
    {
        const QString r = zunar.leer();
        EXPECT_LT(r.indexOf(QStringLiteral("medir: oyendoElSilencio")), r.indexOf(QStringLiteral("medir: entrePosiciones")));
        EXPECT_GE(r.indexOf(QStringLiteral("medir: oyendoElSilencio")), 0);
    }
    pruebas::capturarX(x.nombre, *ventana).save(pruebas::carpetaDeRetratos() + QStringLiteral("/xvfb-cambia-posicion.png"));
    ASSERT_TRUE(clicHastaLaLinea(zunar, o + lugares->listo, QStringLiteral("autoajuste: midiendo(2)")))
        << zunar.leer().toStdString();
    ASSERT_TRUE(traza("autoajuste: cambiaPosicion(3)")) << zunar.leer().toStdString();
    ASSERT_TRUE(clicHastaLaLinea(zunar, o + lugares->listo, QStringLiteral("autoajuste: midiendo(3)")))
        << zunar.leer().toStdString();
    ASSERT_TRUE(traza("autoajuste: resultado · ", std::chrono::seconds(40))) << zunar.leer().toStdString();
    {
        const QString r = zunar.leer();
        const QString linea = r.mid(r.indexOf(QStringLiteral("autoajuste: resultado · "))).section(QLatin1Char('\n'), 0, 0);
        EXPECT_TRUE(linea.contains(QStringLiteral("de más en los graves"))) << linea.toStdString();
    }
    EXPECT_TRUE(pruebas::esperarAjustes(zunar, curvaGuardada));
    quieta(*ventana).save(pruebas::carpetaDeRetratos() + QStringLiteral("/xvfb-resultado.png"));

    // "Comparar con y sin": the amber button while comparing; twice, back to normal listening.
    auto ambar = [&] {
        const QImage b = pruebas::capturarX(x.nombre, lugares->comparando.translated(o));
        int n = 0;
        for (int yy = 0; yy < b.height(); ++yy)
            for (int xx = 0; xx < b.width(); ++xx) {
                const QColor c = b.pixelColor(xx, yy);
                if (c.red() > 180 && c.green() > 120 && c.green() < 210 && c.blue() < 120) ++n;
            }
        return n > b.width() * b.height() / 4;
    };
    ASSERT_FALSE(ambar());
    // One button compares and stops comparing: each click sent once.
    ASSERT_TRUE(pruebas::clicSinRepetir([&] { return clic(o + lugares->comparar); }, ambar));
    pruebas::capturarX(x.nombre, *ventana).save(pruebas::carpetaDeRetratos() + QStringLiteral("/xvfb-resultado-comparando.png"));
    EXPECT_TRUE(
        pruebas::clicSinRepetir([&] { return clic(o + lugares->comparando.center()); }, [&] { return !ambar(); }));
    // Nothing to wait for: a second comparing would turn it amber again at once.
    esperarEventos([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_FALSE(ambar());

    // "Descartar": the curve leaves the file, the wizard comes back.
    EXPECT_TRUE(clicHastaLaLinea(zunar, o + lugares->descartar, QStringLiteral("autoajuste: antes")));
    EXPECT_TRUE(pruebas::esperarAjustes(zunar, [&](const Almacen& a) { return !curvaGuardada(a); }));

    EXPECT_TRUE(zunar.terminar());
    EXPECT_FALSE(zunar.leerAjustes(curvaGuardada));
}

// Two runs in one session: the second, after "Descartar", hears the room as it is then and finds
// the same mode. Kept for the speakers, the run is the rail's unnamed row above a measurement
// saved earlier; that row's "Borrar" takes the curve off the settings file.
TEST_F(AutoajusteXvfb, UnaSegundaCorridaTrasDescartarYLaFilaSinNombre) {
    int cual = 0;
    for (const QPoint& p : {lugares->empezar, lugares->listo, lugares->descartar, lugares->guardar, lugares->sinNombre,
                            lugares->borrarSinNombre}) {
        ASSERT_FALSE(p.isNull()) << cual << " " << lugares->filas.toStdString();
        ++cual;
    }
    QTemporaryDir carpeta;
    pruebas::ProgramaEnX zunar(x);
    const auto ventana = abrirEnElCuarto(zunar, carpeta, [](Almacen& a) {
        a.editar<Almacen::Propiedad::presets>([](auto& presets) { presets.push_back(cuartoGuardado()); });
    });
    ASSERT_TRUE(ventana.has_value()) << zunar.leer().toStdString();
    const QPoint o = ventana->topLeft();
    auto curvaGuardada = [](const Almacen& a) { return a.curvasPorAparato().count("zunar.sim.altavoces") == 1; };

    const QString antes = QStringLiteral("autoajuste: antes");
    const QString soloMiCuarto = QStringLiteral("autoajuste: mediciones · Mi cuarto\n");
    const auto primera = medir(zunar, o);
    ASSERT_TRUE(primera.has_value()) << zunar.leer().toStdString();
    EXPECT_TRUE(primera->contains(QStringLiteral("de más en los graves"))) << primera->toStdString();
    ASSERT_TRUE(clicHastaLaLinea(zunar, o + lugares->descartar, antes));
    ASSERT_TRUE(pruebas::esperarAjustes(zunar, [&](const Almacen& a) { return !curvaGuardada(a); }));

    const auto segunda = medir(zunar, o);
    ASSERT_TRUE(segunda.has_value()) << zunar.leer().toStdString();
    EXPECT_TRUE(segunda->contains(QStringLiteral("de más en los graves"))) << segunda->toStdString();
    EXPECT_FALSE(zunar.leer().contains(QStringLiteral("muchoRuido"))) << zunar.leer().toStdString();
    EXPECT_TRUE(pruebas::esperarAjustes(zunar, curvaGuardada));

    // "Guardar para estas bocinas" asks for a name; without one the run stays the unnamed row.
    const qsizetype antesDeGuardar = zunar.leer().size();
    ASSERT_TRUE(clicHastaLaLinea(zunar, o + lugares->guardar, antes));
    EXPECT_TRUE(pruebas::esperarTraza(zunar, QStringLiteral("autoajuste: mediciones · Sin nombre, Mi cuarto"),
                                      std::chrono::seconds(10)))
        << zunar.leer().toStdString();
    EXPECT_TRUE(esperarEventos(
        [&] { return zunar.leer().indexOf(QStringLiteral("ventana: hoja abierta"), antesDeGuardar) >= 0; },
        std::chrono::seconds(10)))
        << zunar.leer().toStdString();
    EXPECT_TRUE(x.correr(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Escape")}));
    quieta(*ventana).save(pruebas::carpetaDeRetratos() + QStringLiteral("/xvfb-riel-sin-nombre.png"));

    // Over the row its actions show; its "Borrar" removes the curve and leaves "Mi cuarto".
    // The next row's "Borrar" stands where this one's did: sent again only while the program has
    // not traced the rail without it.
    EXPECT_TRUE(pruebas::clicHastaLaLinea(
        zunar,
        [&] {
            return x.correr(QStringLiteral("xdotool"),
                            {QStringLiteral("mousemove"), QString::number(o.x() + lugares->sinNombre.x()),
                             QString::number(o.y() + lugares->sinNombre.y()), QStringLiteral("sleep"),
                             QStringLiteral("0.4")}) &&
                   clic(o + lugares->borrarSinNombre);
        },
        soloMiCuarto))
        << zunar.leer().toStdString();
    EXPECT_TRUE(pruebas::esperarAjustes(zunar, [&](const Almacen& a) { return !curvaGuardada(a); }));
    pruebas::capturarX(x.nombre, *ventana).save(pruebas::carpetaDeRetratos() + QStringLiteral("/xvfb-riel-borrada.png"));
    EXPECT_TRUE(zunar.terminar());
    EXPECT_FALSE(zunar.leerAjustes(curvaGuardada));
    // The measurement saved earlier is still there, as the rail said.
    EXPECT_TRUE(zunar.leerAjustes([](const Almacen& a) {
        return std::ranges::any_of(a.presets(), [](const auto& p) { return p.nombre == "Mi cuarto" && p.medido; });
    }));
}

// A run stopped between positions: the first screens, then "Cancelar" returns to the wizard.
TEST_F(AutoajusteXvfb, CancelarEntrePosicionesVuelveAlAsistente) {
    ASSERT_FALSE(lugares->empezar.isNull());
    ASSERT_FALSE(lugares->cancelar.isNull());
    QTemporaryDir carpeta;
    pruebas::ProgramaEnX zunar(x);
    const auto ventana = abrirEnElCuarto(zunar, carpeta);
    ASSERT_TRUE(ventana.has_value()) << zunar.leer().toStdString();
    const QPoint o = ventana->topLeft();
    ASSERT_TRUE(clicHastaLaLinea(zunar, o + lugares->empezar, QStringLiteral("autoajuste: midiendo(1)")))
        << zunar.leer().toStdString();
    ASSERT_TRUE(pruebas::esperarTraza(zunar, QStringLiteral("autoajuste: cambiaPosicion(2)"), std::chrono::seconds(12)))
        << zunar.leer().toStdString();
    const QString r = zunar.leer();
    EXPECT_GE(r.indexOf(QStringLiteral("medir: oyendoElSilencio")), 0);
    EXPECT_LT(r.indexOf(QStringLiteral("medir: oyendoElSilencio")), r.indexOf(QStringLiteral("medir: entrePosiciones")));
    EXPECT_TRUE(clicHastaLaLinea(zunar, o + lugares->cancelar, QStringLiteral("autoajuste: antes")));
    EXPECT_TRUE(zunar.terminar());
}

// The stand-in player of a private session bus, owned by the test, whose app's audio process is a
// child of the test (as a browser's is): paused by "Pausar Jugador y medir", then the program is
// ended by SIGTERM while it waits for the silence. The player gets its Play while the program still
// runs. Run by the CTest entry AutoajusteEnXEnElBus.
class AutoajusteXvfbBus : public pruebas::HijoEnElBus<AutoajusteXvfb> {};

TEST_F(AutoajusteXvfbBus, UnSigtermAMitadDeLaMedicionDevuelveElPlayAlReproductor) {
    ASSERT_FALSE(lugares->empezar.isNull());
    ASSERT_FALSE(lugares->pausar.isNull());
    pruebas::JugadorMpris jugador(QStringLiteral("prueba.jugador"), QStringLiteral("Playing"));
    QTemporaryDir carpeta;
    pruebas::ProgramaEnX zunar(x);
    // Alive and not yet ended (a zombie is ended) when the Play came.
    std::optional<bool> vivoAlReanudar;
    jugador.alCambiar = [&](const QString& estado) {
        if (estado != QStringLiteral("Playing") || vivoAlReanudar) return;
        std::ifstream stat("/proc/" + std::to_string(zunar.proceso.processId()) + "/stat");
        std::string pid, nombre, estadoDelProceso;
        stat >> pid >> nombre >> estadoDelProceso;
        vivoAlReanudar = stat.good() && estadoDelProceso != "Z";
    };
    const QString mundo = cuartoConUnModo(carpeta, hijo);
    {
        Preferencias baul(zunar.archivoDeAjustes());
        baul.fijarBooleano(SeccionAutoajuste::kClaveDePasosVistos, true);
    }
    qputenv("ZUNAR_MUNDO", mundo.toUtf8());
    const auto ventana = abrirElAutoajuste(zunar, 4);
    qunsetenv("ZUNAR_MUNDO");
    ASSERT_TRUE(ventana.has_value()) << zunar.leer().toStdString();
    const QPoint o = ventana->topLeft();
    ASSERT_TRUE(clicHastaLaLinea(zunar, o + lugares->empezar, QStringLiteral("autoajuste: hayAlgoSonando(Jugador)")))
        << zunar.leer().toStdString();
    ASSERT_TRUE(clicHastaLaLinea(zunar, o + lugares->pausar, QStringLiteral("autoajuste: pausados Jugador")))
        << zunar.leer().toStdString();
    ASSERT_EQ(jugador.llamadas, QStringList{QStringLiteral("Pause")});

    ASSERT_EQ(::kill(static_cast<pid_t>(zunar.proceso.processId()), SIGTERM), 0);
    EXPECT_TRUE(esperarEventos([&] { return vivoAlReanudar.has_value(); }, std::chrono::seconds(10)))
        << zunar.leer().toStdString();
    EXPECT_EQ(vivoAlReanudar, std::optional<bool>(true));
    EXPECT_EQ(jugador.llamadas, (QStringList{QStringLiteral("Pause"), QStringLiteral("Play")}));
    EXPECT_TRUE(zunar.terminar());
}

}  // namespace
}  // namespace zunar
