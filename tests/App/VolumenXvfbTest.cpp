// The built program on a private X server with its simulated audio playing, driven by the pointer
// and the wheel on the volume tab: the master strip, the strips in their output boxes, the profile
// of each box and dragging a strip to another output. Where to point is read from the same window
// laid out here on the same world and store.
#include "Negocio/Almacen/Almacen.h"
#include "Negocio/EscenarioDelSistema.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Pantallas/Comun/Menus/MenuFlotante.h"
#include "Pantallas/Volumen/BotonDeSilencio.h"
#include "Pantallas/Volumen/CajaDeGrupo.h"
#include "Pantallas/Volumen/Fader.h"
#include "Pantallas/Volumen/MenuDePerfilDeRuta.h"
#include "Pantallas/Volumen/SeccionVolumen.h"
#include "Pantallas/Volumen/TiraDeCanal.h"
#include "Pantallas/VentanaPrincipal/VentanaPrincipal.h"
#include "Pantallas/VentanaPrincipal/Ventanas.h"
#include "Plataforma/Preferencias.h"
#include "Plataforma/Sonda.h"
#include "apoyo/CapturaX.h"
#include "apoyo/DisposicionQuieta.h"
#include "apoyo/ProgramaEnX.h"
#include "apoyo/Retrato.h"
#include "apoyo/VentanaQuieta.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <QDir>
#include <QTest>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace zunar {
namespace {

using namespace std::chrono_literals;
using pruebas::esperarEventos;
using pruebas::ProgramaEnX;
using pruebas::ServidorX;

constexpr const char* kVolXMusica = "org.zunar.simulado.musica";
constexpr const char* kVolXLlamada = "org.zunar.simulado.videollamada";
constexpr const char* kVolXAudifonos = "zunar.sim.audifonos-usb";
constexpr const char* kVolXAltavoces = "zunar.sim.altavoces";

// Both applications known before the start, each at half level: the program and the layout here
// keep them in the same order, and a drag or the wheel has room both ways. Dated now by the wall
// clock: the program forgets an application that has not played for 30 days, and the test's own
// clock stands years back.
void volumenXApps(Almacen& a, const Almacen::TextosPorClave& rutas) {
    a.fijarCambioAutomatico(false);
    a.sono(kVolXLlamada, "Videollamada");
    a.sono(kVolXMusica, "Música");
    auto apps = a.volumenPorApp();
    const auto hoy = Almacen::Fecha::desde(std::chrono::system_clock::now());
    for (auto& v : apps) {
        v.nivel = 0.5;
        v.ultimaVez = hoy;
    }
    a.fijarVolumenPorApp(apps);
    a.fijarRutasPorApp(rutas);
}

// What the running program has stored: its store's document read from the settings file.
nlohmann::json volumenXDocumento(const ProgramaEnX& zunar) {
    const Preferencias baul(zunar.archivoDeAjustes());
    const Preferencias::Documento documento = baul.documento(Almacen::llave);
    if (documento == nullptr || !documento->is_object()) return nlohmann::json::object();
    return nlohmann::json::parse(documento->dump(), nullptr, false);
}

std::optional<double> volumenXNivel(const nlohmann::json& documento, const std::string& clave, const char* campo) {
    const auto lista = documento.find("volumenPorApp");
    if (lista == documento.end() || !lista->is_array()) return std::nullopt;
    for (const auto& v : *lista)
        if (v.value("clave", std::string()) == clave && v.contains(campo)) {
            if (v[campo].is_boolean()) return v[campo].get<bool>() ? 1.0 : 0.0;
            if (v[campo].is_number()) return v[campo].get<double>();
        }
    return std::nullopt;
}

class VolumenXvfb : public pruebas::EscenarioDelSistema {
protected:
    void SetUp() override {
        EscenarioDelSistema::SetUp();
        servidor = std::make_unique<ServidorX>(QStringLiteral("1600x1000x24"));
        if (const QString falta = pruebas::faltaParaElPuntero(*servidor); !falta.isEmpty()) GTEST_SKIP() << falta.toStdString();
        reinstalar(Sim::Mundo::porDefecto());
        std::error_code ec;
        std::filesystem::remove(Sonda::bitacora(), ec);
    }
    void TearDown() override {
        MenuFlotante::compartido().cerrar();
        if (ventana != nullptr) ventana->close();
        ventanas.reset();
        EscenarioDelSistema::TearDown();
        servidor.reset();
    }

