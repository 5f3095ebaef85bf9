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

void fallar(const std::string& ruta, const std::string& que) {
    throw Almacen::Ilegible(ruta.empty() ? que : ruta + ": " + que);
}

std::string rutaDe(const std::string& ruta, const std::string& clave) {
    return ruta.empty() ? clave : ruta + "." + clave;
}

std::string rutaDe(const std::string& ruta, std::size_t indice) { return ruta + "[" + std::to_string(indice) + "]"; }

bool leerBooleano(const Json& v, const std::string& ruta) {
    if (!v.is_boolean()) fallar(ruta, "se esperaba true o false");
    return v.get<bool>();
}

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
            if (n < 0 || static_cast<std::uint64_t>(n) > static_cast<std::uint64_t>(maximo))
                fallar(ruta, "entero fuera de rango");
        }
        return static_cast<T>(n);
    }
    if (v.is_number_float()) {
        const double d = v.get<double>();
        if (!std::isfinite(d) || std::trunc(d) != d) fallar(ruta, "se esperaba un número entero");
        // 2^63 and 2^64 are exact doubles; the limits themselves are not.
        const double techo = std::is_signed_v<T> && sizeof(T) == 8    ? 9223372036854775808.0
                             : !std::is_signed_v<T> && sizeof(T) == 8 ? 18446744073709551616.0
                                                                      : static_cast<double>(maximo) + 1.0;
        if (d < static_cast<double>(minimo) || d >= techo) fallar(ruta, "entero fuera de rango");
        return static_cast<T>(d);
    }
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

Uuid leerUuid(const Json& v, const std::string& ruta) {
    const auto u = Uuid::desdeTexto(leerTexto(v, ruta));
    if (!u) fallar(ruta, "UUID no válido");
    return *u;
}

Fecha leerFecha(const Json& v, const std::string& ruta) { return Fecha{leerDoble(v, ruta)}; }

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

void escribirFuente(Escritor& e, const FuenteDeGrupo& f) {
    e.abrirObjeto();
    e.clave(FuenteDeGrupo::crudo(f.cual()));
    e.abrirObjeto();
    switch (f.cual()) {
        case FuenteDeGrupo::Cual::global: break;
        case FuenteDeGrupo::Cual::perfil: poner(e, "_0", f.perfilId(), texto); break;
        case FuenteDeGrupo::Cual::aMano: poner(e, "_0", f.ganancias(), numeros); break;
    }
    e.cerrar();
    e.cerrar();
}

FuenteDeGrupo leerFuente(const Json& v, const std::string& ruta) {
    if (!v.is_object()) fallar(ruta, "se esperaba un objeto");
    std::vector<std::string> miembros;
    for (auto it = v.begin(); it != v.end(); ++it) miembros.push_back(it.key());
    const auto cual = FuenteDeGrupo::casoUnico(miembros);
    if (!cual) fallar(ruta, std::string(FuenteDeGrupo::errorDeClaves));
    const std::string nombre = FuenteDeGrupo::crudo(*cual);
    const Objeto dentro(v.at(nombre), rutaDe(ruta, nombre));
    switch (*cual) {
        case FuenteDeGrupo::Cual::global: return FuenteDeGrupo::global();
        case FuenteDeGrupo::Cual::perfil: return FuenteDeGrupo::perfil(dentro.requerido("_0", leerTexto));
        case FuenteDeGrupo::Cual::aMano: return FuenteDeGrupo::aMano(dentro.requerido("_0", listaDe(leerGanancia)));
    }
    return FuenteDeGrupo::global();
}

// ---- Records -----------------------------------------------------------------------------------

