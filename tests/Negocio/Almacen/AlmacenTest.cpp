// The store's setter rule (every write saves, only a change notifies), grouped and spaced-out
// saves, the language override, the refusal of non-finite numbers, and the lookups.
#include "Dominio/ReglasDeCambio.h"
#include "Negocio/Almacen/AlmacenDePrueba.h"
#include "Negocio/ContadorDeGuardados.h"

#include "Plataforma/Sonda.h"

#include <cmath>
#include <functional>
#include <limits>

namespace zunar::pruebas {
namespace {

using Propiedad = Almacen::Propiedad;

// One received signal. The defaulted comparison lets a test check a whole sequence of them, order
// included, with a single EXPECT_EQ.
struct Aviso {
    bool antes;  // vaACambiar (true) or cambio (false)
    Propiedad propiedad;
    bool operator==(const Aviso&) const = default;
};

class AlmacenPrueba : public EntornoDeAlmacen {
protected:
    // Records both signals in the order they arrive. The handlers write into this fixture, so the
    // store must not outlive it. The list is not cleared here: call this after the preparing
    // writes, or their notifications are recorded too.
    void escuchar(Almacen& a) {
        QObject::connect(&a, &Almacen::vaACambiar, [this](Propiedad p) { avisos.push_back({true, p}); });
        QObject::connect(&a, &Almacen::cambio, [this](Propiedad p) { avisos.push_back({false, p}); });
    }
    std::vector<Aviso> avisos;
};

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// Each setter receives the value that a freshly opened store already holds, such as true for
// prendido or 200 for cruceMs. The write must still reach the disk, and no signal may come out of
// it.
TEST_F(AlmacenPrueba, EscribirElValorGuardadoVuelveAGuardarSinAvisar) {
    auto a = abrir();
    const auto pordefecto = Almacen::HorarioNoche{};
    const std::vector<std::pair<const char*, std::function<void(Almacen&)>>> escrituras = {
        {"prendido", [](Almacen& x) { x.fijarPrendido(true); }},
        {"perfilId", [](Almacen& x) { x.fijarPerfilId("musica"); }},
        {"curva", [](Almacen& x) { x.fijarCurva(Perfil::musica().ganancias()); }},
        {"margenManual", [](Almacen& x) { x.fijarMargenManual(std::nullopt); }},
        {"horarioNoche", [pordefecto](Almacen& x) { x.fijarHorarioNoche(pordefecto); }},
        {"reglas", [](Almacen& x) { x.fijarReglas(x.reglas()); }},
        {"referenciaLUFS", [](Almacen& x) { x.fijarReferenciaLUFS(-18.0); }},
        {"cruceMs", [](Almacen& x) { x.fijarCruceMs(200); }},
        {"fuentePorGrupo", [](Almacen& x) { x.fijarFuentePorGrupo({}); }},
        {"idioma", [](Almacen& x) { x.fijarIdioma(std::nullopt); }},
    };
    escuchar(*a);
    for (const auto& [nombre, escribir] : escrituras) {
        SCOPED_TRACE(nombre);
        // Saving an equal value would leave the same bytes, so a skipped save could not be
        // noticed. With the key taken away first, its return proves that this very setter wrote.
        baul->quitar(Almacen::llave);
        escribir(*a);
        EXPECT_TRUE(bytesGuardados().has_value()) << "la escritura no guardó";
    }
    EXPECT_TRUE(avisos.empty());
}

// Fixes the order of one change: vaACambiar, then the save, then cambio. A listener to the first
// signal still finds the old document, and a listener to the second finds the new one.
TEST_F(AlmacenPrueba, UnCambioAvisaAntesYDespuesYGuardaEntreMedio) {
    auto a = abrir();
    std::vector<std::int64_t> guardadoAlAvisar;
    // Both handlers read the saved document rather than the store, because the moment of the save
    // is what is being tested. Going from 200 to 350, this one must see 200 and the next one 350.
    QObject::connect(a.get(), &Almacen::vaACambiar, [&](Propiedad) {
        guardadoAlAvisar.push_back(documentoGuardado()["cruceMs"].get<std::int64_t>());
    });
    QObject::connect(a.get(), &Almacen::cambio, [&](Propiedad) {
        guardadoAlAvisar.push_back(documentoGuardado()["cruceMs"].get<std::int64_t>());
    });
    escuchar(*a);

    a->fijarCruceMs(350);

    EXPECT_EQ(avisos, (std::vector<Aviso>{{true, Propiedad::cruceMs}, {false, Propiedad::cruceMs}}));
    EXPECT_EQ(guardadoAlAvisar, (std::vector<std::int64_t>{200, 350}));
    EXPECT_EQ(a->cruceMs(), 350);
}

// The language lives in two places, the store's own document and a separate list under
// llaveDeIdiomas, and a write has to keep them in step. Choosing "es" puts a list of one element
// there.
TEST_F(AlmacenPrueba, ElIdiomaPoneOQuitaAppleLanguagesYGuarda) {
    auto a = abrir();
    a->fijarIdioma("es");
    const auto lista = baul->lista(Almacen::llaveDeIdiomas);
    ASSERT_TRUE(lista.has_value());
    ASSERT_EQ(lista->size(), 1u);
    EXPECT_EQ(*(*lista)[0].comoTexto(), "es");
    EXPECT_EQ(documentoGuardado()["idioma"], "es");

    // Without a choice both entries must disappear. An empty list or a null value would not pass
    // these checks.
    a->fijarIdioma(std::nullopt);
    EXPECT_FALSE(baul->contiene(Almacen::llaveDeIdiomas));
    EXPECT_FALSE(documentoGuardado().contains("idioma"));
}

TEST_F(AlmacenPrueba, UnMargenAusenteNoDejaClaveYVuelveAusente) {
    auto a = abrir();
    EXPECT_FALSE(documentoGuardado().contains("margenManual"));
    a->fijarMargenManual(-3.0);
    EXPECT_EQ(documentoGuardado()["margenManual"], -3.0);
    a->fijarMargenManual(std::nullopt);
    EXPECT_FALSE(documentoGuardado().contains("margenManual"));
    // The store is released before another is opened, so the absent value has to come from the
    // saved document and not from memory.
    a.reset();
    EXPECT_EQ(abrir()->margenManual(), std::nullopt);
}

// The bad numbers sit at different depths: a plain value, an element of a curve, an optional field
// of a record, a date, and a value inside nested maps. Whatever the depth, the whole write is
// refused, with no save and no signal, and the property is named in the trace.
TEST_F(AlmacenPrueba, UnNumeroNoFinitoSeRechazaYElValorAnteriorQueda) {
    auto a = abrir();
    Almacen::Preset conNan;
    conNan.nombre = "mal";
    conNan.ganancias = std::vector<double>(32, 0.0);
    conNan.antes = nan;
    Filtro filtroInf;
    filtroInf.hz = inf;
    Almacen::VolumenDeApp volumen{.clave = "a", .nombre = "A", .desvio = -inf};
    Almacen::Audifono audifono{.modelo = "X", .fuente = "f", .ganancias = {}, .preamp = nan};
    Almacen::CurvaDeAparato curva{
        .uid = "u", .nombre = "n", .ganancias = {}, .respuestaMedida = std::vector<double>{1.0, inf}};
    Almacen::Regla regla{.paquete = "p", .creada = Almacen::Fecha{nan}};
    std::vector<double> curvaNan = Perfil::musica().ganancias();
    curvaNan[7] = nan;

    struct Caso {
        const char* propiedad;
        std::function<void(Almacen&)> escribir;
    };
    // The name is also the text looked for in the output, so it must match the property that the
    // setter beside it writes.
    const std::vector<Caso> casos = {
        {"referenciaLUFS", [](Almacen& x) { x.fijarReferenciaLUFS(inf); }},
        {"bajarEnLlamadaA", [](Almacen& x) { x.fijarBajarEnLlamadaA(nan); }},
        {"margenManual", [](Almacen& x) { x.fijarMargenManual(-inf); }},
        {"curva", [=](Almacen& x) { x.fijarCurva(curvaNan); }},
        {"presets", [=](Almacen& x) { x.fijarPresets({conNan}); }},
        {"filtros", [=](Almacen& x) { x.fijarFiltros({filtroInf}); }},
        {"fuentePorGrupo",
         [](Almacen& x) {
             x.fijarFuentePorGrupo({{"uid", {{"sub", FuenteDeGrupo::aMano({1.0, nan})}}}});
         }},
        {"volumenPorApp", [=](Almacen& x) { x.fijarVolumenPorApp({volumen}); }},
        {"audifonos", [=](Almacen& x) { x.fijarAudifonos({audifono}); }},
        {"curvasPorAparato",
         [=](Almacen& x) {
             x.fijarCurvasPorAparato({{"u", curva}});
         }},
        {"reglas", [=](Almacen& x) { x.fijarReglas({regla}); }},
        {"sonoridadBaja", [](Almacen& x) { x.fijarSonoridadBaja(nan); }},
    };

    escuchar(*a);
    // The refusal is read from what is printed to standard output, which needs tracing on. The
    // switch is static, so it is turned off again after the loop and does not leak into other
    // tests.
    Sonda::fijarRastreoDeLaSonda(true);
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.propiedad);
        const auto antes = bytesGuardados();
        // Captures must not overlap: GetCapturedStdout ends the one begun here, so the two calls
        // stay paired around the single write.
        testing::internal::CaptureStdout();
        caso.escribir(*a);
        const std::string salida = testing::internal::GetCapturedStdout();
        // The bytes are compared with a copy taken just before this write, so a failure points at
        // the case that caused it.
        EXPECT_EQ(bytesGuardados(), antes);
        EXPECT_NE(salida.find(caso.propiedad), std::string::npos) << salida;
    }
    Sonda::fijarRastreoDeLaSonda(false);

