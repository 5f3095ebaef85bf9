// The catalogue: the results index from the resource, the cache or the network, and the search.
#include "Nucleo/BaseDeAudifonos.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QString>

#include <zlib.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <iterator>
#include <system_error>
#include <thread>
#include <utility>

#include "Plataforma/EscrituraAtomica.h"
#include "Plataforma/HiloPrincipal.h"
#include "Plataforma/LecturaAcotada.h"
#include "Plataforma/Rutas.h"
#include "Plataforma/Transporte.h"
#include "Plataforma/Utf8.h"

namespace zunar {

namespace {

// An age equal to this limit already counts as expired, since leerSinRed compares with >=.
constexpr auto kVidaDelCacheDeAudifonos = std::chrono::seconds(2592000);  // 30 days

// The measurement sources of the AutoEq results, preferred first.
constexpr std::array<std::string_view, 18> kFuentesDeAudifonos = {
    "oratory1990",   "crinacle",          "Rtings",       "Innerfidelity", "Headphone.com Legacy",
    "Super Review",  "Kuulokenurkka",     "Auriculares Argentina", "HypetheSonics", "Hi End Portable",
    "Jaytiss",       "RikudouGoku",       "Fahryst",      "Filk",          "Regan Cipher",
    "Harpo",         "Kazi",              "ToneDeafMonk"};

// The position in the list is the rank, so moving an entry changes which measurement is shown
// first. A source that is not listed gets 99, behind the real ranks 0 to 17, and unlisted sources
// tie with each other.
int rangoDeFuente(const std::string& fuente) {
    const auto* it = std::find(kFuentesDeAudifonos.begin(), kFuentesDeAudifonos.end(), fuente);
    return it == kFuentesDeAudifonos.end() ? 99 : static_cast<int>(it - kFuentesDeAudifonos.begin());
}

// Goes through QString so that accented and non-Latin letters are lowered too, which a
// byte-by-byte tolower would miss in UTF-8.
std::string minusculasDeAudifono(std::string_view texto) {
    return QString::fromUtf8(texto.data(), static_cast<qsizetype>(texto.size())).toLower().toStdString();
}

// Counts code points rather than bytes or UTF-16 units: "é" takes two bytes but counts as 1, so
// accented names are not ranked as longer than they look.
qsizetype caracteresDeAudifono(const std::string& texto) {
    return QString::fromStdString(texto).toUcs4().size();
}

// Returns -1 for a character that is not a hex digit, which the caller must test before combining
// digits.
int digitoHex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Percent-decoding that fails on a broken escape or on bytes that are not UTF-8.
std::optional<std::string> decodificarPorcientos(std::string_view texto) {
    std::string r;
    r.reserve(texto.size());
    for (std::size_t i = 0; i < texto.size(); ++i) {
        if (texto[i] != '%') {
            r.push_back(texto[i]);
            continue;
        }
        // Both digits must lie inside the text: "%41" at the very end passes (0 + 2 < 3), while
        // "%4" fails.
        if (i + 2 >= texto.size()) return std::nullopt;
        const int alto = digitoHex(texto[i + 1]);
        const int bajo = digitoHex(texto[i + 2]);
        if (alto < 0 || bajo < 0) return std::nullopt;
        r.push_back(static_cast<char>(alto * 16 + bajo));
        i += 2;
    }
    // Validity is tested on the whole result, not on each escape, because one character may be
    // spread over several: "%C3%A9" becomes the two bytes of "é".
    if (!Utf8::valido(r)) return std::nullopt;
    return r;
}

// Raw DEFLATE to at most `tope` bytes: a small file can stand for gigabytes, so the output is held to
// what a download may bring.
std::optional<std::string> inflarCrudo(const std::string& comprimido, std::size_t tope) {
    z_stream z{};
    // Negative window bits tell zlib to expect bare DEFLATE data, with no zlib or gzip header and
    // no checksum at the end.
    if (inflateInit2(&z, -15) != Z_OK) return std::nullopt;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(comprimido.data()));
    z.avail_in = static_cast<uInt>(comprimido.size());
    std::string r;
    std::array<char, 65536> trozo{};
    int estado = Z_OK;
    // Each pass refills the same 64 KiB buffer and appends what came out. Z_OK means there is more
    // to do; any other state ends the loop and is judged after it.
    while (estado == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(trozo.data());
        z.avail_out = static_cast<uInt>(trozo.size());
        estado = inflate(&z, Z_NO_FLUSH);
        const std::size_t salieron = trozo.size() - z.avail_out;
        // The test comes before the append, so r never grows past tope and the subtraction cannot
        // wrap below zero.
        if (salieron > tope - r.size()) {
            inflateEnd(&z);
            return std::nullopt;
        }
        r.append(trozo.data(), salieron);
        if (estado == Z_BUF_ERROR && z.avail_in == 0) break;  // the stream stopped short
    }
    inflateEnd(&z);
    // Only a stream that reached its own end mark is accepted; text inflated from a truncated or
    // damaged one is dropped whole.
    if (estado != Z_STREAM_END) return std::nullopt;
    return r;
}

}  // namespace

