// One model's AutoEq result file: its address, its download and its reading into curves.
#include "Nucleo/BaseDeAudifonos.h"

#include <QMetaObject>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <utility>

#include "Dominio/Banda.h"
#include "Plataforma/Transporte.h"

namespace zunar {

namespace {

// For example 2.25 becomes 22.5, then 23, then 2.3; and -2.25 becomes -2.3.
double redondeoDeResultado(double x) {
    return std::round(x * 10) / 10;  // halves away from zero
}

std::string_view recortarDeResultado(std::string_view t) {
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
    return t;
}

// Empty fields are kept, because columns are found by position: "a,,b" gives three fields and an
// empty line gives one. Quotes have no special meaning. The views point into the line, which must
// outlive them.
std::vector<std::string_view> camposDeResultado(std::string_view linea) {
    std::vector<std::string_view> r;
    std::size_t inicio = 0;
    for (;;) {
        const auto coma = linea.find(',', inicio);
        r.push_back(linea.substr(inicio, coma == std::string_view::npos ? std::string_view::npos : coma - inicio));
        if (coma == std::string_view::npos) return r;
        inicio = coma + 1;
    }
}

// A segment of a model's folder that could climb out of "results/" or smuggle a control byte.
bool rutaDeResultadoValida(std::string_view ruta) {
    if (ruta.empty()) return false;
    std::size_t inicio = 0;
    for (;;) {
        const auto barra = ruta.find('/', inicio);
        const auto parte = ruta.substr(inicio, barra == std::string_view::npos ? std::string_view::npos : barra - inicio);
        // Rejects "/a", "a/" and "a//b" through their empty part, and "a/../b" through the dots. A
        // name that merely contains dots, such as "a..b", passes.
        if (parte.empty() || parte == "." || parte == "..") return false;
        if (barra == std::string_view::npos) break;
        inicio = barra + 1;
    }
    for (std::size_t i = 0; i < ruta.size(); ++i) {
        // Unsigned, because where char is signed the bytes of non-ASCII letters would be negative
        // and fail the test against 0x20.
        const auto c = static_cast<unsigned char>(ruta[i]);
        if (c < 0x20 || c == 0x7F) return false;
        // C1 controls, U+0080…U+009F, are C2 80…C2 9F in UTF-8.
        if (c == 0xC2 && i + 1 < ruta.size() && static_cast<unsigned char>(ruta[i + 1]) <= 0x9F) return false;
    }
    return true;
}

}  // namespace

// The file is named after its own folder. With base "B/" and ruta "a/Foo 5%", the result is
// "B/results/a/Foo%205%25/Foo%205%25.csv". The base must bring its final slash, as none is added.
std::string BaseDeAudifonos::direccionDelResultado(const std::string& base, std::string_view ruta) {
    if (base.empty() || !rutaDeResultadoValida(ruta)) return {};
    const auto barra = ruta.rfind('/');
    const std::string_view ultima = barra == std::string_view::npos ? ruta : ruta.substr(barra + 1);
    const std::string relativa = std::string(ruta) + "/" + std::string(ultima) + ".csv";
    // The characters a URL path allows stay; every other byte is escaped ("%", "?" and "#" too).
    static constexpr std::string_view permitidos = "!$&'()*+,-./:;=@_~";
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string r = base + "results/";
    for (const char c : relativa) {
        const auto u = static_cast<unsigned char>(c);
        // The ASCII test comes first because isalnum depends on the locale for higher bytes; UTF-8
        // letters are thus escaped byte by byte.
        if ((u < 0x80 && std::isalnum(u) != 0) || permitidos.find(c) != std::string_view::npos) {
            r.push_back(c);
        } else {
            r.push_back('%');
            // High half first: a space, 0x20, gives "2" and then "0".
            r.push_back(hex[u >> 4U]);
            r.push_back(hex[u & 0xFU]);
        }
    }
    return r;
}

// The header line decides where each curve is, so column order is free and extra columns are
// ignored. The rows become points, and each of the bands then takes the values of its nearest
// point.
std::optional<BaseDeAudifonos::Medicion> BaseDeAudifonos::parsearCsv(std::string_view csv) {
    const auto renglones = lineas(csv);
    if (renglones.empty()) return std::nullopt;
    std::vector<std::string_view> columnas;
    for (const auto campo : camposDeResultado(renglones.front()))
        if (const auto nombre = recortarDeResultado(campo); !nombre.empty()) columnas.push_back(nombre);
    const auto columna = [&](std::string_view nombre) -> std::optional<std::size_t> {
        const auto it = std::find(columnas.begin(), columnas.end(), nombre);
        if (it == columnas.end()) return std::nullopt;
        return static_cast<std::size_t>(it - columnas.begin());
    };
    const auto frecuencia = columna("frequency");
    // The smoothed curve is preferred and the raw one is the fallback; the next line does the same
    // for the equalization.
    const auto error = columna("error_smoothed") ? columna("error_smoothed") : columna("error");
    const auto ecualizacion = columna("parametric_eq") ? columna("parametric_eq") : columna("equalization");
    const auto objetivo = columna("target");
    if (!frecuencia || !error || !ecualizacion || !objetivo) return std::nullopt;
    // The furthest column needed. Rows too short to reach it are skipped below, which keeps the
    // indexing in valor within bounds.
    const std::size_t mayor = std::max({*frecuencia, *error, *ecualizacion, *objetivo});
    struct Punto {
        double hz, error, ecualizacion, objetivo;
    };
    std::vector<Punto> puntos;
    for (std::size_t i = 1; i < renglones.size(); ++i) {
        const auto campos = camposDeResultado(renglones[i]);
        if (campos.size() <= mayor) continue;
        const auto valor = [&](std::size_t k) {
            const auto v = numero(campos[k]);
            return v && std::isfinite(*v) ? *v : 0.0;  // an unreadable or endless number counts as 0
        };
        const Punto p{valor(*frecuencia), valor(*error), valor(*ecualizacion), valor(*objetivo)};
        if (p.hz <= 0) continue;  // no place on a logarithmic scale
        puntos.push_back(p);
    }
    // Counts the points that survived the filters above, not the rows: 10 are refused and 11
    // accepted. It also guarantees the non-empty list that masCercano requires.
    if (puntos.size() <= 10) return std::nullopt;
    Medicion m;
    for (const double fb : Banda::frecuencias()) {
        // No interpolation: the three values come from one single point, so they stay consistent
        // with each other. On a sparse curve neighbouring bands may share a point.
        const Punto& mejor = masCercano(puntos, fb);
        m.desvio.push_back(redondeoDeResultado(mejor.error));
        m.objetivo.push_back(redondeoDeResultado(mejor.objetivo));
        m.correccion.push_back(redondeoDeResultado(mejor.ecualizacion));
    }
    // A huge finite number (1e308) rounds to an infinity, which would make the gains NaN: no result.
    for (const auto* curva : {&m.desvio, &m.objetivo, &m.correccion})
        if (!std::all_of(curva->begin(), curva->end(), [](double x) { return std::isfinite(x); })) return std::nullopt;
    return m;
}

// Adds to the correction a bass term that pulls the target below 300 Hz to its average in the
// mids. Say the target is 6 dB at a low band and averages 1 dB in the mids: repisa is -5. With a
// correction of 3, variant 2 and full strength, the gain is 3 + 0.5 * -5 = 0.5 dB.
std::vector<double> BaseDeAudifonos::Medicion::ganancias(int variante, double intensidad) const {
    const auto& f = Banda::frecuencias();
    // The weight of the bass term for variants 0, 1 and 2; the clamp keeps a variant out of range
    // from indexing past the array.
    const double peso = std::array{0.0, 1.0, 0.5}[static_cast<std::size_t>(std::clamp(variante, 0, 2))];
    // The mids, 300 Hz to 1 kHz: bands 13 (316 Hz) to 18 (1 kHz).
    double suma = 0;
    int cuantos = 0;
    // Stops early on a short curve and counts the bands really added, so the average is never
    // divided by zero.
    for (std::size_t b = 13; b <= 18 && b < objetivo.size(); ++b, ++cuantos) suma += objetivo[b];
    const double medios = cuantos > 0 ? suma / cuantos : 0.0;
    std::vector<double> r;
    r.reserve(correccion.size());
    for (std::size_t b = 0; b < correccion.size(); ++b) {
        const double repisa = b < f.size() && f[b] < 300 && b < objetivo.size() ? medios - objetivo[b] : 0.0;
        // The strength scales the correction and the bass term together, and the limit comes last,
        // so no strength can push a band past 12 dB either way.
        r.push_back(std::clamp(redondeoDeResultado(intensidad * (correccion[b] + peso * repisa)), -12.0, 12.0));
    }
    return r;
}

double BaseDeAudifonos::Medicion::pico(const std::vector<double>& ganancias) {
    // Bands 0…28 reach 10 kHz; above it a correction is mostly the rig's own resonances.
    double r = 0;
    // Cuts count as much as boosts: a gain of -8 gives 8.
    for (std::size_t b = 0; b < ganancias.size() && b <= 28; ++b) r = std::max(r, std::abs(ganancias[b]));
    return r;
}

// Main thread only, since it uses mediciones_ without a lock. Failures are not stored, so asking
// again for the same model tries the download again.
void BaseDeAudifonos::medicion(const Modelo& de, std::function<void(ResultadoDeMedicion)> completion) {
    // Queued even when the answer is already known, so completion never runs before medicion
    // returns. With this as the context object, Qt drops the call if the object is destroyed
    // first.
    const auto responder = [this](std::function<void(ResultadoDeMedicion)> completar, ResultadoDeMedicion r) {
        QMetaObject::invokeMethod(
            this, [completar = std::move(completar), r = std::move(r)] { completar(r); }, Qt::QueuedConnection);
    };
    if (const auto it = mediciones_.find(de.ruta); it != mediciones_.end()) {
        responder(std::move(completion), {it->second, {}});
        return;
    }
    const std::string direccion = direccionDelResultado(Transporte::baseDeAudifonos(), de.ruta);
    // Checked here although bajar checks it as well, because bajar would report a refusal as a
    // network failure and the caller would get transporte instead of direccion.
    if (direccion.empty() || !Transporte::direccionPermitida(direccion)) {
        responder(std::move(completion), {std::nullopt, ErrorDeMedicion::direccion});
        return;
    }
    bajar(direccion, topeDelResultado,
          [this, ruta = de.ruta, completion = std::move(completion)](std::optional<std::string> cuerpo, bool red) {
              ResultadoDeMedicion r;
              if (cuerpo) r.medicion = parsearCsv(*cuerpo);
              if (r.medicion) {
                  // Stored before the signal and before completion, so both can already find the
                  // curves in mediciones().
                  mediciones_[ruta] = *r.medicion;
                  emit medicionesCambio();
              } else {
                  r.error = red ? ErrorDeMedicion::transporte : ErrorDeMedicion::respuesta;
              }
              completion(std::move(r));
          });
}

void BaseDeAudifonos::pedirMedicion(const Modelo& de) {
    // bajando_ knows only the fetches started here; one begun directly through medicion does not
    // hold this back.
    if (mediciones_.count(de.ruta) > 0 || bajando_.count(de.ruta) > 0) return;
    bajando_.insert(de.ruta);
    // Erased on success and on failure, so a failed model can be asked for again. On success
    // medicionesCambio is emitted before this runs, so estaBajando is still true inside its slots.
    medicion(de, [this, ruta = de.ruta](const ResultadoDeMedicion&) { bajando_.erase(ruta); });
}

}  // namespace zunar