    // The main window laid out here, `tamano` large, on the volume tab: the same world and the
    // same stored applications and routes as the program's.
    SeccionVolumen* aqui(QSize tamano, const Almacen::TextosPorClave& rutas) {
        volumenXApps(*almacen, rutas);
        arrancar();
        esperar([&] { return facade->listaDeSalidas().size() >= 2; });
        avanzar(1.0);
        ventanas = std::make_unique<Ventanas>(*facade);
        ventanas->abrirPrincipal();
        ventana = ventanas->principal();
        if (ventana == nullptr) return nullptr;
        ventana->resize(tamano);
        asentarAqui();
        QWidget* p = ventana->findChild<QWidget*>(QStringLiteral("pestana-Volumen"));
        if (p == nullptr) return nullptr;
        pestana = en(p);
        QTest::mouseClick(p, Qt::LeftButton);
        asentarAqui();
        for (QWidget* w : ventana->findChildren<QWidget*>(QStringLiteral("volumen")))
            if (auto* s = dynamic_cast<SeccionVolumen*>(w)) return s;
        return nullptr;
    }
    static void asentarAqui() { pruebas::esperarDisposicionQuieta(); }
    // A widget's centre, or a point of it, in the main window.
    QPoint en(const QWidget* w) const { return w->mapTo(ventana, w->rect().center()); }
    QPoint en(const QWidget* w, QPoint p) const { return w->mapTo(ventana, p); }
    QRect marco(const QWidget* w) const { return {w->mapTo(ventana, QPoint(0, 0)), w->size()}; }

    bool xdotool(const QStringList& argumentos) const { return servidor->correr(QStringLiteral("xdotool"), argumentos); }
    static QStringList hacia(QPoint p) { return {QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y())}; }
    bool clic(QPoint p) const {
        return xdotool(hacia(p) + QStringList{"sleep", "0.3", "click", "1"});
    }
    // Presses at `desde`, moves in `pasos` steps to `hasta` and releases there.
    bool arrastrar(QPoint desde, QPoint hasta, int pasos) const {
        QStringList a = hacia(desde) + QStringList{"sleep", "0.3", "mousedown", "1"};
        for (int i = 1; i <= pasos; ++i) a << QStringList{"sleep", "0.08"} << hacia(desde + (hasta - desde) * i / pasos);
        a << QStringList{"sleep", "0.3", "mouseup", "1"};
        return xdotool(a);
    }
    QImage captura(const QRect& r) const { return pruebas::capturarX(servidor->nombre, r); }
    void guardar(const QRect& r, const QString& nombre) const {
        QDir().mkpath(pruebas::carpetaDeRetratos());
        captura(r).save(pruebas::carpetaDeRetratos() + QLatin1Char('/') + nombre + QStringLiteral(".png"));
    }
    // Waits until that region of the screen shows something else than `antes`.
    bool cambia(const QRect& r, const QImage& antes, std::chrono::milliseconds guarda = 10s) const {
        return esperarEventos([&] { return captura(r) != antes; }, guarda);
    }
    // Waits until that region looks the same in two captures a little apart (the tab has settled;
    // the meters keep moving, so regions without one).
    bool quieto(const QRect& r) const {
        QImage antes;
        return esperarEventos(
            [&] {
                esperarEventos([] { return false; }, 150ms);
                const QImage ahora = captura(r);
                const bool igual = ahora == antes;
                antes = ahora;
                return igual;
            },
            10s);
    }
    // A click on the Volume tab, sent again until the program has built it.
    bool irAVolumen(ProgramaEnX& zunar, QPoint p) const {
        return pruebas::clicHastaLaLinea(
            zunar, [&] { return clic(p); },
            QStringLiteral("ventana: pestaña ") + VentanaPrincipal::crudo(VentanaPrincipal::Seccion::volumen));
    }
    // The menu a click at `p` opens, once it holds still; the click is sent again while no menu shows.
    std::optional<QRect> abrirMenu(const QRect& principal, QPoint p) const {
        return pruebas::abrirConUnClic([&] { return clic(p); },
                                       [&] { return servidor->ventanas(QStringLiteral("Zunar")); }, {principal});
    }
    // A row of the menu open at `menu` clicked, sent again only while the menu still shows.
    bool elegir(const QRect& menu, QPoint fila) const {
        const auto sigue = [&] { return servidor->ventanas(QStringLiteral("Zunar")).contains(menu); };
        return pruebas::clicMientrasSigue([&] { return clic(menu.topLeft() + fila); }, sigue, [&] { return !sigue(); });
    }
    bool sinOtraVentana(const QRect& principal) const {
        return esperarEventos(
            [&] {
                for (const QRect& r : servidor->ventanas(QStringLiteral("Zunar")))
                    if (r != principal) return false;
                return true;
            },
            10s);
    }
    // Waits until the program's stored document satisfies the condition.
    bool guarda(const ProgramaEnX& zunar, const std::function<bool(const nlohmann::json&)>& condicion) const {
        return esperarEventos([&] { return condicion(volumenXDocumento(zunar)); }, 20s);
    }