// Splits the path at "/" while ignoring empty parts, then searches the second part in lower case.
// For "x/Over-Ear 2/Foo" the parts are "x", "Over-Ear 2" and "Foo", and the answer is "over-ear".
// A path with fewer than two parts has no type.
std::string BaseDeAudifonos::Modelo::tipo() const {
    std::vector<std::string_view> partes;
    std::string_view resto = ruta;
    while (!resto.empty()) {
        // A missing slash gives npos, which is clamped to the length: the last part is then taken
        // whole and the remove_prefix below empties resto, ending the loop.
        const auto barra = std::min(resto.find('/'), resto.size());
        if (barra > 0) partes.push_back(resto.substr(0, barra));
        resto.remove_prefix(std::min(barra + 1, resto.size()));
    }
    if (partes.size() < 2) return {};
    const std::string segunda = minusculasDeAudifono(partes[1]);
    for (const char* t : {"in-ear", "over-ear", "earbud"})
        if (segunda.find(t) != std::string::npos) return t;
    return {};
}

// Plain case-sensitive substring tests; a model without a rig is not counted as industry.
bool BaseDeAudifonos::Modelo::esDeIndustria() const {
    return equipo && (equipo->find("GRAS") != std::string::npos || equipo->find("5128") != std::string::npos);
}

BaseDeAudifonos::BaseDeAudifonos(QObject* padre) : QObject(padre) {}

// A QObject belongs to the thread that creates it, so the first call decides where this one lives
// and must come from the main thread.
BaseDeAudifonos& BaseDeAudifonos::compartida() {
    static auto* unica = new BaseDeAudifonos();  // lives to the end of the process
    return *unica;
}

// The rig outweighs the source: an unlisted source on an industry rig goes before the first listed
// source on another one. Equal rig class and equal rank compare as equivalent, so callers use a
// stable sort to keep index order among them.
bool BaseDeAudifonos::ordenar(const Modelo& a, const Modelo& b) {
    if (a.esDeIndustria() != b.esDeIndustria()) return a.esDeIndustria();
    return rangoDeFuente(a.fuente) < rangoDeFuente(b.fuente);
}

