#include "Pantallas/Herramientas/PanelDeHerramienta.h"

#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "SistemaDeDiseno/EqBarraDePanel.h"
#include "SistemaDeDiseno/Fichas.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QVBoxLayout>

namespace zunar {

namespace {
class VentanaDeHerramienta : public QWidget {
public:
    VentanaDeHerramienta() : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_DeleteOnClose);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF marco = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath forma;
        forma.addRoundedRect(marco, 12, 12);
        p.fillPath(forma, Fichas::ventanaSolida.en(this));
        p.setPen(QPen(Fichas::ventanaBorde.en(this), 1));
        p.drawPath(forma);
    }
};
}  // namespace

PanelDeHerramienta::PanelDeHerramienta(QString titulo, Lugar lugar) : titulo_(std::move(titulo)), lugar_(lugar) {}

QPoint PanelDeHerramienta::lugarEn(const QRect& v, QSize t, Lugar lugar) {
    if (lugar == Lugar::arribaALaDerecha) return {v.x() + v.width() - t.width() - 20, v.y() + 20};
    return {v.x() + (v.width() - t.width()) / 2, v.y() + (v.height() - t.height()) / 2};
}

void PanelDeHerramienta::mostrar() {
    if (panel_) {
        panel_->hide();
        panel_->deleteLater();
        panel_ = nullptr;
    }
    auto* ventana = new VentanaDeHerramienta;
    ventana->setWindowTitle(titulo_);
    auto* capa = new QVBoxLayout(ventana);
    capa->setContentsMargins(kMargen, kMargen, kMargen, kMargen);
    // The close control runs from inside the window: it is dropped on the next turn.
    capa->addWidget(new EqBarraDePanel(titulo_, [this] { ordenarFuera(); }, std::nullopt, false));
    ventana->setFixedSize(kAncho, EqBarraDePanel::alto + 2 * kMargen);
    AspectoDeVentana::tomarLaElegida(ventana);
    if (const QScreen* pantalla = QGuiApplication::primaryScreen())
        ventana->move(lugarEn(pantalla->availableGeometry(), ventana->size(), lugar_));
    mostrar(ventana);
}

void PanelDeHerramienta::mostrar(QWidget* ventana) {
    if (panel_ && panel_ != ventana) {
        panel_->hide();
        panel_->deleteLater();
    }
    panel_ = ventana;
    ventana->show();
    ventana->raise();
    emit cambio();
}

void PanelDeHerramienta::ordenarFuera() {
    if (!panel_) return;
    panel_->hide();
    panel_->deleteLater();
    panel_ = nullptr;
    emit cambio();
}

}  // namespace zunar
