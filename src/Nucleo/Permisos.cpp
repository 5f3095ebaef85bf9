/*
 * Keeps the last known state of three permissions and signals each change. Every new state passes
 * through cambiar, whether it comes from revisar, from the microphone question or from the trial
 * tap. The question and the tap run on the global thread pool and bring their result back through
 * HiloPrincipal before a field is written. The panel functions turn a panel into its fixed text
 * and back, and open the matching desktop settings.
 */
#include "Nucleo/Permisos.h"

#include <QPointer>
#include <QThreadPool>

#include <memory>
#include <mutex>
#include <utility>

#include "Nucleo/ProcesosDeAudio.h"
#include "Plataforma/AjustesDelEscritorio.h"
#include "Plataforma/Audio/SistemaDeAudio.h"
#include "Plataforma/FuenteDeTeclas.h"
#include "Plataforma/HiloPrincipal.h"
#include "Plataforma/Sonda.h"
#include "Plataforma/Unicos.h"

namespace zunar {
namespace {

Permisos::Estado desde(SistemaDeAudio::Permiso permiso) {
    switch (permiso) {
        case SistemaDeAudio::Permiso::concedido: return Permisos::Estado::concedido;
        case SistemaDeAudio::Permiso::negado: return Permisos::Estado::negado;
        case SistemaDeAudio::Permiso::sinDecidir: break;
    }
    return Permisos::Estado::sinDecidir;
}

// Stores before it emits, so a slot that calls the getter already sees the new state. An equal
// value returns early, which makes repeated calls to revisar silent when nothing changed.
template <class T, class S>
void cambiar(Permisos* p, T& campo, T valor, S senal) {
    if (campo == valor) return;
    campo = valor;
    emit(p->*senal)(valor);
}

}  // namespace

std::string_view Permisos::texto(Panel panel) {
    switch (panel) {
        case Panel::audio: return "Privacy_ScreenCapture";
        case Panel::microfono: return "Privacy_Microphone";
        case Panel::accesibilidad: return "Privacy_Accessibility";
    }
    return {};
}

std::optional<Permisos::Panel> Permisos::panelDe(std::string_view t) {
    // Compares against texto itself, so the strings live in one place; a new panel has to join
    // this list as well or its text gives nullopt. The match is exact and case-sensitive.
    for (auto p : {Panel::audio, Panel::microfono, Panel::accesibilidad})
        if (texto(p) == t) return p;
    return std::nullopt;
}

Permisos& Permisos::compartido() {
    static std::mutex candado;
    static Permisos* unico = nullptr;  // kept until Unicos lets it go
    // Held through construction and the first revisar. The mutex is not recursive, so nothing
    // reached from there may call compartido() again.
    const std::lock_guard<std::mutex> guarda(candado);
    if (unico == nullptr) {
        unico = new Permisos();
        unico->revisar();
        Unicos::registrar([] { delete std::exchange(unico, nullptr); });
    }
    return *unico;
}

void Permisos::fijarAudioDelSistema(Estado e) {
    cambiar(this, audioDelSistema_, e, &Permisos::audioDelSistemaCambiado);
}
void Permisos::fijarMicrofono(Estado e) { cambiar(this, microfono_, e, &Permisos::microfonoCambiado); }
void Permisos::fijarAccesibilidad(Estado e) { cambiar(this, accesibilidad_, e, &Permisos::accesibilidadCambiada); }

void Permisos::revisar() {
    fijarMicrofono(desde(SistemaDeAudio::compartido()->permiso(SistemaDeAudio::QuePermiso::microfono)));
    // A refusal cannot be told apart from a question not yet asked: never negado.
    fijarAccesibilidad(FuenteDeTeclas::actual().puedeTomar() ? Estado::concedido : Estado::sinDecidir);
}

void Permisos::pedirMicrofono(std::function<void(bool)> completion) {
    auto sistema = SistemaDeAudio::compartido();
    const auto ahora = desde(sistema->permiso(SistemaDeAudio::QuePermiso::microfono));
    // Already decided: the completion runs before this function returns, so callers must cope with
    // both an immediate and a later answer.
    if (ahora != Estado::sinDecidir) {
        fijarMicrofono(ahora);
        if (completion) completion(ahora == Estado::concedido);
        return;
    }
    // The question may wait for the user: asked off the main thread, answered back on it.
    QPointer<Permisos> yo(this);
    QThreadPool::globalInstance()->start([yo, sistema, completion = std::move(completion)] {
        const bool si =
            sistema->pedirPermiso(SistemaDeAudio::QuePermiso::microfono) == SistemaDeAudio::Permiso::concedido;
        // The completion runs even when the object has gone meanwhile; only the store depends on
        // yo. Any answer other than concedido is stored as negado.
        HiloPrincipal::encolar([yo, si, completion] {
            if (yo) yo->fijarMicrofono(si ? Estado::concedido : Estado::negado);
            if (completion) completion(si);
        });
    });
}

void Permisos::probarAudioDelSistema(std::function<void(Estado)> completion) {
    auto sistema = SistemaDeAudio::compartido();
    QPointer<Permisos> yo(this);
    QThreadPool::globalInstance()->start([yo, sistema, completion = std::move(completion)] {
        // Leaves the program's own audio objects out of the tap. The list is built here, on the
        // pool thread, because it queries the system for each process.
        auto d = SistemaDeAudio::DescripcionDeTap::globalExcluyendo(ProcesosDeAudio::objetosDeZunar());
        d.nombre = "Zunar · permiso";
        d.uuid = SistemaDeAudio::nuevoUUID();
        d.privada = true;
        d.silencio = SistemaDeAudio::DescripcionDeTap::Silencio::nunca;  // the tapped audio keeps playing
        SistemaDeAudio::IdDeObjeto tap = 0;
        const auto estado = sistema->crearTap(d, tap);
        // Decided by the id and not by the status, so a tap that was handed out is destroyed in
        // either case.
        if (tap != 0) sistema->destruirTap(tap);
        const auto resultado = estado == SistemaDeAudio::ok ? Estado::concedido : Estado::negado;
        HiloPrincipal::encolar([yo, resultado, completion] {
            if (yo) yo->fijarAudioDelSistema(resultado);
            if (completion) completion(resultado);
        });
    });
}

bool Permisos::abrirAjustes(Panel panel) {
    Sonda::rastrear("permisos: ajustes para " + std::string(texto(panel)));
    switch (panel) {
        case Panel::audio: return AjustesDelEscritorio::abrir(AjustesDelEscritorio::Cuales::sonido);
        case Panel::microfono: return AjustesDelEscritorio::abrir(AjustesDelEscritorio::Cuales::privacidad);
        // Falls through to false without trying to open anything.
        case Panel::accesibilidad: break;
    }
    return false;
}

}  // namespace zunar
