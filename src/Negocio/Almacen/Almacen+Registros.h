#pragma once
// The store's records, declared once: one line per field, in the order the fields are written.
// Included by Almacen.h, which expands each list inside the record's struct.
//
// C(campo, Tipo, porOmision, leer, escribir): a field of a record.
//   campo        the member and its key in the record's JSON object;
//   Tipo         its type; a std::optional field is a key the object may lack (written only when
//                present), any other a key it must have;
//   porOmision   its value in a record made in the program;
//   leer/escribir the document reader and writer of the value (Almacen+Json.h).
//
// What is produced from these lists: the members and their defaults, each record's JSON form and
// its strict reading, equality's companions (hashing) and the check that the document can hold it
// (Almacen+Registros.cpp). Commas in a type are hidden behind the aliases of Almacen.h.

// Preset: aparato is the output it belongs to, or the headphone model; medido the room
// measurement it was made from; curvasPorGrupo and origenesPorGrupo are by group raw name; fuente
// the headphone-database source; an absent automatico reads as true where it is used; rango a Rango
// raw text, kept as text.
#define ZUNAR_CAMPOS_DE_PRESET(C)                                                                             \
    C(id, Uuid, Uuid::aleatorio(), leerUuid, uuid)                                                            \
    C(nombre, std::string, {}, leerTexto, texto)                                                              \
    C(ganancias, std::vector<double>, {}, listaDe(leerGanancia), numeros)                                     \
    C(aparato, std::optional<std::string>, {}, leerTexto, texto)                                              \
    C(creado, Fecha, Fecha::ahora(), leerFecha, fecha)                                                        \
    C(pasoAltosHz, std::optional<double>, {}, leerDoble, numero)                                              \
    C(medido, std::optional<Fecha>, {}, leerFecha, fecha)                                                     \
    C(posiciones, std::optional<std::int64_t>, {}, leerEntero, entero)                                        \
    C(antes, std::optional<double>, {}, leerDoble, numero)                                                    \
    C(despues, std::optional<double>, {}, leerDoble, numero)                                                  \
    C(curvasPorGrupo, std::optional<GananciasPorClave>, {}, mapaDe(listaDe(leerGanancia)), gananciasPorClave) \
    C(origenesPorGrupo, std::optional<TextosPorClave>, {}, mapaDe(leerTexto), textosPorClave)                 \
    C(fuente, std::optional<std::string>, {}, leerTexto, texto)                                               \
    C(rig, std::optional<std::string>, {}, leerTexto, texto)                                                  \
    C(objetivo, std::optional<std::int64_t>, {}, leerEntero, entero)                                          \
    C(intensidad, std::optional<std::int64_t>, {}, leerEntero, entero)                                        \
    C(automatico, std::optional<bool>, {}, leerBooleano, booleano)                                            \
    C(rango, std::optional<std::string>, {}, leerTexto, texto)

// Regla: creada is absent on built-in rules; grupo, on built-in rules, the built-in profile it was
// made for.
#define ZUNAR_CAMPOS_DE_REGLA(C)                          \
    C(id, Uuid, Uuid::aleatorio(), leerUuid, uuid)        \
    C(paquete, std::string, {}, leerTexto, texto)         \
    C(nombreVisible, std::string, {}, leerTexto, texto)   \
    C(perfilId, std::string, {}, leerTexto, texto)        \
    C(activa, bool, true, leerBooleano, booleano)         \
    C(deFabrica, bool, false, leerBooleano, booleano)     \
    C(creada, std::optional<Fecha>, {}, leerFecha, fecha) \
    C(grupo, std::optional<std::string>, {}, leerTexto, texto)

// HorarioNoche: the hour night begins, the hour it ends (exclusive), and its profile (absent: the
// built-in night profile).
#define ZUNAR_CAMPOS_DE_HORARIO_NOCHE(C)           \
    C(activo, bool, true, leerBooleano, booleano)  \
    C(desde, std::int64_t, 23, leerEntero, entero) \
    C(hasta, std::int64_t, 7, leerEntero, entero)  \
    C(perfilId, std::optional<std::string>, {}, leerTexto, texto)

// BaseDeSalida: perfilId for mode preset, ultimoPerfilId for mode ultimo.
#define ZUNAR_CAMPOS_DE_BASE_DE_SALIDA(C)                         \
    C(modo, Modo, Modo::ultimo, leerModoDeBase, modoDeBase)       \
    C(perfilId, std::optional<std::string>, {}, leerTexto, texto) \
    C(activa, bool, true, leerBooleano, booleano)                 \
    C(ultimoPerfilId, std::optional<std::string>, {}, leerTexto, texto)

