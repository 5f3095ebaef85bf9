#pragma once
#include <QObject>
#include <cmath>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Dominio/Filtro.h"

namespace zunar {

// The headphone database: the catalogue of AutoEq measurements (the results index, from the
// program's resource, the cache or the network), the search over it, one model's result file
// downloaded and read into curves, and the pure text-to-curve readings (safe on any thread).
// The object itself lives on the main thread; downloads run on threads of their own and post
// their result back.
class BaseDeAudifonos final : public QObject {
    Q_OBJECT

public:
    // One measured headphone model of the results index.
    struct Modelo {
        std::string ruta;    // its folder in the results tree, relative to "results/"
        std::string nombre;  // the display name
        std::string fuente;  // who measured it; empty when the index names nobody
        std::optional<std::string> equipo{};  // the measurement rig
        friend bool operator==(const Modelo&, const Modelo&) = default;

        // "in-ear", "over-ear" or "earbud" from the second folder of `ruta`; empty otherwise.
        std::string tipo() const;
        // Measured on an industry rig (GRAS or a B&K 5128).
        bool esDeIndustria() const;
    };

    // The measurements of one model, best first.
    struct Familia {
        std::string nombre;
        std::vector<Modelo> mediciones;
        friend bool operator==(const Familia&, const Familia&) = default;
    };

    // One model's result read into 32-band curves, dB rounded to 0.1.
    struct Medicion {
        std::vector<double> desvio;      // the headphone's deviation from the target
        std::vector<double> objetivo;    // the target
        std::vector<double> correccion;  // the equalization that corrects it
        friend bool operator==(const Medicion&, const Medicion&) = default;

        // The band gains for a target variant (0 as measured, 1 bass flattened to the mids,
        // 2 half of it; clamped to 0…2) and a strength (a fraction), within ±12 dB.
        std::vector<double> ganancias(int objetivo, double intensidad) const;
        // The largest absolute gain of the bands up to 10 kHz; 0 for no gains.
        static double pico(const std::vector<double>& ganancias);
    };

    // Why a result file could not be had: an address that could not be formed (no request was
    // made), an answer that was not a readable result, or the network.
    enum class ErrorDeMedicion { direccion, respuesta, transporte };
    struct ResultadoDeMedicion {
        std::optional<Medicion> medicion;
        ErrorDeMedicion error = ErrorDeMedicion::respuesta;  // meaningful without a medicion
    };

    static constexpr std::size_t topeDelIndice = 16u << 20U;     // bytes
    static constexpr std::size_t topeDelResultado = 2u << 20U;   // bytes

    explicit BaseDeAudifonos(QObject* padre = nullptr);
    // The program's catalogue, created on first use and never freed.
    static BaseDeAudifonos& compartida();

    const std::vector<Modelo>& modelos() const { return modelos_; }
    bool cargando() const { return cargando_; }
    const std::optional<std::string>& falla() const { return falla_; }
    const std::map<std::string, Medicion>& mediciones() const { return mediciones_; }
    bool estaBajando(const std::string& ruta) const { return bajando_.count(ruta) > 0; }

    // Fills `modelos` once: the program's resource, else a cache younger than 30 days, else a
    // download (kept as the cache). A second call while one runs, or once filled, does nothing.
    // The resource and the cache are read on a thread of their own, like the download; `cargando`
    // is true until the models or the failure are in. A cache that is not a regular file of at
    // most topeDelIndice bytes (a link, a FIFO, a device) is not read: the download replaces it.
    void cargar();
    // The families whose name matches the query, those whose name starts with its first word
    // first, then shorter names; at most `cuantos`.
    std::vector<Familia> familias(std::string_view consulta, std::size_t cuantos) const;
    // The family of exactly that name (compared loosely); none when there is none.
    std::optional<Familia> familia(std::string_view llamada) const;

    // One model's result: from `mediciones`, else downloaded. The answer always comes later,
    // on the main thread, and only while this object lives.
    void medicion(const Modelo& de, std::function<void(ResultadoDeMedicion)> completion);
    // Starts fetching one model's result unless it is known or already coming; a failure just
    // leaves no entry in `mediciones`.
    void pedirMedicion(const Modelo& de);