    std::unique_ptr<ServidorX> servidor;
    std::unique_ptr<Ventanas> ventanas;
    QWidget* ventana = nullptr;
    QPoint pestana;
};

// The program's window size: the layout here is made at the same size.
std::optional<QRect> volumenXAbrir(ProgramaEnX& zunar) { return zunar.abrir({QStringLiteral("--ventana")}); }

// The master strip and the header: a drag to the bottom silences, the mute button brings back 50 %,
// and the matching switch is stored.
TEST_F(VolumenXvfb, ElMaestroYEmparejarConElPuntero) {
    ProgramaEnX zunar(*servidor);
    zunar.preparar([](Almacen& a) { volumenXApps(a, {}); });
    const auto principal = volumenXAbrir(zunar);
    ASSERT_TRUE(principal.has_value()) << zunar.leer().toStdString();
    SeccionVolumen* s = aqui(principal->size(), {});
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->faderDelMaestro(), nullptr);
    EXPECT_EQ(s->cuentas(), QStringLiteral("2 apps · 2 sonando"));
    const QPoint o = principal->topLeft();
    const Fader* fader = s->faderDelMaestro();
    const int cx = static_cast<int>(fader->centroDelCarril());
    // A point of the fill a quarter up the track: lit at 62 % and at 50 %, empty at 0.
    const QRect cuarto(o + en(fader, QPoint(cx, fader->height() * 3 / 4)), QSize(1, 1));
    const QRect cabecera = marco(s->findChild<QWidget*>(QStringLiteral("cabecera"))).translated(o);
    const QRect maestro = marco(s->maestro()).translated(o);

    const QImage antes = captura(*principal);
    ASSERT_TRUE(irAVolumen(zunar, o + pestana));
    ASSERT_TRUE(cambia(*principal, antes, 20s));
    // The tab shows and settles: the fill stands where the output's 62 % puts it.
    ASSERT_TRUE(quieto(cuarto));
    guardar(*principal, QStringLiteral("xvfb-volumen-maestro"));
    const QColor lleno = captura(cuarto).pixelColor(0, 0);

    ASSERT_TRUE(arrastrar(o + en(fader, QPoint(cx, fader->height() / 3)), o + en(fader, QPoint(cx, fader->height() + 40)), 6));
    ASSERT_TRUE(esperarEventos([&] { return captura(cuarto).pixelColor(0, 0) != lleno; }, 10s));
    guardar(maestro, QStringLiteral("xvfb-volumen-maestro-en-cero"));

    const QImage antesDelSilencio = captura(cuarto);
    ASSERT_TRUE(clic(o + en(s->silencioDelMaestro())));
    // Unmuting with nothing remembered gives 50 %: the quarter mark is lit again.
    ASSERT_TRUE(esperarEventos([&] { return captura(cuarto).pixelColor(0, 0) == lleno; }, 10s))
        << captura(cuarto).pixelColor(0, 0).name().toStdString() << " " << lleno.name().toStdString();
    EXPECT_NE(captura(cuarto), antesDelSilencio);
    guardar(maestro, QStringLiteral("xvfb-volumen-maestro-al-cincuenta"));

    const QImage subtitulo = captura(cabecera);
    ASSERT_TRUE(clic(o + en(s->interruptorDeEmparejar())));
    EXPECT_TRUE(guarda(zunar, [](const nlohmann::json& d) { return d.value("emparejar", false); }));
    EXPECT_TRUE(cambia(cabecera, subtitulo));
    guardar(*principal, QStringLiteral("xvfb-volumen-emparejar"));
    ASSERT_TRUE(zunar.terminar()) << "no terminó";
}

