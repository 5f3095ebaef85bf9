// The console form: chip fitting, the footer's data, the output icon, comparing, band moves, the
// search key and the overflow chip, and the pictures.
#include "Pantallas/VentanaPrincipal/ConsolaChica.h"

#include "Pantallas/Comun/Menus/MenuFlotante.h"
#include "Pantallas/Comun/Menus/VistaDeMenu.h"

#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "SistemaDeDiseno/Retratos.h"

#include "apoyo/Esperas.h"
#include "apoyo/MenuConControlador.h"
#include "apoyo/Retrato.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QFontMetricsF>
#include <QTest>

namespace zunar {
namespace {

using pruebas::presetDeMenu;

std::vector<Perfil> perfiles(std::initializer_list<const char*> nombres) {
    std::vector<Perfil> r;
    for (const char* n : nombres) r.emplace_back(n, n, std::vector<double>(32, 0.0));
    return r;
}

// Every name 10 per letter: "ab" is 20, so its chip takes 43 of the row.
double diezPorLetra(const QString& nombre) { return 10.0 * static_cast<double>(nombre.size()); }

// A chip costs its name's width plus 23, and a chip that is not the last of the total must also
// leave 46 for the overflow chip. Chips are taken in order until one does not fit. Width 122 with
// a total of 4: 43 + 33 + 46 = 122 takes two, while a third would need 139 + 46 = 185.
TEST(ConsolaChicaCuantasCaben, CasosDelBorde) {
    struct Caso {
        const char* nombre;
        std::vector<Perfil> lista;
        double ancho;
        int total;
        int esperado;
    };
    const auto tres = perfiles({"ab", "a", "abcd"});  // chips of 43, 33, 63: 139 in all
    // The ten-letter name makes a chip of 100 + 23 = 123. Alone it fits in 123; when a second
    // profile exists it needs 123 + 46 = 169, so a width of 168 shows none.
    const Caso casos[] = {
        {"nothing to show", {}, 300, 0, 0},
        {"all listed, the last reserves nothing: exactly their sum", tres, 139, 3, 3},
        {"one short of the sum", tres, 138, 3, 2},
        {"a sum equal to the width still fits (43 + 33 + 46 = 122)", tres, 122, 4, 2},
        {"one less and the second stops", tres, 121, 4, 1},
        {"first name wider than the width less 23, total 1", perfiles({"abcdefghij"}), 122, 1, 0},
        {"the same name just fits", perfiles({"abcdefghij"}), 123, 1, 1},
        {"first name wider than the width less 69 when more exist", perfiles({"abcdefghij"}), 168, 2, 0},
        {"list shorter than the total: the overflow is still reserved", tres, 139 + 46, 9, 3},
        {"list shorter than the total, one short", tres, 139 + 45, 9, 2},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(ConsolaChica::cuantasCaben(c.lista, c.ancho, c.total, diezPorLetra), c.esperado);
    }
}

// No measuring function is passed here, so the default one must agree with the real advances of
// the chip font, accents included.
TEST(ConsolaChicaCuantasCaben, MideEnLaCaraDeLasFichas) {
    const auto lista = perfiles({"Música", "Película", "Noche"});
    const QFontMetricsF m(ConsolaChica::fuenteDeFicha());
    EXPECT_EQ(ConsolaChica::fuenteDeFicha(), Fichas::Tipo::texto(10.5, Fichas::Tipo::Peso::semi));
    double suma = 0;
    for (const auto& p : lista) suma += m.horizontalAdvance(QString::fromStdString(p.nombre())) + 23;
    EXPECT_EQ(ConsolaChica::cuantasCaben(lista, suma, 3), 3);
    // Half a point less drops the last chip. Two remain because the chip given up is wider than
    // the 46 reserved in its place by at least that half point.
    EXPECT_EQ(ConsolaChica::cuantasCaben(lista, suma - 0.5, 3), 2);
}

TEST(ConsolaChicaVolumen, MitadesLejosDelCero) {
    // Halves round up: 0.625 is 62.5, shown as 63 where rounding to even would give 62, and 0.005
    // is 0.5, shown as 1. Below the half, 0.004 stays at 0.
    const std::pair<double, const char*> casos[] = {
        {0.625, "63 %"}, {0.0, "0 %"}, {0.004, "0 %"}, {0.005, "1 %"}, {1.0, "100 %"}};
    for (const auto& [v, texto] : casos) EXPECT_EQ(ConsolaChica::textoDeVolumen(v), QString::fromUtf8(texto)) << v;
}

// Forms built by consola() get an opener that records each menu request instead of showing a menu,
// so a test can read which menu was asked for and over which rectangle.
class ConsolaChicaPrueba : public pruebas::MenuConControlador {
protected:
    struct Apertura {
        Menu::Cual cual;
        QRectF ancla;
    };
    // The opener captures this fixture, so the form must not outlive the test. With mostrar false
    // the form is sized but stays hidden, and no anchor is reported.
    std::unique_ptr<ConsolaChica> consola(QSize tamano = {859, 560}, bool mostrar = true) {
        auto c = std::make_unique<ConsolaChica>(
            *facade, [this](Menu::Cual cual, const QRectF& r, ZunarFacade&, MenuFlotante::Lado lado, bool deGrupo) {
                EXPECT_EQ(lado, MenuFlotante::Lado::izquierda);
                EXPECT_FALSE(deGrupo);
                aperturas.push_back({cual, r});
            });
        c->resize(tamano);
        if (mostrar) c->show();
        return c;
    }
    template <typename T = QWidget>
    static T* hijo(const QWidget& w, const char* nombre) {
        return w.findChild<T*>(QString::fromUtf8(nombre));
    }
    // A null string means the datum is not in the footer; otherwise the text is read from the
    // accessible name of its "valor" child.
    static QString valorDe(const QWidget& c, const char* dato) {
        auto* d = hijo(c, dato);
        return d == nullptr ? QString() : hijo(*d, "valor")->accessibleName();
    }
    std::vector<Apertura> aperturas;
};

TEST_F(ConsolaChicaPrueba, DatosDelPie) {
    facade->fijarVolumen(0.625);
    facade->fijarMedidoALaFuerza(false);
    auto c = consola();
    EXPECT_EQ(valorDe(*c, "vol"), QStringLiteral("63 %"));
    // Without a measurement the room datum is not built at all, rather than shown empty.
    EXPECT_EQ(hijo(*c, "cuarto"), nullptr);
    facade->fijarVolumen(0);
    facade->fijarMedidoALaFuerza(true);  // a measurement summary for the output in use
    // The footer changes in later events and the datum appears as a new widget, so it is looked up
    // again on each try. A failure stops the test, because the next lines read that widget.
    ASSERT_TRUE(pruebas::esperarEventos([&] { return hijo(*c, "cuarto") != nullptr; }));
    EXPECT_EQ(valorDe(*c, "vol"), QStringLiteral("0 %"));
    EXPECT_EQ(valorDe(*c, "cuarto"), QString::fromStdString(facade->resumenDeMedicion()->cifra));
}

// The icon comes from the list entry whose name equals the output in use. "Bocinas del cuarto" is
// not in the list, so the icon falls back to Icono::spk.
TEST_F(ConsolaChicaPrueba, IconoDeLaSalida) {
    facade->fijarSalida("Audífonos USB");
    facade->fijarListaDeSalidas({pruebas::salidaDeMenu(1, "Audífonos USB", "usb", Icono::hp)});
    auto c = consola();
    EXPECT_EQ(hijo(*c, "salida")->property("icono").toInt(), static_cast<int>(Icono::hp));
    EXPECT_EQ(hijo(*c, "salida")->height(), 26);
    facade->fijarSalida("Bocinas del cuarto");
    ASSERT_TRUE(pruebas::esperarEventos(
        [&] { return hijo(*c, "salida")->property("icono").toInt() == static_cast<int>(Icono::spk); }));
    EXPECT_EQ(hijo(*c, "combo")->height(), 28);
}

TEST_F(ConsolaChicaPrueba, FichasYLaDeMas) {
    almacen->fijarPresets({presetDeMenu("Mío", {}), presetDeMenu("Tarde", {})});
    auto c = consola();
    ASSERT_TRUE(pruebas::esperarEventos([&] { return hijo(*c, "ficha") != nullptr; }));
    const auto fichas = hijo(*c, "fichas")->findChildren<QAbstractButton*>(QStringLiteral("ficha"));
    const int total = static_cast<int>(Perfil::deFabrica().size()) + 2;
    // Recomputes the fit from the row's laid-out width, so no count is tied to one font or
    // platform. If 4 of 10 fitted, the overflow chip would read +6.
    const int n = ConsolaChica::cuantasCaben(facade->perfilesDeLaTira(), hijo(*c, "fichas")->width(), total);
    EXPECT_EQ(static_cast<int>(fichas.size()), n);
    for (auto* f : fichas) EXPECT_EQ(f->height(), 24);
    EXPECT_EQ(hijo(*c, "fichaDeMas")->accessibleName(), QStringLiteral("+%1").arg(total - n));
    // A chip picks its profile.
    ASSERT_FALSE(fichas.empty());
    // Copied before the click, so the comparison does not depend on what picking does to the
    // strip.
    const Perfil primero = facade->perfilesDeLaTira().front();
    QTest::mouseClick(fichas.front(), Qt::LeftButton);
    EXPECT_EQ(facade->perfil().id(), primero.id());
}

TEST_F(ConsolaChicaPrueba, ComparandoLaGraficaVaPlanaYNoEscribe) {
    facade->fijarPerfil(Perfil::musica());
    facade->fijarGanancias(Perfil::musica().ganancias());
    auto c = consola();
    auto campos = c->camposDeBandas();
    EXPECT_FALSE(campos.apagada);
    EXPECT_TRUE(campos.compacta);
    EXPECT_EQ(campos.pad, QPointF(22, 7));
    EXPECT_EQ(campos.rango, 12);
    EXPECT_TRUE(campos.referencias.empty());
    // A band drag moves the controller's band.
    campos.alMover(4, 5.5);
    EXPECT_DOUBLE_EQ(facade->ganancias()[4], 5.5);
    // Band 4 is 5.5 here, so this snapshot differs from the flat profile and from both writes
    // tried below.
    const auto real = facade->ganancias();
    facade->fijarComparando(true);
    campos = c->camposDeBandas();
    EXPECT_TRUE(campos.apagada);
    // While comparing, the graph reads the flat profile although the controller still holds the
    // real gains.
    EXPECT_EQ(campos.ganancias(), Perfil::plano().ganancias());
    campos.alMover(4, -3);
    campos.fijarGanancias(std::vector<double>(32, 1.0));
    EXPECT_EQ(facade->ganancias(), real);  // the ruling: writes while comparing are dropped
    EXPECT_EQ(c->grafica()->campos().apagada, true);
}

TEST_F(ConsolaChicaPrueba, CtrlKYLaDeMasAbrenLaBusquedaSoloConAncla) {
    almacen->fijarPresets({presetDeMenu("Mío", {})});
    // Not shown: no anchor has reported.
    auto c = consola({500, 400}, false);
    // The overflow chip exists even in a form that was not shown, so its click below really
    // exercises the missing anchor.
    ASSERT_NE(hijo(*c, "fichaDeMas"), nullptr);
    EXPECT_TRUE(c->anclas().empty());
    c->teclaDeBusqueda()->activated();
    QTest::mouseClick(hijo<QAbstractButton>(*c, "fichaDeMas"), Qt::LeftButton);
    QTest::mouseClick(hijo<QAbstractButton>(*c, "combo"), Qt::LeftButton);
    EXPECT_TRUE(aperturas.empty());  // nothing before the anchors
    const QRectF perfil(40, 60, 200, 28), salida(40, 500, 150, 26);
    // Sets by hand what the reporters give once the form is on screen. The two rectangles differ,
    // so a menu opened from the wrong one is noticed.
    c->fijarAncla(QStringLiteral("perfil"), perfil);
    c->fijarAncla(QStringLiteral("salida"), salida);
    c->teclaDeBusqueda()->activated();
    QTest::mouseClick(hijo<QAbstractButton>(*c, "fichaDeMas"), Qt::LeftButton);
    QTest::mouseClick(hijo<QAbstractButton>(*c, "combo"), Qt::LeftButton);
    QTest::mouseClick(hijo<QAbstractButton>(*c, "salida"), Qt::LeftButton);
    // In order: shortcut, overflow chip, combo, output. The overflow chip asks for the search over
    // the "perfil" anchor, not over itself, and the combo asks for the plain profile menu.
    ASSERT_EQ(aperturas.size(), 4u);
    EXPECT_EQ(aperturas[0].cual, Menu::Cual::buscarPreset);
    EXPECT_EQ(aperturas[0].ancla, perfil);
    EXPECT_EQ(aperturas[1].cual, Menu::Cual::buscarPreset);
    EXPECT_EQ(aperturas[1].ancla, perfil);
    EXPECT_EQ(aperturas[2].cual, Menu::Cual::perfil);
    EXPECT_EQ(aperturas[3].cual, Menu::Cual::salida);
    EXPECT_EQ(aperturas[3].ancla, salida);
    EXPECT_EQ(c->teclaDeBusqueda()->key(), QKeySequence(Qt::CTRL | Qt::Key_K));
}

TEST_F(ConsolaChicaPrueba, Retratos) {
    // Static state, put back at the end. The checks in between are EXPECT, which do not return
    // early, so a failed one still reaches the reset.
    Retratos::fijarEnCurso(true);
    almacen->fijarPresets({presetDeMenu("Mi sala", std::string("Bocinas"), 2), presetDeMenu("Tarde", {})});
    facade->fijarSalida("Bocinas");
    facade->fijarPerfil(Perfil::musica());
    facade->fijarGanancias(Perfil::musica().ganancias());
    facade->fijarVolumen(0.625);
    const auto retratar = [&](QSize tamano, const QString& nombre) {
        auto c = consola(tamano);
        AspectoDeVentana::fijar(c.get(), Aspecto::oscuro);
        // The condition is never met, so this just runs the event loop for 50 ms before the
        // picture.
        pruebas::esperarEventos([] { return false; }, std::chrono::milliseconds(50));
        const QImage imagen = pruebas::retratar(*c, nombre);
        EXPECT_EQ(imagen.size(), tamano);
    };
    retratar({859, 560}, QStringLiteral("consola"));
    facade->fijarComparando(true);
    retratar({859, 560}, QStringLiteral("consola-comparando"));
    facade->fijarComparando(false);
    // Moving one band makes the gains differ from the chosen profile, which gives the edited
    // picture.
    facade->mover(10, 6);
    retratar({859, 560}, QStringLiteral("consola-editado"));
    retratar({520, 420}, QStringLiteral("consola-angosta"));
    Retratos::fijarEnCurso(false);
}

}  // namespace
}  // namespace zunar

