// The command-line probe, mostly through the built program: `Zunar --sonda …` on worlds of the
// simulated audio system given by ZUNAR_MUNDO.
#include "Herramientas/Sonda.h"
#include <nlohmann/json.hpp>
#include "Herramientas/Sonda+Interno.h"
#include "Dominio/Banda.h"
#include "Negocio/EscenarioDelSistema.h"
#include "Nucleo/SalidasDeAudio.h"

#include "Plataforma/Audio/SistemaDeAudio.h"
#include "Plataforma/Audio/SistemaDeAudioSimulado.h"
#include "Plataforma/RelojManual.h"
#include "apoyo/RutasDePrueba.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QProcessEnvironment>

#include <sys/utsname.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <QRegularExpression>

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace zunar;
namespace fs = std::filesystem;

namespace {

// --- running the program ------------------------------------------------------------------------

struct Corrida {
    // The defaults describe a program that never started. sondear returns an empty Corrida in that
    // case, and status -1 with normal at false makes terminoLimpio fail where a zeroed struct
    // could pass for a good exit.
    int codigo = -1;
    bool normal = false;
    qint64 pid = 0;
    std::vector<std::string> lineas;  // standard output, split at line feeds
    // Standard error whole, not split. The tests only search it for fragments: the "vivos:" count,
    // the clean-up messages and "huecos ocupados".
    std::string errores;
};

// getline drops the line feed and adds no element after the last one, so "a\n\nb\n" gives "a", "",
// "b" and back() is the last line printed. A blank line printed last does stay, as a final "".
// Empty text gives an empty vector, so callers check the size before they index or call back().
std::vector<std::string> partir(const std::string& texto) {
    std::vector<std::string> lineas;
    std::istringstream s(texto);
    std::string l;
    while (std::getline(s, l)) lineas.push_back(l);
    return lineas;
}

// ZUNAR_RAIZ_DE_PRUEBA must be set before the tests start: a path cannot be built from the null
// pointer that getenv gives for a missing variable. Creating a folder that already exists is no
// error, so each test can call this.
fs::path carpetaDeMundos() {
    const fs::path carpeta = fs::path(std::getenv("ZUNAR_RAIZ_DE_PRUEBA")) / "mundos";
    fs::create_directories(carpeta);
    return carpeta;
}

// Writing the same name again replaces the file, which is how several tests share "con-musica".
// The unnamed stream is destroyed at the end of its statement, so the text is on disk before a
// probe is started with the returned path.
fs::path escribirMundo(const std::string& nombre, const std::string& json) {
    const fs::path ruta = carpetaDeMundos() / (nombre + ".json");
    std::ofstream(ruta) << json;
    return ruta;
}

// The probe's environment: this one, with the given additions and its world and trace variables.
QProcessEnvironment entornoDeLaSonda(const std::optional<fs::path>& mundo, bool conRastroEnElEntorno,
                                     const std::vector<std::pair<QString, QString>>& extra) {
    // The additions go in first and the three fixed variables after them, so an addition cannot
    // override the world, the trace setting or the live count.
    auto entorno = QProcessEnvironment::systemEnvironment();
    for (const auto& [nombre, valor] : extra) entorno.insert(nombre, valor);
    // Set for every probe, because terminoLimpio and the route tests read the line about what is
    // still alive from standard error.
    entorno.insert("ZUNAR_SONDA_VIVOS", "1");
    if (conRastroEnElEntorno)
        entorno.insert("ZUNAR_RASTRO", "1");
    else
        entorno.remove("ZUNAR_RASTRO");
    // Without a world the variable is removed rather than left alone, so a value inherited from
    // the shell that runs the tests cannot take the place of the default world.
    if (mundo)
        entorno.insert("ZUNAR_MUNDO", QString::fromStdString(mundo->string()));
    else
        entorno.remove("ZUNAR_MUNDO");
    return entorno;
}

// Starts the built program's probe; false when it did not start.
bool empezarSonda(QProcess& programa, const QStringList& argumentos, const QProcessEnvironment& entorno) {
    // The environment has to be set before start, which is when the child receives it. start
    // itself returns at once, and the wait of up to 30 s turns it into a yes or no for the caller.
    programa.setProcessEnvironment(entorno);
    programa.start(ZUNAR_EJECUTABLE, QStringList{"--sonda"} + argumentos);
    return programa.waitForStarted(30000);
}

// The second half of a run begun by empezarSonda. It blocks until the program ends or 180 s pass,
// then gathers the exit data and both outputs. Being separate from the start is what lets
// sondearALaVez have several probes running before it waits for the first.
Corrida terminarSonda(QProcess& programa) {
    Corrida corrida;
    // Read before the wait: QProcess reports 0 as the process id once the program has ended, and
    // later checks compare the pid the probe prints with this one.
    corrida.pid = programa.processId();
    programa.waitForFinished(180000);
    corrida.normal = programa.exitStatus() == QProcess::NormalExit;
    corrida.codigo = programa.exitCode();
    // Both outputs are read after the end, so they hold the whole run, including what the exit
    // clean-up writes.
    corrida.lineas = partir(programa.readAllStandardOutput().toStdString());
    corrida.errores = programa.readAllStandardError().toStdString();
    return corrida;
}

// Runs `Zunar --sonda` with the arguments; the default world unless a world file is given.
Corrida sondear(const QStringList& argumentos, const std::optional<fs::path>& mundo = std::nullopt,
                bool conRastroEnElEntorno = false, const std::vector<std::pair<QString, QString>>& extra = {}) {
    // One probe from start to end, blocking. If the program does not start, the empty Corrida
    // returned has no lines at all, so tests that index into the output assert its size first.
    QProcess programa;
    if (!empezarSonda(programa, argumentos, entornoDeLaSonda(mundo, conRastroEnElEntorno, extra))) return {};
    return terminarSonda(programa);
}

// Probes that mostly wait on their own clock, run at the same time, each in folders of its own (the
// test's, one level down), as if each ran alone.
struct Sondeo {
    QStringList argumentos;
    std::optional<fs::path> mundo;
};
// Starts the whole list first and only then waits, in the same order, so the total time is near
// that of the longest probe and not the sum. Result i belongs to sondas[i], and the callers rely
// on that to pair runs with their expectations.
std::vector<Corrida> sondearALaVez(const std::vector<Sondeo>& sondas) {
    const std::string raiz = std::getenv("ZUNAR_RAIZ_DE_PRUEBA");
    std::vector<std::unique_ptr<QProcess>> programas;
    for (std::size_t i = 0; i < sondas.size(); ++i) {
        // Each probe gets its own subfolder by position, so two programs running together do not
        // share settings or runtime files.
        const std::string propia = raiz + "/sonda-" + std::to_string(i);
        auto entorno = entornoDeLaSonda(sondas[i].mundo, false, {});
        // keys() returns a list of its own, so inserting changed values into entorno inside the
        // loop does not disturb the iteration.
        for (const QString& nombre : entorno.keys()) {
            const std::string valor = entorno.value(nombre).toStdString();
            // The home and user folders; the system ones (XDG_DATA_DIRS, XDG_CONFIG_DIRS) are only read.
            const bool deUsuario = nombre == "HOME" || (nombre.startsWith("XDG_") && !nombre.endsWith("_DIRS"));
            // Only user folders that already lie under the test root are moved. A value elsewhere,
            // or one equal to the root without a further path, stays as it is.
            if (!deUsuario || !valor.starts_with(raiz + "/")) continue;
            // The part after the root is kept and the probe's folder is put in between: with root
            // /t and probe 0, /t/casa becomes /t/sonda-0/casa. The folder is created here because
            // it did not exist before.
            const std::string nuevo = propia + valor.substr(raiz.size());
            fs::create_directories(nuevo);
            entorno.insert(nombre, QString::fromStdString(nuevo));
        }
        // owner_all is mode 0700, the one a runtime folder must have for Qt to accept it without
        // complaint, while create_directories uses the default mode. The folder must have come out
        // of the loop above, since permissions throws for a path that does not exist.
        fs::permissions(propia + "/tiempo", fs::perms::owner_all);
        // QProcess can be neither copied nor moved, so the vector holds pointers and the objects
        // stay put while it grows.
        programas.push_back(std::make_unique<QProcess>());
        // A failed start is reported but its entry stays in the list, which keeps the positions of
        // the results equal to those of the requests. An ASSERT would not compile here, since it
        // returns void.
        EXPECT_TRUE(empezarSonda(*programas.back(), sondas[i].argumentos, entorno))
            << sondas[i].argumentos.join(' ').toStdString();
    }
    std::vector<Corrida> corridas;
    for (auto& p : programas) corridas.push_back(terminarSonda(*p));
    return corridas;
}

// Compares whole lines. A line with anything variable in it, such as an id or a time, needs
// casaEntera or lineaQueEmpieza instead.
bool contiene(const std::vector<std::string>& lineas, const std::string& linea) {
    return std::find(lineas.begin(), lineas.end(), linea) != lineas.end();
}

// Returns the size of the list when the line is absent, not a special value. Callers therefore
// assert that the result is below the size, with room for the offsets they add, before using it as
// an index.
std::size_t posicion(const std::vector<std::string>& lineas, const std::string& linea) {
    return static_cast<std::size_t>(std::find(lineas.begin(), lineas.end(), linea) - lineas.begin());
}

// Joins the lines again, one line feed after each. Used as the message of failed checks and to
// compare or search a whole report at once.
std::string texto(const std::vector<std::string>& lineas) {
    std::string t;
    for (const auto& l : lineas) t += l + "\n";
    return t;
}

// A heading starts with a line feed, which shows up as an empty line of its own once the output is
// split. Dropping that first character leaves the text of the line itself, and this is why reports
// have "" at index 0 and the heading at index 1.
std::string titulo(const std::string& t) { return Sonda::encabezado(t).substr(1); }

// Every run ends with status 0 and leaves nothing alive in its audio system.
void terminoLimpio(const Corrida& c) {
    // These are EXPECT checks, so a failing exit does not hide what the test goes on to say about
    // the lines. The count is searched for anywhere in standard error, as other messages may stand
    // around it.
    EXPECT_TRUE(c.normal);
    EXPECT_EQ(c.codigo, 0);
    EXPECT_NE(c.errores.find("vivos: taps 0 · agregados 0 · procedimientos 0"), std::string::npos) << c.errores;
}

// Two outputs and a microphone; two applications playing tones.
const char* const kMundoConMusica = R"({
  "aparatos": [
    {"uid": "prueba.altavoces", "nombre": "Altavoces de Prueba", "salidas": 2},
    {"uid": "prueba.cascos", "nombre": "Cascos Grandes", "transporte": "usb ", "salidas": 2},
    {"uid": "prueba.micro", "nombre": "Micro", "salidas": 0, "entradas": 1}
  ],
  "salidaPredeterminada": "prueba.altavoces",
  "procesos": [
    {"pid": 4101, "paquete": "org.prueba.reproductor", "nombre": "Un reproductor con un nombre larguísimo",
     "senal": {"tipo": "seno", "frecuencia": 440, "nivel": -12}, "reproduciendo": true},
    {"pid": 4102, "paquete": "org.prueba.cancion", "nombre": "Canción",
     "senal": {"tipo": "seno", "frecuencia": 1000, "nivel": -20}, "reproduciendo": true}
  ]
})";

// The same devices with nothing playing.
const char* const kMundoCallado = R"({
  "aparatos": [
    {"uid": "prueba.altavoces", "nombre": "Altavoces de Prueba", "salidas": 2},
    {"uid": "prueba.micro", "nombre": "Micro", "salidas": 0, "entradas": 1}
  ],
  "procesos": []
})";

// A microphone and nothing to play on.
const char* const kMundoSinSalida = R"({
  "aparatos": [{"uid": "prueba.micro", "nombre": "Micro", "salidas": 0, "entradas": 1}]
})";

// The argument is pasted as it is between the brackets of "fallas", so it must be valid JSON: one
// object, or several separated by commas. The world itself is one stereo output and one
// application playing a tone on it.
std::string conFallas(const std::string& fallas) {
    return R"({
  "aparatos": [{"uid": "prueba.altavoces", "nombre": "Altavoces de Prueba", "salidas": 2}],
  "procesos": [{"pid": 4102, "paquete": "org.prueba.cancion", "nombre": "Canción",
                "senal": {"tipo": "seno", "frecuencia": 1000, "nivel": -20}, "reproduciendo": true}],
  "fallas": [)" +
           fallas + "]\n}";
}

// 'nope' (not allowed) as the probe says it: in words.
const std::string kNope = "no permitido";

// --- reading reports --------------------------------------------------------------------------

// A pattern that must match the whole line. Qt's engine rather than the standard one, whose
// inlined code trips GCC's uninitialised-use warning in the sanitizer build.
struct Patron {
    // The pattern is anchored as a group, so with "a|b" both alternatives must span the whole
    // line. Text is converted from UTF-8 first, so a class such as [▁▂▃] matches one drawn
    // character and not one of its bytes.
    QRegularExpression expresion;
    explicit Patron(const std::string& patron)
        : expresion(QRegularExpression::anchoredPattern(QString::fromStdString(patron))) {}
};

bool casaEntera(const std::string& texto, const Patron& patron) {
    return patron.expresion.match(QString::fromStdString(texto)).hasMatch();
}

// Collects the numbers with a decimal point, in the order of the line. Whole numbers are skipped,
// a plus sign is dropped, and the typographic minus "−" is not taken as a sign: from "-39.9 dBFS
// (se mandaron −40.0)" it gives -39.9 and 40.0.
std::vector<double> numeros(const std::string& linea) {
    std::vector<double> lista;
    static const QRegularExpression numero("-?\\d+\\.\\d+");
    for (auto it = numero.globalMatch(QString::fromStdString(linea)); it.hasNext();)
        lista.push_back(it.next().captured(0).toDouble());
    return lista;
}

// Returns the first line with that start, or nullptr. The pointer goes into the caller's vector,
// so it is good only while that vector lives unchanged; do not pass a temporary and keep the
// result.
const std::string* lineaQueEmpieza(const std::vector<std::string>& lineas, const std::string& inicio) {
    for (const auto& l : lineas)
        if (l.rfind(inicio, 0) == 0) return &l;
    return nullptr;
}

}  // namespace

// --- the command line ---------------------------------------------------------------------------

TEST(SondaLinea, LaPrimeraOpcionEnElOrdenDeEleccionEligeLaSubprueba) {
    using S = Sonda::Subprueba;
    // What decides is a fixed order among the options, not their order on the command line: "--io
    // --agregado" and "--agregado --io" both give agregado. The pairs pin parts of that order,
    // such as limpiar before completa and procesos before ruta. "--simular" alone changes nothing;
    // it counts only together with "--medir".
    const struct {
        std::vector<std::string> argumentos;
        S esperada;
    } casos[] = {
        {{"Zunar", "--sonda"}, S::correr},
        {{"Zunar", "--sonda", "--io", "--agregado"}, S::agregado},
        {{"Zunar", "--sonda", "--agregado", "--io"}, S::agregado},
        {{"Zunar", "--sonda", "--simular"}, S::correr},
        {{"Zunar", "--sonda", "--medir"}, S::medir},
        {{"Zunar", "--sonda", "--simular", "--medir"}, S::simularMedicion},
        {{"Zunar", "--sonda", "--completa", "--limpiar"}, S::limpiar},
        {{"Zunar", "--sonda", "--rango", "--espectro"}, S::espectro},
        {{"Zunar", "--sonda", "--emparejar", "--rango"}, S::rango},
        {{"Zunar", "--sonda", "--ruta", "--procesos"}, S::procesos},
        {{"Zunar", "--sonda", "--completa"}, S::completa},
        // Whole elements, exact case: no prefixes, no "=" forms.
        {{"Zunar", "--sonda", "--Rango"}, S::correr},
        {{"Zunar", "--sonda", "--rango=1"}, S::correr},
        {{"Zunar", "--sonda", "--ran"}, S::correr},
    };
    for (const auto& caso : casos) {
        std::string linea;
        for (const auto& a : caso.argumentos) linea += a + " ";
        EXPECT_EQ(Sonda::elegir(caso.argumentos), caso.esperada) << linea;
    }
}