    EXPECT_TRUE(avisos.empty());
    // The values in memory must be the earlier ones too. A refusal that protected just the disk
    // would let the bad number stay in use and spoil the next save.
    EXPECT_EQ(a->referenciaLUFS(), -18.0);
    EXPECT_EQ(a->bajarEnLlamadaA(), 0.2);
    EXPECT_EQ(a->curva(), Perfil::musica().ganancias());
    EXPECT_TRUE(a->presets().empty());
    EXPECT_EQ(a->reglas().size(), ReglasDeCambio::deFabrica().size());

    // The store is still writable: the next finite value saves.
    a->fijarReferenciaLUFS(-23.0);
    EXPECT_EQ(documentoGuardado()["referenciaLUFS"], -23.0);
}

// A refusal has to say where the bad value is: position in the list, name of the record, then
// field and position inside it. A NaN in the sixth gain of the third preset reads as presets[2]
// «Tres».ganancias[5], with both positions counted from zero.
TEST_F(AlmacenPrueba, UnRechazoNombraElRegistroQueNoCabeYLosDemasQuedan) {
    auto a = abrir();
    std::vector<Almacen::Preset> cuatro;
    for (const char* nombre : {"Uno", "Dos", "Tres", "Cuatro"})
        cuatro.push_back(Almacen::Preset{.nombre = nombre, .ganancias = std::vector<double>(32, 1.0)});
    a->fijarPresets(cuatro);
    ASSERT_EQ(a->presets().size(), 4u);
    const auto antes = bytesGuardados();

    struct Caso {
        std::function<void(Almacen&)> escribir;
        const char* donde;
    };
    const Caso casos[] = {
        {[&](Almacen& x) {
             // The change is made on a copy, because the untouched four are what the store is
             // compared with after each case.
             auto p = cuatro;
             p[2].ganancias[5] = nan;
             x.fijarPresets(p);
         },
         "presets[2] «Tres».ganancias[5]"},
        {[](Almacen& x) {
             // Goes through editar instead of a setter. The new preset is appended to the four
             // present, hence index 4 in the message, and the refused edit must leave those four
             // as they were.
             x.editar<Almacen::Propiedad::presets>(
                 [](auto& p) { p.push_back(Almacen::Preset{.nombre = "HD 600", .antes = inf}); });
         },
         "presets[4] «HD 600».antes"},
        {[](Almacen& x) {
             x.fijarAudifonos({Almacen::Audifono{.modelo = "HD 600", .ganancias = {1.0, -inf}}});
         },
         "audifonos[0] «HD 600».ganancias[1]"},
        {[](Almacen& x) {
             // The same path is reported for a text that cannot be encoded. A map entry is named
             // by its key in quotes instead of by a position.
             x.fijarBasesDeSalida({{"uid-1", Almacen::BaseDeSalida{.perfilId = "\xff"}}});
         },
         "basesDeSalida[\"uid-1\"].perfilId"},
        {[](Almacen& x) { x.fijarReferenciaLUFS(nan); }, "referenciaLUFS no admite"},
    };
    Sonda::fijarRastreoDeLaSonda(true);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.donde);
        testing::internal::CaptureStdout();
        c.escribir(*a);
        const std::string salida = testing::internal::GetCapturedStdout();
        EXPECT_NE(salida.find(c.donde), std::string::npos) << salida;
        EXPECT_EQ(a->presets(), cuatro) << "the four presets stay as they were";
        EXPECT_EQ(bytesGuardados(), antes);
    }
    Sonda::fijarRastreoDeLaSonda(false);
}

