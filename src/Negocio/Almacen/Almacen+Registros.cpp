// The stored records: their JSON form, equality helpers, hashing and the age texts.
#include "Negocio/Almacen/Almacen+Json.h"

#include "Plataforma/Reloj.h"

#include <QCoreApplication>
#include <QDateTime>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

namespace zunar {

namespace documento {

// Throws and so never returns. The readers below count on that: they use the value right after a
// failed check with no branch of their own. With ruta "reglas[2].creada" the message reads
// "reglas[2].creada: " and then que; an empty ruta, the document's root, leaves que alone.
void fallar(const std::string& ruta, const std::string& que) {
    throw Almacen::Ilegible(ruta.empty() ? que : ruta + ": " + que);
}

// An empty ruta adds no leading dot: "hz" at the root stays "hz", and under "filtros[2]" it
// becomes "filtros[2].hz".
std::string rutaDe(const std::string& ruta, const std::string& clave) {
    return ruta.empty() ? clave : ruta + "." + clave;
}

std::string rutaDe(const std::string& ruta, std::size_t indice) { return ruta + "[" + std::to_string(indice) + "]"; }

bool leerBooleano(const Json& v, const std::string& ruta) {
    if (!v.is_boolean()) fallar(ruta, "se esperaba true o false");
    return v.get<bool>();
}

// Whole numbers pass as well, since is_number covers integers and floats alike.
double leerDoble(const Json& v, const std::string& ruta) {
    if (!v.is_number()) fallar(ruta, "se esperaba un número");
    const double d = v.get<double>();
    if (!std::isfinite(d)) fallar(ruta, "número fuera de rango");
    return d;
}

namespace {

// A whole number in [minimo, maximo]; a number with a fraction of zero also counts as whole.
template <class T>
T leerEnteroEn(const Json& v, const std::string& ruta) {
    constexpr auto minimo = std::numeric_limits<T>::min();
    constexpr auto maximo = std::numeric_limits<T>::max();
    // The unsigned test has to come first, because is_number_integer is also true for unsigned
    // values. A value above 2^63 - 1 read through the signed branch would turn negative.
    if (v.is_number_unsigned()) {
        const auto n = v.get<std::uint64_t>();
        if (n > static_cast<std::uint64_t>(maximo)) fallar(ruta, "entero fuera de rango");
        return static_cast<T>(n);
    }
    if (v.is_number_integer()) {
        const auto n = v.get<std::int64_t>();
        if constexpr (std::is_signed_v<T>) {
            if (n < static_cast<std::int64_t>(minimo) || n > static_cast<std::int64_t>(maximo))
                fallar(ruta, "entero fuera de rango");
        } else {
            // The sign is tested before the cast. As a uint64_t, -1 becomes 2^64 - 1, which is
            // exactly the maximum of a 64-bit T and would pass the second test.
            if (n < 0 || static_cast<std::uint64_t>(n) > static_cast<std::uint64_t>(maximo))
                fallar(ruta, "entero fuera de rango");
        }
        return static_cast<T>(n);
    }
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // 3.0 goes through as 3, while 3.5 fails because trunc changes it.
        if (!std::isfinite(d) || std::trunc(d) != d) fallar(ruta, "se esperaba un número entero");
        // 2^63 and 2^64 are exact doubles; the limits themselves are not.
        const double techo = std::is_signed_v<T> && sizeof(T) == 8    ? 9223372036854775808.0
                             : !std::is_signed_v<T> && sizeof(T) == 8 ? 18446744073709551616.0
                                                                      : static_cast<double>(maximo) + 1.0;
        // The upper bound is exclusive and the check must precede the cast, as converting an
        // out-of-range double to an integer is undefined. For uint16_t techo is 65536.0, so
        // 65535.0 passes and 65536.0 fails.
        if (d < static_cast<double>(minimo) || d >= techo) fallar(ruta, "entero fuera de rango");
        return static_cast<T>(d);
    }
    // Reached by anything that is not a number, such as a text, a boolean or null. No return
    // follows because fallar throws.
    fallar(ruta, "se esperaba un número entero");
}

}  // namespace

std::int64_t leerEntero(const Json& v, const std::string& ruta) { return leerEnteroEn<std::int64_t>(v, ruta); }
std::uint16_t leerEntero16SinSigno(const Json& v, const std::string& ruta) {
    return leerEnteroEn<std::uint16_t>(v, ruta);
}
std::uint64_t leerEntero64SinSigno(const Json& v, const std::string& ruta) {
    return leerEnteroEn<std::uint64_t>(v, ruta);
}

std::string leerTexto(const Json& v, const std::string& ruta) {
    if (!v.is_string()) fallar(ruta, "se esperaba un texto");
    return v.get<std::string>();
}

// Two different failures share the path: a value that is not a text fails inside leerTexto, and a
// text that does not parse fails here.
Uuid leerUuid(const Json& v, const std::string& ruta) {
    const auto u = Uuid::desdeTexto(leerTexto(v, ruta));
    if (!u) fallar(ruta, "UUID no válido");
    return *u;
}

// The stored number goes into Fecha as it is, with no conversion from Unix time; that conversion
// belongs to Fecha::desde.
Fecha leerFecha(const Json& v, const std::string& ruta) { return Fecha{leerDoble(v, ruta)}; }

// A gain beyond topeDeGanancia, on either side, is pulled back to the limit instead of refused, so
// one excessive band does not make the whole document unreadable. A value that is not a number
// still fails.
double leerGanancia(const Json& v, const std::string& ruta) {
    if (!v.is_number()) fallar(ruta, "se esperaba un número");
    return std::clamp(v.get<double>(), -Almacen::topeDeGanancia, Almacen::topeDeGanancia);
}

// ---- Model values ------------------------------------------------------------------------------

void escribirFiltro(Escritor& e, const Filtro& f) {
    e.abrirObjeto();
    poner(e, "id", f.id.texto(), texto);
    poner(e, "tipo", Filtro::crudo(f.tipo), texto);
    poner(e, "hz", f.hz, numero);
    poner(e, "dB", f.dB, numero);
    poner(e, "q", f.q, numero);
    poner(e, "medido", f.medido, booleano);
    e.cerrar();
}

// All six keys are required and are looked up by name, so their order in the document does not
// matter here. An unknown kind is reported at its own key, as in "filtros[0].tipo".
Filtro leerFiltro(const Json& v, const std::string& ruta) {
    const Objeto o(v, ruta);
    Filtro f;
    f.id = o.requerido("id", leerUuid);
    const auto tipo = Filtro::tipoDesdeCrudo(o.requerido("tipo", leerTexto));
    if (!tipo) fallar(rutaDe(ruta, "tipo"), "tipo de filtro desconocido");
    f.tipo = *tipo;
    f.hz = o.requerido("hz", leerDoble);
    f.dB = o.requerido("dB", leerDoble);
    f.q = o.requerido("q", leerDoble);
    f.medido = o.requerido("medido", leerBooleano);
    return f;
}

// Writes an object with a single key, the name of the case, whose value is another object. That
// inner object holds the payload under "_0": a profile id for perfil, a list of gains for aMano.
// leerFuente expects this same shape.
void escribirFuente(Escritor& e, const FuenteDeGrupo& f) {
    e.abrirObjeto();
    e.clave(FuenteDeGrupo::crudo(f.cual()));
    e.abrirObjeto();
    switch (f.cual()) {
        // No payload: the inner object is still written, but empty.
        case FuenteDeGrupo::Cual::global: break;
        case FuenteDeGrupo::Cual::perfil: poner(e, "_0", f.perfilId(), texto); break;
        case FuenteDeGrupo::Cual::aMano: poner(e, "_0", f.ganancias(), numeros); break;
    }
    e.cerrar();
    e.cerrar();
}

FuenteDeGrupo leerFuente(const Json& v, const std::string& ruta) {
    if (!v.is_object()) fallar(ruta, "se esperaba un objeto");
    // Every key is collected, not just the first, because casoUnico decides from the whole set
    // which case the object stands for.
    std::vector<std::string> miembros;
    for (auto it = v.begin(); it != v.end(); ++it) miembros.push_back(it.key());
    const auto cual = FuenteDeGrupo::casoUnico(miembros);
    if (!cual) fallar(ruta, std::string(FuenteDeGrupo::errorDeClaves));
    // The member is fetched by the name crudo gives the case, so crudo and casoUnico must agree on
    // the spelling.
    const std::string nombre = FuenteDeGrupo::crudo(*cual);
    const Objeto dentro(v.at(nombre), rutaDe(ruta, nombre));
    switch (*cual) {
        case FuenteDeGrupo::Cual::global: return FuenteDeGrupo::global();
        case FuenteDeGrupo::Cual::perfil: return FuenteDeGrupo::perfil(dentro.requerido("_0", leerTexto));
        // Gains pass through leerGanancia, so values outside the limits are clamped here too.
        case FuenteDeGrupo::Cual::aMano: return FuenteDeGrupo::aMano(dentro.requerido("_0", listaDe(leerGanancia)));
    }
    // The switch returns for its three cases; this line gives the function a value on the
    // remaining path.
    return FuenteDeGrupo::global();
}

// ---- Records -----------------------------------------------------------------------------------

namespace {

Almacen::BaseDeSalida::Modo leerModoDeBase(const Json& v, const std::string& ruta) {
    const auto modo = Almacen::BaseDeSalida::modoDesdeCrudo(leerTexto(v, ruta));
    if (!modo) fallar(ruta, "modo desconocido");
    return *modo;
}

// Gives crudo the (Escritor&, value) shape that the field lists need for a writer.
void modoDeBase(Escritor& e, Almacen::BaseDeSalida::Modo m) { e.texto(Almacen::BaseDeSalida::crudo(m)); }

}  // namespace

// Each record's fields, from its list in Almacen+Registros.h: ver(clave, campo, leer, escribir)
// once per field, in order.
template <class R>
struct Campos;
// The key is the field's own C++ name turned into text. Renaming a field in the list therefore
// renames its key, and documents already saved keep the old one.
#define ZUNAR_VER_CAMPO(campo, Tipo, porOmision, leer, escribir) ver(#campo, r.campo, leer, escribir);
// R is a template parameter so that one cada serves both directions: leerRegistro passes a record
// it can change, escribirRegistro a const one.
#define ZUNAR_CAMPOS(Registro, CAMPOS)         \
    template <>                                \
    struct Campos<Almacen::Registro> {         \
        template <class R, class F>            \
        static void cada(R& r, const F& ver) { \
            CAMPOS(ZUNAR_VER_CAMPO)            \
        }                                      \
    };
// These specializations must come before the first use of Campos for a record, which includes the
// instantiations further down.
ZUNAR_REGISTROS_DEL_ALMACEN(ZUNAR_CAMPOS)
#undef ZUNAR_CAMPOS
#undef ZUNAR_VER_CAMPO

template <class R>
R leerRegistro(const Json& v, const std::string& ruta) {
    const Objeto o(v, ruta);
    R r;
    // One generic lambda handles every field type and ignores the writer. decltype(campo) is a
    // reference, so it is stripped to the plain type before leerClave is asked for a value of it.
    Campos<R>::cada(r, [&o](const char* clave, auto& campo, const auto& leer, const auto&) {
        campo = leerClave<std::remove_cvref_t<decltype(campo)>>(o, clave, leer);
    });
    return r;
}

template <class R>
void escribirRegistro(Escritor& e, const R& r) {
    e.abrirObjeto();
    Campos<R>::cada(r, [&e](const char* clave, const auto& campo, const auto&, const auto& escribir) {
        escribirClave(e, clave, campo, escribir);
    });
    e.cerrar();
}

// The two template bodies live in this .cpp, so each record is instantiated explicitly for other
// files to link against. A record added to the list gets its pair automatically.
#define ZUNAR_INSTANCIAR(Registro, ...)                                                          \
    template Almacen::Registro leerRegistro<Almacen::Registro>(const Json&, const std::string&); \
    template void escribirRegistro<Almacen::Registro>(Escritor&, const Almacen::Registro&);
ZUNAR_REGISTROS_DEL_ALMACEN(ZUNAR_INSTANCIAR)
#undef ZUNAR_INSTANCIAR

}  // namespace documento