Almacen::Preset leerPreset(const Json& v, const std::string& ruta) {
    const Objeto o(v, ruta);
    Almacen::Preset p;
    p.id = o.requerido("id", leerUuid);
    p.nombre = o.requerido("nombre", leerTexto);
    p.ganancias = o.requerido("ganancias", listaDe(leerGanancia));
    p.aparato = o.opcional("aparato", leerTexto);
    p.creado = o.requerido("creado", leerFecha);
    p.pasoAltosHz = o.opcional("pasoAltosHz", leerDoble);
    p.medido = o.opcional("medido", leerFecha);
    p.posiciones = o.opcional("posiciones", leerEntero);
    p.antes = o.opcional("antes", leerDoble);
    p.despues = o.opcional("despues", leerDoble);
    p.curvasPorGrupo = o.opcional("curvasPorGrupo", mapaDe(listaDe(leerGanancia)));
    p.origenesPorGrupo = o.opcional("origenesPorGrupo", mapaDe(leerTexto));
    p.fuente = o.opcional("fuente", leerTexto);
    p.rig = o.opcional("rig", leerTexto);
    p.objetivo = o.opcional("objetivo", leerEntero);
    p.intensidad = o.opcional("intensidad", leerEntero);
    p.automatico = o.opcional("automatico", leerBooleano);
    p.rango = o.opcional("rango", leerTexto);
    return p;
}

Almacen::Regla leerRegla(const Json& v, const std::string& ruta) {
    const Objeto o(v, ruta);
    Almacen::Regla r;
    r.id = o.requerido("id", leerUuid);
    r.paquete = o.requerido("paquete", leerTexto);
    r.nombreVisible = o.requerido("nombreVisible", leerTexto);
    r.perfilId = o.requerido("perfilId", leerTexto);
    r.activa = o.requerido("activa", leerBooleano);
    r.deFabrica = o.requerido("deFabrica", leerBooleano);
    r.creada = o.opcional("creada", leerFecha);
    r.grupo = o.opcional("grupo", leerTexto);
    return r;
}

Almacen::HorarioNoche leerHorario(const Json& v, const std::string& ruta) {
    const Objeto o(v, ruta);
    Almacen::HorarioNoche h;
    h.activo = o.requerido("activo", leerBooleano);
    h.desde = o.requerido("desde", leerEntero);
    h.hasta = o.requerido("hasta", leerEntero);
    h.perfilId = o.opcional("perfilId", leerTexto);
    return h;
}

Almacen::BaseDeSalida leerBase(const Json& v, const std::string& ruta) {
    const Objeto o(v, ruta);
    Almacen::BaseDeSalida b;
    const auto modo = Almacen::BaseDeSalida::modoDesdeCrudo(o.requerido("modo", leerTexto));
    if (!modo) fallar(rutaDe(ruta, "modo"), "modo desconocido");
    b.modo = *modo;
    b.perfilId = o.opcional("perfilId", leerTexto);
    b.activa = o.requerido("activa", leerBooleano);
    b.ultimoPerfilId = o.opcional("ultimoPerfilId", leerTexto);
    return b;
}

Almacen::SalidaConocida leerSalida(const Json& v, const std::string& ruta) {
    const Objeto o(v, ruta);
    Almacen::SalidaConocida s;
    s.uid = o.requerido("uid", leerTexto);
    s.nombre = o.requerido("nombre", leerTexto);
    s.clase = o.requerido("clase", leerTexto);
    s.icono = o.requerido("icono", leerTexto);
    s.ultimaVez = o.requerido("ultimaVez", leerFecha);
    return s;
}

Almacen::VolumenDeApp leerVolumen(const Json& v, const std::string& ruta) {
    const Objeto o(v, ruta);
    Almacen::VolumenDeApp a;
    a.clave = o.requerido("clave", leerTexto);
    a.nombre = o.requerido("nombre", leerTexto);
    a.nivel = o.requerido("nivel", leerDoble);
    a.silenciada = o.requerido("silenciada", leerBooleano);
    a.ultimaVez = o.requerido("ultimaVez", leerFecha);
    a.fija = o.opcional("fija", leerBooleano);
    a.desvio = o.opcional("desvio", leerDoble);
    return a;
}