TEST(SondaLinea, LaDuracionEsElNumeroTrasElPrimerSegundosSinoOcho) {
    // The element after the first "--segundos" has to be a number from its first to its last
    // character, or the duration is 8. So "2s", " 2" and "2,5" fall back, while "+3", "1e1" and
    // ".5" are read. Zero and -1 are legal and come through unchanged. With "--segundos --segundos
    // 4" the element after the first is the second option, hence 8.
    const struct {
        std::vector<std::string> argumentos;
        double esperada;
    } casos[] = {
        {{"Zunar", "--sonda"}, 8},
        {{"Zunar", "--sonda", "--segundos"}, 8},
        {{"Zunar", "--sonda", "--segundos", "abc"}, 8},
        {{"Zunar", "--sonda", "--segundos", "2.5"}, 2.5},
        {{"Zunar", "--segundos", "2.5", "--sonda"}, 2.5},
        {{"Zunar", "--sonda", "--segundos", "+3"}, 3},
        {{"Zunar", "--sonda", "--segundos", "-1"}, -1},
        {{"Zunar", "--sonda", "--segundos", "1e1"}, 10},
        {{"Zunar", "--sonda", "--segundos", ".5"}, 0.5},
        {{"Zunar", "--sonda", "--segundos", "0"}, 0},
        {{"Zunar", "--sonda", "--segundos", ""}, 8},
        {{"Zunar", "--sonda", "--segundos", " 2"}, 8},
        {{"Zunar", "--sonda", "--segundos", "2s"}, 8},
        {{"Zunar", "--sonda", "--segundos", "2,5"}, 8},
        {{"Zunar", "--sonda", "--segundos", "+-2"}, 8},
        {{"Zunar", "--sonda", "--segundos", "3", "--segundos", "4"}, 3},
        {{"Zunar", "--sonda", "--segundos", "--segundos", "4"}, 8},
        // Values that cannot be shown as whole seconds, or that would never end.
        {{"Zunar", "--sonda", "--segundos", "inf"}, 8},
        {{"Zunar", "--sonda", "--segundos", "-inf"}, 8},
        {{"Zunar", "--sonda", "--segundos", "nan"}, 8},
        {{"Zunar", "--sonda", "--segundos", "1e300"}, 8},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(Sonda::segundosPedidos(caso.argumentos), caso.esperada) << caso.argumentos.back();
}

TEST(SondaLinea, ElValorDeUnaOpcionEsElElementoTrasSuPrimeraAparicion) {
    // The list holds "--salida" twice, to show that the first one wins, and ends in "--pid", to
    // show that an option without a following element has no value although hay still finds it.
    const std::vector<std::string> a{"Zunar", "--salida", "usb", "--salida", "hdmi", "--pid"};
    EXPECT_EQ(Sonda::valorDe(a, "--salida"), "usb");
    EXPECT_EQ(Sonda::valorDe(a, "--pid"), std::nullopt);
    EXPECT_EQ(Sonda::valorDe(a, "--mic"), std::nullopt);
    EXPECT_TRUE(Sonda::hay(a, "--pid"));
    // Whole elements are compared, so the beginning of an option does not count as the option.
    EXPECT_FALSE(Sonda::hay(a, "--sal"));
}

TEST(SondaLinea, SinSondaLaEntradaVuelveEnSeguida) {
    // This test program was started without "--sonda": the call must come back.
    ASSERT_FALSE(Sonda::hay(Sonda::argumentos(), "--sonda"));
    Sonda::siSePidio();
    SUCCEED();
}

TEST(SondaLinea, UnTituloLlenaSuRayaHasta58Columnas) {
    // The rule fills what is left of 58 columns: "── " takes 3, the title 10 and the space 1,
    // which leaves 44. With the 14 characters of the next title it leaves 40.
    const std::string rulesOf10 = [] {
        std::string r;
        for (int i = 0; i < 44; ++i) r += "─";
        return r;
    }();
    EXPECT_EQ(Sonda::encabezado("ABCDEFGHIJ"), "\n\x1b[1m── ABCDEFGHIJ " + rulesOf10 + "\x1b[0m");
    // Counted in characters, not bytes: "RANGO DINÁMICO" is 14 characters and 15 bytes.
    std::string reglas40;
    for (int i = 0; i < 40; ++i) reglas40 += "─";
    EXPECT_EQ(Sonda::encabezado("RANGO DINÁMICO"), "\n\x1b[1m── RANGO DINÁMICO " + reglas40 + "\x1b[0m");
    // The two edges: a title of 54 characters uses up the 58 columns exactly (3 + 54 + 1) and gets
    // no rule, and one of 60 goes past them. The title is not cut and the number of rules stays at
    // zero instead of going negative.
    const std::string de54(54, 'x');
    EXPECT_EQ(Sonda::encabezado(de54), "\n\x1b[1m── " + de54 + " \x1b[0m");
    const std::string de60(60, 'x');
    EXPECT_EQ(Sonda::encabezado(de60), "\n\x1b[1m── " + de60 + " \x1b[0m");
}

TEST(SondaLinea, LosNombresSeCortanORellenanPorCaracteres) {
    // Seven characters in eight bytes. The count goes by what a reader sees as one character, so
    // the next cases, with a combining accent, flags of two code points each and a joined emoji,
    // must not count their parts.
    EXPECT_EQ(Sonda::caracteres("Canción"), 7u);
    EXPECT_EQ(Sonda::caracteres("Cancio\xcc\x81n"), 7u);  // o + combining acute
    EXPECT_EQ(Sonda::caracteres("🇲🇽🇦🇷"), 2u);             // two flags
    EXPECT_EQ(Sonda::caracteres("👩‍💻"), 1u);      // joined emoji
    // Filling also goes by characters: 7 are there, so 3 spaces are added. Counting bytes would
    // add only 2 and shift the columns after any accented name.
    EXPECT_EQ(Sonda::ajustar("Canción", 10, true), "Canción   ");
    // The 22nd character is the space after the second "un", so the cut text ends in a space and
    // takes exactly the width of the column.
    EXPECT_EQ(Sonda::ajustar("Un reproductor con un nombre larguísimo", 22, true), "Un reproductor con un ");
    EXPECT_EQ(Sonda::ajustar("ñññññ", 3, true), "ñññ");
    // A cut never splits a character.
    EXPECT_EQ(Sonda::ajustar("ae\xcc\x81i", 2, true), "ae\xcc\x81");
    // Without cutting a longer text stays whole.
    EXPECT_EQ(Sonda::ajustar("un susurro largo", 12, false), "un susurro largo");
}

TEST(SondaLinea, LosNumerosSeImprimenConPuntoSeaCualSeaElIdioma) {
    // Three cases in one: -4.04 rounds to -4.0 and is padded to five columns, 2.5 with no decimals
    // goes to the even neighbour 2, and 30.0 is padded to seven. Under a locale with a decimal
    // comma the result must be the same.
    EXPECT_EQ(Sonda::formato("%+5.1f|%.0f|%7.1f", -4.04, 2.5, 30.0), " -4.0|2|   30.0");
}

TEST(SondaLinea, ElSelloEsLaFechaDeModificacionDelEjecutableEnCastellano) {
    // An independent formatter: Qt's own Spanish (Mexico) month names.
    const QDateTime cuando =
        QFileInfo(QString::fromStdString(fs::read_symlink("/proc/self/exe").string())).lastModified();
    // The stamp is taken in this process, so /proc/self/exe is the test program. The reports of
    // the built probe are compared with the date of ZUNAR_EJECUTABLE instead.
    const QString esperado = QLocale(QLocale::Spanish, QLocale::Mexico).toString(cuando, "d 'de' MMMM, HH:mm:ss");
    EXPECT_EQ(Sonda::sello(), "compilado : " + esperado.toStdString());
}

TEST(SondaLinea, ElRastroSigueSoloARastroNoAlEntorno) {
    // A trace line is known by its start: six spaces, a middle dot and a space.
    const auto conTraza = [](const Corrida& c) {
        return std::any_of(c.lineas.begin(), c.lineas.end(),
                           [](const std::string& l) { return l.rfind("      · ", 0) == 0; });
    };
    const auto mundo = escribirMundo("callado", kMundoCallado);
    // The two runs are crossed on purpose. Here the variable is set and the argument missing, and
    // no trace may appear; in the second the variable is removed and "--rastro" given, and it
    // must. Zero seconds keep both short.
    const auto sinRastro = sondear({"--segundos", "0"}, mundo, true);
    terminoLimpio(sinRastro);
    EXPECT_FALSE(conTraza(sinRastro)) << texto(sinRastro.lineas);
    const auto conRastro = sondear({"--segundos", "0", "--rastro"}, mundo, false);
    terminoLimpio(conRastro);
    EXPECT_TRUE(conTraza(conRastro)) << texto(conRastro.lineas);
}

// --- offline probes ---------------------------------------------------------------------------

TEST(SondaRango, LaTablaDelRangoMuestraLaEscenaYComoLaMueveCadaModo) {
    const auto c = sondear({"--rango"});
    terminoLimpio(c);
    // The report has a fixed shape: blank, heading, scene, blank, column names, three modes, blank
    // and the closing note. The size is asserted first because the rest goes by index.
    ASSERT_EQ(c.lineas.size(), 10u) << texto(c.lineas);
    EXPECT_EQ(c.lineas[0], "");
    EXPECT_EQ(c.lineas[1], titulo("RANGO DINÁMICO"));
    // 20·log10(0.02) = -33.98, 20·log10(0.631) = -4.00.
    EXPECT_EQ(c.lineas[2], "escena · diálogo -34.0 dBFS · golpe -4.0 dBFS · distancia 30.0 dB");
    EXPECT_EQ(c.lineas[3], "");
    EXPECT_EQ(c.lineas[4], "  modo    diálogo     golpe   distancia   reducción");
    // Off, the scene passes unchanged: the punch stays under the limiter.
    EXPECT_EQ(c.lineas[5], "  sin       -34.0 dB    -4.0 dB     30.0 dB       0.0 dB");
    ASSERT_EQ(c.lineas[6].rfind("  suave   ", 0), 0u);
    ASSERT_EQ(c.lineas[7].rfind("  noche   ", 0), 0u);
    // numeros gives the four columns in order: dialogue, punch, distance and reduction.
    const auto suave = numeros(c.lineas[6]);
    const auto noche = numeros(c.lineas[7]);
    ASSERT_EQ(suave.size(), 4u);
    ASSERT_EQ(noche.size(), 4u);
    for (const auto* fila : {&suave, &noche}) {
        const auto& f = *fila;
        EXPECT_GE(f[0], -34.0);                // the dialogue does not go down
        EXPECT_LT(f[1], -4.0);                 // the punch does
        // Each figure is rounded on its own before printing, so the printed distance can differ by
        // 0.1 from the difference of the printed levels. With -7.96 and -30.04 the distance 22.08
        // prints as 22.1, while -8.0 minus -30.0 is 22.0. The tolerance is that one step and a
        // little for the arithmetic.
        EXPECT_NEAR(f[2], f[1] - f[0], 0.11);  // distance = punch - dialogue
        EXPECT_LT(f[2], 30.0);                 // and the distance closes
        EXPECT_GT(f[3], 0.0);                  // by some reduction
    }
    EXPECT_LT(noche[2], suave[2]);  // night closes it further
    EXPECT_EQ(c.lineas[8], "");
    EXPECT_EQ(c.lineas[9], "se busca: el diálogo NO baja (o sube) y la distancia se cierra.");
}

TEST(SondaRango, LaSondaDeSonoridadEncuentraLaPonderacionKYLaVuelveGanancias) {
    const auto c = sondear({"--emparejar"});
    terminoLimpio(c);
    ASSERT_GE(c.lineas.size(), 22u) << texto(c.lineas);
    EXPECT_EQ(c.lineas[1], titulo("SONORIDAD PAREJA"));
    EXPECT_EQ(c.lineas[2], "  señal                 RMS      medido    filtro K   se busca");
    // One entry per printed row. The label is already filled to its column, the amplitude is the
    // linear peak (0.1 is -20 dBFS, 0.0316 about -30) and the limits are the text that closes the
    // row.
    const struct {
        const char* rotulo;  // filled to 20 characters
        double amplitud;
        const char* limites;
    } tonos[] = {
        {"60 Hz a −20 dBFS    ", 0.1, " -4.0…-0.2"}, {"500 Hz a −20 dBFS   ", 0.1, " -0.3…0.4"},
        {"1 kHz a −20 dBFS    ", 0.1, " 0.0…1.0"},   {"1 kHz a −30 dBFS    ", 0.0316, " 0.0…1.0"},
        {"6 kHz a −20 dBFS    ", 0.1, " 3.0…4.5"},
    };
    for (std::size_t i = 0; i < std::size(tonos); ++i) {
        const std::string& l = c.lineas[3 + i];
        const std::string inicio = std::string("  ") + tonos[i].rotulo;
        ASSERT_EQ(l.rfind(inicio, 0), 0u) << l;
        // The tick has to stand directly before the limits at the end of the row, so a row that
        // missed its range fails here whatever its figures are.
        const std::string fin = std::string("✓") + tonos[i].limites;
        ASSERT_GE(l.size(), fin.size());
        EXPECT_EQ(l.substr(l.size() - fin.size()), fin) << l;
        // The label is cut off before reading the numbers. The first three are RMS, measured
        // loudness and K column; the limits at the end may be picked up after them, hence at least
        // three. For an amplitude of 0.1 the RMS is -23.01 dB, and the unweighted loudness of the
        // two channels is -23.01 + 3 - 0.691 = -20.70.
        const auto n = numeros(l.substr(inicio.size()));
        ASSERT_GE(n.size(), 3u) << l;
        // The RMS of a sine is its peak over √2.
        EXPECT_NEAR(n[0], 20 * std::log10(tonos[i].amplitud / std::sqrt(2.0)), 0.051);
        // The K column is the reading minus the unweighted loudness of the two channels.
        EXPECT_NEAR(n[2], n[1] - (n[0] + 3 - 0.691), 0.11);
    }
    EXPECT_EQ(c.lineas[8], "");
    EXPECT_EQ(c.lineas[9], "  el filtro K responde como manda la norma: castiga los graves y realza la cabeza.");
    EXPECT_EQ(c.lineas[10], "  eso es justo lo que un medidor de pico no ve: los tres tonos de −20 dBFS");
    EXPECT_EQ(c.lineas[11], "  tienen el MISMO pico y no se oyen igual.");
    EXPECT_EQ(c.lineas[12], "");
    EXPECT_EQ(c.lineas[13], "");
    EXPECT_EQ(c.lineas[14], titulo("DE LO MEDIDO A LA GANANCIA"));
    // Correction = clamp(-18 - measured, -12, +12).
    const std::vector<std::string> tabla{
        "  referencia -18 LUFS",
        "  app         medido   corrección   queda en",
        "  Spotify      -13.8       -4.2 dB      -18.0 LUFS",
        "  Teams        -24.1        6.1 dB      -18.0 LUFS",
        "  Firefox       -9.6       -8.4 dB      -18.0 LUFS",
        "  un susurro   -42.0       12.0 dB      -30.0 LUFS",
        "",
        "  el susurro TOPA en +12: emparejar no es inventarse una app.",
    };
    // The table's figures follow from the reference of -18. An app at -13.8 gets -4.2 and lands on
    // -18.0. The whisper at -42.0 would need +24, is held at +12 and so ends at -30.0. The total
    // size is exact, so nothing may be printed after the last line.
    ASSERT_EQ(c.lineas.size(), 15u + tabla.size());
    for (std::size_t i = 0; i < tabla.size(); ++i) EXPECT_EQ(c.lineas[15 + i], tabla[i]);
}

// --- the default pipeline probe ---------------------------------------------------------------

TEST(SondaTuberia, EnElMundoPorDefectoElAudioPasaPorElMotor) {
    // The duration is not whole on purpose: the run measures for 2.5 s, while the heading of step
    // 4 shows only the whole part, "2 s".
    const auto c = sondear({"--segundos", "2.5"});
    terminoLimpio(c);
    const std::vector<std::string> titulos{titulo("SONDA DE ZUNAR"),         titulo("1 · APARATOS DE SALIDA"),
                                           titulo("2 · PROCESOS CON AUDIO"), titulo("3 · TAP + AGREGADO"),
                                           titulo("4 · ¿PASA AUDIO? (2 s)"), titulo("5 · VEREDICTO")};
    // Walks the headings in order and requires each one to stand no earlier than the one before,
    // so a step that is missing or printed out of turn fails with its name.
    std::size_t antes = 0;
    for (const auto& t : titulos) {
        const std::size_t p = posicion(c.lineas, t);
        ASSERT_LT(p, c.lineas.size()) << t << "\n" << texto(c.lineas);
        EXPECT_GE(p, antes) << t;
        antes = p;
    }
    struct utsname u {};
    ASSERT_EQ(uname(&u), 0);
    // Without a "sistema" key in the world, the second line of the report is the running kernel's
    // name and release, which uname gives here as well.
    EXPECT_EQ(c.lineas[2], std::string(u.sysname) + " " + u.release);
    const QDateTime cuando = QFileInfo(ZUNAR_EJECUTABLE).lastModified();
    EXPECT_EQ(c.lineas[3],
              "compilado : " +
                  QLocale(QLocale::Spanish, QLocale::Mexico).toString(cuando, "d 'de' MMMM, HH:mm:ss").toStdString());
    // The pid printed must be that of the process just run, which is why Corrida keeps it.
    EXPECT_EQ(c.lineas[4], "proceso " + std::to_string(c.pid) + "  ·  com.zunar.mac");

    const Patron encendido("✓ encendido en \\d+ ms");
    const std::string* e = lineaQueEmpieza(c.lineas, "✓ encendido en ");
    ASSERT_NE(e, nullptr) << texto(c.lineas);
    EXPECT_TRUE(casaEntera(*e, encendido));
    EXPECT_TRUE(contiene(c.lineas, "  muestreo 48000 Hz  ·  canales del tap 2"));
    EXPECT_TRUE(contiene(c.lineas, "  Pon música AHORA. Se mide el pico de entrada y de salida."));

    // The signs and digits are spelled out because the columns have fixed widths. A dash in place
    // of a level, as in a silent world, would not match, so in this test each measuring line must
    // carry two real levels.
    const Patron medida(
        "  t\\+[ \\d]\\d\\.\\ds   vueltas \\d+   entrada [ +-]\\d\\d?\\.\\d dBFS   salida [ +-]\\d\\d?\\.\\d dBFS");
    int medidas = 0;
    for (const auto& l : c.lineas) {
        if (l.rfind("  t+", 0) != 0) continue;
        ++medidas;
        EXPECT_TRUE(casaEntera(l, medida)) << l;
    }
    EXPECT_GE(medidas, 4);
    const std::string* corre = lineaQueEmpieza(c.lineas, "✓ el IOProc corre (");
    ASSERT_NE(corre, nullptr);
    // The first digit may not be 0, so the line must report at least one turn of the audio
    // procedure.
    EXPECT_TRUE(casaEntera(*corre, Patron("✓ el IOProc corre \\([1-9]\\d* vueltas\\)")));
    EXPECT_TRUE(contiene(c.lineas, "✓ llegó audio del sistema al tap"));
    EXPECT_EQ(c.lineas.back(), "✓ apagado limpio; el sistema vuelve a sonar solo");
}

TEST(SondaTuberia, ListaLasSalidasYLosProcesosDelMundo) {
    const auto mundo = escribirMundo("con-musica", kMundoConMusica);
    const auto c = sondear({"--segundos", "0"}, mundo);
    terminoLimpio(c);
    // The arrow marks the system's default output. The number in brackets is an object id given
    // out by the audio system, so it is matched and not fixed, and the field between the dots is
    // left open.
    const Patron altavoces("→ \\[\\d+\\] Altavoces de Prueba  ·  [^·]+  ·  2 canales");
    const Patron cascos("  \\[\\d+\\] Cascos Grandes  ·  [^·]+  ·  2 canales");
    const std::size_t s1 = posicion(c.lineas, titulo("1 · APARATOS DE SALIDA"));
    // Each output takes two lines under the heading, name and uid, so two outputs need the four
    // lines after it.
    ASSERT_LT(s1 + 4, c.lineas.size()) << texto(c.lineas);
    EXPECT_TRUE(casaEntera(c.lineas[s1 + 1], altavoces)) << c.lineas[s1 + 1];
    EXPECT_EQ(c.lineas[s1 + 2], "     uid: prueba.altavoces");
    EXPECT_TRUE(casaEntera(c.lineas[s1 + 3], cascos)) << c.lineas[s1 + 3];
    EXPECT_EQ(c.lineas[s1 + 4], "     uid: prueba.cascos");
    // Without "--salida" the line about a forced output must not appear.
    EXPECT_EQ(lineaQueEmpieza(c.lineas, "  (forzado a"), nullptr);

    const std::size_t s2 = posicion(c.lineas, titulo("2 · PROCESOS CON AUDIO"));
    ASSERT_LT(s2 + 3, c.lineas.size());
    // Names cut or filled to exactly 22 characters.
    EXPECT_EQ(c.lineas[s2 + 1], "  Un reproductor con un  org.prueba.reproductor  [reproduce]");
    EXPECT_EQ(c.lineas[s2 + 2], "  Canción                org.prueba.cancion  [reproduce]");
    EXPECT_TRUE(casaEntera(c.lineas[s2 + 3], Patron("  nuestro objeto de proceso: \\d+")));

    // A run of 0 s measures nothing.
    EXPECT_TRUE(contiene(c.lineas, titulo("4 · ¿PASA AUDIO? (0 s)")));
    // With 0 s there is no measuring line, and with nothing measured the verdict is that no audio
    // came, although this world has two applications playing.
    EXPECT_EQ(lineaQueEmpieza(c.lineas, "  t+"), nullptr);
    EXPECT_TRUE(contiene(c.lineas, "· no llegó audio — ¿había algo sonando?"));
}

TEST(SondaTuberia, SalidaFuerzaLaPrimeraSalidaCuyoNombreLoContiene) {
    const auto mundo = escribirMundo("con-musica", kMundoConMusica);
    // The name is searched ignoring case and as a part: "CASCOS" finds "Cascos Grandes".
    const auto forzada = sondear({"--segundos", "0", "--salida", "CASCOS"}, mundo);
    terminoLimpio(forzada);
    const std::size_t p = posicion(forzada.lineas, "  (forzado a «Cascos Grandes»)");
    ASSERT_LT(p, forzada.lineas.size()) << texto(forzada.lineas);
    EXPECT_EQ(forzada.lineas[p - 1], "");
    // The arrow still marks the system's default.
    EXPECT_NE(lineaQueEmpieza(forzada.lineas, "→ ")->find("Altavoces de Prueba"), std::string::npos);
    EXPECT_NE(lineaQueEmpieza(forzada.lineas, "✓ encendido en "), nullptr);

    // A name that fits no output is not an error: nothing is said about forcing one, and the
    // engine still starts.
    const auto nada = sondear({"--segundos", "0", "--salida", "hdmi"}, mundo);
    terminoLimpio(nada);
    EXPECT_EQ(lineaQueEmpieza(nada.lineas, "  (forzado a"), nullptr);
    EXPECT_NE(lineaQueEmpieza(nada.lineas, "✓ encendido en "), nullptr);
}

TEST(SondaTuberia, EnUnMundoCalladoDiceQueNoLlegoAudio) {
    const auto mundo = escribirMundo("callado", kMundoCallado);
    const auto c = sondear({"--segundos", "1.5"}, mundo);
    terminoLimpio(c);
    EXPECT_TRUE(contiene(c.lineas, "  (ninguno sonando ahora mismo)")) << texto(c.lineas);
    int medidas = 0;
    for (const auto& l : c.lineas) {
        if (l.rfind("  t+", 0) != 0) continue;
        ++medidas;
        // Silence prints as a dash in both columns instead of a number, so these lines have a form
        // of their own and not the one with levels.
        EXPECT_NE(l.find("   entrada  —   dBFS   salida  —   dBFS"), std::string::npos) << l;
    }
    EXPECT_GE(medidas, 2);
    // 1.5 s requested, shown as its whole part.
    EXPECT_TRUE(contiene(c.lineas, titulo("4 · ¿PASA AUDIO? (1 s)")));
    EXPECT_NE(lineaQueEmpieza(c.lineas, "✓ el IOProc corre ("), nullptr);
    EXPECT_TRUE(contiene(c.lineas, "· no llegó audio — ¿había algo sonando?"));
    EXPECT_EQ(c.lineas.back(), "✓ apagado limpio; el sistema vuelve a sonar solo");
}

TEST(SondaTuberia, SinSalidaNoSeConstruyeMotor) {
    const auto mundo = escribirMundo("sin-salida", kMundoSinSalida);
    // A missing output ends the probe early but cleanly: terminoLimpio still expects status 0, the
    // reason stands on the last line after a blank one, and the step about processes is not
    // reached.
    const auto c = sondear({"--segundos", "0"}, mundo);
    terminoLimpio(c);
    ASSERT_GE(c.lineas.size(), 2u);
    EXPECT_EQ(c.lineas[c.lineas.size() - 2], "");
    EXPECT_EQ(c.lineas.back(), "✗ no hay salida predeterminada");
    EXPECT_FALSE(contiene(c.lineas, titulo("2 · PROCESOS CON AUDIO")));
}

TEST(SondaTuberia, UnaCapturaNegadaTerminaConLaFallaYLaAyuda) {
    const auto mundo = escribirMundo("sin-permiso", R"({
      "aparatos": [{"uid": "prueba.altavoces", "nombre": "Altavoces de Prueba", "salidas": 2}],
      "permisos": {"captura": "negado", "capturaAlPedir": "negado"},
      "propio": {"identificador": null},
      "sistema": "Sistema de Prueba 1.0"
    })");
    const auto c = sondear({"--segundos", "0"}, mundo);
    terminoLimpio(c);
    // The world's "sistema" text replaces the kernel line, and a null identifier gives "sin
    // paquete" in the line that otherwise shows the program's own identifier.
    EXPECT_EQ(c.lineas[2], "Sistema de Prueba 1.0");
    EXPECT_EQ(c.lineas[4], "proceso " + std::to_string(c.pid) + "  ·  sin paquete");
    const std::string* falla = lineaQueEmpieza(c.lineas, "✗ ");
    ASSERT_NE(falla, nullptr) << texto(c.lineas);
    EXPECT_NE(falla->find(kNope), std::string::npos) << *falla;
    const std::size_t p =
        posicion(c.lineas, "Si dice «permiso»: el sistema de audio pide autorización para capturar el audio");
    ASSERT_LT(p, c.lineas.size()) << texto(c.lineas);
    EXPECT_EQ(c.lineas[p - 1], "");
    // The help is four lines long and ends the report, so the last index is p + 3. The verdict is
    // not printed after a failed start.
    EXPECT_EQ(c.lineas.size(), p + 4);
    EXPECT_FALSE(contiene(c.lineas, titulo("5 · VEREDICTO")));
}