using namespace documento;

namespace {

// A record's JSON tree, read back from the text the document holds.
template <class T>
Json enArbol(const T& r) {
    // Going through text means aJson reuses escribirRegistro, so there is no second mapping of
    // fields to keep in step with the document's.
    std::string texto;
    Escritor e(texto, false);
    escribirRegistro(e, r);
    return Json::parse(texto);
}

}  // namespace

// Every record's JSON form, and whether the document can hold it.
#define ZUNAR_JSON_Y_FINITO(Registro, ...)                                                                     \
    Json Almacen::Registro::aJson() const { return enArbol(*this); }                                           \
    Almacen::Registro Almacen::Registro::desdeJson(const Json& j) { return leerRegistro<Registro>(j, ""); }    \
    bool Almacen::finito(const Registro& r) {                                                                  \
        bool si = true;                                                                                        \
        Campos<Registro>::cada(                                                                                \
            r, [&si](const char*, const auto& campo, const auto&, const auto&) { si = si && finito(campo); }); \
        return si;                                                                                             \
    }
// desdeJson starts with an empty path, so its errors begin at the record's own key. In finito, the
// first field that fails leaves si false and the later ones are no longer tested.
ZUNAR_REGISTROS_DEL_ALMACEN(ZUNAR_JSON_Y_FINITO)
#undef ZUNAR_JSON_Y_FINITO