Almacen::Audifono leerAudifono(const Json& v, const std::string& ruta) {
    const Objeto o(v, ruta);
    Almacen::Audifono a;
    a.id = o.requerido("id", leerUuid);
    a.modelo = o.requerido("modelo", leerTexto);
    a.fuente = o.requerido("fuente", leerTexto);
    a.ganancias = o.requerido("ganancias", listaDe(leerGanancia));
    a.preamp = o.requerido("preamp", leerDoble);
    a.guardado = o.requerido("guardado", leerFecha);
    return a;
}

Almacen::CurvaDeAparato leerCurva(const Json& v, const std::string& ruta) {
    const Objeto o(v, ruta);
    Almacen::CurvaDeAparato c;
    c.uid = o.requerido("uid", leerTexto);
    c.nombre = o.requerido("nombre", leerTexto);
    c.ganancias = o.requerido("ganancias", listaDe(leerGanancia));
    c.pasoAltosHz = o.opcional("pasoAltosHz", leerDoble);
    c.medido = o.opcional("medido", leerFecha);
    c.antes = o.requerido("antes", leerDoble);
    c.despues = o.requerido("despues", leerDoble);
    c.posiciones = o.requerido("posiciones", leerEntero);
    c.bandasMudas = o.requerido("bandasMudas", listaDe(leerEntero));
    c.respuestaMedida = o.opcional("respuestaMedida", listaDe(leerDoble));
    c.lugar = o.opcional("lugar", leerTexto);
    return c;
}

Almacen::AtajoGuardado leerAtajo(const Json& v, const std::string& ruta) {
    const Objeto o(v, ruta);
    Almacen::AtajoGuardado a;
    a.codigo = o.requerido("codigo", leerEntero16SinSigno);
    a.modificadores = o.requerido("modificadores", leerEntero64SinSigno);
    return a;
}

// ---- Writing, in the order of the fields ------------------------------------------------------

void escribir(Escritor& e, const Almacen::Preset& r) {
    e.abrirObjeto();
    poner(e, "id", r.id.texto(), texto);
    poner(e, "nombre", r.nombre, texto);
    poner(e, "ganancias", r.ganancias, numeros);
    ponerSiHay(e, "aparato", r.aparato, texto);
    poner(e, "creado", r.creado, fecha);
    ponerSiHay(e, "pasoAltosHz", r.pasoAltosHz, numero);
    ponerSiHay(e, "medido", r.medido, fecha);
    ponerSiHay(e, "posiciones", r.posiciones, entero);
    ponerSiHay(e, "antes", r.antes, numero);
    ponerSiHay(e, "despues", r.despues, numero);
    ponerSiHay(e, "curvasPorGrupo", r.curvasPorGrupo, [](Escritor& s, const auto& m) { mapa(s, m, numeros); });
    ponerSiHay(e, "origenesPorGrupo", r.origenesPorGrupo, [](Escritor& s, const auto& m) { mapa(s, m, texto); });
    ponerSiHay(e, "fuente", r.fuente, texto);
    ponerSiHay(e, "rig", r.rig, texto);
    ponerSiHay(e, "objetivo", r.objetivo, entero);
    ponerSiHay(e, "intensidad", r.intensidad, entero);
    ponerSiHay(e, "automatico", r.automatico, booleano);
    ponerSiHay(e, "rango", r.rango, texto);
    e.cerrar();
}

void escribir(Escritor& e, const Almacen::Regla& r) {
    e.abrirObjeto();
    poner(e, "id", r.id.texto(), texto);
    poner(e, "paquete", r.paquete, texto);
    poner(e, "nombreVisible", r.nombreVisible, texto);
    poner(e, "perfilId", r.perfilId, texto);
    poner(e, "activa", r.activa, booleano);
    poner(e, "deFabrica", r.deFabrica, booleano);
    ponerSiHay(e, "creada", r.creada, fecha);
    ponerSiHay(e, "grupo", r.grupo, texto);
    e.cerrar();
}

