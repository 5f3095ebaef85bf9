/*
 * Holds the chosen accent index, theme and ridge strength, and turns each set into a signal, a
 * save and, for the theme, an update of the windows. A setter stores the value, emits cambio if it
 * differs, then calls anotar(), which posts the save to the event loop. The theme also passes
 * through aspectoDe() into aspectoElegido and on to the installed applier. The silence flag,
 * chosen appearance and applier are shared by all instances.
 */
#include "Negocio/Apariencia.h"

#include "Negocio/Almacen/Almacen.h"
#include "Plataforma/HiloPrincipal.h"
#include "Plataforma/Sonda.h"
#include "Plataforma/Unicos.h"

#include <QCoreApplication>

#include <algorithm>
#include <mutex>
#include <utility>

namespace zunar {

namespace {

bool silencio = false;
Apariencia* instanciaCompartida = nullptr;

// Empty both before a theme has been applied and when the theme is sistema.
std::optional<Apariencia::Aspecto> aspectoElegido;

// A function-local static is built on first call, so the applier can be installed at any point of
// start-up. It starts empty.
Apariencia::AplicadorDelTema& aplicador() {
    static Apariencia::AplicadorDelTema unico;
    return unico;
}

}  // namespace

Apariencia::Apariencia(QObject* padre) : QObject(padre) {}

Apariencia& Apariencia::compartida() {
    static std::mutex candado;
    const std::lock_guard<std::mutex> guarda(candado);
    if (instanciaCompartida == nullptr) {
        auto* a = new Apariencia();
        // An object can only be moved from the thread it lives in, so this happens right after
        // construction. Queued calls then run in the application's thread, whichever thread asked
        // first.
        if (auto* app = QCoreApplication::instance(); app && a->thread() != app->thread())
            a->moveToThread(app->thread());
        instanciaCompartida = a;
        // The pointer is nulled before the delete runs, and a later compartida() builds a fresh
        // instance with default values.
        Unicos::registrar([] {
            delete std::exchange(instanciaCompartida, nullptr);
            aspectoElegido.reset();
            silencio = false;
        });
    }
    return *instanciaCompartida;
}

void Apariencia::fijarMuestra(std::int64_t muestra) {
    if (muestra != muestra_) {
        // Stored before the signal, so a directly connected slot already reads the new value.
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

const Apariencia::Muestra& Apariencia::muestraEn(std::int64_t indice) {
    // With six entries, index 9 becomes 5 (Violeta).
    return muestras[static_cast<std::size_t>(std::clamp<std::int64_t>(indice, 0, muestras.size() - 1))];
}

// elegida() is only ever written on the main thread, so windows being created there never read
// it half-written; a call from another thread moves over whole.
void Apariencia::aplicarElTema() {
    if (QCoreApplication::instance() != nullptr && !HiloPrincipal::esEste()) {
        // The QPointer turns the queued call into a no-op if the object is destroyed first.
        QPointer<Apariencia> yo = this;
        HiloPrincipal::encolar([yo] {
            if (yo) yo->aplicarElTema();
        });
        return;
    }
    aspectoElegido = aspectoDe(tema_);
    // Without an applier or an application the choice is still stored, and the count is 0.
    const int ventanas = aplicador() && QCoreApplication::instance() != nullptr ? aplicador()(aspectoElegido) : 0;
    if (Sonda::rastreando()) {
        const std::string nombre = aspectoElegido ? crudo(*aspectoElegido) : "sistema";
        Sonda::rastrear("tema: " + crudo(tema_) + " → " + nombre + " en " + std::to_string(ventanas) + " ventanas");
    }
}

void Apariencia::fijarAplicadorDelTema(AplicadorDelTema nuevo) { aplicador() = std::move(nuevo); }

std::optional<Apariencia::Aspecto> Apariencia::elegida() { return aspectoElegido; }

std::optional<Apariencia::Aspecto> Apariencia::aspectoDe(Tema tema) {
    switch (tema) {
        case Tema::sistema: return std::nullopt;
        case Tema::claro: return Aspecto::claro;
        case Tema::oscuro: return Aspecto::oscuro;
    }
    return std::nullopt;
}

std::string Apariencia::crudo(Aspecto aspecto) { return aspecto == Aspecto::claro ? "claro" : "oscuro"; }

bool Apariencia::enSilencio() { return silencio; }
void Apariencia::fijarEnSilencio(bool valor) { silencio = valor; }

// Saves are posted, never run inline, so several changes in one turn each save the state as it
// stands when the save runs.
void Apariencia::anotar() {
    // Checked when the setter runs, so a save already posted still happens if silence begins
    // later.
    if (silencio) return;
    // Worked out now so that the lambda need not touch this object. Without a live store, only the
    // shared instance falls back to the shared store.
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
    // Reached only by a value outside the enum; the text matches the default of cordillera_.
    return "viva";
}

std::optional<Apariencia::Tema> Apariencia::temaDesdeCrudo(std::string_view texto) {
    // Comparing against crudo() keeps reading and writing on one spelling: "claro" matches,
    // "Claro" gives nullopt. A new theme must join this list to be readable.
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
