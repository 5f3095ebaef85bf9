#include "Pantallas/Autoajuste/Ilustracion.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QThreadPool>

#include <functional>

#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "SistemaDeDiseno/EqPanel.h"
#include "SistemaDeDiseno/Fichas.h"
#include "apoyo/DespertaresDelGrupoDeQt.h"
#include "apoyo/Esperas.h"
#include "apoyo/Pintadas.h"
#include "apoyo/Retrato.h"
#include "apoyo/VigiaDeTiempoReal.h"

namespace zunar {
namespace {

using Cual = Ilustracion::Cual;
using FiguraDeIlustracion = Ilustracion::Figura;

// The grille lines of the microphone: the five strokes 16 units long from x 52 to 68.
std::vector<FiguraDeIlustracion> rejilla(const std::vector<FiguraDeIlustracion>& figuras) {
    std::vector<FiguraDeIlustracion> rayas;
    for (const FiguraDeIlustracion& f : figuras) {
        const QRectF caja = f.camino.boundingRect();
        if (f.linea && caja.left() == 52 && caja.right() == 68 && caja.height() == 0) rayas.push_back(f);
    }
    return rayas;
}

TEST(Ilustracion, RejillaDelMicrofonoSegunElNivel) {
    const std::pair<double, int> casos[] = {{0, 0}, {0.01, 1}, {0.2, 1}, {0.21, 2}, {0.5, 3}, {0.99, 5}, {1, 5}};
    for (const auto& [nivel, encendidas] : casos) {
        SCOPED_TRACE(nivel);
        const auto rayas = rejilla(Ilustracion::construir(Cual::microfono, nivel, 0, std::nullopt));
        ASSERT_EQ(rayas.size(), 5u);
        for (const FiguraDeIlustracion& raya : rayas) {
            // Counted from the bottom line at y 52, eight units apart.
            const int desdeAbajo = static_cast<int>(std::lround((52 - raya.camino.boundingRect().top()) / 8));
            const bool encendida = desdeAbajo < encendidas;
            EXPECT_EQ(*raya.linea, encendida ? Fichas::acento() : Fichas::filete2) << desdeAbajo;
            EXPECT_EQ(raya.grosor, encendida ? 2 : 1);
        }
    }
}

// The six bars in order: their heights and whether they are lit.
std::vector<std::pair<double, bool>> barrasDe(const std::optional<std::vector<double>>& barras) {
    std::vector<std::pair<double, bool>> lista;
    for (const FiguraDeIlustracion& f : Ilustracion::construir(Cual::audioDelSistema, 0, 0, barras)) {
        const QRectF caja = f.camino.boundingRect();
        EXPECT_DOUBLE_EQ(caja.width(), 8);
        EXPECT_DOUBLE_EQ(caja.center().y(), 60);
        lista.push_back({caja.height(), *f.relleno == Fichas::acento()});
    }
    return lista;
}

TEST(Ilustracion, BarrasDelAudioDelSistema) {
    const double altos[] = {16, 40, 76, 100, 60, 28};
    const auto fijas = barrasDe(std::nullopt);
    const auto medias = barrasDe(std::vector<double>(6, 0.5));
    const auto llenas = barrasDe(std::vector<double>(6, 1.0));
    const auto cortas = barrasDe(std::vector<double>(3, 1.0));  // too few values: as if absent
    ASSERT_EQ(fijas.size(), 6u);
    ASSERT_EQ(medias.size(), 6u);
    ASSERT_EQ(llenas.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_DOUBLE_EQ(fijas[i].first, altos[i]);
        EXPECT_EQ(fijas[i].second, i >= 2 && i <= 4);
        EXPECT_NEAR(medias[i].first, altos[i] * 0.725, 1e-9);
        EXPECT_FALSE(medias[i].second);
        EXPECT_DOUBLE_EQ(llenas[i].first, altos[i]);
        EXPECT_TRUE(llenas[i].second);
        EXPECT_EQ(cortas[i], fijas[i]);
    }
    // Unlit bars are control2.
    EXPECT_EQ(*Ilustracion::construir(Cual::audioDelSistema, 0, 0, std::nullopt)[0].relleno, Fichas::control2);
}

TEST(Ilustracion, BrillosDeLaBocinaSoloConNivel) {
    const auto quietas = Ilustracion::construir(Cual::bocina, 0.02, 0.02, std::nullopt);
    const auto vivas = Ilustracion::construir(Cual::bocina, 0.5, 1, std::nullopt);
    EXPECT_EQ(quietas.size(), 7u);
    ASSERT_EQ(vivas.size(), 9u);
    // The woofer's glow, then the tweeter's, right after the cabinet.
    EXPECT_DOUBLE_EQ(vivas[1].camino.boundingRect().width(), 2 * (24 + 2.5));
    EXPECT_EQ(*vivas[1].relleno, Fichas::acento().conOpacidad(0.05 + 0.06));
    EXPECT_DOUBLE_EQ(vivas[2].camino.boundingRect().width(), 2 * 12.0);
    // The woofer cap grows with the level.
    EXPECT_DOUBLE_EQ(vivas[7].camino.boundingRect().width(), 2 * 7.5);
    EXPECT_DOUBLE_EQ(vivas[6].grosor, 2.25);
}

// A level that moves paints again only the part asked for, over the picture kept from before: that
// part looks as the whole drawing at the new level does there, and the rest stays as it was.
TEST(Ilustracion, UnaParteRepintadaEsComoElDibujoEntero) {
    for (const double dpr : {1.0, 2.0}) {
        SCOPED_TRACE(dpr);
        const auto retratar = [dpr](Ilustracion& d, const QRegion& region, QImage& imagen) {
            if (imagen.isNull()) {
                imagen = QImage(d.size() * dpr, QImage::Format_ARGB32_Premultiplied);
                imagen.setDevicePixelRatio(dpr);
                imagen.fill(Qt::transparent);
            }
            d.render(&imagen, region.boundingRect().topLeft(), region, QWidget::DrawChildren);
        };
        Ilustracion viva(Cual::bocina, 0.3, 0.2);
        viva.resize(240, 240);
        QImage vieja;
        retratar(viva, QRegion(viva.rect()), vieja);
        viva.fijarNiveles(0.8, 0.6);
        Ilustracion nueva(Cual::bocina, 0.8, 0.6);
        nueva.resize(240, 240);
        QImage entera;
        retratar(nueva, QRegion(nueva.rect()), entera);
        // What lies under it is painted first, as the window does: here, nothing.
        const QRect parte(60, 100, 120, 110);
        const QRect enPixeles(parte.topLeft() * dpr, parte.size() * dpr);
        QImage repintada = vieja.copy();
        {
            QPainter p(&repintada);
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.fillRect(parte, Qt::transparent);
        }
        retratar(viva, QRegion(parte), repintada);
        int distintos = 0, fuera = 0;
        for (int y = 0; y < repintada.height(); ++y)
            for (int x = 0; x < repintada.width(); ++x) {
                if (enPixeles.contains(x, y))
                    distintos += repintada.pixel(x, y) != entera.pixel(x, y);
                else
                    fuera += repintada.pixel(x, y) != vieja.pixel(x, y);
            }
        EXPECT_EQ(distintos, 0);
        EXPECT_EQ(fuera, 0);
        // The level did move the drawing there.
        EXPECT_NE(entera.copy(enPixeles), vieja.copy(enPixeles));
    }
}

// At every tick only the shapes the levels move are drawn again; the fixed ones come from a layer
// painted once, again after a resize or a change of colours, and the picture stays what a fresh
// drawing paints.
TEST(Ilustracion, UnCuadroDibujaSoloLoQueSeMueve) {
    struct Caso {
        Cual cual;
        double nivel, alto;
    };
    const Caso casos[] = {{Cual::bocina, 0.8, 0.6}, {Cual::microfono, 0.7, 0}, {Cual::accesibilidad, 0, 0}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(static_cast<int>(c.cual));
        const auto entera = [](QWidget& d) {
            QImage imagen(d.size(), QImage::Format_ARGB32_Premultiplied);
            imagen.fill(Qt::transparent);
            d.render(&imagen, {}, {}, QWidget::DrawChildren);
            return imagen;
        };
        const auto comoNueva = [&](Ilustracion& viva, double nivel, double alto, std::optional<Aspecto> aspecto) {
            Ilustracion nueva(c.cual, nivel, alto);
            nueva.resize(viva.size());
            AspectoDeVentana::fijar(&nueva, aspecto);
            EXPECT_EQ(entera(viva), entera(nueva));
        };
        const std::size_t todas = Ilustracion::construir(c.cual, c.nivel, c.alto, std::nullopt).size();
        const std::size_t fijas = Ilustracion::figurasFijas(c.cual);
        ASSERT_GT(fijas, 0U);
        Ilustracion viva(c.cual, 0.2, 0.1);
        viva.resize(240, 240);
        comoNueva(viva, 0.2, 0.1, std::nullopt);
        viva.fijarNiveles(c.nivel, c.alto);
        comoNueva(viva, c.nivel, c.alto, std::nullopt);
        EXPECT_EQ(viva.figurasPintadas(), todas - fijas);
        viva.resize(200, 240);
        comoNueva(viva, c.nivel, c.alto, std::nullopt);
        EXPECT_EQ(viva.figurasPintadas(), todas);
        AspectoDeVentana::fijar(&viva, Aspecto::oscuro);
        comoNueva(viva, c.nivel, c.alto, Aspecto::oscuro);
        EXPECT_EQ(viva.figurasPintadas(), todas);
        comoNueva(viva, c.nivel, c.alto, Aspecto::oscuro);
        EXPECT_EQ(viva.figurasPintadas(), todas - fijas);
    }
}

QImage dibujoEntero(QWidget& d) {
    QImage imagen(d.size(), QImage::Format_ARGB32_Premultiplied);
    imagen.fill(Qt::transparent);
    d.render(&imagen, {}, {}, QWidget::DrawChildren);
    return imagen;
}

// A level as the drawing keeps it.
double paso(double v) { return std::round(v * 240.0) / 240.0; }

// What QPainter paints for the drawing at those levels, shape after shape.
QImage comoQPainter(Cual cual, double nivel, double alto, const std::optional<std::vector<double>>& barras,
                    QSize lado) {
    QImage imagen(lado, QImage::Format_ARGB32_Premultiplied);
    imagen.fill(Qt::transparent);
    QPainter p(&imagen);
    Ilustracion::pintar(p, Ilustracion::construir(cual, nivel, alto, barras), QSizeF(lado), Aspecto::oscuro);
    return imagen;
}

// The moving shapes laid from their kept coverage give the very pixels QPainter paints, at any size
// (down to pens thinner than a device pixel) and level, also when a level comes back.
TEST(Ilustracion, LaCoberturaGuardadaPintaComoQPainter) {
    struct Caso {
        Cual cual;
        QSize lado;
    };
    const Caso casos[] = {{Cual::bocina, {300, 260}},        {Cual::bocina, {41, 40}},
                          {Cual::bocina, {97, 131}},         {Cual::microfono, {260, 300}},
                          {Cual::microfono, {40, 52}},       {Cual::audioDelSistema, {240, 240}},
                          {Cual::audioDelSistema, {55, 50}}, {Cual::accesibilidad, {200, 200}}};
    const double niveles[][2] = {{0.8, 0.6}, {0.25, 0.9}, {0, 0}, {1, 1}, {0.8, 0.6}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(static_cast<int>(c.cual));
        SCOPED_TRACE(c.lado.width());
        Ilustracion viva(c.cual);
        viva.resize(c.lado);
        AspectoDeVentana::fijar(&viva, Aspecto::oscuro);
        for (const auto& [nivel, alto] : niveles) {
            SCOPED_TRACE(nivel);
            const std::vector<double> barras{nivel, alto, 1 - nivel, nivel / 2, alto, 0.7};
            viva.fijarNiveles(nivel, alto, barras);
            std::vector<double> pasos = barras;
            for (double& b : pasos) b = paso(b);
            EXPECT_EQ(dibujoEntero(viva), comoQPainter(c.cual, paso(nivel), paso(alto), pasos, c.lado));
        }
    }
}

// A level step the drawing has shown before comes from the coverage kept then: a live frame
// rasterises nothing and hands Qt's pool nothing, as its shapes drawn by QPainter would.
TEST(Ilustracion, UnNivelYaVistoNoPasaPorElGrupoDeQt) {
    const double niveles[][2] = {{0.8, 0.6}, {0.5, 0.3}, {0.95, 1}, {0.35, 0.15}};
    Ilustracion viva(Cual::bocina);
    viva.resize(320, 320);
    AspectoDeVentana::fijar(&viva, Aspecto::oscuro);
    for (const auto& [nivel, alto] : niveles) {
        viva.fijarNiveles(nivel, alto);
        dibujoEntero(viva);
    }
    QThreadPool::globalInstance()->waitForDone();
    auto desde = pruebas::despertaresPorHilo();
    std::vector<QImage> imagenes;
    for (int vuelta = 0; vuelta < 5; ++vuelta)
        for (const auto& [nivel, alto] : niveles) {
            viva.fijarNiveles(nivel, alto);
            imagenes.push_back(dibujoEntero(viva));
            EXPECT_EQ(viva.figurasRasterizadas(), 0U);
        }
    // A pool thread may still go to sleep once after work it had before.
    EXPECT_LE(pruebas::despertaresDesde(desde), QThreadPool::globalInstance()->maxThreadCount());
    // The count sees the pool: the same shapes drawn by QPainter hand it work at every frame.
    QThreadPool::globalInstance()->waitForDone();
    desde = pruebas::despertaresPorHilo();
    for (int i = 0; i < 20; ++i) {
        pruebas::esperarAlGrupoDeQtDormido();
        comoQPainter(Cual::bocina, niveles[i % 4][0], niveles[i % 4][1], std::nullopt, viva.size());
    }
    pruebas::esperarAlGrupoDeQtDormido();
    EXPECT_GE(pruebas::despertaresDesde(desde), 20);
    for (std::size_t i = 0; i < imagenes.size(); ++i)
        EXPECT_EQ(imagenes[i], comoQPainter(Cual::bocina, paso(niveles[i % 4][0]), paso(niveles[i % 4][1]),
                                            std::nullopt, viva.size()))
            << i;
}

// The drawing is built again at every tick: at a level step already seen that is its list of
// shapes and nothing more, no circle is made again.
TEST(Ilustracion, UnPasoYaVistoNoConstruyeSusFigurasOtraVez) {
    for (const Cual cual : {Cual::bocina, Cual::microfono}) {
        SCOPED_TRACE(static_cast<int>(cual));
        const double nivel = paso(0.7);
        const double alto = paso(0.4);
        const std::size_t cuantas = Ilustracion::construir(cual, nivel, alto, std::nullopt).size();
        std::size_t unaLista = 0;
        {
            pruebas::VigiaDeTiempoReal vigia;
            std::vector<FiguraDeIlustracion> lista;
            lista.reserve(cuantas);
            unaLista = vigia.reservas();
        }
        std::size_t reservas = 0;
        std::size_t construidas = 0;
        {
            pruebas::VigiaDeTiempoReal vigia;
            const auto figuras = Ilustracion::construir(cual, nivel, alto, std::nullopt);
            reservas = vigia.reservas();
            construidas = figuras.size();
        }
        EXPECT_EQ(construidas, cuantas);
        EXPECT_EQ(reservas, unaLista);
    }
}

// The region a widget was asked to paint, from its paint events.
class RegionPintada : public QObject {
public:
    QRegion region;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::Paint) region += static_cast<QPaintEvent*>(evento)->region();
        return QObject::eventFilter(objeto, evento);
    }
};

