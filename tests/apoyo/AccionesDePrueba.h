/*
 * Stands in for the real screen actions and records each call as one line of text, so that a test
 * can compare what a screen asked for, and in what order. The overrides turn their arguments into
 * printable values and pass them to anotar, which joins them to the action's name and appends the
 * line to `llamadas`. Nothing is carried out and no other state is kept, so a screen sees no
 * effect from what it asks.
 */
#pragma once
// Screen actions that only write down each call with its values, in order.
#include "Pantallas/Comun/Acciones.h"

#include <sstream>
#include <string>
#include <vector>

namespace zunar::pruebas {

class AccionesDePrueba : public Acciones {
public:
    // Grows with each call and is not emptied by this class; a test interested only in later calls
    // has to clear it first.
    std::vector<std::string> llamadas;

    // Only the id is written, so a difference in any other part of the profile does not show.
    void elegir(const Perfil& p) override { anotar("elegir", p.id()); }
    void mover(int banda, double a) override { anotar("mover", banda, a); }
    void fijar(GrupoDeCanales g, FuenteDeGrupo f) override {
        // The profile's id follows the source after a colon, and only when there is one, so a
        // source without a profile leaves no trailing colon.
        anotar("fijar", crudo(g), FuenteDeGrupo::crudo(f.cual()) + (f.perfilId().empty() ? "" : ":" + f.perfilId()));
    }
    void fijarPrendido(bool v) override { anotar("fijarPrendido", v); }
    void fijarComparando(bool v) override { anotar("fijarComparando", v); }
    void fijarVolumen(double v) override { anotar("fijarVolumen", v); }
    void fijarRango(Rango v) override { anotar("fijarRango", crudo(v)); }
    void fijarBandaActiva(int v) override { anotar("fijarBandaActiva", v); }
    void fijarMargenManual(std::optional<double> v) override {
        // The two branches are separate calls because a number and a word have no common type for
        // a single conditional argument. The word keeps a call with an empty value visible in the
        // list.
        v ? anotar("fijarMargenManual", *v) : anotar("fijarMargenManual", "ninguno");
    }
    void fijarGrupoEnEdicion(std::optional<GrupoDeCanales> v) override {
        anotar("fijarGrupoEnEdicion", v ? std::string(crudo(*v)) : std::string("ninguno"));
    }
    void descartarPropuesta() override { anotar("descartarPropuesta"); }
    void elegirSalida(std::uint32_t id) override { anotar("elegirSalida", id); }
    void fijarMenu(std::optional<Menu::Cual> v) override {
        // Written as the enumerator's number, so expected lines change if the enumeration is
        // reordered.
        v ? anotar("fijarMenu", static_cast<int>(*v)) : anotar("fijarMenu", "ninguno");
    }
    void fijarReglaEnEdicion(std::optional<std::string> v) override {
        anotar("fijarReglaEnEdicion", v ? *v : std::string("ninguno"));
    }
    void apuntarRegla(const Uuid& regla, const std::string& perfilId) override {
        anotar("apuntarRegla", regla.texto(), perfilId);
    }
    void fijarSeccionDeAjustesPedida(std::optional<VentanaAjustes::Seccion> v) override {
        v ? anotar("fijarSeccionDeAjustesPedida", static_cast<int>(*v))
          : anotar("fijarSeccionDeAjustesPedida", "ninguno");
    }
    void abrirAjustes() override { anotar("abrirAjustes"); }
    void aceptarPropuesta() override { anotar("aceptarPropuesta"); }
    void detenerMedidor() override { anotar("detenerMedidor"); }
    void fijarHoja(std::optional<Hoja::Cual> v) override {
        // Indexed by the number of `tipo`, so the names must follow the order of that enumeration,
        // one for each value: 1 gives "editarFiltro". A value without a name here would read past
        // the end.
        static const char* const nombres[] = {"borrarPreset",  "editarFiltro",   "renombrarPreset", "curvaDeAudifono",
                                              "guardarPreset", "nuevaRegla",     "buscarAudifonos", "olvidarSalida",
                                              "nuevoFiltro",   "nombrarMedicion"};
        // anotar returns void, so its call can be returned from a void function; leaving here
        // keeps the lines below from dereferencing an empty optional.
        if (!v) return anotar("fijarHoja", "ninguna");
        const char* nombre = nombres[static_cast<int>(v->tipo)];
        // The id is added only when the sheet has one, so the line has either one value or two.
        v->id ? anotar("fijarHoja", nombre, v->id->texto()) : anotar("fijarHoja", nombre);
    }
    void importarCurva() override { anotar("importarCurva"); }
    void duplicar(const Uuid& preset) override { anotar("duplicar", preset.texto()); }
    void exportar(const Uuid& preset) override { anotar("exportar", preset.texto()); }
    void usar(const Almacen::Audifono& audifono) override { anotar("usar", audifono.modelo); }
    void olvidar(const Uuid& audifono) override { anotar("olvidar", audifono.texto()); }
    void fijarCambioAutomatico(bool v) override { anotar("fijarCambioAutomatico", v); }
    void guardarBase(const std::optional<std::string>& uid, const std::string& nombre,
                     const Almacen::BaseDeSalida& b) override {
        // Absent values are written as "ninguno" and not skipped, which keeps each remaining value
        // in the same position of the line.
        anotar("guardarBase", uid.value_or("ninguno"), nombre, Almacen::BaseDeSalida::crudo(b.modo),
               b.perfilId.value_or("ninguno"), b.activa, b.ultimoPerfilId.value_or("ninguno"));
    }
    void ponerPerfilAutomatico(const Perfil& perfil, const std::string& razon) override {
        anotar("ponerPerfilAutomatico", perfil.id(), razon);
    }
    void activarGrupo(const std::string& clave, bool activa) override { anotar("activarGrupo", clave, activa); }
    void quitarGrupo(const std::string& clave) override { anotar("quitarGrupo", clave); }
    void moverGrupo(const std::string& clave, std::int64_t a) override { anotar("moverGrupo", clave, a); }
    void fijarHorarioNoche(const Almacen::HorarioNoche& h) override {
        anotar("fijarHorarioNoche", h.activo, h.desde, h.hasta, h.perfilId.value_or("ninguno"));
    }
    void ponerPerfilAlGrupo(const std::string& perfilId, const std::string& clave) override {
        anotar("ponerPerfilAlGrupo", perfilId, clave);
    }
    void fijarPerfilDeLlamadaId(std::optional<std::string> id) override {
        anotar("fijarPerfilDeLlamadaId", id.value_or("ninguno"));
    }
    void revisarReglas() override { anotar("revisarReglas"); }
    void fijarBajarEnLlamadaA(double v) override { anotar("fijarBajarEnLlamadaA", v); }
    void fijarVozDeLaJunta(std::int64_t v) override { anotar("fijarVozDeLaJunta", v); }
    void fijarSubirAlColgar(bool v) override { anotar("fijarSubirAlColgar", v); }
    void fijarFocoAlIPhone(bool v) override { anotar("fijarFocoAlIPhone", v); }
    void fijarSalidaDeReunion(std::optional<std::string> uid) override {
        // The word for an empty value is "ninguna" here and in fijarHoja, but "ninguno" in the
        // other actions; expected lines must use the matching one.
        anotar("fijarSalidaDeReunion", uid.value_or("ninguna"));
    }
    void contarComoReunion(const std::string& paquete, bool cuenta) override {
        anotar("contarComoReunion", paquete, cuenta);
    }
    void revisarLaLlamada() override { anotar("revisarLaLlamada"); }
    void ponerElArregloDeLaJunta() override { anotar("ponerElArregloDeLaJunta"); }
    void aplicarMezcla() override { anotar("aplicarMezcla"); }

private:
    // "nombre v1 v2 …"
    template <class... T>
    void anotar(const char* nombre, const T&... valores) {
        // Doubles take the stream's default of six significant digits: 0.1234567 is written as
        // 0.123457 and 1.0 as 1, so calls that differ only beyond that look equal. Values are not
        // quoted, so a name with a space in it reads like two values.
        std::ostringstream s;
        s << std::boolalpha << nombre;
        ((s << ' ' << valores), ...);
        // An action without values, such as abrirAjustes, leaves just its name, because the fold
        // above adds nothing for an empty pack.
        llamadas.push_back(s.str());
    }
};

}  // namespace zunar::pruebas