TEST(SondaTuberia, UnArranqueColgadoSeInformaTrasSuLimite) {
    const auto mundo = escribirMundo("colgado", R"({
      "aparatos": [{"uid": "prueba.altavoces", "nombre": "Altavoces de Prueba", "salidas": 2}],
      "colgadas": ["crearTap"]
    })");
    const auto c = sondear({"--segundos", "0"}, mundo);
    terminoLimpio(c);
    ASSERT_GE(c.lineas.size(), 6u);
    const std::size_t p = posicion(c.lineas, titulo("3 · TAP + AGREGADO"));
    // Counted from the heading of step 3: the heading, the failure, a blank line and the four
    // lines of help are seven lines, and nothing follows. A start that hangs therefore leaves by
    // the same way as one that is refused.
    ASSERT_EQ(p + 7, c.lineas.size()) << texto(c.lineas);
    EXPECT_EQ(c.lineas[p + 1].rfind("✗ ", 0), 0u);
    EXPECT_EQ(c.lineas[p + 2], "");
    EXPECT_EQ(c.lineas[p + 3], "Si dice «permiso»: el sistema de audio pide autorización para capturar el audio");
}

// A stop whose destroy fails leaves a tap alive: that is a failure, said on a line, traced, and
// the status; the live count is what remains after the exit clean-up (which tries again).
TEST(SondaTuberia, UnDestruirQueFallaNoEsUnApagadoLimpio) {
    const auto mundo = escribirMundo("no-destruye", R"({
      "aparatos": [{"uid": "prueba.altavoces", "nombre": "Altavoces de Prueba", "salidas": 2}],
      "fallas": [{"operacion": "destruirTap", "veces": -1}]
    })");
    // The destroy fails with "veces" at -1, that is, on every try and not just the first, so the
    // second try made at exit cannot hide it. terminoLimpio is not used here because this run must
    // end with status 1.
    const auto c = sondear({"--segundos", "0", "--rastro"}, mundo);
    EXPECT_TRUE(c.normal);
    EXPECT_EQ(c.codigo, 1);
    EXPECT_FALSE(contiene(c.lineas, "✓ apagado limpio; el sistema vuelve a sonar solo")) << texto(c.lineas);
    const std::string* falla = lineaQueEmpieza(c.lineas, "✗ ");
    ASSERT_NE(falla, nullptr) << texto(c.lineas);
    EXPECT_TRUE(casaEntera(*falla, Patron("✗ el apagado dejó objetos vivos: destruirTap \\d+: estado -?\\d+")))
        << *falla;
    EXPECT_NE(lineaQueEmpieza(c.lineas, "      · apagado con fallas: destruirTap "), nullptr) << texto(c.lineas);
    // The count is taken after the exit clean-up has tried again and failed too, so the one tap is
    // still alive; the clean-up's own failure is on standard error next to it.
    EXPECT_NE(c.errores.find("vivos: taps 1 · agregados 0 · procedimientos 0"), std::string::npos) << c.errores;
    EXPECT_NE(c.errores.find("limpieza: destruirTap"), std::string::npos) << c.errores;
}

// A create that hangs: the start gives up; the live count comes after the exit clean-up, which
// destroys the tap the build had already made.
TEST(SondaTuberia, TrasUnaCreacionColgadaLaCuentaVieneDespuesDeLaLimpieza) {
    const auto mundo = escribirMundo("agregado-colgado", R"({
      "aparatos": [{"uid": "prueba.altavoces", "nombre": "Altavoces de Prueba", "salidas": 2}],
      "colgadas": ["crearAgregado"]
    })");
    const auto c = sondear({"--segundos", "0"}, mundo);
    // The check that matters is inside this call: zero taps alive, although the tap had been made
    // before the creation of the aggregate hung.
    terminoLimpio(c);
    EXPECT_NE(lineaQueEmpieza(c.lineas, "✗ "), nullptr) << texto(c.lineas);
}

// --- the object probes --------------------------------------------------------------------------

TEST(SondaObjetos, LaSondaDelAgregadoCorreUnProcedimientoYCierraTodo) {
    const auto mundo = escribirMundo("con-musica", kMundoConMusica);
    // "--agregado" wins over "--io" wherever it stands; "--publico" means nothing without a tap.
    const auto c = sondear({"--io", "--agregado", "--publico"}, mundo);
    terminoLimpio(c);
    ASSERT_EQ(c.lineas.size(), 9u) << texto(c.lineas);
    EXPECT_EQ(c.lineas[1], titulo("AGREGADO SIN TAP"));
    EXPECT_EQ(c.lineas[2], "aparato: Altavoces de Prueba");
    // A created object has an id other than 0; a failed creation prints "[0]", which this pattern
    // refuses.
    EXPECT_TRUE(casaEntera(c.lineas[3], Patron("agregado → ok  \\[[1-9]\\d*\\]"))) << c.lineas[3];
    EXPECT_EQ(c.lineas[4], "creando el IOProc sobre el agregado…");
    EXPECT_TRUE(casaEntera(c.lineas[5], Patron("  → ok  en \\d+ ms"))) << c.lineas[5];
    EXPECT_EQ(c.lineas[6], "arrancando → ok");
    // At least one turn, which shows that the procedure really ran on the aggregate and was not
    // only created and started.
    EXPECT_TRUE(casaEntera(c.lineas[7], Patron("vueltas: [1-9]\\d*"))) << c.lineas[7];
    EXPECT_EQ(c.lineas[8], "✓ cerrado");
}

TEST(SondaObjetos, ConUnTapLaSondaSeNombraYDescribeElTap) {
    const auto mundo = escribirMundo("con-musica", kMundoConMusica);
    const auto c = sondear({"--agregado", "--contap", "--salida", "cascos"}, mundo);
    terminoLimpio(c);
    ASSERT_GE(c.lineas.size(), 8u) << texto(c.lineas);
    EXPECT_EQ(c.lineas[1], titulo("AGREGADO CON TAP"));
    EXPECT_EQ(c.lineas[2], "aparato: Cascos Grandes");
    const std::string yo = std::to_string(c.pid);
    // The probe looks up its own process object and prints the pid that object reports. Both
    // numbers must be the pid of the program that was run, since that object is the one the tap
    // leaves out.
    EXPECT_TRUE(casaEntera(
        c.lineas[3], Patron("  objeto \\d+ dice ser pid " + yo + "  ·  nosotros somos " + yo + "  → SOMOS NOSOTROS")))
        << c.lineas[3];
    EXPECT_EQ(c.lineas[4], "excluyendo 1 proceso(s)");
    EXPECT_EQ(c.lineas[5], "  mute: sí  ·  privado: true");
    EXPECT_TRUE(casaEntera(c.lineas[6], Patron("tap → ok  \\[[1-9]\\d*\\]"))) << c.lineas[6];
    EXPECT_TRUE(casaEntera(c.lineas[7], Patron("agregado → ok  \\[[1-9]\\d*\\]"))) << c.lineas[7];
    EXPECT_TRUE(casaEntera(*lineaQueEmpieza(c.lineas, "vueltas: "), Patron("vueltas: [1-9]\\d*")));
    EXPECT_EQ(c.lineas.back(), "✓ cerrado");
}

TEST(SondaObjetos, LasOpcionesDelTapCambianLoQueSeCaptura) {
    const auto mundo = escribirMundo("con-musica", kMundoConMusica);
    // Four options at once, each with its own trace in the lines below: nobody excluded, a mix of
    // the playing applications instead of everything, no muting, and a tap that is not private.
    // Here "--publico" does matter, because "--contap" makes a tap.
    const auto c = sondear({"--agregado", "--contap", "--sinexcluir", "--soloapp", "--sinmute", "--publico"}, mundo);
    terminoLimpio(c);
    const std::size_t p = posicion(c.lineas, "  (excluyendo a nadie, a propósito)");
    ASSERT_LT(p + 3, c.lineas.size()) << texto(c.lineas);
    EXPECT_EQ(c.lineas[p + 1], "excluyendo 0 proceso(s)");
    // The two applications of the world are playing.
    EXPECT_EQ(c.lineas[p + 2], "  tap de mezcla sobre 2 proceso(s)");
    EXPECT_EQ(c.lineas[p + 3], "  mute: no  ·  privado: false");
    EXPECT_EQ(c.lineas.back(), "✓ cerrado");
}

TEST(SondaObjetos, LasFallasTerminanLaSondaDelAgregadoSinDejarObjetos) {
    {
        // When the tap fails the probe stops at that line, whose id is 0: no aggregate line and no
        // closing line follow. terminoLimpio shows that a failure of the audio system reported
        // this way still ends with status 0.
        const auto c = sondear({"--agregado", "--contap"},
                               escribirMundo("sin-tap", conFallas(R"({"operacion": "crearTap", "estado": "nope"})")));
        terminoLimpio(c);
        EXPECT_EQ(c.lineas.back(), "tap → " + kNope + "  [0]") << texto(c.lineas);
    }
    {
        // The tap made before is destroyed again; no "✓ cerrado".
        const auto c =
            sondear({"--agregado", "--contap"},
                    escribirMundo("sin-agregado", conFallas(R"({"operacion": "crearAgregado", "estado": "nope"})")));
        // The live count is the proof that the tap was undone: it was created with success, as the
        // next line checks, and none is left.
        terminoLimpio(c);
        EXPECT_NE(lineaQueEmpieza(c.lineas, "tap → ok  ["), nullptr) << texto(c.lineas);
        EXPECT_EQ(c.lineas.back(), "agregado → " + kNope + "  [0]");
    }
    {
        // No procedure: no start, no count, but everything is closed.
        const auto c =
            sondear({"--agregado", "--contap"},
                    escribirMundo("sin-proc", conFallas(R"({"operacion": "crearProcedimiento", "estado": "nope"})")));
        terminoLimpio(c);
        EXPECT_TRUE(casaEntera(*lineaQueEmpieza(c.lineas, "  → "), Patron("  → no permitido  en \\d+ ms")));
        EXPECT_EQ(lineaQueEmpieza(c.lineas, "arrancando"), nullptr);
        EXPECT_EQ(lineaQueEmpieza(c.lineas, "vueltas"), nullptr);
        EXPECT_EQ(c.lineas.back(), "✓ cerrado");
    }
    {
        // A start that fails is only reported; the probe still waits, counts and closes.
        const auto c = sondear(
            {"--agregado"}, escribirMundo("sin-arranque", conFallas(R"({"operacion": "arrancar", "estado": "nope"})")));
        terminoLimpio(c);
        EXPECT_TRUE(contiene(c.lineas, "arrancando → " + kNope)) << texto(c.lineas);
        // The count is printed even after a failed start, and is 0 because nothing made the
        // procedure run.
        EXPECT_TRUE(contiene(c.lineas, "vueltas: 0"));
        EXPECT_EQ(c.lineas.back(), "✓ cerrado");
    }
    {
        const auto c = sondear({"--agregado", "--contap"}, escribirMundo("sin-salida", kMundoSinSalida));
        terminoLimpio(c);
        EXPECT_EQ(c.lineas.back(), "✗ sin uid");
        // Blank line, heading and failure. The output is looked for before anything is created, so
        // there is no tap line although "--contap" was given.
        EXPECT_EQ(c.lineas.size(), 3u);
    }
}

TEST(SondaObjetos, ElProcedimientoSoloCorreSobreLaPropiaSalida) {
    const auto mundo = escribirMundo("con-musica", kMundoConMusica);
    const auto c = sondear({"--io", "--salida", "grandes"}, mundo);
    terminoLimpio(c);
    // Without a tap or an aggregate the report is fixed at nine lines. The id, the time and the
    // number of turns are the only parts matched by pattern.
    ASSERT_EQ(c.lineas.size(), 9u) << texto(c.lineas);
    EXPECT_EQ(c.lineas[1], titulo("IOProc PELADO · sin tap, sin agregado"));
    EXPECT_TRUE(casaEntera(c.lineas[2], Patron("aparato: \\[[1-9]\\d*\\] Cascos Grandes"))) << c.lineas[2];
    EXPECT_EQ(c.lineas[3], "creando el IOProc…");
    EXPECT_TRUE(casaEntera(c.lineas[4], Patron("  → ok  en \\d+ ms")));
    EXPECT_EQ(c.lineas[5], "arrancando…");
    EXPECT_EQ(c.lineas[6], "  → ok");
    EXPECT_TRUE(casaEntera(c.lineas[7], Patron("vueltas del IOProc: [1-9]\\d*"))) << c.lineas[7];
    EXPECT_EQ(c.lineas[8], "✓ cerrado");
}

TEST(SondaObjetos, SinSalidaLaSondaSolaParaTrasLaCreacionFallida) {
    const auto c = sondear({"--io"}, escribirMundo("sin-salida", kMundoSinSalida));
    terminoLimpio(c);
    // With no output the device shows as object 0 with "?" for its name. The creation is still
    // tried, its failure is the fifth and last line, and neither a start nor a count follows.
    ASSERT_EQ(c.lineas.size(), 5u) << texto(c.lineas);
    EXPECT_EQ(c.lineas[2], "aparato: [0] ?");
    EXPECT_EQ(c.lineas[3], "creando el IOProc…");
    EXPECT_EQ(c.lineas[4].rfind("  → ", 0), 0u);
    EXPECT_EQ(c.lineas[4].find("  → ok"), std::string::npos) << c.lineas[4];
}

TEST(SondaObjetos, LaLimpiezaDeUnSistemaNuevoNoEncuentraNada) {
    const auto c = sondear({"--limpiar"});
    terminoLimpio(c);
    const std::vector<std::string> esperado{
        "",
        titulo("LIMPIEZA"),
        "taps vivos en el sistema: 0",
        "agregados de Zunar encontrados: 0",
        "",
        "Si después de esto el audio sigue sin responder, lo único que",
        "queda es reiniciar el servicio:  cierra Zunar y vuelve a abrirlo",
    };
    // Compared as a whole, so this also fixes that a fresh system lists no single tap or aggregate
    // between the counts.
    EXPECT_EQ(c.lineas, esperado);
}