void escribir(Escritor& e, const Almacen::HorarioNoche& r) {
    e.abrirObjeto();
    poner(e, "activo", r.activo, booleano);
    poner(e, "desde", r.desde, entero);
    poner(e, "hasta", r.hasta, entero);
    ponerSiHay(e, "perfilId", r.perfilId, texto);
    e.cerrar();
}

void escribir(Escritor& e, const Almacen::BaseDeSalida& r) {
    e.abrirObjeto();
    poner(e, "modo", Almacen::BaseDeSalida::crudo(r.modo), texto);
    ponerSiHay(e, "perfilId", r.perfilId, texto);
    poner(e, "activa", r.activa, booleano);
    ponerSiHay(e, "ultimoPerfilId", r.ultimoPerfilId, texto);
    e.cerrar();
}

void escribir(Escritor& e, const Almacen::SalidaConocida& r) {
    e.abrirObjeto();
    poner(e, "uid", r.uid, texto);
    poner(e, "nombre", r.nombre, texto);
    poner(e, "clase", r.clase, texto);
    poner(e, "icono", r.icono, texto);
    poner(e, "ultimaVez", r.ultimaVez, fecha);
    e.cerrar();
}

void escribir(Escritor& e, const Almacen::VolumenDeApp& r) {
    e.abrirObjeto();
    poner(e, "clave", r.clave, texto);
    poner(e, "nombre", r.nombre, texto);
    poner(e, "nivel", r.nivel, numero);
    poner(e, "silenciada", r.silenciada, booleano);
    poner(e, "ultimaVez", r.ultimaVez, fecha);
    ponerSiHay(e, "fija", r.fija, booleano);
    ponerSiHay(e, "desvio", r.desvio, numero);
    e.cerrar();
}

void escribir(Escritor& e, const Almacen::Audifono& r) {
    e.abrirObjeto();
    poner(e, "id", r.id.texto(), texto);
    poner(e, "modelo", r.modelo, texto);
    poner(e, "fuente", r.fuente, texto);
    poner(e, "ganancias", r.ganancias, numeros);
    poner(e, "preamp", r.preamp, numero);
    poner(e, "guardado", r.guardado, fecha);
    e.cerrar();
}

void escribir(Escritor& e, const Almacen::CurvaDeAparato& r) {
    e.abrirObjeto();
    poner(e, "uid", r.uid, texto);
    poner(e, "nombre", r.nombre, texto);
    poner(e, "ganancias", r.ganancias, numeros);
    ponerSiHay(e, "pasoAltosHz", r.pasoAltosHz, numero);
    ponerSiHay(e, "medido", r.medido, fecha);
    poner(e, "antes", r.antes, numero);
    poner(e, "despues", r.despues, numero);
    poner(e, "posiciones", r.posiciones, entero);
    poner(e, "bandasMudas", r.bandasMudas, enteros);
    ponerSiHay(e, "respuestaMedida", r.respuestaMedida, numeros);
    ponerSiHay(e, "lugar", r.lugar, texto);
    e.cerrar();
}

void escribir(Escritor& e, const Almacen::AtajoGuardado& r) {
    e.abrirObjeto();
    poner(e, "codigo", r.codigo, natural);
    poner(e, "modificadores", r.modificadores, natural);
    e.cerrar();
}


}  // namespace documento

using namespace documento;

namespace {

// A record's JSON tree, read back from the text the document holds.
template <class T>
Json enArbol(const T& r) {
    std::string texto;
    Escritor e(texto, false);
    escribir(e, r);
    return Json::parse(texto);
}

}  // namespace

Json Almacen::Preset::aJson() const { return enArbol(*this); }
Json Almacen::Regla::aJson() const { return enArbol(*this); }
Json Almacen::HorarioNoche::aJson() const { return enArbol(*this); }
Json Almacen::BaseDeSalida::aJson() const { return enArbol(*this); }
Json Almacen::SalidaConocida::aJson() const { return enArbol(*this); }
Json Almacen::VolumenDeApp::aJson() const { return enArbol(*this); }
Json Almacen::Audifono::aJson() const { return enArbol(*this); }
Json Almacen::CurvaDeAparato::aJson() const { return enArbol(*this); }
Json Almacen::AtajoGuardado::aJson() const { return enArbol(*this); }

