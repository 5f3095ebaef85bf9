// The base of each output, keyed by its UID or by a headphone model, and the one rule that matches
// a headphone model with an output's name.
#include "Negocio/Almacen/Almacen.h"

#include <QString>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace zunar {

namespace {

// What is left of s after the first occurrence of marca, or s itself.
std::string_view trasLaPrimera(std::string_view s, std::string_view marca) {
    const auto i = s.find(marca);
    return i == std::string_view::npos ? s : s.substr(i + marca.size());
}

std::string_view anteDeLaPrimera(std::string_view s, std::string_view marca) {
    const auto i = s.find(marca);
    return i == std::string_view::npos ? s : s.substr(0, i);
}

// Characters as a reader counts them: a letter with its accents is one.
std::size_t caracteres(const std::string& texto) {
    const QString s = QString::fromStdString(texto);
    QTextBoundaryFinder buscador(QTextBoundaryFinder::Grapheme, s);
    std::size_t cuenta = 0;
    while (buscador.toNextBoundary() != -1) ++cuenta;
    return cuenta;
}

bool esClaveDeModelo(const std::string& clave) { return clave.starts_with(Almacen::prefijoDeModelo); }

std::string modeloDeLaClave(const std::string& clave) {
    return clave.substr(std::string_view(Almacen::prefijoDeModelo).size());
}

}  // namespace

bool Almacen::coincide(const std::string& aparato, const std::string& salida) {
    // The owner goes: "Ana's X", "Ana’s X" and "X de Ana" all name the model X.
    std::string_view s = salida;
    s = trasLaPrimera(s, "'s ");
    s = trasLaPrimera(s, "\xE2\x80\x99s ");  // U+2019
    s = anteDeLaPrimera(s, " de ");

    const std::string deSalida = normalizar(s);
    const std::string deAparato = normalizar(aparato);
    // A few letters would be found inside nearly any name.
    if (caracteres(deSalida) < 4 || caracteres(deAparato) < 4) return aparato == salida;
    return deSalida.find(deAparato) != std::string::npos || deAparato.find(deSalida) != std::string::npos;
}

std::optional<Almacen::Audifono> Almacen::audifono(const std::string& salida) const {
    for (const Audifono& a : audifonos_)
        if (coincide(a.modelo, salida)) return a;
    return std::nullopt;
}

std::optional<Almacen::Preset> Almacen::preset(const Audifono& audifono) const {
    for (const Preset& p : presets_)
        if (p.fuente && p.aparato == audifono.modelo) return p;
    return std::nullopt;
}

std::string Almacen::claveDeBase(const std::optional<std::string>& uid, const std::string& nombre) {
    // Map order (sorted) decides when several model keys match.
    const auto modeloQueCoincide = [&]() -> std::optional<std::string> {
        for (const auto& [clave, base] : basesDeSalida_)
            if (esClaveDeModelo(clave) && coincide(modeloDeLaClave(clave), nombre)) return clave;
        return std::nullopt;
    };

    if (!uid) return modeloQueCoincide().value_or(prefijoDeModelo + nombre);

    if (basesDeSalida_.count(*uid) != 0) return *uid;
    const auto modelo = modeloQueCoincide();
    if (!modelo) return *uid;

    // First seen with its UID: the model's base becomes this device's.
    auto bases = basesDeSalida_;
    bases[*uid] = bases.at(*modelo);
    fijarBasesDeSalida(bases);
    bases.erase(*modelo);
    fijarBasesDeSalida(std::move(bases));
    return *uid;
}

Almacen::BaseDeSalida Almacen::base(const std::optional<std::string>& uid, const std::string& nombre) {
    const std::string clave = claveDeBase(uid, nombre);
    if (const auto it = basesDeSalida_.find(clave); it != basesDeSalida_.end()) return it->second;

    if (const auto curva = audifono(nombre))
        if (const auto suyo = preset(*curva)) {
            BaseDeSalida b;
            b.modo = BaseDeSalida::Modo::preset;
            b.perfilId = suyo->id.texto();
            b.activa = suyo->automatico.value_or(true);
            return b;
        }
    return BaseDeSalida{};
}

std::optional<Perfil> Almacen::perfilDeBase(const std::optional<std::string>& uid, const std::string& nombre) {
    const BaseDeSalida b = base(uid, nombre);
    if (!b.activa) return std::nullopt;
    switch (b.modo) {
        case BaseDeSalida::Modo::ultimo: return b.ultimoPerfilId ? perfil(*b.ultimoPerfilId) : std::nullopt;
        case BaseDeSalida::Modo::noCambiar: return std::nullopt;
        case BaseDeSalida::Modo::preset: return b.perfilId ? perfil(*b.perfilId) : std::nullopt;
    }
    return std::nullopt;
}

void Almacen::anotarUltimo(const std::optional<std::string>& uid, const std::string& nombre,
                           const std::string& perfilId) {
    const std::string clave = claveDeBase(uid, nombre);
    const auto guardada = basesDeSalida_.find(clave);
    BaseDeSalida b = guardada != basesDeSalida_.end() ? guardada->second : base(uid, nombre);
    if (b.ultimoPerfilId == perfilId) return;
    b.ultimoPerfilId = perfilId;
    auto bases = basesDeSalida_;
    bases[clave] = std::move(b);
    fijarBasesDeSalida(std::move(bases));
}

}  // namespace zunar
