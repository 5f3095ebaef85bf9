#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

#include "Compartido/EstadoParaWidgets.h"

namespace zunar {

// What the main program and the widget program exchange through the group's folder: the state
// ("estado.json", written by the main program) and one waiting request ("peticion.json", written
// by the widget program and taken by the main program).
class GrupoDeApps {
public:
    struct Peticion {
        struct PonerPerfil {
            std::string id;
            friend bool operator==(const PonerPerfil&, const PonerPerfil&) = default;
        };
        struct AlternarEncendido {
            friend bool operator==(const AlternarEncendido&, const AlternarEncendido&) = default;
        };
        struct Silenciar {
            std::string app;
            bool si = false;
            friend bool operator==(const Silenciar&, const Silenciar&) = default;
        };
        struct Volumen {
            std::string app;
            double nivel = 0;
            friend bool operator==(const Volumen&, const Volumen&) = default;
        };
        std::variant<PonerPerfil, AlternarEncendido, Silenciar, Volumen> cual;
        friend bool operator==(const Peticion&, const Peticion&) = default;

        // The request does not decode; what() says why.
        class Ilegible : public std::runtime_error {
        public:
            using std::runtime_error::runtime_error;
        };
        // One key, the case's name, holding an object with the payload. None when a number is
        // not finite, or when it is larger than kTopeDePeticion (the main program would not read it).
        std::optional<std::string> aJson() const;
        static Peticion desdeJson(std::string_view texto);  // throws Ilegible
    };

    static constexpr const char* kEstado = "estado.json";
    static constexpr const char* kPeticion = "peticion.json";
    // A request file larger than this is not read.
    static constexpr std::size_t kTopeDePeticion = 4096;
    // Nor a state file larger than this.
    static constexpr std::size_t kTopeDeEstado = 64 * 1024;

    // The session-bus signals between the two programs: a request waits (sent by the widget
    // program), a new state was written (sent by the main program).
    static constexpr const char* kRutaDelBus = "/com/zunar/mac";
    static constexpr const char* kInterfazDelBus = "com.zunar.mac";
    static constexpr const char* kSenalDePeticion = "peticionDeWidget";
    static constexpr const char* kSenalDeCambio = "estadoCambiado";

    // The group's identifier, a build setting ("group.com.zunar.mac" unless set).
    static const std::string& id();
    // The group's folder, only when it is a folder of this user's with mode 0700.
    static std::optional<std::filesystem::path> contenedor();

    // Writes "estado.json" atomically; any failure leaves the previous file and is not reported.
    static void guardar(const EstadoParaWidgets& estado);
    // Takes the waiting request and removes its file. Only a regular file of this user's of at
    // most 4 KiB is read, opened without following links; anything else there is removed unread
    // (a link itself, never its target). A file that does not decode is removed all the same.
    static std::optional<Peticion> recogerPeticion();

    // Widget program: writes "peticion.json" atomically (replacing a request still waiting) and
    // sends `peticionDeWidget`. Without the folder, or for a request that does not encode (aJson),
    // nothing is written or sent. Never waits for the main program.
    static void pedir(const Peticion& peticion);
    // Widget program: the published state. Read like a request (a regular file of this user's, at
    // most 64 KiB, not through a link); anything else, or a file that does not decode, is none.
    static std::optional<EstadoParaWidgets> leerEstado();
};

}  // namespace zunar
