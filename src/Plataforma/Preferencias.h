#pragma once
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zunar {

// User defaults: one suite of typed values per JSON file, "$XDG_CONFIG_HOME/Zunar/<suite>.json".
// Every set writes the whole file atomically, encoding it once. A file that does not read whole (damaged JSON, a
// key that does not read, not a regular file, larger than tamanoMaximo) is reported on standard error and kept
// aside under a dated name; the suite keeps every top-level key that did read (up to a cut, what precedes it; a
// file larger than tamanoMaximo is read up to it, as if cut there) and writes them back at once. Safe to use from
// any thread.
class Preferencias {
public:
    class Valor;
    using Lista = std::vector<Valor>;
    using Mapa = std::map<std::string, Valor>;

    // A JSON document kept whole, shared rather than copied.
    using Documento = std::shared_ptr<const nlohmann::ordered_json>;

    // One stored value. Data is a byte string kept exactly; text is UTF-8; a document is any JSON
    // value, written into the file as readable JSON. A document given as its text is kept and
    // written as that text; its tree is only built when someone asks for it.
    class Valor {
    public:
        enum class Cual { booleano, entero, doble, texto, datos, lista, mapa, documento };

        Valor(bool b) : v_(b) {}
        Valor(int n) : v_(static_cast<std::int64_t>(n)) {}
        Valor(long n) : v_(static_cast<std::int64_t>(n)) {}
        Valor(long long n) : v_(static_cast<std::int64_t>(n)) {}
        Valor(double d) : v_(d) {}
        Valor(std::string texto) : v_(std::move(texto)) {}
        Valor(const char* texto) : v_(std::string(texto)) {}
        Valor(Lista lista) : v_(std::move(lista)) {}
        Valor(Mapa mapa) : v_(std::move(mapa)) {}
        static Valor deDatos(std::string bytes);
        static Valor deDocumento(Documento documento);  // not null
        // `json` must be valid JSON, compact or laid out as nlohmann's dump with an indent of 2.
        static Valor deTextoDeDocumento(std::string json);

        Cual cual() const;
        // Numbers convert among themselves (a Bool is 0 or 1); nothing else converts.
        std::optional<bool> comoBooleano() const;
        std::optional<std::int64_t> comoEntero() const;
        std::optional<double> comoDoble() const;
        const std::string* comoTexto() const;
        const std::string* comoDatos() const;
        const Lista* comoLista() const;
        const Mapa* comoMapa() const;
        const nlohmann::ordered_json* comoDocumento() const;
        // The text a document was given as; null for a document given as a tree, or another type.
        const std::string* comoTextoDeDocumento() const;

        bool operator==(const Valor& otro) const;
        // The value as it stands in the file: compact JSON (data as {"$datos": "<base64>"}, a
        // document as {"$documento": <the document>}).
        std::string enJson() const;

    private:
        friend class Preferencias;
        struct Bytes {
            std::string b;
            bool operator==(const Bytes&) const = default;
        };
        struct Arbol {
            mutable Documento d;                        // built from `texto` on first look
            std::shared_ptr<const std::string> texto;  // when given as text
            const nlohmann::ordered_json& arbol() const;
            bool operator==(const Arbol& otro) const;
        };
        std::variant<bool, std::int64_t, double, std::string, Bytes, Lista, Mapa, Arbol> v_;
    };

    static constexpr const char* nombreEstandar = "com.zunar.mac";
    // A larger file is damaged: only what precedes this many bytes is read.
    static constexpr std::uintmax_t tamanoMaximo = 16u * 1024 * 1024;

    // The process-wide standard suite "com.zunar.mac".
    static Preferencias& estandar();
    // The process-wide named suite; null when the name cannot name a file (empty, ".", ".." or
    // holding a "/").
    static Preferencias* suite(const std::string& nombre);
    // The file a suite lives in.
    static std::filesystem::path archivoDeLaSuite(const std::string& nombre);
    // Every suite opened so far is read again from its file under the current folders. The
    // portrait mode moves the folders to a temporary place first, so that what its screens set
    // never reaches the user's files. Call it while no other thread uses the suites.
    static void reabrirSuites();

    // A suite kept in the given file (tests; the program uses estandar() and suite()).
    explicit Preferencias(std::filesystem::path archivo);
    Preferencias(const Preferencias&) = delete;
    Preferencias& operator=(const Preferencias&) = delete;

    bool contiene(const std::string& clave) const;
    std::optional<Valor> valor(const std::string& clave) const;
    std::vector<std::string> claves() const;

    std::optional<bool> booleano(const std::string& clave) const;
    std::optional<std::int64_t> entero(const std::string& clave) const;
    std::optional<double> doble(const std::string& clave) const;
    std::optional<std::string> texto(const std::string& clave) const;
    std::optional<std::string> datos(const std::string& clave) const;
    std::optional<Lista> lista(const std::string& clave) const;
    std::optional<Mapa> mapa(const std::string& clave) const;
    Documento documento(const std::string& clave) const;  // null when absent or of another type

    // Setters return false when the value was refused (a double that is not finite, anywhere
    // inside) or the file could not be written; the value is kept in memory in the second case.
    bool fijar(const std::string& clave, Valor valor);
    bool fijarBooleano(const std::string& clave, bool v) { return fijar(clave, Valor(v)); }
    bool fijarEntero(const std::string& clave, std::int64_t v) {
        return fijar(clave, Valor(static_cast<long long>(v)));
    }
    bool fijarDoble(const std::string& clave, double v) { return fijar(clave, Valor(v)); }
    bool fijarTexto(const std::string& clave, std::string v) { return fijar(clave, Valor(std::move(v))); }
    bool fijarDatos(const std::string& clave, std::string bytes) {
        return fijar(clave, Valor::deDatos(std::move(bytes)));
    }
    bool fijarLista(const std::string& clave, Lista v) { return fijar(clave, Valor(std::move(v))); }
    bool fijarMapa(const std::string& clave, Mapa v) { return fijar(clave, Valor(std::move(v))); }
    bool fijarDocumento(const std::string& clave, Documento v) {
        return fijar(clave, Valor::deDocumento(std::move(v)));
    }
    bool fijarDocumentoEnTexto(const std::string& clave, std::string json) {
        return fijar(clave, Valor::deTextoDeDocumento(std::move(json)));
    }
    bool quitar(const std::string& clave);

    // Reads the file again (tests, and after another process changed it).
    void recargar();
    const std::filesystem::path& archivo() const { return archivo_; }

private:
    void cargar();   // with candado_ held
    bool guardar();  // with candado_ held

    std::filesystem::path archivo_;  // fixed but for reabrirSuites()
    mutable std::mutex candado_;
    Mapa valores_;
    std::string texto_;  // the file's text at the last save; its room serves the next one
};

}  // namespace zunar