// Texts come from the audio system and from processes, which promise no encoding. One the JSON
// writer cannot hold must not get in, or no later write would ever reach the document.
TEST_F(AlmacenPrueba, UnTextoQueNoEsUtf8SeRechazaYElAlmacenSigueGuardando) {
    auto a = abrir();
    const std::vector<std::string> malos = {
        "\xff",              // never a UTF-8 byte
        "Caf\xc3",           // cut short
        "\xc0\xaf",          // overlong "/"
        "\xed\xa0\x80",      // a surrogate
        "\xf4\x90\x80\x80",  // past U+10FFFF
        "\x80",              // a lone continuation byte
    };
    // Control for the loop below: a default Bulto does encode, so a failure there is due to the
    // text put into it and nothing else.
    ASSERT_TRUE(Almacen::Bulto{}.codificar().has_value());
    // Confirms first that the writer itself refuses each text. If it accepted one, the refusals
    // expected further down would test nothing, so the test stops here.
    for (const std::string& malo : malos) {
        Almacen::Bulto b;
        b.perfilId = malo;
        ASSERT_FALSE(b.codificar().has_value()) << "el escritor sí admite este texto";
    }

    struct Caso {
        const char* propiedad;
        std::function<void(Almacen&, const std::string&)> escribir;
    };
    // The text is planted in plain values, optional fields, fields of records in lists and maps,
    // set or list elements and map keys, since a single bad text anywhere makes the whole document
    // impossible to write. The other fields are valid, so the refusal can come from that text
    // alone.
    const std::vector<Caso> casos = {
        {"perfilId", [](Almacen& x, const std::string& m) { x.fijarPerfilId(m); }},
        {"idioma", [](Almacen& x, const std::string& m) { x.fijarIdioma(m); }},
        {"presets", [](Almacen& x, const std::string& m) { x.fijarPresets({Almacen::Preset{.nombre = m}}); }},
        {"presets",
         [](Almacen& x, const std::string& m) {
             x.fijarPresets(
                 {Almacen::Preset{.nombre = "ok", .origenesPorGrupo = std::map<std::string, std::string>{{"sub", m}}}});
         }},
        {"reglas",
         [](Almacen& x, const std::string& m) { x.fijarReglas({Almacen::Regla{.paquete = "p", .nombreVisible = m}}); }},
        {"horarioNoche", [](Almacen& x, const std::string& m) { x.fijarHorarioNoche({.perfilId = m}); }},
        {"basesDeSalida",
         [](Almacen& x, const std::string& m) {
             x.fijarBasesDeSalida({{"uid", {.ultimoPerfilId = m}}});
         }},
        {"salidasConocidas",
         [](Almacen& x, const std::string& m) { x.fijarSalidasConocidas({{.uid = "u", .nombre = m}}); }},
        {"volumenPorApp",
         [](Almacen& x, const std::string& m) { x.fijarVolumenPorApp({{.clave = "exec:" + m, .nombre = "n"}}); }},
        {"audifonos", [](Almacen& x, const std::string& m) { x.fijarAudifonos({{.modelo = "X", .fuente = m}}); }},
        {"curvasPorAparato",
         [](Almacen& x, const std::string& m) {
             x.fijarCurvasPorAparato({{"u", {.uid = "u", .lugar = m}}});
         }},
        {"fuentePorGrupo",
         [](Almacen& x, const std::string& m) {
             x.fijarFuentePorGrupo({{"uid", {{"sub", FuenteDeGrupo::perfil(m)}}}});
         }},
        {"rutasPorApp",
         [](Almacen& x, const std::string& m) {
             x.fijarRutasPorApp({{m, "uid"}});
         }},  // a map key
        {"noBajarEnLlamada",
         [](Almacen& x, const std::string& m) {
             x.fijarNoBajarEnLlamada({"ok", m});
         }},
        {"atajos",
         [](Almacen& x, const std::string& m) {
             x.fijarAtajos({{m, {.codigo = 1}}});
         }},
    };

    // One copy of the bytes serves the whole double loop: 6 texts in 15 places make 90 writes, and
    // after all of them the document must be unchanged.
    const auto alEmpezar = bytesGuardados();
    escuchar(*a);
    Sonda::fijarRastreoDeLaSonda(true);
    for (const std::string& malo : malos) {
        for (const auto& caso : casos) {
            // PrintToString shows the odd bytes as escapes, so a failure message stays readable
            // and tells which text it was.
            SCOPED_TRACE(std::string(caso.propiedad) + " con " + testing::PrintToString(malo));
            testing::internal::CaptureStdout();
            caso.escribir(*a, malo);
            const std::string salida = testing::internal::GetCapturedStdout();
            EXPECT_NE(salida.find(caso.propiedad), std::string::npos) << salida;
        }
    }
    Sonda::fijarRastreoDeLaSonda(false);

    EXPECT_TRUE(avisos.empty());
    EXPECT_EQ(bytesGuardados(), alEmpezar);
    EXPECT_EQ(a->perfilId(), "musica");
    EXPECT_EQ(a->idioma(), std::nullopt);
    // The language list is stored apart from the document, so refusing the document is not enough.
    // The bad text must not have reached this second place either.
    EXPECT_FALSE(baul->contiene(Almacen::llaveDeIdiomas));
    EXPECT_TRUE(a->presets().empty());
    EXPECT_EQ(a->reglas().size(), ReglasDeCambio::deFabrica().size());
    EXPECT_TRUE(a->volumenPorApp().empty());
    EXPECT_TRUE(a->rutasPorApp().empty());

    // Valid texts of any script still go in, and the next write saves.
    a->fijarPerfilId("Ñandú 🎧 音楽");
    // This save writes the whole document, so it also shows that none of the refused texts stayed
    // behind in some other property.
    EXPECT_EQ(documentoGuardado()["perfilId"], "Ñandú 🎧 音楽");
    a->fijarNoBajarEnLlamada({"exec:caf\xc3\xa9"});
    EXPECT_EQ(documentoGuardado()["noBajarEnLlamada"][0], "exec:café");
}

