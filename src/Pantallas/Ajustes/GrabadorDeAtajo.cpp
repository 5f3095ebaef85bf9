/*
 * Turns key presses into a stored shortcut, a stop or a warning. tecla tests for Escape, then for
 * a usable combination, then for a clash; a refusal leaves the recording on, so the next key is
 * another try. Warnings are not erased when they run out: aviso compares the clock with hasta_
 * each time it is asked.
 */
#include "Pantallas/Ajustes/GrabadorDeAtajo.h"

#include "Negocio/Atajos.h"
#include "Plataforma/FuenteDeTeclas.h"
#include "Plataforma/Reloj.h"

#include <QCoreApplication>

namespace zunar {

void GrabadorDeAtajo::empezar() {
    aviso_.clear();
    hasta_ = {};
    grabando_ = true;
}

QString GrabadorDeAtajo::nombre(const std::string& id) {
    if (id == "encender") return QCoreApplication::translate("VistaDeAjustes", "Encender / apagar");
    if (id == "comparar") return QCoreApplication::translate("VistaDeAjustes", "Comparar");
    if (id == "siguiente") return QCoreApplication::translate("VistaDeAjustes", "Siguiente perfil");
    if (id == "anterior") return QCoreApplication::translate("VistaDeAjustes", "Perfil anterior");
    return QCoreApplication::translate("VistaDeAjustes", "Abrir la ventana");
}

GrabadorDeAtajo::Respuesta GrabadorDeAtajo::tecla(std::uint16_t codigo, std::uint64_t modificadores) {
    const std::uint64_t kept = modificadores & Modificadores::deAtajo;
    // Tested on the masked bits and before usable, so Escape with Ctrl goes on as an ordinary
    // combination.
    if (codigo == kEscape && kept == 0) {
        grabando_ = false;
        return Respuesta::parado;
    }
    if (!Atajos::usable(codigo, kept)) {
        avisar(QCoreApplication::translate("VistaDeAjustes", "Lleva Ctrl, Alt o Super, o una tecla F."));
        return Respuesta::avisado;
    }
    if (const auto otro = Atajos::choque(codigo, kept, id_)) {
        avisar(QCoreApplication::translate("VistaDeAjustes", "Ya lo usa «%1».").arg(nombre(*otro)));
        return Respuesta::avisado;
    }
    Atajos::poner(id_, codigo, kept);
    grabando_ = false;
    return Respuesta::guardado;
}

void GrabadorDeAtajo::avisar(const QString& texto) {
    aviso_ = texto;
    hasta_ = Reloj::actual().monotono() + kDuracionDelAviso;
}

std::optional<QString> GrabadorDeAtajo::aviso() const {
    // The end is exclusive: a warning raised at 10.0 s is gone at 12.5 s.
    if (aviso_.isEmpty() || Reloj::actual().monotono() >= hasta_) return std::nullopt;
    return aviso_;
}

}  // namespace zunar