Almacen::Preset Almacen::Preset::desdeJson(const Json& j) { return leerPreset(j, ""); }
Almacen::Regla Almacen::Regla::desdeJson(const Json& j) { return leerRegla(j, ""); }
Almacen::HorarioNoche Almacen::HorarioNoche::desdeJson(const Json& j) { return leerHorario(j, ""); }
Almacen::BaseDeSalida Almacen::BaseDeSalida::desdeJson(const Json& j) { return leerBase(j, ""); }
Almacen::SalidaConocida Almacen::SalidaConocida::desdeJson(const Json& j) { return leerSalida(j, ""); }
Almacen::VolumenDeApp Almacen::VolumenDeApp::desdeJson(const Json& j) { return leerVolumen(j, ""); }
Almacen::Audifono Almacen::Audifono::desdeJson(const Json& j) { return leerAudifono(j, ""); }
Almacen::CurvaDeAparato Almacen::CurvaDeAparato::desdeJson(const Json& j) { return leerCurva(j, ""); }
Almacen::AtajoGuardado Almacen::AtajoGuardado::desdeJson(const Json& j) { return leerAtajo(j, ""); }

std::string Almacen::BaseDeSalida::crudo(Modo modo) {
    switch (modo) {
        case Modo::ultimo: return "ultimo";
        case Modo::noCambiar: return "noCambiar";
        case Modo::preset: return "preset";
    }
    return "ultimo";
}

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

std::chrono::system_clock::time_point Almacen::Fecha::instante() const {
    const auto d = std::chrono::duration<double>(unix());
    return std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(d));
}

std::int64_t Almacen::Fecha::diasHasta(Fecha hasta) const {
    const auto local = [](Fecha f) {
        return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::llround(f.unix() * 1000.0)));
    };
    const QDateTime a = local(*this);
    const QDateTime b = local(hasta);
    qint64 n = a.date().daysTo(b.date());
    if (n > 0 && a.addDays(n) > b) --n;
    if (n < 0 && a.addDays(n) < b) ++n;
    return n;
}

namespace {

std::string traducir(const char* texto) { return QCoreApplication::translate("Almacen", texto).toStdString(); }
std::string traducir(const char* texto, qint64 n) {
    return QCoreApplication::translate("Almacen", texto).arg(n).toStdString();
}

}  // namespace

std::string Almacen::Regla::cuando() const { return cuando(Fecha::ahora()); }

std::string Almacen::Regla::cuando(Fecha ahora) const {
    if (!creada) return traducir(QT_TRANSLATE_NOOP("Almacen", "de fábrica"));
    const qint64 dias = creada->diasHasta(ahora);
    if (dias == 0) return traducir(QT_TRANSLATE_NOOP("Almacen", "aprendida hoy"));
    if (dias == 1) return traducir(QT_TRANSLATE_NOOP("Almacen", "aprendida ayer"));
    if (dias >= 2 && dias <= 29) return traducir(QT_TRANSLATE_NOOP("Almacen", "aprendida hace %1 días"), dias);
    if (dias < 60) return traducir(QT_TRANSLATE_NOOP("Almacen", "aprendida hace un mes"));
    return traducir(QT_TRANSLATE_NOOP("Almacen", "aprendida hace %1 meses"), dias / 30);
}

std::string Almacen::CurvaDeAparato::cuando() const { return cuando(Fecha::ahora()); }

