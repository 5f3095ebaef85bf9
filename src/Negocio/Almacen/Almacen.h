#pragma once
#include <QObject>

// moc cannot parse <compare>, and it needs none of these to read the class.
#ifndef Q_MOC_RUN
#include "Dominio/Filtro.h"
#include "Dominio/FuenteDeGrupo.h"
#include "Dominio/Perfil.h"
#include "Dominio/Rango.h"
#include "Dominio/Uuid.h"

#include <nlohmann/json_fwd.hpp>

#include <compare>
#endif

#include "Negocio/Almacen/Almacen+Propiedades.h"
#include "Negocio/Almacen/Almacen+Registros.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace zunar {

class Apariencia;
class Preferencias;

// The program's one settings store: every piece of user state that survives a restart, saved as
// one JSON document under "zunar.estado.v1" in the standard preferences.
//
// Every write of a property saves the whole document, also when the value is the stored one;
// observers are told (vaACambiar, then cambio) only when the value really changes. A double that
// is not finite, or a text that is not valid UTF-8, is never stored: the document could not hold
// it, so the write is refused and the old value stays.
// Main thread only; the one instance is compartido(). Tests build their own on a fresh suite.
class Almacen : public QObject {
    Q_OBJECT
public:
    // ---- Values kept in the document --------------------------------------------------------

    // An instant, stored as seconds since 2001-01-01 00:00:00 UTC (fraction kept).
    struct Fecha {
        double segundos = 0;

        static constexpr double segundosDeUnixEn2001 = 978307200.0;
        // Now, by the program's clock (Reloj::actual()).
        static Fecha ahora();
        static Fecha desde(std::chrono::system_clock::time_point instante);
        static Fecha desdeUnix(double segundosUnix) { return {segundosUnix - segundosDeUnixEn2001}; }
        double unix() const { return segundos + segundosDeUnixEn2001; }
        std::chrono::system_clock::time_point instante() const;
        Fecha mas(double s) const { return {segundos + s}; }
        // Whole days from this instant to another as the local calendar counts them: a day once
        // the same local clock time has come again; negative when `hasta` comes first.
        std::int64_t diasHasta(Fecha hasta) const;

        friend auto operator<=>(const Fecha&, const Fecha&) = default;
    };

    // The document's text could not be read; what() says where and why.
    class Ilegible : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    using TextosPorClave = std::map<std::string, std::string>;
    using GananciasPorClave = std::map<std::string, std::vector<double>>;

    // The records kept in the document; their fields, one line each, are in Almacen+Registros.h.

    // A saved profile: made by the user, by a room measurement or from a headphone curve.
    struct Preset {
        ZUNAR_CAMPOS_DE_PRESET(ZUNAR_CAMPO)

        bool esMedicion() const { return medido.has_value(); }
        ZUNAR_REGISTRO(Preset)
    };

    // When the application plays, switch to the profile.
    struct Regla {
        ZUNAR_CAMPOS_DE_REGLA(ZUNAR_CAMPO)

        // "de fábrica", "aprendida hoy", "aprendida hace 3 días", … (localized).
        std::string cuando() const;
        std::string cuando(Fecha ahora) const;
        ZUNAR_REGISTRO(Regla)
    };

    struct HorarioNoche {
        ZUNAR_CAMPOS_DE_HORARIO_NOCHE(ZUNAR_CAMPO)
        ZUNAR_REGISTRO(HorarioNoche)
    };

    struct BaseDeSalida {
        enum class Modo { ultimo, noCambiar, preset };
        static std::string crudo(Modo modo);
        static std::optional<Modo> modoDesdeCrudo(std::string_view texto);  // exact

        ZUNAR_CAMPOS_DE_BASE_DE_SALIDA(ZUNAR_CAMPO)
        ZUNAR_REGISTRO(BaseDeSalida)
    };

