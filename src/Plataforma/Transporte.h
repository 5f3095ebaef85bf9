#pragma once
#include <chrono>
#include <memory>
#include <cstddef>
#include <optional>
#include <string>

namespace zunar {

// How the program talks to its backend and its version feed: one blocking request at a time,
// made off the main thread. The program's transport goes over HTTPS with certificates verified;
// plain HTTP only to this machine (a loopback address), where a test server answers. Tests may
// also install a transport of their own.
class Transporte {
public:
    struct Peticion {
        std::string metodo = "POST";          // "POST" or "GET"
        std::string direccion;                // an "https://" address (or "http://" to a loopback host)
        std::optional<std::string> cuerpo{};  // sent as "Content-Type: application/json"
        std::chrono::milliseconds tope{20000};
        std::size_t maximo = 0;  // the largest body taken, in bytes; a larger one fails. 0: no limit
    };
    struct Respuesta {
        std::optional<int> estado{};  // the HTTP status; none on a transport error or refusal
        std::string cuerpo{};
    };

    virtual ~Transporte() = default;
    virtual Respuesta enviar(const Peticion& peticion) = 0;

    // The transport in use: HTTPS unless one was installed. Safe from any thread.
    static std::shared_ptr<Transporte> actual();
    // Replaces it; null goes back to HTTPS. Answers the previous one.
    static std::shared_ptr<Transporte> instalar(std::shared_ptr<Transporte> nuevo);

    // The maker's backend host, a build setting (empty: nothing is sent); tests may change it.
    static std::string servidor();
    static void fijarServidor(std::string servidor);
    // "https://" + the host + "/" + `ruta`; empty when there is no host.
    static std::string direccionEn(const std::string& ruta);
    // The version feed's address, a build setting (empty: no update check); tests may change it.
    static std::string fuenteDeVersiones();
    static void fijarFuenteDeVersiones(std::string direccion);
    // The headphone database's base address, ending in "/", a build setting; "results/..." is
    // appended to it. Tests may change it.
    static std::string baseDeAudifonos();
    static void fijarBaseDeAudifonos(std::string direccion);
    // Whether the transport may go to this address: https, or http to a loopback host.
    static bool direccionPermitida(const std::string& direccion);
};

// The HTTPS transport: a Qt network request with its own event loop on the calling thread.
class TransporteHTTPS final : public Transporte {
public:
    Respuesta enviar(const Peticion& peticion) override;
};

}  // namespace zunar
