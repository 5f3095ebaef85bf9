#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "Plataforma/Audio/ColaSerial.h"
#include "Plataforma/Audio/SistemaDeAudio.h"

namespace zunar {

// The listeners an audio system has registered, and their delivery. Not locked: the owner guards
// it with the lock that guards the objects the listeners are on.
class Oyentes {
public:
    using IdDeObjeto = SistemaDeAudio::IdDeObjeto;
    using Direccion = SistemaDeAudio::Direccion;

    struct Aviso {
        IdDeObjeto objeto = 0;
        Direccion direccion;
    };

    void agregar(IdDeObjeto objeto, const Direccion& direccion, ColaSerial* cola, const SistemaDeAudio::Oyente& oyente);
    // False when no such registration exists. A removed listener never runs again, also when its
    // delivery was already on its way.
    bool quitar(IdDeObjeto objeto, const Direccion& direccion, ColaSerial* cola, const SistemaDeAudio::Oyente& oyente);
    // Removes the listeners on the objects that are gone.
    void quitarSi(const std::function<bool(IdDeObjeto)>& seFue);

    struct Envio {
        Aviso aviso;
        ColaSerial* cola = nullptr;
        SistemaDeAudio::Oyente oyente;
        std::shared_ptr<std::atomic<bool>> activa;
    };
    // Who hears each change: same object; selector, scope and element equal or the wildcard.
    std::vector<Envio> quienesOyen(const std::vector<Aviso>& avisos) const;
    // Runs each listener on its own queue, else on `sinCola`, else in place. Call it without the
    // owner's lock: a listener may call back into the audio system.
    static void entregar(std::vector<Envio> envios, ColaSerial* sinCola);

private:
    struct Escucha {
        IdDeObjeto objeto = 0;
        Direccion direccion;
        ColaSerial* cola = nullptr;
        SistemaDeAudio::Oyente oyente;
        std::shared_ptr<std::atomic<bool>> activa;
    };
    std::vector<Escucha> escuchas_;
};

}  // namespace zunar
