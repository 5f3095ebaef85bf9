/*
 * Turns the facade's state into a text key, and draws a new black mask only when that key differs
 * from the cached one. The key also picks the drawing branch, while the letter and the curve are
 * read again from the facade, so both must describe the same state. Tinting is a separate pass
 * over a finished mask and is not cached here.
 */
#include "App/IconoDeBarra.h"

#include "Negocio/Almacen/Almacen.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "SistemaDeDiseno/EqIcono.h"
#include "SistemaDeDiseno/FormaCurva.h"
#include "SistemaDeDiseno/Glifo.h"

#include <QCoreApplication>
#include <QFont>
#include <QPainter>

#include <cmath>
#include <optional>
#include <utility>

namespace zunar {

namespace {
std::optional<std::pair<std::string, QImage>> cache;

// The first user-perceived character of a UTF-8 text (one code point is enough for a name).
QString primera(const std::string& texto) {
    const QString t = QString::fromStdString(texto);
    if (t.isEmpty()) return {};
    // A character outside the 16-bit range takes two QChars; cutting after the first would leave
    // half a surrogate pair.
    return t.at(0).isHighSurrogate() && t.size() > 1 ? t.left(2) : t.left(1);
}
}  // namespace

std::string IconoDeBarra::nombreVisible(const ZunarFacade& facade) {
    const Perfil& p = facade.perfil();
    if (facade.ganancias() == p.ganancias() && facade.rango() == p.rango()) return p.nombre();
    return QCoreApplication::translate("ZunarFacade", "Personalizado").toStdString();
}

std::string IconoDeBarra::llaveDeCurva(const std::vector<double>& ganancias) {
    std::string llave = "curva:";
    for (std::size_t i = 0; i < ganancias.size(); ++i) {
        if (i > 0) llave += ',';
        // Half steps are the finest change that redraws: 1.25 gives 2.5 and then 3, -1.25 gives
        // -3, while 1.0 and 1.1 both give 2 and share a picture.
        llave += std::to_string(static_cast<long long>(std::round(ganancias[i] * 2)));  // halves away from zero
    }
    return llave;
}

std::string IconoDeBarra::llave(const ZunarFacade& facade) {
    const std::string estilo = facade.almacen().iconoDeBarra();
    // Being off wins over the chosen style, so changing style while off keeps the same key.
    if (!facade.prendido()) return "apagado";
    if (estilo == "marca") return "marca";
    if (estilo == "perfil") return "perfil:" + primera(nombreVisible(facade)).toStdString();
    // Any other stored style falls back to the curve.
    return llaveDeCurva(facade.ganancias());
}

QImage IconoDeBarra::imagen(const ZunarFacade& facade) {
    std::string k = llave(facade);
    if (cache && cache->first == k) return cache->second;
    QImage nueva = dibujar(k, facade);
    // The key is moved only here, after dibujar has read it.
    cache = std::make_pair(std::move(k), nueva);
    return nueva;
}

QImage IconoDeBarra::dibujar(const std::string& llave, const ZunarFacade& facade) {
    QImage imagen(QSize(kLado, kLado) * kEscala, QImage::Format_ARGB32_Premultiplied);
    if (imagen.isNull()) return QImage(kLado, kLado, QImage::Format_ARGB32_Premultiplied);
    // Set before the painter opens, so the drawing below works in 16 × 16 points on 32 × 32
    // pixels.
    imagen.setDevicePixelRatio(kEscala);
    imagen.fill(Qt::transparent);
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF cuadro(0, 0, kLado, kLado);
    if (llave == "apagado") {
        QColor gris(Qt::black);
        gris.setAlphaF(kOpacidadApagado);
        EqIcono::pintar(p, Icono::zunar, cuadro, kLado, gris);
    } else if (llave == "marca") {
        p.fillPath(Glifo::trazo(cuadro), Qt::black);
    } else if (llave.rfind("perfil:", 0) == 0) {
        QFont fuente;  // the system font
        fuente.setPixelSize(12);
        fuente.setBold(true);
        p.setFont(fuente);
        p.setPen(Qt::black);
        p.drawText(cuadro, Qt::AlignCenter, primera(nombreVisible(facade)).toUpper());
    } else {
        FormaCurva forma{facade.ganancias(), 12, QPointF(1, 2.5), false};
        QPen pluma(Qt::black, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        pluma.setMiterLimit(10);
        p.strokePath(forma.path(QRectF(QPointF(0, 0), cuadro.size())), pluma);
        QColor base(Qt::black);
        base.setAlphaF(0.35);
        p.fillRect(QRectF(0, kLado - 1, kLado, 1), base);
    }
    return imagen;
}

QImage IconoDeBarra::tenida(const QImage& mascara, const QColor& tinta) {
    QImage base = mascara.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const double escala = mascara.devicePixelRatio();
    // Otherwise the fills and offsets below would count in points, doubling the edge at scale 2.
    base.setDevicePixelRatio(1);  // worked on in device pixels
    const auto en = [&base](const QColor& color) {
        QImage t = base.copy();
        QPainter p(&t);
        // SourceIn multiplies the colour's alpha by the mask's, so a dimmed mask stays dimmed:
        // 0.45 under the 0.85 edge colour gives about 0.38 per stamp.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(t.rect(), color);
        return t;
    };
    const bool oscura = qGray(tinta.rgb()) < 128;
    QColor opuesta = oscura ? QColor(Qt::white) : QColor(Qt::black);
    opuesta.setAlphaF(0.85);
    const QImage borde = en(opuesta);
    QImage salida(base.size(), QImage::Format_ARGB32_Premultiplied);
    salida.fill(Qt::transparent);
    // With kBorde at 2 the limit is 5: offset (2, 1) is stamped, (2, 2) with 8 is not. Overlapping
    // stamps build up opacity, and what passes the image's bounds is clipped.
    QPainter p(&salida);
    // The edge: the mask spread over a disc of kBorde device pixels, the mark on top.
    for (int dy = -kBorde; dy <= kBorde; ++dy)
        for (int dx = -kBorde; dx <= kBorde; ++dx)
            if ((dx != 0 || dy != 0) && dx * dx + dy * dy <= kBorde * kBorde + 1) p.drawImage(QPoint(dx, dy), borde);
    p.drawImage(QPoint(), en(tinta));
    p.end();
    salida.setDevicePixelRatio(escala);
    return salida;
}

}  // namespace zunar