// Letters and numbers of any script stay and letters are lowered, while spaces, dashes,
// underscores, dots and emoji go. "Sony WH-1000XM4" becomes "sonywh1000xm4". A combining accent is
// kept as a separate character and not merged with its letter, so the composed and the split
// spelling of a word still give different results.
TEST_F(AlmacenPrueba, NormalizarDejaSoloLetrasYNumerosEnMinuscula) {
    const std::vector<std::pair<std::string, std::string>> casos = {
        {"Ab-1 C", "ab1c"},
        {"", ""},
        {"Sony WH-1000XM4", "sonywh1000xm4"},
        {"Über Kopfhörer — Ñandú!", "überkopfhörerñandú"},
        {"Cafe\u0301 Noir", "cafe\u0301noir"},  // the accent stays with its letter
        {"ΑΒΓ δ 12", "αβγδ12"},
        {"MIXED_case.42", "mixedcase42"},
        {"\u0663\u0664 x", "\u0663\u0664x"},  // Arabic-Indic digits are numbers
        {"🎧 AirPods Pro", "airpodspro"},
    };
    for (const auto& [entrada, esperado] : casos) EXPECT_EQ(Almacen::normalizar(entrada), esperado) << entrada;
}

// An identifier is looked up among the built-in profiles first and then among the presets, where
// it is compared with the preset's id and not with its name.
TEST_F(AlmacenPrueba, PerfilResuelveFabricaPrimeroYLuegoPresetsPorUuidMayuscula) {
    auto a = abrir();
    // This preset carries the name of a built-in profile. Asking for "musica" must still give the
    // built-in one, and "Musica" gives nothing, because identifiers are compared with case.
    Almacen::Preset llamadoMusica{.nombre = "musica", .ganancias = std::vector<double>(32, 1.0)};
    Almacen::Preset noche{.nombre = "Noche propia", .ganancias = std::vector<double>(32, -2.0), .rango = "noche"};
    Almacen::Preset suave{.nombre = "Suave mal escrito", .ganancias = std::vector<double>(32, 0.5), .rango = "Suave"};
    a->fijarPresets({llamadoMusica, noche, suave});

    EXPECT_EQ(a->perfil("musica"), Perfil::musica());
    EXPECT_EQ(a->perfil("Musica"), std::nullopt);

    // A preset found by its id comes back as a Perfil that takes over the id, the name and the
    // gains, and turns the text of rango into a Rango.
    const auto p = a->perfil(noche.id.texto());
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->id(), noche.id.texto());
    EXPECT_EQ(p->nombre(), "Noche propia");
    EXPECT_EQ(p->ganancias(), noche.ganancias);
    EXPECT_EQ(p->rango(), Rango::noche);

    // "Suave" with a capital is not a recognised rango. The preset is still found, and its range
    // falls back to Rango::sin instead of making the lookup fail.
    EXPECT_EQ(a->perfil(suave.id.texto())->rango(), Rango::sin);
    // Preset ids are written in upper case and compared exactly, so the same id in lower case
    // resolves to nothing.
    QString minuscula = QString::fromStdString(noche.id.texto()).toLower();
    EXPECT_EQ(a->perfil(minuscula.toStdString()), std::nullopt);
}

