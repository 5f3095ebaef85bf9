// Loading the store once at creation: the stored document (or the earlier product's), with the
// repairs the current program expects, or the defaults and the built-in rules.
#include "Negocio/Almacen/Almacen.h"

#include "Dominio/Banda.h"
#include "Dominio/ReglasDeCambio.h"
#include "Negocio/Apariencia.h"
#include "Negocio/Atajos.h"
#include "Plataforma/EscrituraAtomica.h"
#include "Plataforma/Preferencias.h"
#include "Plataforma/Reloj.h"
#include "Plataforma/Sonda.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <set>
#include <type_traits>
#include <utility>

namespace zunar {

namespace {

// The built-in rules earlier versions stored, keyed as they were, and the group each had: a stored
// rule keeps its meaning.
const std::map<std::string, const char*>& cargaGruposDeFabricaGuardados() {
    static const std::map<std::string, const char*> grupos{
        {"com.spotify.client", "musica"},
        {"com.apple.Music", "musica"},
        {"com.apple.iTunes", "musica"},
        {"com.tidal.desktop", "musica"},
        {"com.deezer.deezer-desktop", "musica"},
        {"cc.nnm.NeteaseMusic", "musica"},
        {"com.apple.TV", "pelicula"},
        {"com.netflix.Netflix", "pelicula"},
        {"com.colliderli.iina", "pelicula"},
        {"org.videolan.vlc", "pelicula"},
        {"tv.plex.desktop", "pelicula"},
        {"com.apple.QuickTimePlayerX", "pelicula"},
        {"com.valvesoftware.steam", "juego"},
        {"com.riotgames.LeagueOfLegends", "juego"},
        {"com.apple.podcasts", "voz"},
        {"fm.overcast.overcast", "voz"},
        {"com.audible.iTunesAudible", "voz"},
    };
    return grupos;
}

constexpr double treintaDias = 2592000.0;

// The properties loading repairs; aplicar() sets each of them itself. Every other one is taken as
// the document has it, or its default where the document may lack the key.
constexpr bool seRepara(Almacen::Propiedad p) {
    using P = Almacen::Propiedad;
    for (P r : {P::curva, P::presets, P::reglas, P::filtros, P::volumenPorApp, P::rangoDeLaCurva, P::atajos})
        if (p == r) return true;
    return false;
}

template <bool repara, class Tipo, class EnDocumento, class Fijar, class F>
void tomarTalCual([[maybe_unused]] const EnDocumento& v, [[maybe_unused]] const Fijar& fijar,
                  [[maybe_unused]] const F& porOmision) {
    if constexpr (!repara) {
        if constexpr (std::is_same_v<EnDocumento, Tipo>) {
            fijar(v);
        } else {
            static_assert(std::is_same_v<EnDocumento, std::optional<Tipo>>, "a converted value is repaired");
            fijar(v ? *v : porOmision());
        }
    }
}

void avisarIlegible(const std::string& porque) {
    if (Sonda::rastreando()) Sonda::rastrear("baúl ilegible: " + porque);
    std::fprintf(stderr, "Zunar: el baúl no se pudo leer: %s\n", porque.c_str());
    std::fflush(stderr);
}

std::string sufijoConFecha() {
    const std::time_t t = std::chrono::system_clock::to_time_t(Reloj::actual().ahora());
    std::tm partes{};
    localtime_r(&t, &partes);
    char texto[32];
    std::strftime(texto, sizeof texto, "%Y%m%d-%H%M%S", &partes);
    return texto;
}

}  // namespace

void Almacen::cargar() {
    fijarCargando(true);
    Apariencia::fijarEnSilencio(true);

    // What is stored under our own key (readable JSON, or the bytes of the earlier base64 form),
    // or else the earlier product's document. Whatever reads is used: a key that does not read
    // keeps its default, a record that does not read is dropped alone (`perdidos`).
    std::optional<std::string> datos;
    std::optional<std::string> porque;
    std::optional<Bulto> bulto;
    std::vector<std::string> perdidos;
    bool propios = false;
    if (const auto valor = baul_.valor(llave)) {
        propios = true;
        if (const auto* documento = valor->comoDocumento()) {
            try {
                bulto = Bulto::deJsonTolerante(*documento, perdidos);
            } catch (const Ilegible& e) {
                porque = e.what();
            }
            if (porque || !perdidos.empty())
                datos = documento->dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
        } else if (const std::string* d = valor->comoDatos()) {
            datos = *d;
        } else {
            // Something else took the key; it is no document, but it is not ours to drop unseen,
            // whatever its type: text as it is, anything else as it stands in the file.
            const std::string* t = valor->comoTexto();
            datos = t != nullptr ? *t : valor->enJson();
            porque = "la clave no guarda datos";
        }
    } else {
        datos = heredarDeVilt();
    }

    if (datos && !porque && !bulto) {
        try {
            const auto json = nlohmann::ordered_json::parse(datos->begin(), datos->end());
            bulto = Bulto::deJsonTolerante(json, perdidos);
        } catch (const nlohmann::json::exception& e) {
            porque = std::string("no es JSON válido: ") + e.what();
        } catch (const Ilegible& e) {
            porque = e.what();
        }
    }
    if (!porque && !perdidos.empty()) {
        std::string todos;
        for (const auto& p : perdidos) todos += (todos.empty() ? "" : "; ") + p;
        porque = todos;
    }
    if (porque) avisarIlegible(*porque);

    if (bulto) {
        aplicar(*bulto);
        // Read in part: the whole document is kept aside and what did read takes its place.
        if (!perdidos.empty() && (!propios || apartar(*datos))) {
            fijarCargando(false);
            guardar();
            fijarCargando(true);
        }
    } else {
        fijarReglas(reglasDeFabrica());
        // Our own unreadable bytes are kept aside before the defaults take their place.
        const bool aSalvo = !propios || !datos || apartar(*datos);
        if (aSalvo) {
            fijarCargando(false);
            guardar();
            fijarCargando(true);
        }
    }

    fijarCargando(false);
    Apariencia::fijarEnSilencio(false);
}

// Copies the document that did not read whole beside the preferences file under a dated name. False when the
// copy could not be made; the document then stays where it is until the next save.
bool Almacen::apartar(const std::string& bytes) {
    namespace fs = std::filesystem;
    const fs::path carpeta = baul_.archivo().parent_path();
    const std::string base = std::string(llave) + ".roto-" + sufijoConFecha();
    fs::path destino = carpeta / base;
    std::error_code ec;
    for (int n = 2; fs::exists(fs::symlink_status(destino, ec)); ++n)
        destino = carpeta / (base + "-" + std::to_string(n));
    std::string error;
    if (escribirAtomicamente(destino, bytes, &error)) {
        std::fprintf(stderr, "Zunar: el baúl ilegible se apartó en %s\n", destino.c_str());
        std::fflush(stderr);
        return true;
    }
    std::fprintf(stderr, "Zunar: el baúl ilegible no se pudo apartar (%s); se deja como está\n", error.c_str());
    std::fflush(stderr);
    return false;
}

void Almacen::aplicar(const Bulto& b) {
    const Fecha ahora = Almacen::ahora();

#define ZUNAR_TAL_CUAL(campo, Campo, Tipo, porOmision, EnDocumento, ...) \
    tomarTalCual<seRepara(Propiedad::campo), Tipo>(                      \
        b.campo, [this](const Tipo& v) { fijar##Campo(v); }, []() -> Tipo { return porOmision; });
    ZUNAR_DOCUMENTO_DEL_ALMACEN(ZUNAR_TAL_CUAL, ZUNAR_NADA)
#undef ZUNAR_TAL_CUAL

    fijarCurva(b.curva.size() == static_cast<std::size_t>(Banda::cuantas) ? b.curva : Perfil::musica().ganancias());
    fijarPresets(b.presets);

    // Built-in rules for applications the stored rules do not cover, after the stored ones.
    {
        std::vector<Regla> reglas = b.reglas;
        std::set<std::string> cubiertos;
        for (const Regla& r : b.reglas) cubiertos.insert(r.paquete);
        for (Regla& r : reglasDeFabrica())
            if (!cubiertos.contains(r.paquete)) reglas.push_back(std::move(r));
        fijarReglas(std::move(reglas));
    }

    // A preset for every measured curve that has none yet (matched by the instant measured).
    {
        std::vector<Preset> presets = presets_;
        for (const auto& [uid, curva] : curvasPorAparato_) {
            if (curva.ganancias.empty() || !curva.medido) continue;
            // Named apart: clang before 16 refuses a lambda that captures a structured binding.
            const auto& medido = curva.medido;
            const bool yaEsta =
                std::any_of(presets.begin(), presets.end(), [&](const Preset& p) { return p.medido == medido; });
            if (yaEsta) continue;
            Preset p;
            p.nombre = curva.lugar.value_or(curva.nombre);
            p.ganancias = curva.ganancias;
            p.aparato = curva.nombre;
            p.creado = ahora;
            p.pasoAltosHz = curva.pasoAltosHz;
            p.medido = curva.medido;
            p.posiciones = curva.posiciones;
            p.antes = curva.antes;
            p.despues = curva.despues;
            presets.push_back(std::move(p));
        }
        fijarPresets(std::move(presets));
    }

    {
        std::vector<Filtro> filtros = b.filtros.value_or(std::vector<Filtro>{});
        std::erase_if(filtros, [](const Filtro& f) { return f.medido; });
        fijarFiltros(std::move(filtros));
    }

    // One preset per headphone curve. The duplicates' references are moved to the kept preset
    // once every field has been read, so none of them is overwritten afterwards.
    std::vector<std::pair<Uuid, Uuid>> reapuntes;
    for (const Audifono& a : audifonos_) {
        std::vector<Preset> presets = presets_;
        std::vector<std::size_t> suyos;
        for (std::size_t i = 0; i < presets.size(); ++i)
            if (!presets[i].medido && presets[i].aparato && *presets[i].aparato == a.modelo) suyos.push_back(i);
        if (suyos.empty()) {
            presets.push_back(presetNuevo(a));
            fijarPresets(std::move(presets));
            continue;
        }
        const auto conFuente =
            std::find_if(suyos.begin(), suyos.end(), [&](std::size_t i) { return presets[i].fuente.has_value(); });
        const std::size_t elegido = conFuente != suyos.end() ? *conFuente : suyos.front();
        if (!presets[elegido].fuente) presets[elegido].fuente = a.fuente;
        const Uuid nuevo = presets[elegido].id;
        for (auto it = suyos.rbegin(); it != suyos.rend(); ++it) {
            if (*it == elegido) continue;
            reapuntes.emplace_back(presets[*it].id, nuevo);
            presets.erase(presets.begin() + static_cast<std::ptrdiff_t>(*it));
        }
        fijarPresets(std::move(presets));
    }

    {
        std::vector<VolumenDeApp> volumenes = b.volumenPorApp.value_or(std::vector<VolumenDeApp>{});
        std::erase_if(volumenes,
                      [&](const VolumenDeApp& v) { return ahora.segundos - v.ultimaVez.segundos >= treintaDias; });
        fijarVolumenPorApp(std::move(volumenes));
    }

    // A stored shortcut passes the recorder's rules too: a bare letter would be taken from every program.
    {
        std::vector<std::string> descartes;
        fijarAtajos(Atajos::validos(b.atajos.value_or(AtajosPorNombre{}), descartes));
        for (const auto& d : descartes) std::fprintf(stderr, "Zunar: %s\n", d.c_str());
        if (!descartes.empty()) std::fflush(stderr);
    }

    fijarRangoDeLaCurva(b.rangoDeLaCurva ? rangoDesdeCrudo(*b.rangoDeLaCurva).value_or(Rango::sin) : Rango::sin);

    for (const auto& [viejo, nuevo] : reapuntes) reapuntar(viejo, nuevo);

    // Built-in rules get the group of the built-in profile their application was listed with.
    {
        std::vector<Regla> reglas = reglas_;
        bool cambiaron = false;
        for (Regla& r : reglas) {
            if (!r.deFabrica || r.grupo) continue;
            const auto& tabla = ReglasDeCambio::deFabrica();
            const auto it =
                std::find_if(tabla.begin(), tabla.end(), [&](const auto& e) { return e.paquete == r.paquete; });
            const auto antes = cargaGruposDeFabricaGuardados().find(r.paquete);
            r.grupo = it != tabla.end()                                ? it->perfil.id()
                      : antes != cargaGruposDeFabricaGuardados().end() ? std::string(antes->second)
                                                                       : r.perfilId;
            cambiaron = true;
        }
        if (cambiaron) fijarReglas(std::move(reglas));
    }

    apariencia_.fijarMuestra(std::clamp<std::int64_t>(b.muestra, 0, 5));
    apariencia_.fijarTema(Apariencia::temaDesdeCrudo(b.tema).value_or(Apariencia::Tema::sistema));
    apariencia_.fijarCordillera(Apariencia::cordilleraDesdeCrudo(b.cordillera).value_or(Apariencia::Cordillera::viva));
}

Almacen::Preset Almacen::presetNuevo(const Audifono& a) {
    Preset p;
    p.nombre = a.modelo;
    p.aparato = a.modelo;
    p.ganancias = a.ganancias;
    p.creado = a.guardado;
    p.fuente = a.fuente;
    return p;
}

void Almacen::reapuntar(const Uuid& viejo, const Uuid& nuevo) {
    const std::string v = viejo.texto();
    const std::string n = nuevo.texto();

    for (std::size_t i = 0; i < reglas_.size(); ++i) {
        if (reglas_[i].perfilId != v) continue;
        std::vector<Regla> reglas = reglas_;
        reglas[i].perfilId = n;
        fijarReglas(std::move(reglas));
    }
    if (horarioNoche_.perfilId == v) {
        HorarioNoche h = horarioNoche_;
        h.perfilId = n;
        fijarHorarioNoche(std::move(h));
    }
    if (perfilDeLlamadaId_ == v) fijarPerfilDeLlamadaId(n);
    for (const auto& [clave, base] : std::map<std::string, BaseDeSalida>(basesDeSalida_)) {
        if (base.perfilId != v && base.ultimoPerfilId != v) continue;
        BaseDeSalida nueva = base;
        if (nueva.perfilId == v) nueva.perfilId = n;
        if (nueva.ultimoPerfilId == v) nueva.ultimoPerfilId = n;
        auto bases = basesDeSalida_;
        bases[clave] = std::move(nueva);
        fijarBasesDeSalida(std::move(bases));
    }
    if (perfilId_ == v) fijarPerfilId(n);
}

}  // namespace zunar