// SalidaConocida: icono is an Icono raw text, never interpreted here.
#define ZUNAR_CAMPOS_DE_SALIDA_CONOCIDA(C)       \
    C(uid, std::string, {}, leerTexto, texto)    \
    C(nombre, std::string, {}, leerTexto, texto) \
    C(clase, std::string, {}, leerTexto, texto)  \
    C(icono, std::string, {}, leerTexto, texto)  \
    C(ultimaVez, Fecha, Fecha::ahora(), leerFecha, fecha)

// VolumenDeApp: clave is the bundle identifier, or "exec:" and the process name; fija, present and
// true, leaves the application out of loudness matching; desvio is its loudness offset in dB.
#define ZUNAR_CAMPOS_DE_VOLUMEN_DE_APP(C)                    \
    C(clave, std::string, {}, leerTexto, texto)              \
    C(nombre, std::string, {}, leerTexto, texto)             \
    C(nivel, double, 1.0, leerDoble, numero)                 \
    C(silenciada, bool, false, leerBooleano, booleano)       \
    C(ultimaVez, Fecha, Fecha::ahora(), leerFecha, fecha)    \
    C(fija, std::optional<bool>, {}, leerBooleano, booleano) \
    C(desvio, std::optional<double>, {}, leerDoble, numero)

#define ZUNAR_CAMPOS_DE_AUDIFONO(C)                                       \
    C(id, Uuid, Uuid::aleatorio(), leerUuid, uuid)                        \
    C(modelo, std::string, {}, leerTexto, texto)                          \
    C(fuente, std::string, {}, leerTexto, texto)                          \
    C(ganancias, std::vector<double>, {}, listaDe(leerGanancia), numeros) \
    C(preamp, double, 0, leerDoble, numero)                               \
    C(guardado, Fecha, Fecha::ahora(), leerFecha, fecha)

#define ZUNAR_CAMPOS_DE_CURVA_DE_APARATO(C)                                                 \
    C(uid, std::string, {}, leerTexto, texto)                                               \
    C(nombre, std::string, {}, leerTexto, texto)                                            \
    C(ganancias, std::vector<double>, {}, listaDe(leerGanancia), numeros)                   \
    C(pasoAltosHz, std::optional<double>, {}, leerDoble, numero)                            \
    C(medido, std::optional<Fecha>, {}, leerFecha, fecha)                                   \
    C(antes, double, 0, leerDoble, numero)                                                  \
    C(despues, double, 0, leerDoble, numero)                                                \
    C(posiciones, std::int64_t, 0, leerEntero, entero)                                      \
    C(bandasMudas, std::vector<std::int64_t>, {}, listaDe(leerEntero), enteros)             \
    C(respuestaMedida, std::optional<std::vector<double>>, {}, listaDe(leerDoble), numeros) \
    C(lugar, std::optional<std::string>, {}, leerTexto, texto)

// AtajoGuardado: a virtual key code and the raw modifier flags.
#define ZUNAR_CAMPOS_DE_ATAJO_GUARDADO(C)                      \
    C(codigo, std::uint16_t, 0, leerEntero16SinSigno, natural) \
    C(modificadores, std::uint64_t, 0, leerEntero64SinSigno, natural)

// Every record with its list of fields.
#define ZUNAR_REGISTROS_DEL_ALMACEN(R)                  \
    R(Preset, ZUNAR_CAMPOS_DE_PRESET)                   \
    R(Regla, ZUNAR_CAMPOS_DE_REGLA)                     \
    R(HorarioNoche, ZUNAR_CAMPOS_DE_HORARIO_NOCHE)      \
    R(BaseDeSalida, ZUNAR_CAMPOS_DE_BASE_DE_SALIDA)     \
    R(SalidaConocida, ZUNAR_CAMPOS_DE_SALIDA_CONOCIDA)  \
    R(VolumenDeApp, ZUNAR_CAMPOS_DE_VOLUMEN_DE_APP)     \
    R(Audifono, ZUNAR_CAMPOS_DE_AUDIFONO)               \
    R(CurvaDeAparato, ZUNAR_CAMPOS_DE_CURVA_DE_APARATO) \
    R(AtajoGuardado, ZUNAR_CAMPOS_DE_ATAJO_GUARDADO)

// Expansions used by Almacen.h.
#define ZUNAR_CAMPO(campo, Tipo, porOmision, ...) Tipo campo = porOmision;
// What every record has besides its fields: its JSON form (reading throws Ilegible) and equality.
#define ZUNAR_REGISTRO(Registro)                                \
    nlohmann::ordered_json aJson() const;                       \
    static Registro desdeJson(const nlohmann::ordered_json& j); \
    friend bool operator==(const Registro&, const Registro&) = default;
