#pragma once
#include <chrono>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zunar {

// The state the main program publishes for the widgets ("estado.json"). JSON as both programs
// read it: compact, keys named and ordered as the fields, absent optionals left out, the date as
// seconds since 1 January 2001 UTC.
struct EstadoParaWidgets {
    using Instante = std::chrono::system_clock::time_point;

    struct PerfilCorto {
        std::string id;
        std::string nombre;
        std::vector<double> curva;  // at most 13 points
        bool puesto = false;        // the current profile
        friend bool operator==(const PerfilCorto&, const PerfilCorto&) = default;
    };
    struct AppCorta {
        std::string id;  // the application key
        std::string nombre;
        double nivel = 1.0;
        bool silenciada = false;
        bool suena = false;  // plays or records now
        friend bool operator==(const AppCorta&, const AppCorta&) = default;
    };

    std::string perfil = "Música";
    std::string razon;
    std::vector<double> curva = std::vector<double>(13, 0.0);
    bool prendido = true;
    bool automatico = true;
    std::string salida;
    bool salidaMedida = false;
    std::optional<double> cuartoAhora;
    std::optional<double> cuartoAntes;
    std::string medidoHace;
    std::int64_t salidasSinMedir = 0;
    std::vector<PerfilCorto> perfiles;
    std::vector<AppCorta> apps;
    bool dejaCambiar = false;
    std::uint32_t acento = 0x5CE49A;
    std::optional<std::string> idioma;
    Instante cuando = std::chrono::system_clock::now();

    friend bool operator==(const EstadoParaWidgets&, const EstadoParaWidgets&) = default;

    // The file does not hold a state: a required key missing or of the wrong type, or no JSON.
    class Ilegible : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // None when a number is not finite: such a state cannot be written.
    std::optional<std::string> aJson() const;
    static EstadoParaWidgets desdeJson(std::string_view texto);  // throws Ilegible

    // Seconds since 1 January 2001 00:00:00 UTC, and back.
    static double segundosDesde2001(Instante instante);
    static Instante desde2001(double segundos);
};

}  // namespace zunar
