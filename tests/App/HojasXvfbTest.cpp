// The built program on a private X server, driven by the pointer and the keyboard: the sheets
// over the main window save the curve as a preset, close on the backdrop without storing, delete
// a preset, store a new rule and a new filter.
#include "Negocio/Almacen/Almacen.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Pantallas/Comun/Menus/MenuChico.h"
#include "Pantallas/Comun/Menus/VistaDeMenu.h"
#include "Pantallas/Hojas/VistaDeHoja.h"
#include "Pantallas/VentanaPrincipal/VentanaPrincipal.h"
#include "Pantallas/VentanaPrincipal/Ventanas.h"
#include "Nucleo/ProcesosDeAudio.h"
#include "Plataforma/Audio/SistemaDeAudioSimulado.h"
#include "SistemaDeDiseno/EqDesplegable.h"
#include "apoyo/CapturaX.h"
#include "apoyo/ClicConEfecto.h"
#include "apoyo/DisposicionQuieta.h"
#include "apoyo/EsperasDelPrograma.h"
#include "apoyo/ProgramaEnX.h"
#include "apoyo/Retrato.h"
#include "apoyo/VentanaQuieta.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

namespace zunar {
namespace {

using pruebas::esperarEventos;
using pruebas::ProgramaEnX;
using pruebas::ServidorX;

constexpr const char* kSalidaDeHojas = "Altavoces integrados";  // what the default world plays on

QPoint centroEn(const QWidget* w, const QWidget* ventana) { return w->mapTo(ventana, w->rect().center()); }

// The program's main window laid out here the way the program lays it out, on a controller of
// our own over the shared store: the places the pointer goes are read from it.
class CopiaDeLaVentana {
public:
    explicit CopiaDeLaVentana(const char* salida = kSalidaDeHojas)
        : facade_(ZunarFacade::deDesarrollo(Almacen::compartido())), ventanas_(*facade_) {
        facade_->fijarSalida(salida);
        ventanas_.abrirPrincipal();
        ventana_ = ventanas_.principal();
        if (ventana_ == nullptr) return;
        ventana_->resize(980, 660);
        asentar();
    }
    ~CopiaDeLaVentana() {
        MenuFlotante::compartido().cerrar();
        facade_->fijarHoja(std::nullopt);
        if (ventana_) ventana_->close();
    }
    ZunarFacade& facade() { return *facade_; }
    QWidget* ventana() const { return ventana_; }
    static void asentar() { pruebas::esperarDisposicionQuieta(); }

