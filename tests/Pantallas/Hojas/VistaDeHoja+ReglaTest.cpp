// The new-rule sheet: the applications and profiles it offers, the notice over an application
// that has a rule already, and what "Agregar regla" stores.
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Pantallas/Hojas/VistaDeHoja.h"
#include "SistemaDeDiseno/EqBoton.h"
#include "SistemaDeDiseno/EqDesplegable.h"
#include "Negocio/EscenarioDelSistema.h"
#include "Negocio/Sistema/Sistema.h"
#include "apoyo/ControladorDePrueba.h"
#include "apoyo/Esperas.h"
#include "apoyo/Retrato.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QScrollArea>
#include <QTest>


namespace zunar {
namespace {

using App = VistaDeHoja::AppDeRegla;

// The process is marked as sounding, since the tests want it offered in the list. Fields not set
// here keep the defaults of Proceso.
ProcesosDeAudio::Proceso procesoDeRegla(const std::string& paquete, const std::string& nombre) {
    ProcesosDeAudio::Proceso p;
    p.paquete = paquete;
    p.nombre = nombre;
    p.reproduciendo = true;
    return p;
}

// deFabrica is a parameter because the origin of a rule must not change whether its application is
// offered. The switch and the creation time stay at the defaults of Regla.
Almacen::Regla reglaDePrueba(const std::string& paquete, const std::string& nombre, const std::string& perfil,
                             bool deFabrica) {
    Almacen::Regla r;
    r.paquete = paquete;
    r.nombreVisible = nombre;
    r.perfilId = perfil;
    r.deFabrica = deFabrica;
    return r;
}

// appsParaRegla is static and takes plain vectors, so this table needs no window, store or
// controller. It fixes three rules: one entry per package, the process's name before the rule's,
// and a stable order.
TEST(HojaDeRegla, LasAppsQueOfrece) {
    struct Caso {
        const char* que;
        std::vector<ProcesosDeAudio::Proceso> procesos;
        std::vector<Almacen::Regla> reglas;
        std::vector<App> apps;
    };
    // In the second row the package is both playing and ruled: the result has one entry, "Spotify
    // Premium", and the rule's "Spotify" is dropped. In the last row the lowercase names run apple
    // tv, chrome, música, zoom, zoom; the tie between the two zooms is settled by key, so "a.a"
    // comes before "z.z".
    const Caso casos[] = {
        {"nada suena, sin reglas", {}, {}, {}},
        {"una que suena con regla de fábrica: una vez, con el nombre del proceso",
         {procesoDeRegla("com.spotify.client", "Spotify Premium")},
         {reglaDePrueba("com.spotify.client", "Spotify", "musica", true)},
         {{"com.spotify.client", "Spotify Premium"}}},
        {"sin paquete no cuenta; el último nombre gana",
         {procesoDeRegla("", "sin clave"), procesoDeRegla("a.b", "Uno"), procesoDeRegla("a.b", "Dos")},
         {},
         {{"a.b", "Dos"}}},
        {"por nombre en minúsculas; iguales por clave",
         {procesoDeRegla("z.z", "zoom"), procesoDeRegla("m.m", "Música"), procesoDeRegla("a.a", "Zoom")},
         {reglaDePrueba("b.b", "apple TV", "voz", false), reglaDePrueba("c.c", "Chrome", "voz", false)},
         {{"b.b", "apple TV"}, {"c.c", "Chrome"}, {"m.m", "Música"}, {"a.a", "Zoom"}, {"z.z", "zoom"}}},
    };
    // EXPECT lets the remaining rows run after a failure, and the text in que tells which row
    // failed.
    for (const Caso& c : casos) EXPECT_EQ(VistaDeHoja::appsParaRegla(c.procesos, c.reglas), c.apps) << c.que;
}

// The factory profiles come first in their own order, then the user's presets from newest to
// oldest. The id of a preset's profile is the text of its Uuid, which is what a rule stores in
// perfilId.
TEST(HojaDeRegla, LosPerfilesQueOfreceYSusNombres) {
    Almacen::Preset viejo, nuevo;
    viejo.nombre = "Viejo";
    // Set 48 × 3600 = 172800 seconds back, so the order by date doesn't hang on two clock readings
    // taken almost together.
    viejo.creado = Almacen::ahora().mas(-48 * 3600.0);
    // The stored range must not reach the profile: the expectation further down asks for
    // Rango::sin even though this preset says "noche".
    viejo.rango = "noche";
    viejo.ganancias = std::vector<double>(32, 1);
    nuevo.nombre = "Nuevo";
    nuevo.creado = Almacen::ahora();
    nuevo.ganancias = std::vector<double>(32, 2);
    // The old preset is passed first on purpose. A function that kept the order it was given would
    // fail the two checks by position.
    const auto perfiles = VistaDeHoja::perfilesParaRegla({viejo, nuevo});
    const auto& fabrica = Perfil::deFabrica();
    // An ASSERT, because the lines after it index up to fabrica.size() + 1 and would read past the
    // end of a shorter list.
    ASSERT_EQ(perfiles.size(), fabrica.size() + 2);
    for (std::size_t i = 0; i < fabrica.size(); ++i) EXPECT_EQ(perfiles[i], fabrica[i]);
    EXPECT_EQ(perfiles[fabrica.size()], Perfil(nuevo.id.texto(), "Nuevo", nuevo.ganancias, Rango::sin));
    EXPECT_EQ(perfiles[fabrica.size() + 1], Perfil(viejo.id.texto(), "Viejo", viejo.ganancias, Rango::sin));
    // Compares the id with its own uppercase form, so a single lowercase letter fails. Ids are
    // compared as text, where a change of case would make a rule miss its preset.
    EXPECT_EQ(QString::fromStdString(perfiles.back().id()), QString::fromStdString(perfiles.back().id()).toUpper());
    EXPECT_EQ(VistaDeHoja::nombreDePerfil(perfiles, "musica"), "Música");
    EXPECT_EQ(VistaDeHoja::nombreDePerfil(perfiles, nuevo.id.texto()), "Nuevo");
    // An id that no profile has comes back as it is, so a rule whose preset is gone still has
    // something to show in the notice.
    EXPECT_EQ(VistaDeHoja::nombreDePerfil(perfiles, "perdido"), "perdido");
}

// Returns void because ASSERT macros need it. The early return lets elegir call this before each
// choice without waiting again for an exposed window.
void mostrarHojaDeRegla(QWidget& hoja) {
    if (hoja.isVisible()) return;
    hoja.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&hoja));
}