std::string Almacen::CurvaDeAparato::cuando(Fecha ahora) const {
    if (!medido) return traducir(QT_TRANSLATE_NOOP("Almacen", "sin fecha"));
    const qint64 dias = medido->diasHasta(ahora);
    if (dias == 0) return traducir(QT_TRANSLATE_NOOP("Almacen", "Medido hoy"));
    if (dias == 1) return traducir(QT_TRANSLATE_NOOP("Almacen", "Medido ayer"));
    if (dias >= 2 && dias <= 29) return traducir(QT_TRANSLATE_NOOP("Almacen", "Medido hace %1 días"), dias);
    if (dias >= 30 && dias <= 59) return traducir(QT_TRANSLATE_NOOP("Almacen", "Medido hace un mes"));
    if (dias >= 60 && dias <= 364) return traducir(QT_TRANSLATE_NOOP("Almacen", "Medido hace %1 meses"), dias / 30);
    return traducir(QT_TRANSLATE_NOOP("Almacen", "Medido hace más de un año"));
}

// ---- Values the document can hold -------------------------------------------------------------

bool Almacen::finito(double v) { return std::isfinite(v); }

// Well-formed UTF-8 as the JSON writer demands it: no overlong forms, no surrogates, nothing past
// U+10FFFF.
bool Almacen::finito(const std::string& texto) {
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
        if (c >= 0xC2 && c <= 0xDF) {
            siguen = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            siguen = 2;
            if (c == 0xE0) menor = 0xA0;
            if (c == 0xED) mayor = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            siguen = 3;
            if (c == 0xF0) menor = 0x90;
            if (c == 0xF4) mayor = 0x8F;
        } else {
            return false;
        }
        if (fin - p <= siguen) return false;
        if (p[1] < menor || p[1] > mayor) return false;
        for (int i = 2; i <= siguen; ++i)
            if (p[i] < 0x80 || p[i] > 0xBF) return false;
        p += siguen + 1;
    }
    return true;
}

bool Almacen::finito(const Filtro& f) { return finito(f.hz) && finito(f.dB) && finito(f.q); }

bool Almacen::finito(const FuenteDeGrupo& f) { return finito(f.perfilId()) && finito(f.ganancias()); }

bool Almacen::finito(const Preset& p) {
    return finito(p.nombre) && finito(p.ganancias) && finito(p.aparato) && finito(p.creado) && finito(p.pasoAltosHz) &&
           finito(p.medido) && finito(p.antes) && finito(p.despues) && finito(p.curvasPorGrupo) &&
           finito(p.origenesPorGrupo) && finito(p.fuente) && finito(p.rig) && finito(p.rango);
}

bool Almacen::finito(const Regla& r) {
    return finito(r.paquete) && finito(r.nombreVisible) && finito(r.perfilId) && finito(r.creada) && finito(r.grupo);
}

bool Almacen::finito(const SalidaConocida& s) {
    return finito(s.uid) && finito(s.nombre) && finito(s.clase) && finito(s.icono) && finito(s.ultimaVez);
}

bool Almacen::finito(const VolumenDeApp& v) {
    return finito(v.clave) && finito(v.nombre) && finito(v.nivel) && finito(v.ultimaVez) && finito(v.desvio);
}

bool Almacen::finito(const Audifono& a) {
    return finito(a.modelo) && finito(a.fuente) && finito(a.ganancias) && finito(a.preamp) && finito(a.guardado);
}

bool Almacen::finito(const CurvaDeAparato& c) {
    return finito(c.uid) && finito(c.nombre) && finito(c.ganancias) && finito(c.pasoAltosHz) && finito(c.medido) &&
           finito(c.antes) && finito(c.despues) && finito(c.respuestaMedida) && finito(c.lugar);
}

}  // namespace zunar

// ---- Hashing -----------------------------------------------------------------------------------

namespace {

struct Mezcla {
    std::size_t h = 1469598103934665603ull;