// Takes only list lines with a relative link and silently skips the others. The line "-
// [Foo](./a/in-ear/Foo%20X) by Src on Rig" gives nombre "Foo", ruta "a/in-ear/Foo X", fuente "Src"
// and equipo "Rig". Lines that repeat a model are all kept; familias groups them later.
std::vector<BaseDeAudifonos::Modelo> BaseDeAudifonos::parsearIndice(std::string_view texto) {
    std::vector<Modelo> r;
    // Only a capacity hint to avoid regrowing; a longer index still reads whole.
    r.reserve(9000);
    std::size_t inicio = 0;
    while (inicio < texto.size()) {
        const auto fin = std::min(texto.find('\n', inicio), texto.size());
        std::string_view linea = texto.substr(inicio, fin - inicio);
        // Advanced before any of the checks below, so that each continue moves on to the next
        // line. After an unterminated last line it passes the end and the loop stops.
        inicio = fin + 1;
        if (!linea.empty() && linea.back() == '\r') linea.remove_suffix(1);
        if (!linea.starts_with("- [")) continue;
        // Looks for the whole "](./" rather than a lone bracket, so a name may itself contain "]".
        const auto enlace = linea.find("](./");
        if (enlace == std::string_view::npos) continue;
        // The link ends at the parenthesis that closes its own: a path may hold "(...)".
        std::size_t cierre = std::string_view::npos;
        // Counts the parentheses opened inside the path. In "a/Foo (v2))" the "(" raises it to 1,
        // the first ")" brings it back to 0 and the second one, met at 0, closes the link.
        int hondo = 0;
        for (std::size_t i = enlace + 4; i < linea.size(); ++i) {
            if (linea[i] == '(') {
                ++hondo;
            } else if (linea[i] == ')') {
                if (hondo == 0) {
                    cierre = i;
                    break;
                }
                --hondo;
            }
        }
        if (cierre == std::string_view::npos) continue;
        // The 4 skips "](./". Only the path is percent-decoded, after the closing parenthesis was
        // found, so an escaped "%29" cannot be mistaken for the end of the link. A bad escape
        // costs this one line, not the index.
        auto ruta = decodificarPorcientos(linea.substr(enlace + 4, cierre - enlace - 4));
        if (!ruta) continue;
        Modelo m;
        // The 3 is the length of "- [". The name is taken as written, without decoding.
        m.nombre = std::string(linea.substr(3, enlace - 3));
        m.ruta = std::move(*ruta);
        const std::string_view resto = linea.substr(cierre + 1);
        // Searched only after the link, so a " by " within the name or the path does not confuse
        // it. Without one, both fuente and equipo stay empty.
        if (const auto por = resto.find(" by "); por != std::string_view::npos) {
            const std::string_view quien = resto.substr(por + 4);
            // Cuts at the first " on ": "A on B on C" gives fuente "A" and equipo "B on C".
            if (const auto en = quien.find(" on "); en != std::string_view::npos) {
                m.fuente = std::string(quien.substr(0, en));
                m.equipo = std::string(quien.substr(en + 4));
            } else {
                m.fuente = std::string(quien);
            }
        }
        r.push_back(std::move(m));
    }
    return r;
}

// An explicit folder wins, then the installed one beside the executable, then the source tree's.
// Qt needs the application object to exist before it can tell the executable's folder.
std::filesystem::path BaseDeAudifonos::carpetaDeRecursos() const {
    if (!recursos_.empty()) return recursos_;
    const QString instalada = QCoreApplication::applicationDirPath() + QStringLiteral("/../share/zunar");
    return QDir(instalada).exists() ? std::filesystem::path(instalada.toStdString()) : Rutas::recursosDelArbol();
}

std::optional<std::string> BaseDeAudifonos::recurso(const std::string& nombre, const std::string& extension) const {
    return recursoEn(carpetaDeRecursos(), nombre, extension);
}

// Static and given its folder, so the loading thread can use it without touching the object. The
// same limit holds twice, for the compressed bytes read and for the text they inflate to.
std::optional<std::string> BaseDeAudifonos::recursoEn(const std::filesystem::path& carpeta, const std::string& nombre,
                                                      const std::string& extension) {
    if (carpeta.empty()) return std::nullopt;
    const auto comprimido = LecturaAcotada::leer(carpeta / (nombre + "." + extension), topeDelIndice);
    if (!comprimido.bien()) return std::nullopt;
    auto texto = inflarCrudo(comprimido.bytes, topeDelIndice);
    if (!texto || !Utf8::valido(*texto)) return std::nullopt;
    return texto;
}

