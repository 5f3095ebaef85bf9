#pragma once
// The controller's observed fields, declared once: one line per field, in declaration order.
// Included by ZunarFacade.h inside the class, where the types named here are in scope.
//
// O(campo, Campo, Tipo, porOmision, despues): an observed field.
//   campo/Campo  the field's name: getter campo(), setter fijarCampo(), Campo::campo, member campo_;
//   Tipo         its type; porOmision its value at construction;
//   despues      the follow-up the setter runs after storing, on every write, as despues(antes,
//                cambio): `nada`, or a member that acts on every write or only when `cambio`.
// Every setter goes through escribir(): an equal value is stored silently, a different one between
// vaACambiar and cambio, the follow-up inside; a value with a number that is not finite is refused.
#define ZUNAR_CAMPOS_DEL_CONTROLADOR(O)                                                                  \
    O(seccionDeAjustesPedida, SeccionDeAjustesPedida, std::optional<VentanaAjustes::Seccion>, {}, nada)  \
    O(fallaDelMotor, FallaDelMotor, std::optional<std::string>, {}, nada)                                \
    O(listaDeSalidas, ListaDeSalidas, std::vector<SalidaVisible>, {}, nada)                              \
    O(reparto, Reparto, RepartoVisible, {}, nada)                                                        \
    O(perfilesEnRutas, PerfilesEnRutas, PerfilesPorUid, {}, nada)                                        \
    O(volumenesDeSalidas, VolumenesDeSalidas, VolumenesPorUid, {}, nada)                                 \
    O(espectro, Espectro, std::vector<Fila>, {}, nada)                                                   \
    O(niveles, Niveles, std::vector<double>, {}, nada)                                                   \
    O(motorAndando, MotorAndando, bool, false, nada)                                                     \
    O(recortando, Recortando, bool, false, nada)                                                         \
    O(prendido, Prendido, bool, true, trasPrendido)                                                      \
    O(comparando, Comparando, bool, false, empujarSiempre)                                               \
    O(formatoDeGrabacion, FormatoDeGrabacion, Grabadora::Formato, Grabadora::Formato::flac, trasFormato) \
    O(volumen, Volumen, double, 0.62, trasVolumen)                                                       \
    O(volumenPropio, VolumenPropio, double, 1.0, trasVolumenPropio)                                      \
    O(mudoPropio, MudoPropio, bool, false, nada)                                                         \
    O(salida, Salida, std::string, kAltavozDeMuestra, trasSalida)                                        \
    O(cambioAutomatico, CambioAutomatico, bool, true, recordarSiempre)                                   \
    O(perfil, Perfil, Perfil, Perfil::voz(), nada)                                                       \
    O(ganancias, Ganancias, std::vector<double>, Perfil::voz().ganancias(), empujarYRecordar)            \
    O(fallaDelImpulso, FallaDelImpulso, std::optional<std::string>, {}, nada)                            \
    O(fuenteDeGrupo, FuenteDeGrupo, FuentesPorGrupo, {}, empujarSiCambia)                                \
    O(grupoEnEdicion, GrupoEnEdicion, std::optional<GrupoDeCanales>, {}, nada)                           \
    O(repartoDeCanales, RepartoDeCanales, RepartoDeCanales, RepartoDeCanales::estereo(), nada)           \
    O(origenDeGrupo, OrigenDeGrupo, NombresPorGrupo, {}, nada)                                           \
    O(rango, Rango, Rango, Rango::sin, empujarYRecordarSiCambia)                                         \
    O(filtros, Filtros, std::vector<Filtro>, {}, empujarYRecordar)                                       \
    O(filtroActivo, FiltroActivo, std::optional<Uuid>, {}, nada)                                         \
    O(bandaActiva, BandaActiva, int, 21, nada)                                                           \
    O(margenManual, MargenManual, std::optional<double>, {}, empujarYRecordar)                           \
    O(origen, Origen, OrigenDelPerfil, origenDeMuestra(), nada)                                          \
    O(appSonando, AppSonando, std::optional<std::string>, std::string("Microsoft Teams"), nada)          \
    O(enLlamada, EnLlamada, bool, true, nada)                                                            \
    O(medidoALaFuerza, MedidoALaFuerza, bool, true, nada)                                                \
    O(pasoAltosProvisional, PasoAltosProvisional, std::optional<double>, {}, empujarSiempre)             \
    O(propuesta, Propuesta, std::optional<PropuestaDeRegla>, {}, nada)                                   \
    O(hoja, Hoja, std::optional<Hoja::Cual>, {}, nada)                                                   \
    O(menu, Menu, std::optional<Menu::Cual>, {}, nada)                                                   \
    O(presetEnMenu, PresetEnMenu, std::optional<Uuid>, {}, nada)                                         \
    O(audifonoEnMenu, AudifonoEnMenu, std::optional<Uuid>, {}, nada)                                     \
    O(busquedaDeAudifonos, BusquedaDeAudifonos, std::string, {}, nada)                                   \
    O(reglaEnEdicion, ReglaEnEdicion, std::optional<std::string>, {}, nada)                              \
    O(dialogo, Dialogo, std::optional<Dialogo::Cual>, {}, nada)                                          \
    O(panelDelPermiso, PanelDelPermiso, Permisos::Panel, Permisos::Panel::audio, nada)                   \
    O(irAlResultado, IrAlResultado, bool, false, nada)                                                   \
    O(irAMedir, IrAMedir, bool, false, nada)

#define ZUNAR_CAMPO_ENUMERAR(campo, ...) campo,
#define ZUNAR_CAMPO_DECLARAR(campo, Campo, Tipo, ...) \
    const Tipo& campo() const { return campo##_; }    \
    void fijar##Campo(Tipo v);
#define ZUNAR_CAMPO_MIEMBRO(campo, Campo, Tipo, porOmision, ...) Tipo campo##_ = porOmision;