// Left-overs of a killed run live in the audio system of this process.
class SondaLimpieza : public testing::Test {
protected:
    // The clean-up probe is called directly, in this process, so the simulated system is installed
    // as the current one and the one before it is kept to be put back.
    void SetUp() override {
        SistemaDeAudioSimulado::Mundo mundo;
        SistemaDeAudioSimulado::Aparato altavoces;
        altavoces.uid = "prueba.altavoces";
        altavoces.nombre = "Altavoces de Prueba";
        mundo.aparatos.push_back(altavoces);
        simulado_ = std::make_shared<SistemaDeAudioSimulado>(mundo);
        anterior_ = SistemaDeAudio::instalar(simulado_);
    }
    void TearDown() override {
        // Removes what the test expects the clean-up to leave, and only then requires all three
        // counts to be zero. A test must therefore put each object it means to survive in these
        // lists; one left by mistake shows up in the counts.
        for (auto tap : dejados_) simulado_->destruirTap(tap);
        for (auto agregado : agregadosDejados_) simulado_->destruirAgregado(agregado);
        EXPECT_EQ(simulado_->tapsVivos(), 0);
        EXPECT_EQ(simulado_->agregadosVivos(), 0);
        EXPECT_EQ(simulado_->procedimientosVivos(), 0);
        SistemaDeAudio::instalar(anterior_);
    }

    // The name is what varies between the test's taps, since the clean-up tells its own by it; the
    // rest of the description is the same. On failure the check reports it and 0 is returned.
    SistemaDeAudio::IdDeObjeto tap(const std::string& nombre) {
        auto d = SistemaDeAudio::DescripcionDeTap::globalExcluyendo({});
        d.nombre = nombre;
        SistemaDeAudio::IdDeObjeto id = 0;
        EXPECT_EQ(simulado_->crearTap(d, id), SistemaDeAudio::ok);
        return id;
    }
    // The aggregates made here all have the name "resto", so nothing but the uid can tell the
    // program's own from another's.
    SistemaDeAudio::IdDeObjeto agregado(const std::string& uid) {
        const SistemaDeAudio::DescripcionDeAgregado d = {
            {"name", "resto"},
            {"uid", uid},
            {"master", "prueba.altavoces"},
            {"private", false},
            {"stacked", false},
            {"subdevices", nlohmann::json::array({{{"uid", "prueba.altavoces"}}})},
        };
        SistemaDeAudio::IdDeObjeto id = 0;
        EXPECT_EQ(simulado_->crearAgregado(d, id), SistemaDeAudio::ok);
        return id;
    }
    // The capture has to be open before the probe prints and closed right after, because gtest
    // allows one capture at a time. The captured text is split in the same way as the output of
    // the built program.
    std::vector<std::string> limpiar() {
        testing::internal::CaptureStdout();
        Sonda::limpiar();
        return partir(testing::internal::GetCapturedStdout());
    }

    std::shared_ptr<SistemaDeAudioSimulado> simulado_;
    std::shared_ptr<SistemaDeAudio> anterior_;
    std::vector<SistemaDeAudio::IdDeObjeto> dejados_;
    std::vector<SistemaDeAudio::IdDeObjeto> agregadosDejados_;
};

TEST_F(SondaLimpieza, DestruyeSoloLoQueHizoElPrograma) {
    // A pair of each kind, one of the program's and one of another's. The foreign ones go into the
    // lists of the fixture, which removes them after the test has seen that they survived.
    const auto nuestro = tap("Zunar sonda");
    const auto ajeno = tap("Grabadora de otra app");
    const auto agregadoNuestro = agregado("com.zunar.agregado.7A1C0A4E-0000-4000-8000-000000000001");
    const auto agregadoAjeno = agregado("com.otra.agregado");
    dejados_.push_back(ajeno);
    agregadosDejados_.push_back(agregadoAjeno);
    std::string uidNuestro, uidAjeno;
    {
        SistemaDeAudio::Texto t;
        simulado_->leerTexto(nuestro, {codigo("tuid")}, t);
        uidNuestro = t.valor().value_or("?");
        simulado_->leerTexto(ajeno, {codigo("tuid")}, t);
        uidAjeno = t.valor().value_or("?");
    }

    const auto l = limpiar();
    // Seven lines are there even when nothing is found; two taps and one aggregate make ten. A
    // foreign tap is listed with the remark that it stays, while a foreign aggregate is not listed
    // at all.
    ASSERT_EQ(l.size(), 10u) << texto(l);
    EXPECT_EQ(l[2], "taps vivos en el sistema: 2");
    EXPECT_EQ(l[3], "  [" + std::to_string(nuestro) + "] Zunar sonda  uid " + uidNuestro + "  → destruir: ok");
    EXPECT_EQ(l[4], "  [" + std::to_string(ajeno) + "] Grabadora de otra app  uid " + uidAjeno +
                        "  → no es de Zunar: se deja");
    EXPECT_EQ(l[5], "  agregado [" + std::to_string(agregadoNuestro) +
                        "] com.zunar.agregado.7A1C0A4E-0000-4000-8000-000000000001 → destruir: ok");
    EXPECT_EQ(l[6], "agregados de Zunar encontrados: 1");
    // One left of each kind: the foreign ones.
    EXPECT_EQ(simulado_->tapsVivos(), 1);
    EXPECT_EQ(simulado_->agregadosVivos(), 1);
}

TEST_F(SondaLimpieza, UnaDestruccionFallidaSeInformaYLaLimpiezaSigue) {
    const auto primero = tap("Zunar · motor");
    const auto segundo = tap("Zunar · ruta");
    const auto sonda = agregado("com.zunar.agregado.sonda");
    // The failure is tied to one object, so the second tap is not affected, and to one time, so
    // the fixture's own destroy succeeds afterwards.
    SistemaDeAudioSimulado::Falla falla;
    falla.operacion = SistemaDeAudioSimulado::Operacion::destruirTap;
    falla.estado = SistemaDeAudio::nope;
    falla.objeto = primero;
    falla.veces = 1;
    simulado_->inyectar(falla);
    // The same record is used again for the aggregate: the status and the count of one stay as
    // set, and only the operation and the object change.
    falla.operacion = SistemaDeAudioSimulado::Operacion::destruirAgregado;
    falla.objeto = sonda;
    simulado_->inyectar(falla);
    // What failed to go is removed at the end.
    dejados_.push_back(primero);
    agregadosDejados_.push_back(sonda);
    const auto l = limpiar();
    ASSERT_EQ(l.size(), 10u) << texto(l);
    EXPECT_NE(l[3].find("[" + std::to_string(primero) + "] Zunar · motor"), std::string::npos) << l[3];
    EXPECT_EQ(l[3].substr(l[3].size() - (std::string("  → destruir: ") + kNope).size()), "  → destruir: " + kNope);
    // The second tap is destroyed although the first one failed, so a failure does not end the
    // pass over the list.
    EXPECT_EQ(l[4].substr(l[4].size() - std::string("  → destruir: ok").size()), "  → destruir: ok");
    EXPECT_EQ(l[5], "  agregado [" + std::to_string(sonda) + "] com.zunar.agregado.sonda → destruir: " + kNope);
    // Found counts what carried the prefix, destroyed or not.
    EXPECT_EQ(l[6], "agregados de Zunar encontrados: 1");
    (void)segundo;
}

// --- the process and meeting watches -----------------------------------------------------------

namespace {

// A zone where it is midday now, so the default night schedule (23–7) stays out of the run.
std::pair<QString, QString> zonaDeMediodia() {
    const int horaUTC = QDateTime::currentDateTimeUtc().time().hour();
    // At 20 h UTC the offset is -8 and the zone "ZNR+8"; at 3 h it is 9 and the zone "ZNR-9". In
    // both, local time is twelve and some minutes.
    const int desfase = 12 - horaUTC;  // −11…12 hours east of UTC
    // POSIX zones count west of UTC as positive.
    return {"TZ", QString("ZNR%1%2").arg(desfase >= 0 ? "-" : "+").arg(std::abs(desfase))};
}

// The time is right-aligned with one decimal, so two places may be blanks. The call part is left
// open because it holds either a dash or an application's name, and more fields after it.
const Patron kLineaDeReunion("[ \\d]{2}\\d\\.\\ds  perfil=\\S+  enLlamada=.*");

}  // namespace

TEST(SondaReuniones, EnElMundoPorDefectoMiraElPerfilYLaFotoCadaMedioSegundo) {
    const auto c = sondear({"--reuniones", "--segundos", "3"}, std::nullopt, false, {zonaDeMediodia()});
    terminoLimpio(c);
    const std::size_t t = posicion(c.lineas, titulo("REUNIONES"));
    ASSERT_LT(t + 4, c.lineas.size()) << texto(c.lineas);
    EXPECT_EQ(c.lineas[t + 1].rfind("compilado : ", 0), 0u);
    EXPECT_EQ(c.lineas[t + 2], "");
    EXPECT_EQ(c.lineas[t + 3], "Pon a sonar esa app. Se miran 3 segundos…");
    EXPECT_EQ(c.lineas[t + 4], "");
    EXPECT_EQ(lineaQueEmpieza(c.lineas, "haciendo pasar por junta: "), nullptr);
    // The watch lines start five lines after the heading: stamp, blank, instructions and another
    // blank come between.
    std::vector<std::string> vistas(c.lineas.begin() + static_cast<std::ptrdiff_t>(t) + 5, c.lineas.end());
    // One line per half second, the last one starting before the end.
    ASSERT_GE(vistas.size(), 5u) << texto(c.lineas);
    ASSERT_LE(vistas.size(), 6u) << texto(c.lineas);
    EXPECT_EQ(vistas[0].rfind("  0.5s  perfil=Voz  enLlamada=— · perfil=Voz · lo demás al 100% ", 0), 0u) << vistas[0];
    double antes = 0;
    for (const auto& l : vistas) {
        EXPECT_TRUE(casaEntera(l, kLineaDeReunion)) << l;
        // stod skips the leading blanks and stops at the "s", so the whole line can be given to
        // it.
        const double s = std::stod(l);
        EXPECT_GT(s, antes) << l;
        antes = s;
    }
    // Only the last line may carry a time at or past 3 s, because a turn begins before the end and
    // finishes after it. The one before it must still be inside the run.
    EXPECT_LT(std::stod(vistas[vistas.size() - 2]), 3.0);
    // The first profile seen is no change.
    EXPECT_EQ(texto(c.lineas).find("CAMBIÓ"), std::string::npos);
}

// Spotify plays on the USB headphones while the speakers are the default: a route engine takes it
// there and is still held by the coordinator when the probe ends. The exit clean-up destroys its
// objects and frees its slot with them.
TEST(SondaReuniones, UnaAppEnOtraSalidaDejaLibreElHuecoDeSuRutaAlSalir) {
    const auto mundo = escribirMundo("reuniones-con-ruta", R"({
  "aparatos": [
    {"uid": "prueba.altavoces", "nombre": "Altavoces de Prueba", "salidas": 2},
    {"uid": "prueba.cascos", "nombre": "Cascos USB", "transporte": "usb ", "salidas": 2}
  ],
  "salidaPredeterminada": "prueba.altavoces",
  "procesos": [
    {"pid": 4301, "paquete": "com.spotify.Client", "nombre": "Spotify", "aplicacion": true, "reproduciendo": true,
     "senal": {"tipo": "seno", "frecuencia": 440, "nivel": -20}, "salida": "prueba.cascos"}
  ]
})");
    const auto c = sondear({"--reuniones", "--segundos", "3"}, mundo, false, {zonaDeMediodia()});
    terminoLimpio(c);
    EXPECT_TRUE(contiene(c.lineas, "Pon a sonar esa app. Se miran 3 segundos…")) << texto(c.lineas);
    // Beside having no object alive, the run must have given back the slot its route engine held.
    // That is a separate count on standard error.
    EXPECT_NE(c.errores.find("huecos ocupados 0"), std::string::npos) << c.errores;
}

TEST(SondaReuniones, UnaAppNombradaConReunionSeVuelveLlamadaTrasSeisSegundosDeSonido) {
    const auto mundo = escribirMundo("con-musica", kMundoConMusica);
    // Ten seconds: the call shows after six of sound, with room for a slow machine.
    const auto c = sondear({"--reuniones", "--segundos", "10", "--reunion", "org.prueba.cancion"}, mundo, false,
                           {zonaDeMediodia()});
    terminoLimpio(c);
    // Two lines after the heading, that is, directly under the stamp.
    EXPECT_EQ(posicion(c.lineas, "haciendo pasar por junta: org.prueba.cancion"),
              posicion(c.lineas, titulo("REUNIONES")) + 2)
        << texto(c.lineas);
    // The loop keeps two facts: that there were lines without a call before it, and the time of
    // the first line with one. Once that time is set, a line without a call is a failure, so the
    // call may neither begin at the start nor drop out later.
    bool antesSinLlamada = false;
    double desde = -1;
    for (const auto& l : c.lineas) {
        if (!casaEntera(l, kLineaDeReunion)) continue;
        const double s = std::stod(l);
        if (l.find("  enLlamada=— ") != std::string::npos) {
            antesSinLlamada = true;
            EXPECT_EQ(desde, -1) << "the call ended again: " << l;
        } else if (l.find("  enLlamada=Canción · ") != std::string::npos && desde < 0) {
            desde = s;
        }
    }
    EXPECT_TRUE(antesSinLlamada) << texto(c.lineas);
    // Six seconds of sound on its own tap, counted from the engine's start.
    EXPECT_GE(desde, 6.0) << texto(c.lineas);
    EXPECT_LE(desde, 10.0) << texto(c.lineas);
}

TEST(SondaReuniones, ReunionComoUltimoElementoNoNombraNingunaJunta) {
    // "--reunion" has nothing after it, so it has no value and no line names an application. The
    // 0.3 s are shown as 0 in the text but still give a turn, since the time at the start is below
    // the duration.
    const auto c = sondear({"--reuniones", "--segundos", "0.3", "--reunion"}, std::nullopt, false, {zonaDeMediodia()});
    terminoLimpio(c);
    EXPECT_EQ(lineaQueEmpieza(c.lineas, "haciendo pasar por junta: "), nullptr) << texto(c.lineas);
    EXPECT_TRUE(contiene(c.lineas, "Pon a sonar esa app. Se miran 0 segundos…"));
    // 0.3 s: one turn.
    int vistas = 0;
    for (const auto& l : c.lineas) vistas += casaEntera(l, kLineaDeReunion) ? 1 : 0;
    EXPECT_EQ(vistas, 1) << texto(c.lineas);
}

TEST(SondaReuniones, SinDuracionNoHayNingunaVuelta) {
    const auto c = sondear({"--reuniones", "--segundos", "0"}, std::nullopt, false, {zonaDeMediodia()});
    terminoLimpio(c);
    // The blank line after the instructions is the last thing printed, so there was not a single
    // turn; the process watch differs, for it makes one turn even with 0 s.
    EXPECT_EQ(c.lineas.back(), "") << texto(c.lineas);
    EXPECT_EQ(c.lineas[c.lineas.size() - 2], "Pon a sonar esa app. Se miran 0 segundos…");
}

TEST(SondaProcesos, ImprimeLaListaUnaVezYCierraConLaNota) {
    const auto mundo = escribirMundo("con-musica", kMundoConMusica);
    const auto c = sondear({"--procesos", "--segundos", "2"}, mundo);
    terminoLimpio(c);
    const std::size_t t = posicion(c.lineas, titulo("PROCESOS CON AUDIO"));
    ASSERT_LT(t + 1, c.lineas.size()) << texto(c.lineas);
    EXPECT_EQ(c.lineas[t + 1].rfind("compilado : ", 0), 0u);
    const std::vector<std::string> resto(c.lineas.begin() + static_cast<std::ptrdiff_t>(t) + 2, c.lineas.end());
    ASSERT_EQ(resto.size(), 5u) << texto(c.lineas);
    // The first look comes after a wait of a second, so its time is 1 and some tenths. The list
    // does not change during the rest of the run, which is why only one block is printed.
    EXPECT_TRUE(casaEntera(resto[0], Patron("  1\\.\\ds"))) << resto[0];
    EXPECT_EQ(resto[1], "      org.prueba.reproductor sale=sí mic=no");
    EXPECT_EQ(resto[2], "      org.prueba.cancion sale=sí mic=no");
    EXPECT_EQ(resto[3], "");
    EXPECT_EQ(resto[4], "(solo se imprime cuando algo cambia)");
}

namespace {

// The process watch in this process, on a simulated world and a manual clock: each turn moves the
// clock and lets the process list publish what the world did, so no test waits for real.
class SondaProcesosEnVivo : public ::testing::Test {
protected:
    using Sim = SistemaDeAudioSimulado;
    static constexpr std::int32_t kPidA = 4101;
    static constexpr std::int32_t kPidSinPaquete = 4102;

    void SetUp() override {
        // The world has one application with a package and one process without, neither doing
        // anything at first. The second shows how the report names a process that has no package.
        Sim::Mundo m;
        Sim::Aparato altavoces;
        altavoces.uid = "prueba.altavoces";
        altavoces.nombre = "Altavoces";
        m.aparatos.push_back(altavoces);
        Sim::Proceso a;
        a.pid = kPidA;
        a.paquete = "org.prueba.a";
        a.nombre = "A";
        m.procesos.push_back(a);
        Sim::Proceso grabadora;
        grabadora.pid = kPidSinPaquete;
        grabadora.nombre = "Grabadora";
        grabadora.aplicacion = false;
        grabadora.ejecutable = "/usr/bin/Grabadora";
        m.procesos.push_back(grabadora);
        // The audio system is made with a manual clock as well, so neither it nor the probe moves
        // on by itself; only the turn set below drives the run.
        sistema = std::make_shared<Sim>(std::move(m), Sim::Reloj::manual);
        anterior = SistemaDeAudio::instalar(sistema);
        Reloj::usar(&reloj);
        // Stands in for the probe's wait. Moving the clock first fires the changes that unaVez
        // planned up to that time, and the waits after it let them reach the list before the probe
        // looks at it again.
        Sonda::fijarElTurno([this](double segundos) {
            reloj.avanzar(segundos);
            // The world's change reaches the list on the audio queue, then the main thread.
            for (int i = 0; i < 3; ++i) Sonda::esperarLaLista();
        });
    }
    void TearDown() override {
        // The turn holds a pointer to this fixture and Reloj one to its clock, so both are taken
        // away before the object goes.
        Sonda::fijarElTurno(nullptr);
        Reloj::usar(nullptr);
        SistemaDeAudio::instalar(anterior);
    }
    SistemaDeAudio::IdDeObjeto objeto(std::int32_t pid) const { return sistema->procesoDePid(pid); }
    // The report after the heading and the stamp.
    static std::vector<std::string> informe(const std::string& salida) {
        // Without the heading it returns an empty list after reporting the failure, because
        // iterators past the end would be formed otherwise. The offset of 2 skips the heading and
        // the stamp.
        auto lineas = partir(salida);
        const std::size_t t = posicion(lineas, titulo("PROCESOS CON AUDIO"));
        EXPECT_LT(t + 1, lineas.size()) << salida;
        if (t + 1 >= lineas.size()) return {};
        return {lineas.begin() + static_cast<std::ptrdiff_t>(t) + 2, lineas.end()};
    }