    struct SalidaConocida {
        ZUNAR_CAMPOS_DE_SALIDA_CONOCIDA(ZUNAR_CAMPO)
        ZUNAR_REGISTRO(SalidaConocida)
    };

    struct VolumenDeApp {
        ZUNAR_CAMPOS_DE_VOLUMEN_DE_APP(ZUNAR_CAMPO)
        ZUNAR_REGISTRO(VolumenDeApp)
    };

    struct Audifono {
        ZUNAR_CAMPOS_DE_AUDIFONO(ZUNAR_CAMPO)
        ZUNAR_REGISTRO(Audifono)
    };

    struct CurvaDeAparato {
        ZUNAR_CAMPOS_DE_CURVA_DE_APARATO(ZUNAR_CAMPO)

        // "sin fecha", "Medido hoy", "Medido hace 3 días", … (localized).
        std::string cuando() const;
        std::string cuando(Fecha ahora) const;
        ZUNAR_REGISTRO(CurvaDeAparato)
    };

    struct AtajoGuardado {
        ZUNAR_CAMPOS_DE_ATAJO_GUARDADO(ZUNAR_CAMPO)
        ZUNAR_REGISTRO(AtajoGuardado)
    };

    using FuentesPorGrupo = std::map<std::string, FuenteDeGrupo>;     // group raw name → source
    using FuentesPorSalida = std::map<std::string, FuentesPorGrupo>;  // output UID → its sources
    using CurvasPorUid = std::map<std::string, CurvaDeAparato>;
    using AtajosPorNombre = std::map<std::string, AtajoGuardado>;
    using BasesPorClave = std::map<std::string, BaseDeSalida>;

    // A Bulto member's value before decoding: nothing for a key a document may lack, else the
    // property's own default.
    template <class EnDocumento, class Tipo, class F>
    static EnDocumento inicialEnDocumento(F porOmision) {
        if constexpr (requires {
                          typename EnDocumento::value_type;
                          EnDocumento{}.has_value();
                      })
            return EnDocumento{};
        else
            return EnDocumento(porOmision());
    }

    // The saved form of the whole store plus the three appearance values. Optional members are
    // the keys a document may lack; required ones must be present with the right JSON type.
    struct Bulto {
        ZUNAR_DOCUMENTO_DEL_ALMACEN(ZUNAR_EN_BULTO, ZUNAR_EN_BULTO_AJENO)

        // The JSON document as UTF-8 text, keys in the order of ZUNAR_DOCUMENTO_DEL_ALMACEN:
        // compact, or laid out with an indent of 2 for a person to read. Nothing when a number
        // is not finite or a text is not UTF-8.
        std::optional<std::string> codificar(bool sangrado = false) const;
        // Strict: any missing required key or wrong type anywhere throws Ilegible.
        static Bulto decodificar(std::string_view bytes);
        static Bulto deJson(const nlohmann::ordered_json& documento);
        // What reads: a key that is missing or does not read keeps its default, a record (in a list
        // or map of records) that does not read is dropped alone; each loss is described in
        // `perdidos`. Throws Ilegible only when the document is not a JSON object.
        static Bulto deJsonTolerante(const nlohmann::ordered_json& documento, std::vector<std::string>& perdidos);

        friend bool operator==(const Bulto&, const Bulto&) = default;
    };

    // ---- Observation --------------------------------------------------------------------------

    enum class Propiedad { cargando, ZUNAR_DOCUMENTO_DEL_ALMACEN(ZUNAR_ENUMERAR, ZUNAR_NADA) };
    Q_ENUM(Propiedad)

    // ---- Construction -------------------------------------------------------------------------

    static constexpr const char* llave = "zunar.estado.v1";
    // A band's gain, set or loaded, stays within ± this many dB.
    static constexpr double topeDeGanancia = 12.0;
    static constexpr const char* suiteDeVilt = "com.vilt.mac";
    static constexpr const char* llaveDeVilt = "vilt.estado.v1";
    static constexpr const char* llaveDeIdiomas = "AppleLanguages";

