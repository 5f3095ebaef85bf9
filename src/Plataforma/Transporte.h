#pragma once
#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace zunar {

// How the program talks to its backend and its version feed: one blocking request at a time,
// made off the main thread. The program's transport goes over HTTPS only, with certificates
// verified; tests install their own.
class Transporte {
public:
    struct Peticion {
        std::string metodo = "POST";          // "POST" or "GET"
        std::string direccion;                // an "https://" address
        std::optional<std::string> cuerpo{};  // sent as "Content-Type: application/json"
        std::chrono::milliseconds tope{20000};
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
};

// The HTTPS transport: a Qt network request with its own event loop on the calling thread.
class TransporteHTTPS final : public Transporte {
public:
    Respuesta enviar(const Peticion& peticion) override;
};

}  // namespace zunar