// There is always a profile for calls. An id that resolves is used, as with "claridad", and one
// that does not falls back to Perfil::voz().
TEST_F(AlmacenPrueba, PerfilDeLlamadaCaeEnVozCuandoElIdNoResuelve) {
    auto a = abrir();
    EXPECT_EQ(a->perfilDeLlamada(), Perfil::voz());
    a->fijarPerfilDeLlamadaId("claridad");
    EXPECT_EQ(a->perfilDeLlamada(), Perfil::claridad());
    // A fresh random id matches no built-in profile and no preset, as with a preset that has since
    // been deleted.
    a->fijarPerfilDeLlamadaId(Uuid::aleatorio().texto());
    EXPECT_EQ(a->perfilDeLlamada(), Perfil::voz());
}

// The shared store is a single object bound to the standard preferences and the shared appearance.
// When the call returns, loading is over and a document is already saved under the store's key.
TEST_F(AlmacenPrueba, ElCompartidoEsUnoYQuedaGuardadoEnLaSuiteEstandar) {
    Almacen& uno = Almacen::compartido();
    EXPECT_EQ(&uno, &Almacen::compartido());
    EXPECT_EQ(&uno.baul(), &Preferencias::estandar());
    EXPECT_EQ(&uno.apariencia(), &Apariencia::compartida());
    EXPECT_FALSE(uno.cargando());
    EXPECT_NE(Preferencias::estandar().documento(Almacen::llave), nullptr);
}

