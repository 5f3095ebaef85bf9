/*
 * Drives a Regleta strip inside a frameless window and checks both directions: state set on the
 * controller must reach the widgets, and clicks must reach a recorder of actions. The fixture sets
 * the profile and volume, builds the strip, shows the window and waits for the two anchors that
 * menus open from. Controller changes arrive through a queued refresh, so the tests run the event
 * loop between a change and the reading of its effect. The floating menu is shared between tests,
 * so the fixture closes it after each one. A separate test covers a strip that has no anchors.
 */
#include "Pantallas/VentanaPrincipal/Regleta.h"

#include "Dominio/Perfil.h"
#include "Negocio/Almacen/Almacen.h"
#include "Negocio/Apariencia.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Pantallas/Comun/Menus/MenuFlotante.h"
#include "Plataforma/Preferencias.h"
#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "SistemaDeDiseno/EqBadge.h"
#include "SistemaDeDiseno/EqBoton.h"
#include "SistemaDeDiseno/EqCurva.h"
#include "SistemaDeDiseno/FondoAlPasar.h"

#include "apoyo/AccionesDePrueba.h"
#include "apoyo/Esperas.h"
#include "apoyo/Puntero.h"
#include "apoyo/Retrato.h"
#include "apoyo/ControladorDePrueba.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QTest>
#include <QVBoxLayout>

#include <cstdlib>
#include <filesystem>

namespace zunar {
namespace {

using pruebas::AccionesDePrueba;

// The children of a type by their dynamic type: these widgets carry no meta-object of their own.
template <class T>
std::vector<T*> deTipo(const QObject* raiz) {
    // Starts from the QObject descendants at any depth and keeps those the cast accepts, so a
    // subclass of T counts too. findChildren<T*> goes by meta-object and could not tell T from its
    // base.
    std::vector<T*> r;
    for (QObject* o : raiz->findChildren<QObject*>())
        if (auto* t = dynamic_cast<T*>(o)) r.push_back(t);
    return r;
}

class RegletaPrueba : public pruebas::ConControlador<> {
protected:
    void SetUp() override {
        abrirControlador("regleta.json");
        facade->elegir(Perfil::musica());
        facade->fijarVolumen(0.4);
        acciones = std::make_shared<AccionesDePrueba>();
        ventana = std::make_unique<QWidget>(nullptr, Qt::Tool | Qt::FramelessWindowHint);
        auto* capa = new QVBoxLayout(ventana.get());
        capa->setContentsMargins(0, 0, 0, 0);
        // The layout hands the strip to the window, which owns and deletes it; the member is a
        // plain pointer into that tree.
        regleta = new Regleta(*facade, acciones);
        capa->addWidget(regleta);
        ventana->resize(700, 200);
        ventana->move(300, 60);
        AspectoDeVentana::fijar(ventana.get(), Aspecto::oscuro);
        ventana->show();
        // The anchors come only after the window is shown and laid out. If they do not come, this
        // fatal check keeps the test body from running.
        ASSERT_TRUE(pruebas::esperarEventos([&] { return regleta->anclas().size() == 2; }));
    }
    void TearDown() override { MenuFlotante::compartido().cerrar(); }

    template <class T = QWidget>
    T* hijo(const char* nombre) const {
        return regleta->findChild<T*>(QString::fromLatin1(nombre));
    }
    // Lets the queued refresh after a controller change run (and the curve's 0.2 s change end).
    void asentar(int ms = 30) {
        // The condition is never met, so the loop runs for the whole time given. Callers that take
        // pictures pass more than the default, to let the curve come to rest.
        pruebas::esperarEventos([] { return false; }, std::chrono::milliseconds(ms));
    }

