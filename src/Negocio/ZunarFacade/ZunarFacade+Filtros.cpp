// The user's parametric filters, the measured high-pass shown as a filter, and the impulse response
// the controller's convolver lends to the main engine.
#include <algorithm>

#include "Negocio/Almacen/Almacen.h"
#include "Negocio/Sistema/Sistema.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Plataforma/PanelDeArchivos.h"

#include <QCoreApplication>

namespace zunar {

namespace {

// The cap counts only filtros_. The measured high-pass is built on demand by filtrosVisibles() and
// takes none of the eight places.
constexpr std::size_t kFiltrosDelUsuario = 8;
constexpr double kQDelPasoAltos = 0.71;

// The stored preset whose id is the profile in use; none for a built-in profile.
std::optional<Almacen::Preset> presetEnUso(const Almacen& almacen, const Perfil& perfil) {
    const auto id = Uuid::desdeTexto(perfil.id());
    if (!id) return std::nullopt;
    for (const auto& p : almacen.presets())
        if (p.id == *id) return p;
    return std::nullopt;
}

}  // namespace

// One fixed id, because filtrosVisibles() builds the measured filter afresh on each call: a
// selection held by id still matches the next copy. The text must parse, as the optional is
// dereferenced unchecked.
const Uuid& ZunarFacade::idDelPasoAltosMedido() {
    static const Uuid id = *Uuid::desdeTexto("00000000-0000-0000-0000-00000000E000");
    return id;
}

// Without a system the answer is the forced field. With one, a provisional high-pass is enough by
// itself; otherwise the profile in use must be a stored preset that came from a measurement.
bool ZunarFacade::medido() const {
    if (!sistema_) return medidoALaFuerza_;
    if (pasoAltosProvisional_) return true;
    const auto p = presetEnUso(almacen_, perfil_);
    return p && p->esMedicion();
}

// Returns a fresh list, with the measured high-pass first when there is one and the user's filters
// after it in stored order. quitar() relies on that order when it takes the last element. Changing
// the copy changes nothing in filtros_.
std::vector<Filtro> ZunarFacade::filtrosVisibles() const {
    if (!sistema_) return Filtro::deDiseno();
    std::vector<Filtro> r;
    r.reserve(filtros_.size() + 1);
    if (const double hz = pasoAltosHz(); medido() && hz > 0) {
        Filtro f;
        f.id = idDelPasoAltosMedido();
        f.tipo = Filtro::Tipo::pasoAltos;
        f.hz = hz;
        f.dB = 0;
        f.q = kQDelPasoAltos;
        f.medido = true;
        r.push_back(f);
    }
    r.insert(r.end(), filtros_.begin(), filtros_.end());
    return r;
}

// At the cap the call does nothing and the active filter stays. Otherwise the limited copy is
// appended through the setter and becomes the active one.
void ZunarFacade::agregar(const Filtro& filtro) {
    if (filtros_.size() >= kFiltrosDelUsuario) return;
    // Limited like an update: a Q of 0 would reach the engine's design as is.
    const Filtro nuevo = filtro.acotado();
    // Checked before any field is written, so a refused filter never becomes the active id while
    // missing from the list.
    if (!admisible(nuevo)) {
        rechazar(Campo::filtros);
        return;
    }
    auto lista = filtros_;
    lista.push_back(nuevo);
    fijarFiltros(std::move(lista));
    fijarFiltroActivo(nuevo.id);
}

// Edits a copy and hands it to the setter, which needs the old and new lists to tell whether
// anything changed. An id that is not in filtros_, such as the measured high-pass's, is ignored.
void ZunarFacade::actualizar(const Filtro& filtro) {
    auto lista = filtros_;
    const auto it = std::find_if(lista.begin(), lista.end(), [&](const Filtro& f) { return f.id == filtro.id; });
    if (it == lista.end()) return;
    *it = filtro.acotado();
    fijarFiltros(std::move(lista));
}

// If the removed filter was active, the selection moves to the last visible one: removing B from
// A, B selects A, and removing A then selects the measured high-pass if it shows, or nothing.
void ZunarFacade::quitar(const Uuid& filtro) {
    auto lista = filtros_;
    std::erase_if(lista, [&](const Filtro& f) { return f.id == filtro; });
    fijarFiltros(std::move(lista));
    if (filtroActivo_ != filtro) return;
    const auto visibles = filtrosVisibles();
    fijarFiltroActivo(visibles.empty() ? std::nullopt : std::optional<Uuid>(visibles.back().id));
}

std::optional<Filtro> ZunarFacade::filtro(const Uuid& id) const {
    for (const auto& f : filtrosVisibles())
        if (f.id == id) return f;
    // Without a system the visible list is the design one; a stored filter is still editable.
    for (const auto& f : filtros_)
        if (f.id == id) return f;
    return std::nullopt;
}

void ZunarFacade::elegirImpulso() {
    PanelDeArchivos::Abrir pedido;
    pedido.tipos = {{"WAV", {"wav", "wave"}}, {"AIFF", {"aif", "aiff", "aifc"}}, {"CAF", {"caf"}}};
    pedido.boton = QCoreApplication::translate("ZunarFacade", "Cargar").toStdString();
    pedido.mensaje = QCoreApplication::translate("ZunarFacade", "Un impulso medido: WAV, AIFF o CAF.").toStdString();
    const auto archivo = PanelDeArchivos::actual()->abrir(pedido);
    if (!archivo) return;
    cargarImpulso(*archivo);
}

namespace {

// An impulse file's fault in the interface language (the engine's own text stays in the log).
std::string textoDeLaFalla(const Convolucion::Falla& falla) {
    using C = Convolucion::Falla::Cual;
    const auto t = [](const char* fuente) { return QCoreApplication::translate("ZunarFacade", fuente); };
    switch (falla.cual()) {
        case C::muestreoDistinto:
            return t("El impulso está a %1 Hz y tu salida va a %2 Hz. Aplicarlo correría la curva; consigue el "
                     "archivo al muestreo correcto.")
                .arg(static_cast<long long>(falla.archivo()))
                .arg(static_cast<long long>(falla.motor()))
                .toStdString();
        case C::demasiadoLargo:
            return t("El impulso trae %1 coeficientes; el tope son %2.")
                .arg(falla.cuadros())
                .arg(Convolucion::tope)
                .toStdString();
        case C::noSeAbre: return t("No se pudo leer el archivo. Debe ser WAV, AIFF o CAF.").toStdString();
        case C::vacio: return t("El archivo no trae audio.").toStdString();
    }
    // Reached only by a fault value the switch does not name; each named case returns its own
    // text.
    return falla.descripcion();
}

}  // namespace

// Clears the earlier fault, loads at the engine's rate (48000 without a system), and only then
// lends the convolver and stores the path. A failed load returns before the store is touched, so
// the path kept there does not change.
void ZunarFacade::cargarImpulso(const std::filesystem::path& archivo) {
    fijarFallaDelImpulso(std::nullopt);
    const double muestreo = sistema_ ? sistema_->motor().muestreo() : 48000.0;
    try {
        convolucion_->cargar(archivo, muestreo);
    } catch (const Convolucion::Falla& falla) {
        fijarFallaDelImpulso(textoDeLaFalla(falla));
        // Away from the engine first, so no cycle reads the buffers being freed.
        if (sistema_) sistema_->motor().convolucion.poner(nullptr);
        convolucion_->soltar();
        return;
    }
    if (sistema_) sistema_->motor().convolucion.poner(convolucion_);
    almacen_.fijarImpulso(archivo.string());
}

// Same order as after a failed load: the engine lets go before the buffers are freed. Here the
// stored path is cleared as well.
void ZunarFacade::quitarImpulso() {
    if (sistema_) sistema_->motor().convolucion.poner(nullptr);
    convolucion_->soltar();
    almacen_.fijarImpulso(std::nullopt);
    fijarFallaDelImpulso(std::nullopt);
}

}  // namespace zunar