    // The best-first order of the measurements of one model: industry rigs, then known sources.
    static bool ordenar(const Modelo& a, const Modelo& b);
    // The AutoEq results index ("INDEX.md") read into models, in line order.
    static std::vector<Modelo> parsearIndice(std::string_view texto);
    // The program's resource of that name, raw DEFLATE, decompressed; none when it is missing,
    // damaged, larger than topeDelIndice (read or inflated), not a regular file or not UTF-8.
    std::optional<std::string> recurso(const std::string& nombre, const std::string& extension) const;
    // A result file (CSV) read into curves; none when it lacks a needed column, has 10 or fewer
    // points, or a value too large to round to a finite number.
    static std::optional<Medicion> parsearCsv(std::string_view csv);
    // The result file's address for a model's `ruta`, under "results/" of `base`; empty when the
    // ruta is not a plain relative folder (an empty, "." or ".." part, a control character).
    static std::string direccionDelResultado(const std::string& base, std::string_view ruta);
    // The cache file of the index (its folder is created).
    static std::filesystem::path cache();

    // Where the program's resources are looked for; tests point it elsewhere.
    void fijarCarpetaDeRecursos(std::filesystem::path carpeta) { recursos_ = std::move(carpeta); }

signals:
    void modelosCambio();
    void cargandoCambio(bool cargando);
    void fallaCambio();
    void medicionesCambio();

public:

    struct Parametrico {
        std::vector<Filtro> filtros;
        double preamp = 0;
    };

    // Reads the text of an AutoEq "ParametricEQ.txt": the "Preamp:" line and the "Filter … ON
    // PK|LSC|HSC …" lines, frequency, gain and Q from words 6, 9 and 12. Words are split at spaces
    // only. A line whose numbers do not read as finite numbers, or whose frequency is 0 or below,
    // is skipped; the filters kept are limited like the filter editor's (Filtro::acotado). Never
    // fails: a text with no such line gives no filters and preamp 0.
    static Parametrico parsear(std::string_view parametrico);

    // The 32 band gains of a set of filters: at each band centre, the sum of their responses at
    // 48 kHz, rounded to 0.1 dB (halves away from zero) and limited to ±12 dB.
    static std::vector<double> aBandas(const std::vector<Filtro>& filtros);

    // The strict reading of one number: the whole text, an optional sign, digits with an optional
    // decimal point and an optional exponent; "inf" and "nan" read too. A value too large for a
    // double reads as an infinity, one too small as zero. Nothing for any other text.
    static std::optional<double> numero(std::string_view texto);

    // Splits a text at every line break (LF, CR, CRLF, VT, FF, NEL, LS, PS), dropping empty lines.
    static std::vector<std::string_view> lineas(std::string_view texto);

    // The point of a measured curve nearest to `hz` on a logarithmic scale (the first of equals).
    // `puntos` is not empty and every point's `hz` is positive.
    template <class Punto>
    static const Punto& masCercano(const std::vector<Punto>& puntos, double hz) {
        const Punto* mejor = &puntos.front();
        double distancia = std::abs(std::log(mejor->hz) - std::log(hz));
        for (const auto& p : puntos) {
            const double d = std::abs(std::log(p.hz) - std::log(hz));
            if (d < distancia) {
                distancia = d;
                mejor = &p;
            }
        }
        return *mejor;
    }

private:
    std::filesystem::path carpetaDeRecursos() const;
    static std::optional<std::string> recursoEn(const std::filesystem::path& carpeta, const std::string& nombre,
                                                const std::string& extension);
    // The models of the resource, else of a fresh cache; none when neither gives any.
    static std::vector<Modelo> leerSinRed(const std::filesystem::path& recursos, const std::filesystem::path& archivo);
    void tomarSinRed(std::vector<Modelo> modelos);
    void fijarCargando(bool cargando);
    void fijarFalla(std::optional<std::string> falla);
    void tomarIndice(std::optional<std::string> texto);
    // Fetches an address on a thread of its own; the answer comes back on the main thread while
    // this object lives: the body of a 2xx answer within `maximo` bytes that is UTF-8, else none
    // and whether the network itself failed.
    void bajar(const std::string& direccion, std::size_t maximo,
               std::function<void(std::optional<std::string> cuerpo, bool falloLaRed)> alTerminar);

    std::map<std::string, Medicion> mediciones_;
    std::set<std::string> bajando_;
    std::vector<Modelo> modelos_;
    bool cargando_ = false;
    std::optional<std::string> falla_;
    std::filesystem::path recursos_;
};

}  // namespace zunar