// Only the boxes of the shapes a level moved are painted again: the tweeter's alone when only the
// treble moves, the woofer's alone for the bass, and both apart when both move, not the cabinet
// between them.
TEST(Ilustracion, RepintaSoloLasCajasDeLoQueSeMovio) {
    struct Caso {
        double nivel, alto;
        bool woofer, tweeter;
    };
    const Caso casos[] = {{0.5, 0.8, false, true}, {0.8, 0.8, true, false}, {0.3, 0.2, true, true}};
    Ilustracion viva(Cual::bocina, 0.5, 0.5);
    viva.resize(240, 240);
    RegionPintada pintada;
    viva.installEventFilter(&pintada);
    viva.show();
    ASSERT_TRUE(pruebas::esperarEventos([&] { return !pintada.region.isEmpty(); }));
    const QTransform t = Ilustracion::encaje(QSizeF(viva.size()));
    const QPoint tweeter = t.map(QPointF(60, 30)).toPoint();
    const QPoint woofer = t.map(QPointF(60, 78)).toPoint();
    const QPoint entre = t.map(QPointF(60, 46)).toPoint();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nivel);
        pintada.region = QRegion();
        viva.fijarNiveles(c.nivel, c.alto);
        ASSERT_TRUE(pruebas::esperarEventos([&] { return !pintada.region.isEmpty(); }));
        EXPECT_EQ(pintada.region.contains(woofer), c.woofer);
        EXPECT_EQ(pintada.region.contains(tweeter), c.tweeter);
        EXPECT_FALSE(pintada.region.contains(entre));
    }
}

