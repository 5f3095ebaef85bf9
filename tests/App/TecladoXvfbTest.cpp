// The built program on a private X server driven by the keyboard: every screen family answers
// Tab with a visible focus ring that stays inside a sheet or a dialog, Return confirms, Space
// presses, the arrows and the wheel move; one walk goes through the program with no pointer.
#include "Dominio/Banda.h"
#include "Negocio/Almacen/Almacen.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Pantallas/Comun/Menus/MenuChico.h"
#include "Pantallas/Comun/Menus/MenuFlotante.h"
#include "Pantallas/Comun/Menus/VistaDeMenu.h"
#include "Plataforma/Informes.h"
#include "Plataforma/Preferencias.h"
#include "apoyo/CapturaX.h"
#include "apoyo/EsperasDelPrograma.h"
#include "apoyo/ProgramaEnX.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QRegularExpression>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>

namespace zunar {
namespace {

using pruebas::esperarAjustes;
using pruebas::esperarEventos;
using pruebas::esperarTraza;
using pruebas::ProgramaEnX;
using pruebas::ServidorX;

// Where the ring went, as the program traced it: the control's name and its frame in its window.
struct Foco {
    QString nombre;
    QRect marco;
};

// How many presses of Down light a row of the profile menu, counted on a menu laid out here.
std::optional<int> bajadasHasta(const QString& texto) {
    auto facade = ZunarFacade::deDesarrollo(Almacen::compartido());
    MenuChico::abrir(Menu::Cual::perfil, QRectF(100, 100, 60, 26), *facade, MenuFlotante::Lado::derecha, true);
    QWidget* panel = MenuFlotante::compartido().panel();
    auto* vista = panel ? panel->findChild<VistaDeMenu*>() : nullptr;
    std::optional<int> bajadas;
    if (vista != nullptr) {
        int con = 0;
        for (const auto& e : vista->modelo().elementos) {
            if (!e.accion) continue;
            ++con;
            for (const auto& t : e.textos)
                if (t.texto == texto && !bajadas) bajadas = con;
        }
    }
    MenuFlotante::compartido().cerrar();
    return bajadas;
}

class TecladoXvfb : public ::testing::Test {
protected:
    void SetUp() override {
        if (const QString falta = pruebas::faltaParaElPuntero(x); !falta.isEmpty()) GTEST_SKIP() << falta.toStdString();
        std::error_code e;
        std::filesystem::remove_all(Informes::carpeta(), e);
    }
    void TearDown() override {
        std::error_code e;
        std::filesystem::remove_all(Informes::carpeta(), e);
    }

