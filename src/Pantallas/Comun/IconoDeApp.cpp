/*
 * Finds an application's icon and paints it inside a rounded clip. Each paint event calls elegir
 * and hands the result to pintar; both are static, so they also work without a widget. A null icon
 * from iconoDeLaAplicacion tells elegir to go on to its next candidate. The widget stores no icon,
 * so the search is repeated at each repaint.
 */
#include "Pantallas/Comun/IconoDeApp.h"

#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

#include "Plataforma/AplicacionesInstaladas.h"
#include "Plataforma/Audio/SistemaDeAudio.h"
#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "SistemaDeDiseno/Fichas.h"

namespace zunar {

namespace {

const QString kGenerico = QStringLiteral("application-x-executable");

QSize tamanoDe(double lado) {
    // Rounded up so a fractional side still fits, with negatives taken as 0: 20.5 gives 21 x 21.
    const int n = static_cast<int>(std::ceil(std::max(0.0, lado)));
    return {n, n};
}

}  // namespace

IconoDeApp::IconoDeApp(std::string paquete, std::int32_t pid, double lado, double radio, QWidget* padre)
    : QWidget(padre), paquete_(std::move(paquete)), pid_(pid), lado_(lado), radio_(radio) {
    setFixedSize(tamanoDe(lado));
    setAttribute(Qt::WA_TranslucentBackground);
}

QIcon IconoDeApp::iconoDeLaAplicacion(const std::string& identificador) {
    const auto nombre = AplicacionesInstaladas::iconoDe(identificador);
    if (!nombre || nombre->empty()) return {};
    const QString texto = QString::fromStdString(*nombre);
    QIcon icono;
    // The entry may name a file by absolute path or an icon of the theme. A path with no file
    // behind it leaves icono null, which the test below turns into an empty result.
    if (QFileInfo(texto).isAbsolute()) {
        if (QFileInfo(texto).isFile()) icono = QIcon(texto);
    } else {
        icono = QIcon::fromTheme(texto);
    }
    // A file that is not an image gives an icon that paints nothing.
    if (icono.isNull() || icono.pixmap(16).isNull()) return {};
    return icono;
}

IconoDeApp::Eleccion IconoDeApp::elegir(const std::string& paquete, std::int32_t pid) {
    // A pid of 0 or less skips the running application. A process without an identifier, or whose
    // icon does not load, also falls through to the package.
    if (pid > 0) {
        if (const auto app = SistemaDeAudio::actual().aplicacionDe(pid); app && !app->identificador.empty()) {
            if (QIcon icono = iconoDeLaAplicacion(app->identificador); !icono.isNull()) {
                return {Origen::enMarcha, icono};
            }
        }
    }
    if (!paquete.empty()) {
        if (QIcon icono = iconoDeLaAplicacion(paquete); !icono.isNull()) return {Origen::instalada, icono};
    }
    // The origin is generica even when the theme lacks this icon; the icon is then null and pintar
    // draws its own tile.
    return {Origen::generica, QIcon::fromTheme(kGenerico)};
}

void IconoDeApp::pintar(QPainter& pintor, const Eleccion& eleccion, const QRectF& caja, double radio, Aspecto aspecto) {
    pintor.save();
    pintor.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath recorte;
    recorte.addRoundedRect(caja, radio, radio);
    pintor.setClipPath(recorte);
    if (!eleccion.icono.isNull()) {
        // Stretched to the frame from the largest image the icon offers.
        const double dpr = pintor.device() != nullptr ? pintor.device()->devicePixelRatioF() : 1.0;
        // Measured in device pixels to stay sharp on scaled screens: a 32 x 32 frame at a ratio of
        // 1.5 asks for 48 x 48.
        const int lado = static_cast<int>(std::ceil(std::max(caja.width(), caja.height()) * dpr));
        const QPixmap imagen = eleccion.icono.pixmap(QSize(lado, lado));
        pintor.drawPixmap(caja, imagen, QRectF(imagen.rect()));
    } else {
        // No icon theme: a plain program tile.
        pintor.fillPath(recorte, Fichas::control2.en(aspecto));
        QPainterPath ventana;
        const QRectF interior =
            caja.adjusted(caja.width() * 0.25, caja.height() * 0.3, -caja.width() * 0.25, -caja.height() * 0.3);
        ventana.addRoundedRect(interior, caja.width() * 0.05, caja.width() * 0.05);
        pintor.fillPath(ventana, Fichas::texto3.en(aspecto));
    }
    pintor.restore();
}

QSize IconoDeApp::sizeHint() const { return tamanoDe(lado_); }

void IconoDeApp::paintEvent(QPaintEvent*) {
    QPainter pintor(this);
    // Centres the exact frame in the rounded-up widget: a side of 20.5 in 21 leaves 0.25 on each
    // edge.
    const QRectF caja((width() - lado_) / 2, (height() - lado_) / 2, lado_, lado_);
    pintar(pintor, elegir(paquete_, pid_), caja, radio_, AspectoDeVentana::de(this));
}

}  // namespace zunar