class AlmacenGuardadosPrueba : public EntornoConCuentas {
protected:
    // Opens a second store on the same baul and reads its first gain, so the answer comes from
    // what was saved and not from the live store. The tests count on this adding no save of its
    // own.
    double curvaGuardada() { return Almacen(*baul, apariencia).curva()[0]; }
    // Copies the live curve and replaces the first gain alone. That number then serves as a mark
    // that tells which write reached the disk.
    std::vector<double> curvaCon(double g) {
        auto c = almacen->curva();
        c[0] = g;
        return c;
    }
};

// A Lote holds back the saves for as long as it is in scope, and its destructor does the writing.
// With nested ones the outermost decides, so three setters here end in one save.
TEST_F(AlmacenGuardadosPrueba, UnLoteEscribeUnaVezAlTerminarYLosLotesAnidadosAlFinalDelExterior) {
    Almacen& a = abrirYContar();
    {
        const Almacen::Lote exterior(a);
        a.fijarCurva(curvaCon(3));
        {
            const Almacen::Lote interior(a);
            a.fijarPrendido(false);
            a.fijarPerfilId("graves");
        }
        // Reading guardados() also starts the count again, so each check covers what happened
        // since the one before. That is why the empty batch below expects 0 and not 1.
        EXPECT_EQ(guardados(), 0u) << "el lote interior no escribe";
        EXPECT_TRUE(a.hayGuardadoPendiente());
        EXPECT_EQ(avisosDe(Propiedad::prendido), 1) << "los avisos no esperan al guardado";
    }
    EXPECT_EQ(guardados(), 1u);
    EXPECT_FALSE(a.hayGuardadoPendiente());
    // Setting perfilId afterwards does not replace the curve, so the gain of 3 from the start of
    // the batch is still there.
    EXPECT_EQ(curvaGuardada(), 3);
    EXPECT_EQ(documentoGuardado()["perfilId"], "graves");
    { const Almacen::Lote vacio(a); }
    EXPECT_EQ(guardados(), 0u) << "un lote sin escrituras no escribe";
}

