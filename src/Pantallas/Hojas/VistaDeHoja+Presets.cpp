// The sheets that name a curve: save the curve in use, rename a preset, name a measurement.
#include "Pantallas/Hojas/VistaDeHoja.h"

#include "Dominio/Perfil.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "SistemaDeDiseno/EqCurva.h"
#include "SistemaDeDiseno/EqFilete.h"
#include "SistemaDeDiseno/EqKV.h"
#include "SistemaDeDiseno/EqToggle.h"
#include "SistemaDeDiseno/Fichas.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace zunar {

namespace {

// Every curve of the save sheet over the others, in a 120 × 40 drawing.
class CurvasDeHoja : public QWidget {
public:
    explicit CurvasDeHoja(std::vector<std::vector<double>> curvas) : curvas_(std::move(curvas)) { setFixedSize(120, 40); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        for (const auto& g : curvas_) {
            // Each curve gets the same range and padding, so heights can be compared between the
            // overlaid curves.
            EqCurva::Campos c;
            c.ganancias = g;
            c.rango = 10;
            c.pad = QPointF(3, 5);
            // The area under the curve is filled only when there is a single one; with several,
            // the fills would cover one another.
            c.area = curvas_.size() == 1;
            c.semilla = 7;
            c.grosor = 1.6;
            EqCurva::pintar(p, QRectF(rect()), c, AspectoDeVentana::de(this));
        }
    }

private:
    std::vector<std::vector<double>> curvas_;
};

}  // namespace

// Two or more curves mean that the groups of speakers carry their own; a single one is described
// as the profile with the day's changes.
QString VistaDeHoja::Guardado::base() const {
    return curvas.size() >= 2 ? tr("Basado en %1 · con la curva de cada lado").arg(perfil)
                              : tr("Basado en %1 · con tus cambios de hoy").arg(perfil);
}

// Takes a picture of what is about to be saved: the curves in use and the name of the profile they
// start from. The result always holds at least one curve, which the drawing and base() count on to
// pick their form.
VistaDeHoja::Guardado VistaDeHoja::guardado(const ZunarFacade* facade) {
    if (facade == nullptr) return {{Perfil::voz().ganancias()}, QString::fromStdString(Perfil::voz().nombre())};
    Guardado g;
    // The map keeps the groups' order: left, right, centre, rear, sub.
    for (const auto& [grupo, curva] : facade->curvasPorGrupo()) g.curvas.push_back(curva);
    // No curves by group means one curve for everything, so the general gains are taken instead.
    if (g.curvas.empty()) g.curvas.push_back(facade->ganancias());
    g.perfil = QString::fromStdString(facade->perfil().nombre());
    return g;
}

// The heading is built from one reading of the controller, so the drawing and the line under the
// title describe the same curves. The name and the two switches live in members, which the
// controls write and the save button reads.
void VistaDeHoja::guardarPreset() {
    const Guardado g = guardado(facade_);
    auto* cabecera = new QWidget;
    auto* fila = new QHBoxLayout(cabecera);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(14);
    auto* dibujo = new CurvasDeHoja(g.curvas);
    dibujo->setObjectName(QStringLiteral("curvas"));
    fila->addWidget(dibujo, 0, Qt::AlignVCenter);
    fila->addWidget(titulo(tr("Guardar como preset"), g.base()), 1, Qt::AlignVCenter);
    columna_->addWidget(cabecera);

    // The field is bound to the member by pointer and takes text only with a controller.
    columna_->addWidget(conRotulo(
        tr("Nombre"), campoDeTexto(tr("Podcast lunes"), &nombreDelPreset_, facade_ != nullptr, QStringLiteral("campoNombre"))));

    const QString salida = facade_ ? QString::fromStdString(facade_->salida()) : altavozDeMuestra();
    // Nothing playing is a normal state, so the optional is tested before it is read; the sentence
    // then names the sample application.
    const QString app =
        facade_ && facade_->appSonando() ? QString::fromStdString(*facade_->appSonando()) : appDeMuestra();
    auto* opciones = new QWidget;
    auto* columna = new QVBoxLayout(opciones);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(12);
    columna->addWidget(new EqFilete);
    // The switches receive the addresses of members, not of locals, because they go on writing
    // after this method has returned.
    columna->addWidget(opcion(tr("Guardarlo con %1").arg(salida), tr("Se aplica encima de su medición del cuarto"),
                              &conLaSalida_, QStringLiteral("conLaSalida")));
    columna->addWidget(opcion(tr("Usarlo ahora"), tr("Y ofrecer recordarlo la próxima vez que suene %1").arg(app),
                              &usarloAhora_, QStringLiteral("usarloAhora")));
    columna_->addWidget(opciones);

    QPointer<ZunarFacade> f = facade_;
    // The closure reaches the name and the switches through this, so it saves their values at the
    // moment of pressing, not those from when the sheet was built.
    columna_->addWidget(pie(tr("Guardar"), false, [this, f] {
        if (f) f->guardarComoPreset(nombreDelPreset_.toStdString(), conLaSalida_, usarloAhora_);
        if (confirmar_) confirmar_();
    }));
}

