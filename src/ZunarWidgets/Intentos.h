#pragma once
#include <string>

#include "Compartido/GrupoDeApps.h"

namespace zunar {

// What the widgets' buttons ask of the main program. Each turns its values into a request and hands
// it to GrupoDeApps::pedir; none checks or clamps, waits, or learns whether it was served. A request
// that does not encode (GrupoDeApps::Peticion::aJson) is not sent.
struct PonerPerfil {
    static constexpr const char* kTitulo = "Poner un perfil";
    std::string id;
    GrupoDeApps::Peticion peticion() const;
    void perform() const;
};

struct PonerVolumen {
    static constexpr const char* kTitulo = "Poner el volumen de una app";
    std::string clave;
    double nivel = 0;
    GrupoDeApps::Peticion peticion() const;
    void perform() const;
};

struct SilenciarApp {
    static constexpr const char* kTitulo = "Silenciar una app";
    std::string clave;
    bool silenciar = false;
    GrupoDeApps::Peticion peticion() const;
    void perform() const;
};

struct AlternarEncendido {
    static constexpr const char* kTitulo = "Encender o apagar el ecualizador";
    GrupoDeApps::Peticion peticion() const;
    void perform() const;
};

}  // namespace zunar