using pruebas::Pintadas;

// At a tick nothing of the window is painted through Qt, neither the drawing nor the panel and the
// window under it: the tick goes straight into the window's picture, and that picture (what goes to
// the screen) is the window painted without the drawing with the drawing at the new levels laid
// over it. A widget laid over the drawing, or a panel that cuts off what moves, sends the ticks
// back through Qt's paint; a hidden one puts nothing anywhere.
TEST(Ilustracion, UnTicVaDirectoALaVentanaYSeVeIgual) {
    enum class Va { directo, porQt, aNingunLado };
    struct Caso {
        const char* nombre;
        std::function<void(QWidget& panel, Ilustracion& viva)> preparar;
        Va va;
    };
    const auto sobreElWoofer = [](QWidget& panel, Ilustracion& viva) {
        auto* encima = new QWidget(&panel);
        encima->setObjectName(QStringLiteral("encima"));
        encima->setAutoFillBackground(true);
        encima->setPalette(QPalette(Qt::red));
        const QPointF woofer = Ilustracion::encaje(QSizeF(viva.size())).map(QPointF(60, 78));
        encima->setGeometry(QRect(viva.mapTo(&panel, woofer.toPoint()), QSize(30, 30)));
        encima->show();
    };
    const Caso casos[] = {
        {"a la vista", [](QWidget&, Ilustracion&) {}, Va::directo},
        {"con algo encima", sobreElWoofer, Va::porQt},
        // In a frame whose right edge cuts the woofer's ring.
        {"cortada por su marco",
         [](QWidget& panel, Ilustracion& viva) {
             auto* marco = new QWidget(&panel);
             marco->setGeometry(20, 10, 230, 260);
             viva.setParent(marco);
             viva.move(90, 9);
             marco->show();
             viva.show();
         },
         Va::porQt},
        {"su panel oculto", [](QWidget& panel, Ilustracion&) { panel.hide(); }, Va::aNingunLado},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        QWidget ventana;
        ventana.resize(320, 300);
        auto* panel = new EqPanel(false, 10, nullptr, &ventana);
        panel->setGeometry(10, 10, 300, 280);
        auto* viva = new Ilustracion(Cual::bocina, 0.5, 0.5, std::nullopt, panel);
        viva->setGeometry(27, 19, 240, 240);
        RegionPintada pintada;
        viva->installEventFilter(&pintada);
        Pintadas debajo;
        panel->installEventFilter(&debajo);
        ventana.installEventFilter(&debajo);
        ventana.show();
        ASSERT_TRUE(pruebas::esperarEventos([&] { return !pintada.region.isEmpty(); }));
        caso.preparar(*panel, *viva);
        pintada.region = QRegion();
        ASSERT_TRUE(pruebas::esperarEventos([&] { return debajo.veces > 0 || caso.va == Va::directo; }));
        const std::pair<double, double> niveles[] = {{0.8, 0.3}, {0.3, 0.9}, {0.6, 0.6}};
        for (const auto& [nivel, alto] : niveles) {
            SCOPED_TRACE(nivel);
            pintada.region = QRegion();
            debajo.veces = 0;
            const int directas = viva->puestasDirectas();
            viva->fijarNiveles(nivel, alto);
            if (caso.va == Va::porQt) {
                ASSERT_TRUE(pruebas::esperarEventos([&] { return !pintada.region.isEmpty(); }));
            } else {
                QCoreApplication::processEvents();
                EXPECT_TRUE(pintada.region.isEmpty());
                EXPECT_EQ(debajo.veces, 0);
            }
            EXPECT_EQ(viva->puestasDirectas(), directas + (caso.va == Va::directo ? 1 : 0));
            const QImage enPantalla = ventana.screen()
                                          ->grabWindow(ventana.winId())
                                          .toImage()
                                          .convertToFormat(QImage::Format_ARGB32_Premultiplied);

            const bool seVe = viva->isVisible();
            viva->hide();
            QImage esperada = ventana.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
            if (seVe) {
                Ilustracion sola(Cual::bocina, paso(nivel), paso(alto));
                sola.resize(viva->size());
                QPainter p(&esperada);
                QWidget* padre = viva->parentWidget();
                p.setClipRect(QRect(padre->mapTo(&ventana, QPoint()), padre->size()));
                p.drawImage(viva->mapTo(&ventana, QPoint()), dibujoEntero(sola));
                // What lies over the drawing is painted after it.
                if (auto* encima = panel->findChild<QWidget*>(QStringLiteral("encima")))
                    p.drawImage(encima->mapTo(&ventana, QPoint()), encima->grab().toImage());
            }
            EXPECT_TRUE(enPantalla == esperada);
            viva->show();
            if (seVe) {
                pintada.region = QRegion();
                ASSERT_TRUE(pruebas::esperarEventos([&] { return !pintada.region.isEmpty(); }));
            }
        }
    }
}