// Música routed to the headphones: two boxes, the strips' writes, then the headphones' profile
// fixed and let go through the route menu, and the first box's own profile menu.
TEST_F(VolumenXvfb, DosCajasSusTirasYElPerfilDeCadaSalida) {
    const Almacen::TextosPorClave rutas{{kVolXMusica, kVolXAudifonos}};
    ProgramaEnX zunar(*servidor);
    zunar.preparar([&](Almacen& a) { volumenXApps(a, rutas); });
    const auto principal = volumenXAbrir(zunar);
    ASSERT_TRUE(principal.has_value()) << zunar.leer().toStdString();
    SeccionVolumen* s = aqui(principal->size(), rutas);
    ASSERT_NE(s, nullptr);
    auto* altavoces = dynamic_cast<CajaDeGrupo*>(s->caja(kVolXAltavoces));
    auto* audifonos = dynamic_cast<CajaDeGrupo*>(s->caja(kVolXAudifonos));
    auto* musica = dynamic_cast<TiraDeCanal*>(s->tira(kVolXMusica));
    ASSERT_TRUE(altavoces && audifonos && musica);
    ASSERT_TRUE(altavoces->isAncestorOf(s->tira(kVolXLlamada)));
    ASSERT_TRUE(audifonos->isAncestorOf(musica));
    ASSERT_NE(audifonos->maestroDeRuta(), nullptr);
    EXPECT_EQ(altavoces->textoDeLaEtiqueta().toUpper(), QStringLiteral("ESTE EQUIPO"));
    const auto* ruta = dynamic_cast<MaestroDeRuta*>(audifonos->maestroDeRuta());
    ASSERT_NE(ruta, nullptr);
    EXPECT_EQ(ruta->nombreCorto(), QStringLiteral("Audífonos"));
    EXPECT_EQ(ruta->estado(), QStringLiteral("volumen"));
    const QPoint o = principal->topLeft();
    const QPoint silencio = o + en(musica->silencio());
    const Fader* fader = musica->fader();
    const int cx = static_cast<int>(fader->centroDelCarril());
    const QPoint faderMedio = o + en(fader, QPoint(cx, fader->height() / 2));
    const QPoint faderArriba = o + en(fader, QPoint(cx, -40));
    const QRect botonDeRuta = marco(audifonos->botonDePerfil()).translated(o);
    const QRect botonPropio = marco(altavoces->botonDePerfil()).translated(o);
    const QRect filaDePerfil = marco(audifonos->filaDePerfil()).translated(o);

    // The route menu laid out here: where its rows sit in its window.
    QTest::mouseClick(audifonos->botonDePerfil(), Qt::LeftButton);
    ASSERT_TRUE(esperarEventos([] { return MenuFlotante::compartido().panel() != nullptr; }));
    QWidget* panel = MenuFlotante::compartido().panel();
    MenuDePerfilDeRuta* menu = nullptr;
    for (QWidget* w : panel->findChildren<QWidget*>())
        if (auto* m = dynamic_cast<MenuDePerfilDeRuta*>(w)) menu = m;
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->cabecera().toUpper(), QStringLiteral("PERFIL DE AUDÍFONOS USB"));
    std::map<QString, QPoint> filas;
    for (auto* f : menu->filas())
        if (!f->visibleRegion().isEmpty()) filas[f->titulo()] = f->mapTo(panel, f->rect().center());
    ASSERT_TRUE(filas.contains(QStringLiteral("Automático")) && filas.contains(QStringLiteral("Voz")));
    MenuFlotante::compartido().cerrar();

    // 76: the two boxes, then the Música strip's mute and fader.
    const QImage antes = captura(*principal);
    ASSERT_TRUE(irAVolumen(zunar, o + pestana));
    ASSERT_TRUE(cambia(*principal, antes, 20s));
    ASSERT_TRUE(quieto(marco(s->findChild<QWidget*>(QStringLiteral("cabecera"))).translated(o)));
    guardar(*principal, QStringLiteral("xvfb-volumen-dos-cajas"));
    ASSERT_TRUE(clic(silencio));
    EXPECT_TRUE(guarda(zunar, [](const nlohmann::json& d) { return volumenXNivel(d, kVolXMusica, "silenciada") == 1.0; }));
    const QPoint faderAbajo = o + en(fader, QPoint(cx, fader->height() + 40));
    ASSERT_TRUE(arrastrar(faderMedio, faderAbajo, 6));
    EXPECT_TRUE(guarda(zunar, [](const nlohmann::json& d) { return volumenXNivel(d, kVolXMusica, "nivel") == 0.0; }))
        << volumenXDocumento(zunar).dump();
    ASSERT_TRUE(arrastrar(faderMedio, faderArriba, 6));
    EXPECT_TRUE(guarda(zunar, [](const nlohmann::json& d) { return volumenXNivel(d, kVolXMusica, "nivel") == 1.0; }))
        << volumenXDocumento(zunar).dump();
    guardar(*principal, QStringLiteral("xvfb-volumen-musica-arriba"));

    // 77: the route menu, 300 wide, left-aligned with the button and 4 px below it.
    const QImage filaAntes = captura(filaDePerfil);
    auto abierto = abrirMenu(*principal, botonDeRuta.center());
    ASSERT_TRUE(abierto.has_value());
    EXPECT_EQ(abierto->width(), MenuDePerfilDeRuta::kAncho);
    EXPECT_NEAR(abierto->left(), botonDeRuta.left(), 2);
    EXPECT_NEAR(abierto->top(), botonDeRuta.bottom() + 1 + 4, 2);
    guardar(*abierto, QStringLiteral("xvfb-volumen-menu-de-ruta"));
    ASSERT_TRUE(elegir(*abierto, filas.at(QStringLiteral("Voz"))));
    EXPECT_TRUE(guarda(zunar, [](const nlohmann::json& d) {
        return d.value("perfilPorRuta", nlohmann::json::object()) == nlohmann::json{{kVolXAudifonos, "voz"}};
    })) << volumenXDocumento(zunar).dump();
    EXPECT_TRUE(sinOtraVentana(*principal));
    EXPECT_TRUE(cambia(filaDePerfil, filaAntes));
    guardar(filaDePerfil.adjusted(-10, -50, 10, 10), QStringLiteral("xvfb-volumen-perfil-fijo"));

    abierto = abrirMenu(*principal, botonDeRuta.center());
    ASSERT_TRUE(abierto.has_value());
    ASSERT_TRUE(elegir(*abierto, filas.at(QStringLiteral("Automático"))));
    EXPECT_TRUE(guarda(zunar, [](const nlohmann::json& d) {
        const auto p = d.value("perfilPorRuta", nlohmann::json::object());
        return p.is_object() && !p.contains(kVolXAudifonos);
    })) << volumenXDocumento(zunar).dump();
    EXPECT_TRUE(sinOtraVentana(*principal));

    // The output in use opens the application's profile menu, 320 wide.
    abierto = abrirMenu(*principal, botonPropio.center());
    ASSERT_TRUE(abierto.has_value());
    EXPECT_EQ(abierto->width(), 320);
    guardar(*abierto, QStringLiteral("xvfb-volumen-menu-de-perfil"));
    ASSERT_TRUE(zunar.terminar()) << "no terminó";
}