    std::shared_ptr<Sim> sistema;
    std::shared_ptr<SistemaDeAudio> anterior;
    RelojManual reloj;
};

}  // namespace

TEST_F(SondaProcesosEnVivo, CadaCambioSeImprimeUnaVezConSuSegundo) {
    // The changes fall between whole seconds so that each belongs to one turn without doubt: 1.5
    // is seen at 2, 2.5 at 3, and the two at 4.5 together at 5. The turns at 1 and 4 see nothing
    // new and print nothing.
    reloj.unaVez(1.5, [&] { sistema->fijarReproduciendo(objeto(kPidA), true); });
    reloj.unaVez(2.5, [&] { sistema->fijarGrabando(objeto(kPidSinPaquete), true); });
    reloj.unaVez(4.5, [&] {
        sistema->fijarReproduciendo(objeto(kPidA), false);
        sistema->fijarGrabando(objeto(kPidSinPaquete), false);
    });
    const auto inicio = reloj.monotono();
    testing::internal::CaptureStdout();
    Sonda::verLosProcesos(5.5);
    const auto lineas = informe(testing::internal::GetCapturedStdout());
    // Nothing at the first turn (nothing plays yet), nothing while the list stays the same.
    const std::vector<std::string> esperado{"  2.0s",
                                            "      org.prueba.a sale=sí mic=no",
                                            "  3.0s",
                                            "      org.prueba.a sale=sí mic=no",
                                            "      Grabadora sale=no mic=SÍ",
                                            "  5.0s",
                                            "      (nadie)",
                                            "",
                                            "(solo se imprime cuando algo cambia)"};
    // Each change prints the whole list and not only what changed, so the application appears
    // again at 3.0 s. When nobody is left the block is still printed, with "(nadie)".
    EXPECT_EQ(lineas, esperado) << texto(lineas);
    // Whole turns: the sixth one ends the run.
    EXPECT_EQ(reloj.monotono() - inicio, std::chrono::seconds(6));
}

TEST_F(SondaProcesosEnVivo, SinDuracionHayUnaVuelta) {
    // The application plays before the run begins, so the only turn already has something to
    // print. It is stamped 1.0 s because the wait comes before the look.
    sistema->fijarReproduciendo(objeto(kPidA), true);
    testing::internal::CaptureStdout();
    Sonda::verLosProcesos(0);
    const auto lineas = informe(testing::internal::GetCapturedStdout());
    const std::vector<std::string> esperado{"  1.0s", "      org.prueba.a sale=sí mic=no", "",
                                            "(solo se imprime cuando algo cambia)"};
    EXPECT_EQ(lineas, esperado) << texto(lineas);
}

namespace {

// The meeting watch in this process: the coordinator it builds runs on a simulated world and a
// manual clock; each half-second turn renders the audio and moves the clock in 0.1 s steps, each
// with 50 ms of real time for the tap's levels to reach the main thread (a loaded machine needs it).
class SondaReunionesEnVivo : public pruebas::EscenarioDelSistema {
protected:
    static constexpr std::int32_t kPidJunta = 4120;
    void SetUp() override {
        EscenarioDelSistema::SetUp();
        auto m = mundoBasico();
        m.procesos.push_back(proceso(kPidJunta, "org.prueba.junta", 500));  // a −20 dBFS tone
        reinstalar(m);
        // In this process there is no command line for the probe, so its arguments are set through
        // Almacen; that is where the name of the application to treat as a meeting comes from.
        Almacen::fijarArgumentos(
            std::vector<std::string>{"Zunar", "--sonda", "--reuniones", "--reunion", "org.prueba.junta"});
        Sonda::fijarElTurno([this](double segundos) {
            // Half a second is five steps. lround protects against a product that falls just under
            // the whole number, where a plain conversion would lose a step.
            for (int i = 0; i < static_cast<int>(std::lround(segundos * 10)); ++i) {
                renderizarSegundos(0.1);
                reloj.avanzar(0.1);
                // The condition is never true, so each step waits its full 50 ms of real time: 80
                // steps, some four seconds, for a run of 8 s.
                esperar([] { return false; }, std::chrono::milliseconds(50));
            }
        });
    }
    void TearDown() override {
        // The turn and the arguments are undone first and the controller is handed to the base
        // fixture before its own TearDown, which then takes it down with the rest.
        Sonda::fijarElTurno(nullptr);
        Almacen::fijarArgumentos(std::nullopt);
        // The probe leaves its controller running; here the fixture takes it down.
        if (auto dejado = Sonda::soltarElControlador()) facade = std::move(dejado);
        EscenarioDelSistema::TearDown();
    }
};

}  // namespace

TEST_F(SondaReunionesEnVivo, LaAppNombradaPasaALlamadaALosSeisSegundosDeSonido) {
    // A profile chosen mid-run is one change line, after the first line that shows it.
    reloj.unaVez(3.2, [] { Sonda::controladorEnMarcha()->elegir(Perfil::musica()); });
    // The profile change is already planned when the run begins, because verLasReuniones does not
    // return until its last turn is over.
    testing::internal::CaptureStdout();
    Sonda::verLasReuniones(8.0);
    const auto lineas = partir(testing::internal::GetCapturedStdout());
    EXPECT_TRUE(contiene(lineas, "haciendo pasar por junta: org.prueba.junta")) << texto(lineas);
    // These are ASSERT checks because the lines that follow go through both pointers.
    ASSERT_NE(Sonda::controladorEnMarcha(), nullptr);
    ASSERT_NE(Sonda::controladorEnMarcha()->sistema(), nullptr);
    // The coordinator is left running for the exit clean-up.
    EXPECT_TRUE(Sonda::controladorEnMarcha()->sistema()->motor().andando());
    std::vector<std::string> vistas;
    for (const auto& l : lineas)
        if (casaEntera(l, kLineaDeReunion)) vistas.push_back(l);
    // Eight seconds in turns of half a second. On the manual clock the number is exact, unlike in
    // the runs of the built program.
    ASSERT_EQ(vistas.size(), 16u) << texto(lineas);
    std::optional<double> llamada;
    for (std::size_t i = 0; i < vistas.size(); ++i) {
        // Turn i ends at 0.5 · (i + 1) seconds, so the first line says 0.5 and the last 8.0, with
        // no drift.
        EXPECT_EQ(vistas[i].substr(0, 6), Sonda::formato("%5.1fs", 0.5 * static_cast<double>(i + 1))) << vistas[i];
        const bool enLlamada = vistas[i].find("  enLlamada=org.prueba.junta · ") != std::string::npos;
        // Keeps only the first turn with a call. From then on each line must show it, and before
        // it each line must show a dash.
        if (enLlamada && !llamada) llamada = 0.5 * static_cast<double>(i + 1);
        if (!llamada) {
            EXPECT_NE(vistas[i].find("  enLlamada=— · "), std::string::npos) << vistas[i];
        } else {
            EXPECT_TRUE(enLlamada) << vistas[i];
        }
    }
    ASSERT_TRUE(llamada.has_value()) << texto(lineas);
    // The profile is chosen at 3.2 s and first seen by the turn that ends at 3.5, so the change is
    // printed directly under that line.
    const std::size_t cambio = posicion(lineas, "      ⟶ CAMBIÓ de Voz a Música");
    ASSERT_LT(cambio, lineas.size()) << texto(lineas);
    EXPECT_EQ(lineas[cambio - 1].rfind("  3.5s  perfil=Música  ", 0), 0u) << lineas[cambio - 1];
    // The call puts the voice profile back: a second change, under the first line of the call.
    const std::size_t vuelta = posicion(lineas, "      ⟶ CAMBIÓ de Música a Voz");
    ASSERT_LT(vuelta, lineas.size()) << texto(lineas);
    EXPECT_EQ(
        lineas[vuelta - 1].rfind(Sonda::formato("%5.1fs  perfil=Voz  enLlamada=org.prueba.junta · ", *llamada), 0), 0u)
        << lineas[vuelta - 1];
    // Exactly two changes: one chosen by the test and one made by the call. A third would mean
    // that the profile moved back or flickered.
    EXPECT_EQ(std::count_if(lineas.begin(), lineas.end(),
                            [](const std::string& l) { return l.find("CAMBIÓ") != std::string::npos; }),
              2)
        << texto(lineas);
    // Six seconds of sound, from the first measurement on the application's own tap. How soon
    // after that the call shows depends on when the tap's audio reaches the main thread (real
    // threads, slower under the sanitizers), so the only upper bound here is the run's end; the
    // exact six seconds are tested on scripted levels with the coordinator.
    EXPECT_GE(*llamada, 6.0);
    EXPECT_TRUE(Sonda::controladorEnMarcha()->sistema()->habiaReunion());
}

// --- live probes: the controller and coordinator of a normal run ------------------------------

TEST(SondaEnVivo, LosBloquesLasBarrasYLosRotulosSiguenLaParteEntera) {
    // The level is cut to eighths, not rounded: 0.124 is 0.99 eighths and stays blank, 0.125 is
    // one and draws the lowest block, 0.999 gives seven. Above 1 the full block stays, and
    // negative values and NaN draw a blank.
    const struct {
        double nivel;
        const char* bloque;
    } bloques[] = {{0.124, " "}, {0.125, "▁"}, {0.5, "▄"}, {0.999, "▇"}, {1.0, "█"}, {1.7, "█"},
                   {-0.3, " "},  {0.0, " "},   {std::nan(""), " "}};
    for (const auto& b : bloques) EXPECT_EQ(Sonda::bloque(b.nivel), b.bloque) << b.nivel;

    const auto repetido = [](const char* trozo, int veces) {
        std::string t;
        for (int i = 0; i < veces; ++i) t += trozo;
        return t;
    };
    // Thirty cells, also cut: 0.62 is 18.6 cells and fills 18, 0.0333 is 0.999 and fills none,
    // 0.0334 is 1.002 and fills one. Volumes outside 0 to 1 are held at the ends, so the bar keeps
    // its length.
    const struct {
        double volumen;
        int llenos;
    } barras[] = {{0.0, 0}, {0.62, 18}, {0.5, 15}, {1.0, 30}, {1.2, 30}, {-0.1, 0}, {0.0333, 0}, {0.0334, 1}};
    for (const auto& b : barras)
        EXPECT_EQ(Sonda::barraDeVolumen(b.volumen), repetido("█", b.llenos) + repetido("·", 30 - b.llenos)) << b.volumen;

    // Three ranges with their edges: below 1000 the whole part in hertz (999.9 gives "999"), from
    // there one rounded decimal in thousands, and from 10000 the whole thousands cut off (15849
    // gives "15k"). 9999 is still in the middle range and rounds up to "10.0k".
    const struct {
        double hz;
        const char* rotulo;
    } rotulos[] = {{15.85, "15"},  {125.9, "125"},  {999.9, "999"},   {1000, "1.0k"},
                   {7943, "7.9k"}, {9999, "10.0k"}, {10000, "10k"}, {15849, "15k"}};
    for (const auto& r : rotulos) EXPECT_EQ(Sonda::rotuloDeFrecuencia(r.hz), r.rotulo) << r.hz;
}

namespace {

// The live probes in this process on the simulated default world and the manual clock: a turn
// renders the audio and moves the clock in 50 ms steps, letting the engine's queue, the listeners
// and the main thread catch up after each, so nothing waits for the probe's real seconds.
class SondaEnVivoEnProceso : public pruebas::EscenarioDelSistema {
protected:
    static constexpr const char* kAltavocesDeFabrica = "zunar.sim.altavoces";
    static constexpr const char* kAudifonosDeFabrica = "zunar.sim.audifonos-usb";

    void SetUp() override {
        EscenarioDelSistema::SetUp();
        reinstalar(Sim::Mundo::porDefecto());
        // A turn is cut in steps of 50 ms: 0.45 s is nine, and rounding keeps the division from
        // giving eight. In each step the audio is rendered before the clock moves, and the hook
        // runs before the two waits, so what it changes is already in effect when the probe looks
        // again.
        Sonda::fijarElTurno([this](double segundos) {
            const auto pasos = std::lround(segundos / 0.05);
            for (long i = 0; i < pasos; ++i) {
                renderizarSegundos(0.05);
                reloj.avanzar(std::chrono::milliseconds(50));
                if (antesDelPaso) antesDelPaso();
                Sonda::esperarLaLista();
                asentarLaSonda();
            }
        });
    }
    void TearDown() override {
        Sonda::fijarElTurno(nullptr);
        // The probe leaves its controller behind; here the fixture takes it down.
        if (auto dejado = Sonda::soltarElControlador()) facade = std::move(dejado);
        EscenarioDelSistema::TearDown();
    }
    // No engine build running or queued, and the main thread has caught up.
    void asentarLaSonda() {
        // The probe calls its turn before or without having a controller in some runs, so both
        // levels are checked for null and there is nothing to wait for then.
        const auto* f = Sonda::controladorEnMarcha();
        if (f == nullptr || f->sistema() == nullptr) return;
        auto& m = f->sistema()->motor();
        // Waits for the build in progress and for one that is queued. Asking only for the first
        // could return in the gap between them.
        esperar([&] { return !m.montando() && !m.montajePendiente(); });
        QCoreApplication::processEvents();
    }
    static Sim::Mundo mundoDeFabrica() { return Sim::Mundo::porDefecto(); }
    // Between the cases of a table: the probe's controller goes before the next world comes.
    void soltarLaSonda() {
        // Takes the controller away from the probe; it is destroyed when this function ends.
        // Before that its watch, its routes and its engine are stopped and waited for, so that
        // none of them still uses the audio system when reinstalar replaces it for the next case.
        auto dejado = Sonda::soltarElControlador();
        if (!dejado || dejado->sistema() == nullptr) return;
        auto* s = dejado->sistema();
        s->pararElVigia();
        s->rutas().soltarTodas();
        apagarYEsperar(s->motor());
    }
    // Runs the probe, then checks it stopped what it built.
    template <class F>
    std::vector<std::string> correrLaSonda(F sonda) {
        testing::internal::CaptureStdout();
        sonda();
        // The capture ends before the check below, so that its failure message goes to the test's
        // output and not into the captured text.
        auto lineas = partir(testing::internal::GetCapturedStdout());
        // The counts are waited for instead of read once, since the last objects may go a little
        // after the probe has returned.
        EXPECT_TRUE(esperar([&] {
            return sistema->tapsVivos() == 0 && sistema->agregadosVivos() == 0 && sistema->procedimientosVivos() == 0;
        })) << "taps " << sistema->tapsVivos() << " · agregados " << sistema->agregadosVivos() << " · procedimientos "
            << sistema->procedimientosVivos();
        return lineas;
    }
    // What follows the heading (and the stamp, when the probe prints one).
    static std::vector<std::string> trasElTitulo(const std::vector<std::string>& lineas, const std::string& t,
                                                 bool conSello) {
        // When the heading is missing it reports that and returns an empty list; callers then fail
        // on their size check rather than on an index.
        const std::size_t i = posicion(lineas, titulo(t));
        EXPECT_LT(i, lineas.size()) << texto(lineas);
        if (i >= lineas.size()) return {};
        std::size_t desde = i + 1;
        if (conSello) {
            // The stamp is checked by its start only and then skipped, so the callers count their
            // lines from the first one after it.
            EXPECT_EQ(lineas.at(desde).rfind("compilado : ", 0), 0u) << lineas.at(desde);
            ++desde;
        }
        return {lineas.begin() + static_cast<std::ptrdiff_t>(desde), lineas.end()};
    }

    // Runs inside each step of the turn, after the clock moved (tests that break the push).
    std::function<void()> antesDelPaso;
};

// One tick: time, engine mark, input and output level, the strip of blocks and the number of
// ridges. A level is either a dash or a signed number, and the length of the strip is left open.
const Patron kTicDeLaCompleta(
    "  t\\+[ \\d]\\d\\.\\ds  motor [✓✗]  ent (  —  | *[+-]\\d+\\.\\d)  sal (  —  | *[+-]\\d+\\.\\d)  "
    "\\[[ ▁▂▃▄▅▆▇█]*\\]  crestas \\d+");

}  // namespace

TEST_F(SondaEnVivoEnProceso, LaCompletaInformaCadaMedioSegundoYDaElVeredicto) {
    const auto lineas = correrLaSonda([] { Sonda::correrCompleta(2.0); });
    const auto r = trasElTitulo(lineas, "SONDA COMPLETA · facade → sistema → motor", false);
    // Three lines of start, four ticks for 2 s, two about the state, a blank, the heading of the
    // verdict and its four lines: fifteen.
    ASSERT_EQ(r.size(), 15u) << texto(lineas);
    EXPECT_EQ(r[0], "  · construyendo el facade…");
    EXPECT_EQ(r[1], "  · facade listo; levantando el sistema…");
    EXPECT_EQ(r[2], "  · sistema arriba");
    // Ticks count from 1, so tick n stands at index 2 + n and is stamped 0.5 · n seconds. The
    // engine mark is not required in the early ones, as the start may still be going on.
    for (std::size_t tic = 1; tic <= 4; ++tic) {
        const std::string& l = r[2 + tic];
        EXPECT_TRUE(casaEntera(l, kTicDeLaCompleta)) << l;
        EXPECT_EQ(l.rfind(Sonda::formato("  t+%4.1fs  motor ", 0.5 * static_cast<double>(tic)), 0), 0u) << l;
    }
    // By the last tick the engine runs, the strip has the controller's levels and the ridge arrived.
    EXPECT_EQ(r[6].rfind("  t+ 2.0s  motor ✓  ent ", 0), 0u) << r[6];
    // No ridge count begins with a 0 except 0 itself, so this search refuses just that value.
    EXPECT_EQ(r[6].find("crestas 0"), std::string::npos) << r[6];
    EXPECT_TRUE(casaEntera(r[7], Patron("      perfil «.+» .*  ·  salida «Altavoces integrados»  ·  margen -?\\d+\\.\\d dB")))
        << r[7];
    EXPECT_EQ(r[8], "      suena: Música, Videollamada");
    EXPECT_EQ(r[9], "");
    EXPECT_EQ(r[10], titulo("VEREDICTO"));
    EXPECT_EQ(r[11], "✓ el motor quedó andando");
    EXPECT_TRUE(casaEntera(r[12], Patron("✓ el espectro llega a la interfaz \\([1-9]\\d* crestas\\)"))) << r[12];
    EXPECT_TRUE(casaEntera(r[13], Patron("  perfil final: .+ — .+"))) << r[13];
    // The stored state the run woke with, never the controller's sample (a call of "Teams").
    EXPECT_EQ(r[13], "  perfil final: Música — como lo dejaste");
    EXPECT_EQ(r[14], "✓ apagado");
    // The controller can still be reached after the probe has returned; what must have stopped is
    // its engine.
    EXPECT_FALSE(Sonda::controladorEnMarcha()->sistema()->motor().andando());
}

