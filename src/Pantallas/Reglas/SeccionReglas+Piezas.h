#pragma once
// The pieces the rules tab's parts share: the small painted piece its rows are made of, the
// painting and layout helpers built on it, and the list that places the rule rows by hand.
#include "Dominio/Icono.h"
#include "Pantallas/Reglas/ModeloDeReglas.h"
#include "Pantallas/Reglas/SeccionReglas.h"
#include "SistemaDeDiseno/Color.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/Texto.h"

#include <QColor>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zunar {

// A small painted piece of a row: a fixed size (or a free width), a painting, and optionally a
// click and a hover flag.
class PiezaDeReglas : public QWidget {
public:
    using Pintura = std::function<void(QPainter&, const QRectF&, const PiezaDeReglas&)>;
    PiezaDeReglas(QSizeF tamano, Pintura pintura, QWidget* padre = nullptr)
        : QWidget(padre), pintura_(std::move(pintura)) {
        if (tamano.width() > 0)
            setFixedWidth(static_cast<int>(std::ceil(tamano.width())));
        else
            setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFixedHeight(static_cast<int>(std::ceil(tamano.height())));
        setAttribute(Qt::WA_Hover);
    }
    std::function<void()> alPulsar;
    std::function<void(bool)> alPasar;
    bool encima() const { return encima_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        pintura_(p, QRectF(rect()), *this);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (alPulsar && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) alPulsar();
    }
    void enterEvent(QEnterEvent*) override { pasar(true); }
    void leaveEvent(QEvent*) override { pasar(false); }

private:
    void pasar(bool v) {
        encima_ = v;
        if (alPasar) alPasar(v);
        update();
    }
    Pintura pintura_;
    bool encima_ = false;
};

LineaDeTexto reglasLinea(const QString& texto, double tamano, Fichas::Tipo::Peso peso, Color color);
// One line of text at its ideal width (or taking the free width when `crece`).
PiezaDeReglas* reglasTexto(const LineaDeTexto& linea, bool crece = false, double alto = 18);
void reglasCaja(QPainter& p, const QRectF& r, double radio, const QColor& relleno, std::optional<QColor> borde);
// The icon in a 26 × 26 tile, lit or plain.
PiezaDeReglas* reglasTesela(Icono icono, double lado, bool lit);
// LED (when it decides) and the uppercase state text, 104 wide, right-aligned.
QWidget* reglasEstado(const std::string& texto, bool manda);
QWidget* reglasColumna(QWidget* contenido, int ancho);
// A condition's two lines: the title (accented or not) over its detail.
QWidget* reglasCondicion(const std::string& titulo, const std::string& detalle, bool acento);
PiezaDeReglas* reglasFlecha();
// The icon stack of applications: up to four icons overlapping by 9, then "+n".
PiezaDeReglas* reglasPila(const ModeloDeReglas::PilaDeApps& pila);
// The rows' drag handle: three lines of two dots.
void reglasPintarAsa(QPainter& p, const QRectF& r, const QWidget& w);

// The rule list: rows placed by hand, 48 high with a hairline between them, so a drag can shift
// them by whole row pitches; the call block box sits under the first row.
class SeccionReglas::Lista : public QWidget {
public:
    explicit Lista(QWidget* padre = nullptr) : QWidget(padre) {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    struct Entrada {
        std::string id;
        QWidget* fila;
    };
    std::vector<Entrada> entradas;
    QWidget* cajaDeLlamada = nullptr;
    // Told the box's width before it is placed: the block shows its side column from 680.
    std::function<void(int)> alAnchoDeLaCaja;
    std::function<double(const std::string&)> corrimiento;

    void colocar() {
        double y = 0;
        int alto = 0;
        for (std::size_t i = 0; i < entradas.size(); ++i) {
            if (i > 0) y += 1;
            auto& e = entradas[i];
            const double dy = corrimiento ? corrimiento(e.id) : 0;
            e.fila->setGeometry(0, static_cast<int>(std::lround(y + dy)), width(), 48);
            if (dy != 0) e.fila->raise();
            y += 48;
            if (i == 0 && cajaDeLlamada) {
                const int ancho = std::max(0, width() - 36);
                if (alAnchoDeLaCaja) alAnchoDeLaCaja(ancho);
                if (cajaDeLlamada->layout()) cajaDeLlamada->layout()->activate();
                const int h = std::max(cajaDeLlamada->minimumHeight(), cajaDeLlamada->sizeHint().height());
                cajaDeLlamada->setGeometry(36, static_cast<int>(y), ancho, h);
                y += h + 8;
            }
            alto = static_cast<int>(y);
        }
        setFixedHeight(alto);
        update();
    }

protected:
    void resizeEvent(QResizeEvent*) override { colocar(); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        double y = 48;
        if (cajaDeLlamada) y += cajaDeLlamada->height() + 8;
        for (std::size_t i = 1; i < entradas.size(); ++i) {
            p.fillRect(QRectF(0, y, width(), 1), Fichas::filete.en(this));
            y += 49;
        }
    }
};

}  // namespace zunar
