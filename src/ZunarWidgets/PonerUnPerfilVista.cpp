/*
 * Builds the widget that offers profiles and the equalizer switch. construir() stacks a heading
 * with the current profile, a row of tiles, a rule and a footer with the switch and a note. Tiles
 * and switch send their requests through Intentos and do not change their own look on a click;
 * what they show comes from the state given to construir(). `dejaCambiar` decides both whether
 * they are active and which note is shown.
 */
#include "ZunarWidgets/PonerUnPerfilVista.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

#include "ZunarWidgets/BotonPlano.h"
#include "ZunarWidgets/CurvaChica.h"
#include "ZunarWidgets/Idioma.h"
#include "ZunarWidgets/Intentos.h"
#include "ZunarWidgets/Texto.h"
#include "ZunarWidgets/W.h"

namespace zunar {

namespace {

// One profile: its small curve and name, tinted with the accent when it is the one on.
class LosaDePerfil : public BotonPlano {
public:
    // The click handler keeps its own copy of the id, and the tile a copy of the profile, so
    // neither depends on the state object after construction.
    LosaDePerfil(const EstadoParaWidgets::PerfilCorto& perfil, bool activo)
        : BotonPlano([id = perfil.id] { PonerPerfil{id}.perform(); }, activo),
          perfil_(perfil),
          acento_(W::acento()) {
        setObjectName(QStringLiteral("losa"));
        setText(QString::fromStdString(perfil.nombre));
        setAccessibleName(text());
        setMinimumSize(0, 44);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent* /*evento*/) override {
        QPainter p(this);
        const bool puesto = perfil_.puesto;
        pintarCara(p, QRectF(rect()), 9, puesto ? W::conOpacidad(acento_, 0.14) : W::control(),
                   puesto ? W::conOpacidad(acento_, 0.4) : W::filete());
        const QFont letra = W::fuente(11.5, QFont::DemiBold);
        const QFontMetricsF m(letra);
        // Curve (10), gap (3) and name are centred as one block. With a text height of 15 in a
        // tile 44 high, the block is 28 and starts at 8; the curve ends at 18 and the name's line
        // begins at 21, which is the y0 + 13 below.
        const double alto = 10 + 3 + m.height();
        const double y0 = (height() - alto) / 2;
        CurvaChica::dibujar(p, QRectF((width() - 34) / 2.0, y0, 34, 10), perfil_.curva,
                            puesto ? acento_ : W::texto2(), 1.6, false);
        // A name that is too long is cut with an ellipsis, leaving about 4 at each side.
        const QString nombre = m.elidedText(text(), Qt::ElideRight, width() - 8);
        p.setFont(letra);
        p.setPen(puesto ? acento_ : W::texto());
        p.drawText(QPointF((width() - m.horizontalAdvance(nombre)) / 2, y0 + 13 + m.ascent()), nombre);
    }

private:
    EstadoParaWidgets::PerfilCorto perfil_;
    QColor acento_;
};

// The equalizer on or off; a click asks to switch it over.
class BotonDeEncendido : public BotonPlano {
public:
    BotonDeEncendido(bool prendido, bool activo)
        : BotonPlano([] { AlternarEncendido{}.perform(); }, activo),
          punto_(prendido ? W::acento() : W::texto3()) {
        setObjectName(QStringLiteral("encendido"));
        setText(Idioma::texto(prendido ? QT_TRANSLATE_NOOP("ZunarWidgets", "Ecualizador encendido")
                                       : QT_TRANSLATE_NOOP("ZunarWidgets", "Ecualizador apagado")));
        setAccessibleName(text());
        const QFontMetricsF m(W::fuente(11.5, QFont::DemiBold));
        // Left margin, dot, gap, text and right margin. paintEvent() places the dot and text with
        // the same 12, 7 and 6, so a change here must be made there too. Rounding up keeps a
        // fractional text width from being cut.
        setFixedSize(static_cast<int>(std::ceil(12 + 7 + 6 + m.horizontalAdvance(text()) + 12)),
                     static_cast<int>(std::ceil(6 + m.height() + 6)));
    }
    const QColor& punto() const { return punto_; }

protected:
    void paintEvent(QPaintEvent* /*evento*/) override {
        QPainter p(this);
        pintarCara(p, QRectF(rect()), 8, W::control(), W::filete());
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(punto_);
        p.drawEllipse(QRectF(12, (height() - 7) / 2.0, 7, 7));
        const QFont letra = W::fuente(11.5, QFont::DemiBold);
        p.setFont(letra);
        p.setPen(W::texto());
        p.drawText(QPointF(12 + 7 + 6, 6 + QFontMetricsF(letra).ascent()), text());
    }

private:
    QColor punto_;
};

}  // namespace

QWidget* PonerUnPerfilVista::construir(const EstadoParaWidgets& e) {
    QVBoxLayout* pila = nullptr;
    auto* hoja = hojaConPila(pila);
    auto* ahora = new Texto(
        Idioma::texto(QT_TRANSLATE_NOOP("ZunarWidgets", "ahora: %1")).arg(QString::fromStdString(e.perfil)),
        W::fuente(10.5), W::texto3());
    ahora->setObjectName(QStringLiteral("ahora"));
    ponerCabecera(pila, Idioma::texto(QT_TRANSLATE_NOOP("ZunarWidgets", "Poner un perfil")), ahora);

    pila->addSpacing(12);
    auto* losas = new QHBoxLayout;
    losas->setSpacing(8);
    // The equal stretch, with a minimum width of 0, shares the row evenly among the tiles however
    // long their names are.
    for (const auto& perfil : e.perfiles) losas->addWidget(new LosaDePerfil(perfil, e.dejaCambiar), 1);
    pila->addLayout(losas);
    // Takes the spare height, which keeps the rule and the footer at the bottom.
    pila->addStretch();
    pila->addWidget(new Filete);

    pila->addSpacing(10);
    auto* pie = new QHBoxLayout;
    pie->setSpacing(10);
    pie->addWidget(new BotonDeEncendido(e.prendido, e.dejaCambiar));
    // The note takes the rest of the row, on two lines when one does not hold it.
    auto* nota = new Texto(Idioma::texto(e.dejaCambiar ? QT_TRANSLATE_NOOP("ZunarWidgets", "se aplica sin abrir Zunar")
                                                       : QT_TRANSLATE_NOOP("ZunarWidgets", "solo muestra · actívalo en Ajustes")),
                           W::fuente(10.5), W::texto3(), 2);
    nota->setObjectName(QStringLiteral("nota"));
    nota->alinearALaDerecha();
    pie->addWidget(nota, 1);
    pila->addLayout(pie);
    return hoja;
}

}  // namespace zunar