// The resource wins even over a newer cache; the cache is tried only if the resource is missing,
// unreadable or holds no model. It touches no member, which lets cargar run it on another thread.
std::vector<BaseDeAudifonos::Modelo> BaseDeAudifonos::leerSinRed(const std::filesystem::path& recursos,
                                                                 const std::filesystem::path& archivo) {
    if (const auto texto = recursoEn(recursos, "autoeq-indice", "md.z"))
        if (auto modelos = parsearIndice(*texto); !modelos.empty()) return modelos;
    std::error_code e;
    // The error_code form does not throw on a missing file, which is the ordinary case before the
    // first download. An exception leaving the detached thread would end the program.
    const auto fecha = std::filesystem::last_write_time(archivo, e);
    if (e) return {};
    // A date in the future (a clock set back, a copied file) is no proof of freshness.
    const auto edad = std::filesystem::file_time_type::clock::now() - fecha;
    if (edad < decltype(edad)::zero() || edad >= kVidaDelCacheDeAudifonos) return {};
    // Read like any file of the user's: a link, a FIFO, a device or a file larger than a download
    // could be is no cache.
    const auto texto = LecturaAcotada::leer(archivo, topeDelIndice);
    if (!texto.bien() || !Utf8::valido(texto.bytes)) return {};
    return parsearIndice(texto.bytes);
}

// Has the side effect of creating the folder on each call, so the later write in tomarIndice finds
// it there.
std::filesystem::path BaseDeAudifonos::cache() {
    const auto carpeta = Rutas::soporteDeZunar();
    std::error_code e;
    std::filesystem::create_directories(carpeta, e);  // a failure shows when the cache is used
    return carpeta / "autoeq-index.md";
}

// Signals only on a real change, and only after the member is set, so a slot that calls cargando()
// sees the new value.
void BaseDeAudifonos::fijarCargando(bool cargando) {
    if (cargando == cargando_) return;
    cargando_ = cargando;
    emit cargandoCambio(cargando_);
}

// Clearing a failure that is not set is silent, so cargar can call this unconditionally.
void BaseDeAudifonos::fijarFalla(std::optional<std::string> falla) {
    if (falla == falla_) return;
    falla_ = std::move(falla);
    emit fallaCambio();
}

// Main thread only, as the guard reads members without a lock. The path is cargar, leerSinRed on a
// thread, tomarSinRed and, if that came back empty, bajar and tomarIndice. After a failure
// modelos_ is empty and cargando_ false, so a new call tries again.
void BaseDeAudifonos::cargar() {
    if (!modelos_.empty() || cargando_) return;
    fijarCargando(true);
    fijarFalla(std::nullopt);
    // The resource and the cache are read off the main thread: a slow disk never holds the interface.
    QPointer<BaseDeAudifonos> yo(this);
    // Both paths are worked out here, before the thread starts, so it never reads recursos_. The
    // pointer is tested only in the queued step, on the thread that owns the object; testing it in
    // the worker would race with destruction.
    std::thread([yo, recursos = carpetaDeRecursos(), archivo = cache()] {
        auto modelos = leerSinRed(recursos, archivo);
        HiloPrincipal::encolar([yo, modelos = std::move(modelos)]() mutable {
            if (yo) yo->tomarSinRed(std::move(modelos));
        });
    }).detach();
}