#define ZUNAR_DONDE_NO_CABE(Registro, ...)                                                                   \
    std::optional<std::string> Almacen::dondeNoCabe(const Registro& r) {                                     \
        std::optional<std::string> donde;                                                                    \
        Campos<Registro>::cada(r, [&donde](const char* clave, const auto& campo, const auto&, const auto&) { \
            if (donde) return;                                                                               \
            if (auto d = dondeNoCabe(campo)) donde = std::string(".") + clave + *d;                          \
        });                                                                                                  \
        return donde;                                                                                        \
    }
ZUNAR_REGISTROS_DEL_ALMACEN(ZUNAR_DONDE_NO_CABE)
#undef ZUNAR_DONDE_NO_CABE

std::string Almacen::BaseDeSalida::crudo(Modo modo) {
    switch (modo) {
        case Modo::ultimo: return "ultimo";
        case Modo::noCambiar: return "noCambiar";
        case Modo::preset: return "preset";
    }
    return "ultimo";
}

// Compares against crudo, so each spelling is defined once. The list in the loop is separate,
// though: a mode added to the enum and to crudo but not here could be written and then not read
// back.
std::optional<Almacen::BaseDeSalida::Modo> Almacen::BaseDeSalida::modoDesdeCrudo(std::string_view texto) {
    for (Modo m : {Modo::ultimo, Modo::noCambiar, Modo::preset})
        if (crudo(m) == texto) return m;
    return std::nullopt;
}

