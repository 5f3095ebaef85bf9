#include "Negocio/Almacen/Almacen.h"

#include "Negocio/Apariencia.h"
#include "Plataforma/Preferencias.h"
#include "Plataforma/Reloj.h"
#include "Plataforma/Sonda.h"
#include "Plataforma/Unicos.h"
#include "Plataforma/Utf8.h"

#include <nlohmann/json.hpp>

#include <QCoreApplication>
#include <QMetaEnum>
#include <QPointer>
#include <QString>

#include <memory>
#include <mutex>
#include <utility>

namespace zunar {

namespace {

// A property's value as the document holds it.
template <class T>
const T& alDocumento(const T& v) {
    return v;
}
std::string alDocumento(Rango r) { return crudo(r); }

}  // namespace

Almacen& Almacen::compartido() {
    static std::mutex candado;
    static Almacen* unico = nullptr;
    const std::lock_guard<std::mutex> guarda(candado);
    if (unico == nullptr) {
        unico = new Almacen(Preferencias::estandar(), Apariencia::compartida());
        if (auto* app = QCoreApplication::instance(); app != nullptr && unico->thread() != app->thread())
            unico->moveToThread(app->thread());
        Unicos::registrar([] { delete std::exchange(unico, nullptr); });
    }
    return *unico;
}

Almacen::Almacen(Preferencias& baul, Apariencia& apariencia, QObject* padre)
    : QObject(padre),
      baul_(baul),
      apariencia_(apariencia),
      perfilId_(Perfil::musica().id()),
      curva_(Perfil::musica().ganancias()) {
    apariencia_.almacen_ = this;
    cargar();
}

Almacen::~Almacen() {
    // A save still due is written: nothing a drag left is lost when the store goes.
    guardarLoPendiente();
    if (espera_ != 0) Reloj::actual().cancelar(espera_);
}

// ---- Saving ------------------------------------------------------------------------------------

void Almacen::guardar() {
    if (cargando_) return;
    if (lotes_ > 0) {
        pendiente_ = true;
        return;
    }
    if (arrastrando_ && ultimoGuardado_) {
        const auto listo = *ultimoGuardado_ + Reloj::aDuracion(entreGuardadosAlArrastrar);
        const auto ya = Reloj::actual().monotono();
        if (ya < listo) {
            pendiente_ = true;
            if (espera_ == 0)
                espera_ = Reloj::actual().unaVez(listo - ya, [debil = QPointer<Almacen>(this)] {
                    if (!debil) return;
                    debil->espera_ = 0;
                    debil->guardarLoPendiente();
                });
            return;
        }
    }
    escribirDocumento();
}

void Almacen::guardarLoPendiente() {
    if (pendiente_ && lotes_ == 0) escribirDocumento();
}

void Almacen::cerrarLote() {
    if (--lotes_ == 0 && pendiente_) guardar();
}

void Almacen::fijarArrastrando(bool arrastrando) {
    if (arrastrando == arrastrando_) return;
    arrastrando_ = arrastrando;
    if (!arrastrando_) guardarLoPendiente();
}

void Almacen::escribirDocumento() {
    pendiente_ = false;
    if (espera_ != 0) {
        Reloj::actual().cancelar(espera_);
        espera_ = 0;
    }
    ultimoGuardado_ = Reloj::actual().monotono();
    auto documento = bultoActual().codificar(true);
    if (!documento) {
        // The setters keep out numbers that are not finite and texts that are not UTF-8; were
        // one to get here, the document saved before stays.
        Sonda::rastrear("baúl: no se guardó, hay un número que no es finito o un texto que no es UTF-8");
        return;
    }
    // Encoded once, as readable JSON, and written once into the preferences file.
    baul_.fijarDocumentoEnTexto(llave, std::move(*documento));
}

Almacen::Bulto Almacen::bultoActual() const {
    Bulto b;
#define ZUNAR_AL_BULTO(campo, ...) b.campo = alDocumento(campo##_);
    ZUNAR_DOCUMENTO_DEL_ALMACEN(ZUNAR_AL_BULTO, ZUNAR_NADA)
#undef ZUNAR_AL_BULTO
    b.muestra = apariencia_.muestra();
    b.tema = Apariencia::crudo(apariencia_.tema());
    b.cordillera = Apariencia::crudo(apariencia_.cordillera());
    return b;
}

void Almacen::rechazar(Propiedad propiedad, const std::string& donde) {
    const char* nombre = QMetaEnum::fromType<Propiedad>().valueToKey(static_cast<int>(propiedad));
    Sonda::rastrear(std::string("baúl: ") + (nombre ? nombre : "?") + donde +
                    " no admite un número que no es finito ni un texto que no es UTF-8; queda el valor anterior");
}

// Not persisted, so it notifies without saving.
void Almacen::fijarCargando(bool v) {
    if (v == cargando_) return;
    emit vaACambiar(Propiedad::cargando);
    cargando_ = v;
    emit cambio(Propiedad::cargando);
}

// ---- Lookups -----------------------------------------------------------------------------------

std::string Almacen::normalizar(std::string_view texto) {
    return Utf8::normalizado(texto);
}

std::optional<Perfil> Almacen::perfil(const std::string& id) const {
    for (const Perfil& p : Perfil::deFabrica())
        if (p.id() == id) return p;
    for (const Preset& p : presets_) {
        std::string texto = p.id.texto();
        if (texto != id) continue;
        const auto rango = p.rango ? rangoDesdeCrudo(*p.rango) : std::nullopt;
        return Perfil(std::move(texto), p.nombre, p.ganancias, rango.value_or(Rango::sin));
    }
    return std::nullopt;
}

Perfil Almacen::perfilDeLlamada() const {
    if (perfilDeLlamadaId_)
        if (auto p = perfil(*perfilDeLlamadaId_)) return *p;
    return Perfil::voz();
}

// ---- Setters: all through the one rule -----------------------------------------------------------

#define ZUNAR_DEFINIR(campo, Campo, Tipo, ...)              \
    void Almacen::fijar##Campo(Tipo v) {                    \
        escribir(Propiedad::campo, campo##_, std::move(v)); \
        trasEscribir(Propiedad::campo);                     \
    }
ZUNAR_DOCUMENTO_DEL_ALMACEN(ZUNAR_DEFINIR, ZUNAR_NADA)
#undef ZUNAR_DEFINIR

// The language override follows every write, also while loading, so each start with a stored
// document leaves "AppleLanguages" matching it.
void Almacen::trasEscribir(Propiedad propiedad) {
    if (propiedad != Propiedad::idioma) return;
    if (!idioma_) {
        baul_.quitar(llaveDeIdiomas);
        return;
    }
    // Written only when it differs, so a load that changes nothing writes nothing.
    Preferencias::Lista idiomas{Preferencias::Valor(*idioma_)};
    if (baul_.lista(llaveDeIdiomas) != idiomas) baul_.fijarLista(llaveDeIdiomas, std::move(idiomas));
}

}  // namespace zunar