void BaseDeAudifonos::tomarSinRed(std::vector<Modelo> modelos) {
    if (!modelos.empty()) {
        // The models are stored and announced before cargando turns false, so whoever waits for
        // the end of loading already finds the catalogue filled.
        modelos_ = std::move(modelos);
        emit modelosCambio();
        fijarCargando(false);
        return;
    }
    // From here cargando_ stays true until tomarIndice. An empty base is passed on as an empty
    // address instead of the bare "results/INDEX.md".
    const std::string base = Transporte::baseDeAudifonos();
    // Capturing this is sound because bajar runs the callback only after checking that the object
    // still exists.
    bajar(base.empty() ? std::string() : base + "results/INDEX.md", topeDelIndice,
          [this](std::optional<std::string> cuerpo, bool) { tomarIndice(std::move(cuerpo)); });
}

void BaseDeAudifonos::tomarIndice(std::optional<std::string> texto) {
    auto modelos = texto ? parsearIndice(*texto) : std::vector<Modelo>{};
    if (modelos.empty()) {
        // A text without a single model is no index: keep whatever cache there is.
        fijarFalla(tr("No se pudo bajar la base. Revisa la conexión.").toStdString());
    } else {
        modelos_ = std::move(modelos);
        emit modelosCambio();
        // The text is saved as it was downloaded, so the cache goes through the same parsearIndice
        // on the next load. It is written only after it proved to hold models. The dereference is
        // valid because models can only come from a present text.
        escribirAtomicamente(cache(), *texto);  // a cache that cannot be written is only a cost
    }
    // Runs on success and on failure alike; without it cargar would refuse all later calls.
    fijarCargando(false);
}

// The callback is always queued, even for a refused address, so callers never see it run inside
// their own call. If the object is gone by then, it is dropped.
void BaseDeAudifonos::bajar(const std::string& direccion, std::size_t maximo,
                            std::function<void(std::optional<std::string>, bool)> alTerminar) {
    Transporte::Peticion peticion;
    peticion.metodo = "GET";
    peticion.direccion = direccion;
    peticion.maximo = maximo;
    QPointer<BaseDeAudifonos> yo(this);
    // Moves the callback out when called, so it is good for one call only; the refusal path
    // returns before the thread could use it again.
    auto llevar = [yo, alTerminar = std::move(alTerminar)](std::optional<std::string> cuerpo, bool red) mutable {
        HiloPrincipal::encolar([yo, alTerminar = std::move(alTerminar), cuerpo = std::move(cuerpo), red]() mutable {
            if (yo) alTerminar(std::move(cuerpo), red);
        });
    };
    // A refused address sends no request and is reported like a network failure, with true. A
    // caller that wants to tell the two apart must check first, as medicion does.
    if (!Transporte::direccionPermitida(direccion)) {
        llevar(std::nullopt, true);
        return;
    }
    std::thread([peticion = std::move(peticion), llevar = std::move(llevar)]() mutable {
        auto respuesta = Transporte::actual()->enviar(peticion);
        const bool bien = respuesta.estado && *respuesta.estado >= 200 && *respuesta.estado <= 299 &&
                          respuesta.cuerpo.size() <= peticion.maximo && Utf8::valido(respuesta.cuerpo);
        // No status means that no answer arrived. A 404 has a status, so it gives no body but red
        // is false.
        const bool red = !respuesta.estado.has_value();
        llevar(bien ? std::optional<std::string>(std::move(respuesta.cuerpo)) : std::nullopt, red);
    }).detach();
}

