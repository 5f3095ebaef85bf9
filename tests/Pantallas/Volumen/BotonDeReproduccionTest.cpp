#include "Pantallas/Volumen/BotonDeReproduccion.h"

#include <gtest/gtest.h>

#include <QHBoxLayout>

#include "Plataforma/RelojManual.h"
#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "SistemaDeDiseno/Fichas.h"
#include "apoyo/Retrato.h"

namespace zunar {
namespace {

using EstadoDelReproductor = Reproductores::Estado;

TEST(BotonDeReproduccion, ModeloPorEstado) {
    struct Caso {
        EstadoDelReproductor estado;
        bool encima;
        Icono icono;
        Color color;
        const char* ayuda;
    };
    const Caso casos[] = {
        {EstadoDelReproductor::sonando, false, Icono::pausa, Fichas::acento(), "Pausar VLC"},
        {EstadoDelReproductor::enPausa, false, Icono::play, Fichas::texto2, "Reproducir en VLC"},
        {EstadoDelReproductor::enPausa, true, Icono::play, Fichas::texto, "Reproducir en VLC"},
        {EstadoDelReproductor::cerrada, false, Icono::play, Fichas::texto2, "Abrir VLC y reproducir"},
        {EstadoDelReproductor::sinPermiso, true, Icono::play, Fichas::ambar, "Linux no deja a Zunar controlar VLC."},
        {EstadoDelReproductor::sinSaber, false, Icono::play, Fichas::texto2, "Reproducir o pausar VLC"},
    };
    for (const auto& c : casos) {
        const auto m = BotonDeReproduccion::construir(c.estado, c.encima, QStringLiteral("VLC"));
        EXPECT_EQ(m.icono, c.icono);
        EXPECT_EQ(m.colorDelIcono, c.color);
        EXPECT_EQ(m.fondo, c.encima ? Fichas::control2 : Fichas::control);
        EXPECT_EQ(m.ayuda, QString::fromUtf8(c.ayuda));
    }
}

TEST(BotonDeReproduccion, UnaAppQueNoEsReproductorNoTieneBoton) {
    BotonDeReproduccion b("org.prueba.editor", QStringLiteral("Editor"));
    EXPECT_FALSE(b.tieneBoton());
    EXPECT_EQ(b.sizeHint(), QSize(0, 0));
    BotonDeReproduccion vlc("org.videolan.vlc", QStringLiteral("VLC"));
    EXPECT_TRUE(vlc.tieneBoton());
    EXPECT_EQ(vlc.sizeHint(), QSize(28, 28));
}

TEST(BotonDeReproduccion, RetratosDeLosEstados) {
    QWidget fila;
    auto* capa = new QHBoxLayout(&fila);
    capa->setContentsMargins(8, 8, 8, 8);
    capa->setSpacing(8);
    for (auto e : {EstadoDelReproductor::sonando, EstadoDelReproductor::enPausa, EstadoDelReproductor::cerrada, EstadoDelReproductor::sinPermiso, EstadoDelReproductor::sinSaber}) {
        auto* b = new BotonDeReproduccion("org.videolan.vlc", QStringLiteral("VLC"), &fila);
        b->fijarEstado(e);
        capa->addWidget(b);
    }
    AspectoDeVentana::fijar(&fila, Apariencia::Aspecto::oscuro);
    const QImage img = pruebas::retratar(fila, "reproduccion-estados-oscuro");
    // The playing button's pause bars are in the accent, the refused one's triangle in amber.
    auto hay = [&](int x0, QColor c) {
        for (int y = 8; y < 36; ++y)
            for (int x = x0; x < x0 + 28; ++x)
                if (pruebas::parecido(img.pixelColor(x, y), c, 8)) return true;
        return false;
    };
    EXPECT_TRUE(hay(8, Fichas::acento().en(Apariencia::Aspecto::oscuro)));
    EXPECT_TRUE(hay(8 + 3 * 36, Fichas::ambar.en(Apariencia::Aspecto::oscuro)));
    EXPECT_FALSE(hay(8 + 36, Fichas::ambar.en(Apariencia::Aspecto::oscuro)));
    AspectoDeVentana::fijar(&fila, Apariencia::Aspecto::claro);
    pruebas::retratar(fila, "reproduccion-estados-claro");
}

TEST(BotonDeReproduccion, SondeaCadaDosSegundosMientrasSeVe) {
    RelojManual reloj;
    Reloj::usar(&reloj);
    {
        // A known player with no Linux player reads closed at once.
        BotonDeReproduccion b("com.apple.Music", QStringLiteral("Music"));
        EXPECT_EQ(b.estado(), EstadoDelReproductor::sinSaber);
        b.show();
        EXPECT_EQ(b.estado(), EstadoDelReproductor::cerrada);
        EXPECT_EQ(b.toolTip(), QStringLiteral("Abrir Music y reproducir"));
        b.fijarEstado(EstadoDelReproductor::sinSaber);
        reloj.avanzar(2.0);
        EXPECT_EQ(b.estado(), EstadoDelReproductor::cerrada);
        b.hide();
        b.fijarEstado(EstadoDelReproductor::sinSaber);
        reloj.avanzar(4.0);
        EXPECT_EQ(b.estado(), EstadoDelReproductor::sinSaber);  // no polling while hidden
        // A refused player's click reads the state again instead of toggling.
        b.fijarEstado(EstadoDelReproductor::sinPermiso);
        b.click();
        EXPECT_EQ(b.estado(), EstadoDelReproductor::cerrada);
    }
    Reloj::usar(nullptr);
}

}  // namespace
}  // namespace zunar
