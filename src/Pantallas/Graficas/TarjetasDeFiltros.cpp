#include "Pantallas/Graficas/TarjetasDeFiltros.h"

#include "SistemaDeDiseno/EqBoton.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/Texto.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>

namespace zunar {

namespace {

class Tarjeta : public QWidget {
public:
    Tarjeta(const Filtro& f, bool elegida, const TarjetasDeFiltros::Campos& c, QWidget* padre)
        : QWidget(padre), filtro_(f), elegida_(elegida), campos_(c) {
        setObjectName(QStringLiteral("tarjeta-") + QString::fromStdString(f.id.texto()));
        setMinimumWidth(static_cast<int>(c.anchoMinimo));
        setFixedHeight(TarjetasDeFiltros::kAlto);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setCursor(Qt::PointingHandCursor);
        if (!f.medido) {
            EqBoton::Campos b;
            b.icono = Icono::x;
            b.talla = EqBoton::Talla::s;
            b.estilo = EqBoton::Estilo::oculto;
            b.cuadrado = true;
            auto* quitar = new EqBoton(b, [this] {
                if (campos_.alQuitar) campos_.alQuitar(filtro_);
            }, this);
            quitar->setObjectName(QStringLiteral("quitar"));
            quitar->setAccessibleName(tr("Quitar filtro"));
            quitar->setToolTip(tr("Quitar filtro"));
            quitar->adjustSize();
            quitar_ = quitar;
        }
    }

protected:
    void resizeEvent(QResizeEvent*) override {
        if (quitar_ != nullptr) quitar_->move(width() - quitar_->width() - 6, 6);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen((elegida_ ? Fichas::acentoLinea() : Fichas::filete2).en(this), 1));
        p.setBrush((elegida_ ? Fichas::control2 : Fichas::control).en(this));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        const QString titulo = filtro_.medido ? tr("Medido · %1").arg(QString::fromStdString(Filtro::nombre(filtro_.tipo)))
                                              : QString::fromStdString(Filtro::nombre(filtro_.tipo));
        LineaDeTexto{titulo, Fichas::Tipo::texto(12, Fichas::Tipo::Peso::semi), elegida_ ? Fichas::acento() : Fichas::texto}
            .pintar(p, QRectF(12, 10, width() - 44, 18), Qt::AlignLeft | Qt::AlignVCenter, this);
        LineaDeTexto{QString::fromStdString(filtro_.resumen()), Fichas::Tipo::cifras(10.5), Fichas::texto2}.pintar(
            p, QRectF(12, 40, width() - 24, 16), Qt::AlignLeft | Qt::AlignVCenter, this);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton || !rect().contains(e->position().toPoint())) return;
        if (filtro_.medido) {
            if (campos_.alAbrir) campos_.alAbrir(filtro_);
        } else if (campos_.fijarActivo) {
            campos_.fijarActivo(filtro_.id);
        }
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && !filtro_.medido && campos_.alAbrir) campos_.alAbrir(filtro_);
    }

private:
    Filtro filtro_;
    bool elegida_;
    TarjetasDeFiltros::Campos campos_;
    QWidget* quitar_ = nullptr;
};

}  // namespace

TarjetasDeFiltros::TarjetasDeFiltros(Campos campos, QWidget* padre)
    : QWidget(padre), campos_(std::move(campos)), fila_(nullptr) {
    setObjectName(QStringLiteral("tarjetasDeFiltros"));
    setFixedHeight(kAlto);
    auto* capa = new QHBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    construir();
}

void TarjetasDeFiltros::fijar(Campos campos) {
    campos_ = std::move(campos);
    construir();
}

void TarjetasDeFiltros::construir() {
    if (fila_ != nullptr) {
        layout()->removeWidget(fila_);
        fila_->hide();
        fila_->deleteLater();
    }
    auto* desplazable = new QScrollArea(this);
    desplazable->setFrameShape(QFrame::NoFrame);
    desplazable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    desplazable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    desplazable->setWidgetResizable(true);
    desplazable->setStyleSheet(QStringLiteral("background: transparent"));
    auto* contenido = new QWidget;
    auto* fila = new QHBoxLayout(contenido);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(static_cast<int>(campos_.hueco));
    const std::optional<Uuid> activo = campos_.activo ? campos_.activo() : std::nullopt;
    for (const auto& f : campos_.filtros) fila->addWidget(new Tarjeta(f, activo == f.id, campos_, contenido));
    EqBoton::Campos b;
    b.titulo = tr("Agregar filtro");
    b.icono = Icono::plus;
    b.estilo = EqBoton::Estilo::linea;
    auto alAgregar = campos_.alAgregar;
    auto* agregar = new EqBoton(b, [alAgregar] {
        if (alAgregar) alAgregar();
    }, contenido);
    agregar->setObjectName(QStringLiteral("agregar"));
    agregar->setMinimumWidth(static_cast<int>(campos_.anchoMinimo));
    agregar->setFixedHeight(kAlto);
    agregar->setEnabled(campos_.puedeAgregar);
    fila->addWidget(agregar);
    fila->addStretch();
    desplazable->setWidget(contenido);
    fila_ = desplazable;
    layout()->addWidget(desplazable);
}

}  // namespace zunar