// Two outputs, nothing routed: the Música strip dragged by its head onto the headphones' free box.
TEST_F(VolumenXvfb, ArrastrarAOtraSalida) {
    ProgramaEnX zunar(*servidor);
    zunar.preparar([](Almacen& a) { volumenXApps(a, {}); });
    const auto principal = volumenXAbrir(zunar);
    ASSERT_TRUE(principal.has_value()) << zunar.leer().toStdString();
    SeccionVolumen* s = aqui(principal->size(), {});
    ASSERT_NE(s, nullptr);
    auto* musica = dynamic_cast<TiraDeCanal*>(s->tira(kVolXMusica));
    auto* llamada = dynamic_cast<TiraDeCanal*>(s->tira(kVolXLlamada));
    QWidget* libre = s->caja(kVolXAudifonos);
    ASSERT_TRUE(musica && llamada && libre);
    ASSERT_EQ(libre->objectName(), QStringLiteral("libre:") + QString::fromLatin1(kVolXAudifonos));
    const QPoint o = principal->topLeft();
    const QPoint cabeza = o + en(musica->cabeza());
    const QPoint destino = o + en(libre);
    const QRect caja = marco(libre).translated(o);

    const QImage antes = captura(*principal);
    ASSERT_TRUE(irAVolumen(zunar, o + pestana));
    ASSERT_TRUE(cambia(*principal, antes, 20s));
    ASSERT_TRUE(quieto(marco(s->findChild<QWidget*>(QStringLiteral("cabecera"))).translated(o)));
    guardar(*principal, QStringLiteral("xvfb-volumen-antes-del-arrastre"));

    // The wheel: three notches up over the Videollamada fader raise its stored level by 0.06.
    ASSERT_EQ(volumenXNivel(volumenXDocumento(zunar), kVolXLlamada, "nivel"), 0.5) << volumenXDocumento(zunar).dump();
    const Fader* fader = llamada->fader();
    const QPoint sobreElFader = o + en(fader, QPoint(static_cast<int>(fader->centroDelCarril()), fader->height() / 2));
    ASSERT_TRUE(xdotool(hacia(sobreElFader) + QStringList{"sleep", "0.3", "click", "--repeat", "3", "--delay", "150", "4"}));
    EXPECT_TRUE(guarda(zunar, [](const nlohmann::json& d) {
        const auto n = volumenXNivel(d, kVolXLlamada, "nivel");
        return n && std::abs(*n - 0.56) < 1e-9;
    })) << volumenXDocumento(zunar).dump();
    // Up to the top (the controller snaps 0.98 to 1), then one notch down leaves 100 %: 0.97.
    ASSERT_TRUE(xdotool(hacia(sobreElFader) + QStringList{"click", "--repeat", "25", "--delay", "60", "4"}));
    ASSERT_TRUE(guarda(zunar, [](const nlohmann::json& d) { return volumenXNivel(d, kVolXLlamada, "nivel") == 1.0; }))
        << volumenXDocumento(zunar).dump();
    ASSERT_TRUE(xdotool(hacia(sobreElFader) + QStringList{"click", "5"}));
    EXPECT_TRUE(guarda(zunar, [](const nlohmann::json& d) {
        const auto n = volumenXNivel(d, kVolXLlamada, "nivel");
        return n && std::abs(*n - 0.97) < 1e-9;
    })) << volumenXDocumento(zunar).dump();
    // Nothing else moved: Música keeps its level.
    EXPECT_EQ(volumenXNivel(volumenXDocumento(zunar), kVolXMusica, "nivel"), 0.5);

    const QImage ventanaAntes = captura(*principal);
    ASSERT_TRUE(arrastrar(cabeza, destino, 10));
    EXPECT_TRUE(guarda(zunar, [](const nlohmann::json& d) {
        return d.value("rutasPorApp", nlohmann::json::object()) == nlohmann::json{{kVolXMusica, kVolXAudifonos}};
    })) << volumenXDocumento(zunar).dump();
    // The strip now stands in that output's box: the copy here, routed the same way, says where
    // its head is; the program shows something else there than the free box, and it settles.
    almacen->fijarRutasPorApp({{kVolXMusica, kVolXAudifonos}});
    asentarAqui();
    auto* movida = dynamic_cast<TiraDeCanal*>(s->tira(kVolXMusica));
    ASSERT_NE(movida, nullptr);
    ASSERT_TRUE(s->caja(kVolXAudifonos) != nullptr && s->caja(kVolXAudifonos)->isAncestorOf(movida));
    const QRect cabezaMovida = marco(movida->cabeza()).translated(o);
    ASSERT_TRUE(caja.contains(cabezaMovida.center()));
    EXPECT_TRUE(esperarEventos([&] { return captura(cabezaMovida) != ventanaAntes.copy(cabezaMovida.translated(-o)); }, 10s));
    EXPECT_TRUE(quieto(cabezaMovida));
    guardar(*principal, QStringLiteral("xvfb-volumen-tras-el-arrastre"));
    const std::string bitacora = pruebas::leerArchivo(Sonda::bitacora());
    EXPECT_NE(bitacora.find("\u2194\uFE0E agarra org.zunar.simulado.musica"), std::string::npos) << bitacora;
    EXPECT_NE(bitacora.find("\u2194\uFE0E suelta org.zunar.simulado.musica en zunar.sim.audifonos-usb"), std::string::npos)
        << bitacora;

    ASSERT_TRUE(zunar.terminar()) << "no terminó";
}

}  // namespace
}  // namespace zunar