// A choice rebuilds the sheet's content a moment later; until then the old one is there, hidden.
template <class W>
W* piezaDeRegla(const QWidget& hoja, const QString& nombre) {
    // isVisibleTo asks whether the widget would show if the sheet did, so this works before the
    // sheet itself is shown. The search goes by QWidget and name, and dynamic_cast then settles
    // the type; a widget of another type is skipped.
    for (auto* w : hoja.findChildren<QWidget*>(nombre))
        if (w->isVisibleTo(&hoja))
            if (auto* p = dynamic_cast<W*>(w)) return p;
    return nullptr;
}

// The click goes where a pointer would: a row scrolled out of the list's view is brought in first.
void pulsarFilaDeRegla(EqDesplegable& lista, QWidget* fila) {
    // Without a scroll area there is nothing to bring the row into view with. The assertion leaves
    // only this function, and the caller carries on.
    ASSERT_NE(lista.desplazamiento(), nullptr);
    lista.desplazamiento()->ensureWidgetVisible(fila, 0, 0);
    // Pending layout and scroll events run before the click, so that the row is in its final place
    // when it receives the mouse.
    QCoreApplication::processEvents();
    QTest::mouseClick(fila, Qt::LeftButton);
}

// The sheet's two actions only count here. They capture the fixture, so a sheet must not outlive
// it; the tests hold theirs in a local unique_ptr, which goes first.
class HojaDeReglaConControlador : public pruebas::ConControlador<> {
protected:
    void SetUp() override { abrirControlador("regla.json", Controlador::delPrograma); }
    std::unique_ptr<VistaDeHoja> abrir(bool conControlador = true) {
        return std::make_unique<VistaDeHoja>(Hoja::Cual::de(Hoja::Cual::Tipo::nuevaRegla),
                                             conControlador ? facade.get() : nullptr, [this] { ++cerrados; },
                                             [this] { ++confirmados; });
    }
    // Hidden labels are left out because content replaced by a choice can still be a child of the
    // sheet for a moment, and its old texts would match.
    static QStringList textos(const QWidget& hoja) {
        QStringList r;
        for (const QLabel* l : hoja.findChildren<QLabel*>())
            if (l->isVisibleTo(&hoja)) r << l->text();
        return r;
    }
    // An empty string stands for both a missing notice and one without text; the tests that wait
    // on it look for the start of a name instead.
    static QString aviso(const QWidget& hoja) {
        const auto* l = piezaDeRegla<QLabel>(hoja, QStringLiteral("aviso"));
        return l ? l->text() : QString();
    }
    static EqDesplegable* lista(const QWidget& hoja, const QString& nombre) {
        return piezaDeRegla<EqDesplegable>(hoja, nombre);
    }
    // Opens a drop-down and picks the row of that key.
    static void elegir(QWidget& hoja, const QString& nombre, const QString& clave) {
        // A list's rows take clicks only once laid out in a shown window.
        mostrarHojaDeRegla(hoja);
        // Looked up on each call and never kept between choices: the rebuild after a choice
        // replaces the drop-down, and an older pointer could dangle.
        auto* d = lista(hoja, nombre);
        ASSERT_NE(d, nullptr);
        d->abrir();
        auto* fila = d->filaDe(clave);
        ASSERT_NE(fila, nullptr) << clave.toStdString();
        pulsarFilaDeRegla(*d, fila);
    }
    static EqBoton* agregar(const QWidget& hoja) { return piezaDeRegla<EqBoton>(hoja, QStringLiteral("confirmar")); }
    int cerrados = 0;
    int confirmados = 0;
};

