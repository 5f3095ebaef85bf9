// "Poner un perfil" and "Volumen por app": what they show and what each control asks for, read
// back from the request file the click wrote.
#include <gtest/gtest.h>

#include <QTest>

#include <filesystem>

#include "Compartido/GrupoDeApps.h"
#include "Plataforma/RelojManual.h"
#include "ZunarWidgets/BotonDePaso.h"
#include "ZunarWidgets/JaladorChico.h"
#include "ZunarWidgets/PonerUnPerfilVista.h"
#include "ZunarWidgets/VolumenPorAppVista.h"
#include "ZunarWidgets/W.h"
#include "apoyo/CarpetaDelGrupo.h"
#include "apoyo/EstadoDeWidgets.h"
#include "apoyo/Esperas.h"
#include "apoyo/RetratoDeWidget.h"

namespace zunar::pruebas {
namespace {

namespace fs = std::filesystem;
using P = GrupoDeApps::Peticion;

// Clicks the controls of the two widgets that can change something and compares the request each
// click leaves behind. A test shows a state with mostrarVista and finds controls by object name;
// clic then presses one and collects its request through GrupoDeApps. The controls only ask, so a
// view goes on showing the state it was given until mostrarVista is called again. The group's
// folder must be ready before the first click, which is why SetUp prepares it.
class VistasQueCambianPrueba : public ::testing::Test {
protected:
    void SetUp() override {
        Reloj::usar(&reloj);
        // A fatal failure in SetUp makes the test framework skip the test body, so a folder that
        // cannot be prepared is reported once and not at each click.
        ASSERT_TRUE(grupo.preparar());
        carpeta = grupo.ruta();
    }
    void TearDown() override { Reloj::usar(nullptr); }
    // Clicks and returns what the click asked for (none: nothing written).
    static std::optional<P> clic(QAbstractButton* b) {
        // The click goes straight to the widget at its centre. A disabled button ignores it, which
        // is how clic can come back empty.
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
        return GrupoDeApps::recogerPeticion();
    }
    // The row of an application.
    static QWidget* fila(const QWidget& v, const char* clave) {
        // Rows share one object name and are told apart by the application's key in their
        // accessible name. An unknown key gives null.
        for (auto* f : v.findChildren<QWidget*>(QStringLiteral("fila")))
            if (f->accessibleName() == QString::fromLatin1(clave)) return f;
        return nullptr;
    }
    // The colour at the middle of the on/off button's dot, in a picture of the view.
    static QRgb puntoDelEncendido(const QWidget& v, const QImage& imagen) {
        const auto* b = botones(v, "encendido").at(0);
        // The picture is of the whole view, so mapTo carries the point from the button's
        // coordinates to the view's. This counts on one pixel for each unit of layout.
        return imagen.pixel(b->mapTo(&v, QPoint(12 + 3, b->height() / 2)));
    }
    RelojManual reloj;
    CarpetaDelGrupo grupo;
    fs::path carpeta;
};

TEST_F(VistasQueCambianPrueba, PonerUnPerfil) {
    auto e = estadoDeEjemplo();
    PonerUnPerfilVista v;
    mostrarVista(v, e);
    EXPECT_EQ(textoDe(v, "rotulo"), QStringLiteral("PONER UN PERFIL"));
    EXPECT_EQ(textoDe(v, "ahora"), QString::fromUtf8("ahora: Película"));
    const auto losas = botones(v, "losa");
    ASSERT_EQ(losas.size(), 4u);
    for (auto* l : losas) {
        EXPECT_EQ(l->width(), losas[0]->width());
        EXPECT_GE(l->height(), 44);
    }
    // QRect::right() is left + width - 1, hence the last - 1. The expected 331 is relative to the
    // tiles' container, which leaves out the 32 of margins.
    EXPECT_EQ(losas[3]->geometry().right(), 364 - 32 - 1);  // they share the whole row
    EXPECT_EQ(clic(losas[1]), (P{P::PonerPerfil{"pelicula"}}));
    EXPECT_EQ(clic(losas[2]), (P{P::PonerPerfil{"voz"}}));
    const auto encendido = botones(v, "encendido");
    ASSERT_EQ(encendido.size(), 1u);
    EXPECT_EQ(encendido[0]->text(), QStringLiteral("Ecualizador encendido"));
    EXPECT_EQ(clic(encendido[0]), (P{P::AlternarEncendido{}}));
    EXPECT_EQ(textoDe(v, "nota"), QStringLiteral("se aplica sin abrir Zunar"));
    // The tile on is tinted with the accent; another is not.
    const QImage imagen = retratarWidget(v, QStringLiteral("widget-poner-un-perfil"));
    // The tiles' geometry starts inside the margin, so 16 is added on each axis to reach the
    // view's coordinates; 12 and 4 then lead into the tile.
    const QPoint dentro = losas[1]->geometry().topLeft() + QPoint(16 + 12, 16 + 4);
    const QPoint otra = losas[0]->geometry().topLeft() + QPoint(16 + 12, 16 + 4);
    // The accent's red is 242 and the plain tile's about 31, so even a light tint raises the red.
    // The margin of 10 levels keeps a mere rounding difference from passing.
    EXPECT_GT(imagen.pixelColor(dentro).red(), imagen.pixelColor(otra).red() + 10);
    EXPECT_EQ(imagen.pixel(otra), W::control().rgb());
    EXPECT_EQ(puntoDelEncendido(v, imagen), W::acento().rgb());

    e.prendido = false;
    mostrarVista(v, e);
    // Controls are looked up again after each mostrarVista; pointers found under an earlier state
    // are not assumed to outlive it.
    EXPECT_EQ(botones(v, "encendido")[0]->text(), QStringLiteral("Ecualizador apagado"));
    EXPECT_EQ(clic(botones(v, "encendido")[0]), (P{P::AlternarEncendido{}}));  // it toggles
    const QImage apagado = retratarWidget(v, QStringLiteral("widget-poner-un-perfil-apagado"));
    EXPECT_EQ(puntoDelEncendido(v, apagado), W::texto3().rgb());

    e.dejaCambiar = false;
    mostrarVista(v, e);
    EXPECT_EQ(textoDe(v, "nota"), QString::fromUtf8("solo muestra · actívalo en Ajustes"));
    for (auto* b : v.findChildren<QAbstractButton*>()) {
        EXPECT_FALSE(b->isEnabled());
        // The buttons are clicked although they are disabled, to prove that no request comes out,
        // not just that they look inactive.
        EXPECT_EQ(clic(b), std::nullopt);
    }
    // The earlier requests have been collected, so a file here could only come from one of the
    // disabled controls.
    EXPECT_FALSE(fs::exists(carpeta / GrupoDeApps::kPeticion));
    retratarWidget(v, QStringLiteral("widget-poner-un-perfil-solo-muestra"));

    e.dejaCambiar = true;
    // Without profiles the tiles go, but the on/off button and the note stay, since they do not
    // depend on that list.
    e.perfiles.clear();
    mostrarVista(v, e);
    EXPECT_TRUE(botones(v, "losa").empty());
    EXPECT_EQ(botones(v, "encendido").size(), 1u);
    EXPECT_EQ(textoDe(v, "nota"), QStringLiteral("se aplica sin abrir Zunar"));
}

TEST_F(VistasQueCambianPrueba, VolumenPorApp) {
    auto e = estadoDeEjemplo();
    VolumenPorAppVista v;
    mostrarVista(v, e);
    EXPECT_EQ(textoDe(v, "rotulo"), QStringLiteral("VOLUMEN POR APP"));
    // The view has at least three rows but counts two, so the figure is not the number of rows.
    EXPECT_EQ(textoDe(v, "sonando"), QStringLiteral("2 sonando"));
    auto* spotify = fila(v, "com.spotify.client");
    auto* vlc = fila(v, "org.videolan.vlc");
    auto* mpv = fila(v, "exec:mpv");
    ASSERT_TRUE(spotify && vlc && mpv);
    EXPECT_EQ(textoDe(*spotify, "nivel"), QStringLiteral("50%"));
    EXPECT_EQ(textoDe(*vlc, "nivel"), QStringLiteral("13%"));
    EXPECT_EQ(piezaDeTexto(*spotify, "nombre")->width(), 70);
    EXPECT_EQ(piezaDeTexto(*spotify, "nivel")->width(), 36);
    // Steps from the published level; two taps before a new state ask the same.
    EXPECT_EQ(clic(botones(*spotify, "subir")[0]), (P{P::Volumen{"com.spotify.client", 0.6}}));
    EXPECT_EQ(clic(botones(*spotify, "subir")[0]), (P{P::Volumen{"com.spotify.client", 0.6}}));
    EXPECT_EQ(clic(botones(*spotify, "bajar")[0]), (P{P::Volumen{"com.spotify.client", 0.4}}));
    // A mute request names the wanted result, true here and false for the muted row below, whereas
    // the on/off button asks for a toggle.
    EXPECT_EQ(clic(botones(*spotify, "silencio")[0]), (P{P::Silenciar{"com.spotify.client", true}}));
    EXPECT_EQ(botones(*spotify, "silencio")[0]->accessibleName(), QStringLiteral("Silenciar Spotify"));
    // Zone i asks for i/10.
    for (int i = 1; i <= 10; ++i) {
        // The byte array made by toLatin1() lives until the end of this statement, so the pointer
        // into it stays valid during the call.
        auto zona = botones(*vlc, QStringLiteral("zona%1").arg(i).toLatin1().constData());
        ASSERT_EQ(zona.size(), 1u);
        EXPECT_EQ(zona[0]->accessibleName(), QStringLiteral("%1 por ciento").arg(i * 10));
        // The level is i / 10.0 and not i * 0.1: for i = 3 the product would be
        // 0.30000000000000004, a different double from 0.3.
        EXPECT_EQ(clic(zona[0]), (P{P::Volumen{"org.videolan.vlc", i / 10.0}}));
    }
    // A muted row: steps off, empty bar, "mudo" in amber, the amber button unmutes; zones work.
    EXPECT_EQ(piezaDeTexto(*mpv, "nombre")->color(), W::texto2());
    EXPECT_EQ(textoDe(*mpv, "nivel"), QStringLiteral("mudo"));
    EXPECT_EQ(piezaDeTexto(*mpv, "nivel")->color(), W::ambar());
    EXPECT_FALSE(botones(*mpv, "subir")[0]->isEnabled());
    EXPECT_FALSE(botones(*mpv, "bajar")[0]->isEnabled());
    EXPECT_EQ(dynamic_cast<JaladorChico*>(mpv->findChild<QWidget*>(QStringLiteral("jalador")))->relleno().width(), 0);
    EXPECT_EQ(botones(*mpv, "silencio")[0]->accessibleName(), QStringLiteral("Quitar silencio a mpv"));
    EXPECT_EQ(clic(botones(*mpv, "silencio")[0]), (P{P::Silenciar{"exec:mpv", false}}));
    EXPECT_EQ(clic(botones(*mpv, "zona3")[0]), (P{P::Volumen{"exec:mpv", 0.3}}));
    EXPECT_EQ(textoDe(v, "nota"), QString::fromUtf8("− y + de 10 en 10 · o toca la barra donde lo quieras"));
    retratarWidget(v, QStringLiteral("widget-volumen-por-app-mudo"));

    e.apps[2].silenciada = false;
    mostrarVista(v, e);
    retratarWidget(v, QStringLiteral("widget-volumen-por-app"));
    // At 1.0 plus is off and the knob overhangs by 3.5.
    mpv = fila(v, "exec:mpv");
    EXPECT_FALSE(botones(*mpv, "subir")[0]->isEnabled());
    EXPECT_TRUE(botones(*mpv, "bajar")[0]->isEnabled());
    const auto* barra = dynamic_cast<JaladorChico*>(mpv->findChild<QWidget*>(QStringLiteral("jalador")));
    EXPECT_EQ(barra->perilla().right() - barra->anchoDeBarra(), 3.5);
    // The widget has to be wider than its bar by at least the overhang, or the knob would be
    // clipped at full level.
    EXPECT_LE(barra->perilla().right(), barra->width());

    e.dejaCambiar = false;
    mostrarVista(v, e);
    EXPECT_EQ(textoDe(v, "nota"), QString::fromUtf8("Solo mirar · se enciende en Ajustes → Widgets"));
    // Here the zones are left out altogether, while the profile widget keeps its tiles and
    // disables them. Whatever buttons remain must ask for nothing.
    EXPECT_TRUE(botones(v, "zona1").empty());
    for (auto* b : v.findChildren<QAbstractButton*>()) EXPECT_EQ(clic(b), std::nullopt);
    retratarWidget(v, QStringLiteral("widget-volumen-por-app-solo-mirar"));

    e.dejaCambiar = true;
    e.apps.clear();
    mostrarVista(v, e);
    EXPECT_EQ(textoDe(v, "sonando"), QStringLiteral("0 sonando"));
    EXPECT_TRUE(v.findChildren<QWidget*>(QStringLiteral("fila")).isEmpty());
    retratarWidget(v, QStringLiteral("widget-volumen-por-app-vacio"));
}

TEST_F(VistasQueCambianPrueba, LosPasosEnLosExtremos) {
    struct Caso {
        double nivel;
        bool subir;
        double destino;
    };
    // A step is 0.1 and the result is held between 0 and 1: 0.95 would reach 1.05 and stops at
    // 1.0, 0.04 would fall to -0.06 and stops at 0.0, and 0.5 simply becomes 0.6.
    for (const Caso c : {Caso{0.95, true, 1.0}, Caso{0.04, false, 0.0}, Caso{0.5, true, 0.6}, Caso{1.0, true, 1.0}})
        EXPECT_EQ(BotonDePaso::destino(c.nivel, c.subir), c.destino) << c.nivel;
    // At 0.0 a step down leads nowhere, so the button is disabled from its construction, the
    // counterpart of plus at 1.0.
    const BotonDePaso menos("a", 0.0, false, false);
    EXPECT_FALSE(menos.isEnabled());
}

}  // namespace
}  // namespace zunar::pruebas
