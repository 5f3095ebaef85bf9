// The profiles menu: global and group modes, the active mark, the preset section and the footers.
#include "Pantallas/Comun/Menus/VistaDeMenu.h"

#include "SistemaDeDiseno/AspectoDeVentana.h"

#include "apoyo/AccionesDePrueba.h"
#include "apoyo/MenuConControlador.h"
#include "apoyo/Retrato.h"

#include <gtest/gtest.h>
#include <QTest>

namespace zunar {
namespace {

using pruebas::AccionesDePrueba;
using pruebas::ahoraDeMenu;
using pruebas::curvaDeMenu;
using pruebas::filasDe;
using pruebas::formaDe;
using pruebas::presetDeMenu;
using V = VistaDeMenu;

// In menu order, since the rows are compared by position. This menu offers six built-ins, fewer
// than the nine of the search menu.
const char* const kDeFabrica[] = {"Plano", "Música", "Voz", "Película", "Juego", "Noche"};

class MenuPerfiles : public pruebas::MenuConControlador {
protected:
    // Three presets, newest first in the strip: measured, from a headphone curve, the user's own.
    void ponerPresets() {
        // The measured preset takes the output in use at the time of the call, so a test that
        // cares about it sets the output first.
        auto medido = presetDeMenu("Sala medida", facade->salida(), 3, 2);
        auto audifonos = presetDeMenu("Mis HD 600", {}, std::nullopt, -2);
        audifonos.fuente = "oratory1990";
        auto propio = presetDeMenu("Mío", {}, std::nullopt, 1);
        medido.creado = ahoraDeMenu();
        audifonos.creado = ahoraDeMenu().mas(-10);
        propio.creado = ahoraDeMenu().mas(-20);
        ids = {medido.id.texto(), audifonos.id.texto(), propio.id.texto()};
        // Stored oldest first, the reverse of what the menu must show, so the expected order can
        // only come from the creation times. ids is in the menu's order: ids[0] is the measured
        // one.
        almacen->fijarPresets({propio, audifonos, medido});
    }
    std::vector<std::string> ids;
};

TEST_F(MenuPerfiles, CabeceraGlobalSegunLoQueSuena) {
    // With no application playing, the header falls back to Spotify.
    const std::pair<std::optional<std::string>, const char*> casos[] = {
        {std::string("Música de Apple"), "cuando suene Música de Apple"}, {std::nullopt, "cuando suene Spotify"}};
    for (const auto& [app, detalle] : casos) {
        facade->fijarAppSonando(app);
        // Built anew on each pass, because an entry made before fijarAppSonando would hold the
        // earlier header.
        const auto e = entrada(Menu::Cual::perfil);
        const auto& c = std::get<V::Cabecera>(e.bloques.front());
        EXPECT_EQ(c.titulo, QStringLiteral("Usar el perfil"));
        EXPECT_EQ(c.detalle, QString::fromUtf8(detalle));
    }
}

TEST_F(MenuPerfiles, FilasDeFabricaSinPresets) {
    facade->fijarPerfil(Perfil::plano());
    const auto e = entrada(Menu::Cual::perfil);
    // No preset: one divider only, before the three footers.
    EXPECT_EQ(formaDe(e), "cffffffsppp");
    const auto filas = filasDe(e);
    ASSERT_EQ(filas.size(), 6u);
    for (std::size_t i = 0; i < filas.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(filas[i].titulo, QString::fromUtf8(kDeFabrica[i]));
        EXPECT_EQ(filas[i].alto, 44);
        EXPECT_TRUE(filas[i].marcaIzquierda);
        EXPECT_FALSE(filas[i].icono);
        // Plano is dimmed and "sin cambios" even while it is the one in use.
        EXPECT_EQ(filas[i].activa, i == 0);
        EXPECT_EQ(filas[i].apagada, i == 0);
        EXPECT_EQ(filas[i].detalle, i == 0 ? QStringLiteral("sin cambios") : QStringLiteral("de fábrica"));
    }
    EXPECT_EQ(filas[4].ganancias, Perfil::juego().ganancias());
    EXPECT_EQ(filas[1].accion, V::Accion::elegirPerfil(Perfil::musica()));
    // Footers are counted from the end, so the index doesn't depend on the rows before them: with
    // 11 blocks, pie(0) is block 8.
    const auto pie = [&](std::size_t i) { return std::get<V::Pie>(e.bloques.at(e.bloques.size() - 3 + i)); };
    EXPECT_EQ(pie(0).texto, QStringLiteral("Nuevo preset con la curva actual…"));
    EXPECT_EQ(pie(0).icono, Icono::plus);
    EXPECT_FALSE(pie(0).conFlecha);
    EXPECT_EQ(pie(1).texto, QStringLiteral("Importar una curva…"));
    EXPECT_EQ(pie(1).icono, Icono::importar);
    EXPECT_FALSE(pie(1).conFlecha);
    EXPECT_EQ(pie(2).texto, QStringLiteral("Buscar la curva de mis audífonos…"));
    EXPECT_EQ(pie(2).icono, Icono::hp);
    EXPECT_TRUE(pie(2).conFlecha);
}

TEST_F(MenuPerfiles, LaSeccionDePresetsYSusDetalles) {
    facade->fijarSalida("Bocinas");
    ponerPresets();
    // A measured preset names the output in use, not the one it was measured with.
    facade->fijarSalida("Bocinas USB");
    // The preset is in use by its id, and its row must be the only marked one of the three.
    facade->fijarPerfil(Perfil(ids[1], "Mis HD 600", curvaDeMenu(-2)));
    const auto e = entrada(Menu::Cual::perfil);
    EXPECT_EQ(formaDe(e), "cffffffsfffsppp");
    const auto filas = filasDe(e);
    ASSERT_EQ(filas.size(), 9u);
    const std::pair<const char*, const char*> esperado[] = {{"Sala medida", "medición · con Bocinas USB"},
                                                            {"Mis HD 600", "curva de audífonos · oratory1990"},
                                                            {"Mío", "propio · con Bocinas USB"}};
    for (std::size_t i = 0; i < 3; ++i) {
        // The six built-ins come first, so the presets start at row 6. All three details are tied
        // to the output in use or to the curve's source; "Mío" was made for no output and still
        // reads "con Bocinas USB", unlike in the search menu.
        const auto& f = filas[6 + i];
        SCOPED_TRACE(i);
        EXPECT_EQ(f.titulo, QString::fromUtf8(esperado[i].first));
        EXPECT_EQ(f.detalle, QString::fromUtf8(esperado[i].second));
        EXPECT_EQ(f.activa, i == 1);
        EXPECT_FALSE(f.apagada);
        EXPECT_EQ(f.alto, 44);
        EXPECT_TRUE(f.marcaIzquierda);
        // Stops here if the action carries no profile, since the next line dereferences it.
        ASSERT_TRUE(f.accion.perfil);
        EXPECT_EQ(f.accion.perfil->id(), ids[i]);
    }
    EXPECT_FALSE(filas[1].activa);
}

TEST_F(MenuPerfiles, ModoDeGrupoYLaMarcaActiva) {
    ponerPresets();
    facade->fijarPerfil(Perfil::voz());
    // Moves the curve away from the one "Voz" brings, so that the "Seguir al global" row can be
    // seen to draw the current gains and not the profile's.
    facade->fijarGanancias(curvaDeMenu(4));
    facade->fijarGrupoEnEdicion(GrupoDeCanales::izquierdo);
    struct Caso {
        const char* nombre;
        FuenteDeGrupo fuente;
        bool global;                        // "Seguir al global" marked
        std::vector<std::string> marcados;  // row titles marked besides it
    };
    // A side with a profile of its own marks that profile. One that follows the global curve, or
    // has a hand-made one, leaves the mark on "Voz", the global profile; only the first of these
    // also marks "Seguir al global".
    const Caso casos[] = {
        {"follows the global curve", FuenteDeGrupo::global(), true, {"Voz"}},
        {"a built-in profile", FuenteDeGrupo::perfil("noche"), false, {"Noche"}},
        {"a preset", FuenteDeGrupo::perfil(ids[2]), false, {"Mío"}},
        {"a hand-made curve", FuenteDeGrupo::aMano(curvaDeMenu(1)), false, {"Voz"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        facade->fijarFuenteDeGrupo({{GrupoDeCanales::izquierdo, c.fuente}});
        const auto e = entrada(Menu::Cual::perfil);
        // Two more blocks than the global menu: the "Seguir al global" row and its divider come
        // right after the header.
        EXPECT_EQ(formaDe(e), "cfsffffffsfffsppp");
        const auto& cab = std::get<V::Cabecera>(e.bloques.front());
        EXPECT_EQ(cab.titulo, QStringLiteral("Izquierdo"));
        EXPECT_EQ(cab.detalle, QStringLiteral("qué curva lleva este lado"));
        const auto filas = filasDe(e);
        EXPECT_EQ(filas[0].titulo, QStringLiteral("Seguir al global"));
        EXPECT_EQ(filas[0].detalle, QStringLiteral("obedece las reglas, como los demás"));
        EXPECT_EQ(filas[0].ganancias, curvaDeMenu(4));
        EXPECT_EQ(filas[0].alto, 44);
        EXPECT_TRUE(filas[0].marcaIzquierda);
        EXPECT_EQ(filas[0].accion, V::Accion::seguirAlGlobalEn(GrupoDeCanales::izquierdo));
        EXPECT_EQ(filas[0].activa, c.global);
        std::vector<std::string> marcados;
        // Starts at 1 because row 0 is "Seguir al global", checked apart through c.global.
        for (std::size_t i = 1; i < filas.size(); ++i)
            if (filas[i].activa) marcados.push_back(filas[i].titulo.toStdString());
        EXPECT_EQ(marcados, c.marcados);
    }
}

// ---- Clicks ---------------------------------------------------------------------------------

struct Clics {
    AccionesDePrueba acciones;
    std::unique_ptr<V> vista;

    explicit Clics(V::Entrada e) {
        // Captures this, as the other two callbacks do, so the object has to stay where it was
        // built.
        V::Abridor abridor{[this](const Perfil& p) { acciones.llamadas.push_back("abridor elegir " + p.id()); },
                           [this] { acciones.llamadas.push_back("todasLasSalidas"); },
                           [this] { acciones.llamadas.push_back("cerrar"); }};
        vista = std::make_unique<V>(std::move(e), acciones, abridor);
        vista->resize(vista->sizeHint());
        vista->show();
    }
    std::vector<std::string> clic(std::size_t i) {
        // Cleared first, so the result holds just what this click caused.
        acciones.llamadas.clear();
        // i counts every element, header and dividers included, so adding a block to the menu
        // shifts the indices used by callers.
        QTest::mouseClick(vista.get(), Qt::LeftButton, {}, vista->modelo().elementos.at(i).marco.center().toPoint());
        return acciones.llamadas;
    }
};

using Llamadas = std::vector<std::string>;

TEST_F(MenuPerfiles, CadaClicLlevaASuAccion) {
    facade->fijarGrupoEnEdicion(GrupoDeCanales::izquierdo);
    // No presets are stored by this test, which keeps the indices fixed: 1 is the global row, 3 to
    // 8 the built-ins and 10 to 12 the footers.
    Clics c(entrada(Menu::Cual::perfil));  // header, global, divider, 6 rows, divider, 3 footers
    EXPECT_EQ(c.clic(0), Llamadas{});
    EXPECT_EQ(c.clic(1), (Llamadas{"fijar izquierdo global", "cerrar"}));
    // Index 8 is the sixth built-in, "Noche". The card only hands the pick to the opener; unlike
    // the global row, it makes no "cerrar" call of its own.
    EXPECT_EQ(c.clic(8), (Llamadas{"abridor elegir noche"}));
    // The footers clear the menu record and close the panel before their sheet or file dialog
    // opens: either would sit under it.
    EXPECT_EQ(c.clic(10), (Llamadas{"fijarMenu ninguno", "cerrar", "fijarHoja guardarPreset"}));
    EXPECT_EQ(c.clic(11), (Llamadas{"fijarMenu ninguno", "cerrar", "importarCurva"}));
    EXPECT_EQ(c.clic(12), (Llamadas{"fijarMenu ninguno", "cerrar", "fijarHoja buscarAudifonos"}));
}

// A plain test without the fixture, as the entry has to be built from a null controller.
TEST(MenuPerfilesSinControlador, MusicaMarcadaYLosPiesNoHacenNada) {
    const auto e = V::entradaDe(Menu::Cual::perfil, nullptr);
    EXPECT_FALSE(e.conControlador);
    EXPECT_EQ(formaDe(e), "cffffffsppp");
    const auto& cab = std::get<V::Cabecera>(e.bloques.front());
    EXPECT_EQ(cab.titulo, QStringLiteral("Usar el perfil"));
    EXPECT_EQ(cab.detalle, QStringLiteral("cuando suene Spotify"));
    std::vector<bool> activas;
    for (const auto& f : filasDe(e)) activas.push_back(f.activa);
    // With no profile in use to compare with, "Música" is marked by default.
    EXPECT_EQ(activas, (std::vector<bool>{false, true, false, false, false, false}));
    Clics c(e);
    // With no divider after the header, the footers sit at 8 to 10 here. They need a controller,
    // so a click records nothing, not even "cerrar".
    for (std::size_t i : {8u, 9u, 10u}) EXPECT_EQ(c.clic(i), Llamadas{});
    EXPECT_EQ(c.clic(2), (Llamadas{"abridor elegir musica"}));  // the opener's pick still runs
}

// ---- Pictures -------------------------------------------------------------------------------

TEST_F(MenuPerfiles, Retratos) {
    const auto retratar = [](V::Entrada e, const QString& nombre) {
        AccionesDePrueba acciones;
        // The opener is left empty, which is enough here because the picture involves no click.
        V vista(std::move(e), acciones, {});
        AspectoDeVentana::fijar(&vista, Aspecto::oscuro);
        // The height depends on the entry's rows, so the card is sized before the picture is
        // taken; the width stays 320 for every variant.
        vista.resize(vista.sizeHint());
        const QImage imagen = pruebas::retratar(vista, nombre);
        EXPECT_EQ(imagen.width(), 320);
        return imagen;
    };
    facade->fijarPerfil(Perfil::musica());
    facade->fijarAppSonando(std::string("Spotify"));
    retratar(entrada(Menu::Cual::perfil), QStringLiteral("perfiles-global"));
    // Set before ponerPresets(), which gives the measured preset this output.
    facade->fijarSalida("Bocinas");
    ponerPresets();
    // ids is filled by the call above, so this line can't come before it.
    facade->fijarPerfil(Perfil(ids[0], "Sala medida", curvaDeMenu(2)));
    retratar(entrada(Menu::Cual::perfil), QStringLiteral("perfiles-con-presets"));
    facade->fijarGrupoEnEdicion(GrupoDeCanales::izquierdo);
    // The side has its own profile while "Sala medida" stays the global one, so the picture shows
    // the mark on "Noche".
    facade->fijarFuenteDeGrupo({{GrupoDeCanales::izquierdo, FuenteDeGrupo::perfil("noche")}});
    retratar(entrada(Menu::Cual::perfil), QStringLiteral("perfiles-grupo"));
}

}  // namespace
}  // namespace zunar