namespace zunar {
namespace {

// The program's own opener: Ctrl+K opens the search card under the combo, typing and Return
// pick the profile, the card closes and the combo reads the new name.
TEST_F(ConsolaChicaPrueba, BuscarYElegirDeVerdad) {
    // No opener is passed, so the form uses its own, which shows the menu in the shared
    // MenuFlotante.
    ConsolaChica c(*facade);
    c.resize(859, 560);
    c.show();
    c.activateWindow();
    // The combo's anchor, as its reporter gives it once the window is on screen.
    ASSERT_TRUE(pruebas::esperarEventos([&] { return c.anclas().count(QStringLiteral("perfil")) == 1; }));
    const QRectF ancla = c.anclas().at(QStringLiteral("perfil"));
    c.teclaDeBusqueda()->activated();
    ASSERT_NE(MenuFlotante::compartido().panel(), nullptr);
    QWidget* panel = MenuFlotante::compartido().panel();
    EXPECT_EQ(panel->width(), 320);
    EXPECT_EQ(panel->x(), static_cast<int>(ancla.x()));
    EXPECT_GE(panel->y(), static_cast<int>(ancla.bottom()));
    auto* menu = panel->findChild<VistaDeMenu*>();
    ASSERT_NE(menu, nullptr);
    // Typing begins once the field reports focus, which may take further events.
    ASSERT_TRUE(pruebas::esperarEventos([&] { return menu->campoEnfocado(); }));
    QTest::keyClicks(menu->campo(), QStringLiteral("noche"));
    QTest::keyClick(menu->campo(), Qt::Key_Return);
    // The card may close some events after Return. The panel and menu pointers are not used past
    // this point.
    ASSERT_TRUE(pruebas::esperarEventos([] { return MenuFlotante::compartido().panel() == nullptr; }));
    EXPECT_EQ(facade->perfil().id(), "noche");
    ASSERT_TRUE(pruebas::esperarEventos(
        [&] { return c.findChild<QWidget*>(QStringLiteral("combo"))->accessibleName() == QStringLiteral("Noche"); }));
}

}  // namespace
}  // namespace zunar
