#include "SistemaDeDiseno/VistaDeCordillera.h"

#include "Nucleo/DSP/Analizador.h"
#include "Nucleo/DSP/CrestasEnCalma.h"
#include "Plataforma/Reloj.h"
#include "SistemaDeDiseno/EqCordillera.h"
#include "SistemaDeDiseno/RitmoALaVista.h"

#include <QPainter>

namespace zunar {

VistaDeCordillera::VistaDeCordillera(QWidget* padre)
    : QWidget(padre), enlace_(new RitmoALaVista(this, 16, [this] { cuadro(); })) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void VistaDeCordillera::fijar(Analizador* fuente, int capas, std::optional<std::vector<double>> frecuencias,
                              double intensidad) {
    fuente_ = fuente;
    capas_ = capas;
    frecuencias_ = std::move(frecuencias);
    intensidad_ = intensidad;
    enlace_->querer(fuente_ != nullptr);
}

bool VistaDeCordillera::enMarcha() const { return enlace_->enMarcha(); }

double VistaDeCordillera::ahora() {
    return std::chrono::duration<double>(Reloj::actual().monotono().time_since_epoch()).count();
}

void VistaDeCordillera::despertar() {
    if (fuente_ == nullptr || enlace_->enMarcha()) return;
    if (!crestasEnCalma(fuente_->crestas(ahora(), capas_, 0.1))) enlace_->despertar();
}

void VistaDeCordillera::cuadro() {
    if (fuente_ != nullptr && isVisible()) update();
}

void VistaDeCordillera::paintEvent(QPaintEvent*) {
    if (fuente_ == nullptr) return;
    const double t = ahora();
    fuente_->medirAhora(t);
    const auto filas = fuente_->crestas(t, capas_, 0.1);
    if (filas.empty()) return;
    // Silence drawn once more looks the same: nothing needs a frame until sound comes back.
    if (crestasEnCalma(filas)) enlace_->descansar();
    EqCordillera::Campos c;
    c.capas = capas_;
    c.crestas = std::vector<std::vector<double>>();
    for (const auto& f : filas) c.crestas->emplace_back(f.begin(), f.end());
    c.frecuencias = frecuencias_;
    c.intensidad = intensidad_;
    QPainter p(this);
    EqCordillera::trazar(p, EqCordillera::trazos(c, QRectF(rect()), QPointF()), intensidad_, Qt::RoundCap, this);
}

}  // namespace zunar