// ---- Dates and ages ----------------------------------------------------------------------------

Almacen::Fecha Almacen::Fecha::ahora() { return desde(Reloj::actual().ahora()); }

Almacen::Fecha Almacen::Fecha::desde(std::chrono::system_clock::time_point instante) {
    return desdeUnix(std::chrono::duration<double>(instante.time_since_epoch()).count());
}

// The inverse of desde, except that duration_cast drops whatever is finer than the system clock's
// tick.
std::chrono::system_clock::time_point Almacen::Fecha::instante() const {
    const auto d = std::chrono::duration<double>(unix());
    return std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(d));
}

// Whole days between two instants by the local calendar, cut toward zero and negative when hasta
// is earlier. addDays keeps the time of day, so a day of 23 or 25 hours at a clock change still
// counts as one.
std::int64_t Almacen::Fecha::diasHasta(Fecha hasta) const {
    const auto local = [](Fecha f) {
        return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::llround(f.unix() * 1000.0)));
    };
    const QDateTime a = local(*this);
    const QDateTime b = local(hasta);
    qint64 n = a.date().daysTo(b.date());
    // daysTo counts dates, not elapsed days. From Monday 23:00 to Tuesday 01:00 it gives 1, but
    // Monday plus one day is Tuesday 23:00, past b, so the result drops to 0. The next line does
    // the same for negative spans.
    if (n > 0 && a.addDays(n) > b) --n;
    if (n < 0 && a.addDays(n) < b) ++n;
    return n;
}

