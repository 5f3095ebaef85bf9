// The stored records: their JSON form, equality and hashing, and the age texts.
#include "Negocio/Almacen/AlmacenDePrueba.h"

#include <QDateTime>

#include <cmath>

namespace zunar::pruebas {
namespace {

// Checks the stored records on their own, without opening a store: JSON is read with desdeJson and
// written back with aJson, and ages are turned into text by cuando(). The age tests build dates
// relative to a fixed test instant and pass that same instant to cuando(), so the results do not
// depend on the day the tests run. The last test ties std::hash to operator==, which unordered
// containers rely on.
class AlmacenRegistrosPrueba : public EntornoDeAlmacen {
protected:
    // The same local clock time, n calendar days away from the test's now (negative: ahead).
    static Almacen::Fecha diasCalendarioAntes(int n, double segundosExtra = 0) {
        const QDateTime ahora = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(kUnixDePrueba));
        // addDays works on the calendar and keeps the local clock time, so a span that crosses a
        // clock change may last 23 or 25 hours. Subtracting n times 86400 seconds could then fall
        // an hour short of n days and give the text for n - 1. A positive segundosExtra makes the
        // date later, so the record gets younger.
        const QDateTime antes = ahora.addDays(-n);
        return Almacen::Fecha::desdeUnix(static_cast<double>(antes.toSecsSinceEpoch()) + segundosExtra);
    }
    static Almacen::Fecha ahora() { return Almacen::Fecha{kAhoraDesde2001}; }
};

TEST_F(AlmacenRegistrosPrueba, UnPresetConSoloLoRequeridoSeEscribeConEsasCuatroClaves) {
    const Json j = Json::parse(R"({"id": "9e1f2a3b-4c5d-4e6f-8a9b-0c1d2e3f4a5b", "nombre": "Mío",
                                  "ganancias": [1, 2.5], "creado": 12.5})");
    const auto p = Almacen::Preset::desdeJson(j);
    EXPECT_FALSE(p.esMedicion());
    const Json vuelta = p.aJson();
    // The id was read in lower case and comes back in upper case. The JSON library compares
    // numbers by value, so 1 and 1.0 are equal here. Comparing whole objects also proves that no
    // optional key was added.
    EXPECT_EQ(vuelta, Json::parse(R"({"id": "9E1F2A3B-4C5D-4E6F-8A9B-0C1D2E3F4A5B", "nombre": "Mío",
                                     "ganancias": [1.0, 2.5], "creado": 12.5})"));
}

TEST_F(AlmacenRegistrosPrueba, LosOpcionalesAusentesONullNoSeEscriben) {
    const Json j = Json::parse(R"({"uid": "u", "nombre": "n", "ganancias": [], "antes": 1, "despues": 2,
                                  "posiciones": 3, "bandasMudas": [4], "lugar": null})");
    const auto c = Almacen::CurvaDeAparato::desdeJson(j);
    // respuestaMedida and medido are missing from the input while lugar is an explicit null; both
    // forms read as an empty optional.
    EXPECT_EQ(c.respuestaMedida, std::nullopt);
    EXPECT_EQ(c.lugar, std::nullopt);
    EXPECT_EQ(c.medido, std::nullopt);
    EXPECT_FALSE(c.aJson().contains("lugar"));

    const auto r = Almacen::Regla::desdeJson(Json::parse(
        R"({"id": "9E1F2A3B-4C5D-4E6F-8A9B-0C1D2E3F4A5B", "paquete": "p", "nombreVisible": "P",
            "perfilId": "voz", "activa": false, "deFabrica": false})"));
    EXPECT_EQ(r.creada, std::nullopt);
    EXPECT_EQ(r.grupo, std::nullopt);
    // deFabrica is false in this rule, so the text follows from the missing date and not from the
    // flag.
    EXPECT_EQ(r.cuando(ahora()), "de fábrica");
}

TEST_F(AlmacenRegistrosPrueba, ElModoDeUnaBaseSeLeeExacto) {
    for (const auto& [texto, bien] : std::vector<std::pair<std::string, bool>>{{"ultimo", true},
                                                                               {"noCambiar", true},
                                                                               {"preset", true},
                                                                               {"Ultimo", false},
                                                                               {"nocambiar", false},
                                                                               {"", false}}) {
        Json j = {{"modo", texto}, {"activa", true}};
        if (bien) {
            EXPECT_EQ(Almacen::BaseDeSalida::crudo(Almacen::BaseDeSalida::desdeJson(j).modo), texto);
        } else {
            // A spelling that differs in case, or an empty one, throws instead of falling back to
            // some default mode.
            EXPECT_THROW(Almacen::BaseDeSalida::desdeJson(j), Almacen::Ilegible) << texto;
        }
    }
}