// With no rule and no coordinator there is no application to choose, so "Agregar regla" is off
// while the profile list can still be used.
TEST_F(HojaDeReglaConControlador, SinAppsNiReglas) {
    almacen->fijarReglas({});
    auto hoja = abrir();
    EXPECT_TRUE(textos(*hoja).contains("Ninguna app suena"));
    EXPECT_EQ(hoja->findChild<QWidget*>(QStringLiteral("inicial"))->accessibleName(), "?");
    EXPECT_TRUE(textos(*hoja).contains("Voz"));
    EXPECT_TRUE(aviso(*hoja).isEmpty());
    ASSERT_NE(agregar(*hoja), nullptr);
    EXPECT_FALSE(agregar(*hoja)->isEnabled());
    EXPECT_TRUE(lista(*hoja, QStringLiteral("perfiles"))->isEnabled());
    pruebas::retratar(*hoja, QStringLiteral("hoja-nueva-regla-vacia"));
}

TEST_F(HojaDeReglaConControlador, ElAvisoYLaReglaQueSeGuarda) {
    auto reglas = almacen->reglas();
    // The steps below choose the key "spotify", which must come from the rules the store starts
    // with; the two pushed rules are added to those.
    ASSERT_FALSE(reglas.empty());
    reglas.push_back(reglaDePrueba("com.mia.app", "Mía", "juego", false));
    // No profile has this id, so the notice has to fall back on the raw id, the same fallback
    // nombreDePerfil gives.
    reglas.push_back(reglaDePrueba("com.rara.app", "Rara", "perfil-perdido", false));
    almacen->fijarReglas(reglas);
    auto hoja = abrir();
    // Without a coordinator the list is the rules' applications; "Voz" is chosen.
    EXPECT_TRUE(textos(*hoja).contains("Voz"));
    pruebas::retratar(*hoja, QStringLiteral("hoja-nueva-regla"));
    elegir(*hoja, QStringLiteral("apps"), QStringLiteral("spotify"));
    // The notice belongs to the rebuilt content, so it is awaited. Waiting for the new
    // application's name at the start keeps the previous notice from passing for the new one.
    ASSERT_TRUE(pruebas::esperarEventos([&] { return aviso(*hoja).startsWith("Spotify"); }));
    EXPECT_EQ(aviso(*hoja), "Spotify ya está en la lista de Música de fábrica. Esta regla la sustituye.");
    EXPECT_EQ(piezaDeRegla<QWidget>(*hoja, QStringLiteral("inicial"))->accessibleName(), "S");
    pruebas::retratar(*hoja, QStringLiteral("hoja-nueva-regla-aviso"));
    elegir(*hoja, QStringLiteral("apps"), QStringLiteral("com.mia.app"));
    ASSERT_TRUE(pruebas::esperarEventos([&] { return aviso(*hoja).startsWith("Mía"); }));
    EXPECT_EQ(aviso(*hoja), "Mía ya está en la lista de Juego. Esta regla la sustituye.");
    elegir(*hoja, QStringLiteral("apps"), QStringLiteral("com.rara.app"));
    ASSERT_TRUE(pruebas::esperarEventos([&] { return aviso(*hoja).startsWith("Rara"); }));
    EXPECT_EQ(aviso(*hoja), "Rara ya está en la lista de perfil-perdido. Esta regla la sustituye.");

    // Spotify, switched off, gets "Noche": still one rule for it, now on.
    elegir(*hoja, QStringLiteral("apps"), QStringLiteral("spotify"));
    ASSERT_TRUE(pruebas::esperarEventos([&] { return aviso(*hoja).startsWith("Spotify"); }));
    // The rule is switched off in the store after the application was chosen, so the r.activa
    // check below can only hold if confirming turned it on.
    almacen->editar<Almacen::Propiedad::reglas>([](std::vector<Almacen::Regla>& todas) {
        for (auto& r : todas)
            if (r.paquete == "spotify") r.activa = false;
    });
    elegir(*hoja, QStringLiteral("perfiles"), QStringLiteral("noche"));
    ASSERT_TRUE(pruebas::esperarEventos([&] { return textos(*hoja).contains("Noche"); }));
    // Counted just before confirming. A replacement leaves the total as it was, while an added
    // twin would make it one more.
    const auto cuantas = almacen->reglas().size();
    agregar(*hoja)->click();
    EXPECT_EQ(confirmados, 1);
    EXPECT_EQ(almacen->reglas().size(), cuantas);
    // The total alone could stay equal if one rule were added and another lost, so the rules for
    // this package are counted too.
    int deSpotify = 0;
    for (const auto& r : almacen->reglas())
        if (r.paquete == "spotify") {
            ++deSpotify;
            EXPECT_EQ(r.perfilId, "noche");
            EXPECT_TRUE(r.activa);
        }
    EXPECT_EQ(deSpotify, 1);
}

