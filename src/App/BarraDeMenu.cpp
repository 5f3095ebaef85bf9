#include "App/BarraDeMenu.h"

#include "App/IconoDeBarra.h"
#include "Negocio/Almacen.h"
#include "Negocio/ZunarFacade.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

namespace zunar {

namespace {
// The black mask in the palette's text colour, same size and scale.
QPixmap tintar(const QImage& mascara) {
    QImage tinta = mascara.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&tinta);
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(QRectF(QPointF(), QSizeF(tinta.size()) / tinta.devicePixelRatio()),
               QGuiApplication::palette().color(QPalette::WindowText));
    p.end();
    return QPixmap::fromImage(tinta);
}
}  // namespace

BarraDeMenu::BarraDeMenu(ZunarFacade& facade, QObject* padre)
    : QObject(padre), facade_(facade), elemento_(std::make_unique<QSystemTrayIcon>()) {
    elemento_->setToolTip(QStringLiteral("Zunar"));
    connect(elemento_.get(), &QSystemTrayIcon::activated, this, &BarraDeMenu::clic);
}

BarraDeMenu::~BarraDeMenu() = default;

void BarraDeMenu::refrescarElIcono() {
    const QImage imagen = IconoDeBarra::imagen(facade_);
    ultimaLlaveDelIcono_ = IconoDeBarra::llave(facade_);
    if (imagen.cacheKey() != imagenMostrada_) {
        imagenMostrada_ = imagen.cacheKey();
        elemento_->setIcon(QIcon(tintar(imagen)));
        if (QSystemTrayIcon::isSystemTrayAvailable()) elemento_->show();
    }
    if (atento_) return;
    atento_ = true;
    // Whatever the picture reads: the on/off state, the gains, the profile and the range, and the
    // style in the store. The refresh runs on the next turn, after the change is complete.
    connect(&facade_, &ZunarFacade::cambio, this, [this](ZunarFacade::Campo c) {
        using C = ZunarFacade::Campo;
        if (c == C::prendido || c == C::ganancias || c == C::perfil || c == C::rango)
            QMetaObject::invokeMethod(this, &BarraDeMenu::refrescarElIcono, Qt::QueuedConnection);
    });
    connect(&facade_.almacen(), &Almacen::cambio, this, [this](Almacen::Propiedad p) {
        if (p == Almacen::Propiedad::iconoDeBarra || p == Almacen::Propiedad::cargando)
            QMetaObject::invokeMethod(this, &BarraDeMenu::refrescarElIcono, Qt::QueuedConnection);
    });
}

void BarraDeMenu::abrir(bool) {}

void BarraDeMenu::clic(QSystemTrayIcon::ActivationReason razon) {
    if (razon == QSystemTrayIcon::Trigger || razon == QSystemTrayIcon::Context) abrir(false);
}

}  // namespace zunar