// Measures how much work would be lost if the process died at the worst moment of a drag. Time
// comes from the test's own clock, so the two seconds pass without waiting and deferred saves
// happen when the clock is advanced.
TEST_F(AlmacenGuardadosPrueba, AlArrastrarGuardaCadaMedioSegundoComoMuchoYNadaSePierde) {
    Almacen& a = abrirYContar();
    a.fijarArrastrando(true);
    // A drag of two seconds at 120 changes a second: the first is written at once, then at most
    // one write per half second, each with the newest value.
    const int pasos = 240;
    const double paso = 1.0 / 120.0;
    double masAntiguaNoGuardada = -1;  // the time of the oldest change not yet on disk
    double peorPerdida = 0;
    for (int i = 1; i <= pasos; ++i) {
        const double t = i * paso;
        // The remainder keeps the gain below 12 and makes each step differ from the one before, so
        // every pass is a real change.
        a.fijarCurva(curvaCon(std::fmod(i * 0.1, 12.0)));
        // This first check sees a save made at once by the setter. The one after the clock moves
        // sees a deferred save that came due in between. Either clears the mark of the oldest
        // unsaved change.
        if (guardados() > 0)
            masAntiguaNoGuardada = -1;
        else if (masAntiguaNoGuardada < 0)
            masAntiguaNoGuardada = t;
        // Moving the clock is what lets a deferred save run. It has to come after the change, so
        // that the save can carry that newest value.
        reloj.avanzar(paso);
        if (guardados() > 0) {
            EXPECT_EQ(curvaGuardada(), almacen->curva()[0]) << "el guardado diferido lleva el valor más nuevo";
            masAntiguaNoGuardada = -1;
        }
        // The loss is counted from the oldest unsaved change to the present. If the change at 1/60
        // s were still unsaved with the clock at 0.5 s, it would be about 0.483 s.
        if (masAntiguaNoGuardada >= 0) peorPerdida = std::max(peorPerdida, t + paso - masAntiguaNoGuardada);
    }
    // Read just to discard the count, so that the check after the release does not include saves
    // from the loop.
    contador->cuantos();
    // The tiny margin absorbs rounding from adding up steps of 1/120 s. It does not loosen the
    // half-second limit.
    EXPECT_LE(peorPerdida, Almacen::entreGuardadosAlArrastrar + 1e-9) << "un kill -9 perdería más de medio segundo";
    a.fijarCurva(curvaCon(7.5));
    a.fijarArrastrando(false);
    EXPECT_EQ(guardados(), 1u) << "el fin del arrastre escribe lo pendiente";
    EXPECT_EQ(curvaGuardada(), 7.5);
    // With the drag over there is no spacing any more: two writes at the same instant give two
    // saves.
    a.fijarCurva(curvaCon(8.5));
    a.fijarCurva(curvaCon(9.5));
    EXPECT_EQ(guardados(), 2u) << "fuera de un arrastre cada escritura guarda";
}