// A model matches if its lowered name contains all the query's words, in whatever order, or if its
// normalized name contains the normalized query. Matches are grouped by normalized name, sorted
// within each group, and then the groups are ranked and cut. A query of nothing but spaces gives
// no result.
std::vector<BaseDeAudifonos::Familia> BaseDeAudifonos::familias(std::string_view consulta, std::size_t cuantos) const {
    std::vector<std::string> palabrasDeConsulta;
    {
        const std::string baja = minusculasDeAudifono(consulta);
        std::size_t i = 0;
        while (i < baja.size()) {
            const auto fin = std::min(baja.find(' ', i), baja.size());
            if (fin > i) palabrasDeConsulta.push_back(baja.substr(i, fin - i));
            i = fin + 1;
        }
    }
    if (palabrasDeConsulta.empty()) return {};
    const std::string normal = Utf8::normalizado(consulta);
    std::vector<std::string> claves;  // in order of first appearance
    // The map orders by key, so claves is what remembers the order of the index.
    std::map<std::string, std::vector<Modelo>> grupos;
    for (const Modelo& m : modelos_) {
        const std::string nombre = minusculasDeAudifono(m.nombre);
        const bool porPalabras = std::all_of(palabrasDeConsulta.begin(), palabrasDeConsulta.end(),
                                             [&](const std::string& w) { return nombre.find(w) != std::string::npos; });
        const std::string clave = Utf8::normalizado(m.nombre);
        // The emptiness test matters: an empty string is found in every name, so a query that
        // normalizes to nothing would otherwise match the whole catalogue.
        if (!porPalabras && (normal.empty() || clave.find(normal) == std::string::npos)) continue;
        auto& grupo = grupos[clave];
        if (grupo.empty()) claves.push_back(clave);
        grupo.push_back(m);
    }
    std::vector<Familia> r;
    r.reserve(claves.size());
    for (const auto& clave : claves) {
        auto& grupo = grupos[clave];
        // Braced initializers run left to right, so the name is copied before the group is moved
        // away. It is the name of the first measurement in index order, not of the best one.
        Familia f{grupo.front().nombre, std::move(grupo)};
        std::stable_sort(f.mediciones.begin(), f.mediciones.end(), ordenar);
        r.push_back(std::move(f));
    }
    const std::string& w = palabrasDeConsulta.front();
    // The sort keys are computed once per family, which spares the comparison from lowering and
    // counting names again and again.
    struct Orden {
        bool alFrente;
        qsizetype largo;
        std::string nombre;
    };
    std::vector<std::pair<Orden, Familia>> ordenadas;
    ordenadas.reserve(r.size());
    for (auto& f : r) {
        std::string n = minusculasDeAudifono(f.nombre);
        // True when some word of the name starts with the query's first word: "pro" puts "pro x"
        // and "foo pro" in front, but not "foopro".
        const bool alFrente = n.starts_with(w) || n.find(" " + w) != std::string::npos;
        // Here too the left-to-right order counts: the length is taken from n before n is moved.
        ordenadas.push_back({Orden{alFrente, caracteresDeAudifono(n), std::move(n)}, std::move(f)});
    }
    // With the query "foo", "foo 1" (5 characters) goes before "foo 10" (6), and both before a
    // longer "my foo 10"; "xfoo" comes last, as no word of it starts with "foo". Equal lengths
    // fall back to byte order.
    std::stable_sort(ordenadas.begin(), ordenadas.end(), [](const auto& a, const auto& b) {
        if (a.first.alFrente != b.first.alFrente) return a.first.alFrente;
        if (a.first.largo != b.first.largo) return a.first.largo < b.first.largo;
        return a.first.nombre < b.first.nombre;
    });
    r.clear();
    for (auto& [orden, f] : ordenadas) {
        // Cut only after sorting, so the limit keeps the best families and not the first ones
        // found.
        if (r.size() >= cuantos) break;
        r.push_back(std::move(f));
    }
    return r;
}

// Needs equality of the normalized names, where familias accepts a part of one.
std::optional<BaseDeAudifonos::Familia> BaseDeAudifonos::familia(std::string_view llamada) const {
    const std::string clave = Utf8::normalizado(llamada);
    Familia f;
    for (const Modelo& m : modelos_)
        if (Utf8::normalizado(m.nombre) == clave) f.mediciones.push_back(m);
    if (f.mediciones.empty()) return std::nullopt;
    // Taken before the sort, as in familias, so both give the same display name for a family.
    f.nombre = f.mediciones.front().nombre;
    std::stable_sort(f.mediciones.begin(), f.mediciones.end(), ordenar);
    return f;
}

}  // namespace zunar