    std::shared_ptr<AccionesDePrueba> acciones;
    std::unique_ptr<QWidget> ventana;
    Regleta* regleta = nullptr;
};

TEST_F(RegletaPrueba, LaCurvaCompara) {
    auto* curva = hijo<QAbstractButton>("curva");
    ASSERT_NE(curva, nullptr);
    EXPECT_EQ(curva->size(), QSize(112, 40));
    EXPECT_EQ(curva->toolTip(), QStringLiteral("Oír sin ecualizar"));
    QTest::mouseClick(curva, Qt::LeftButton);
    // The click is only recorded and the controller stays as it was, which is why the gains below
    // are still the profile's and comparing is then set directly.
    EXPECT_EQ(acciones->llamadas, (std::vector<std::string>{"fijarComparando true"}));

    ASSERT_EQ(deTipo<EqCurva>(curva).size(), 1u);
    auto* vista = deTipo<EqCurva>(curva)[0];
    EXPECT_EQ(vista->campos().ganancias, Perfil::musica().ganancias());
    EXPECT_FALSE(vista->campos().apagada);
    EXPECT_EQ(vista->campos().rango, 12);
    EXPECT_EQ(vista->campos().pad, QPointF(6, 7));
    EXPECT_TRUE(vista->campos().area);
    const QImage antes = curva->grab().toImage();

    facade->fijarComparando(true);
    asentar();
    EXPECT_EQ(vista->campos().ganancias, Perfil::plano().ganancias());
    EXPECT_TRUE(vista->campos().apagada);
    // The tag shows; the border turns amber at half strength.
    const QImage comparando = curva->grab().toImage();
    // The box is 112 wide, so (56, 0) is the middle of its top border. Amber has clearly more red
    // than blue; the same point before comparing was close to grey.
    const QColor borde = comparando.pixelColor(56, 0);
    EXPECT_GT(borde.red(), borde.blue() + 20) << borde.name().toStdString();
    EXPECT_LT(std::abs(antes.pixelColor(56, 0).red() - antes.pixelColor(56, 0).blue()), 10);
    auto* etiqueta = hijo("sinEq");
    ASSERT_NE(etiqueta, nullptr);
    EXPECT_TRUE(etiqueta->isVisible());
    // Amber text on the faint amber, centred in the box.
    EXPECT_EQ(etiqueta->geometry().center().x(), 56 - (etiqueta->width() % 2 == 0 ? 1 : 0));
    // It stands above the flat curve, which runs along the box's middle: no curve ink under it.
    EXPECT_LT(etiqueta->geometry().bottom(), 40 / 2 - 1);
    EXPECT_GE(etiqueta->geometry().top(), 1);

    facade->fijarComparando(false);
    asentar();
    EXPECT_EQ(vista->campos().ganancias, Perfil::musica().ganancias());
    EXPECT_FALSE(etiqueta->isVisible());
}

TEST_F(RegletaPrueba, ElBotonDelPerfil) {
    auto* perfil = hijo<QAbstractButton>("perfil");
    ASSERT_NE(perfil, nullptr);
    // The layout room (its fill reaches 9 pt beyond at each side) stays in 150…240.
    EXPECT_GE(perfil->width() - 18, 150);
    // With the 18 added back, the widget itself is 168 to 258 wide.
    EXPECT_LE(perfil->width() - 18, 240);
    EXPECT_EQ(hijo("insignia") != nullptr, facade->insigniaVisible().has_value());

    auto* chevron = hijo("chevron");
    ASSERT_EQ(deTipo<FondoAlPasar>(perfil).size(), 1u);
    auto* fondo = deTipo<FondoAlPasar>(perfil)[0];
    const QPoint antes = chevron->mapTo(regleta, QPoint());
    // The chevron's own strokes, without what is behind it.
    auto trazos = [&] {
        // Empty render flags leave out the window background and the children, so on a transparent
        // image only the chevron's own paint has alpha.
        QImage im(chevron->size(), QImage::Format_ARGB32_Premultiplied);
        im.fill(Qt::transparent);
        chevron->render(&im, QPoint(), QRegion(), QWidget::RenderFlags());
        return im;
    };
    const QImage quieto = trazos();
    pruebas::entrar(perfil);
    EXPECT_TRUE(regleta->encimaDelPreset());
    EXPECT_TRUE(pruebas::esperarEventos([&] { return fondo->relleno().alpha() > 0; }));
    // The chevron moves 3 pt right and turns fully opaque; its place stays.
    EXPECT_EQ(chevron->mapTo(regleta, QPoint()), antes);
    const QImage encima = trazos();
    // The first column holding ink, against the strongest ink of the picture (the opacity differs).
    auto primeraColumna = [](const QImage& im) {
        // Half of the strongest alpha is the threshold, so the fainter chevron at rest and the
        // opaque one are measured alike: with a maximum of 100 a pixel counts from alpha 51, with
        // 255 from 128. A blank picture gives -1.
        int maximo = 0;
        for (int x = 0; x < im.width(); ++x)
            for (int y = 0; y < im.height(); ++y) maximo = std::max(maximo, qAlpha(im.pixel(x, y)));
        for (int x = 0; x < im.width(); ++x)
            for (int y = 0; y < im.height(); ++y)
                if (qAlpha(im.pixel(x, y)) * 2 > maximo) return x;
        return -1;
    };
    // The widget has not moved, so the shift is in the painting. Two blank pictures would give 0
    // and fail.
    EXPECT_EQ(primeraColumna(encima) - primeraColumna(quieto), 3);
    asentar(300);
    pruebas::retratar(*regleta, QStringLiteral("regleta-encima"));
    pruebas::salir(perfil);
    EXPECT_FALSE(regleta->encimaDelPreset());

    // A long name and reason give up width first: the curve and the output keep their size.
    facade->elegir(Perfil("largo", std::string(120, 'n'), Perfil::musica().ganancias()));
    asentar();
    ventana->resize(700, 200);
    asentar();
    // Room is plentiful at 700, so the 120-letter name takes the button to its top of 240. At 340
    // it gives way toward 150, while the curve keeps its 112.
    EXPECT_EQ(perfil->width() - 18, 240);
    ventana->resize(340, 200);
    asentar();
    EXPECT_EQ(hijo("curva")->width(), 112);
    EXPECT_GE(perfil->width() - 18, 150);
    EXPECT_LT(perfil->width() - 18, 200);
    EXPECT_EQ(hijo("nombre")->width() < QFontMetrics(hijo("nombre")->font()).horizontalAdvance(QString(120, 'n')),
              true);
}

TEST_F(RegletaPrueba, EditadoMuestraGuardar) {
    auto* guardar = hijo<EqBoton>("guardar");
    ASSERT_NE(guardar, nullptr);
    EXPECT_FALSE(guardar->isVisible());
    facade->mover(3, 5.0);
    ASSERT_TRUE(facade->editado());
    asentar();
    EXPECT_TRUE(guardar->isVisible());
    EXPECT_EQ(guardar->toolTip(), QStringLiteral("Guardar como preset"));
    EXPECT_NE(dynamic_cast<EqBadge*>(hijo("insignia")), nullptr);  // "SIN GUARDAR"
    QTest::mouseClick(guardar, Qt::LeftButton);
    EXPECT_EQ(acciones->llamadas, (std::vector<std::string>{"fijarHoja guardarPreset"}));
    // The click above only recorded the request for the sheet and saved nothing, so choosing a
    // profile is what ends the edited state.
    facade->elegir(Perfil::musica());
    asentar();
    EXPECT_FALSE(guardar->isVisible());
}

TEST_F(RegletaPrueba, LaSalidaYElVolumen) {
    auto* salida = hijo<QAbstractButton>("salida");
    ASSERT_NE(salida, nullptr);
    EXPECT_EQ(salida->height(), 30);
    EXPECT_LE(salida->width(), 210);
    facade->fijarSalida(std::string(80, 'x'));
    // The strip is rebuilt on the next turn and laid out after: slower under instrumentation.
    pruebas::esperarEventos([&] { return salida->width() == 210; }, std::chrono::seconds(5));
    // The wait's result is not checked, so the width is asserted here: a name of 80 letters stops
    // at the 210 limit.
    EXPECT_EQ(salida->width(), 210);

    // The volume text sits in a 34-pt frame, its right edge at the frame's.
    auto* cifra = hijo("volumenTexto");
    EXPECT_EQ(cifra->parentWidget()->width(), 34);
    // right() is left + width - 1, so 33 is the last column of a 34-wide frame.
    EXPECT_EQ(cifra->geometry().right(), 33);

    // iconoDeSalida is generic over the entry type, so a local struct with nombre and icono will
    // do. An equal name gives its icon; an unlisted name or an empty list gives Icono::spk.
    struct S {
        std::string nombre;
        Icono icono;
    };
    const std::vector<S> lista{{"Auriculares USB", Icono::hp}, {"Altavoces", Icono::lap}};
    EXPECT_EQ(Regleta::iconoDeSalida("Auriculares USB", lista), Icono::hp);
    EXPECT_EQ(Regleta::iconoDeSalida("Altavoces", lista), Icono::lap);
    EXPECT_EQ(Regleta::iconoDeSalida("HDMI", lista), Icono::spk);
    EXPECT_EQ(Regleta::iconoDeSalida("HDMI", std::vector<S>{}), Icono::spk);
}

TEST_F(RegletaPrueba, LosMenusSeAbrenALaIzquierdaDeSuBoton) {
    struct Caso {
        const char* boton;
        const char* ancla;
        int ancho;
        Menu::Cual cual;
    };
    for (const auto& c :
         {Caso{"perfil", "perfil", 320, Menu::Cual::perfil}, Caso{"salida", "salida", 372, Menu::Cual::salida}}) {
        // A channel group is put in edit first, so the log can show it being cleared before the
        // menu is set.
        facade->fijarGrupoEnEdicion(GrupoDeCanales::centro);
        acciones->llamadas.clear();
        QTest::mouseClick(hijo<QAbstractButton>(c.boton), Qt::LeftButton);
        QWidget* menu = MenuFlotante::compartido().panel();
        ASSERT_NE(menu, nullptr) << c.boton;
        EXPECT_EQ(menu->width(), c.ancho);
        const QRectF ancla = regleta->anclas().at(QString::fromLatin1(c.ancla));
        EXPECT_EQ(menu->x(), static_cast<int>(ancla.left())) << c.boton;
        ASSERT_GE(acciones->llamadas.size(), 2u);
        EXPECT_EQ(acciones->llamadas[0], "fijarGrupoEnEdicion ninguno");
        EXPECT_EQ(acciones->llamadas[1], "fijarMenu " + std::to_string(static_cast<int>(c.cual)));
        // Closed before the next case, so that its panel cannot be mistaken for this one.
        MenuFlotante::compartido().cerrar();
    }
}

TEST(RegletaSinAncla, LosBotonesNoAbrenNada) {
    Apariencia apariencia;
    Preferencias baul(std::filesystem::path(std::getenv("HOME")) / "regleta-sin-ancla.json");
    Almacen almacen(baul, apariencia);
    auto facade = ZunarFacade::deDesarrollo(almacen);
    auto acciones = std::make_shared<AccionesDePrueba>();
    Regleta regleta(*facade, acciones);  // never shown: no anchor is reported
    regleta.abrirPerfiles();
    regleta.abrirSalidas();
    EXPECT_TRUE(regleta.anclas().empty());
    EXPECT_EQ(MenuFlotante::compartido().panel(), nullptr);
    // Opening stops before anything is recorded: with no anchor not even the group in edit is
    // cleared, unlike the clicks in the test above.
    EXPECT_TRUE(acciones->llamadas.empty());
}

TEST_F(RegletaPrueba, Retratos) {
    // Outlasts the curve's 0.2 s change, so the picture is taken at rest.
    asentar(400);
    pruebas::retratar(*regleta, QStringLiteral("regleta"));
    facade->fijarComparando(true);
    asentar(400);
    pruebas::retratar(*regleta, QStringLiteral("regleta-comparando"));
    facade->fijarComparando(false);
    facade->mover(3, 5.0);
    facade->mover(20, -4.0);
    asentar(400);
    const QImage editado = pruebas::retratar(*regleta, QStringLiteral("regleta-editado"));
    EXPECT_EQ(editado.size(), QSize(700, 200));
}

}  // namespace
}  // namespace zunar