    // The one store of the program, on the standard suite and the shared appearance; created
    // and loaded on first use, never freed.
    static Almacen& compartido();

    // A store on the given suite and appearance object, loaded before the constructor returns.
    // Time comes from Reloj::actual().
    Almacen(Preferencias& baul, Apariencia& apariencia, QObject* padre = nullptr);
    ~Almacen() override;

    Preferencias& baul() const { return baul_; }
    Apariencia& apariencia() const { return apariencia_; }
    static Fecha ahora() { return Fecha::ahora(); }
    // True only while the store loads; saving does nothing then.
    bool cargando() const { return cargando_; }

    // Saves the whole store (nothing while loading). Call it after editing an element of a
    // collection in place; the setters already call it. Inside a Lote, or during a drag within
    // entreGuardadosAlArrastrar of the previous write, the save is only noted as due.
    Q_INVOKABLE void guardar();

    // One user action, one document write: while a Lote lives, saves are noted as due, and the
    // outermost one writes the document once as it ends.
    class Lote {
    public:
        explicit Lote(Almacen& almacen) : almacen_(almacen) { ++almacen_.lotes_; }
        ~Lote() { almacen_.cerrarLote(); }
        Lote(const Lote&) = delete;
        Lote& operator=(const Lote&) = delete;
        Lote(Lote&&) = delete;
        Lote& operator=(Lote&&) = delete;

    private:
        Almacen& almacen_;
    };

    // While a control is dragged, writes are spaced at least this far apart; the newest state is
    // written by a timer when that time is up, so a killed process loses at most this much. Each
    // write is the whole document with two fsyncs: a fader drag wrote it eight times a second.
    static constexpr double entreGuardadosAlArrastrar = 0.5;  // seconds
    // The drag's end writes the save still due at once.
    void fijarArrastrando(bool arrastrando);
    bool arrastrando() const { return arrastrando_; }
    // Writes a save still due now (drag end, quit, SIGTERM); nothing when none is.
    Q_INVOKABLE void guardarLoPendiente();
    bool hayGuardadoPendiente() const { return pendiente_; }

    // Lower-cased, keeping only letters and numbers: the loose comparison of names.
    static std::string normalizar(std::string_view texto);

    // A built-in profile by exact id, else a preset by its uppercase UUID text; nothing otherwise.
    std::optional<Perfil> perfil(const std::string& id) const;
    // The profile used during calls: perfilDeLlamadaId resolved, else Perfil::voz().
    Perfil perfilDeLlamada() const;

    // The built-in rules, one per entry of the built-in switching table, fresh ids.
    static std::vector<Regla> reglasDeFabrica();
    // Display name of an application from its bundle identifier.
    static std::string nombreBonito(const std::string& paquete);

    // A new preset from a headphone curve (not stored).
    static Preset presetNuevo(const Audifono& audifono);

    // ---- Operations over the records ----------------------------------------------------------
    // Each topic (rule groups, output bases, meeting applications, known outputs and application
    // memory) lives in its own Almacen+<Tema>.cpp and changes properties only through their
    // setters or escribir(), so the save/notify rule holds everywhere.

    // Rule groups (Almacen+Reglas.cpp). Every built-in rule of one built-in profile forms one
    // group; every other rule is a group of its own. Only the order of the groups is stored.
    struct GrupoDeReglas {
        std::string clave{};
        std::vector<Regla> reglas{};  // in the order they stand in reglas()