// With a coordinator: the application playing is offered; its new rule is a user rule created
// now, and the rules are looked at again at once, so it plays with that profile.
class HojaDeReglaConSistema : public pruebas::EscenarioDelSistema {};

TEST_F(HojaDeReglaConSistema, UnaAppQueSuenaRecibeSuReglaYSuPerfil) {
    arrancar();
    // An empty store makes reglas()[0] below the new rule and nothing else.
    almacen->fijarReglas({});
    // Automatic switching has to be on for a rule to change the profile in use, which the last
    // check of this test reads.
    facade->fijarCambioAutomatico(true);
    std::string nombre;
    // The name is read from the process list instead of written here, because the stored rule must
    // carry that same visible name.
    for (const auto& p : coordinador().procesos().procesos())
        if (p.paquete == "org.prueba.a") nombre = p.nombre;
    ASSERT_FALSE(nombre.empty());
    VistaDeHoja hoja(Hoja::Cual::de(Hoja::Cual::Tipo::nuevaRegla), facade.get(), [] {}, [] {});
    mostrarHojaDeRegla(hoja);
    auto* apps = dynamic_cast<EqDesplegable*>(hoja.findChild<QWidget*>(QStringLiteral("apps")));
    ASSERT_NE(apps, nullptr);
    apps->abrir();
    ASSERT_NE(apps->filaDe(QStringLiteral("org.prueba.a")), nullptr);
    pulsarFilaDeRegla(*apps, apps->filaDe(QStringLiteral("org.prueba.a")));
    auto* perfiles = dynamic_cast<EqDesplegable*>(hoja.findChild<QWidget*>(QStringLiteral("perfiles")));
    ASSERT_NE(perfiles, nullptr);
    perfiles->abrir();
    ASSERT_NE(perfiles->filaDe(QStringLiteral("pelicula")), nullptr);
    pulsarFilaDeRegla(*perfiles, perfiles->filaDe(QStringLiteral("pelicula")));
    // The profile's name in a visible label shows that the choice has reached the rebuilt sheet.
    // Only then is the confirm button looked up, so it belongs to the current content.
    ASSERT_TRUE(pruebas::esperarEventos([&] {
        for (const QLabel* l : hoja.findChildren<QLabel*>())
            if (l->isVisibleTo(&hoja) && l->text() == QString::fromStdString(Perfil::pelicula().nombre())) return true;
        return false;
    }));
    auto* agregar = piezaDeRegla<EqBoton>(hoja, QStringLiteral("confirmar"));
    ASSERT_NE(agregar, nullptr);
    const auto antes = Almacen::ahora();
    agregar->click();
    ASSERT_EQ(almacen->reglas().size(), 1u);
    const auto r = almacen->reglas()[0];
    EXPECT_EQ(r.paquete, "org.prueba.a");
    EXPECT_EQ(r.nombreVisible, nombre);
    EXPECT_EQ(r.perfilId, "pelicula");
    EXPECT_FALSE(r.deFabrica);
    EXPECT_TRUE(r.activa);
    ASSERT_TRUE(r.creada.has_value());
    // One second of slack: if the time before the click is 100.4 and the rule keeps 100.0, the
    // check is 100.0 ≥ 99.4 and passes.
    EXPECT_GE(r.creada->segundos, antes.segundos - 1);
    EXPECT_EQ(facade->perfil().id(), "pelicula");
}

// Without a controller the lists are off, but the confirm button still calls its action. A click
// on a disabled button would do nothing, so the count of 1 also proves it is on.
TEST_F(HojaDeReglaConControlador, SinControladorLaMuestra) {
    const auto reglas = almacen->reglas();
    auto hoja = abrir(false);
    EXPECT_TRUE(textos(*hoja).contains(QString::fromStdString(VistaDeHoja::appDeReglaDeMuestra().nombre)));
    EXPECT_FALSE(lista(*hoja, QStringLiteral("apps"))->isEnabled());
    EXPECT_FALSE(lista(*hoja, QStringLiteral("perfiles"))->isEnabled());
    agregar(*hoja)->click();
    EXPECT_EQ(confirmados, 1);
    EXPECT_EQ(almacen->reglas(), reglas);
}

}  // namespace
}  // namespace zunar
