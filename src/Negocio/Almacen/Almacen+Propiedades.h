#pragma once
// The store's document, declared once: one line per key, in the order the keys are written.
// Included by Almacen.h inside the class, where the types named here are in scope.
//
// P(campo, Campo, Tipo, porOmision, EnDocumento, leer, escribir): a stored property.
//   campo/Campo   the property's name: getter campo(), setter fijarCampo(), Propiedad::campo,
//                 member campo_, Bulto::campo, and the document key "campo";
//   Tipo          its type in the store; porOmision its value before anything is loaded;
//   EnDocumento   its type in the document (Bulto): std::optional<...> for a key a document may
//                 lack (decoded with Objeto::opcional, written only when present), anything else
//                 for a key it must have (Objeto::requerido);
//   leer/escribir the document reader and writer of the EnDocumento value (Almacen+Json.h).
// A(campo, EnDocumento, porOmision, leer, escribir): a key kept in the document but owned by
//   the appearance object; it has no property here.
//
// What is produced from this list: the Propiedad enum, the members and their defaults, the getters
// and setters (all through escribir()), the Bulto struct, its encoding and strict decoding, the
// copy of the store into a Bulto and loading it back. What loading repairs stays in
// Almacen::aplicar() (seRepara).
// Commas in a type are hidden behind the aliases of Almacen.h; a writer that needs one is wrapped
// in parentheses.
#define ZUNAR_DOCUMENTO_DEL_ALMACEN(P, A)                                                                              \
    P(prendido, Prendido, bool, true, bool, leerBooleano, booleano)                                                    \
    P(perfilId, PerfilId, std::string, {}, std::string, leerTexto, texto)                                              \
    P(curva, Curva, std::vector<double>, {}, std::vector<double>, listaDe(leerGanancia), numeros)                      \
    P(margenManual, MargenManual, std::optional<double>, {}, std::optional<double>, leerDoble, numero)                 \
    P(cambioAutomatico, CambioAutomatico, bool, true, bool, leerBooleano, booleano)                                    \
    P(presets, Presets, std::vector<Preset>, {}, std::vector<Preset>, listaDe(leerRegistro<Preset>),                   \
      registros<Preset>)                                                                                               \
    P(reglas, Reglas, std::vector<Regla>, {}, std::vector<Regla>, listaDe(leerRegistro<Regla>), registros<Regla>)      \
    P(curvasPorAparato, CurvasPorAparato, CurvasPorUid, {}, CurvasPorUid, mapaDe(leerRegistro<CurvaDeAparato>),        \
      registrosPorClave<CurvaDeAparato>)                                                                               \
    P(arrancarAlIniciarSesion, ArrancarAlIniciarSesion, bool, false, bool, leerBooleano, booleano)                     \
    A(muestra, std::int64_t, 0, leerEntero, entero)                                                                    \
    A(tema, std::string, {}, leerTexto, texto)                                                                         \
    A(cordillera, std::string, {}, leerTexto, texto)                                                                   \
    P(filtros, Filtros, std::vector<Filtro>, {}, std::optional<std::vector<Filtro>>, listaDe(leerFiltro),              \
      ([](auto& e, const auto& v) { lista(e, v, escribirFiltro); }))                                                   \
    P(audifonos, Audifonos, std::vector<Audifono>, {}, std::optional<std::vector<Audifono>>,                           \
      listaDe(leerRegistro<Audifono>), registros<Audifono>)                                                            \
    P(avisoAlCambiar, AvisoAlCambiar, bool, true, std::optional<bool>, leerBooleano, booleano)                         \
    P(cruceMs, CruceMs, std::int64_t, 200, std::optional<std::int64_t>, leerEntero, entero)                            \
    P(iconoDeBarra, IconoDeBarra, std::string, "marca", std::optional<std::string>, leerTexto, texto)                  \
    P(buscarActualizaciones, BuscarActualizaciones, bool, true, std::optional<bool>, leerBooleano, booleano)           \
    P(horarioNoche, HorarioNoche, HorarioNoche, {}, std::optional<HorarioNoche>, leerRegistro<HorarioNoche>,           \
      escribirRegistro<HorarioNoche>)                                                                                  \
    P(salidasConocidas, SalidasConocidas, std::vector<SalidaConocida>, {}, std::optional<std::vector<SalidaConocida>>, \
      listaDe(leerRegistro<SalidaConocida>), registros<SalidaConocida>)                                                \
    P(volumenPorApp, VolumenPorApp, std::vector<VolumenDeApp>, {}, std::optional<std::vector<VolumenDeApp>>,           \
      listaDe(leerRegistro<VolumenDeApp>), registros<VolumenDeApp>)                                                    \
    P(idioma, Idioma, std::optional<std::string>, {}, std::optional<std::string>, leerTexto, texto)                    \
    P(ordenDeGrupos, OrdenDeGrupos, std::vector<std::string>, {}, std::optional<std::vector<std::string>>,             \
      listaDe(leerTexto), textos)                                                                                      \
    P(perfilDeLlamadaId, PerfilDeLlamadaId, std::optional<std::string>, {}, std::optional<std::string>, leerTexto,     \
      texto)                                                                                                           \
    P(bajarEnLlamadaA, BajarEnLlamadaA, double, 0.2, double, leerDoble, numero)                                        \
    P(vozDeLaJunta, VozDeLaJunta, std::int64_t, 1, std::optional<std::int64_t>, leerEntero, entero)                    \
    P(widgetsPuedenCambiar, WidgetsPuedenCambiar, bool, false, std::optional<bool>, leerBooleano, booleano)            \
    P(formatoDeGrabacion, FormatoDeGrabacion, std::string, "alac", std::optional<std::string>, leerTexto, texto)       \
    P(sonoridadBaja, SonoridadBaja, double, 0, std::optional<double>, leerDoble, numero)                               \
    P(crossfeed, Crossfeed, double, 0, std::optional<double>, leerDoble, numero)                                       \
    P(crossfeedSoloAudifonos, CrossfeedSoloAudifonos, bool, true, std::optional<bool>, leerBooleano, booleano)         \
    P(teclasDeVolumen, TeclasDeVolumen, bool, true, std::optional<bool>, leerBooleano, booleano)                       \
    P(volumenPropio, VolumenPropio, double, 1.0, std::optional<double>, leerDoble, numero)                             \
    P(impulso, Impulso, std::optional<std::string>, {}, std::optional<std::string>, leerTexto, texto)                  \
    P(fuentePorGrupo, FuentePorGrupo, FuentesPorSalida, {}, std::optional<FuentesPorSalida>,                           \
      mapaDe(mapaDe(leerFuente)), ([](auto& e, const auto& m) { mapa(e, m, fuentesPorGrupo); }))                       \
    P(subirAlColgar, SubirAlColgar, bool, true, std::optional<bool>, leerBooleano, booleano)                           \
    P(focoAlIPhone, FocoAlIPhone, bool, false, std::optional<bool>, leerBooleano, booleano)                            \
    P(noBajarEnLlamada, NoBajarEnLlamada, std::vector<std::string>, {}, std::optional<std::vector<std::string>>,       \
      listaDe(leerTexto), textos)                                                                                      \
    P(atajos, Atajos, AtajosPorNombre, {}, std::optional<AtajosPorNombre>, mapaDe(leerRegistro<AtajoGuardado>),        \
      registrosPorClave<AtajoGuardado>)                                                                                \
    P(basesDeSalida, BasesDeSalida, BasesPorClave, {}, std::optional<BasesPorClave>,                                   \
      mapaDe(leerRegistro<BaseDeSalida>), registrosPorClave<BaseDeSalida>)                                             \
    P(reunionesExtra, ReunionesExtra, std::vector<std::string>, {}, std::optional<std::vector<std::string>>,           \
      listaDe(leerTexto), textos)                                                                                      \
    P(reunionesQuitadas, ReunionesQuitadas, std::vector<std::string>, {}, std::optional<std::vector<std::string>>,     \
      listaDe(leerTexto), textos)                                                                                      \
    P(rangoDeLaCurva, RangoDeLaCurva, Rango, Rango::sin, std::optional<std::string>, leerTexto, texto)                 \
    P(emparejar, Emparejar, bool, false, std::optional<bool>, leerBooleano, booleano)                                  \
    P(referenciaLUFS, ReferenciaLUFS, double, -18.0, std::optional<double>, leerDoble, numero)                         \
    P(rutasPorApp, RutasPorApp, TextosPorClave, {}, std::optional<TextosPorClave>, mapaDe(leerTexto), textosPorClave)  \
    P(perfilPorRuta, PerfilPorRuta, TextosPorClave, {}, std::optional<TextosPorClave>, mapaDe(leerTexto),              \
      textosPorClave)                                                                                                  \
    P(salidaDeReunion, SalidaDeReunion, std::optional<std::string>, {}, std::optional<std::string>, leerTexto, texto) \
    P(ultimaSalida, UltimaSalida, std::optional<std::string>, {}, std::optional<std::string>, leerTexto, texto)

// Expansions used by Almacen.h and the Almacen*.cpp files.
#define ZUNAR_NADA(...)
#define ZUNAR_ENUMERAR(campo, ...) campo,
#define ZUNAR_DECLARAR(campo, Campo, Tipo, ...) \
    Tipo campo() const { return campo##_; }     \
    void fijar##Campo(Tipo v);
#define ZUNAR_MIEMBRO(campo, Campo, Tipo, porOmision, ...) Tipo campo##_ = porOmision;
#define ZUNAR_EN_BULTO(campo, Campo, Tipo, porOmision, EnDocumento, ...) \
    EnDocumento campo = inicialEnDocumento<EnDocumento, Tipo>([]() -> Tipo { return porOmision; });
#define ZUNAR_EN_BULTO_AJENO(campo, EnDocumento, porOmision, ...) EnDocumento campo = porOmision;
