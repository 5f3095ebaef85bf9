#include "SistemaDeDiseno/Transicion.h"

namespace zunar {

Transicion::Transicion(const Fichas::Animacion& curva, QWidget* widget, double inicial, double cuadrosPorSegundo)
    : curva_(curva),
      widget_(widget),
      desde_(inicial),
      hasta_(inicial),
      inicio_(Reloj::actual().monotono()),
      cuadrosPorSegundo_(cuadrosPorSegundo) {}

Transicion::~Transicion() { parar(); }

double Transicion::segundosDesdeElInicio() const {
    return std::chrono::duration<double>(Reloj::actual().monotono() - inicio_).count();
}

double Transicion::valor() const {
    const double t = segundosDesdeElInicio();
    if (t >= curva_.duracion()) return hasta_;
    return desde_ + (hasta_ - desde_) * curva_.progreso(t);
}

bool Transicion::enMarcha() const { return desde_ != hasta_ && segundosDesdeElInicio() < curva_.duracion(); }

void Transicion::ir(double destino) {
    if (destino == hasta_) return;
    desde_ = valor();
    hasta_ = destino;
    inicio_ = Reloj::actual().monotono();
    if (widget_) widget_->update();
    if (tic_ != 0) return;
    // Repaints at its rate until the curve has settled; the last tick paints the final value. On the
    // main thread's beat: a timer of its own woke the thread apart from the live figures' ticks,
    // and each wake-up painted and sent the window again.
    QPointer<QWidget> w = widget_;
    tic_ = Reloj::actual().repetirAlCompas(1.0 / cuadrosPorSegundo_, [this, w] {
        if (w) pintar_ ? pintar_() : w->update();
        if (!enMarcha()) parar();
    });
}

void Transicion::saltar(double valor) {
    parar();
    desde_ = hasta_ = valor;
    if (widget_) widget_->update();
}

void Transicion::parar() {
    if (tic_ == 0) return;
    Reloj::actual().cancelar(tic_);
    tic_ = 0;
}

}  // namespace zunar