TEST(Ilustracion, EncajeCuadradoYCentrado) {
    const QTransform ancho = Ilustracion::encaje(QSizeF(240, 120));
    EXPECT_EQ(ancho.map(QPointF(0, 0)), QPointF(60, 0));
    EXPECT_EQ(ancho.map(QPointF(120, 120)), QPointF(180, 120));
    const QTransform alto = Ilustracion::encaje(QSizeF(60, 90));
    EXPECT_EQ(alto.map(QPointF(0, 0)), QPointF(0, 15));
    EXPECT_EQ(alto.map(QPointF(120, 120)), QPointF(60, 75));

    // Painted on 240 x 120, nothing falls outside the centred square.
    Ilustracion vista(Cual::accesibilidad);
    vista.resize(240, 120);
    AspectoDeVentana::fijar(&vista, Aspecto::oscuro);
    QImage imagen(240, 120, QImage::Format_ARGB32_Premultiplied);
    imagen.fill(Qt::transparent);
    vista.render(&imagen, QPoint(), QRegion(), QWidget::DrawChildren);
    int izquierda = 240, derecha = -1;
    for (int y = 0; y < 120; ++y) {
        for (int x = 0; x < 240; ++x) {
            if (imagen.pixelColor(x, y).alpha() == 0) continue;
            izquierda = std::min(izquierda, x);
            derecha = std::max(derecha, x);
        }
    }
    // The accessibility drawing spans design x 22 to 98 (plus half its 1-unit outline).
    EXPECT_GE(izquierda, 60 + 21);
    EXPECT_LE(derecha, 60 + 98);
    EXPECT_EQ(imagen.pixelColor(60 + 50, 60), Fichas::acento().en(Aspecto::oscuro));
}

