/*
 * Gathers the meter rows handed in between abrir and cerrar and puts them into the window's
 * picture as one region. cerrar first sends to Qt's repaint the rows that cannot be put or that
 * lie in another window than the first accepted one. The rest are composed into a single image,
 * and if that put fails they go to Qt as well, so no row noted is lost.
 */
#include "Pantallas/Volumen/PuestaDeMedidores.h"

#include "Pantallas/Volumen/Fader.h"

#include <QImage>
#include <QPainter>

namespace zunar {

namespace {
PuestaDeMedidores* laAbierta = nullptr;
}

PuestaDeMedidores::~PuestaDeMedidores() {
    if (laAbierta == this) laAbierta = nullptr;
}

PuestaDeMedidores* PuestaDeMedidores::abierta() { return laAbierta; }

void PuestaDeMedidores::abrir() {
    anotadas_.clear();
    laAbierta = this;
}

void PuestaDeMedidores::anotar(Fader& fader, const QRect& filas) {
    // Only the fader's address is kept, so the fader must live until cerrar; rows beyond its
    // rectangle are cut off.
    anotadas_.push_back({&fader, filas & fader.rect()});
}

void PuestaDeMedidores::cerrar() {
    // Closed before the walk, so that nothing handed in from here on grows the list being walked.
    if (laAbierta == this) laAbierta = nullptr;
    // Those of the first fader's window that can be put; every other one through Qt.
    QWidget* ventana = nullptr;
    QRegion zona;
    bool soloPropias = true;
    for (Anotada& a : anotadas_) {
        Fader& f = *a.fader;
        if ((ventana != nullptr && f.window() != ventana) || !f.puedePonerMedidor(a.filas)) {
            f.repintarMedidor(a.filas);
            a.fader = nullptr;
            continue;
        }
        ventana = f.window();
        zona += QRect(f.mapTo(ventana, a.filas.topLeft()), a.filas.size());
        soloPropias = soloPropias && f.soloDirectos();
    }
    if (ventana != nullptr) {
        QImage* imagen = puesta_.empezar(*ventana, zona, soloPropias);
        if (imagen != nullptr) {
            QPainter pintor(imagen);
            for (const Anotada& a : anotadas_)
                if (a.fader != nullptr) a.fader->componerMedidor(pintor, a.filas);
        }
        const bool puesta = puesta_.terminar(*ventana, zona, imagen != nullptr);
        for (const Anotada& a : anotadas_) {
            if (a.fader == nullptr) continue;
            if (puesta)
                a.fader->medidorPuesto();
            else
                a.fader->repintarMedidor(a.filas);
        }
    }
    anotadas_.clear();
}

}  // namespace zunar
