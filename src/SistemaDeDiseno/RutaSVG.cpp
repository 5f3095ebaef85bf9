/*
 * Turns SVG path data into a QPainterPath. path() walks the text with one shared position that
 * numero() and bandera() move forward, and keeps the current point, the subpath start and the last
 * control points between commands. Arcs go through arco(), which uses angulo() to find its sweep
 * and emits cubic curves. Input that cannot be read ends the walk, and what was drawn until then
 * is still returned.
 */
#include "SistemaDeDiseno/RutaSVG.h"

#include <QTransform>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <string>

namespace zunar::RutaSVG {

namespace {

bool esSeparador(char c) { return c == ' ' || c == ',' || c == '\n' || c == '\t' || c == '\r'; }
bool esLetra(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool esDigito(char c) { return c >= '0' && c <= '9'; }

void saltarSeparadores(std::string_view texto, std::size_t& pos) {
    while (pos < texto.size() && esSeparador(texto[pos])) ++pos;
}

// Decimal text to a finite double, independent of the process locale.
std::optional<double> convertir(std::string_view texto) {
    // from_chars takes a leading minus but rejects a plus, so the plus is dropped first.
    if (!texto.empty() && texto.front() == '+') texto.remove_prefix(1);
    if (texto.empty()) return std::nullopt;
    double valor = 0;
    const auto [fin, error] = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
    // The whole piece must be consumed: "1e" stops after the 1 and counts as unreadable, as does a
    // lone sign.
    if (fin != texto.data() + texto.size()) return std::nullopt;
    if (error == std::errc::result_out_of_range) {
        // Too small to hold is zero; too large would poison every later point.
        const auto e = texto.find_first_of("eE");
        if (e != std::string_view::npos && e + 1 < texto.size() && texto[e + 1] == '-') return 0.0;
        return std::nullopt;
    }
    if (error != std::errc() || !std::isfinite(valor)) return std::nullopt;
    return valor;
}

}  // namespace

// Reads the longest run that can be one number and leaves `pos` just after it, even when the
// conversion fails. Numbers need no separator: "1.5.5-2" gives 1.5, .5 and -2, because a second
// point or a sign that does not follow an e starts the next number.
std::optional<double> numero(std::string_view texto, std::size_t& pos) {
    saltarSeparadores(texto, pos);
    const std::size_t inicio = pos;
    if (pos < texto.size() && (texto[pos] == '-' || texto[pos] == '+')) ++pos;
    bool punto = false;
    bool exponente = false;
    while (pos < texto.size()) {
        const char c = texto[pos];
        const bool signoDelExponente =
            (c == '-' || c == '+') && pos > inicio && (texto[pos - 1] == 'e' || texto[pos - 1] == 'E');
        if (esDigito(c) || signoDelExponente) {
            ++pos;
        } else if (c == '.' && !punto && !exponente) {
            punto = true;
            ++pos;
        } else if ((c == 'e' || c == 'E') && !exponente && pos > inicio) {
            exponente = true;
            ++pos;
        } else {
            break;
        }
    }
    return convertir(texto.substr(inicio, pos - inicio));
}

// Arc flags may be written with nothing between them and the next value, so a 0 or 1 is taken as a
// single character: "0110" read by two flags and a number gives false, true and 10. Other text is
// read as a number, nonzero being true and unreadable being false.
bool bandera(std::string_view texto, std::size_t& pos) {
    saltarSeparadores(texto, pos);
    if (pos >= texto.size()) return false;
    if (texto[pos] == '0' || texto[pos] == '1') return texto[pos++] == '1';
    const auto valor = numero(texto, pos);
    return valor.has_value() && *valor != 0;
}

// Signed angle from u to v in radians, between -pi and pi: (1, 0) to (0, 1) gives +pi/2. A vector
// of no length gives 0.
double angulo(QPointF u, QPointF v) {
    const double lu = std::hypot(u.x(), u.y());
    const double lv = std::hypot(v.x(), v.y());
    if (lu == 0 || lv == 0) return 0;
    // Rounding can push the quotient slightly past 1, where acos would give NaN.
    const double coseno = std::clamp((u.x() * v.x() + u.y() * v.y()) / (lu * lv), -1.0, 1.0);
    const double a = std::acos(coseno);
    return u.x() * v.y() < u.y() * v.x() ? -a : a;
}

// Converts from end points to centre and angles, then draws the sweep as cubics. For example, (0,
// 0) to (10, 10) with both radii 10, no rotation, `grande` false and `barrido` true gives centre
// (0, 10), start angle -pi/2 and sweep +pi/2.
void arco(QPainterPath& camino, QPointF de, QPointF a, double rx, double ry, double giro, bool grande, bool barrido) {
    if (de == a) return;
    if (rx == 0 || ry == 0) {
        camino.lineTo(a);
        return;
    }
    rx = std::abs(rx);
    ry = std::abs(ry);
    const double phi = giro * std::numbers::pi / 180;
    const double c = std::cos(phi), s = std::sin(phi);
    const double dx = (de.x() - a.x()) / 2, dy = (de.y() - a.y()) / 2;
    // Half the chord, turned into the ellipse's own axes.
    const double x1p = c * dx + s * dy;
    const double y1p = -s * dx + c * dy;

    const double lambda = (x1p * x1p) / (rx * rx) + (y1p * y1p) / (ry * ry);
    // Radii too short to span the two points grow by the same factor until they just do: radii of
    // 5 across a distance of 20 give lambda 4, so both become 10.
    if (lambda > 1) {
        rx *= std::sqrt(lambda);
        ry *= std::sqrt(lambda);
    }
    const double rx2 = rx * rx, ry2 = ry * ry;
    // With radii that only just reach, rounding can leave this a little below zero, and the root
    // would be NaN.
    const double num = std::max(0.0, rx2 * ry2 - rx2 * y1p * y1p - ry2 * x1p * x1p);
    const double den = rx2 * y1p * y1p + ry2 * x1p * x1p;
    double coef = den == 0 ? 0 : std::sqrt(num / den);
    // Two centres fit the same end points and radii; the flags choose between them through this
    // sign.
    if (grande == barrido) coef = -coef;
    const double cxp = coef * rx * y1p / ry;
    const double cyp = -coef * ry * x1p / rx;
    const double cx = c * cxp - s * cyp + (de.x() + a.x()) / 2;
    const double cy = s * cxp + c * cyp + (de.y() + a.y()) / 2;

    const QPointF u((x1p - cxp) / rx, (y1p - cyp) / ry);
    const QPointF v((-x1p - cxp) / rx, (-y1p - cyp) / ry);
    const double theta1 = angulo(QPointF(1, 0), u);
    double delta = angulo(u, v);
    // angulo() gives the shorter way round, so a sweep against the direction asked by `barrido` is
    // replaced by its complement: +pi/2 becomes -3pi/2.
    if (!barrido && delta > 0) delta -= 2 * std::numbers::pi;
    if (barrido && delta < 0) delta += 2 * std::numbers::pi;

    // One cubic follows an ellipse closely only over a short stretch, so each piece covers a
    // quarter turn at most; a sweep of 3pi/2 takes three.
    const int piezas = std::max(1, static_cast<int>(std::ceil(std::abs(delta) / (std::numbers::pi / 2))));
    const double paso = delta / piezas;
    // Length of the control arms relative to the derivative, about 0.552 for a quarter turn. It
    // takes the sign of `paso`, so the arms also point the right way on a negative sweep.
    const double k = 4.0 / 3.0 * std::tan(paso / 4);
    const auto punto = [&](double t) {
        return QPointF(cx + rx * c * std::cos(t) - ry * s * std::sin(t),
                       cy + rx * s * std::cos(t) + ry * c * std::sin(t));
    };
    // Derivative of `punto` by its angle, giving the tangent at each end of a piece.
    const auto derivada = [&](double t) {
        return QPointF(-rx * c * std::sin(t) - ry * s * std::cos(t), -rx * s * std::sin(t) + ry * c * std::cos(t));
    };
    QPointF actual = de;
    for (int i = 0; i < piezas; ++i) {
        const double t0 = theta1 + i * paso;
        const double t1 = t0 + paso;
        // The last piece lands on the end point as written, not on its rounded image.
        const QPointF fin = i + 1 == piezas ? a : punto(t1);
        camino.cubicTo(actual + k * derivada(t0), punto(t1) - k * derivada(t1), fin);
        actual = fin;
    }
}

QPainterPath path(std::string_view d, double escala) {
    QPainterPath camino;
    QPointF actual(0, 0);
    QPointF inicio(0, 0);
    // Text that begins with numbers is read as a move.
    char orden = 'M';
    char anterior = 0;  // the command that drew last, for the reflections of S and T
    QPointF control2;   // second control point of the last cubic
    QPointF controlQ;   // control point of the last quadratic
    bool cerrado = false;
    std::size_t pos = 0;

    // After Z the next drawing starts again at the subpath start.
    const auto reabrir = [&] {
        if (cerrado) {
            camino.moveTo(inicio);
            cerrado = false;
        }
    };
    // Reads n numbers; false when any cannot be read.
    const auto leer = [&](double* valores, int n) {
        for (int i = 0; i < n; ++i) {
            const auto v = numero(d, pos);
            if (!v) return false;
            valores[i] = *v;
        }
        return true;
    };

    while (true) {
        saltarSeparadores(d, pos);
        if (pos >= d.size()) break;
        if (esLetra(d[pos])) {
            orden = d[pos++];
        } else if (orden == 'Z' || orden == 'z') {
            // Z consumes no text, so repeating it on a stray number would loop forever.
            break;  // Z takes no numbers
        }
        const bool relativa = orden >= 'a' && orden <= 'z';
        const QPointF base = relativa ? actual : QPointF(0, 0);
        const char mayuscula = static_cast<char>(relativa ? orden - 'a' + 'A' : orden);
        double v[7];
        bool bien = true;
        switch (mayuscula) {
            case 'M': {
                // Each command reads its numbers before touching the path, so a truncated one adds
                // nothing.
                if (!(bien = leer(v, 2))) break;
                actual = base + QPointF(v[0], v[1]);
                inicio = actual;
                camino.moveTo(actual);
                cerrado = false;
                // Further pairs after a move are lines: "M0 0 10 0" draws one to (10, 0).
                orden = relativa ? 'l' : 'L';
                break;
            }
            case 'L': {
                if (!(bien = leer(v, 2))) break;
                reabrir();
                actual = base + QPointF(v[0], v[1]);
                camino.lineTo(actual);
                break;
            }
            case 'H': {
                if (!(bien = leer(v, 1))) break;
                reabrir();
                // Only x changes; in the absolute form `base` is zero, so the value replaces it.
                actual.setX(base.x() + v[0]);
                camino.lineTo(actual);
                break;
            }
            case 'V': {
                if (!(bien = leer(v, 1))) break;
                reabrir();
                actual.setY(base.y() + v[0]);
                camino.lineTo(actual);
                break;
            }
            case 'C': {
                if (!(bien = leer(v, 6))) break;
                reabrir();
                const QPointF c1 = base + QPointF(v[0], v[1]);
                control2 = base + QPointF(v[2], v[3]);
                actual = base + QPointF(v[4], v[5]);
                camino.cubicTo(c1, control2, actual);
                break;
            }
            case 'S': {
                if (!(bien = leer(v, 4))) break;
                reabrir();
                // Mirrors the previous control point through the current point, so it must come
                // before `actual` moves: (8, 4) about (10, 0) gives (12, -4). After a command that
                // is not a cubic there is nothing to mirror.
                const QPointF c1 = (anterior == 'C' || anterior == 'S') ? 2 * actual - control2 : actual;
                control2 = base + QPointF(v[0], v[1]);
                actual = base + QPointF(v[2], v[3]);
                camino.cubicTo(c1, control2, actual);
                break;
            }
            case 'Q': {
                if (!(bien = leer(v, 4))) break;
                reabrir();
                controlQ = base + QPointF(v[0], v[1]);
                actual = base + QPointF(v[2], v[3]);
                camino.quadTo(controlQ, actual);
                break;
            }
            case 'T': {
                if (!(bien = leer(v, 2))) break;
                reabrir();
                // The mirrored point is stored, so a chain of T commands keeps reflecting from it.
                controlQ = (anterior == 'Q' || anterior == 'T') ? 2 * actual - controlQ : actual;
                actual = base + QPointF(v[0], v[1]);
                camino.quadTo(controlQ, actual);
                break;
            }
            case 'A': {
                // Read in three steps because the two flags need bandera(): numero() would take
                // "01" as one number.
                if (!(bien = leer(v, 3))) break;
                const bool grande = bandera(d, pos);
                const bool barrido = bandera(d, pos);
                if (!(bien = leer(v + 3, 2))) break;
                reabrir();
                const QPointF fin = base + QPointF(v[3], v[4]);
                arco(camino, actual, fin, v[0], v[1], v[2], grande, barrido);
                actual = fin;
                break;
            }
            case 'Z': {
                reabrir();
                camino.closeSubpath();
                // A relative command after Z counts from the subpath start.
                actual = inicio;
                cerrado = true;
                break;
            }
            default: bien = false;  // a letter outside the grammar
        }
        if (!bien) break;
        anterior = mayuscula;
    }
    // Scaling comes last, so all the parsing and arc work stays in the units of the text.
    if (escala != 1) camino = QTransform::fromScale(escala, escala).map(camino);
    return camino;
}

}  // namespace zunar::RutaSVG