TEST(Ilustracion, RetratoDeLasCuatro) {
    QWidget fila;
    auto* caja = new QHBoxLayout(&fila);
    caja->setContentsMargins(0, 0, 0, 0);
    caja->setSpacing(0);
    caja->addWidget(new Ilustracion(Cual::bocina, 0.6, 0.4));
    caja->addWidget(new Ilustracion(Cual::microfono, 0.5));
    caja->addWidget(new Ilustracion(Cual::audioDelSistema));
    caja->addWidget(new Ilustracion(Cual::accesibilidad));
    fila.resize(480, 120);
    AspectoDeVentana::fijar(&fila, Aspecto::oscuro);
    const QImage imagen = pruebas::retratar(fila, "ilustraciones-oscuro");
    ASSERT_EQ(imagen.size(), QSize(480, 120));
    const QColor acento = Fichas::acento().en(Aspecto::oscuro);
    // Each drawing shows its accent: the woofer cap, the microphone's dot, the tallest bar, the triangle.
    EXPECT_TRUE(pruebas::parecido(imagen.pixelColor(60, 78), acento));
    EXPECT_TRUE(pruebas::parecido(imagen.pixelColor(120 + 60, 66), acento));
    EXPECT_TRUE(pruebas::parecido(imagen.pixelColor(240 + 66, 60), acento));
    EXPECT_TRUE(pruebas::parecido(imagen.pixelColor(360 + 50, 60), acento));
}

}  // namespace
}  // namespace zunar