TEST_F(SondaEnVivoEnProceso, LaCompletaSinAgregadoDiceQueElMotorNoAndaYPorQue) {
    auto m = mundoDeFabrica();
    // The creation of aggregates fails on each try, as the -1 says, so later attempts during the
    // run cannot bring the engine up.
    m.fallas.push_back({Sim::Operacion::crearAgregado, codigo("nope"), 0, 0, -1, {}});
    reinstalar(m);
    const auto lineas = correrLaSonda([] { Sonda::correrCompleta(2.0); });
    const auto r = trasElTitulo(lineas, "VEREDICTO", false);
    ASSERT_EQ(r.size(), 5u) << texto(lineas);
    EXPECT_EQ(r[0], "✗ el motor NO está andando");
    EXPECT_EQ(r[1].rfind("✗ falla: ", 0), 0u) << r[1];
    // There must be some reason after the mark. Its wording is not fixed here.
    EXPECT_GT(r[1].size(), std::string("✗ falla: ").size());
    EXPECT_EQ(r[2], "✗ el espectro nunca llegó a la interfaz");
    EXPECT_EQ(r[4], "✓ apagado");
    // The verdict alone could hide an engine that ran for a while, so the ticks are checked as
    // well: none may show it running.
    for (const auto& l : lineas)
        if (casaEntera(l, kTicDeLaCompleta)) {
            EXPECT_NE(l.find("  motor ✗  "), std::string::npos) << l;
        }
}

TEST_F(SondaEnVivoEnProceso, ElEspectroDibujaCadaBandaOExplicaPorQueNo) {
    // The two worlds derived from the default one separate the two reasons for drawing nothing: an
    // engine that runs with nobody playing, and an engine that cannot start.
    auto callado = mundoDeFabrica();
    callado.procesos.clear();
    auto sinMotor = mundoDeFabrica();
    sinMotor.fallas.push_back({Sim::Operacion::crearAgregado, codigo("nope"), 0, 0, -1, {}});
    const struct {
        const char* nombre;
        Sim::Mundo mundo;
        const char* unica;  // the one line every turn prints; none: the spectrum itself
    } casos[] = {{"música", mundoDeFabrica(), nullptr}, {"callado", callado, "  silencio"},
                 {"sin motor", sinMotor, "  motor apagado"}};
    // 32 bands, each a block and a space, so a band takes two columns. The peak has two decimals
    // and cannot go past 1.00.
    const Patron nivelesDelEspectro("   ([ ▁▂▃▄▅▆▇█] ){32}  · pico (0\\.\\d\\d|1\\.00)");
    // One label for every third band. Three bands take six columns, so each of the eleven labels
    // is filled to six, after the same three leading blanks as the levels.
    const std::string cabecera = "   15    31    63    125   251   501   1.0k  2.0k  4.0k  7.9k  15k   ";
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        reinstalar(caso.mundo);
        const auto lineas = correrLaSonda([] { Sonda::verElEspectro(); });
        const auto r = trasElTitulo(lineas, "ESPECTRO · tercios de octava", true);
        if (caso.unica != nullptr) {
            // One line every 0.45 s for 18 s, and never the header.
            EXPECT_EQ(r, std::vector<std::string>(40, caso.unica)) << texto(lineas);
        } else {
            // Forty turns; the header before the 1st, 9th, 17th… line with sound.
            std::vector<std::string> niveles;
            // Takes the report apart in one pass. Silent turns are skipped and do not count
            // towards the next header. Before each group of eight lines with sound come a blank
            // and the header, and the index moves past both to the levels.
            for (std::size_t i = 0; i < r.size(); ++i) {
                if (r[i] == "  silencio") continue;
                if (niveles.size() % 8 == 0) {
                    ASSERT_LT(i + 2, r.size()) << texto(r);
                    EXPECT_EQ(r[i], "") << i;
                    EXPECT_EQ(r[i + 1], cabecera) << i;
                    i += 2;
                }
                EXPECT_TRUE(casaEntera(r[i], nivelesDelEspectro)) << r[i];
                niveles.push_back(r[i]);
            }
            // The first turns may be silent while the audio arrives, so thirty of the forty are
            // enough.
            EXPECT_GE(niveles.size(), 30u) << texto(r);
            // Without the two lines of each header, forty turns must remain. With 40 lines of
            // levels there are (40 + 7) / 8 = 5 headers, so the report has 50 lines; with 38 and
            // two silent turns the headers are again 5.
            EXPECT_EQ(r.size() - 2 * ((niveles.size() + 7) / 8), 40u) << texto(r);
        }
        EXPECT_FALSE(Sonda::controladorEnMarcha()->sistema()->motor().andando());
        // Needed before the next case installs its world. The check above comes first because it
        // goes through the controller that this call takes away.
        soltarLaSonda();
    }
}

TEST_F(SondaEnVivoEnProceso, ElMargenQueSeVeEsElQueRecibeElMotor) {
    // The same probe with a sound and a broken path to the engine. The second case shows that the
    // printed preamplifier is read from the engine: a value computed from the margin would still
    // agree with it and earn a tick.
    const struct {
        const char* nombre;
        bool empujeRoto;
    } casos[] = {{"empuje sano", false}, {"empuje roto", true}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // A push that goes wrong: the engine ends up with -0.9 dB whatever the controller sent.
        antesDelPaso = caso.empujeRoto ? std::function<void()>([] {
            if (auto* f = Sonda::controladorEnMarcha(); f != nullptr && f->sistema() != nullptr)
                f->sistema()->motor().mandos().preamplificador.store(0.9f);
        })
                                       : std::function<void()>();
        reinstalar(mundoDeFabrica());
        const auto lineas = correrLaSonda([] { Sonda::probarElMargen(); });
        const auto r = trasElTitulo(lineas, "MARGEN", false);
        ASSERT_EQ(r.size(), 11u) << texto(lineas);
        // The curve's peak is printed as a whole number, so it is converted the same way here.
        const auto& g = Perfil::musica().ganancias();
        EXPECT_EQ(r[0], "perfil «Música», pico de la curva +" +
                            std::to_string(static_cast<long long>(*std::max_element(g.begin(), g.end()))) + " dB");
        // The figure in this line is compared again further down, after the return to automatic.
        // It is cut out by bytes: "margen automático: " is 19 characters but 20 bytes, because of
        // the accent.
        EXPECT_TRUE(casaEntera(r[1], Patron("margen automático: -?\\d+\\.\\d dB  \\(manual: no\\)"))) << r[1];
        EXPECT_TRUE(casaEntera(r[2], Patron("preamplificador del motor: \\d\\.\\d{3}  = [+-]\\d+\\.\\d dB"))) << r[2];
        // The knob runs in a straight line from -12 dB to 0: 25 % is -12 + 3 = -9 and 50 % is -6.
        // The preamplifier is printed with its sign, hence "+0.0" beside a margin of "0.0".
        const char* const perillas[] = {"  perilla 0%  →  margen -12.0 dB  →  preamplificador -12.0 dB  ✓",
                                        "  perilla 25%  →  margen -9.0 dB  →  preamplificador -9.0 dB  ✓",
                                        "  perilla 50%  →  margen -6.0 dB  →  preamplificador -6.0 dB  ✓",
                                        "  perilla 100%  →  margen 0.0 dB  →  preamplificador +0.0 dB  ✓"};
        for (std::size_t i = 0; i < 4; ++i) {
            if (!caso.empujeRoto) {
                EXPECT_EQ(r[3 + i], perillas[i]);
                continue;
            }
            const std::string esperado = perillas[i];
            // Up to the arrow the line is the same in the broken case, since the controller's
            // margin is right. Only the engine's side differs: a factor of 0.9 is 20·log10(0.9) =
            // -0.92 dB, printed as -0.9.
            const std::string inicio = esperado.substr(0, esperado.find("  →  preamplificador"));
            EXPECT_EQ(r[3 + i], inicio + "  →  preamplificador -0.9 dB  ✗ NO COINCIDE");
        }
        // Back to automatic: the curve's own margin, the one the first line showed.
        EXPECT_EQ(r[7], "  doble clic (volver a AUTO) → " + r[1].substr(std::string("margen automático: ").size(),
                                                                          r[1].find("  (manual") - 20) +
                            "  ·  manual: no");
        EXPECT_EQ(r[8], "");
        EXPECT_EQ(r[9], "  y al mover una banda, el automático debe seguirla:");
        EXPECT_TRUE(casaEntera(r[10], Patron(std::string("  banda 32 a \\+9 dB  →  margen -?\\d+\\.\\d dB  →  "
                                                         "preamplificador [+-]\\d+\\.\\d dB  ") +
                                             (caso.empujeRoto ? "✗" : "✓"))))
            << r[10];
        soltarLaSonda();
    }
    antesDelPaso = nullptr;
}

TEST_F(SondaEnVivoEnProceso, ElVolumenSeDibujaCuandoSeMueveMasDeCuatroMilesimas) {
    // From outside, as the volume keys would: 0.004 is no move, 0.005 is.
    reloj.unaVez(3.0, [this] { sistema->fijarVolumenDelAparato(kAltavocesDeFabrica, 0, 0.616f); });
    // From 0.62 the earlier change to 0.616 is 0.004 and draws nothing, while this one is large
    // enough for a line. 62.5 % prints as 62 and fills 18 of 30 cells, so the new line looks just
    // like the first.
    reloj.unaVez(5.0, [this] { sistema->fijarVolumenDelAparato(kAltavocesDeFabrica, 0, 0.625f); });
    reloj.unaVez(8.0, [this] { sistema->fijarVolumenDelAparato(kAltavocesDeFabrica, 0, 1.0f); });
    reloj.unaVez(11.0, [this] { sistema->fijarVolumenDelAparato(kAltavocesDeFabrica, 0, 0.0f); });
    const auto lineas = correrLaSonda([] { Sonda::vigilarElVolumen(); });
    const auto r = trasElTitulo(lineas, "VOLUMEN DEL SISTEMA", true);
    // The second "62%" line is therefore not a repetition by mistake: it is the move to 0.625. The
    // two extremes follow as a full and an empty bar.
    const std::vector<std::string> esperado{
        "aparato: Altavoces integrados",
        "el volumen vive en 1 sitio(s): principal",
        "al arrancar, el facade dice 62%  (el sistema, 62%)  ✓",
        "",
        "Muévelo por fuera durante 15 segundos…",
        "   62%  [██████████████████············]",
        "   62%  [██████████████████············]",
        "  100%  [██████████████████████████████]",
        "    0%  [······························]",
        "✓ fin",
    };
    EXPECT_EQ(r, esperado) << texto(lineas);
}

TEST_F(SondaEnVivoEnProceso, ElVolumenDiceDondeViveEnCadaSalida) {
    // The same factory world with the USB headphones as default. Their volume is kept per channel
    // instead of in one main control, so the two cases cover both ways of reading it.
    auto audifonos = mundoDeFabrica();
    audifonos.salidaPredeterminada = kAudifonosDeFabrica;
    const struct {
        const char* nombre;
        Sim::Mundo mundo;
        std::vector<std::string> inicio;
        const char* barra;
    } casos[] = {
        {"altavoces",
         mundoDeFabrica(),
         {"aparato: Altavoces integrados", "el volumen vive en 1 sitio(s): principal",
          "al arrancar, el facade dice 62%  (el sistema, 62%)  ✓"},
         "   62%  [██████████████████············]"},
        {"audífonos",
         audifonos,
         {"aparato: Audífonos USB", "el volumen vive en 2 sitio(s): canal 1, canal 2",
          "al arrancar, el facade dice 50%  (el sistema, 50%)  ✓"},
         "   50%  [███████████████···············]"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        reinstalar(caso.mundo);
        const auto lineas = correrLaSonda([] { Sonda::vigilarElVolumen(); });
        const auto r = trasElTitulo(lineas, "VOLUMEN DEL SISTEMA", true);
        // Three lines of start, a blank, the instructions, one bar and the end. With no change
        // during the run the first reading is the only bar.
        ASSERT_EQ(r.size(), 7u) << texto(lineas);
        EXPECT_EQ(std::vector<std::string>(r.begin(), r.begin() + 3), caso.inicio);
        // Nothing moved: the first reading alone is drawn.
        EXPECT_EQ(r[5], caso.barra);
        EXPECT_EQ(r[6], "✓ fin");
        soltarLaSonda();
    }
}

// The built program: each live probe on the default world ends with status 0 and nothing alive.
TEST(SondaEnVivo, CadaSondaEnVivoTerminaEnCeroSinDejarObjetos) {
    // A null last line means that the end of that report carries measured values and is not
    // compared. For those probes the heading, the status and the live count are what is checked.
    const struct {
        QStringList argumentos;
        const char* titulo;
        const char* ultima;
    } casos[] = {
        {{"--completa", "--segundos", "2"}, "SONDA COMPLETA · facade → sistema → motor", "✓ apagado"},
        {{"--margen"}, "MARGEN", nullptr},
        {{"--volumen"}, "VOLUMEN DEL SISTEMA", "✓ fin"},
        {{"--espectro"}, "ESPECTRO · tercios de octava", nullptr},
    };
    std::vector<Sondeo> sondas;
    for (const auto& caso : casos) sondas.push_back({caso.argumentos, std::nullopt});
    // The results come in the order of the requests, so the same index serves for the table and
    // the runs.
    const auto corridas = sondearALaVez(sondas);
    for (std::size_t i = 0; i < std::size(casos); ++i) {
        const auto& caso = casos[i];
        const auto& c = corridas[i];
        SCOPED_TRACE(caso.titulo);
        terminoLimpio(c);
        EXPECT_TRUE(contiene(c.lineas, titulo(caso.titulo))) << texto(c.lineas);
        if (caso.ultima != nullptr) {
            ASSERT_FALSE(c.lineas.empty());
            EXPECT_EQ(c.lineas.back(), caso.ultima) << texto(c.lineas);
        }
    }
}

// --- does a tap follow the app ------------------------------------------------------------------

namespace {

// Speakers (the default), USB headphones and a virtual output; one application on the speakers.
const char* const kMundoDelSeguir = R"({
  "aparatos": [
    {"uid": "prueba.altavoces", "nombre": "Altavoces integrados", "transporte": "bltn", "salidas": 2},
    {"uid": "prueba.audifonos", "nombre": "Audífonos USB", "transporte": "usb ", "salidas": 2},
    {"uid": "prueba.virtual", "nombre": "Cable virtual", "transporte": "virt", "salidas": 2}
  ],
  "salidaPredeterminada": "prueba.altavoces",
  "procesos": [{"pid": 501, "paquete": "org.prueba.seno", "nombre": "Seno",
                "senal": {"tipo": "seno", "frecuencia": 1000, "nivel": -20}, "reproduciendo": true}]%s
})";

// The placeholder stands after the list of processes, inside the outer object, so the text that
// replaces it must begin with a comma, as in `, "fallas": [...]`. With the default, the
// placeholder just disappears.
std::string mundoDelSeguir(const std::string& resto = "") {
    std::string mundo = kMundoDelSeguir;
    mundo.replace(mundo.find("%s"), 2, resto);
    return mundo;
}

// Only the default output and a virtual one.
const char* const kMundoSinOtraSalida = R"({
  "aparatos": [
    {"uid": "prueba.altavoces", "nombre": "Altavoces integrados", "transporte": "bltn", "salidas": 2},
    {"uid": "prueba.virtual", "nombre": "Cable virtual", "transporte": "virt", "salidas": 2}
  ],
  "salidaPredeterminada": "prueba.altavoces"
})";

// The level the tap line reports, checked against −40 dBFS.
void llegoCercaDeMenos40(const Corrida& c) {
    // An ASSERT here only leaves this helper, and the test that called it goes on. The measured
    // level is the first number of the line; the one that was sent comes after it with a
    // typographic minus.
    const std::string* llego = lineaQueEmpieza(c.lineas, "llegó al tap: ");
    ASSERT_NE(llego, nullptr) << texto(c.lineas);
    EXPECT_TRUE(casaEntera(*llego, Patron("llegó al tap: -\\d+\\.\\d dBFS \\(se mandaron −40\\.0\\)"))) << *llego;
    const auto n = numeros(*llego);
    ASSERT_FALSE(n.empty());
    EXPECT_NEAR(n.front(), -40.0, 0.3) << *llego;
}

}  // namespace

TEST(SondaSeguir, ElTonoEnOtraSalidaLlegaAlTapDelPropioProceso) {
    const auto c = sondear({"--seguir"}, escribirMundo("seguir", mundoDelSeguir()));
    terminoLimpio(c);
    ASSERT_GE(c.lineas.size(), 6u) << texto(c.lineas);
    EXPECT_EQ(c.lineas[0], "── ¿EL TAP SIGUE A LA APP? ──");
    // The tone goes to the headphones: neither to the default output, where it would prove
    // nothing, nor to the virtual one.
    EXPECT_EQ(c.lineas[1], "el equipo: Altavoces integrados  ·  el tono sale por: Audífonos USB");
    EXPECT_EQ(c.lineas[2], "el sistema de audio dice que la sonda sale por: [\"Audífonos USB\"]");
    EXPECT_EQ(c.lineas[3], "deviceUID del tap: ninguno");
    llegoCercaDeMenos40(c);
    EXPECT_EQ(c.lineas.back(), "✓ el tap SIGUE a la app: «donde la mande» funciona");
}

TEST(SondaSeguir, SinOtraSalidaRealNoHayNadaQueProbarSalvoQueSeNombreUna) {
    const auto mundo = escribirMundo("sin-otra", kMundoSinOtraSalida);
    {
        // Besides the default there is only a virtual output, which does not count as real, so the
        // probe stops before it creates anything. The whole report is compared to show that.
        const auto c = sondear({"--seguir"}, mundo);
        terminoLimpio(c);
        EXPECT_EQ(c.lineas, (std::vector<std::string>{"── ¿EL TAP SIGUE A LA APP? ──",
                                                      "✗ no hay otra salida real conectada: no hay nada que probar"}));
    }
    {
        // The default output itself, named: the same steps, no warning.
        const auto c = sondear({"--seguir", "--salida", "alt"}, mundo);
        terminoLimpio(c);
        EXPECT_TRUE(contiene(c.lineas, "el equipo: Altavoces integrados  ·  el tono sale por: Altavoces integrados"))
            << texto(c.lineas);
        EXPECT_TRUE(contiene(c.lineas, "el sistema de audio dice que la sonda sale por: [\"Altavoces integrados\"]"));
        llegoCercaDeMenos40(c);
        EXPECT_EQ(c.lineas.back(), "✓ el tap SIGUE a la app: «donde la mande» funciona");
    }
}

TEST(SondaSeguir, ElVeredictoPasaPorEncimaDeMenos46) {
    // The tone is sent at -40 dBFS, so the verdict allows a loss of almost 6 dB. The limit itself
    // does not pass, and -200 is the level that stands for silence.
    EXPECT_FALSE(Sonda::elTapSiguio(-46.0));
    EXPECT_TRUE(Sonda::elTapSiguio(-45.9));
    EXPECT_FALSE(Sonda::elTapSiguio(-200.0));
}