    bool xdotool(const QStringList& argumentos) const { return x.correr(QStringLiteral("xdotool"), argumentos); }
    // Keys typed to the window that has the keyboard.
    bool teclas(const QStringList& t) const { return xdotool(QStringList{"key", "--delay", "150"} + t); }
    bool escribir(const QString& texto) const { return xdotool({"type", "--delay", "80", texto}); }
    // The keyboard given to the window of that title, raised, as a window manager gives it (no pointer).
    bool enfocar(const QString& titulo) const {
        return esperarEventos(
            [&] {
                return xdotool(
                    {"search", "--onlyvisible", "--name", "^" + titulo + "$", "windowraise", "windowfocus", "--sync"});
            },
            std::chrono::seconds(20));
    }
    // The last place the ring went; none before the first.
    static std::optional<Foco> ultimoFoco(ProgramaEnX& zunar) {
        const QString salida = zunar.leer();
        const qsizetype i = salida.lastIndexOf(QStringLiteral("foco: "));
        if (i < 0) return std::nullopt;
        static const QRegularExpression linea(QStringLiteral("^foco: (.*) (-?\\d+),(-?\\d+) (\\d+)x(\\d+)$"));
        const auto m = linea.match(salida.mid(i).section(QLatin1Char('\n'), 0, 0));
        if (!m.hasMatch()) return std::nullopt;
        return Foco{m.captured(1),
                    QRect(m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt(), m.captured(5).toInt())};
    }
    static qsizetype focos(ProgramaEnX& zunar) { return zunar.leer().count(QStringLiteral("foco: ")); }
    // One key that moves the ring, and where the ring went; none when it did not move.
    std::optional<Foco> mover(ProgramaEnX& zunar, const QString& tecla = QStringLiteral("Tab")) const {
        const qsizetype antes = focos(zunar);
        if (!teclas({tecla})) return std::nullopt;
        if (!esperarEventos([&] { return focos(zunar) > antes; }, std::chrono::seconds(10))) return std::nullopt;
        return ultimoFoco(zunar);
    }
    // Tab until the ring is on `nombre`; the places it went on the way.
    std::optional<Foco> tabHasta(ProgramaEnX& zunar, const QString& nombre, std::vector<QString>* camino = nullptr,
                                 int veces = 80) const {
        if (auto f = ultimoFoco(zunar); f && f->nombre == nombre) return f;
        for (int i = 0; i < veces; ++i) {
            const auto f = mover(zunar);
            if (!f) return std::nullopt;
            if (camino != nullptr) camino->push_back(f->nombre);
            if (f->nombre == nombre) return f;
        }
        return std::nullopt;
    }
    // The screen at `r` once two looks 250 ms apart agree (a loaded program paints late); the last look past
    // the guard.
    QImage quieta(const QRect& r) const {
        QImage antes, ahora;
        esperarEventos(
            [&] {
                antes = ahora;
                esperarEventos([] { return false; }, std::chrono::milliseconds(250));
                ahora = pruebas::capturarX(x.nombre, r);
                return !ahora.isNull() && ahora == antes;
            },
            std::chrono::seconds(10));
        return ahora;
    }
    static std::optional<bool> clave(const ProgramaEnX& programa, const char* nombre) {
        return Preferencias(programa.archivoDeAjustes()).booleano(nombre);
    }
    // Ctrl+, opens the settings, the keys go to them, and Space picks the crossfade of 400 ms.
    bool cruceDe400PorTeclas(ProgramaEnX& zunar) const {
        return teclas({"ctrl+comma"}) && enfocar(QStringLiteral("Ajustes de Zunar")) &&
               tabHasta(zunar, QStringLiteral("segmentoDeCruce/400 ms")).has_value() && teclas({"space"}) &&
               esperarAjustes(zunar, [](Almacen& a) { return a.cruceMs() == 400; });
    }
    // A crash left from the last run: the program starts with the crash-report question.
    static void dejarUnFallo() {
        std::filesystem::create_directories(Informes::rutaDelUltimoFallo().parent_path());
        std::ofstream(Informes::rutaDelUltimoFallo()) << "señal 11\n";
    }