// The limit must not depend on how fast changes arrive. 600 changes in three seconds give one
// immediate save and 3 / 0.5 = 6 spaced ones, so 7 at most, with 6 allowed in case the last falls
// just past the end.
TEST_F(AlmacenGuardadosPrueba, UnArrastreGuardaComoMuchoDosVecesPorSegundo) {
    Almacen& a = abrirYContar();
    a.fijarArrastrando(true);
    // Three seconds at 200 changes a second, then the release.
    for (int i = 1; i <= 600; ++i) {
        a.fijarCurva(curvaCon(std::fmod(i * 0.01, 12.0)));
        reloj.avanzar(1.0 / 200.0);
    }
    // Kept in a variable because reading the count resets it, and two checks need the same number.
    const auto durante = guardados();
    EXPECT_GE(durante, 6u) << "el valor más nuevo llega al disco cada medio segundo";
    EXPECT_LE(durante, 7u) << "tres segundos de arrastre: la primera escritura y una cada medio segundo";
    a.fijarCurva(curvaCon(7.5));
    a.fijarArrastrando(false);
    EXPECT_EQ(guardados(), 1u) << "y una más al soltar";
}

// A held-back save must not be lost when the program ends, whether it is asked for with
// guardarLoPendiente() or the store is simply destroyed.
TEST_F(AlmacenGuardadosPrueba, LoPendienteSeEscribeAlPedirloYAlCerrarElAlmacen) {
    Almacen& a = abrirYContar();
    reloj.avanzar(1.0);  // the drag starts well after the store's last write
    a.fijarArrastrando(true);
    a.fijarCurva(curvaCon(1));
    // The first write of the drag is saved at once, and this one falls inside the half second and
    // waits. Hence one save so far, with the 2 still pending.
    a.fijarCurva(curvaCon(2));
    EXPECT_EQ(guardados(), 1u);
    a.guardarLoPendiente();  // quit, SIGTERM
    EXPECT_EQ(guardados(), 1u);
    EXPECT_EQ(curvaGuardada(), 2);
    a.guardarLoPendiente();
    EXPECT_EQ(guardados(), 0u) << "nada pendiente, nada escrito";
    // Only 0.05 s after the forced save, so the next write is held back. A forced save therefore
    // counts for the spacing like any other.
    reloj.avanzar(0.05);
    a.fijarCurva(curvaCon(4));
    EXPECT_EQ(guardados(), 0u);
    // Destroying the store must write what is pending. The reference a is dead from here on, and
    // curvaGuardada() still works because it opens its own store on the fixture's baul.
    almacen.reset();
    EXPECT_EQ(guardados(), 1u);
    EXPECT_EQ(curvaGuardada(), 4);
    reloj.avanzar(1.0);  // the cancelled timer of the gone store does nothing
    EXPECT_EQ(guardados(), 0u);
}


}  // namespace
}  // namespace zunar::pruebas