TEST(SondaSeguir, CadaCreacionFallidaDaSuLineaYDeshaceLoHecho) {
    // Each entry breaks one step of the sequence. A "uid" or an "objeto" ties the failure to one
    // device, which is needed because the tone and the tap's aggregate each have a procedure and a
    // start of their own.
    const struct {
        const char* nombre;
        const char* falla;
        std::string ultima;
    } casos[] = {
        {"tono", R"({"operacion": "crearProcedimiento", "estado": "nope", "uid": "prueba.audifonos"})",
         "✗ no se pudo mandar el tono a Audífonos USB"},
        {"arranque-del-tono", R"({"operacion": "arrancar", "estado": "nope", "uid": "prueba.audifonos"})",
         "✗ el tono no arrancó: " + kNope},
        {"tap", R"({"operacion": "crearTap", "estado": "nope"})", "✗ no se pudo crear el tap (¿permiso de audio?)"},
        {"agregado", R"({"operacion": "crearAgregado", "estado": "nope"})", "✗ sin agregado"},
        // The aggregate is object 8 of this world: after its devices, processes and the tap.
        {"procedimiento", R"({"operacion": "crearProcedimiento", "estado": "nope", "objeto": 8})", "✗ sin IOProc"},
        // Its start is not reported: nothing arrives.
        {"arranque", R"({"operacion": "arrancar", "estado": "nope", "objeto": 8})",
         "✗ el tap NO la siguió: revisar «donde la mande» antes de publicar"},
    };
    for (const auto& caso : casos) {
        const auto c = sondear({"--seguir"}, escribirMundo(std::string("seguir-sin-") + caso.nombre,
                                                          mundoDelSeguir(std::string(",\n  \"fallas\": [") +
                                                                         caso.falla + "]")));
        SCOPED_TRACE(caso.nombre);
        // The point of the table: whichever step fails, what the steps before it had made is gone
        // at the end.
        terminoLimpio(c);
        ASSERT_FALSE(c.lineas.empty());
        EXPECT_EQ(c.lineas.back(), caso.ultima) << texto(c.lineas);
    }
    // The world of the last case once more, now for the level line: with no audio the reading is
    // the floor of -200 dBFS, which the verdict then refuses.
    const auto c = sondear({"--seguir"}, escribirMundo("seguir-sin-arranque", mundoDelSeguir(
        R"(, "fallas": [{"operacion": "arrancar", "estado": "nope", "objeto": 8}])")));
    EXPECT_TRUE(contiene(c.lineas, "llegó al tap: -200.0 dBFS (se mandaron −40.0)")) << texto(c.lineas);
}

// --- one route on its own -------------------------------------------------------------------------

TEST(SondaRuta, ElPidEsUnEnteroDe32BitsConSignoOpcional) {
    // The whole element must be a number that fits in 32 bits, with one sign at most. "-7" is
    // accepted at this point; whether such a process exists is decided later. 2147483647 is the
    // largest value that fits.
    const struct {
        std::vector<std::string> argumentos;
        std::optional<std::int32_t> pid;
    } casos[] = {
        {{"Zunar", "--ruta"}, std::nullopt},
        {{"Zunar", "--ruta", "--pid"}, std::nullopt},
        {{"Zunar", "--pid", "501"}, 501},
        {{"Zunar", "--pid", "+501"}, 501},
        {{"Zunar", "--pid", "-7"}, -7},
        {{"Zunar", "--pid", "12a"}, std::nullopt},
        {{"Zunar", "--pid", "99999999999"}, std::nullopt},
        {{"Zunar", "--pid", "2147483647"}, 2147483647},
        {{"Zunar", "--pid", "+"}, std::nullopt},
        {{"Zunar", "--pid", "-"}, std::nullopt},
        {{"Zunar", "--pid", "+-5"}, std::nullopt},
        {{"Zunar", "--pid", " 5"}, std::nullopt},
        {{"Zunar", "--pid", ""}, std::nullopt},
    };
    for (const auto& caso : casos) EXPECT_EQ(Sonda::pidPedido(caso.argumentos), caso.pid) << caso.argumentos.back();
}

TEST(SondaRuta, SinProcesoConAudioOSinSalidaNoSeConstruyeNada) {
    // 502 is a process without audio and 503 one with audio that is not playing. With no output of
    // its own and none named by "--salida", there is no place to take it to.
    const auto mundo = escribirMundo("ruta", R"({
  "aparatos": [{"uid": "prueba.altavoces", "nombre": "Altavoces integrados", "salidas": 2}],
  "procesos": [
    {"pid": 502, "paquete": "org.prueba.mudo", "nombre": "Mudo", "audio": false},
    {"pid": 503, "paquete": "org.prueba.quieto", "nombre": "Quieto", "reproduciendo": false}]
})");
    const struct {
        QStringList argumentos;
        const char* ultima;
    } casos[] = {
        {{"--ruta"}, "✗ falta --pid"},
        {{"--ruta", "--pid"}, "✗ falta --pid"},
        {{"--ruta", "--pid", "12a"}, "✗ falta --pid"},
        {{"--ruta", "--pid", "99999999999"}, "✗ falta --pid"},
        {{"--ruta", "--pid", "502"}, "✗ ese proceso no tiene audio"},
        {{"--ruta", "--pid", "777"}, "✗ ese proceso no tiene audio"},
        {{"--ruta", "--pid", "+503"}, "✗ no sé por dónde sacarlo"},
    };
    for (const auto& caso : casos) {
        const auto c = sondear(caso.argumentos, mundo);
        SCOPED_TRACE(caso.argumentos.join(' ').toStdString());
        terminoLimpio(c);
        // The report is two lines long in each case, so the probe stops at the first condition
        // that fails: the pid, then the process, then the output.
        EXPECT_EQ(c.lineas, (std::vector<std::string>{"── UNA RUTA ──", caso.ultima}));
    }
}

TEST(SondaRuta, UnaAppLlevadaAOtraSalidaPasaAudioYDevuelveSuHueco) {
    const auto mundo = escribirMundo("ruta-seno", mundoDelSeguir());
    const auto c = sondear({"--ruta", "--pid", "+501", "--salida", "aud", "--segundos", "2"}, mundo);
    terminoLimpio(c);
    EXPECT_NE(c.errores.find("huecos ocupados 0"), std::string::npos) << c.errores;
    ASSERT_EQ(c.lineas.size(), 5u) << texto(c.lineas);
    EXPECT_EQ(c.lineas[0], "── UNA RUTA ──");
    // Written out instead of using Patron because the object id has to be captured, and casaEntera
    // only tells whether the line matches.
    const QRegularExpression cabeza(QRegularExpression::anchoredPattern(
        R"(proceso 501 \(objeto (\d+)\) · sale por \["Altavoces integrados"\] · ruta a Audífonos USB)"));
    const auto m = cabeza.match(QString::fromStdString(c.lineas[1]));
    ASSERT_TRUE(m.hasMatch()) << c.lineas[1];
    // The id of the first line must be the only entry in the list of taps, which shows that the
    // route captures this application and nothing else. The input level is exact because the
    // world's tone is at -20 dBFS.
    const std::string objeto = m.captured(1).toStdString();
    EXPECT_EQ(c.lineas[2], "encender → success(())");
    EXPECT_TRUE(casaEntera(c.lineas[3], Patron("vueltas [1-9]\\d* · entra -20\\.0 dBFS · sale -?\\d+\\.\\d dBFS · taps \\[" +
                                               objeto + "\\]")))
        << c.lineas[3];
    EXPECT_EQ(c.lineas[4], "✓ la ruta pasa audio");
}

TEST(SondaRuta, SinTiempoOSinAgregadoLaRutaNoPasaYElHuecoVuelve) {
    {
        // The switching on succeeds, but with 0 s there is no time for audio to pass, so the
        // verdict is negative all the same. Without "--salida" the route goes to the output where
        // the application already plays.
        const auto c = sondear({"--ruta", "--pid", "501", "--segundos", "0"}, escribirMundo("ruta-0", mundoDelSeguir()));
        terminoLimpio(c);
        EXPECT_NE(c.errores.find("huecos ocupados 0"), std::string::npos) << c.errores;
        ASSERT_EQ(c.lineas.size(), 5u) << texto(c.lineas);
        EXPECT_NE(c.lineas[1].find(" · ruta a Altavoces integrados"), std::string::npos) << c.lineas[1];
        EXPECT_EQ(c.lineas[2], "encender → success(())");
        EXPECT_TRUE(casaEntera(c.lineas[3], Patron("vueltas \\d+ · entra silencio · sale silencio · taps \\[\\d+\\]")))
            << c.lineas[3];
        EXPECT_EQ(c.lineas[4], "✗ la ruta no pasó audio");
    }
    {
        const auto c = sondear({"--ruta", "--pid", "501"},
                               escribirMundo("ruta-sin-agregado", mundoDelSeguir(R"(, "fallas": [{"operacion": "crearAgregado", "estado": "nope"}])")));
        terminoLimpio(c);
        EXPECT_NE(c.errores.find("huecos ocupados 0"), std::string::npos) << c.errores;
        // After a failed start there is neither a measurement nor a verdict. The slot must be free
        // again although the route never ran.
        ASSERT_EQ(c.lineas.size(), 3u) << texto(c.lineas);
        // Only the beginning is fixed, and the closing parenthesis on its own below, so the reason
        // may carry more detail between them.
        EXPECT_EQ(c.lineas[2].rfind("encender → failure(no se pudo crear el agregado (no permitido)", 0), 0u)
            << c.lineas[2];
        EXPECT_EQ(c.lineas[2].back(), ')');
    }
}

// --- the room measurement, simulated -------------------------------------------------------------

namespace {

// The rooms' jitter and their ten octave values on the 32 bands, written again here so the
// probe's own helpers are not checked against themselves.
std::vector<std::vector<double>> posicionesDelCuartoEnLaPrueba(const std::array<double, 10>& curva) {
    static constexpr std::array<double, 10> octavas = {31.5, 63, 125, 250, 500, 1000, 2000, 4000, 8000, 16000};
    // Declared outside the loop, so the three positions draw different values from one sequence.
    // That this test agrees with the probe's report for the second room means the sequence begins
    // anew for each room.
    std::uint64_t estado = 12345;
    std::vector<std::vector<double>> posiciones;
    for (int p = 0; p < 3; ++p) {
        std::array<double, 10> v{};
        for (std::size_t k = 0; k < 10; ++k) {
            // Unsigned arithmetic, so the product wraps around by definition and gives the same
            // sequence on each machine. The upper 32 bits become a number from 0 to 1, and (x -
            // 0.5) · 2.4 moves each octave by up to 1.2 dB either way.
            estado = estado * 6364136223846793005ULL + 1442695040888963407ULL;
            v[k] = curva[k] + (static_cast<double>(estado >> 32) / 4294967295.0 - 0.5) * 2.4;
        }
        std::vector<double> bandas;
        for (const double hz : Banda::frecuencias()) {
            // Interpolation is done on the logarithm of the frequency. The clamp makes a band
            // below 31.5 Hz or above 16 kHz take the value of the nearest end instead of following
            // the slope outwards.
            const double x = std::log2(std::clamp(hz, octavas.front(), octavas.back()));
            // The search stops at the second to last octave at the latest, so k + 1 is a valid
            // index even for 16 kHz, where the fraction is then 1. A band at exactly 1000 Hz stops
            // at k = 5 with fraction 0 and takes v[5].
            std::size_t k = 0;
            while (k + 2 < octavas.size() && std::log2(octavas[k + 1]) <= x) ++k;
            const double a = std::log2(octavas[k]);
            const double b = std::log2(octavas[k + 1]);
            bandas.push_back(v[k] + (v[k + 1] - v[k]) * (x - a) / (b - a));
        }
        posiciones.push_back(bandas);
    }
    return posiciones;
}

}  // namespace

TEST(SondaSimulada, DosCorridasDanElMismoInformeDeSeisCuartos) {
    // Two separate processes, so equal reports mean that the simulation depends on neither the
    // clock, nor chance, nor what the first run left behind.
    const auto a = sondear({"--medir", "--simular"});
    const auto b = sondear({"--medir", "--simular"});
    terminoLimpio(a);
    terminoLimpio(b);
    EXPECT_EQ(texto(a.lineas), texto(b.lineas));
    ASSERT_FALSE(a.lineas.empty());
    EXPECT_EQ(a.lineas[1], titulo("MEDICIÓN SIMULADA"));
    const char* const cuartos[] = {"un cuarto decente",
                                   "esquina con retumbe de graves",
                                   "bocina chica de escritorio (no da abajo)",
                                   "escritorio con nulo a 125 Hz",
                                   "todo brillante",
                                   "el escritorio real · Monitores de escritorio con el 32 mudo"};
    // A live band shows its measured level, its correction and a bar that points one way only. A
    // muted one has a dash and the word instead. The label accepts digits, a point and the "k".
    const Patron viva("    [ \\d.k]{5}   [ +\\-\\d.]{6}   [ +\\-\\d.]{6}  (►*|◄*)");
    const Patron muda("    [ \\d.k]{5}   [ +\\-\\d.]{6}      —     muda");
    std::size_t i = 2;
    for (const char* cuarto : cuartos) {
        SCOPED_TRACE(cuarto);
        ASSERT_LT(i + 35, a.lineas.size());
        EXPECT_EQ(a.lineas[i], "");
        EXPECT_EQ(a.lineas[i + 1], std::string("  \x1b[1m") + cuarto + "\x1b[0m");
        EXPECT_EQ(a.lineas[i + 2], "    banda    entró   corrige");
        for (int j = 0; j < Banda::cuantas; ++j) {
            const std::string& fila = a.lineas[i + 3 + static_cast<std::size_t>(j)];
            EXPECT_TRUE(casaEntera(fila, viva) || casaEntera(fila, muda)) << fila;
            EXPECT_EQ(fila.substr(4, 5), Sonda::formato("%5s", Banda::rotulo(j).c_str()));
        }
        EXPECT_EQ(a.lineas[i + 35].rfind("    paso-altos ", 0), 0u) << a.lineas[i + 35];
        const std::string& veredicto = a.lineas[i + 36];
        EXPECT_TRUE(veredicto == "    ✓ sin objeciones" || veredicto.rfind("    ✗ ", 0) == 0) << veredicto;
        // A block is 37 lines: a blank, the name, the column names, 32 bands, the high-pass line
        // and the verdict. The check after the loop then shows that nothing follows the sixth
        // block.
        i += 37;
    }
    EXPECT_EQ(i, a.lineas.size());
    // Room 6 has its noise: band 31.5 Hz is muted.
    EXPECT_NE(texto(a.lineas).find("   31.5   "), std::string::npos);
}

TEST(SondaSimulada, LaEsquinaConRetumbeSeJuzgaConLasReglasDeLasObjeciones) {
    // The rules are written a second time here and applied to the result, and the probe must give
    // the same objections in the same order, for vectors are compared element by element.
    const auto r = Medicion::calcular(posicionesDelCuartoEnLaPrueba({8, 11, 6, -3, 0, 1, 0, -1, -3, -5}), {});
    std::vector<std::string> esperadas;
    const auto& hz = Banda::frecuencias();
    const auto mudo = [&](int j) { return std::count(r.sinMedir.begin(), r.sinMedir.end(), j) > 0; };
    // The limits of 6 and 12 dB have a hundredth to spare, so a correction held exactly at its cap
    // is no objection.
    if (*std::max_element(r.correccion.begin(), r.correccion.end()) > 6.01) esperadas.emplace_back("realza más de 6 dB");
    if (*std::min_element(r.correccion.begin(), r.correccion.end()) < -12.01) esperadas.emplace_back("corta más de 12 dB");
    for (std::size_t j = 0; j + 1 < 32; ++j) {
        const double d = std::fabs(r.correccion[j] - r.correccion[j + 1]);
        // A jump counts only between two bands that were both measured and both lie at or above
        // the cutoff. A muted band or one below the cutoff has a correction that says nothing
        // about the room.
        if (!mudo(static_cast<int>(j)) && !mudo(static_cast<int>(j + 1)) && hz[j] >= r.pasoAltosHz &&
            hz[j + 1] >= r.pasoAltosHz && d > 8)
            esperadas.push_back(Sonda::formato("salta %.0f dB entre bandas vivas vecinas", d));
    }
    for (std::size_t j = 0; j < 32; ++j)
        if (hz[j] < r.pasoAltosHz && r.correccion[j] > 0.01)
            esperadas.push_back("realza " + Banda::rotulo(static_cast<int>(j)) + " Hz por debajo del corte");
    if (r.despues > r.antes) esperadas.emplace_back("deja el cuarto PEOR que como estaba");
    // The rule about a band pulled by a muted neighbour is not rebuilt above, so this equality
    // also says that it raises nothing for this room.
    EXPECT_EQ(Sonda::objecionesDeLaSimulacion(r), esperadas);

    std::string linea = "    ✓ sin objeciones";
    if (!esperadas.empty()) {
        linea = "    ✗ ";
        for (std::size_t k = 0; k < esperadas.size(); ++k) linea += (k > 0 ? " · " : "") + esperadas[k];
    }
    const auto c = sondear({"--medir", "--simular"});
    const std::size_t p = posicion(c.lineas, "  \x1b[1mesquina con retumbe de graves\x1b[0m");
    ASSERT_LT(p + 35, c.lineas.size()) << texto(c.lineas);
    // Counted from the room's name: the column names, 32 bands and the high-pass line lie between,
    // so the verdict is at p + 35.
    EXPECT_EQ(c.lineas[p + 35], linea);
    // The first row: the measured value of band 0 and its correction.
    EXPECT_EQ(c.lineas[p + 2].substr(0, 22), Sonda::formato("    %5s   %+6.1f   %+6.1f", Banda::rotulo(0).c_str(),
                                                     r.medido[0], r.correccion[0]).substr(0, 22));
}