    ServidorX x{QStringLiteral("1600x1000x24")};
};

const QString kInformes = QStringLiteral("diálogo «Zunar se cerró solo»");

// ---- Main window ----------------------------------------------------------------------------

// Tab puts a visible ring on the profile combo: its 2-px edge differs from the same place once the
// ring has moved on, its middle does not. Ctrl+, opens the settings window.
TEST_F(TecladoXvfb, VentanaPrincipalTabMuestraElFocoYControlComaAbreLosAjustes) {
    ProgramaEnX zunar(x);
    zunar.preparar([](Almacen& a) { a.fijarPerfilId("musica"); });
    const auto ventana = zunar.abrir({QStringLiteral("--ventana")});
    ASSERT_TRUE(ventana.has_value()) << zunar.leer().toStdString();
    ASSERT_TRUE(enfocar(QStringLiteral("Zunar")));

    const auto combo = tabHasta(zunar, QStringLiteral("combo"));
    ASSERT_TRUE(combo.has_value()) << zunar.leer().toStdString();
    const QRect enPantalla = combo->marco.translated(ventana->topLeft());
    const QImage con = quieta(enPantalla);
    const auto siguiente = mover(zunar);
    ASSERT_TRUE(siguiente.has_value());
    ASSERT_NE(siguiente->nombre, QStringLiteral("combo"));
    const QImage sin = quieta(enPantalla);
    ASSERT_EQ(con.size(), sin.size());
    // The mean difference on the edge and in the middle (left of the chevron, right of the name).
    const auto diferencia = [&](QPoint p) {
        const QColor a = con.pixelColor(p), b = sin.pixelColor(p);
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
    };
    double borde = 0;
    int n = 0;
    for (int col = 8; col < con.width() - 8; ++col) {
        borde += diferencia({col, 1}) + diferencia({col, con.height() - 2});
        n += 2;
    }
    borde /= n;
    const double medio = diferencia({con.width() / 2, con.height() / 2});
    EXPECT_GT(borde, 60) << "no ring on the combo's edge";
    EXPECT_LT(medio, 30);

    ASSERT_TRUE(teclas({"ctrl+comma"}));
    EXPECT_TRUE(esperarEventos([&] { return !x.ventanas(QStringLiteral("Ajustes de Zunar")).isEmpty(); },
                               std::chrono::seconds(20)))
        << zunar.leer().toStdString();
    ASSERT_TRUE(zunar.terminar());
}

// ---- Sheets ---------------------------------------------------------------------------------

// "Guardar como preset" from the profile menu by keys: its name field has the keys at once (what
// is typed replaces the offered name), Tab never leaves the card, Return saves.
TEST_F(TecladoXvfb, HojasElCampoTomaLasTeclasTabNoSaleYReturnGuarda) {
    const auto bajadas = bajadasHasta(QStringLiteral("Nuevo preset con la curva actual…"));
    ASSERT_TRUE(bajadas.has_value());
    ProgramaEnX zunar(x);
    zunar.preparar([](Almacen& a) {
        a.fijarPresets({});
        a.fijarPerfilId("musica");
    });
    const auto ventana = zunar.abrir({QStringLiteral("--ventana")});
    ASSERT_TRUE(ventana.has_value()) << zunar.leer().toStdString();
    ASSERT_TRUE(enfocar(QStringLiteral("Zunar")));

    ASSERT_TRUE(tabHasta(zunar, QStringLiteral("combo")).has_value()) << zunar.leer().toStdString();
    ASSERT_TRUE(teclas({"space"}));
    ASSERT_TRUE(
        esperarEventos([&] { return x.ventanas(QStringLiteral("Zunar")).size() == 2; }, std::chrono::seconds(20)))
        << "no menu";
    QStringList abajo;
    for (int i = 0; i < *bajadas; ++i) abajo << QStringLiteral("Down");
    ASSERT_TRUE(teclas(abajo + QStringList{"Return"}));
    ASSERT_TRUE(esperarTraza(zunar, QStringLiteral("ventana: hoja abierta"))) << zunar.leer().toStdString();
    ASSERT_TRUE(esperarEventos([&] { return ultimoFoco(zunar) && ultimoFoco(zunar)->nombre == "campoNombre"; },
                               std::chrono::seconds(10)))
        << zunar.leer().toStdString();

    // Round the card and back to the field: the ring goes only over the sheet's own controls.
    std::vector<QString> camino;
    ASSERT_TRUE(mover(zunar).has_value());
    camino.push_back(ultimoFoco(zunar)->nombre);
    ASSERT_TRUE(tabHasta(zunar, QStringLiteral("campoNombre"), &camino, 10).has_value())
        << "Tab left the sheet: " << zunar.leer().toStdString();
    const std::set<QString> deLaHoja{"campoNombre", "conLaSalida", "usarloAhora", "cerrar", "confirmar"};
    for (const QString& n : camino) EXPECT_TRUE(deLaHoja.count(n)) << n.toStdString();

    ASSERT_TRUE(escribir(QStringLiteral("De teclado")));
    ASSERT_TRUE(teclas({"Return"}));
    ASSERT_TRUE(esperarAjustes(zunar, [](Almacen& a) {
        return a.presets().size() == 1 && a.presets()[0].nombre == "De teclado";
    })) << zunar.leer().toStdString();
    ASSERT_TRUE(zunar.terminar());
}

// ---- Dialogs --------------------------------------------------------------------------------

// The crash-report question: Tab goes round its link and its two buttons only (nothing behind it
// takes the keys), and Return presses the main one, "Mandarlo".
TEST_F(TecladoXvfb, DialogosTabSeQuedaDentroYReturnPulsaElBotonPrincipal) {
    dejarUnFallo();
    ProgramaEnX zunar(x);
    const auto ventana = zunar.abrir({QStringLiteral("--ventana")});
    ASSERT_TRUE(ventana.has_value()) << zunar.leer().toStdString();
    ASSERT_TRUE(esperarTraza(zunar, kInformes)) << zunar.leer().toStdString();
    ASSERT_TRUE(enfocar(QStringLiteral("Zunar")));
    std::set<QString> vistos;
    for (int i = 0; i < 6; ++i) {
        const auto f = mover(zunar);
        ASSERT_TRUE(f.has_value()) << zunar.leer().toStdString();
        vistos.insert(f->nombre);
    }
    EXPECT_EQ(vistos, (std::set<QString>{"enlace", "no", "si"}));
    // Six presses round three controls: the ring is back where it started, on the main button.
    ASSERT_EQ(ultimoFoco(zunar)->nombre, QStringLiteral("si"));
    ASSERT_TRUE(teclas({"Return"}));
    EXPECT_TRUE(
        esperarEventos([&] { return clave(zunar, Informes::clavePreguntado) == true; }, std::chrono::seconds(20)));
    EXPECT_EQ(clave(zunar, Informes::claveActivo), true);
    ASSERT_TRUE(zunar.terminar());
}

// ---- Settings window -------------------------------------------------------------------------

// Space chooses a segment and turns a switch; the arrows and the wheel move a slider; Down and
// Return pick a language from the list; Escape closes the report preview.
TEST_F(TecladoXvfb, AjustesEspacioFlechasRuedaListaYEscape) {
    ProgramaEnX zunar(x);
    zunar.preparar([](Almacen& a) {
        a.fijarCruceMs(200);
        a.fijarSonoridadBaja(0);
        a.fijarIdioma(std::nullopt);
    });
    ASSERT_TRUE(zunar.arrancar({QStringLiteral("--ajustes")})) << zunar.leer().toStdString();
    // Without a tray the main window opens too: the keyboard goes to the settings once both are up.
    ASSERT_TRUE(esperarTraza(zunar, QStringLiteral("ventana: Ajustes de Zunar")));
    ASSERT_TRUE(esperarTraza(zunar, QStringLiteral("ventana: Zunar")));
    ASSERT_TRUE(enfocar(QStringLiteral("Ajustes de Zunar")));

    ASSERT_TRUE(tabHasta(zunar, QStringLiteral("segmentoDeCruce/400 ms")).has_value()) << zunar.leer().toStdString();
    ASSERT_TRUE(teclas({"space"}));
    ASSERT_TRUE(esperarAjustes(zunar, [](Almacen& a) { return a.cruceMs() == 400; })) << zunar.leer().toStdString();

    // The language list opens on Down with its chosen row lit; Down again and Return pick the next.
    ASSERT_TRUE(tabHasta(zunar, QStringLiteral("desplegableDeIdioma/")).has_value()) << zunar.leer().toStdString();
    ASSERT_TRUE(teclas({"Down", "Down", "Return"}));
    ASSERT_TRUE(esperarAjustes(zunar, [](Almacen& a) { return a.idioma() == std::optional<std::string>("es"); }))
        << zunar.leer().toStdString();

    // The report preview: Escape closes it, and Tab reaches the page again.
    ASSERT_TRUE(tabHasta(zunar, QStringLiteral("ver-informes")).has_value()) << zunar.leer().toStdString();
    ASSERT_TRUE(teclas({"space"}));
    ASSERT_TRUE(esperarEventos([&] { return ultimoFoco(zunar) && ultimoFoco(zunar)->nombre == "cerrarLaHoja"; },
                               std::chrono::seconds(10)))
        << zunar.leer().toStdString();
    ASSERT_TRUE(teclas({"Escape"}));
    std::vector<QString> camino;
    ASSERT_TRUE(tabHasta(zunar, QStringLiteral("segmentoDeCruce/400 ms"), &camino).has_value())
        << "the preview stays: " << zunar.leer().toStdString();

    // The sound page: Space turns the loudness on at 70 %, Right adds 5 %, a wheel notch up 5 % more.
    ASSERT_TRUE(teclas({"ctrl+5"}));
    ASSERT_TRUE(tabHasta(zunar, QStringLiteral("interruptorDeSonoridad")).has_value()) << zunar.leer().toStdString();
    ASSERT_TRUE(teclas({"space"}));
    ASSERT_TRUE(esperarAjustes(zunar, [](Almacen& a) { return std::abs(a.sonoridadBaja() - 0.7) < 1e-6; }));
    const auto deslizador = tabHasta(zunar, QStringLiteral("cuantoDeSonoridad"));
    ASSERT_TRUE(deslizador.has_value()) << zunar.leer().toStdString();
    ASSERT_TRUE(teclas({"Right"}));
    ASSERT_TRUE(esperarAjustes(zunar, [](Almacen& a) { return std::abs(a.sonoridadBaja() - 0.75) < 1e-6; }));
    // The slider's row was still coming in when the ring first reached it: its frame is traced again
    // now, out and back, for the wheel to land on it.
    ASSERT_TRUE(mover(zunar).has_value()) << zunar.leer().toStdString();
    const auto deslizadorYa = mover(zunar, QStringLiteral("shift+Tab"));
    ASSERT_TRUE(deslizadorYa.has_value() && deslizadorYa->nombre == QStringLiteral("cuantoDeSonoridad"))
        << zunar.leer().toStdString();
    const auto ajustes = x.ventanas(QStringLiteral("Ajustes de Zunar"));
    ASSERT_EQ(ajustes.size(), 1);
    const QPoint sobre = ajustes[0].topLeft() + deslizadorYa->marco.center();
    ASSERT_TRUE(
        xdotool({"mousemove", QString::number(sobre.x()), QString::number(sobre.y()), "sleep", "0.3", "click", "4"}));
    EXPECT_TRUE(esperarAjustes(zunar, [](Almacen& a) { return std::abs(a.sonoridadBaja() - 0.8) < 1e-6; }))
        << "the wheel at " << sobre.x() << "," << sobre.y() << ": " << zunar.leer().toStdString();
    ASSERT_TRUE(zunar.terminar());
}

// ---- The whole program by keys ------------------------------------------------------------------

// No pointer from start to end: the crash question is answered, a preset is chosen from the
// search, the curve is saved under a new name, a parametric filter is added, and a setting is
// changed in the settings window.
TEST_F(TecladoXvfb, ElProgramaEnteroSinPuntero) {
    const auto bajadas = bajadasHasta(QStringLiteral("Nuevo preset con la curva actual…"));
    ASSERT_TRUE(bajadas.has_value());
    dejarUnFallo();
    ProgramaEnX zunar(x);
    zunar.preparar([](Almacen& a) {
        a.fijarPresets({});
        a.fijarFiltros({});
        a.fijarPerfilId("musica");
        a.fijarCruceMs(200);
    });
    const auto ventana = zunar.abrir({QStringLiteral("--ventana")});
    ASSERT_TRUE(ventana.has_value()) << zunar.leer().toStdString();
    ASSERT_TRUE(esperarTraza(zunar, kInformes)) << zunar.leer().toStdString();
    ASSERT_TRUE(enfocar(QStringLiteral("Zunar")));

    // The dialog: Shift+Tab to "No", Return on it.
    const auto no = mover(zunar, QStringLiteral("shift+Tab"));
    ASSERT_TRUE(no.has_value());
    ASSERT_EQ(no->nombre, QStringLiteral("no"));
    ASSERT_TRUE(teclas({"Return"}));
    ASSERT_TRUE(
        esperarEventos([&] { return clave(zunar, Informes::clavePreguntado) == true; }, std::chrono::seconds(20)));
    EXPECT_EQ(clave(zunar, Informes::claveActivo), false);

    // A preset from the search: Ctrl+K, its name, Return.
    ASSERT_TRUE(teclas({"ctrl+k"}));
    ASSERT_TRUE(
        esperarEventos([&] { return x.ventanas(QStringLiteral("Zunar")).size() == 2; }, std::chrono::seconds(20)));
    ASSERT_TRUE(esperarEventos([&] { return ultimoFoco(zunar) && ultimoFoco(zunar)->nombre == "busqueda"; },
                               std::chrono::seconds(10)))
        << zunar.leer().toStdString();
    ASSERT_TRUE(escribir(QStringLiteral("Voz")));
    ASSERT_TRUE(teclas({"Return"}));
    ASSERT_TRUE(esperarAjustes(zunar, [](Almacen& a) { return a.perfilId() == "voz"; })) << zunar.leer().toStdString();
    // The search had the keyboard in its own window; once it closes, the keyboard goes back to the
    // main window, as a window manager gives it back.
    ASSERT_TRUE(
        esperarEventos([&] { return x.ventanas(QStringLiteral("Zunar")).size() == 1; }, std::chrono::seconds(20)));
    ASSERT_TRUE(enfocar(QStringLiteral("Zunar")));

    // Saved under a new name from the profile menu.
    ASSERT_TRUE(tabHasta(zunar, QStringLiteral("combo")).has_value()) << zunar.leer().toStdString();
    ASSERT_TRUE(teclas({"space"}));
    ASSERT_TRUE(
        esperarEventos([&] { return x.ventanas(QStringLiteral("Zunar")).size() == 2; }, std::chrono::seconds(20)));
    QStringList abajo;
    for (int i = 0; i < *bajadas; ++i) abajo << QStringLiteral("Down");
    ASSERT_TRUE(teclas(abajo + QStringList{"Return"}));
    ASSERT_TRUE(esperarEventos([&] { return ultimoFoco(zunar) && ultimoFoco(zunar)->nombre == "campoNombre"; },
                               std::chrono::seconds(10)))
        << zunar.leer().toStdString();
    ASSERT_TRUE(escribir(QStringLiteral("Voz de teclado")));
    ASSERT_TRUE(teclas({"Return"}));
    ASSERT_TRUE(esperarAjustes(zunar, [](Almacen& a) {
        return a.presets().size() == 1 && a.presets()[0].nombre == "Voz de teclado";
    })) << zunar.leer().toStdString();

    // A parametric filter: the parametric view, the add square, 250 Hz at −3 dB, Return.
    ASSERT_TRUE(tabHasta(zunar, QStringLiteral("tecla-1")).has_value()) << zunar.leer().toStdString();
    ASSERT_TRUE(teclas({"space"}));
    ASSERT_TRUE(tabHasta(zunar, QStringLiteral("agregar")).has_value()) << zunar.leer().toStdString();
    ASSERT_TRUE(teclas({"space"}));
    ASSERT_TRUE(esperarEventos([&] { return ultimoFoco(zunar) && ultimoFoco(zunar)->nombre == "hz"; },
                               std::chrono::seconds(10)))
        << zunar.leer().toStdString();
    ASSERT_TRUE(escribir(QStringLiteral("250")));
    ASSERT_EQ(mover(zunar)->nombre, QStringLiteral("dB"));
    ASSERT_TRUE(teclas({"minus", "3"}));
    ASSERT_TRUE(teclas({"Return"}));
    ASSERT_TRUE(esperarAjustes(zunar, [](Almacen& a) {
        return a.filtros().size() == 1 && a.filtros()[0].hz == 250 && a.filtros()[0].dB == -3;
    })) << zunar.leer().toStdString();

    // A setting: Ctrl+, and the crossfade of 400 ms.
    ASSERT_TRUE(cruceDe400PorTeclas(zunar)) << zunar.leer().toStdString();

    ASSERT_TRUE(zunar.terminar());
    const auto [presets, perfil, filtros] =
        zunar.leerAjustes([](Almacen& a) { return std::tuple(a.presets(), a.perfilId(), a.filtros()); });
    ASSERT_EQ(presets.size(), 1u);
    EXPECT_EQ(perfil, presets[0].id.texto());
    EXPECT_EQ(filtros.size(), 1u);
}

// Every control a pointer changes, by keys alone: the 1 kHz band to +3 dB on the band graph, the
// headroom knob on the side rail, an application's fader to 50 % on the volume tab, a setting; the
// report preview closes with Escape and gives the keys back to the link that opened it; Escape
// closes the settings window.
TEST_F(TecladoXvfb, CadaMandoConTeclas) {
    const auto& hz = Banda::frecuencias();
    const int kHz1 = static_cast<int>(
        std::min_element(hz.begin(), hz.end(), [](double a, double b) { return std::abs(a - 1000) < std::abs(b - 1000); }) -
        hz.begin());
    constexpr const char* kMusica = "org.zunar.simulado.musica";
    ProgramaEnX zunar(x);
    zunar.preparar([](Almacen& a) {
        a.fijarPerfilId("musica");
        a.fijarCruceMs(200);
        a.fijarMargenManual(std::nullopt);
        a.sono(kMusica, "Música");
        auto apps = a.volumenPorApp();
        for (auto& v : apps) {
            v.nivel = 1.0;
            v.ultimaVez = Almacen::Fecha::desde(std::chrono::system_clock::now());
        }
        a.fijarVolumenPorApp(apps);
    });
    const auto ventana = zunar.abrir({QStringLiteral("--ventana")});
    ASSERT_TRUE(ventana.has_value()) << zunar.leer().toStdString();
    ASSERT_TRUE(enfocar(QStringLiteral("Zunar")));

    // The headroom knob: End to 0 dB, Page Down a step of two (stored with the curve, below).
    ASSERT_TRUE(tabHasta(zunar, QStringLiteral("perillaDelMargen"), nullptr, 120).has_value()) << zunar.leer().toStdString();
    ASSERT_TRUE(teclas({"End", "Next"}));

    // The band graph: Left to the first band, Right to 1 kHz, Home to 0 dB, Page Up 3 dB more.
    ASSERT_TRUE(tabHasta(zunar, QStringLiteral("graficaDeBandas"), nullptr, 120).has_value()) << zunar.leer().toStdString();
    QStringList aLaBanda(Banda::cuantas - 1, QStringLiteral("Left"));
    for (int i = 0; i < kHz1; ++i) aLaBanda << QStringLiteral("Right");
    ASSERT_TRUE(teclas(aLaBanda + QStringList{"Home", "Prior"}));
    ASSERT_TRUE(esperarAjustes(zunar, [&](Almacen& a) {
        return a.curva().size() == Banda::cuantas && std::abs(a.curva()[static_cast<std::size_t>(kHz1)] - 3.0) < 1e-6 &&
               a.margenManual() && std::abs(*a.margenManual() + 0.48) < 1e-6;
    })) << zunar.leer().toStdString();

    // The volume tab, and the music's fader from 100 % down five pages.
    ASSERT_TRUE(tabHasta(zunar, QStringLiteral("pestana-Volumen"), nullptr, 120).has_value()) << zunar.leer().toStdString();
    ASSERT_TRUE(teclas({"space"}));
    ASSERT_TRUE(tabHasta(zunar, QStringLiteral("fader:") + kMusica, nullptr, 120).has_value()) << zunar.leer().toStdString();
    ASSERT_TRUE(teclas({"Next", "Next", "Next", "Next", "Next"}));
    ASSERT_TRUE(esperarAjustes(zunar, [](Almacen& a) {
        for (const auto& v : a.volumenPorApp())
            if (v.clave == kMusica) return std::abs(v.nivel - 0.5) < 1e-6;
        return false;
    })) << zunar.leer().toStdString();

    // A setting: the crossfade of 400 ms.
    ASSERT_TRUE(cruceDe400PorTeclas(zunar)) << zunar.leer().toStdString();

    // The report preview: Escape closes it alone, and the link that opened it has the keys again.
    ASSERT_TRUE(tabHasta(zunar, QStringLiteral("ver-informes")).has_value()) << zunar.leer().toStdString();
    ASSERT_TRUE(teclas({"space"}));
    ASSERT_TRUE(esperarEventos([&] { return ultimoFoco(zunar) && ultimoFoco(zunar)->nombre == "cerrarLaHoja"; },
                               std::chrono::seconds(10)))
        << zunar.leer().toStdString();
    ASSERT_TRUE(teclas({"Escape"}));
    EXPECT_TRUE(esperarEventos([&] { return ultimoFoco(zunar) && ultimoFoco(zunar)->nombre == "ver-informes"; },
                               std::chrono::seconds(10)))
        << zunar.leer().toStdString();
    ASSERT_EQ(x.ventanas(QStringLiteral("Ajustes de Zunar")).size(), 1);

    // Escape once more closes the settings window.
    ASSERT_TRUE(teclas({"Escape"}));
    EXPECT_TRUE(esperarEventos([&] { return x.ventanas(QStringLiteral("Ajustes de Zunar")).isEmpty(); },
                               std::chrono::seconds(10)))
        << zunar.leer().toStdString();
    ASSERT_TRUE(zunar.terminar());
}

}  // namespace
}  // namespace zunar
