#include "Negocio/Apariencia.h"

#include "Negocio/Almacen.h"

#include <QCoreApplication>

namespace zunar {

namespace {

bool silencio = false;
Apariencia* instanciaCompartida = nullptr;

std::function<void(Apariencia::Tema)>& aplicador() {
    static std::function<void(Apariencia::Tema)> unico;
    return unico;
}

}  // namespace

Apariencia::Apariencia(QObject* padre) : QObject(padre) {}

Apariencia& Apariencia::compartida() {
    static Apariencia* unica = [] {
        auto* a = new Apariencia();
        if (auto* app = QCoreApplication::instance(); app && a->thread() != app->thread())
            a->moveToThread(app->thread());
        instanciaCompartida = a;
        return a;
    }();
    return *unica;
}

void Apariencia::fijarMuestra(std::int64_t muestra) {
    if (muestra != muestra_) {
        muestra_ = muestra;
        emit cambio(Propiedad::muestra);
    }
    anotar();
}

void Apariencia::fijarTema(Tema tema) {
    if (tema != tema_) {
        tema_ = tema;
        emit cambio(Propiedad::tema);
    }
    anotar();
    aplicarElTema();
}

void Apariencia::fijarCordillera(Cordillera cordillera) {
    if (cordillera != cordillera_) {
        cordillera_ = cordillera;
        emit cambio(Propiedad::cordillera);
    }
    anotar();
}

void Apariencia::aplicarElTema() {
    if (aplicador()) aplicador()(tema_);
}

void Apariencia::fijarAplicadorDelTema(std::function<void(Tema)> nuevo) { aplicador() = std::move(nuevo); }

bool Apariencia::enSilencio() { return silencio; }
void Apariencia::fijarEnSilencio(bool valor) { silencio = valor; }

// Saves are posted, never run inline, so several changes in one turn each save the state as it
// stands when the save runs.
void Apariencia::anotar() {
    if (silencio) return;
    const bool esLaCompartida = this == instanciaCompartida;
    QPointer<Almacen> destino = almacen_;
    QMetaObject::invokeMethod(
        this,
        [destino, esLaCompartida] {
            if (destino)
                destino->guardar();
            else if (esLaCompartida)
                Almacen::compartido().guardar();
        },
        Qt::QueuedConnection);
}

std::string Apariencia::crudo(Tema tema) {
    switch (tema) {
        case Tema::sistema: return "sistema";
        case Tema::claro: return "claro";
        case Tema::oscuro: return "oscuro";
    }
    return "sistema";
}

std::string Apariencia::crudo(Cordillera cordillera) {
    switch (cordillera) {
        case Cordillera::apagada: return "apagada";
        case Cordillera::suave: return "suave";
        case Cordillera::viva: return "viva";
    }
    return "viva";
}

std::optional<Apariencia::Tema> Apariencia::temaDesdeCrudo(std::string_view texto) {
    for (Tema t : {Tema::sistema, Tema::claro, Tema::oscuro})
        if (crudo(t) == texto) return t;
    return std::nullopt;
}

std::optional<Apariencia::Cordillera> Apariencia::cordilleraDesdeCrudo(std::string_view texto) {
    for (Cordillera c : {Cordillera::apagada, Cordillera::suave, Cordillera::viva})
        if (crudo(c) == texto) return c;
    return std::nullopt;
}

}  // namespace zunar