// A switch row: the title and its detail, and the switch at the trailing edge.
QWidget* VistaDeHoja::opcion(const QString& titulo, const QString& detalle, bool* estado, const QString& nombre) {
    // The caller's bool is the only copy of the state: the switch reads and writes it through the
    // pointer, which must therefore outlive the row.
    auto* c = new QWidget;
    auto* fila = new QHBoxLayout(c);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(14);
    auto* texto = new EqKV(titulo, detalle, Fichas::texto, 12.5);
    // Painted text: named for screen readers.
    texto->setObjectName(QStringLiteral("textoDeOpcion"));
    texto->setAccessibleName(titulo);
    texto->setAccessibleDescription(detalle);
    fila->addWidget(texto, 0, Qt::AlignVCenter);
    fila->addStretch(1);
    // Without a controller the switch shows as on and has nowhere to write, so the caller's state
    // stays as it was.
    Atadura<bool> atadura{[] { return true; }, {}};
    if (facade_) atadura = {[estado] { return *estado; }, [estado](bool v) { *estado = v; }};
    auto* llave = new EqToggle(atadura, titulo, true);
    llave->setObjectName(nombre);
    fila->addWidget(llave, 0, Qt::AlignVCenter);
    return c;
}

// Shares nombreDelPreset_ with the save sheet, so the field opens with whatever that member holds
// at the time.
void VistaDeHoja::renombrarPreset() {
    columna_->addWidget(titulo(tr("Renombrar preset"), tr("La curva no cambia; solo cómo se llama.")));
    columna_->addWidget(
        conRotulo(tr("Nombre"), campoDeTexto(tr("Nombre"), &nombreDelPreset_, true, QStringLiteral("campoNombre"))));
    QPointer<ZunarFacade> f = facade_;
    // The id is copied, so the button renames the preset this sheet was built for. Without an id
    // or a controller it renames nothing and just confirms.
    const auto id = cual_.id;
    columna_->addWidget(pie(tr("Guardar"), false, [this, f, id] {
        if (f && id) f->renombrar(*id, nombreDelPreset_.toStdString());
        if (confirmar_) confirmar_();
    }));
}

void VistaDeHoja::nombrarMedicion() {
    const QString salida = facade_ ? QString::fromStdString(facade_->salida()) : altavozDeMuestra();
    columna_->addWidget(
        titulo(tr("Guardar la medición"),
               tr("Queda como un preset propio de tus %1. Puedes medir otra vez y guardar otro.").arg(salida)));
    columna_->addWidget(conRotulo(
        tr("Nombre"), campoDeTexto(tr("Mi cuarto"), &nombreDeMedicion_, facade_ != nullptr, QStringLiteral("campoNombre"))));
    // Without a measurement for the output in use nothing could be saved: no "Guardar" to press.
    const bool hayMedicion = !facade_ || facade_->medicionDeLaSalida().has_value();
    QPointer<ZunarFacade> f = facade_;
    // The name is read on pressing, through this, and handed over as typed; this sheet does not
    // look at it for being empty.
    columna_->addWidget(pie(
        tr("Guardar"), false,
        [this, f] {
            if (f) f->guardarMedicion(nombreDeMedicion_.toStdString());
            if (confirmar_) confirmar_();
        },
        hayMedicion));
}

}  // namespace zunar