namespace {

// Not named traducir: lupdate reads that name as tr(), and these calls wrap QT_TRANSLATE_NOOP.
std::string traducirDelAlmacen(const char* texto) {
    // The context must be the same "Almacen" that the QT_TRANSLATE_NOOP calls use; with another
    // one the lookup finds nothing and returns the source text.
    return QCoreApplication::translate("Almacen", texto).toStdString();
}
// A plural text: "%n" is the count, in the language's form for it.
std::string traducirDelAlmacen(const char* texto, qint64 n) {
    return QCoreApplication::translate("Almacen", texto, nullptr, static_cast<int>(n)).toStdString();
}

}  // namespace

std::string Almacen::Regla::cuando() const { return cuando(Fecha::ahora()); }

std::string Almacen::Regla::cuando(Fecha ahora) const {
    // A rule without a creation date is shown as a built-in one.
    if (!creada) return traducirDelAlmacen(QT_TRANSLATE_NOOP("Almacen", "de fábrica"));
    const qint64 dias = creada->diasHasta(ahora);
    // A creation date ahead of the clock (a clock set back) counts as today.
    if (dias <= 0) return traducirDelAlmacen(QT_TRANSLATE_NOOP("Almacen", "aprendida hoy"));
    if (dias == 1) return traducirDelAlmacen(QT_TRANSLATE_NOOP("Almacen", "aprendida ayer"));
    if (dias >= 2 && dias <= 29)
        return traducirDelAlmacen(QT_TRANSLATE_N_NOOP("Almacen", "aprendida hace %n días"), dias);
    // A month is a block of 30 days: 30 to 59 days give 1, 60 give 2. There is no upper limit, so
    // 400 days read as 13 months.
    return traducirDelAlmacen(QT_TRANSLATE_N_NOOP("Almacen", "aprendida hace %n meses"), dias / 30);
}

std::string Almacen::CurvaDeAparato::cuando() const { return cuando(Fecha::ahora()); }

std::string Almacen::CurvaDeAparato::cuando(Fecha ahora) const {
    if (!medido) return traducirDelAlmacen(QT_TRANSLATE_NOOP("Almacen", "sin fecha"));
    const qint64 dias = medido->diasHasta(ahora);
    // A date ahead of the clock (a clock set back) counts as today, as the menus read it.
    if (dias <= 0) return traducirDelAlmacen(QT_TRANSLATE_NOOP("Almacen", "Medido hoy"));
    if (dias == 1) return traducirDelAlmacen(QT_TRANSLATE_NOOP("Almacen", "Medido ayer"));
    if (dias >= 2 && dias <= 29) return traducirDelAlmacen(QT_TRANSLATE_N_NOOP("Almacen", "Medido hace %n días"), dias);
    if (dias >= 30 && dias <= 364)
        return traducirDelAlmacen(QT_TRANSLATE_N_NOOP("Almacen", "Medido hace %n meses"), dias / 30);
    // From 365 days on the count is dropped; 364 days still read as 12 months, since 364 / 30 is
    // 12.
    return traducirDelAlmacen(QT_TRANSLATE_NOOP("Almacen", "Medido hace más de un año"));
}

// ---- Values the document can hold -------------------------------------------------------------

bool Almacen::finito(double v) { return std::isfinite(v); }

// Well-formed UTF-8 as the JSON writer demands it: no overlong forms, no surrogates, nothing past
// U+10FFFF.
bool Almacen::finito(const std::string& texto) {
    // Read as unsigned char because plain char may be signed, and bytes from 0x80 up would then
    // compare as negative.
    const auto* p = reinterpret_cast<const unsigned char*>(texto.data());
    const auto* fin = p + texto.size();
    while (p < fin) {
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int siguen = 0;
        unsigned char menor = 0x80, mayor = 0xBF;  // bounds of the second byte
        // Starts at C2 because C0 and C1 could only begin overlong forms of ASCII.
        if (c >= 0xC2 && c <= 0xDF) {
            siguen = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            siguen = 2;
            // After E0 a second byte below A0 would be overlong, and after ED one above 9F would
            // be a surrogate: ED A0 80 encodes U+D800 and is refused.
            if (c == 0xE0) menor = 0xA0;
            if (c == 0xED) mayor = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            siguen = 3;
            // The same idea for four bytes: below 90 after F0 is overlong, and above 8F after F4
            // lies past U+10FFFF.
            if (c == 0xF0) menor = 0x90;
            if (c == 0xF4) mayor = 0x8F;
        } else {
            return false;
        }
        // The sequence needs siguen + 1 bytes. This must run before p[1] is read: with two bytes
        // left and siguen at 2, the text is cut short and is refused.
        if (fin - p <= siguen) return false;
        if (p[1] < menor || p[1] > mayor) return false;
        for (int i = 2; i <= siguen; ++i)
            if (p[i] < 0x80 || p[i] > 0xBF) return false;
        p += siguen + 1;
    }
    return true;
}

