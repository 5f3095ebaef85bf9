// The store's document: the whole store as one JSON object, keys in their declared order.
#include "Negocio/Almacen+Json.h"

namespace zunar {

using namespace documento;

namespace {

// These two give the Json constructor a plain function name, since a constructor cannot be passed
// as the `escribir` argument of ponerSiHay.
Json booleano(bool b) { return Json(b); }
Json entero(std::int64_t n) { return Json(n); }

// Turns the member call aJson() into a free function, the shape that lista, mapa and ponerSiHay
// call for each value.
template <class T>
Json registro(const T& r) {
    return r.aJson();
}

// Naming registro<T> explicitly is needed because lista deduces the type of its writer and cannot
// pick a specialization by itself. An empty vector gives [], not a missing key.
template <class T>
Json registros(const std::vector<T>& v) {
    return lista(v, registro<T>);
}

// Writes the inner level of fuentePorGrupo, a map of maps; codificar wraps it in a second mapa for
// the outer keys.
Json fuentesPorGrupo(const Almacen::FuentesPorGrupo& m) { return mapa(m, fuenteAJson); }

}  // namespace

// Gives the whole text or nothing: the first value that cannot be written abandons the object, so
// no partial document comes out. Json is an ordered_json, which keeps insertion order, so the
// order of these statements is the order of the keys in the text. A key added here needs its
// matching line in decodificar, with the same spelling and a reader for the same type.
std::optional<std::string> Almacen::Bulto::codificar() const {
    try {
        Json o = Json::object();
        o["prendido"] = prendido;
        o["perfilId"] = perfilId;
        o["curva"] = numeros(curva);
        // An empty optional leaves its key out instead of writing null. That keeps "not set" apart
        // from a set value: avisoAlCambiar holding false is written as false, while an empty one
        // writes nothing and is read back as empty.
        ponerSiHay(o, "margenManual", margenManual, numero);
        o["cambioAutomatico"] = cambioAutomatico;
        o["presets"] = registros(presets);
        o["reglas"] = registros(reglas);
        o["curvasPorAparato"] = mapa(curvasPorAparato, registro<CurvaDeAparato>);
        o["arrancarAlIniciarSesion"] = arrancarAlIniciarSesion;
        o["muestra"] = muestra;
        o["tema"] = tema;
        o["cordillera"] = cordillera;
        // The lambda binds the element writer, because ponerSiHay calls its writer with the value
        // alone and lista takes two arguments. A list that is present but empty is still written,
        // as [].
        ponerSiHay(o, "filtros", filtros, [](const auto& v) { return lista(v, filtroAJson); });
        ponerSiHay(o, "audifonos", audifonos, registros<Audifono>);
        ponerSiHay(o, "avisoAlCambiar", avisoAlCambiar, booleano);
        ponerSiHay(o, "cruceMs", cruceMs, entero);
        ponerSiHay(o, "iconoDeBarra", iconoDeBarra, texto);
        ponerSiHay(o, "buscarActualizaciones", buscarActualizaciones, booleano);
        ponerSiHay(o, "horarioNoche", horarioNoche, registro<HorarioNoche>);
        ponerSiHay(o, "salidasConocidas", salidasConocidas, registros<SalidaConocida>);
        ponerSiHay(o, "volumenPorApp", volumenPorApp, registros<VolumenDeApp>);
        ponerSiHay(o, "idioma", idioma, texto);
        ponerSiHay(o, "ordenDeGrupos", ordenDeGrupos, textos);
        ponerSiHay(o, "perfilDeLlamadaId", perfilDeLlamadaId, texto);
        // Goes through numero instead of being assigned directly: the library would print a NaN or
        // an infinity as null, and decodificar treats null in a required key as missing, so the
        // saved document could not be read again.
        o["bajarEnLlamadaA"] = numero(bajarEnLlamadaA);
        ponerSiHay(o, "vozDeLaJunta", vozDeLaJunta, entero);
        ponerSiHay(o, "widgetsPuedenCambiar", widgetsPuedenCambiar, booleano);
        ponerSiHay(o, "formatoDeGrabacion", formatoDeGrabacion, texto);
        ponerSiHay(o, "sonoridadBaja", sonoridadBaja, numero);
        ponerSiHay(o, "crossfeed", crossfeed, numero);
        ponerSiHay(o, "crossfeedSoloAudifonos", crossfeedSoloAudifonos, booleano);
        ponerSiHay(o, "teclasDeVolumen", teclasDeVolumen, booleano);
        ponerSiHay(o, "volumenPropio", volumenPropio, numero);
        ponerSiHay(o, "impulso", impulso, texto);
        ponerSiHay(o, "fuentePorGrupo", fuentePorGrupo, [](const auto& m) { return mapa(m, fuentesPorGrupo); });
        ponerSiHay(o, "subirAlColgar", subirAlColgar, booleano);
        ponerSiHay(o, "focoAlIPhone", focoAlIPhone, booleano);
        ponerSiHay(o, "noBajarEnLlamada", noBajarEnLlamada, textos);
        ponerSiHay(o, "atajos", atajos, [](const auto& m) { return mapa(m, registro<AtajoGuardado>); });
        ponerSiHay(o, "basesDeSalida", basesDeSalida, [](const auto& m) { return mapa(m, registro<BaseDeSalida>); });
        ponerSiHay(o, "reunionesExtra", reunionesExtra, textos);
        ponerSiHay(o, "reunionesQuitadas", reunionesQuitadas, textos);
        ponerSiHay(o, "rangoDeLaCurva", rangoDeLaCurva, texto);
        ponerSiHay(o, "emparejar", emparejar, booleano);
        ponerSiHay(o, "referenciaLUFS", referenciaLUFS, numero);
        ponerSiHay(o, "rutasPorApp", rutasPorApp, [](const auto& m) { return mapa(m, texto); });
        ponerSiHay(o, "perfilPorRuta", perfilPorRuta, [](const auto& m) { return mapa(m, texto); });
        ponerSiHay(o, "salidaDeReunion", salidaDeReunion, texto);
        // Has to stay inside the try: the library checks strings for valid UTF-8 when it dumps
        // them, not when they are assigned, so a bad text throws only here.
        return o.dump();
    } catch (const NoFinito&) {
        // NoFinito derives from std::domain_error, not from the library's exception class, so the
        // handler below would not catch it.
        return std::nullopt;
    } catch (const nlohmann::json::exception&) {
        // A text that is not valid UTF-8 cannot be written either.
        return std::nullopt;
    }
}

// Reads everything into a fresh Bulto and returns it only when each step has succeeded, so a
// caller never gets a half-read one. Keys are looked up by name: their order in the text does not
// matter, and unknown ones are ignored.
Almacen::Bulto Almacen::Bulto::decodificar(std::string_view bytes) {
    Json j;
    try {
        // Empty input, or extra text after the JSON value, is a parse error too, not an empty
        // document.
        j = Json::parse(bytes.begin(), bytes.end());
    } catch (const nlohmann::json::exception& e) {
        // Turns the library's parse error into Ilegible and keeps its message for the explanation.
        throw Ilegible(std::string("no es JSON válido: ") + e.what());
    }
    // Objeto keeps a reference to j, so j must outlive it. The path starts empty at the root, and
    // a valid JSON text that is not an object, such as [1], is refused here.
    const Objeto o(j, "");
    Bulto b;
    // A required key that is missing or null makes the whole reading fail. A field added later
    // should therefore use opcional, or documents saved before it existed would no longer load.
    b.prendido = o.requerido("prendido", leerBooleano);
    b.perfilId = o.requerido("perfilId", leerTexto);
    b.curva = o.requerido("curva", listaDe(leerDoble));
    b.margenManual = o.opcional("margenManual", leerDoble);
    b.cambioAutomatico = o.requerido("cambioAutomatico", leerBooleano);
    b.presets = o.requerido("presets", listaDe(leerPreset));
    b.reglas = o.requerido("reglas", listaDe(leerRegla));
    b.curvasPorAparato = o.requerido("curvasPorAparato", mapaDe(leerCurva));
    b.arrancarAlIniciarSesion = o.requerido("arrancarAlIniciarSesion", leerBooleano);
    b.muestra = o.requerido("muestra", leerEntero);
    b.tema = o.requerido("tema", leerTexto);
    b.cordillera = o.requerido("cordillera", leerTexto);
    // Optional does not mean lenient: a missing or null key gives an empty value, but one that is
    // present with the wrong type, even in a single element, still fails the whole document.
    b.filtros = o.opcional("filtros", listaDe(leerFiltro));
    b.audifonos = o.opcional("audifonos", listaDe(leerAudifono));
    b.avisoAlCambiar = o.opcional("avisoAlCambiar", leerBooleano);
    b.cruceMs = o.opcional("cruceMs", leerEntero);
    b.iconoDeBarra = o.opcional("iconoDeBarra", leerTexto);
    b.buscarActualizaciones = o.opcional("buscarActualizaciones", leerBooleano);
    b.horarioNoche = o.opcional("horarioNoche", leerHorario);
    b.salidasConocidas = o.opcional("salidasConocidas", listaDe(leerSalida));
    b.volumenPorApp = o.opcional("volumenPorApp", listaDe(leerVolumen));
    b.idioma = o.opcional("idioma", leerTexto);
    b.ordenDeGrupos = o.opcional("ordenDeGrupos", listaDe(leerTexto));
    b.perfilDeLlamadaId = o.opcional("perfilDeLlamadaId", leerTexto);
    b.bajarEnLlamadaA = o.requerido("bajarEnLlamadaA", leerDoble);
    b.vozDeLaJunta = o.opcional("vozDeLaJunta", leerEntero);
    b.widgetsPuedenCambiar = o.opcional("widgetsPuedenCambiar", leerBooleano);
    b.formatoDeGrabacion = o.opcional("formatoDeGrabacion", leerTexto);
    b.sonoridadBaja = o.opcional("sonoridadBaja", leerDoble);
    b.crossfeed = o.opcional("crossfeed", leerDoble);
    b.crossfeedSoloAudifonos = o.opcional("crossfeedSoloAudifonos", leerBooleano);
    b.teclasDeVolumen = o.opcional("teclasDeVolumen", leerBooleano);
    b.volumenPropio = o.opcional("volumenPropio", leerDoble);
    b.impulso = o.opcional("impulso", leerTexto);
    // The nesting mirrors the writer: the outer mapaDe reads the outer keys, the inner one reads
    // each object's sources with leerFuente.
    b.fuentePorGrupo = o.opcional("fuentePorGrupo", mapaDe(mapaDe(leerFuente)));
    b.subirAlColgar = o.opcional("subirAlColgar", leerBooleano);
    b.focoAlIPhone = o.opcional("focoAlIPhone", leerBooleano);
    b.noBajarEnLlamada = o.opcional("noBajarEnLlamada", listaDe(leerTexto));
    b.atajos = o.opcional("atajos", mapaDe(leerAtajo));
    b.basesDeSalida = o.opcional("basesDeSalida", mapaDe(leerBase));
    b.reunionesExtra = o.opcional("reunionesExtra", listaDe(leerTexto));
    b.reunionesQuitadas = o.opcional("reunionesQuitadas", listaDe(leerTexto));
    b.rangoDeLaCurva = o.opcional("rangoDeLaCurva", leerTexto);
    b.emparejar = o.opcional("emparejar", leerBooleano);
    b.referenciaLUFS = o.opcional("referenciaLUFS", leerDoble);
    b.rutasPorApp = o.opcional("rutasPorApp", mapaDe(leerTexto));
    b.perfilPorRuta = o.opcional("perfilPorRuta", mapaDe(leerTexto));
    b.salidaDeReunion = o.opcional("salidaDeReunion", leerTexto);
    return b;
}

}  // namespace zunar
