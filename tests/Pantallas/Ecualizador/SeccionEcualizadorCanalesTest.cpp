// The channel-group switch over the band graph: which chips it shows, where, what they say and
// what a click does.
#include "Pantallas/Comun/Menus/MenuChico.h"
#include "Pantallas/Ecualizador/SeccionEcualizador+Segmentos.h"
#include "Pantallas/Ecualizador/SeccionEcualizador.h"
#include "Pantallas/VentanaPrincipal/VentanaPrincipal.h"
#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "SistemaDeDiseno/Retratos.h"

#include "apoyo/DespertaresDelGrupoDeQt.h"
#include "apoyo/Esperas.h"
#include "apoyo/MenuConControlador.h"
#include "apoyo/Retrato.h"
#include "apoyo/RetratoDeWidget.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QThreadPool>

#include <algorithm>
#include <vector>

namespace zunar {
namespace {

class SeccionEcualizadorCanales : public pruebas::MenuConControlador {
protected:
    void SetUp() override {
        MenuConControlador::SetUp();
        Retratos::fijarEnCurso(false);
    }
    void TearDown() override {
        MenuFlotante::compartido().cerrar();
        seccion.reset();
        Retratos::fijarEnCurso(false);
        MenuConControlador::TearDown();
    }
    SeccionEcualizador& crear(int vista = 0, bool deVerdad = false) {
        SeccionEcualizador::Operaciones o;
        if (deVerdad)
            o.abrirMenu = [](Menu::Cual c, const QRectF& r, ZunarFacade& f, MenuFlotante::Lado l, bool g) {
                MenuChico::abrir(c, r, f, l, g);
            };
        else
            o.abrirMenu = [this](Menu::Cual c, const QRectF& r, ZunarFacade& f, MenuFlotante::Lado l, bool g) {
                f.fijarMenu(c);
                menus.push_back({c, r, l, g});
            };
        seccion = std::make_unique<SeccionEcualizador>(*facade, vista, 22, o);
        seccion->resize(980, 600);
        seccion->show();
        asentar();
        return *seccion;
    }
    static void asentar() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    // The chips shown, left to right.
    std::vector<QAbstractButton*> chips() const {
        std::vector<QAbstractButton*> r;
        QWidget* c = seccion->conmutador();
        if (c == nullptr || !c->isVisible()) return r;
        for (auto* b : c->findChildren<QAbstractButton*>())
            if (b->isVisible()) r.push_back(b);
        std::sort(r.begin(), r.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
        return r;
    }
    std::vector<QString> textos() const {
        std::vector<QString> r;
        for (auto* b : chips()) r.push_back(b->accessibleName());
        return r;
    }
    QAbstractButton* chip(const char* nombre) const {
        return seccion->findChild<QAbstractButton*>(QString::fromLatin1(nombre));
    }

    struct Abierto {
        Menu::Cual cual;
        QRectF ancla;
        MenuFlotante::Lado lado;
        bool deGrupo;
    };
    std::unique_ptr<SeccionEcualizador> seccion;
    std::vector<Abierto> menus;
};

TEST_F(SeccionEcualizadorCanales, QueGruposMuestra) {
    crear();
    EXPECT_EQ(textos(), (std::vector<QString>{"Todos", "Izq", "Der"}));
    QWidget* c = seccion->conmutador();
    EXPECT_EQ(c->parentWidget(), seccion->grafica());
    EXPECT_EQ(c->y(), 34);
    EXPECT_EQ(c->geometry().right() + 1, seccion->grafica()->width() - 12);
    for (auto* b : chips()) EXPECT_EQ(b->height(), 28);
    // "Todos" is active while no group is in edit.
    EXPECT_TRUE(chip("grupo-todos")->isChecked());
    // 5.1: every group, in case order.
    facade->fijarRepartoDeCanales(RepartoDeCanales::porNumero(6));
    asentar();
    EXPECT_EQ(textos(), (std::vector<QString>{"Todos", "Izq", "Der", "Centro", "Traseros", "Sub"}));
    EXPECT_EQ(seccion->conmutador()->geometry().right() + 1, seccion->grafica()->width() - 12);
    // It follows the graph's width.
    seccion->resize(900, 600);
    asentar();
    EXPECT_EQ(seccion->conmutador()->geometry().right() + 1, seccion->grafica()->width() - 12);
    // One group: nothing.
    facade->fijarRepartoDeCanales(RepartoDeCanales{{GrupoDeCanales::centro}, true});
    asentar();
    EXPECT_TRUE(textos().empty());
    // The parametric view: nothing.
    facade->fijarRepartoDeCanales(RepartoDeCanales::estereo());
    seccion->fijarVista(1);
    asentar();
    EXPECT_EQ(seccion->conmutador(), nullptr);
    seccion->fijarVista(0);
    asentar();
    EXPECT_EQ(textos().size(), 3u);
}

// Both switches lie over the live spectrum, which repaints them at every frame: each repaint is a
// copy of what they drew, which hands Qt's pool nothing; a new look draws them again.
TEST_F(SeccionEcualizadorCanales, LosConmutadoresSeRepintanSinVolverADibujarse) {
    facade->fijar(GrupoDeCanales::izquierdo, FuenteDeGrupo::perfil("noche"));
    crear();
    AspectoDeVentana::fijar(seccion.get(), Apariencia::Aspecto::claro);
    asentar();
    std::vector<QWidget*> piezas{seccion->conmutador(), seccion->findChild<QWidget*>(QStringLiteral("conmutadorDeVista"))};
    ASSERT_NE(piezas[0], nullptr);
    ASSERT_NE(piezas[1], nullptr);
    for (auto* b : chips()) piezas.push_back(b);
    for (auto* b : piezas[1]->findChildren<QAbstractButton*>()) piezas.push_back(b);
    ASSERT_EQ(piezas.size(), 2u + 3u + 2u);
    std::vector<QImage> antes;
    for (auto* w : piezas) antes.push_back(w->grab().toImage());

    QThreadPool::globalInstance()->waitForDone();
    auto desde = pruebas::despertaresPorHilo();
    for (int i = 0; i < 20; ++i)
        for (auto* w : piezas) w->repaint();
    // A pool thread may still go to sleep once after work it had before.
    EXPECT_LE(pruebas::despertaresDesde(desde), QThreadPool::globalInstance()->maxThreadCount());
    // The count sees the pool: drawing the tray's outline itself hands it work at every frame.
    QThreadPool::globalInstance()->waitForDone();
    desde = pruebas::despertaresPorHilo();
    for (int i = 0; i < 20; ++i) {
        pruebas::esperarAlGrupoDeQtDormido();
        QImage imagen(piezas[0]->size(), QImage::Format_ARGB32_Premultiplied);
        imagen.fill(Qt::transparent);
        QPainter p(&imagen);
        segmentos::pintarBandeja(p, piezas[0]);
    }
    pruebas::esperarAlGrupoDeQtDormido();
    EXPECT_GE(pruebas::despertaresDesde(desde), 20);

    for (std::size_t i = 0; i < piezas.size(); ++i) {
        SCOPED_TRACE(piezas[i]->objectName().toStdString());
        EXPECT_EQ(piezas[i]->grab().toImage(), antes[i]);
    }
    // Dark, then light again: drawn anew each time, in the colours of the look.
    AspectoDeVentana::fijar(seccion.get(), Apariencia::Aspecto::oscuro);
    asentar();
    EXPECT_NE(piezas[0]->grab().toImage(), antes[0]);
    EXPECT_NE(piezas[2]->grab().toImage(), antes[2]);
    pruebas::retratarWidget(*seccion, QStringLiteral("conmutadores-oscuro"));
    AspectoDeVentana::fijar(seccion.get(), Apariencia::Aspecto::claro);
    asentar();
    for (std::size_t i = 0; i < piezas.size(); ++i) {
        SCOPED_TRACE(piezas[i]->objectName().toStdString());
        EXPECT_EQ(piezas[i]->grab().toImage(), antes[i]);
    }
    pruebas::retratarWidget(*seccion, QStringLiteral("conmutadores-claro"));
}

TEST_F(SeccionEcualizadorCanales, UnGrupoConPerfilYTodos) {
    crear();
    facade->fijar(GrupoDeCanales::izquierdo, FuenteDeGrupo::perfil("noche"));
    asentar();
    EXPECT_EQ(textos(), (std::vector<QString>{"Todos", "Izq · Noche", "Der"}));
    // A click on "Todos" puts every group back on the global curve.
    facade->fijarGrupoEnEdicion(GrupoDeCanales::derecho);
    asentar();
    EXPECT_TRUE(chip("grupo-derecho")->isChecked());
    EXPECT_FALSE(chip("grupo-todos")->isChecked());
    QTest::mouseClick(chip("grupo-todos"), Qt::LeftButton);
    asentar();
    EXPECT_EQ(facade->grupoEnEdicion(), std::nullopt);
    EXPECT_EQ(facade->comoSeLlama(GrupoDeCanales::izquierdo), std::nullopt);
    EXPECT_EQ(textos(), (std::vector<QString>{"Todos", "Izq", "Der"}));
    EXPECT_TRUE(menus.empty());
}

TEST_F(SeccionEcualizadorCanales, ClicEnUnGrupo) {
    Retratos::fijarEnCurso(true);  // no anchors recorded: only the ones set here
    crear();
    // Without its anchor only the group is set.
    QTest::mouseClick(chip("grupo-derecho"), Qt::LeftButton);
    asentar();
    EXPECT_EQ(facade->grupoEnEdicion(), GrupoDeCanales::derecho);
    EXPECT_TRUE(menus.empty());
    EXPECT_EQ(facade->menu(), std::nullopt);
    // With it: the profiles menu at the chip, right-aligned, for the group.
    seccion->fijarAncla("grupo-izquierdo", QRectF(700, 120, 60, 28));
    QTest::mouseClick(chip("grupo-izquierdo"), Qt::LeftButton);
    asentar();
    EXPECT_EQ(facade->grupoEnEdicion(), GrupoDeCanales::izquierdo);
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0].cual, Menu::Cual::perfil);
    EXPECT_EQ(menus[0].ancla, QRectF(700, 120, 60, 28));
    EXPECT_EQ(menus[0].lado, MenuFlotante::Lado::derecha);
    EXPECT_TRUE(menus[0].deGrupo);
}

TEST_F(SeccionEcualizadorCanales, MenuDePerfilesDeVerdad) {
    crear(0, true);
    // Narrow enough for the chip to stand inside the offscreen screen, so the menu is not pushed in.
    seccion->resize(760, 600);
    asentar();
    ASSERT_TRUE(pruebas::esperarEventos(
        [&] { return seccion->anclas().count("grupo-derecho") == 1 && seccion->anclas().at("grupo-derecho").right() < 700; },
        std::chrono::seconds(10)));
    EXPECT_EQ(seccion->anclas().count("grupo-todos"), 0u);
    const QRectF ancla = seccion->anclas().at("grupo-derecho");
    QTest::mouseClick(chip("grupo-derecho"), Qt::LeftButton);
    QWidget* panel = MenuFlotante::compartido().panel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(pruebas::esperarEventos([&] { return panel->isVisible(); }, std::chrono::seconds(10)));
    EXPECT_EQ(facade->menu(), Menu::Cual::perfil);
    EXPECT_EQ(facade->grupoEnEdicion(), GrupoDeCanales::derecho);  // the group stays in edit
    EXPECT_EQ(panel->width(), 320);
    EXPECT_NEAR(panel->geometry().right() + 1, ancla.right(), 1);
}

TEST_F(SeccionEcualizadorCanales, Retratos) {
    Retratos::fijarEnCurso(true);
    auto tomar = [&](const char* nombre) {
        VentanaPrincipal ventana(*facade);
        ventana.resize(980, 660);
        pruebas::retratar(ventana, QString::fromLatin1(nombre));
    };
    tomar("grupos-estereo");
    facade->fijarRepartoDeCanales(RepartoDeCanales::porNumero(6));
    facade->fijar(GrupoDeCanales::traseros, FuenteDeGrupo::perfil("noche"));
    facade->fijarGrupoEnEdicion(GrupoDeCanales::traseros);
    tomar("grupos-51-perfil");
}

}  // namespace
}  // namespace zunar