TEST_F(AlmacenRegistrosPrueba, LaEdadDeUnaReglaSeCuentaEnDiasCompletos) {
    // What counts is full days elapsed, not a change of date: 23 hours ago is still today even if
    // midnight lies in between. From 30 days on, the count is divided by 30 and cut down, so 59
    // gives one month, 60 gives 2 and 400 gives 13.
    const std::vector<std::pair<Almacen::Fecha, std::string>> casos = {
        {diasCalendarioAntes(0), "aprendida hoy"},
        {Almacen::Fecha{kAhoraDesde2001 - 23 * 3600.0}, "aprendida hoy"},
        {diasCalendarioAntes(1), "aprendida ayer"},
        {diasCalendarioAntes(2), "aprendida hace 2 días"},
        {diasCalendarioAntes(29), "aprendida hace 29 días"},
        {diasCalendarioAntes(30), "aprendida hace un mes"},
        {diasCalendarioAntes(59), "aprendida hace un mes"},
        {diasCalendarioAntes(60), "aprendida hace 2 meses"},
        {diasCalendarioAntes(400), "aprendida hace 13 meses"},
        {diasCalendarioAntes(-1), "aprendida hoy"},  // a date ahead of the clock
        {diasCalendarioAntes(30, 1.0), "aprendida hace 29 días"},  // one second short of 30 days
    };
    for (const auto& [creada, texto] : casos) {
        Almacen::Regla r{.paquete = "p", .creada = creada};
        EXPECT_EQ(r.cuando(ahora()), texto) << creada.segundos;
    }
}

TEST_F(AlmacenRegistrosPrueba, LaEdadDeUnaMedicion) {
    // Months follow the same division by 30, so 364 days give 12, but from 365 days on a single
    // text replaces the count. Rules have no such limit: 400 days read as 13 months there.
    const std::vector<std::pair<std::optional<Almacen::Fecha>, std::string>> casos = {
        {std::nullopt, "sin fecha"},
        {Almacen::Fecha{kAhoraDesde2001 - 23 * 3600.0}, "Medido hoy"},
        {diasCalendarioAntes(1), "Medido ayer"},
        {diasCalendarioAntes(15), "Medido hace 15 días"},
        {diasCalendarioAntes(30), "Medido hace un mes"},
        {diasCalendarioAntes(59), "Medido hace un mes"},
        {diasCalendarioAntes(60), "Medido hace 2 meses"},
        {diasCalendarioAntes(364), "Medido hace 12 meses"},
        {diasCalendarioAntes(365), "Medido hace más de un año"},
        // A date ahead of the clock reads today, as in the menus.
        {diasCalendarioAntes(-1), "Medido hoy"},
        {diasCalendarioAntes(-400), "Medido hoy"},
    };
    for (const auto& [medido, texto] : casos) {
        Almacen::CurvaDeAparato c{.uid = "u", .nombre = "n", .ganancias = {}, .medido = medido};
        EXPECT_EQ(c.cuando(ahora()), texto);
    }
}

TEST_F(AlmacenRegistrosPrueba, ElHashCoincideConLaIgualdad) {
    const Json fixture = completo();
    for (const auto& p : fixture["presets"]) {
        // Parsing the same JSON twice gives two separate objects, so equality and hash have to
        // come from the contents.
        const auto a = Almacen::Preset::desdeJson(p);
        const auto b = Almacen::Preset::desdeJson(p);
        EXPECT_EQ(a, b);
        EXPECT_EQ(std::hash<Almacen::Preset>{}(a), std::hash<Almacen::Preset>{}(b));
    }
    Almacen::VolumenDeApp cero{.clave = "k", .nombre = "n", .nivel = 0.0, .ultimaVez = Almacen::Fecha{1}};
    Almacen::VolumenDeApp menosCero = cero;
    // 0.0 and -0.0 compare equal but differ in their bits. Equal records must hash alike, so a
    // hash taken over the raw bytes of nivel would break here.
    menosCero.nivel = -0.0;
    EXPECT_EQ(cero, menosCero);
    EXPECT_EQ(std::hash<Almacen::VolumenDeApp>{}(cero), std::hash<Almacen::VolumenDeApp>{}(menosCero));

    Almacen::Audifono x{.modelo = "m", .fuente = "f", .ganancias = {1.0}, .preamp = 0, .guardado = Almacen::Fecha{2}};
    Almacen::Audifono y = x;
    // A trailing zero gain still makes a different record, because the lengths of the lists count
    // too.
    y.ganancias = {1.0, 0.0};
    EXPECT_NE(x, y);
    Almacen::Audifono nanA = x;
    nanA.preamp = std::nan("");
    EXPECT_NE(nanA, nanA);  // a not-a-number equals nothing, not even itself
}

}  // namespace
}  // namespace zunar::pruebas
