// The floating notice's card: one table over the seven kinds, the design samples, the detail's
// lines and the fixed width.
#include "Dominio/Perfil.h"
#include "Pantallas/Dialogos/TarjetaDeAviso.h"
#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "SistemaDeDiseno/EqBadge.h"
#include "SistemaDeDiseno/EqCurva.h"
#include "apoyo/Retrato.h"

#include <gtest/gtest.h>

#include <QVBoxLayout>

namespace zunar {
namespace {

using T = Aviso::Cual::Tipo;
using M = TarjetaDeAviso::Modelo::Marca;

// Builds a notice of the given kind. The two kinds about one app's volume also carry an app
// identifier and a number, so they have factories of their own; the other five go through the
// plain one.
Aviso::Cual cualDeAviso(T tipo) {
    if (tipo == T::bajoEnLlamada) return Aviso::Cual::bajoEnLlamada("org.zunar.simulado.musica", 4242);
    if (tipo == T::deVuelta) return Aviso::Cual::deVuelta("org.zunar.simulado.musica", 4242);
    return Aviso::Cual::de(tipo);
}

// Runs each kind through a built card and through the static modelo, so the table pins both what
// the model says and what the button really shows.
TEST(TarjetaDeAviso, CadaTipoSuMarcaBotonEstiloEInsignia) {
    struct Caso {
        T tipo;
        M marca;
        const char* boton;
        // True for the kinds whose button carries the undo icon; the others must have no icon at
        // all.
        bool deshacer;
        EqBoton::Estilo estilo;
        // The badge expected when the caller gives none.
        const char* insignia;
    };
    const Caso casos[] = {
        {T::bajoEnLlamada, M::iconoDeApp, "Deshacer", true, EqBoton::Estilo::normal, "20 %"},
        {T::deVuelta, M::iconoDeApp, "Como antes", true, EqBoton::Estilo::normal, "90 %"},
        {T::entroEnLlamada, M::curva, "Deshacer", true, EqBoton::Estilo::normal, "AUTO"},
        {T::terminoLaLlamada, M::curva, "Deshacer", true, EqBoton::Estilo::normal, "AUTO"},
        {T::modeloReconocido, M::tesela, "Medir el cuarto", false, EqBoton::Estilo::acento, "MODELO"},
        {T::audifonosConCurva, M::tesela, "Sin curva", false, EqBoton::Estilo::normal, "CURVA"},
        {T::problema, M::tesela, "Reintentar", false, EqBoton::Estilo::normal, "SIN EQ"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.boton);
        int pulsado = 0;
        // The three empty options are the badge, the title and the detail, in that order; left
        // out, each falls back to the kind's own.
        TarjetaDeAviso tarjeta(cualDeAviso(c.tipo), std::nullopt, std::nullopt, std::nullopt, [&] { ++pulsado; });
        const auto& m = tarjeta.modeloActual();
        EXPECT_EQ(m.marca, c.marca);
        EXPECT_EQ(m.boton, c.boton);
        EXPECT_EQ(m.iconoDelBoton, c.deshacer ? std::optional(Icono::undo) : std::nullopt);
        EXPECT_EQ(m.estilo, c.estilo);
        EXPECT_EQ(m.insignia, c.insignia);
        EXPECT_EQ(tarjeta.width(), TarjetaDeAviso::ancho);
        // Found by name as a plain widget and then cast, so a widget of another type under that
        // name fails the check below.
        auto* boton = dynamic_cast<EqBoton*>(tarjeta.findChild<QWidget*>(QStringLiteral("boton")));
        ASSERT_NE(boton, nullptr);
        EXPECT_EQ(boton->campos().talla, EqBoton::Talla::s);
        EXPECT_EQ(boton->campos().titulo, c.boton);
        boton->click();
        EXPECT_EQ(pulsado, 1);
        // A given badge replaces the kind's.
        EXPECT_EQ(TarjetaDeAviso::modelo(cualDeAviso(c.tipo), QStringLiteral("100 %"), std::nullopt, std::nullopt).insignia,
                  "100 %");
    }
    // The marks: the tiles' icons and accents, the curves of Voz and Música.
    EXPECT_EQ(TarjetaDeAviso::modelo(cualDeAviso(T::modeloReconocido), {}, {}, {}).tesela, Icono::spk);
    EXPECT_TRUE(TarjetaDeAviso::modelo(cualDeAviso(T::modeloReconocido), {}, {}, {}).acentuada);
    EXPECT_EQ(TarjetaDeAviso::modelo(cualDeAviso(T::audifonosConCurva), {}, {}, {}).tesela, Icono::hp);
    EXPECT_TRUE(TarjetaDeAviso::modelo(cualDeAviso(T::audifonosConCurva), {}, {}, {}).acentuada);
    EXPECT_EQ(TarjetaDeAviso::modelo(cualDeAviso(T::problema), {}, {}, {}).tesela, Icono::info);
    EXPECT_FALSE(TarjetaDeAviso::modelo(cualDeAviso(T::problema), {}, {}, {}).acentuada);
    // The curve must be the profile's own gains, so a change to the profile is expected to reach
    // the card as well.
    EXPECT_EQ(TarjetaDeAviso::modelo(cualDeAviso(T::entroEnLlamada), {}, {}, {}).curva, Perfil::voz().ganancias());
    EXPECT_EQ(TarjetaDeAviso::modelo(cualDeAviso(T::terminoLaLlamada), {}, {}, {}).curva, Perfil::musica().ganancias());
    TarjetaDeAviso llamada(cualDeAviso(T::entroEnLlamada), {}, {}, {}, [] {});
    auto* curva = dynamic_cast<EqCurva*>(llamada.findChild<QWidget*>(QStringLiteral("marca")));
    ASSERT_NE(curva, nullptr);
    // The mark is a small drawing of the curve, so its size, range, padding and stroke are pinned
    // together: a change in one alone would alter how the line sits in the 56 by 32 box.
    EXPECT_EQ(curva->size(), QSize(56, 32));
    EXPECT_EQ(curva->campos().rango, 10);
    EXPECT_EQ(curva->campos().pad, QPointF(3, 5));
    EXPECT_TRUE(curva->campos().area);
    EXPECT_EQ(curva->campos().semilla, 7u);
    EXPECT_DOUBLE_EQ(curva->campos().grosor, 1.6);
}

// With no title or detail given, modelo fills in sample texts; this pins those samples and the one
// case where they must not appear.
TEST(TarjetaDeAviso, LasMuestrasYUnTituloVacio) {
    const auto problema = TarjetaDeAviso::modelo(cualDeAviso(T::problema), {}, {}, {});
    EXPECT_EQ(problema.titulo, "Zunar no pudo tomar el audio");
    EXPECT_EQ(problema.detalle, "El audio sigue saliendo, pero sin ecualizar.");
    const auto llamada = TarjetaDeAviso::modelo(cualDeAviso(T::entroEnLlamada), {}, {}, {});
    EXPECT_EQ(llamada.titulo, "Voz");
    EXPECT_EQ(llamada.detalle, TarjetaDeAviso::reunionDeMuestra() + " entró en llamada");
    const auto vuelta = TarjetaDeAviso::modelo(cualDeAviso(T::deVuelta), {}, {}, {});
    EXPECT_EQ(vuelta.titulo, TarjetaDeAviso::musicaDeMuestra() + ", de vuelta");
    EXPECT_EQ(vuelta.detalle, "subió en 3 s, un poco por debajo de lo que había");
    // An empty string is still a given title. It must stay empty, unlike an absent option, which
    // brings the sample text back.
    const auto vacio = TarjetaDeAviso::modelo(cualDeAviso(T::problema), {}, QString(), QString("x"));
    EXPECT_EQ(vacio.titulo, "");
    EXPECT_EQ(vacio.detalle, "x");
}

// The card as the panel shows it, in a window of its own appearance.
QImage retratoDeAviso(const Aviso::Cual& cual, const std::optional<QString>& titulo, const std::optional<QString>& detalle,
                      const QString& nombre, Apariencia::Aspecto aspecto = Apariencia::Aspecto::oscuro) {
    QWidget ventana;
    auto* capa = new QVBoxLayout(&ventana);
    capa->setContentsMargins(0, 0, 0, 0);
    // The layout hands the card to the window, so it is destroyed with it and needs no delete.
    auto* tarjeta = new TarjetaDeAviso(cual, std::nullopt, titulo, detalle, [] {});
    capa->addWidget(tarjeta);
    AspectoDeVentana::fijar(&ventana, aspecto);
    // With no layout margins, the window at the card's size leaves nothing around it in the
    // picture.
    ventana.resize(tarjeta->size());
    return pruebas::retratar(*tarjeta, nombre);
}

TEST(TarjetaDeAviso, AnchoFijoYLineasDelDetalle) {
    // Long enough to overflow even the two-line kinds, so every kind in the loop below has to cut
    // it.
    const QString largo = QStringLiteral(
        "subió en 3 s, un poco por debajo de lo que había, y después otra vez un poco más hasta donde estaba antes de "
        "la llamada, que duró bastante más de lo que nadie esperaba");
    const QString tituloLargo = QStringLiteral("Un título muy largo que no cabe en una sola línea de la tarjeta del aviso");
    for (T tipo : {T::deVuelta, T::bajoEnLlamada, T::problema, T::entroEnLlamada}) {
        TarjetaDeAviso tarjeta(cualDeAviso(tipo), {}, tituloLargo, largo, [] {});
        // Shown first, so that the card is laid out before its lines are read.
        tarjeta.show();
        SCOPED_TRACE(static_cast<int>(tipo));
        EXPECT_EQ(tarjeta.width(), 380);
        // Only the two kinds about one app's volume get a second line for the detail.
        const bool dos = tipo == T::deVuelta || tipo == T::bajoEnLlamada;
        const QStringList lineas = tarjeta.lineasVisibles();
        // An assertion that stops the test, because back() below is not valid on an empty list.
        ASSERT_EQ(lineas.size(), dos ? 2 : 1);
        // 0x2026 is the ellipsis: the last visible line has to show that text was cut off.
        EXPECT_TRUE(lineas.back().endsWith(QChar(0x2026))) << lineas.back().toStdString();
        // The title keeps one line's height.
        const auto* titulo = tarjeta.findChild<QWidget*>(QStringLiteral("titulo"));
        ASSERT_NE(titulo, nullptr);
        // The title is far too long for the card, so a height under 24 means that it was cut and
        // not wrapped.
        EXPECT_LT(titulo->height(), 24);
    }
    // A short detail takes one line, as it is.
    TarjetaDeAviso corto(cualDeAviso(T::deVuelta), {}, {}, QStringLiteral("subió en 3 s"), [] {});
    corto.show();
    // The text comes back whole, with no ellipsis added.
    EXPECT_EQ(corto.lineasVisibles(), QStringList{"subió en 3 s"});
    // The long card is never shown, so its height must already be right once it is built.
    EXPECT_LT(corto.height(), TarjetaDeAviso(cualDeAviso(T::deVuelta), {}, {}, largo, [] {}).height());

    // These portraits assert nothing by themselves. They cover the seven kinds with their sample
    // texts, then one kind of each line count with texts that overflow.
    retratoDeAviso(cualDeAviso(T::entroEnLlamada), {}, {}, QStringLiteral("aviso-en-llamada"));
    retratoDeAviso(cualDeAviso(T::terminoLaLlamada), {}, {}, QStringLiteral("aviso-termino"));
    retratoDeAviso(cualDeAviso(T::modeloReconocido), {}, {}, QStringLiteral("aviso-modelo"));
    retratoDeAviso(cualDeAviso(T::bajoEnLlamada), {}, {}, QStringLiteral("aviso-en-susurro"));
    retratoDeAviso(cualDeAviso(T::deVuelta), {}, {}, QStringLiteral("aviso-de-vuelta"));
    retratoDeAviso(cualDeAviso(T::audifonosConCurva), {}, {}, QStringLiteral("aviso-audifonos"));
    retratoDeAviso(cualDeAviso(T::problema), {}, {}, QStringLiteral("aviso-problema"));
    retratoDeAviso(cualDeAviso(T::deVuelta), {}, largo, QStringLiteral("aviso-de-vuelta-largo"));
    retratoDeAviso(cualDeAviso(T::problema), tituloLargo, largo, QStringLiteral("aviso-problema-largo"));
    const QImage claro = retratoDeAviso(cualDeAviso(T::problema), {}, {}, QStringLiteral("aviso-problema-claro"),
                                        Apariencia::Aspecto::claro);
    const QImage oscuro = retratoDeAviso(cualDeAviso(T::problema), {}, {}, QStringLiteral("aviso-problema"));
    ASSERT_FALSE(claro.isNull());
    // Both pictures are read at the same spot, 4 pixels below the top in the middle, so the
    // appearance is the only thing that differs between them.
    EXPECT_GT(qGray(claro.pixel(claro.width() / 2, 4)), qGray(oscuro.pixel(oscuro.width() / 2, 4)));
}

}  // namespace
}  // namespace zunar