    // A click on a named child, as the pointer gives it.
    void pulsar(const QString& nombre) {
        if (QWidget* w = visible(nombre)) QTest::mouseClick(w, Qt::LeftButton);
        asentar();
    }
    // The shown child of that name; a part built again leaves the old one hidden until it is
    // deleted, and other views may hold a hidden one of the same name.
    QWidget* visible(const QString& nombre, QWidget* dentro = nullptr) const {
        for (QWidget* w : (dentro ? dentro : ventana_.data())->findChildren<QWidget*>(nombre))
            if (w->isVisible()) return w;
        return nullptr;
    }
    // A named child's centre in the window; none when it is not shown.
    std::optional<QPoint> donde(const QString& nombre, QWidget* dentro = nullptr) const {
        const QWidget* w = visible(nombre, dentro);
        if (w == nullptr) return std::nullopt;
        return centroEn(w, ventana_);
    }
    // A named child's frame in the window; empty when it is not shown.
    QRect marco(const QString& nombre, QWidget* dentro = nullptr) const {
        const QWidget* w = visible(nombre, dentro);
        return w ? QRect(w->mapTo(ventana_, QPoint()), w->size()) : QRect();
    }
    // The sheet of that kind as the window shows it; its frame in the window.
    QWidget* hoja(Hoja::Cual cual) {
        facade_->fijarHoja(cual);
        asentar();
        return visible(QStringLiteral("hoja"));
    }
    // The row of a menu with that text, in the menu window's coordinates.
    static std::optional<QPoint> filaDelMenu(const QString& texto) {
        QWidget* panel = MenuFlotante::compartido().panel();
        auto* vista = panel ? panel->findChild<VistaDeMenu*>() : nullptr;
        if (!vista) return std::nullopt;
        vista->resize(vista->sizeHint());
        for (const auto& e : vista->modelo().elementos)
            for (const auto& t : e.textos)
                if (t.texto == texto) return vista->mapTo(panel, e.marco.center().toPoint());
        return std::nullopt;
    }

private:
    std::unique_ptr<ZunarFacade> facade_;
    Ventanas ventanas_;
    QPointer<QWidget> ventana_;
};

class HojasXvfb : public ::testing::Test {
protected:
    void SetUp() override {
        x = std::make_unique<ServidorX>(QStringLiteral("1600x1000x24"));
        if (const QString falta = pruebas::faltaParaElPuntero(*x); !falta.isEmpty()) GTEST_SKIP() << falta.toStdString();
    }
    bool xdotool(const QStringList& argumentos) const { return x->correr(QStringLiteral("xdotool"), argumentos); }
    bool clic(QPoint p, int boton = 1) const {
        return xdotool({"mousemove", QString::number(p.x()), QString::number(p.y()), "sleep", "0.3", "click",
                        QString::number(boton)});
    }
    // The one window of ours other than the main one (a menu), once it shows and holds still.
    std::optional<QRect> otraVentana(const QRect& principal) const {
        return pruebas::otraVentana([&] { return x->ventanas(QStringLiteral("Zunar")); }, {principal},
                                    std::chrono::seconds(20));
    }
    // The menu a click (`boton`) at `p` opens, once it holds still; the click is sent again while
    // no menu shows.
    std::optional<QRect> abrirMenu(const QRect& principal, QPoint p, int boton = 1) const {
        return pruebas::abrirConUnClic([&] { return clic(p, boton); },
                                       [&] { return x->ventanas(QStringLiteral("Zunar")); }, {principal});
    }
    static void pausa(int ms = 600) { esperarEventos([] { return false; }, std::chrono::milliseconds(ms)); }
    // The card's width on the screen: the run of the card's colour through its middle.
    int anchoDeLaTarjeta(const QRect& ventana, int alto) const {
        const QImage imagen = pruebas::capturarX(x->nombre, ventana);
        if (imagen.isNull()) return -1;
        const int y = ventana.height() / 2 - alto / 2 + 8;  // inside the card's top margin
        const QColor dentro = imagen.pixelColor(imagen.width() / 2, y);
        int izquierda = imagen.width() / 2, derecha = imagen.width() / 2;
        while (izquierda > 0 && pruebas::parecido(imagen.pixelColor(izquierda - 1, y), dentro, 6)) --izquierda;
        while (derecha < imagen.width() - 1 && pruebas::parecido(imagen.pixelColor(derecha + 1, y), dentro, 6)) ++derecha;
        return derecha - izquierda + 1 + 2;  // and the 1 px border on each side
    }
    // A click that opens a sheet, sent again while the program has not built one since (a loaded
    // program can lose it; with no sheet built the spot is still the control, never the dim).
    bool abrirHoja(ProgramaEnX& zunar, QPoint p) const {
        return pruebas::clicHastaLaLinea(
            zunar, [&] { return clic(p); }, QStringLiteral("ventana: hoja abierta"));
    }
    // A row of the menu open at `menu` that opens a sheet, clicked until the program has built one
    // since; sent again only while the menu still shows.
    bool hojaDesdeElMenu(ProgramaEnX& zunar, const QRect& menu, QPoint fila) const {
        return pruebas::clicHastaLaLinea(
            zunar, [&] { return clic(menu.topLeft() + fila); }, QStringLiteral("ventana: hoja abierta"),
            [&] { return x->ventanas(QStringLiteral("Zunar")).contains(menu); });
    }
    // A click on a tab of the main window, sent again until the program has built that tab.
    bool irAPestana(ProgramaEnX& zunar, QPoint p, VentanaPrincipal::Seccion s) const {
        return pruebas::clicHastaLaLinea(
            zunar, [&] { return clic(p); }, QStringLiteral("ventana: pestaña ") + VentanaPrincipal::crudo(s));
    }
    // Waits until the card of that height is (or no longer is) `ancho` wide on the screen.
    bool esperarTarjeta(const QRect& ventana, int alto, int ancho, bool esta = true) const {
        return esperarEventos([&] { return (std::abs(anchoDeLaTarjeta(ventana, alto) - ancho) <= 3) == esta; },
                              std::chrono::seconds(20));
    }
    // Waits until the screen at `r` differs from `antes` and has settled (two readings alike).
    bool esperarCambio(const QRect& r, const QImage& antes) const {
        QImage ultima;
        return esperarEventos(
            [&] {
                pausa(250);
                const QImage ahora = pruebas::capturarX(x->nombre, r);
                const bool quieta = !ahora.isNull() && ahora == ultima && ahora != antes;
                ultima = ahora;
                return quieta;
            },
            std::chrono::seconds(20));
    }
    // A menu that stays open over the card once its entry opened it is dismissed as a person
    // would, by a click on the card's title; true once only the main window is left.
    bool sinMenu(const QRect& ventana, int alto) const {
        const auto solo = [&] { return x->ventanas(QStringLiteral("Zunar")).size() == 1; };
        pausa(300);
        if (solo()) return true;
        return clic(ventana.topLeft() + QPoint(ventana.width() / 2 - 200, ventana.height() / 2 - alto / 2 + 30)) &&
               esperarEventos(solo, std::chrono::seconds(20));
    }
    void guardarCaptura(const QRect& ventana, const QString& nombre) const {
        const QImage imagen = pruebas::capturarX(x->nombre, ventana);
        QDir().mkpath(pruebas::carpetaDeRetratos());
        imagen.save(pruebas::carpetaDeRetratos() + QLatin1Char('/') + nombre + QStringLiteral(".png"));
    }
    std::unique_ptr<ServidorX> x;
};

// The profile menu's "Nuevo preset con la curva actual…" shows a 520-wide card over the dimmed
// window; a click on the dim closes it storing nothing, and so does Escape. A chip's "Borrar…" shows a 440-wide card
// whose "Borrar" removes that preset from the store. Then the card again: its field reads the
// profile and the output, a name typed at its end and "Guardar" store the preset and put it on.
TEST_F(HojasXvfb, GuardarLaCurvaCerrarSinGuardarYBorrarUnPreset) {
    Almacen::Preset sala;
    sala.nombre = "Mi sala";
    sala.ganancias = std::vector<double>(32, 1.5);
    Almacen::compartido().fijarPresets({sala});
    Almacen::compartido().fijarPerfilId("musica");

    // The places, from a copy of the window on the same stored state: with "Mi sala", then
    // without it (the profile menu is a row shorter).
    QPoint combo, nuevoPreset, nuevoPresetSinSala, campo, guardar, ficha, borrarFila, borrar;
    int altoDeGuardar = 0, altoDeBorrar = 0;
    {
        CopiaDeLaVentana copia;
        ASSERT_NE(copia.ventana(), nullptr);
        copia.facade().fijarPerfil(Perfil::musica());
        std::optional<QPoint> c;
        esperarEventos([&] { return (c = copia.donde(QStringLiteral("combo"))).has_value(); }, std::chrono::seconds(10));
        ASSERT_TRUE(c.has_value());
        combo = *c;
        const auto filaNueva = [&copia] {
            MenuChico::abrir(Menu::Cual::perfil, QRectF(100, 100, 60, 26), copia.facade(), MenuFlotante::Lado::derecha,
                             true);
            const auto fila = CopiaDeLaVentana::filaDelMenu(QStringLiteral("Nuevo preset con la curva actual…"));
            MenuFlotante::compartido().cerrar();
            return fila;
        };
        const auto fila = filaNueva();
        ASSERT_TRUE(fila.has_value());
        nuevoPreset = *fila;
        QWidget* hoja = copia.hoja(Hoja::Cual::de(Hoja::Cual::Tipo::guardarPreset));
        ASSERT_NE(hoja, nullptr);
        EXPECT_EQ(hoja->width(), 520);
        altoDeGuardar = hoja->height();
        const QWidget* campoNombre = copia.visible(QStringLiteral("campoNombre"), hoja);
        const auto* nombre = campoNombre ? campoNombre->findChild<QLineEdit*>() : nullptr;
        ASSERT_NE(nombre, nullptr);
        EXPECT_EQ(nombre->text(), QStringLiteral("Música · Altavoces integrados"));
        campo = *copia.donde(QStringLiteral("campoNombre"), hoja);
        guardar = *copia.donde(QStringLiteral("confirmar"), hoja);
        copia.facade().fijarHoja(std::nullopt);
        CopiaDeLaVentana::asentar();

        std::optional<QPoint> f;
        const QString deSala = QStringLiteral("ficha-") + QString::fromStdString(sala.id.texto());
        esperarEventos([&] { return (f = copia.donde(deSala)).has_value(); }, std::chrono::seconds(10));
        ASSERT_TRUE(f.has_value());
        ficha = *f;
        copia.facade().fijarPresetEnMenu(sala.id);
        MenuChico::abrir(Menu::Cual::presetPropio, QRectF(100, 100, 60, 26), copia.facade(),
                         MenuFlotante::Lado::izquierda, false);
        const auto b = CopiaDeLaVentana::filaDelMenu(QStringLiteral("Borrar…"));
        ASSERT_TRUE(b.has_value());
        borrarFila = *b;
        MenuFlotante::compartido().cerrar();
        QWidget* confirmacion = copia.hoja(Hoja::Cual::borrarPreset(sala.id));
        ASSERT_NE(confirmacion, nullptr);
        EXPECT_EQ(confirmacion->width(), 440);
        altoDeBorrar = confirmacion->height();
        borrar = *copia.donde(QStringLiteral("confirmar"), confirmacion);
        copia.facade().fijarHoja(std::nullopt);
        CopiaDeLaVentana::asentar();

        Almacen::compartido().fijarPresets({});
        CopiaDeLaVentana::asentar();
        const auto sinSala = filaNueva();
        ASSERT_TRUE(sinSala.has_value());
        EXPECT_LT(sinSala->y(), nuevoPreset.y());
        nuevoPresetSinSala = *sinSala;
    }
    Almacen::compartido().fijarPresets({});
    Almacen::compartido().fijarPerfilId("musica");

    ProgramaEnX zunar(*x);
    zunar.preparar([&](Almacen& a) {
        a.fijarPresets({sala});
        a.fijarPerfilId("musica");
    });
    const auto ventana = zunar.abrir({QStringLiteral("--ventana")});
    ASSERT_TRUE(ventana.has_value()) << zunar.leer().toStdString();
    ASSERT_EQ(ventana->size(), QSize(980, 660));
    const QPoint o = ventana->topLeft();
    const auto abrirGuardar = [&](QPoint fila) {
        const auto menu = abrirMenu(*ventana, o + combo);
        return menu.has_value() && hojaDesdeElMenu(zunar, *menu, fila) &&
               esperarTarjeta(*ventana, altoDeGuardar, 520) && sinMenu(*ventana, altoDeGuardar);
    };

    // The window behind the card is dimmed; a click on the dim beside the card closes it,
    // storing nothing.
    const QPoint afuera = o + QPoint(30, ventana->height() - 30);
    const auto brillo = [&] {
        const QColor c = pruebas::capturarX(x->nombre, QRect(afuera, QSize(1, 1))).pixelColor(0, 0);
        return c.red() + c.green() + c.blue();
    };
    const int claro = brillo();
    ASSERT_TRUE(abrirGuardar(nuevoPreset));
    EXPECT_TRUE(esperarEventos([&] { return brillo() < claro * 3 / 4; }, std::chrono::seconds(10)))
        << "not dimmed: " << claro << " → " << brillo();
    guardarCaptura(*ventana, QStringLiteral("xvfb-hoja-guardar-preset"));
    ASSERT_TRUE(clic(afuera));
    ASSERT_TRUE(esperarTarjeta(*ventana, altoDeGuardar, 520, false)) << "the card stays";
    // Escape closes it as well, storing nothing.
    ASSERT_TRUE(abrirGuardar(nuevoPreset));
    ASSERT_TRUE(xdotool({"key", "Escape"}));
    ASSERT_TRUE(esperarTarjeta(*ventana, altoDeGuardar, 520, false)) << "Escape left the card";

    // The chip's "Borrar…": a 440-wide card; "Borrar" removes the preset.
    const auto menu = abrirMenu(*ventana, o + ficha, 3);
    ASSERT_TRUE(menu.has_value());
    ASSERT_TRUE(hojaDesdeElMenu(zunar, *menu, borrarFila));
    ASSERT_TRUE(esperarTarjeta(*ventana, altoDeBorrar, 440)) << "no card of 440";
    ASSERT_TRUE(sinMenu(*ventana, altoDeBorrar)) << "the menu stays";
    guardarCaptura(*ventana, QStringLiteral("xvfb-hoja-borrar-preset"));
    ASSERT_TRUE(clic(o + borrar));
    ASSERT_TRUE(esperarTarjeta(*ventana, altoDeBorrar, 440, false)) << "the card stays";
    // Nothing was stored by the sheet closed on the dim.
    ASSERT_TRUE(pruebas::esperarAjustes(zunar, [](Almacen& a) { return a.presets().empty(); }))
        << zunar.leer().toStdString();

    // Typed at the field's end, after what it reads; "Guardar" stores the preset and puts it on.
    ASSERT_TRUE(abrirGuardar(nuevoPresetSinSala));
    ASSERT_TRUE(clic(o + campo));
    ASSERT_TRUE(xdotool({"key", "End", "type", "--delay", "30", " de noche"}));
    ASSERT_TRUE(clic(o + guardar));
    ASSERT_TRUE(esperarTarjeta(*ventana, altoDeGuardar, 520, false)) << "the card stays";
    ASSERT_TRUE(pruebas::esperarAjustes(zunar, [](Almacen& a) {
        return a.presets().size() == 1 && a.perfilId() == a.presets().back().id.texto();
    })) << zunar.leer().toStdString();

    ASSERT_TRUE(zunar.terminar()) << "no terminó";
    const auto [nombres, perfil, ids] = zunar.leerAjustes([](Almacen& a) {
        std::vector<std::string> n;
        std::vector<std::string> i;
        for (const auto& p : a.presets()) {
            n.push_back(p.nombre);
            i.push_back(p.id.texto());
        }
        return std::tuple(n, a.perfilId(), i);
    });
    EXPECT_EQ(nombres, (std::vector<std::string>{"Música · Altavoces integrados de noche"})) << zunar.leer().toStdString();
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_EQ(perfil, ids[0]);
}

// How far two pictures of one size are apart: the mean difference per channel, 0 to 255.
double distanciaDeHojas(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.isNull()) return 255;
    const QImage p = a.convertToFormat(QImage::Format_RGB32), q = b.convertToFormat(QImage::Format_RGB32);
    double suma = 0;
    for (int fila = 0; fila < p.height(); ++fila)
        for (int col = 0; col < p.width(); ++col) {
            const QRgb u = p.pixel(col, fila), v = q.pixel(col, fila);
            suma += std::abs(qRed(u) - qRed(v)) + std::abs(qGreen(u) - qGreen(v)) + std::abs(qBlue(u) - qBlue(v));
        }
    return suma / (3.0 * p.width() * p.height());
}

// The field of a new-rule sheet's drop-down as drawn here.
QImage campoDeRegla(CopiaDeLaVentana& copia, QWidget* hoja, const QString& nombre) {
    QWidget* w = copia.visible(nombre, hoja);
    return w ? w->grab().toImage().convertToFormat(QImage::Format_RGB32) : QImage();
}

// Opens the drop-down `nombre` of the sheet shown and picks the option `clave`, as the pointer does.
void elegirEnLaHoja(CopiaDeLaVentana& copia, const QString& nombre, const QString& clave) {
    auto* d = dynamic_cast<EqDesplegable*>(copia.visible(nombre, copia.visible(QStringLiteral("hoja"))));
    ASSERT_NE(d, nullptr);
    d->abrir();
    QWidget* fila = d->filaDe(clave);
    ASSERT_NE(fila, nullptr);
    d->desplazamiento()->ensureWidgetVisible(fila, 0, 0);
    QCoreApplication::processEvents();
    QTest::mouseClick(fila, Qt::LeftButton);
    CopiaDeLaVentana::asentar();
}

// The program starts with the built-in rules back (a store without rules gets them on loading):
// its new-rule sheet offers "Amberol" first, the first name of its sorted list, with the notice.
// The pointer picks the application the default world plays ("Música", below the first four rows
// of the list, reached with the wheel); the sheet then reads "Música" and "Voz" and "Agregar regla"
// stores a rule of the user's for it that puts Voz on. In the parametric view a new filter typed
// "1,5" Hz and "−3" dB stores 16 Hz and −3 dB.
TEST_F(HojasXvfb, UnaReglaNuevaYUnFiltroNuevo) {
    const auto reglasAntes = Almacen::compartido().reglas();
    Almacen::compartido().fijarReglas(Almacen::reglasDeFabrica());
    // What the program's list offers: the default world's playing applications and the rules.
    std::vector<ProcesosDeAudio::Proceso> suenan;
    for (const auto& p : SistemaDeAudioSimulado::Mundo::porDefecto().procesos)
        if (p.reproduciendo || p.grabando) {
            ProcesosDeAudio::Proceso q;
            q.paquete = p.paquete;
            q.nombre = p.nombre;
            suenan.push_back(q);
        }
    const auto apps = VistaDeHoja::appsParaRegla(suenan, Almacen::compartido().reglas());
    const auto musica = std::find_if(apps.begin(), apps.end(),
                                     [](const auto& a) { return a.paquete == "org.zunar.simulado.musica"; });
    ASSERT_NE(musica, apps.end());
    ASSERT_NE(musica, apps.begin());
    EXPECT_EQ(apps.front().nombre, "Amberol");
    const int indice = static_cast<int>(musica - apps.begin());
    const int cuantas = static_cast<int>(apps.size());

    QPoint pestanaReglas, nuevaRegla, agregarRegla, parametrico, agregarFiltro, hz, dB, agregar, campoApps, enLaLista;
    QRect lista, marcoApps, marcoPerfiles, tira, botonNuevaRegla;
    int altoConAviso = 0, altoSinAviso = 0, altoDeFiltro = 0, notchesDeRueda = 0;
    QImage conMusica, conAmberol, conVoz;
    {
        CopiaDeLaVentana copia;
        ASSERT_NE(copia.ventana(), nullptr);
        pestanaReglas = *copia.donde(QStringLiteral("pestana-Reglas"));
        parametrico = *copia.donde(QStringLiteral("tecla-1"));
        copia.pulsar(QStringLiteral("tecla-1"));
        // The program starts without filters: the add square opens the strip, 60 × 60.
        const QWidget* t = copia.visible(QStringLiteral("tarjetasDeFiltros"));
        ASSERT_NE(t, nullptr);
        agregarFiltro = t->mapTo(copia.ventana(), QPoint(30, 30));
        tira = QRect(t->mapTo(copia.ventana(), QPoint()), QSize(60, 60));
        QWidget* filtro = copia.hoja(Hoja::Cual::de(Hoja::Cual::Tipo::nuevoFiltro));
        ASSERT_NE(filtro, nullptr);
        altoDeFiltro = filtro->height();
        hz = *copia.donde(QStringLiteral("hz"), filtro);
        dB = *copia.donde(QStringLiteral("dB"), filtro);
        agregar = *copia.donde(QStringLiteral("confirmar"), filtro);
        copia.facade().fijarHoja(std::nullopt);
        copia.pulsar(QStringLiteral("pestana-Reglas"));
        const auto n = copia.donde(QStringLiteral("nuevaRegla"));
        ASSERT_TRUE(n.has_value());
        nuevaRegla = *n;
        botonNuevaRegla = copia.marco(QStringLiteral("nuevaRegla"));

        // As the program opens it: "Amberol" with its notice.
        QWidget* regla = copia.hoja(Hoja::Cual::de(Hoja::Cual::Tipo::nuevaRegla));
        ASSERT_NE(regla, nullptr);
        EXPECT_EQ(regla->width(), 520);
        altoConAviso = regla->height();
        ASSERT_NE(copia.visible(QStringLiteral("aviso"), regla), nullptr);
        conAmberol = campoDeRegla(copia, regla, QStringLiteral("apps"));
        conVoz = campoDeRegla(copia, regla, QStringLiteral("perfiles"));
        campoApps = *copia.donde(QStringLiteral("apps"), regla);
        // Its open list: where it lies, and how far one wheel notch moves it.
        auto* d = dynamic_cast<EqDesplegable*>(copia.visible(QStringLiteral("apps"), regla));
        ASSERT_NE(d, nullptr);
        d->abrir();
        CopiaDeLaVentana::asentar();
        ASSERT_NE(d->lista(), nullptr);
        lista = d->lista()->geometry();
        QWidget* vista = d->desplazamiento()->viewport();
        QWheelEvent rueda(QPointF(vista->rect().center()), QPointF(vista->mapToGlobal(vista->rect().center())), QPoint(),
                          QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(vista, &rueda);
        const int paso = d->desplazamiento()->verticalScrollBar()->value();
        ASSERT_GT(paso, 0);
        d->cerrar();
        // The notches that bring the row nearest the list's middle, in the program's longer list.
        const int alto = vista->height();
        const int tope = std::max(0, static_cast<int>(cuantas * EqDesplegable::altoDeFila + 8) - alto);
        const int centro = 4 + indice * static_cast<int>(EqDesplegable::altoDeFila) +
                           static_cast<int>(EqDesplegable::altoDeFila / 2);
        int mejor = centro;
        for (int k = 0; k <= cuantas; ++k) {
            const int enVista = centro - std::min(k * paso, tope);
            if (std::abs(enVista - alto / 2) < std::abs(mejor - alto / 2)) {
                mejor = enVista;
                notchesDeRueda = k;
            }
        }
        enLaLista = vista->mapTo(copia.ventana(), QPoint(vista->width() / 2 - 10, mejor));
        // A rule for the played "Música", in this copy only, reads as the played one does (the
        // rules are emptied below, before the program reads the store).
        copia.facade().fijarHoja(std::nullopt);
        Almacen::compartido().recordar("org.zunar.simulado.musica", "Música", Perfil::musica());
        ASSERT_NE(copia.hoja(Hoja::Cual::de(Hoja::Cual::Tipo::nuevaRegla)), nullptr);
        elegirEnLaHoja(copia, QStringLiteral("apps"), QStringLiteral("org.zunar.simulado.musica"));
        regla = copia.visible(QStringLiteral("hoja"));
        ASSERT_NE(regla, nullptr);
        conMusica = campoDeRegla(copia, regla, QStringLiteral("apps"));
        copia.facade().fijarHoja(std::nullopt);

        // Once the played "Música" is chosen: no notice; the card, its fields and its button.
        Almacen::compartido().fijarReglas({});
        regla = copia.hoja(Hoja::Cual::de(Hoja::Cual::Tipo::nuevaRegla));
        ASSERT_NE(regla, nullptr);
        EXPECT_EQ(copia.visible(QStringLiteral("aviso"), regla), nullptr);
        altoSinAviso = regla->height();
        EXPECT_LT(altoSinAviso, altoConAviso);
        marcoApps = copia.marco(QStringLiteral("apps"), regla);
        marcoPerfiles = copia.marco(QStringLiteral("perfiles"), regla);
        agregarRegla = *copia.donde(QStringLiteral("confirmar"), regla);
    }
    Almacen::compartido().fijarReglas(reglasAntes);
    ASSERT_EQ(conMusica.size(), marcoApps.size());
    ASSERT_EQ(conVoz.size(), marcoPerfiles.size());

    ProgramaEnX zunar(*x);
    zunar.preparar([](Almacen& a) {
        a.fijarReglas({});
        a.fijarCambioAutomatico(true);
        a.fijarPerfilId("musica");
    });
    const auto ventana = zunar.abrir({QStringLiteral("--ventana")});
    ASSERT_TRUE(ventana.has_value()) << zunar.leer().toStdString();
    ASSERT_EQ(ventana->size(), QSize(980, 660));
    const QPoint o = ventana->topLeft();

    // A new filter typed "1,5" Hz and "−3" dB in the parametric view.
    const QRect tiraEnPantalla = tira.translated(o);
    const QImage antesDeLaTira = pruebas::capturarX(x->nombre, tiraEnPantalla);
    ASSERT_TRUE(clic(o + parametrico));
    ASSERT_TRUE(esperarCambio(tiraEnPantalla, antesDeLaTira)) << "no parametric view";
    ASSERT_TRUE(abrirHoja(zunar, o + agregarFiltro)) << zunar.leer().toStdString();
    ASSERT_TRUE(esperarTarjeta(*ventana, altoDeFiltro, 520)) << "no filter card";
    guardarCaptura(*ventana, QStringLiteral("xvfb-hoja-nuevo-filtro"));
    ASSERT_TRUE(clic(o + hz));
    ASSERT_TRUE(xdotool({"key", "ctrl+a", "type", "--delay", "30", "1,5"}));
    // "−3" with the minus sign U+2212, pasted: xdotool types a character its keymap lacks through
    // a key it rebinds for a moment, and the program may read that key before the binding.
    QTemporaryDir papeles;
    const QString menos = papeles.filePath(QStringLiteral("menos.txt"));
    {
        QFile f(menos);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("\u22123").toUtf8());
    }
    ASSERT_TRUE(x->correr(QStringLiteral("xclip"), {"-selection", "clipboard", "-i", menos}));
    ASSERT_TRUE(clic(o + dB));
    ASSERT_TRUE(xdotool({"key", "ctrl+a", "key", "ctrl+v"}));
    ASSERT_TRUE(clic(o + agregar));
    ASSERT_TRUE(esperarTarjeta(*ventana, altoDeFiltro, 520, false)) << "the filter card stays";
    ASSERT_TRUE(pruebas::esperarAjustes(zunar, [](Almacen& a) { return a.filtros().size() == 1; }));

    // Rules tab → "Nueva regla": Amberol first, with its notice.
    const QImage antesDeReglas = pruebas::capturarX(x->nombre, botonNuevaRegla.translated(o));
    ASSERT_TRUE(irAPestana(zunar, o + pestanaReglas, VentanaPrincipal::Seccion::reglas)) << zunar.leer().toStdString();
    ASSERT_TRUE(esperarCambio(botonNuevaRegla.translated(o), antesDeReglas)) << "no rules tab";
    ASSERT_TRUE(abrirHoja(zunar, o + nuevaRegla)) << zunar.leer().toStdString();
    if (!esperarTarjeta(*ventana, altoConAviso, 520)) {
        guardarCaptura(*ventana, QStringLiteral("xvfb-hoja-nueva-regla-fallo"));
        FAIL() << "no card of 520 with the notice (" << anchoDeLaTarjeta(*ventana, altoConAviso) << " wide at height "
               << altoConAviso << ")\n"
               << zunar.leer().toStdString();
    }
    guardarCaptura(*ventana, QStringLiteral("xvfb-hoja-nueva-regla"));

    // The application list, turned by the wheel to the played "Música", which is picked.
    const QRect listaEnPantalla = lista.translated(o);
    const QImage cerrada = pruebas::capturarX(x->nombre, listaEnPantalla);
    ASSERT_TRUE(clic(o + campoApps));
    ASSERT_TRUE(esperarCambio(listaEnPantalla, cerrada)) << "the list does not open";
    if (notchesDeRueda > 0) {
        const QImage arriba = pruebas::capturarX(x->nombre, listaEnPantalla);
        const QPoint p = o + enLaLista;
        ASSERT_TRUE(xdotool({"mousemove", QString::number(p.x()), QString::number(p.y()), "sleep", "0.3", "click",
                             "--repeat", QString::number(notchesDeRueda), "--delay", "120", "5"}));
        ASSERT_TRUE(esperarCambio(listaEnPantalla, arriba)) << "the wheel does not turn the list";
    }
    guardarCaptura(*ventana, QStringLiteral("xvfb-hoja-nueva-regla-lista"));
    ASSERT_TRUE(clic(o + enLaLista));
    ASSERT_TRUE(esperarTarjeta(*ventana, altoSinAviso, 520)) << "no card without the notice";
    // It reads "Música" (not "Amberol") and "Voz".
    const QImage apps1 = pruebas::capturarX(x->nombre, marcoApps.translated(o));
    const QImage perfiles1 = pruebas::capturarX(x->nombre, marcoPerfiles.translated(o));
    guardarCaptura(*ventana, QStringLiteral("xvfb-hoja-nueva-regla-musica"));
    const double aMusica = distanciaDeHojas(apps1, conMusica), aAmberol = distanciaDeHojas(apps1, conAmberol);
    EXPECT_LT(aMusica, aAmberol / 2) << aMusica << " / " << aAmberol;
    const double aVoz = distanciaDeHojas(perfiles1, conVoz), aOtro = distanciaDeHojas(perfiles1, conMusica);
    EXPECT_LT(aVoz, aOtro / 2) << aVoz << " / " << aOtro;

    // "Agregar regla" stores the rule; the rules looked at again put Voz on.
    ASSERT_TRUE(clic(o + agregarRegla));
    ASSERT_TRUE(esperarTarjeta(*ventana, altoSinAviso, 520, false)) << "the card stays";
    EXPECT_TRUE(pruebas::esperarAjustes(zunar, [](Almacen& a) {
        const auto r = a.reglas();
        return a.perfilId() == "voz" &&
               std::any_of(r.begin(), r.end(), [](const auto& x) { return x.paquete == "org.zunar.simulado.musica"; });
    })) << zunar.leer().toStdString();

    ASSERT_TRUE(zunar.terminar()) << "no terminó";
    const auto [reglas, perfil, filtros] =
        zunar.leerAjustes([](Almacen& a) { return std::tuple(a.reglas(), a.perfilId(), a.filtros()); });
    const auto nueva = std::find_if(reglas.begin(), reglas.end(),
                                    [](const auto& r) { return r.paquete == "org.zunar.simulado.musica"; });
    ASSERT_NE(nueva, reglas.end()) << zunar.leer().toStdString();
    EXPECT_EQ(nueva->perfilId, "voz");
    EXPECT_FALSE(nueva->deFabrica);
    EXPECT_EQ(std::count_if(reglas.begin(), reglas.end(), [](const auto& r) { return !r.deFabrica; }), 1)
        << "the built-in rules come back at start; one rule of the user's";
    EXPECT_EQ(perfil, "voz");
    ASSERT_EQ(filtros.size(), 1u);
    EXPECT_EQ(filtros[0].hz, 16);
    EXPECT_EQ(filtros[0].dB, -3);
}

// A saved headphone curve's preset chip opens the curve's menu; its "Ver la curva" shows a 520-wide
// card of the curve, and its "Usar ahora" puts the curve's preset on and closes the card.
TEST_F(HojasXvfb, LaCurvaGuardadaDesdeSuFichaYUsarAhora) {
    Almacen::Audifono curva;
    curva.modelo = "Modelo X";
    curva.fuente = "S";
    curva.ganancias = std::vector<double>(32, 2.8);
    curva.preamp = -2.8;
    Almacen::Preset suyo;
    suyo.nombre = "Modelo X";
    suyo.ganancias = curva.ganancias;
    suyo.aparato = curva.modelo;
    suyo.fuente = curva.fuente;
    Almacen::compartido().fijarAudifonos({curva});
    Almacen::compartido().fijarPresets({suyo});
    Almacen::compartido().fijarPerfilId("musica");

    QPoint ficha, verLaCurva, usar;
    int alto = 0;
    {
        CopiaDeLaVentana copia("Modelo X");
        ASSERT_NE(copia.ventana(), nullptr);
        const auto f = copia.donde(QStringLiteral("ficha-") + QString::fromStdString(suyo.id.texto()));
        ASSERT_TRUE(f.has_value());
        ficha = *f;
        copia.facade().fijarAudifonoEnMenu(curva.id);
        MenuChico::abrir(Menu::Cual::audifono, QRectF(100, 100, 60, 26), copia.facade(), MenuFlotante::Lado::izquierda,
                         false);
        const auto fila = CopiaDeLaVentana::filaDelMenu(QStringLiteral("Ver la curva"));
        ASSERT_TRUE(fila.has_value());
        verLaCurva = *fila;
        MenuFlotante::compartido().cerrar();
        QWidget* hoja = copia.hoja(Hoja::Cual::curvaDeAudifono(curva.id));
        ASSERT_NE(hoja, nullptr);
        EXPECT_EQ(hoja->width(), 520);
        alto = hoja->height();
        // What the card reads, in the same code over the same store.
        const QWidget* preamp = hoja->findChild<QWidget*>(QStringLiteral("preamp"));
        ASSERT_NE(preamp, nullptr);
        EXPECT_EQ(preamp->accessibleName(), QStringLiteral("Preamp sugerido: -2.8 dB"));
        usar = *copia.donde(QStringLiteral("confirmar"), hoja);
    }
    Almacen::compartido().fijarAudifonos({});
    Almacen::compartido().fijarPresets({});

    ProgramaEnX zunar(*x);
    zunar.preparar([&](Almacen& a) {
        a.fijarAudifonos({curva});
        a.fijarPresets({suyo});
        a.fijarPerfilId("musica");
    });
    // The headphones are the output in use: their preset's chip shows only there.
    QTemporaryDir carpeta;
    const QString mundo = carpeta.filePath(QStringLiteral("mundo.json"));
    std::ofstream(mundo.toStdString()) << R"({"aparatos": [{"uid": "hojas.modelo-x", "nombre": "Modelo X", "salidas": 2}]})";
    qputenv("ZUNAR_MUNDO", mundo.toUtf8());
    const auto ventana = zunar.abrir({QStringLiteral("--ventana")});
    qunsetenv("ZUNAR_MUNDO");
    ASSERT_TRUE(ventana.has_value()) << zunar.leer().toStdString();
    ASSERT_EQ(ventana->size(), QSize(980, 660));
    const QPoint o = ventana->topLeft();

    const auto menu = abrirMenu(*ventana, o + ficha, 3);
    ASSERT_TRUE(menu.has_value());
    ASSERT_TRUE(hojaDesdeElMenu(zunar, *menu, verLaCurva));
    ASSERT_TRUE(esperarEventos([&] { return std::abs(anchoDeLaTarjeta(*ventana, alto) - 520) <= 3; },
                               std::chrono::seconds(20)))
        << "no card of 520";
    // The menu stays until it is dismissed, over the card's footer: a click on the card's title
    // dismisses it, as a person would.
    ASSERT_TRUE(clic(o + QPoint(ventana->width() / 2 - 200, ventana->height() / 2 - alto / 2 + 30)));
    ASSERT_TRUE(esperarEventos([&] { return x->ventanas(QStringLiteral("Zunar")).size() == 1; }, std::chrono::seconds(20)))
        << "the menu stays";
    guardarCaptura(*ventana, QStringLiteral("xvfb-hoja-curva-guardada"));
    ASSERT_TRUE(clic(o + usar));
    ASSERT_TRUE(esperarEventos([&] { return std::abs(anchoDeLaTarjeta(*ventana, alto) - 520) > 3; },
                               std::chrono::seconds(20)))
        << "the card stays";

    ASSERT_TRUE(zunar.terminar()) << "no terminó";
    const auto perfil = zunar.leerAjustes([](Almacen& a) { return a.perfilId(); });
    EXPECT_EQ(perfil, suyo.id.texto()) << zunar.leer().toStdString();
}

// The profile menu's headphone entry: a 600-wide card; typing goes to its search without a click
// ("zzqx" matches nothing in the cached index) and Escape closes it, storing nothing.
TEST_F(HojasXvfb, LaHojaDeAudifonosBuscaSinClicYEscapeLaCierra) {
    // The catalogue comes from a fresh cache, so neither copy goes to the network.
    std::filesystem::create_directories(BaseDeAudifonos::cache().parent_path());
    std::ofstream(BaseDeAudifonos::cache(), std::ios::binary)
        << "- [Zeta One](./Fuente%20A/over-ear/Zeta%20One) by Fuente A on GRAS 43AG-7\n";
    Almacen::compartido().fijarPresets({});
    Almacen::compartido().fijarAudifonos({});
    QPoint combo, entrada;
    QRect resultados;
    int alto = 0;
    {
        CopiaDeLaVentana copia;
        ASSERT_NE(copia.ventana(), nullptr);
        combo = *copia.donde(QStringLiteral("combo"));
        MenuChico::abrir(Menu::Cual::perfil, QRectF(100, 100, 60, 26), copia.facade(), MenuFlotante::Lado::derecha, true);
        const auto fila = CopiaDeLaVentana::filaDelMenu(QStringLiteral("Buscar la curva de mis audífonos…"));
        ASSERT_TRUE(fila.has_value());
        entrada = *fila;
        MenuFlotante::compartido().cerrar();
        QWidget* hoja = copia.hoja(Hoja::Cual::de(Hoja::Cual::Tipo::buscarAudifonos));
        ASSERT_NE(hoja, nullptr);
        EXPECT_EQ(hoja->width(), 600);
        alto = hoja->height();
        const QWidget* area = hoja->findChild<QWidget*>(QStringLiteral("campoDeBusqueda"));
        ASSERT_NE(area, nullptr);
        // What lies under the field (not the field, whose caret blinks): it changes with the search.
        const QPoint arriba = area->mapTo(copia.ventana(), QPoint(0, area->height() + 8));
        resultados = QRect(arriba, QSize(area->width(), 100));
    }
    ProgramaEnX zunar(*x);
    zunar.preparar([](Almacen& a) { a.fijarPerfilId("musica"); });
    const auto antes = zunar.leerAjustes([](Almacen& a) { return std::tuple(a.presets(), a.audifonos(), a.perfilId()); });
    const auto ventana = zunar.abrir({QStringLiteral("--ventana")});
    ASSERT_TRUE(ventana.has_value()) << zunar.leer().toStdString();
    const QPoint o = ventana->topLeft();

    const auto menu = abrirMenu(*ventana, o + combo);
    ASSERT_TRUE(menu.has_value());
    ASSERT_TRUE(hojaDesdeElMenu(zunar, *menu, entrada));
    esperarTarjeta(*ventana, alto, 600);
    EXPECT_NEAR(anchoDeLaTarjeta(*ventana, alto), 600, 3);
    esperarCambio(resultados.translated(o), QImage());  // the list under the field drawn
    const QImage vacia = pruebas::capturarX(x->nombre, resultados.translated(o));
    ASSERT_TRUE(xdotool({"type", "--delay", "60", "zzqx"}));
    esperarCambio(resultados.translated(o), vacia);
    const QImage buscada = pruebas::capturarX(x->nombre, resultados.translated(o));
    guardarCaptura(*ventana, QStringLiteral("xvfb-hoja-audifonos-nada"));
    EXPECT_NE(vacia, buscada) << "lo escrito no llegó al campo";
    ASSERT_TRUE(xdotool({"key", "Escape"}));
    esperarTarjeta(*ventana, alto, 600, false);
    EXPECT_NE(anchoDeLaTarjeta(*ventana, alto), 600);
    guardarCaptura(*ventana, QStringLiteral("xvfb-hoja-audifonos-cerrada"));

    ASSERT_TRUE(zunar.terminar()) << "no terminó";
    const auto despues = zunar.leerAjustes([](Almacen& a) { return std::tuple(a.presets(), a.audifonos(), a.perfilId()); });
    EXPECT_EQ(despues, antes);
    std::filesystem::remove(BaseDeAudifonos::cache());
}

}  // namespace
}  // namespace zunar