bool Almacen::finito(const Filtro& f) { return finito(f.hz) && finito(f.dB) && finito(f.q); }

// Both parts are tested whatever the case is, with no switch on cual().
bool Almacen::finito(const FuenteDeGrupo& f) { return finito(f.perfilId()) && finito(f.ganancias()); }

}  // namespace zunar

// ---- Hashing -----------------------------------------------------------------------------------

namespace {

struct Mezcla {
    std::size_t h = 1469598103934665603ull;

    // The previous h feeds into each step, so the order of the values matters: the same two values
    // swapped normally give another hash.
    void operator()(std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); }
    void operator()(bool v) { (*this)(static_cast<std::size_t>(v ? 1 : 2)); }
    void operator()(std::int64_t v) { (*this)(std::hash<std::int64_t>{}(v)); }
    void operator()(std::uint16_t v) { (*this)(static_cast<std::size_t>(v)); }
    // 0.0 and -0.0 compare equal, so both are hashed as 0.0; equal records must have equal hashes.
    void operator()(double v) { (*this)(std::hash<double>{}(v == 0 ? 0.0 : v)); }
    void operator()(const std::string& v) { (*this)(std::hash<std::string>{}(v)); }
    void operator()(const zunar::Uuid& v) { (*this)(std::hash<zunar::Uuid>{}(v)); }
    void operator()(zunar::Almacen::Fecha v) { (*this)(v.segundos); }
    void operator()(zunar::Almacen::BaseDeSalida::Modo v) { (*this)(zunar::Almacen::BaseDeSalida::crudo(v)); }
    template <class T>
    void operator()(const std::optional<T>& v) {
        (*this)(v.has_value());
        // Presence is mixed in before the value, so an empty optional and one that holds zero feed
        // different sequences.
        if (v) (*this)(*v);
    }
    template <class T>
    void operator()(const std::vector<T>& v) {
        (*this)(static_cast<std::size_t>(v.size()));
        // The size goes in first, which keeps neighbouring lists apart: {a}, {b, c} and {a, b},
        // {c} would otherwise feed the same elements in the same order.
        for (const auto& x : v) (*this)(x);
    }
    template <class T>
    void operator()(const std::map<std::string, T>& m) {
        (*this)(static_cast<std::size_t>(m.size()));
        // std::map iterates in key order, so equal maps feed the same sequence however they were
        // filled.
        for (const auto& [k, x] : m) {
            (*this)(k);
            (*this)(x);
        }
    }
};

}  // namespace

std::size_t std::hash<zunar::Almacen::Fecha>::operator()(const zunar::Almacen::Fecha& f) const noexcept {
    Mezcla m;
    m(f);
    return m.h;
}

// Hashes every field in the record's list, in list order, leaving the key names out. A field added
// to a list joins the hash by itself, but its type needs a suitable overload in Mezcla.
#define ZUNAR_HASH(Registro, ...)                                                                                   \
    std::size_t std::hash<zunar::Almacen::Registro>::operator()(const zunar::Almacen::Registro& r) const noexcept { \
        Mezcla m;                                                                                                   \
        zunar::documento::Campos<zunar::Almacen::Registro>::cada(                                                   \
            r, [&m](const char*, const auto& campo, const auto&, const auto&) { m(campo); });                       \
        return m.h;                                                                                                 \
    }
ZUNAR_REGISTROS_DEL_ALMACEN(ZUNAR_HASH)
#undef ZUNAR_HASH
