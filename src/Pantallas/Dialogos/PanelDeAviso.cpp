/*
 * Shows a floating notice that fades in, stays for a given time and fades out. `presentar` closes
 * the previous notice, builds a new window and arms a one-shot timer; the timer and the card's
 * callback both end in `cerrar`. `cerrar` lets go of the window at once and leaves its disposal to
 * the end of the fade, so an old notice may still be fading while the next appears.
 */
#include "Pantallas/Dialogos/PanelDeAviso.h"

#include "Pantallas/Dialogos/TarjetaDeAviso.h"
#include "SistemaDeDiseno/AspectoDeVentana.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace zunar {

PanelDeAviso::PanelDeAviso(QObject* padre) : QObject(padre) {}

PanelDeAviso::~PanelDeAviso() {
    Reloj::actual().cancelar(apagador_);
    // Only the current window is deleted here; one already fading out has left `ventana_` and is
    // freed by its own fade.
    delete ventana_.data();
}

QPoint PanelDeAviso::colocar(QSize tamano) {
    QScreen* pantalla = QGuiApplication::screenAt(QCursor::pos());
    // The pointer may lie on no screen; with no screen at all the position is the origin.
    if (pantalla == nullptr) pantalla = QGuiApplication::primaryScreen();
    if (pantalla == nullptr) return {};
    const QRect zona = pantalla->availableGeometry();
    // 4 past the right and top edges: with the margin, the card sits 14 inside them.
    return {zona.x() + zona.width() - tamano.width() + 4, zona.y() - 4};
}

void PanelDeAviso::presentar(const AvisoFlotante::Contenido& contenido, double segundos) {
    cerrar();
    auto* ventana = new QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                                             Qt::WindowDoesNotAcceptFocus);
    ventana->setObjectName(QStringLiteral("panelDeAviso"));
    // A title of its own: nothing that looks for the program's windows by name mistakes it for one.
    ventana->setWindowTitle(QStringLiteral("Zunar aviso"));
    ventana->setAttribute(Qt::WA_TranslucentBackground);
    ventana->setAttribute(Qt::WA_ShowWithoutActivating);
    ventana->setFocusPolicy(Qt::NoFocus);
    QPointer<PanelDeAviso> yo(this);
    auto deshacer = contenido.deshacer;
    auto* tarjeta = new TarjetaDeAviso(
        contenido.cual, contenido.insignia ? std::optional(QString::fromStdString(*contenido.insignia)) : std::nullopt,
        QString::fromStdString(contenido.titulo), QString::fromStdString(contenido.detalle), [yo, deshacer] {
            // `deshacer` may destroy this panel, so the guarded pointer is checked after it.
            if (deshacer) deshacer();
            if (yo) yo->cerrar();
        });
    auto* capa = new QVBoxLayout(ventana);
    capa->setContentsMargins(margen, margen, margen, margen);
    capa->addWidget(tarjeta);
    ventana->resize(tarjeta->width() + 2 * margen, tarjeta->height() + 2 * margen);
    AspectoDeVentana::tomarLaElegida(ventana);
    ventana->move(colocar(ventana->size()));
    // Transparent before it is shown, because `fundir` starts from the current opacity.
    ventana->setWindowOpacity(0);
    ventana->show();
    fundir(ventana, 1, entrada, nullptr);
    ventana_ = ventana;
    apagador_ = Reloj::actual().unaVez(segundos, [yo] {
        if (!yo) return;
        // Cleared first, so that `cerrar` does not cancel the timer that is just firing.
        yo->apagador_ = 0;
        yo->cerrar();
    });
}

void PanelDeAviso::cerrar() {
    Reloj::actual().cancelar(apagador_);
    apagador_ = 0;
    if (!ventana_) return;
    QPointer<QWidget> ventana = ventana_;
    // Released before the fade: a second `cerrar` finds nothing to close.
    ventana_ = nullptr;
    fundir(ventana, 0, salida, [ventana] {
        if (!ventana) return;
        ventana->hide();
        ventana->deleteLater();
    });
}

void PanelDeAviso::fundir(QWidget* ventana, double hasta, double segundos, std::function<void()> despues) {
    QPointer<QWidget> w(ventana);
    const double desde = ventana->windowOpacity();
    const auto inicio = Reloj::actual().monotono();
    // The action must cancel itself, but its id exists only once `repetir` returns; the shared
    // cell hands it over.
    auto id = std::make_shared<Reloj::Id>(0);
    *id = Reloj::actual().repetir(1.0 / 60, [w, desde, hasta, segundos, inicio, id, despues = std::move(despues)] {
        // Progress comes from the clock, not from counting ticks: 0.05 s into a 0.2 s fade from 0
        // to 1 gives t = 0.25 and opacity 0.25. The floor avoids dividing by zero.
        const double t =
            std::chrono::duration<double>(Reloj::actual().monotono() - inicio).count() / std::max(segundos, 1e-9);
        if (w) w->setWindowOpacity(desde + (hasta - desde) * std::min(t, 1.0));
        // A window destroyed midway ends the fade early, and `despues` still runs, so it must
        // check the window itself.
        if (w && t < 1) return;
        const auto luego = despues;  // cancelling may free this action
        Reloj::actual().cancelar(*id);
        if (luego) luego();
    });
}

}  // namespace zunar