TEST(SondaSimulada, LasBarrasYLasObjecionesEnSusBordes) {
    // One arrow per dB after rounding, halves away from zero: 0.4 draws nothing, 0.5 one, 2.49
    // two, -3.6 four to the left. From 12 on the bar does not grow.
    const struct {
        double dB;
        const char* barra;
    } barras[] = {{-3.6, "◄◄◄◄"}, {0.4, ""}, {-0.4, ""}, {0.5, "►"}, {-0.5, "◄"}, {2.49, "►►"},
                  {30, "►►►►►►►►►►►►"}, {-13, "◄◄◄◄◄◄◄◄◄◄◄◄"}};
    for (const auto& b : barras) EXPECT_EQ(Sonda::barraDeCorreccion(b.dB), b.barra) << b.dB;

    EXPECT_EQ(Sonda::decimalCorto(2.5), "2.5");
    EXPECT_EQ(Sonda::decimalCorto(1.0), "1.0");
    EXPECT_EQ(Sonda::decimalCorto(0.1), "0.1");

    // A result filled in by hand, flat and without correction, so each objection below comes from
    // the few values that are changed.
    Medicion::Resultado r;
    r.medido.assign(32, 0.0);
    r.correccion.assign(32, 0.0);
    r.correccion[10] = -4;
    r.correccion[11] = 4;  // exactly 8 dB apart
    EXPECT_TRUE(Sonda::objecionesDeLaSimulacion(r).empty());
    // 8.1 dB is over the limit, but the message prints no decimals and so says 8.
    r.correccion[11] = 4.1;
    EXPECT_EQ(Sonda::objecionesDeLaSimulacion(r), std::vector<std::string>{"salta 8 dB entre bandas vivas vecinas"});
    // A muted neighbour: no jump, but a band the correction leaves more than 3 dB off its target
    // (the 200-Hz band's target is 0 dB), judged on the corrected result.
    r.correccion[11] = 4;
    r.correccion[10] = 5;
    r.medido[11] = -9;
    // Band 10 is now muted, which lifts the rule about jumps between it and band 11. Band 11
    // measured -9 and is corrected by 4, so it ends at -5, and that is the 5.0 dB of the message.
    r.sinMedir = {10};
    EXPECT_EQ(Sonda::objecionesDeLaSimulacion(r),
              std::vector<std::string>{Banda::rotulo(11) + " Hz queda a 5.0 dB del objetivo: la vecina muda tira de ella"});
    // A band that asked for 9 dB of cut and got 7.8 ends 1.2 dB over: no objection.
    r.medido[11] = 9;
    r.correccion[11] = -7.8;
    EXPECT_TRUE(Sonda::objecionesDeLaSimulacion(r).empty());
    // A dip too deep to fill, left alone on purpose: no objection either.
    r.medido[11] = -9;
    r.correccion[11] = 0;
    EXPECT_TRUE(Sonda::objecionesDeLaSimulacion(r).empty());
    // Below the cutoff nothing is boosted.
    r = Medicion::Resultado{};
    // The fresh result has no muted bands, so nothing from the cases above carries over.
    r.medido.assign(32, 0.0);
    r.correccion.assign(32, 0.0);
    r.pasoAltosHz = 40;
    // Band 0 lies below the cutoff of 40 Hz, and 0.02 dB is just over the hundredth that the rule
    // lets pass.
    r.correccion[0] = 0.02;
    // A spread that is larger after the correction than before is an objection of its own. The two
    // must come in this order.
    r.despues = 2;
    r.antes = 1;
    EXPECT_EQ(Sonda::objecionesDeLaSimulacion(r),
              (std::vector<std::string>{"realza " + Banda::rotulo(0) + " Hz por debajo del corte",
                                        "deja el cuarto PEOR que como estaba"}));

    // Ten octave values: the octave centres themselves, the ends held.
    const auto bandas = Sonda::octavasABandas({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    ASSERT_EQ(bandas.size(), 32u);
    EXPECT_DOUBLE_EQ(bandas[0], 0);
    EXPECT_NEAR(bandas[18], 5, 1e-9);  // the 1 kHz band sits on its octave centre
    EXPECT_DOUBLE_EQ(bandas[31], 9);
}

TEST(SondaSimulada, LaBocinaChicaYLaEsquinaSeCorrigenSinTopesDesdeLos200Hz) {
    // The positions are those of the report: 0 is the decent room, 1 the corner and 2 the small
    // speaker, whose name is checked below.
    const auto& cuartos = Sonda::cuartosSimulados();
    const auto& hz = Banda::frecuencias();
    for (std::size_t c : {std::size_t{1}, std::size_t{2}}) {
        SCOPED_TRACE(cuartos[c].nombre);
        const auto r = Sonda::medirCuartoSimulado(cuartos[c]);
        for (std::size_t j = 0; j < 32; ++j) {
            // Below 200 Hz both rooms have large errors by design, and the correction may reach
            // its caps there.
            if (hz[j] < 200) continue;
            EXPECT_GT(r.correccion[j], -12.0) << Banda::rotulo(static_cast<int>(j));
            EXPECT_LT(r.correccion[j], 6.0) << Banda::rotulo(static_cast<int>(j));
            // The mids and treble of both follow their own small wiggles, not the bass.
            EXPECT_LT(std::fabs(r.correccion[j]), 6.0) << Banda::rotulo(static_cast<int>(j));
        }
        EXPECT_TRUE(Sonda::objecionesDeLaSimulacion(r).empty());
    }
    EXPECT_STREQ(cuartos[2].nombre, "bocina chica de escritorio (no da abajo)");
    EXPECT_GE(Sonda::medirCuartoSimulado(cuartos[2]).pasoAltosHz, 63.0);
    // The corner's boom is cut, not the rest lifted.
    const auto esquina = Sonda::medirCuartoSimulado(cuartos[1]);
    // Band 6 is the one at 63 Hz, where this room's curve has its peak of 11 dB.
    EXPECT_LT(esquina.correccion[6], -6.0);
}

// --- the room measurement, for real ---------------------------------------------------------------

namespace {

// Speakers and a microphone whose room hears them; nothing plays. `mas` adds devices or keys.
std::string mundoDelCuarto(const std::string& masAparatos = "", const std::string& masClaves = "") {
    // Additional devices are pasted after the microphone and additional keys after the list of
    // processes, so both texts have to begin with a comma. The microphone's "sala" names the
    // output it hears.
    return R"({
  "aparatos": [
    {"uid": "prueba.altavoces", "nombre": "Altavoces integrados", "transporte": "bltn", "salidas": 2, "volumen": 0.62},
    {"uid": "prueba.micro", "nombre": "Micrófono integrado", "transporte": "bltn", "salidas": 0, "entradas": 1,
     "sala": {"escucha": "prueba.altavoces", "ganancia": 0, "ruido": -90, "corte": 20000}})" +
           masAparatos + R"(
  ],
  "salidaPredeterminada": "prueba.altavoces",
  "entradaPredeterminada": "prueba.micro",
  "procesos": [])" +
           masClaves + "\n}";
}

// Every file under the settings folder with its contents.
std::map<std::string, std::string> ajustesGuardados() {
    // A missing folder gives an empty map, so settings created by a run would be noticed as well
    // as changed ones. The contents are read as bytes, without any conversion.
    std::map<std::string, std::string> archivos;
    const char* carpeta = std::getenv("XDG_CONFIG_HOME");
    if (carpeta == nullptr || !fs::exists(carpeta)) return archivos;
    for (const auto& e : fs::recursive_directory_iterator(carpeta)) {
        if (!e.is_regular_file()) continue;
        std::ifstream f(e.path(), std::ios::binary);
        archivos[e.path().string()] = std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }
    return archivos;
}

}  // namespace

TEST(SondaCuarto, UnCuartoEnSilencioSeMideEnTresPosicionesSinTocarLosAjustes) {
    // Taken before the run and compared after it. The probe inherits this process's environment,
    // so it uses the same settings folder that is read here.
    const auto antes = ajustesGuardados();
    const auto c = sondear({"--medir"}, escribirMundo("cuarto", mundoDelCuarto()));
    terminoLimpio(c);
    EXPECT_EQ(ajustesGuardados(), antes);
    ASSERT_GE(c.lineas.size(), 10u) << texto(c.lineas);
    EXPECT_EQ(c.lineas[1], titulo("MEDICIÓN DEL CUARTO"));
    EXPECT_EQ(c.lineas[2].rfind("compilado : ", 0), 0u);
    EXPECT_EQ(c.lineas[3], "sale por : Altavoces integrados");
    EXPECT_EQ(c.lineas[4], "escucha  : Micrófono integrado");
    EXPECT_EQ(c.lineas[5], "micrófonos: →Micrófono integrado");
    EXPECT_EQ(c.lineas[6], "volumen del sistema: 62%");
    EXPECT_EQ(c.lineas[7], "muestreo  : entrada 48000 Hz (Nyquist 24000)  ·  salida 48000 Hz");
    EXPECT_EQ(c.lineas[8], "permiso de micrófono: concedido");
    // Progress prints only when it changes.
    for (std::size_t i = 9; i + 1 < c.lineas.size(); ++i) {
        // Only progress lines are compared with the one that follows them; the rest of the report
        // may repeat itself.
        if (c.lineas[i].rfind("  posición ", 0) == 0 || c.lineas[i].rfind("  oyendo", 0) == 0 ||
            c.lineas[i].rfind("  buscando", 0) == 0) {
            EXPECT_NE(c.lineas[i], c.lineas[i + 1]);
        }
    }
    EXPECT_TRUE(contiene(c.lineas, "  ✓ posición 1 lista — sin nadie que se mueva, sigo con la 2")) << texto(c.lineas);
    EXPECT_TRUE(contiene(c.lineas, "  ✓ posición 2 lista — sin nadie que se mueva, sigo con la 3"));
    const std::size_t r = posicion(c.lineas, titulo("RESULTADO"));
    ASSERT_LT(r, c.lineas.size());
    const std::size_t cabeza = posicion(c.lineas, "  banda   medido   sobre ruido   corrección");
    // The table has one row per band under its column names, so 32 lines must be there before they
    // are indexed.
    ASSERT_LT(cabeza + 32, c.lineas.size());
    for (int j = 0; j < Banda::cuantas; ++j)
        EXPECT_EQ(c.lineas[cabeza + 1 + static_cast<std::size_t>(j)].substr(0, 7), Sonda::formato("  %5s", Banda::rotulo(j).c_str()));
    EXPECT_NE(lineaQueEmpieza(c.lineas, "  medido al "), nullptr);
    EXPECT_NE(lineaQueEmpieza(c.lineas, "  bandas mudas: "), nullptr);
    EXPECT_NE(lineaQueEmpieza(c.lineas, "  paso-altos: "), nullptr);
    EXPECT_TRUE(casaEntera(c.lineas.back(), Patron("  dispersión: ±\\d+\\.\\d+ dB  →  ±\\d+\\.\\d+ dB   \\(3 posiciones\\)")))
        << c.lineas.back();
}

TEST(SondaCuarto, LasEleccionesYLosAvisosAntesDeMedir) {
    const struct {
        const char* nombre;
        std::string mundo;
        const char* permiso;
        const char* ultima;
    } casos[] = {
        {"cuarto-sin-permiso",
         mundoDelCuarto("", R"(, "permisos": {"microfono": "negado", "microfonoAlPedir": "negado"})"),
         "permiso de micrófono: negado", "✗ sin permiso de micrófono"},
        {"cuarto-sin-micro",
         R"({"aparatos": [{"uid": "prueba.altavoces", "nombre": "Altavoces integrados", "salidas": 2}]})",
         "permiso de micrófono: concedido", "✗ No hay micrófono conectado."},
    };
    // The three runs at once: each mostly waits on its own clock.
    std::vector<Sondeo> sondas{{{"--medir", "--mic", "cámara"}, escribirMundo("cuarto-camara", mundoDelCuarto(R"(,
    {"uid": "prueba.camara", "nombre": "Cámara Web", "transporte": "usb ", "salidas": 0, "entradas": 1,
     "muestreo": 16000, "sala": {"escucha": "prueba.altavoces", "ganancia": 0, "ruido": -90}})"))}};
    // The camera run is already at the front of the list, so case i of the table is run i + 1.
    for (const auto& caso : casos) sondas.push_back({{"--medir"}, escribirMundo(caso.nombre, caso.mundo)});
    const auto corridas = sondearALaVez(sondas);
    {
        // A 16 kHz camera microphone picked by part of its name.
        const auto& c = corridas[0];
        terminoLimpio(c);
        ASSERT_GE(c.lineas.size(), 10u) << texto(c.lineas);
        // The microphone is chosen by part of its name. Since it is not the default one, the line
        // also says which that is, and the arrow in the list moves to the chosen one.
        EXPECT_EQ(c.lineas[4], "escucha  : Cámara Web   (el del sistema es «Micrófono integrado»)");
        EXPECT_EQ(c.lineas[5], "micrófonos: Micrófono integrado  ·  →Cámara Web");
        EXPECT_EQ(c.lineas[7], "muestreo  : entrada 16000 Hz (Nyquist 8000)  ·  salida 48000 Hz");
        // Built from the rule instead of a fixed text: a band cannot be measured when its upper
        // edge, a sixth of an octave above its centre (a factor of 1.12246), is beyond the 8000 Hz
        // of this microphone. For 7943 Hz the edge is at 8916.
        std::string altas;
        for (int j = 0; j < Banda::cuantas; ++j)
            if (Banda::frecuencias()[static_cast<std::size_t>(j)] * 1.12246 > 8000)
                altas += (altas.empty() ? "" : ", ") + Banda::rotulo(j);
        EXPECT_NEAR(Banda::frecuencias()[27], 7943, 1);  // the first band beyond: its edge is above 8 kHz
        EXPECT_EQ(altas.rfind(Banda::rotulo(27) + ", ", 0), 0u) << altas;
        EXPECT_EQ(c.lineas[8], "  ⚠︎ este micrófono NO puede medir " + altas + " Hz:");
        EXPECT_EQ(c.lineas[9], "    quedan por encima de su Nyquist. Lo que salga ahí es ruido.");
    }
    for (std::size_t i = 0; i < std::size(casos); ++i) {
        const auto& caso = casos[i];
        SCOPED_TRACE(caso.nombre);
        const auto& c = corridas[i + 1];
        terminoLimpio(c);
        EXPECT_TRUE(contiene(c.lineas, caso.permiso)) << texto(c.lineas);
        ASSERT_GE(c.lineas.size(), 3u);
        // Both failures end alike: the reason, a blank line and the note that there is no result.
        EXPECT_EQ(c.lineas[c.lineas.size() - 3], caso.ultima) << texto(c.lineas);
        EXPECT_EQ(c.lineas[c.lineas.size() - 2], "");
        EXPECT_EQ(c.lineas.back(), "✗ no hubo resultado");
    }
}

TEST_F(SondaEnVivoEnProceso, LaMedicionEsperaDosMinutosAQueSeCalleLoQueSuena) {
    // The default world's music plays throughout.
    testing::internal::CaptureStdout();
    // Returns after two minutes of the manual clock; the turn of the fixture drives them, so in
    // real time it is far shorter.
    Sonda::medirElCuarto();
    const std::string salida = testing::internal::GetCapturedStdout();
    EXPECT_NE(salida.find("\n  ⚠︎ está sonando: "), std::string::npos) << salida;
    EXPECT_NE(salida.find("\n\n  \x1b[1mPáusala. Arranco solo en cuanto se calle.\x1b[0m  (Ctrl-C para salir)\n"),
              std::string::npos);
    // The waiting text is drawn over itself with carriage returns and goes through one, two, three
    // and no dots. It has no line feeds, so the output is searched as one text and not split into
    // lines.
    EXPECT_NE(salida.find("  esperando.   \r  esperando..   \r  esperando...   \r  esperando   \r  esperando.   \r"),
              std::string::npos);
    const std::string fin = "\n  ✗ sigue sonando después de dos minutos. Lo dejo.\n";
    ASSERT_GE(salida.size(), fin.size());
    EXPECT_EQ(salida.substr(salida.size() - fin.size()), fin);
    EXPECT_EQ(salida.find("RESULTADO"), std::string::npos);
    // Nothing was started while it waited, so no procedure may be alive.
    EXPECT_EQ(sistema->procedimientosVivos(), 0);
}

// A SIGTERM, SIGINT or SIGHUP while the level search has raised the volume, or while the run waits
// for silence: the run is cancelled at once, the volume is back and the probe says so.
TEST_F(SondaEnVivoEnProceso, UnaSenalCancelaLaMedicionYDevuelveElVolumen) {
    const struct {
        int senal;
        bool conMusica;  // sent while the default world's music plays, before the run starts
    } casos[] = {{SIGTERM, false}, {SIGINT, false}, {SIGHUP, false}, {SIGTERM, true}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(testing::Message() << "señal " << caso.senal << (caso.conMusica ? " con música" : ""));
        auto m = mundoDeFabrica();
        if (!caso.conMusica) m.procesos.clear();
        // Quiet speakers in a noisy room: the level search raises their volume.
        for (auto& a : m.aparatos) {
            if (a.uid == kAltavocesDeFabrica) a.volumenes = {0.3f};
            if (a.sala) a.sala->ruido = -50;
        }
        reinstalar(m);
        const auto altavoces = aparato(kAltavocesDeFabrica);
        // Read through the same function the checks use, after the world is installed. It must
        // have a value, or the comparison that tells when to send the signal would mean nothing.
        const auto antes = SalidasDeAudio::volumenDe(altavoces);
        ASSERT_TRUE(antes);
        const auto desde = reloj.monotono();
        bool enviada = false;
        std::chrono::steady_clock::time_point cuando{};
        antesDelPaso = [&] {
            if (enviada) return;
            // Without music the signal is sent at the first step in which the volume differs from
            // the initial one, that is, in the middle of the level search. With music the run has
            // not begun, so it is sent after two seconds of waiting.
            const bool toca = caso.conMusica ? reloj.monotono() - desde >= std::chrono::seconds(2)
                                             : SalidasDeAudio::volumenDe(altavoces) != antes;
            if (!toca) return;
            // Marked before the signal is raised, so it is sent once only and the time from it to
            // the end of the run can be measured. raise returns after the handler has run in this
            // thread.
            enviada = true;
            cuando = reloj.monotono();
            ::raise(caso.senal);
        };
        const auto lineas = correrLaSonda([] { Sonda::medirElCuarto(); });
        // The hook refers to variables of this pass of the loop, so it has to go before they do.
        antesDelPaso = nullptr;
        ASSERT_TRUE(enviada) << texto(lineas);
        // Measured on the manual clock from the moment of the signal: the run may not finish the
        // step it was in at its leisure.
        EXPECT_LT(reloj.monotono() - cuando, std::chrono::seconds(2)) << texto(lineas);
        EXPECT_EQ(SalidasDeAudio::volumenDe(altavoces), antes);
        ASSERT_FALSE(lineas.empty());
        EXPECT_EQ(lineas.back(), "✗ cancelada por una señal · volumen del sistema: 30%") << texto(lineas);
        EXPECT_FALSE(contiene(lineas, titulo("RESULTADO"))) << texto(lineas);
        EXPECT_EQ(sistema->procedimientosVivos(), 0);
    }
}

TEST_F(SondaEnVivoEnProceso, LaMedicionArrancaSolaEnCuantoSeCallaLoQueSonaba) {
    const auto desde = reloj.monotono();
    // From three seconds on, each step ends both applications again, which changes nothing once
    // they are gone. The probe has by then been waiting for some seconds and must go on without
    // any key or command.
    antesDelPaso = [&] {
        if (reloj.monotono() - desde < std::chrono::seconds(3)) return;
        // The default world's two applications stop.
        sistema->terminarProceso(40100);
        sistema->terminarProceso(40200);
    };
    testing::internal::CaptureStdout();
    Sonda::medirElCuarto();
    // Taken away at once, because it refers to a local variable of this test.
    antesDelPaso = nullptr;
    const std::string salida = testing::internal::GetCapturedStdout();
    // The position is kept so that the next search starts from it: the first line of the
    // measurement has to come after the silence, not just anywhere in the output.
    const std::size_t silencio = salida.find("\n  ✓ silencio. Empiezo.\n");
    ASSERT_NE(silencio, std::string::npos) << salida;
    EXPECT_NE(salida.find("  esperando.   \r"), std::string::npos);
    EXPECT_EQ(salida.find("sigue sonando"), std::string::npos);
    // The measurement ran after it, to its end or its failure, and stopped what it started.
    EXPECT_NE(salida.find("  oyendo el cuarto EN SILENCIO  [", silencio), std::string::npos) << salida;
    // However the measurement ended, its playback and its recording are both stopped.
    EXPECT_EQ(sistema->procedimientosVivos(), 0);
}