    void operator()(std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); }
    void operator()(bool v) { (*this)(static_cast<std::size_t>(v ? 1 : 2)); }
    void operator()(std::int64_t v) { (*this)(std::hash<std::int64_t>{}(v)); }
    void operator()(std::uint16_t v) { (*this)(static_cast<std::size_t>(v)); }
    void operator()(double v) { (*this)(std::hash<double>{}(v == 0 ? 0.0 : v)); }
    void operator()(const std::string& v) { (*this)(std::hash<std::string>{}(v)); }
    void operator()(const zunar::Uuid& v) { (*this)(std::hash<zunar::Uuid>{}(v)); }
    void operator()(zunar::Almacen::Fecha v) { (*this)(v.segundos); }
    template <class T>
    void operator()(const std::optional<T>& v) {
        (*this)(v.has_value());
        if (v) (*this)(*v);
    }
    template <class T>
    void operator()(const std::vector<T>& v) {
        (*this)(static_cast<std::size_t>(v.size()));
        for (const auto& x : v) (*this)(x);
    }
    template <class T>
    void operator()(const std::map<std::string, T>& m) {
        (*this)(static_cast<std::size_t>(m.size()));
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

std::size_t std::hash<zunar::Almacen::Preset>::operator()(const zunar::Almacen::Preset& p) const noexcept {
    Mezcla m;
    m(p.id), m(p.nombre), m(p.ganancias), m(p.aparato), m(p.creado), m(p.pasoAltosHz), m(p.medido);
    m(p.posiciones), m(p.antes), m(p.despues), m(p.curvasPorGrupo), m(p.origenesPorGrupo), m(p.fuente);
    m(p.rig), m(p.objetivo), m(p.intensidad), m(p.automatico), m(p.rango);
    return m.h;
}

std::size_t std::hash<zunar::Almacen::Regla>::operator()(const zunar::Almacen::Regla& r) const noexcept {
    Mezcla m;
    m(r.id), m(r.paquete), m(r.nombreVisible), m(r.perfilId), m(r.activa), m(r.deFabrica), m(r.creada);
    m(r.grupo);
    return m.h;
}

std::size_t std::hash<zunar::Almacen::HorarioNoche>::operator()(const zunar::Almacen::HorarioNoche& h) const noexcept {
    Mezcla m;
    m(h.activo), m(h.desde), m(h.hasta), m(h.perfilId);
    return m.h;
}

std::size_t std::hash<zunar::Almacen::BaseDeSalida>::operator()(const zunar::Almacen::BaseDeSalida& b) const noexcept {
    Mezcla m;
    m(zunar::Almacen::BaseDeSalida::crudo(b.modo)), m(b.perfilId), m(b.activa), m(b.ultimoPerfilId);
    return m.h;
}

std::size_t std::hash<zunar::Almacen::SalidaConocida>::operator()(
    const zunar::Almacen::SalidaConocida& s) const noexcept {
    Mezcla m;
    m(s.uid), m(s.nombre), m(s.clase), m(s.icono), m(s.ultimaVez);
    return m.h;
}

std::size_t std::hash<zunar::Almacen::VolumenDeApp>::operator()(const zunar::Almacen::VolumenDeApp& v) const noexcept {
    Mezcla m;
    m(v.clave), m(v.nombre), m(v.nivel), m(v.silenciada), m(v.ultimaVez), m(v.fija), m(v.desvio);
    return m.h;
}

std::size_t std::hash<zunar::Almacen::Audifono>::operator()(const zunar::Almacen::Audifono& a) const noexcept {
    Mezcla m;
    m(a.id), m(a.modelo), m(a.fuente), m(a.ganancias), m(a.preamp), m(a.guardado);
    return m.h;
}

std::size_t std::hash<zunar::Almacen::CurvaDeAparato>::operator()(
    const zunar::Almacen::CurvaDeAparato& c) const noexcept {
    Mezcla m;
    m(c.uid), m(c.nombre), m(c.ganancias), m(c.pasoAltosHz), m(c.medido), m(c.antes), m(c.despues);
    m(c.posiciones), m(c.bandasMudas), m(c.respuestaMedida), m(c.lugar);
    return m.h;
}

std::size_t std::hash<zunar::Almacen::AtajoGuardado>::operator()(
    const zunar::Almacen::AtajoGuardado& a) const noexcept {
    Mezcla m;
    m(a.codigo), m(a.modificadores);
    return m.h;
}