        std::vector<std::string> paquetes() const;
        friend bool operator==(const GrupoDeReglas&, const GrupoDeReglas&) = default;
    };
    // A switched-on rule with its profile resolved.
    struct ReglaViva {
        std::string paquete{};
        Perfil perfil;
        friend bool operator==(const ReglaViva&, const ReglaViva&) = default;
    };
    // "fabrica:" + grupo (or perfilId when it has none) for a built-in rule, else "regla:" + id.
    static std::string claveDeGrupo(const Regla& regla);
    // The groups in the user's order (ordenDeGrupos, stale keys skipped, each key once), then the
    // groups the order does not name, in order of their first rule. Rebuilt on every call.
    std::vector<GrupoDeReglas> gruposDeReglas() const;
    // The active rules in group order, each with its profile (a preset's range is not carried);
    // rules whose profile no longer exists are left out.
    std::vector<ReglaViva> reglasVivas() const;
    // Moves a group to a position of the group order (clamped); an unknown key saves nothing.
    void mover(const std::string& grupo, std::int64_t a);
    // Gives every rule of the group the profile id; saves once per rule of the group.
    void poner(const std::string& perfilId, const std::string& alGrupo);
    // Switches every rule of the group on or off; saves once per rule of the group.
    void activar(const std::string& grupo, bool activa);
    // Learns that this application, when it plays, gets this profile (the first rule of the
    // application is reused, built-in or not).
    void recordar(const std::string& paquete, const std::string& nombre, const Perfil& perfil);
    // Whether the night schedule covers that instant (local hour; across midnight when hasta < desde).
    static bool aplica(const HorarioNoche& horario, Fecha instante);
    // The schedule's profile (built-ins, then presets with their range), else Perfil::noche().
    Perfil perfilDeLaNoche(const HorarioNoche& horario) const;

    // Output bases and headphone matching (Almacen+Bases.cpp). A base key is a device UID, or
    // "modelo:" + a headphone model name until a device of that model is seen with its UID.
    static constexpr const char* prefijoDeModelo = "modelo:";
    // Whether a headphone model name names an output device, ignoring the owner in names such as
    // "Ana's X" and "X de Ana". Short names (under 4 letters and numbers) must be equal.
    static bool coincide(const std::string& aparato, const std::string& salida);
    // The first saved headphone curve whose model matches the output name.
    std::optional<Audifono> audifono(const std::string& salida) const;
    // The preset made from this headphone curve: the first with a source and that model.
    std::optional<Preset> preset(const Audifono& audifono) const;
    // The key of an output's base. With a UID, a base kept under a matching model key moves to
    // the UID (two saves).
    std::string claveDeBase(const std::optional<std::string>& uid, const std::string& nombre);
    // The output's base: the stored one, else one from its headphone curve's preset, else "last
    // profile". Nothing new is stored.
    BaseDeSalida base(const std::optional<std::string>& uid, const std::string& nombre);
    // The profile the output's base puts on; nothing for an inactive base or "leave unchanged".
    std::optional<Perfil> perfilDeBase(const std::optional<std::string>& uid, const std::string& nombre);
    // Remembers the last profile used on the output; saves only when it changes.
    void anotarUltimo(const std::optional<std::string>& uid, const std::string& nombre, const std::string& perfilId);

    // Meeting applications (Almacen+Reuniones.cpp).
    // The built-in ones in sorted order, then the user's, then the one given with "--reunion",
    // without those the user removed (compared ignoring case).
    std::vector<std::string> appsDeReunion() const;
    // Makes an application count as a meeting application or not; saves two or three times.
    void contarComoReunion(const std::string& paquete, bool cuenta);
    // The identifier after the first "--reunion" of the process's arguments, fixed on first use.
    static std::vector<std::string> deLaLinea();
    // The same scan over a given argument list.
    static std::vector<std::string> reunionEnLosArgumentos(const std::vector<std::string>& argumentos);
    // Replaces the process's arguments for deLaLinea() (tests); none goes back to the real ones.
    static void fijarArgumentos(std::optional<std::vector<std::string>> argumentos);

    // Known outputs and application memory (Almacen+Conocidas.cpp).
    // Records an output as seen now; always saves.
    void conocer(const std::string& uid, const std::string& nombre, const std::string& clase, const std::string& icono);
    // Records an application as heard now; saves at most about once a minute while nothing changes.
    void sono(const std::string& clave, const std::string& nombre);
    // Forgets an output and its room curve (its base and group sources stay); saves twice.
    void olvidar(const std::string& salida);

