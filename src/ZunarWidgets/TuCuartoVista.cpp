/*
 * Lays out the room correction of one output as a sheet for the frame. `VistaDeWidget::mostrar`
 * calls `construir` for a fresh state, once language and accent are set, and takes over the sheet
 * it returns. Header and output name go at the top; the figure, or the notice that stands in for
 * it, is pushed to the bottom. Nothing is updated in place: a new state gets a new sheet.
 */
#include "ZunarWidgets/TuCuartoVista.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLocale>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

#include "ZunarWidgets/Idioma.h"
#include "ZunarWidgets/Texto.h"
#include "ZunarWidgets/W.h"

namespace zunar {

namespace {

// The spread and its unit on one baseline.
class CifraDelCuarto : public QWidget {
public:
    // The accessible name is what `resumen()` reports for this piece, since its figure is painted
    // and is no `Texto`.
    CifraDelCuarto(QString cifra, QString unidad) : cifra_(std::move(cifra)), unidad_(std::move(unidad)) {
        setObjectName(QStringLiteral("cifra"));
        setAccessibleName(cifra_ + QLatin1Char(' ') + unidad_);
        // Rounded up, because a widget's height is a whole number and rounding down could clip the
        // line.
        setFixedHeight(static_cast<int>(std::ceil(QFontMetricsF(W::mono(26, QFont::Medium)).height())));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent* /*evento*/) override {
        QPainter p(this);
        p.setRenderHint(QPainter::TextAntialiasing);
        const QFont grande = W::mono(26, QFont::Medium);
        const QFontMetricsF m(grande);
        p.setFont(grande);
        p.setPen(acento_);
        // `drawText` at a point takes y as the baseline, so both texts use the ascent of the large
        // font.
        p.drawText(QPointF(0, m.ascent()), cifra_);
        p.setFont(W::fuente(11));
        p.setPen(W::texto2());
        p.drawText(QPointF(m.horizontalAdvance(cifra_) + 5, m.ascent()), unidad_);
    }

private:
    QString cifra_, unidad_;
    // Copied at construction: `W::acentoHex` is shared by the views, and another one may change it
    // before this piece is painted again.
    QColor acento_ = W::acento();
};

}  // namespace

QWidget* TuCuartoVista::construir(const EstadoParaWidgets& e) {
    QVBoxLayout* pila = nullptr;
    auto* hoja = hojaConPila(pila);
    auto* medido = new Texto(QString::fromStdString(e.medidoHace), W::fuente(10), W::texto3());
    medido->setObjectName(QStringLiteral("medidoHace"));
    ponerCabecera(pila, Idioma::texto(QT_TRANSLATE_NOOP("ZunarWidgets", "Tu cuarto")), medido);

    pila->addSpacing(10);
    auto* salida = new Texto(QString::fromStdString(e.salida), W::fuente(12.5, QFont::DemiBold), W::texto(), 2);
    salida->setObjectName(QStringLiteral("salida"));
    pila->addWidget(salida);
    pila->addSpacing(6);
    // Takes the spare height, so what follows sits at the bottom edge.
    pila->addStretch();

    // Tests that there is a value, not its size: a spread of 0 still shows as ±0.0, not as
    // unmeasured.
    if (e.cuartoAhora) {
        // The number follows the locale's decimal separator; the spread before always has a point.
        const QString cifra =
            Idioma::delSistema("±%1").arg(QLocale().toString(*e.cuartoAhora, 'f', 1));
        pila->addWidget(new CifraDelCuarto(cifra, Idioma::delSistema("dB")));
        // The former spread appears only under a current one. In a locale with a decimal comma,
        // 3.2 now and 7.8 before read "±3,2" and "antes ±7.8".
        if (e.cuartoAntes) {
            auto* antes = new Texto(Idioma::texto(QT_TRANSLATE_NOOP("ZunarWidgets", "antes ±%1"))
                                        .arg(QString::number(*e.cuartoAntes, 'f', 1)),
                                    W::fuente(10.5), W::texto3());
            antes->setObjectName(QStringLiteral("antes"));
            pila->addWidget(antes);
        }
    } else {
        auto* sinMedir =
            new Texto(Idioma::texto(QT_TRANSLATE_NOOP("ZunarWidgets", "Sin medir")), W::fuente(17, QFont::DemiBold),
                      W::ambar());
        sinMedir->setObjectName(QStringLiteral("sinMedir"));
        // The sheet is 138 px wide (170 less two margins of 16), which a translation at size 17
        // may exceed.
        sinMedir->encogerHasta(11);
        pila->addWidget(sinMedir);
        auto* pista = new Texto(Idioma::texto(QT_TRANSLATE_NOOP("ZunarWidgets", "mídela y sabrás qué corrige")),
                                W::fuente(10.5), W::texto3(), 2);
        pista->setObjectName(QStringLiteral("pista"));
        pila->addWidget(pista);
    }
    // Independent of the branch above: other outputs may be unmeasured when this one is not. At
    // zero the spacing is left out along with the line.
    if (e.salidasSinMedir >= 1) {
        pila->addSpacing(8);
        auto* cuenta = new Texto(Idioma::texto(QT_TRANSLATE_NOOP("ZunarWidgets", "%1 salidas sin medir"))
                                     .arg(e.salidasSinMedir),
                                 W::fuente(10), W::texto3());
        cuenta->setObjectName(QStringLiteral("sinMedirCuenta"));
        pila->addWidget(cuenta);
    }
    return hoja;
}

}  // namespace zunar
