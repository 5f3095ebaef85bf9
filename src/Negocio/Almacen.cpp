/*
 * Keeps the user's settings in memory and saves them as one JSON document in the preferences. The
 * setters pass a property's key, its field and the new value to escribir; guardar then works on
 * the store as a whole, copying it with bultoActual, encoding it and handing the bytes to baul_.
 * The appearance values are held by apariencia_ and join the document only in that copy. While
 * cargando_ is on, guardar does nothing, so loading cannot overwrite the stored document. The
 * lookups resolve profile ids against the factory profiles and the user's presets, and normalizar
 * reduces names to a form that can be compared.
 */
#include "Negocio/Almacen.h"

#include "Negocio/Apariencia.h"
#include "Plataforma/Preferencias.h"
#include "Plataforma/Sonda.h"

#include <QCoreApplication>
#include <QMetaEnum>
#include <QString>

namespace zunar {

// The static's initializer runs once even if several threads arrive together; the others wait
// until the store is loaded and moved. The object is held by a bare pointer and never deleted, so
// code running during shutdown can still use it.
Almacen& Almacen::compartido() {
    static Almacen* unico = [] {
        auto* a = new Almacen(Preferencias::estandar(), Apariencia::compartida());
        // The first call may come from a worker thread, and a QObject belongs to the thread that
        // created it, so it is moved to the application's thread for its queued signals to be
        // delivered there. Without an application object it stays where it was created.
        if (auto* app = QCoreApplication::instance(); app != nullptr && a->thread() != app->thread())
            a->moveToThread(app->thread());
        return a;
    }();
    return *unico;
}

// The id and the curve both start from the music profile, so they agree before anything is loaded.
// baul and apariencia are kept as references and must outlive the store.
Almacen::Almacen(Preferencias& baul, Apariencia& apariencia, QObject* padre)
    : QObject(padre),
      baul_(baul),
      apariencia_(apariencia),
      perfilId_(Perfil::musica().id()),
      curva_(Perfil::musica().ganancias()) {
    // Linked before cargar(), so the pointer back to the store is already in place during loading.
    apariencia_.almacen_ = this;
    cargar();
}

Almacen::~Almacen() = default;

// ---- Saving ------------------------------------------------------------------------------------

void Almacen::guardar() {
    // A store that is only partly filled must not replace the document. A change made meanwhile is
    // not lost for good: each save writes the full state, so the next one includes it.
    if (cargando_) return;
    const auto bytes = bultoActual().codificar();
    if (!bytes) {
        // Only a number or a text JSON cannot hold gets here; the document saved before stays.
        Sonda::rastrear("baúl: no se guardó, hay un número que no es finito o un texto que no es UTF-8");
        return;
    }
    baul_.fijarDatos(llave, *bytes);
}

// Takes a full copy of the state for codificar. A field forgotten here would be saved with Bulto's
// default instead of its current value, without any error.
Almacen::Bulto Almacen::bultoActual() const {
    Bulto b;
    b.prendido = prendido_;
    b.perfilId = perfilId_;
    b.curva = curva_;
    b.margenManual = margenManual_;
    b.cambioAutomatico = cambioAutomatico_;
    b.presets = presets_;
    b.reglas = reglas_;
    b.curvasPorAparato = curvasPorAparato_;
    b.arrancarAlIniciarSesion = arrancarAlIniciarSesion_;
    // These three are read from apariencia_ at the moment of saving, as the store has no fields of
    // its own for them. The theme and the range go in as raw identifiers, not as enum values.
    b.muestra = apariencia_.muestra();
    b.tema = Apariencia::crudo(apariencia_.tema());
    b.cordillera = Apariencia::crudo(apariencia_.cordillera());
    b.filtros = filtros_;
    b.audifonos = audifonos_;
    b.avisoAlCambiar = avisoAlCambiar_;
    b.cruceMs = cruceMs_;
    b.iconoDeBarra = iconoDeBarra_;
    b.buscarActualizaciones = buscarActualizaciones_;
    b.horarioNoche = horarioNoche_;
    b.salidasConocidas = salidasConocidas_;
    b.volumenPorApp = volumenPorApp_;
    b.idioma = idioma_;
    b.ordenDeGrupos = ordenDeGrupos_;
    b.perfilDeLlamadaId = perfilDeLlamadaId_;
    b.bajarEnLlamadaA = bajarEnLlamadaA_;
    b.vozDeLaJunta = vozDeLaJunta_;
    b.widgetsPuedenCambiar = widgetsPuedenCambiar_;
    b.formatoDeGrabacion = formatoDeGrabacion_;
    b.sonoridadBaja = sonoridadBaja_;
    b.crossfeed = crossfeed_;
    b.crossfeedSoloAudifonos = crossfeedSoloAudifonos_;
    b.teclasDeVolumen = teclasDeVolumen_;
    b.volumenPropio = volumenPropio_;
    b.impulso = impulso_;
    b.fuentePorGrupo = fuentePorGrupo_;
    b.subirAlColgar = subirAlColgar_;
    b.focoAlIPhone = focoAlIPhone_;
    b.noBajarEnLlamada = noBajarEnLlamada_;
    b.atajos = atajos_;
    b.basesDeSalida = basesDeSalida_;
    b.reunionesExtra = reunionesExtra_;
    b.reunionesQuitadas = reunionesQuitadas_;
    // The field holds a Rango, but the document stores its raw text, the form that rangoDesdeCrudo
    // reads back.
    b.rangoDeLaCurva = crudo(rangoDeLaCurva_);
    b.emparejar = emparejar_;
    b.referenciaLUFS = referenciaLUFS_;
    b.rutasPorApp = rutasPorApp_;
    b.perfilPorRuta = perfilPorRuta_;
    b.salidaDeReunion = salidaDeReunion_;
    return b;
}

// Only leaves a trace; it neither changes the field nor emits a signal.
void Almacen::rechazar(Propiedad propiedad) {
    // valueToKey returns null for a value that is not in the enum. The check below replaces that
    // with "?", since building a string from a null pointer is undefined.
    const char* nombre = QMetaEnum::fromType<Propiedad>().valueToKey(static_cast<int>(propiedad));
    Sonda::rastrear(std::string("baúl: ") + (nombre ? nombre : "?") +
                    " no admite un número que no es finito ni un texto que no es UTF-8; queda el valor anterior");
}

// Not persisted, so it notifies without saving.
void Almacen::fijarCargando(bool v) {
    // Setting the same value again emits nothing. Otherwise a directly connected slot still sees
    // the old value on vaACambiar and the new one on cambio.
    if (v == cargando_) return;
    emit vaACambiar(Propiedad::cargando);
    cargando_ = v;
    emit cambio(Propiedad::cargando);
}

// ---- Lookups -----------------------------------------------------------------------------------

std::string Almacen::normalizar(std::string_view texto) {
    // Lower-cases and keeps only letters, numbers and their marks, so "Sala 2-B" becomes "sala2b".
    // Accents are kept, so "José" and "Jose" stay different. Bytes that are not valid UTF-8 become
    // U+FFFD, which is no letter and is dropped below.
    const QString bajo = QString::fromUtf8(texto.data(), static_cast<qsizetype>(texto.size())).toLower();
    QString r;
    bool anteriorGuardado = false;
    // Goes by code points, not UTF-16 units, so a letter outside the basic plane is classified as
    // one character and not as two surrogates.
    for (const uint u : bajo.toUcs4()) {
        const auto c = static_cast<char32_t>(u);
        const auto categoria = QChar::category(c);
        const bool marca = categoria == QChar::Mark_NonSpacing || categoria == QChar::Mark_SpacingCombining ||
                           categoria == QChar::Mark_Enclosing;
        // A combining mark stays with the letter it decorates, as one character would.
        const bool guardar = QChar::isLetterOrNumber(c) || (marca && anteriorGuardado);
        if (guardar) r.append(QString::fromUcs4(&c, 1));
        // Marks leave the flag alone, so several in a row share the fate of their base character:
        // both accents on a letter are kept, and an accent after a hyphen goes with the hyphen.
        if (!marca) anteriorGuardado = guardar;
    }
    return r.toStdString();
}

// Factory profiles are searched first, so a preset with the same id would never be reached. The
// result is a copy that stays valid when presets_ changes; an unknown id gives an empty result.
std::optional<Perfil> Almacen::perfil(const std::string& id) const {
    for (const Perfil& p : Perfil::deFabrica())
        if (p.id() == id) return p;
    for (const Preset& p : presets_) {
        // The id's text is built once for the comparison and moved into the result only after it
        // matched.
        std::string texto = p.id.texto();
        if (texto != id) continue;
        // A preset without a range, or with one that rangoDesdeCrudo does not recognize, is still
        // returned, with Rango::sin.
        const auto rango = p.rango ? rangoDesdeCrudo(*p.rango) : std::nullopt;
        return Perfil(std::move(texto), p.nombre, p.ganancias, rango.value_or(Rango::sin));
    }
    return std::nullopt;
}

// Falls back to the voice profile both when no id is set and when the stored id no longer
// resolves, for example after its preset was removed. The stored id is left as it is.
Perfil Almacen::perfilDeLlamada() const {
    if (perfilDeLlamadaId_)
        if (auto p = perfil(*perfilDeLlamadaId_)) return *p;
    return Perfil::voz();
}

// ---- Setters: all through the one rule -----------------------------------------------------------

void Almacen::fijarPrendido(bool v) { escribir(Propiedad::prendido, prendido_, v); }
// Passes on the id alone; the gains are a separate property, so a caller switching profile must
// also call fijarCurva.
void Almacen::fijarPerfilId(std::string v) { escribir(Propiedad::perfilId, perfilId_, std::move(v)); }
void Almacen::fijarCurva(std::vector<double> v) { escribir(Propiedad::curva, curva_, std::move(v)); }
// An empty value is a valid setting here: codificar then leaves the key out.
void Almacen::fijarMargenManual(std::optional<double> v) { escribir(Propiedad::margenManual, margenManual_, v); }
void Almacen::fijarCambioAutomatico(bool v) { escribir(Propiedad::cambioAutomatico, cambioAutomatico_, v); }
void Almacen::fijarRangoDeLaCurva(Rango v) { escribir(Propiedad::rangoDeLaCurva, rangoDeLaCurva_, v); }
void Almacen::fijarFiltros(std::vector<Filtro> v) { escribir(Propiedad::filtros, filtros_, std::move(v)); }
void Almacen::fijarFuentePorGrupo(std::map<std::string, FuentesPorGrupo> v) {
    escribir(Propiedad::fuentePorGrupo, fuentePorGrupo_, std::move(v));
}
void Almacen::fijarImpulso(std::optional<std::string> v) { escribir(Propiedad::impulso, impulso_, std::move(v)); }

// Lookups go through presets_ on each call, so an id dropped from this list stops resolving at
// once in perfil() and perfilDeLlamada().
void Almacen::fijarPresets(std::vector<Preset> v) { escribir(Propiedad::presets, presets_, std::move(v)); }
void Almacen::fijarCurvasPorAparato(std::map<std::string, CurvaDeAparato> v) {
    escribir(Propiedad::curvasPorAparato, curvasPorAparato_, std::move(v));
}
// Order matters: audifono() returns the first entry whose model matches the output's name.
void Almacen::fijarAudifonos(std::vector<Audifono> v) { escribir(Propiedad::audifonos, audifonos_, std::move(v)); }

void Almacen::fijarReglas(std::vector<Regla> v) { escribir(Propiedad::reglas, reglas_, std::move(v)); }
void Almacen::fijarOrdenDeGrupos(std::vector<std::string> v) {
    escribir(Propiedad::ordenDeGrupos, ordenDeGrupos_, std::move(v));
}
void Almacen::fijarHorarioNoche(HorarioNoche v) { escribir(Propiedad::horarioNoche, horarioNoche_, std::move(v)); }
// An empty value makes perfilDeLlamada() return the voice profile.
void Almacen::fijarPerfilDeLlamadaId(std::optional<std::string> v) {
    escribir(Propiedad::perfilDeLlamadaId, perfilDeLlamadaId_, std::move(v));
}
void Almacen::fijarBajarEnLlamadaA(double v) { escribir(Propiedad::bajarEnLlamadaA, bajarEnLlamadaA_, v); }
void Almacen::fijarNoBajarEnLlamada(std::vector<std::string> v) {
    escribir(Propiedad::noBajarEnLlamada, noBajarEnLlamada_, std::move(v));
}
void Almacen::fijarSubirAlColgar(bool v) { escribir(Propiedad::subirAlColgar, subirAlColgar_, v); }
void Almacen::fijarFocoAlIPhone(bool v) { escribir(Propiedad::focoAlIPhone, focoAlIPhone_, v); }
void Almacen::fijarReunionesExtra(std::vector<std::string> v) {
    escribir(Propiedad::reunionesExtra, reunionesExtra_, std::move(v));
}
void Almacen::fijarReunionesQuitadas(std::vector<std::string> v) {
    escribir(Propiedad::reunionesQuitadas, reunionesQuitadas_, std::move(v));
}
void Almacen::fijarSalidaDeReunion(std::optional<std::string> v) {
    escribir(Propiedad::salidaDeReunion, salidaDeReunion_, std::move(v));
}
void Almacen::fijarVozDeLaJunta(std::int64_t v) { escribir(Propiedad::vozDeLaJunta, vozDeLaJunta_, v); }

void Almacen::fijarVolumenPorApp(std::vector<VolumenDeApp> v) {
    escribir(Propiedad::volumenPorApp, volumenPorApp_, std::move(v));
}
void Almacen::fijarRutasPorApp(std::map<std::string, std::string> v) {
    escribir(Propiedad::rutasPorApp, rutasPorApp_, std::move(v));
}
void Almacen::fijarPerfilPorRuta(std::map<std::string, std::string> v) {
    escribir(Propiedad::perfilPorRuta, perfilPorRuta_, std::move(v));
}
void Almacen::fijarEmparejar(bool v) { escribir(Propiedad::emparejar, emparejar_, v); }
void Almacen::fijarReferenciaLUFS(double v) { escribir(Propiedad::referenciaLUFS, referenciaLUFS_, v); }

// The map is replaced whole, so callers change a copy and hand it back. claveDeBase does this
// twice when a model's base passes to a UID, adding the new key before erasing the old one, so the
// base is never absent in between.
void Almacen::fijarBasesDeSalida(std::map<std::string, BaseDeSalida> v) {
    escribir(Propiedad::basesDeSalida, basesDeSalida_, std::move(v));
}
void Almacen::fijarSalidasConocidas(std::vector<SalidaConocida> v) {
    escribir(Propiedad::salidasConocidas, salidasConocidas_, std::move(v));
}

void Almacen::fijarCruceMs(std::int64_t v) { escribir(Propiedad::cruceMs, cruceMs_, v); }
void Almacen::fijarSonoridadBaja(double v) { escribir(Propiedad::sonoridadBaja, sonoridadBaja_, v); }
void Almacen::fijarCrossfeed(double v) { escribir(Propiedad::crossfeed, crossfeed_, v); }
void Almacen::fijarCrossfeedSoloAudifonos(bool v) {
    escribir(Propiedad::crossfeedSoloAudifonos, crossfeedSoloAudifonos_, v);
}
void Almacen::fijarVolumenPropio(double v) { escribir(Propiedad::volumenPropio, volumenPropio_, v); }

void Almacen::fijarAvisoAlCambiar(bool v) { escribir(Propiedad::avisoAlCambiar, avisoAlCambiar_, v); }
void Almacen::fijarIconoDeBarra(std::string v) { escribir(Propiedad::iconoDeBarra, iconoDeBarra_, std::move(v)); }
void Almacen::fijarTeclasDeVolumen(bool v) { escribir(Propiedad::teclasDeVolumen, teclasDeVolumen_, v); }
// Being a std::map, it is saved with its keys sorted, whatever order they were added in.
void Almacen::fijarAtajos(std::map<std::string, AtajoGuardado> v) {
    escribir(Propiedad::atajos, atajos_, std::move(v));
}
void Almacen::fijarArrancarAlIniciarSesion(bool v) {
    escribir(Propiedad::arrancarAlIniciarSesion, arrancarAlIniciarSesion_, v);
}
void Almacen::fijarBuscarActualizaciones(bool v) {
    escribir(Propiedad::buscarActualizaciones, buscarActualizaciones_, v);
}
void Almacen::fijarWidgetsPuedenCambiar(bool v) { escribir(Propiedad::widgetsPuedenCambiar, widgetsPuedenCambiar_, v); }
void Almacen::fijarFormatoDeGrabacion(std::string v) {
    escribir(Propiedad::formatoDeGrabacion, formatoDeGrabacion_, std::move(v));
}

// The language override follows every write, also while loading, so each start with a stored
// document leaves "AppleLanguages" matching it.
void Almacen::fijarIdioma(std::optional<std::string> v) {
    // v has been moved from after this call, so the code below reads idioma_. That also keeps the
    // override equal to the value the store really holds if the new one was not accepted.
    escribir(Propiedad::idioma, idioma_, std::move(v));
    // The preference expects a list, so the single language goes in as a list of one. With no
    // language the key is removed, not left with an old override.
    if (idioma_)
        baul_.fijarLista(llaveDeIdiomas, Preferencias::Lista{Preferencias::Valor(*idioma_)});
    else
        baul_.quitar(llaveDeIdiomas);
}

}  // namespace zunar
