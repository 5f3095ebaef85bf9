/*
 * Lays out the applications of a state as rows of name, step down, bar, step up, level and mute
 * button. The controls are given the application's id, so what they ask for does not depend on the
 * row's position. `dejaCambiar` decides whether they are active and which note stands at the foot.
 * A mute click runs an intent and leaves the row as painted; the new look comes when `mostrar`
 * builds the sheet again.
 */
#include "ZunarWidgets/VolumenPorAppVista.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "ZunarWidgets/BotonDePaso.h"
#include "ZunarWidgets/BotonPlano.h"
#include "ZunarWidgets/Glifo.h"
#include "ZunarWidgets/Idioma.h"
#include "ZunarWidgets/Intentos.h"
#include "ZunarWidgets/JaladorChico.h"
#include "ZunarWidgets/Texto.h"
#include "ZunarWidgets/W.h"

namespace zunar {

namespace {

// Mutes an application, or unmutes it when it is muted (then amber).
class BotonDeSilencio : public BotonPlano {
public:
    // The action captures copies of the id and of the opposite of the present mute, so it does not
    // depend on `app` outliving the constructor. A muted application gives `si` = false, which
    // asks to unmute.
    BotonDeSilencio(const EstadoParaWidgets::AppCorta& app, bool activo)
        : BotonPlano([clave = app.id, si = !app.silenciada] { SilenciarApp{clave, si}.perform(); }, activo),
          mudo_(app.silenciada) {
        setObjectName(QStringLiteral("silencio"));
        setFixedSize(26, 22);
        // Names what a click will do, not the present state.
        setAccessibleName((mudo_ ? Idioma::texto(QT_TRANSLATE_NOOP("ZunarWidgets", "Quitar silencio a %1"))
                                 : Idioma::texto(QT_TRANSLATE_NOOP("ZunarWidgets", "Silenciar %1")))
                              .arg(QString::fromStdString(app.nombre)));
    }

protected:
    void paintEvent(QPaintEvent* /*evento*/) override {
        QPainter p(this);
        pintarCara(p, QRectF(rect()), 7, mudo_ ? W::conOpacidad(W::ambar(), 0.14) : W::control(),
                   mudo_ ? W::conOpacidad(W::ambar(), 0.35) : W::filete());
        dibujarGlifo(p, mudo_ ? Glifo::altavozMudo : Glifo::altavoz, QRectF(rect()), 10,
                     mudo_ ? W::ambar() : W::texto2(), false);
    }

private:
    // Fixed at construction, like the action, so the face and the request agree.
    bool mudo_;
};

}  // namespace

QWidget* VolumenPorAppVista::construir(const EstadoParaWidgets& e) {
    QVBoxLayout* pila = nullptr;
    auto* hoja = hojaConPila(pila, 9);
    const bool puede = e.dejaCambiar;
    // Counts the applications that sound, which can be fewer than the rows: a silent one in the
    // list still gets its row.
    const auto sonando = std::count_if(e.apps.begin(), e.apps.end(), [](const auto& a) { return a.suena; });
    auto* cuenta = new Texto(Idioma::texto(QT_TRANSLATE_NOOP("ZunarWidgets", "%1 sonando")).arg(sonando),
                             W::fuente(10.5), W::texto3());
    cuenta->setObjectName(QStringLiteral("sonando"));
    ponerCabecera(pila, Idioma::texto(QT_TRANSLATE_NOOP("ZunarWidgets", "Volumen por app")), cuenta);

    for (const auto& a : e.apps) {
        const bool mudo = a.silenciada;
        auto* fila = new QWidget;
        fila->setObjectName(QStringLiteral("fila"));
        // `resumen()` reports this id ahead of the row's own texts.
        fila->setAccessibleName(QString::fromStdString(a.id));
        auto* h = new QHBoxLayout(fila);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(7);
        auto* nombre = new Texto(QString::fromStdString(a.nombre), W::fuente(12, QFont::DemiBold),
                                 mudo ? W::texto2() : W::texto());
        nombre->setObjectName(QStringLiteral("nombre"));
        nombre->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // The same width in all rows keeps the bars aligned; a longer name is cut.
        nombre->setFixedWidth(70);
        h->addWidget(nombre);
        // A step is off where it could not move the level: down at 0, up at 1. Mute switches both
        // off.
        h->addWidget(new BotonDePaso(a.id, a.nivel, false, !mudo && puede && a.nivel > 0));
        // The one item that stretches. Of 332 px, the name, level and mute button take 70 + 36 +
        // 26 and the five gaps 35, leaving 165 for the bar and the two steps. A muted application
        // shows an empty bar, though its level is kept in the state.
        h->addWidget(new JaladorChico(mudo ? 0 : a.nivel, mudo, a.id, puede), 1);
        h->addWidget(new BotonDePaso(a.id, a.nivel, true, !mudo && puede && a.nivel < 1));
        // Halves away from zero, as std::round does.
        const QString nivel = mudo ? Idioma::texto(QT_TRANSLATE_NOOP("ZunarWidgets", "mudo"))
                                   : QString::number(std::round(a.nivel * 100), 'f', 0) + QLatin1Char('%');
        // A level of 0.125 gives 12.5 and reads "13%"; a muted application shows the word instead
        // of its level.
        auto* cifra = new Texto(nivel, W::mono(11), mudo ? W::ambar() : W::texto2());
        cifra->setObjectName(QStringLiteral("nivel"));
        cifra->alinearALaDerecha();
        cifra->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        cifra->setFixedWidth(36);
        h->addWidget(cifra);
        h->addWidget(new BotonDeSilencio(a, puede));
        pila->addWidget(fila);
    }
    // Holds the note at the foot however few rows there are; with no applications, the header and
    // the note remain.
    pila->addStretch();
    // Both texts carry the macro themselves, because Qt's extraction tool collects literals, not
    // the result of a condition.
    auto* nota = new Texto(Idioma::texto(puede ? QT_TRANSLATE_NOOP("ZunarWidgets", "− y + de 10 en 10 · o toca la barra donde lo quieras")
                                               : QT_TRANSLATE_NOOP("ZunarWidgets", "Solo mirar · se enciende en Ajustes → Widgets")),
                           W::fuente(10.5), W::texto3());
    nota->setObjectName(QStringLiteral("nota"));
    pila->addWidget(nota);
    return hoja;
}

}  // namespace zunar