    // ---- Properties ---------------------------------------------------------------------------
    // One getter and one setter per line of ZUNAR_DOCUMENTO_DEL_ALMACEN; fijarIdioma also sets
    // "AppleLanguages" to [idioma], or removes it when none.
    ZUNAR_DOCUMENTO_DEL_ALMACEN(ZUNAR_DECLARAR, ZUNAR_NADA)

    // One in-place change of a stored list or map, e.g.
    // editar<Propiedad::presets>([](auto& presets) { presets[0].nombre = "x"; }): observers are
    // told before and after, and the store is saved once, also when nothing changed. A change that
    // leaves a number that is not finite is refused like a setter's write: false, nothing changed.
    template <Propiedad P, class F>
    bool editar(F&& cambiar) {
        auto& campo = miembro<P>();
        auto copia = campo;
        cambiar(copia);
        if (!finito(copia)) {
            rechazar(P, dondeNoCabe(copia).value_or(""));
            return false;
        }
        emit vaACambiar(P);
        campo = std::move(copia);
        guardar();
        emit cambio(P);
        return true;
    }

signals:
    // Around every write that changes a value (never for a write of the stored value).
    void vaACambiar(zunar::Almacen::Propiedad propiedad);
    void cambio(zunar::Almacen::Propiedad propiedad);

private:
    // The one setter rule. Refuses a value holding a non-finite double or a text that is not valid
    // UTF-8 (keeps the old one); otherwise stores it and saves; notifies only when it differs from
    // the stored value.
    template <class T>
    void escribir(Propiedad propiedad, T& campo, T valor) {
        if (!finito(valor)) {
            rechazar(propiedad, dondeNoCabe(valor).value_or(""));
            return;
        }
        if (campo == valor) {
            campo = std::move(valor);
            guardar();
            return;
        }
        emit vaACambiar(propiedad);
        campo = std::move(valor);
        guardar();
        emit cambio(propiedad);
    }
    // Names the property and the place in it that the document cannot hold; the old value stays.
    void rechazar(Propiedad propiedad, const std::string& donde);
    // The member behind a property.
    template <Propiedad P>
    auto& miembro() {
#define ZUNAR_MIEMBRO_DE(campo, ...) \
    if constexpr (P == Propiedad::campo) return (campo##_);
        ZUNAR_DOCUMENTO_DEL_ALMACEN(ZUNAR_MIEMBRO_DE, ZUNAR_NADA)
#undef ZUNAR_MIEMBRO_DE
    }
    // What a setter does after the write (the language override for idioma).
    void trasEscribir(Propiedad propiedad);
    void fijarCargando(bool v);

    // Whether the document can hold a value: every double inside it finite, every text (map keys
    // too) valid UTF-8.
    static bool finito(const std::string& texto);
    static bool finito(double v);
    static bool finito(Fecha f) { return finito(f.segundos); }
    static bool finito(const Filtro& f);
    static bool finito(const FuenteDeGrupo& f);
    static bool finito(const Uuid&) { return true; }
    // Whole numbers, booleans and enumerations.
    template <class T>
    requires std::is_integral_v<T> || std::is_enum_v<T>
    static bool finito(T) { return true; }
#define ZUNAR_FINITO_DE_REGISTRO(Registro, ...) static bool finito(const Registro& r);
    ZUNAR_REGISTROS_DEL_ALMACEN(ZUNAR_FINITO_DE_REGISTRO)
#undef ZUNAR_FINITO_DE_REGISTRO
    template <class T>
    static bool finito(const std::optional<T>& v) {
        return !v || finito(*v);
    }
    template <class T>
    static bool finito(const std::vector<T>& v) {
        for (const auto& x : v)
            if (!finito(x)) return false;
        return true;
    }
    template <class K, class T>
    static bool finito(const std::map<K, T>& m) {
        for (const auto& [k, x] : m)
            if (!finito(k) || !finito(x)) return false;
        return true;
    }

    // Where a value holds what the document cannot (see finito): "" for the value itself, else the
    // way to it, a record named by its name, e.g. "[3] «HD 600».ganancias[5]"; nothing when the
    // document can hold all of it.
    template <class T>
    static std::optional<std::string> dondeNoCabe(const T& v) {
        return finito(v) ? std::nullopt : std::optional<std::string>("");
    }
#define ZUNAR_DONDE_DE_REGISTRO(Registro, ...) static std::optional<std::string> dondeNoCabe(const Registro& r);
    ZUNAR_REGISTROS_DEL_ALMACEN(ZUNAR_DONDE_DE_REGISTRO)
#undef ZUNAR_DONDE_DE_REGISTRO
    template <class T>
    static std::optional<std::string> dondeNoCabe(const std::optional<T>& v) {
        return v ? dondeNoCabe(*v) : std::nullopt;
    }
    template <class T>
    static std::optional<std::string> dondeNoCabe(const std::vector<T>& v) {
        for (std::size_t i = 0; i < v.size(); ++i)
            if (auto d = dondeNoCabe(v[i])) return "[" + std::to_string(i) + "]" + nombreEnLaRuta(v[i]) + *d;
        return std::nullopt;
    }
    template <class K, class T>
    static std::optional<std::string> dondeNoCabe(const std::map<K, T>& m) {
        for (const auto& [k, x] : m) {
            if (!finito(k)) return std::string("[una clave que no es UTF-8]");
            if (auto d = dondeNoCabe(x)) return "[\"" + k + "\"]" + *d;
        }
        return std::nullopt;
    }
    template <class T>
    static std::string nombreEnLaRuta(const T& registro) {
        if constexpr (requires { registro.nombre.size(); }) {
            if (finito(registro.nombre)) return " «" + registro.nombre + "»";
        } else if constexpr (requires { registro.modelo.size(); }) {
            if (finito(registro.modelo)) return " «" + registro.modelo + "»";
        }
        return {};
    }

    // Loading (Almacen+Carga.cpp) and the earlier product's document (Almacen+Migracion.cpp).
    void cargar();
    void aplicar(const Bulto& bulto);
    bool apartar(const std::string& bytes);
    static std::optional<std::string> heredarDeVilt();
    // Points every reference to the old preset id at the new one (loading only).
    void reapuntar(const Uuid& viejo, const Uuid& nuevo);
    Bulto bultoActual() const;
    void escribirDocumento();
    void cerrarLote();

    Preferencias& baul_;
    Apariencia& apariencia_;
    bool cargando_ = false;
    int lotes_ = 0;
    bool pendiente_ = false;
    bool arrastrando_ = false;
    std::uint64_t espera_ = 0;  // the timer of a drag's due save
    std::optional<std::chrono::steady_clock::time_point> ultimoGuardado_;

    ZUNAR_DOCUMENTO_DEL_ALMACEN(ZUNAR_MIEMBRO, ZUNAR_NADA)
};

}  // namespace zunar

// Hashing agrees with equality (−0 and +0 hash alike).
template <>
struct std::hash<zunar::Almacen::Fecha> {
    std::size_t operator()(const zunar::Almacen::Fecha& f) const noexcept;
};
#define ZUNAR_HASH_DE_REGISTRO(Registro, ...)                                     \
    template <>                                                                   \
    struct std::hash<zunar::Almacen::Registro> {                                  \
        std::size_t operator()(const zunar::Almacen::Registro& r) const noexcept; \
    };
ZUNAR_REGISTROS_DEL_ALMACEN(ZUNAR_HASH_DE_REGISTRO)
#undef ZUNAR_HASH_DE_REGISTRO
