// The sheets over the main window: the card of each kind, the two confirmations, saving the curve
// as a preset, renaming one and naming a measurement; with the controller and without it.
#include "Negocio/Almacen/Almacen.h"
#include "Negocio/Apariencia.h"
#include "Negocio/EscenarioDelSistema.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Pantallas/Dialogos/VistaDeDialogo.h"
#include "Pantallas/Hojas/VistaDeHoja.h"
#include "Plataforma/Preferencias.h"
#include "SistemaDeDiseno/EqBoton.h"
#include "SistemaDeDiseno/EqCampo.h"
#include "SistemaDeDiseno/EqToggle.h"
#include "apoyo/ControladorDePrueba.h"
#include "apoyo/Esperas.h"
#include "apoyo/Retrato.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace zunar {
namespace {

using T = Hoja::Cual::Tipo;

// The words every label of the view shows; an identifier ("guardarPreset", "Privacy_Microphone")
// is one word with a capital after a small letter, or an underscore.
QStringList rotulos(const QWidget& vista) {
    QStringList r;
    // Hidden labels count too: no visibility filter is applied, so an identifier in a label that
    // is not showing now is caught as well.
    for (const QLabel* l : vista.findChildren<QLabel*>()) r << l->text();
    return r;
}

// Product names written that way ("AirPods", "AutoEq") are not identifiers.
bool pareceIdentificador(QString texto) {
    // Static, so the pattern is compiled once. It looks for an ASCII small letter directly
    // followed by a capital, or an underscore: "guardarPreset" matches at "rP", "Guardar como
    // preset" does not.
    static const QRegularExpression id(QStringLiteral("[a-z][A-Z]|_"));
    // The text is taken by value, so removing the product names leaves the caller's string alone.
    // Without this step "AutoEq" would match at "oE".
    for (const char* marca : {"AirPods", "AutoEq"}) texto.remove(QLatin1String(marca));
    return id.match(texto).hasMatch();
}

// Children by name: the design system's widgets declare no meta-object, so findChild cannot tell
// their type.
template <class W>
W* pieza(const QWidget& hoja, const QString& nombre) {
    // Gives null both when no child has the name and when the child is of another type. Hidden
    // children are found too.
    return dynamic_cast<W*>(hoja.findChild<QWidget*>(nombre));
}

// A missing label gives "<sin titulo>" for the name "titulo", so a failed comparison says which
// label was not there instead of crashing on null.
QString texto(const QWidget& hoja, const QString& nombre) {
    const auto* l = pieza<QLabel>(hoja, nombre);
    return l ? l->text() : QStringLiteral("<sin %1>").arg(nombre);
}

// Null when there is no such field, which is how the tests without a controller check that only
// the placeholder is drawn.
QLineEdit* editorDe(const QWidget& hoja, const QString& nombre = QStringLiteral("campoNombre")) {
    auto* campo = pieza<EqCampo>(hoja, nombre);
    return campo ? campo->editor() : nullptr;
}

// Types into a field as a person does: the old text selected and replaced.
void escribir(QLineEdit* editor, const QString& nuevo) {
    // This assertion leaves only escribir; the test that called it goes on.
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    // keyClicks with an empty string sends no key at all, so emptying the field takes a Backspace
    // over the selected text.
    if (nuevo.isEmpty())
        QTest::keyClick(editor, Qt::Key_Backspace);
    else
        QTest::keyClicks(editor, nuevo);
}

// click() on a disabled button does nothing and reports nothing. Checking isEnabled first makes
// that a clear failure here rather than a puzzling one in a later check of the store.
void pulsar(const QWidget& hoja, const QString& nombre) {
    auto* b = pieza<EqBoton>(hoja, nombre);
    ASSERT_NE(b, nullptr) << nombre.toStdString();
    ASSERT_TRUE(b->isEnabled()) << nombre.toStdString();
    b->click();
}

// The same gain in all 32 bands makes a flat curve, enough for tests that look at names, ids and
// which preset is in use.
Almacen::Preset presetDePrueba(const std::string& nombre, double g) {
    Almacen::Preset p;
    p.nombre = nombre;
    p.ganancias = std::vector<double>(32, g);
    p.creado = Almacen::ahora();
    return p;
}

// Each test starts from the same state: the output "Altavoces integrados" and the profile
// "Música". Many expected texts below are built from these two names, so changing either here
// breaks them.
class Hojas : public pruebas::ConControlador<> {
protected:
    void SetUp() override {
        abrirControlador("hojas.json", Controlador::delPrograma);
        facade->fijarSalida("Altavoces integrados");
        facade->fijarPerfil(Perfil::musica());
    }
    // A sheet with counters for its two actions.
    std::unique_ptr<VistaDeHoja> abrir(Hoja::Cual cual, bool conControlador = true) {
        // The sheet gets the controller as a raw pointer and must be destroyed before it; passing
        // null makes it draw its sample content.
        return std::make_unique<VistaDeHoja>(
            cual, conControlador ? facade.get() : nullptr, [this] { ++cerrados; }, [this] { ++confirmados; });
    }
    // Both counters add up over the sheets opened in one test, so a test with several sheets
    // either compares with an earlier value or expects the sum.
    int cerrados = 0;
    int confirmados = 0;
};

// Opens each kind in the table without an id and cancels it. The card's measures are checked
// twice, on the static functions and on the real widget, so the two cannot drift apart.
TEST_F(Hojas, AnchoMargenesYEstilosDeCadaTipo) {
    struct Caso {
        T tipo;
        int ancho;
        bool sinMargen;
        EqBoton::Estilo confirma;
    };
    const Caso casos[] = {
        {T::borrarPreset, 440, false, EqBoton::Estilo::ambar},   {T::editarFiltro, 520, false, EqBoton::Estilo::acento},
        {T::renombrarPreset, 520, false, EqBoton::Estilo::acento}, {T::curvaDeAudifono, 520, false, EqBoton::Estilo::acento},
        {T::guardarPreset, 520, false, EqBoton::Estilo::acento},  {T::nuevaRegla, 520, false, EqBoton::Estilo::acento},
        {T::buscarAudifonos, 600, true, EqBoton::Estilo::acento}, {T::olvidarSalida, 440, false, EqBoton::Estilo::ambar},
        {T::nuevoFiltro, 520, false, EqBoton::Estilo::acento},    {T::nombrarMedicion, 520, false, EqBoton::Estilo::acento},
    };
    // Taken before the loop and compared after it, so a change made by opening or cancelling any
    // of these sheets shows up.
    const auto presetsAntes = almacen->presets();
    const auto reglasAntes = almacen->reglas();
    const auto filtrosAntes = facade->filtros();
    for (const Caso& c : casos) {
        SCOPED_TRACE(static_cast<int>(c.tipo));
        auto hoja = abrir({c.tipo, std::nullopt});
        EXPECT_EQ(hoja->width(), c.ancho);
        EXPECT_EQ(VistaDeHoja::anchoDeTarjeta(c.tipo), c.ancho);
        // A default QMargins is zero on its four sides, which is what the headphone browser's card
        // uses; the others have 24 at the sides and 22 above and below.
        EXPECT_EQ(VistaDeHoja::margenes(c.tipo), c.sinMargen ? QMargins() : QMargins(24, 22, 24, 22));
        EXPECT_EQ(hoja->layout()->contentsMargins(), VistaDeHoja::margenes(c.tipo));
        const QString t = texto(*hoja, QStringLiteral("titulo"));
        EXPECT_FALSE(t.isEmpty());
        for (const QString& r : rotulos(*hoja)) EXPECT_FALSE(pareceIdentificador(r)) << r.toStdString();
        auto* no = pieza<EqBoton>(*hoja, QStringLiteral("cerrar"));
        // May be null: only the kinds other than the headphone browser are required to have this
        // button.
        auto* si = pieza<EqBoton>(*hoja, QStringLiteral("confirmar"));
        ASSERT_NE(no, nullptr);
        EXPECT_EQ(no->campos().estilo, EqBoton::Estilo::normal);
        // The headphone browser's only button is "Listo", which closes.
        if (c.tipo != T::buscarAudifonos) {
            ASSERT_NE(si, nullptr);
            EXPECT_EQ(si->campos().estilo, c.confirma);
        }
        // Nothing is focused at opening, and "Cancelar" changes nothing and closes.
        for (const QLineEdit* e : hoja->findChildren<QLineEdit*>()) EXPECT_FALSE(e->hasFocus());
        // The closing count keeps growing from sheet to sheet, so it is compared with its value
        // just before the click. The confirming count must stay at 0 throughout.
        const int antes = cerrados;
        no->click();
        EXPECT_EQ(cerrados, antes + 1);
        EXPECT_EQ(confirmados, 0);
    }
    EXPECT_EQ(almacen->presets(), presetsAntes);
    EXPECT_EQ(almacen->reglas(), reglasAntes);
    EXPECT_EQ(facade->filtros(), filtrosAntes);
    EXPECT_EQ(facade->perfil(), Perfil::musica());
}

// Covers three situations in turn: opened but not confirmed, confirmed with nothing to delete, and
// confirmed on the preset in use.
TEST_F(Hojas, BorrarUnPreset) {
    const auto tarde = presetDePrueba("Tarde", 2);
    const auto otro = presetDePrueba("Otro", 1);
    almacen->fijarPresets({tarde, otro});
    {
        auto hoja = abrir(Hoja::Cual::borrarPreset(tarde.id));
        EXPECT_EQ(texto(*hoja, QStringLiteral("titulo")), "¿Borrar «Tarde»?");
        EXPECT_EQ(texto(*hoja, QStringLiteral("mensaje")), "Se pierde la curva. Si la quieres conservar, exporta primero.");
        EXPECT_EQ(pieza<EqBoton>(*hoja, QStringLiteral("confirmar"))->campos().titulo, "Borrar");
        pruebas::retratar(*hoja, QStringLiteral("hoja-borrar-preset"));
    }
    // Without an id, or for a preset gone: the sample name.
    for (const auto& cual : {Hoja::Cual::borrarPreset(std::nullopt), Hoja::Cual::borrarPreset(Uuid::aleatorio())}) {
        auto hoja = abrir(cual);
        EXPECT_EQ(texto(*hoja, QStringLiteral("titulo")), "¿Borrar «Podcast lunes»?");
        // With nothing to delete, confirming still calls its action but the store keeps its two
        // presets.
        pulsar(*hoja, QStringLiteral("confirmar"));
    }
    EXPECT_EQ(almacen->presets().size(), 2u);
    // Deleting the preset in use: it goes, and "Música" plays.
    facade->adoptar(tarde);
    // Without this check the last line could pass for the wrong reason: the fixture already starts
    // on "Música", so the fall back to it proves something only if the preset was really in use.
    ASSERT_EQ(facade->perfil().id(), tarde.id.texto());
    auto hoja = abrir(Hoja::Cual::borrarPreset(tarde.id));
    pulsar(*hoja, QStringLiteral("confirmar"));
    // Two from the loop, where nothing was deleted, and one from the real deletion.
    EXPECT_EQ(confirmados, 3);
    ASSERT_EQ(almacen->presets().size(), 1u);
    EXPECT_EQ(almacen->presets()[0].id, otro.id);
    EXPECT_EQ(facade->perfil().id(), Perfil::musica().id());
}

// Here confirming only calls the action. The output in the title is the view's sample name, not
// the one set in the fixture.
TEST_F(Hojas, OlvidarLaSalidaSoloCierra) {
    const auto antes = almacen->presets();
    auto hoja = abrir(Hoja::Cual::de(T::olvidarSalida));
    EXPECT_EQ(texto(*hoja, QStringLiteral("titulo")), "¿Olvidar " + VistaDeHoja::pantallaDeMuestra() + "?");
    EXPECT_TRUE(texto(*hoja, QStringLiteral("mensaje")).startsWith("Se borra lo que Zunar guardó para esta salida"));
    EXPECT_EQ(pieza<EqBoton>(*hoja, QStringLiteral("confirmar"))->campos().titulo, "Olvidar");
    pruebas::retratar(*hoja, QStringLiteral("hoja-olvidar-salida"));
    pulsar(*hoja, QStringLiteral("confirmar"));
    EXPECT_EQ(confirmados, 1);
    EXPECT_EQ(almacen->presets(), antes);
}

TEST_F(Hojas, GuardarLaCurvaComoPreset) {
    // With no application playing there is nobody to propose a rule for, which is what the last
    // check expects.
    facade->fijarAppSonando(std::nullopt);
    auto hoja = abrir(Hoja::Cual::de(T::guardarPreset));
    EXPECT_EQ(texto(*hoja, QStringLiteral("titulo")), "Guardar como preset");
    EXPECT_EQ(texto(*hoja, QStringLiteral("mensaje")), "Basado en Música · con tus cambios de hoy");
    auto* editor = editorDe(*hoja);
    ASSERT_NE(editor, nullptr);
    // The suggested name joins the base profile and the output in use; the placeholder is seen
    // only once the field is emptied.
    EXPECT_EQ(editor->text(), "Música · Altavoces integrados");
    EXPECT_EQ(editor->placeholderText(), "Podcast lunes");
    pruebas::retratar(*hoja, QStringLiteral("hoja-guardar-preset"));
    // Both switches start on; "Usarlo ahora" with nothing playing puts it in use, proposes nothing.
    auto* conLaSalida = pieza<EqToggle>(*hoja, QStringLiteral("conLaSalida"));
    auto* usarlo = pieza<EqToggle>(*hoja, QStringLiteral("usarloAhora"));
    ASSERT_NE(conLaSalida, nullptr);
    ASSERT_NE(usarlo, nullptr);
    EXPECT_TRUE(conLaSalida->isChecked());
    EXPECT_TRUE(usarlo->isChecked());
    EXPECT_EQ(texto(*hoja, QStringLiteral("titulo")), "Guardar como preset");
    // The spaces around the name are typed on purpose: the preset must be stored as "Tarde".
    escribir(editor, QStringLiteral("  Tarde  "));
    pulsar(*hoja, QStringLiteral("confirmar"));
    EXPECT_EQ(confirmados, 1);
    ASSERT_FALSE(almacen->presets().empty());
    // A new preset goes to the end of the list, so back() is the one just saved. A copy is kept
    // for the comparisons that follow.
    const auto nuevo = almacen->presets().back();
    EXPECT_EQ(nuevo.nombre, "Tarde");
    EXPECT_EQ(nuevo.aparato, "Altavoces integrados");
    EXPECT_EQ(facade->perfil().id(), nuevo.id.texto());
    EXPECT_EQ(facade->propuesta(), std::nullopt);
}

// The opposite of the defaults: with both switches off the preset records no output and the
// profile in use stays. An empty name falls back to the base profile's, \"Música\", not to the
// longer suggestion.
TEST_F(Hojas, GuardarSinSalidaNiUsoYConNombreVacio) {
    const auto cuantos = almacen->presets().size();
    auto hoja = abrir(Hoja::Cual::de(T::guardarPreset));
    escribir(editorDe(*hoja), QString());
    // The switches start on, so a single click turns them off.
    pieza<EqToggle>(*hoja, QStringLiteral("conLaSalida"))->click();
    pieza<EqToggle>(*hoja, QStringLiteral("usarloAhora"))->click();
    pulsar(*hoja, QStringLiteral("confirmar"));
    ASSERT_EQ(almacen->presets().size(), cuantos + 1);
    const auto nuevo = almacen->presets().back();
    EXPECT_EQ(nuevo.nombre, "Música");
    EXPECT_EQ(nuevo.aparato, std::nullopt);
    EXPECT_EQ(facade->perfil(), Perfil::musica());
}

// Same steps as a plain save, but with an application playing: putting the preset in use now also
// leaves a proposal that points to the new preset's id.
TEST_F(Hojas, GuardarUsarloAhoraProponeLaRegla) {
    facade->fijarAppSonando(std::string("Spotify"));
    auto hoja = abrir(Hoja::Cual::de(T::guardarPreset));
    pulsar(*hoja, QStringLiteral("confirmar"));
    const auto nuevo = almacen->presets().back();
    ASSERT_TRUE(facade->propuesta().has_value());
    EXPECT_EQ(facade->propuesta()->perfil.id(), nuevo.id.texto());
}

// With a different profile on each side there are two curves to save, in the order left, right.
// The subtitle then speaks of the sides instead of the day's changes.
TEST_F(Hojas, GuardarConCurvaPorLadoYUnNombreEscritoSeQueda) {
    facade->fijar(GrupoDeCanales::izquierdo, FuenteDeGrupo::perfil("musica"));
    facade->fijar(GrupoDeCanales::derecho, FuenteDeGrupo::perfil("voz"));
    const auto g = VistaDeHoja::guardado(facade.get());
    // Must stop the test here, since the next two lines index both curves.
    ASSERT_EQ(g.curvas.size(), 2u);
    EXPECT_EQ(g.curvas[0], Perfil::musica().ganancias());
    EXPECT_EQ(g.curvas[1], Perfil::voz().ganancias());
    EXPECT_EQ(g.base(), "Basado en Música · con la curva de cada lado");
    auto hoja = abrir(Hoja::Cual::de(T::guardarPreset));
    EXPECT_EQ(texto(*hoja, QStringLiteral("mensaje")), "Basado en Música · con la curva de cada lado");
    pruebas::retratar(*hoja, QStringLiteral("hoja-guardar-preset-lados"));
    // A typed name survives a redraw of the sheet.
    escribir(editorDe(*hoja), QStringLiteral("Mio"));
    facade->fijarSalida("Audífonos USB");
    // Read after the output changes but before events run, so this is still the editor of the old
    // content. It is only compared, never used, because the redraw may delete it.
    auto* antes = editorDe(*hoja);
    ASSERT_TRUE(pruebas::esperarEventos([&] { return editorDe(*hoja) != nullptr && editorDe(*hoja) != antes; }));
    EXPECT_EQ(editorDe(*hoja)->text(), "Mio");
    // One curve: filled, with the day's changes.
    facade->enlazarTodos();
    // Linking the channels again brings back a single curve, equal to the gains the controller
    // reports.
    const auto uno = VistaDeHoja::guardado(facade.get());
    ASSERT_EQ(uno.curvas.size(), 1u);
    EXPECT_EQ(uno.curvas[0], facade->ganancias());
}

// The two switches name the output in use and the application playing (a sample name when none
// plays); the drawing fills the area under one curve only, never under the two sides' curves.
TEST_F(Hojas, LasOpcionesDeGuardarYElDibujoDeSusCurvas) {
    // Counts the pixels of the drawing that differ from its ground. A missing widget or one that
    // is not 120 × 40 gives -1, which the check for a positive count below rejects.
    const auto pintados = [](VistaDeHoja& hoja) {
        auto* dibujo = hoja.findChild<QWidget*>(QStringLiteral("curvas"));
        if (dibujo == nullptr || dibujo->size() != QSize(120, 40)) return -1;
        // A fixed format with alpha makes the pixel reads the same whatever format the grab came
        // in.
        const QImage imagen = dibujo->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        // The corner lies outside the curves' inset: what the drawing leaves there is its ground.
        const QRgb fondo = imagen.pixel(0, 0);
        int n = 0;
        for (int y = 0; y < imagen.height(); ++y)
            for (int x = 0; x < imagen.width(); ++x) {
                const QRgb p = imagen.pixel(x, y);
                // The largest difference among the four channels decides. With a ground of 30, a
                // channel at 31 gives d = 1 and is taken as rounding; at 32 it gives d = 2 and the
                // pixel counts.
                const int d = std::max({std::abs(qRed(p) - qRed(fondo)), std::abs(qGreen(p) - qGreen(fondo)),
                                        std::abs(qBlue(p) - qBlue(fondo)), std::abs(qAlpha(p) - qAlpha(fondo))});
                n += d > 1 ? 1 : 0;
            }
        return n;
    };
    struct Caso {
        std::optional<std::string> app;
        QString detalle;
    };
    const Caso casos[] = {
        {std::string("Música"), QStringLiteral("Y ofrecer recordarlo la próxima vez que suene Música")},
        {std::nullopt, QStringLiteral("Y ofrecer recordarlo la próxima vez que suene ") + VistaDeHoja::appDeMuestra()},
    };
    for (const Caso& c : casos) {
        facade->fijarAppSonando(c.app);
        auto hoja = abrir(Hoja::Cual::de(T::guardarPreset));
        QStringList r;
        // The options' texts are read from the accessible name and description of each widget, so
        // this also fixes what a screen reader gets.
        for (const QWidget* w : hoja->findChildren<QWidget*>(QStringLiteral("textoDeOpcion")))
            r << w->accessibleName() << w->accessibleDescription();
        for (const QString& t :
             {QStringLiteral("Guardarlo con Altavoces integrados"),
              QStringLiteral("Se aplica encima de su medición del cuarto"), QStringLiteral("Usarlo ahora"), c.detalle})
            EXPECT_TRUE(r.contains(t)) << t.toStdString();
    }
    // Música alone, then Música on both sides: the same line, filled only the first time.
    auto una = abrir(Hoja::Cual::de(T::guardarPreset));
    // Measured before the sides are set, while guardado still gives one curve; after the next two
    // lines it gives two.
    const int conRelleno = pintados(*una);
    facade->fijar(GrupoDeCanales::izquierdo, FuenteDeGrupo::perfil("musica"));
    facade->fijar(GrupoDeCanales::derecho, FuenteDeGrupo::perfil("musica"));
    ASSERT_EQ(VistaDeHoja::guardado(facade.get()).curvas.size(), 2u);
    auto dos = abrir(Hoja::Cual::de(T::guardarPreset));
    const int sinRelleno = pintados(*dos);
    // Needed before the subtraction: a result of -1 would make the difference one larger instead
    // of failing.
    ASSERT_GT(sinRelleno, 0);
    // The line is the same in both drawings, so it largely cancels out and what remains is the
    // fill. At least 151 pixels must be left.
    EXPECT_GT(conRelleno - sinRelleno, 150) << conRelleno << " / " << sinRelleno;
}

TEST_F(Hojas, Renombrar) {
    const auto tarde = presetDePrueba("Tarde", 2);
    almacen->fijarPresets({tarde});
    // The preset is put in use first, so the test can check that renaming reaches both the store
    // and the profile that is playing.
    facade->adoptar(tarde);
    auto hoja = abrir(Hoja::Cual::renombrarPreset(tarde.id));
    EXPECT_EQ(texto(*hoja, QStringLiteral("titulo")), "Renombrar preset");
    EXPECT_EQ(texto(*hoja, QStringLiteral("mensaje")), "La curva no cambia; solo cómo se llama.");
    EXPECT_EQ(editorDe(*hoja)->text(), "Tarde");
    pruebas::retratar(*hoja, QStringLiteral("hoja-renombrar"));
    // Surrounding spaces are dropped here as well, which is also why a name made only of spaces
    // counts as blank further down.
    escribir(editorDe(*hoja), QStringLiteral("  Nuevo  "));
    pulsar(*hoja, QStringLiteral("confirmar"));
    EXPECT_EQ(almacen->presets()[0].nombre, "Nuevo");
    EXPECT_EQ(facade->perfil().nombre(), "Nuevo");
    // A blank name keeps the old one; a preset gone opens empty and changes nothing.
    auto blanco = abrir(Hoja::Cual::renombrarPreset(tarde.id));
    escribir(editorDe(*blanco), QStringLiteral("   "));
    pulsar(*blanco, QStringLiteral("confirmar"));
    EXPECT_EQ(almacen->presets()[0].nombre, "Nuevo");
    // An id that no preset has: the sheet opens all the same, and confirming must neither create a
    // preset nor rename the one that exists.
    auto ido = abrir(Hoja::Cual::renombrarPreset(Uuid::aleatorio()));
    EXPECT_EQ(editorDe(*ido)->text(), "");
    escribir(editorDe(*ido), QStringLiteral("Nadie"));
    pulsar(*ido, QStringLiteral("confirmar"));
    EXPECT_EQ(almacen->presets().size(), 1u);
    EXPECT_EQ(almacen->presets()[0].nombre, "Nuevo");
    // The action runs on each of the three confirmations, including the two that changed nothing,
    // so the sheet closes in those cases too.
    EXPECT_EQ(confirmados, 3);
}

TEST_F(Hojas, NombrarLaMedicion) {
    // Without a coordinator the controller shows the sample measurement of the output.
    ASSERT_TRUE(facade->medicionDeLaSalida().has_value());
    const auto cuantos = almacen->presets().size();
    auto hoja = abrir(Hoja::Cual::de(T::nombrarMedicion));
    EXPECT_EQ(texto(*hoja, QStringLiteral("titulo")), "Guardar la medición");
    EXPECT_EQ(texto(*hoja, QStringLiteral("mensaje")),
              "Queda como un preset propio de tus Altavoces integrados. Puedes medir otra vez y guardar otro.");
    EXPECT_EQ(editorDe(*hoja)->text(), "Mi cuarto");
    pruebas::retratar(*hoja, QStringLiteral("hoja-nombrar-medicion"));
    // An emptied field falls back to the output's name, not to the suggested "Mi cuarto".
    escribir(editorDe(*hoja), QString());
    pulsar(*hoja, QStringLiteral("confirmar"));
    ASSERT_EQ(almacen->presets().size(), cuantos + 1);
    const auto nuevo = almacen->presets().back();
    EXPECT_EQ(nuevo.nombre, "Altavoces integrados");
    EXPECT_EQ(facade->perfil().id(), nuevo.id.texto());
    // No measurement for the output in use: "Guardar" is off.
    facade->fijarMedidoALaFuerza(false);
    ASSERT_FALSE(facade->medicionDeLaSalida().has_value());
    auto sin = abrir(Hoja::Cual::de(T::nombrarMedicion));
    EXPECT_FALSE(pieza<EqBoton>(*sin, QStringLiteral("confirmar"))->isEnabled());
}

// The suggested name is one no preset has yet, so saving it as it stands makes no twin.
TEST_F(Hojas, NombrarLaMedicionSugiereUnNombreQueNingunPresetTiene) {
    struct Caso {
        std::vector<std::string> tomados;
        std::string sugerido;
    };
    // The number starts at 2 and grows until the name is free. In the last row "Mi cuarto 2" is
    // taken but the plain name is not, so there is no number; "Mi cuartito" only resembles it and
    // must not count.
    const Caso casos[] = {
        {{}, "Mi cuarto"},
        {{"Mi cuarto"}, "Mi cuarto 2"},
        {{"Mi cuarto", "Mi cuarto 2"}, "Mi cuarto 3"},
        {{"Mi cuarto 2", "Mi cuartito"}, "Mi cuarto"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sugerido);
        std::vector<Almacen::Preset> presets;
        for (const auto& n : c.tomados) presets.push_back(presetDePrueba(n, 1));
        // Replaces the whole list in each round, so a preset saved by the row before cannot take a
        // name in this one.
        almacen->fijarPresets(presets);
        auto hoja = abrir(Hoja::Cual::de(T::nombrarMedicion));
        ASSERT_NE(editorDe(*hoja), nullptr);
        EXPECT_EQ(editorDe(*hoja)->text().toStdString(), c.sugerido);
        if (c.sugerido == "Mi cuarto 2") pruebas::retratar(*hoja, QStringLiteral("hoja-nombrar-medicion-nombre-libre"));
        pulsar(*hoja, QStringLiteral("confirmar"));
        std::vector<std::string> nombres;
        for (const auto& p : almacen->presets()) nombres.push_back(p.nombre);
        // The whole list is compared, in order: the names already there stay untouched and the
        // suggestion is added once, at the end.
        auto esperados = c.tomados;
        esperados.push_back(c.sugerido);
        EXPECT_EQ(nombres, esperados);
    }
}

// Escape closes a sheet over a window whose focus sat behind the dim, and from inside its field;
// the keys go through the window as typed ones do.
TEST_F(Hojas, EscapeCierraLaHojaComoCancelar) {
    struct Caso {
        Hoja::Cual cual;
        bool enElCampo;
    };
    const auto puesto = presetDePrueba("Tarde", 2);
    almacen->fijarPresets({puesto});
    // enElCampo tells whether the test clicks into the field before pressing Escape; otherwise the
    // focus stays where opening the sheet put it. Rows with true need a kind that has a name
    // field.
    const Caso casos[] = {
        {Hoja::Cual::de(T::nombrarMedicion), false}, {Hoja::Cual::de(T::nombrarMedicion), true},
        {Hoja::Cual::renombrarPreset(puesto.id), true}, {Hoja::Cual::borrarPreset(puesto.id), false},
        {Hoja::Cual::de(T::guardarPreset), false},
    };
    const auto presetsAntes = almacen->presets();
    for (const Caso& c : casos) {
        SCOPED_TRACE(VistaDeHoja::nombre(c.cual).toStdString() + (c.enElCampo ? " · en el campo" : ""));
        // A new window per row, so focus starts afresh. It owns the field behind and the sheet,
        // and deletes both when the round ends.
        QWidget ventana;
        ventana.resize(800, 600);
        auto* detras = new QLineEdit(&ventana);
        ventana.show();
        ventana.activateWindow();
        // A widget has keyboard focus only while its window is active, so the focus checks below
        // would time out without this wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
        detras->setFocus();
        // Sets the starting point: the focus is really behind the sheet, so the later check that
        // it left that field means something.
        ASSERT_TRUE(QTest::qWaitFor([&] { return detras->hasFocus(); }, 5000));
        auto* hoja = new VistaDeHoja(c.cual, facade.get(), [this] { ++cerrados; }, [this] { ++confirmados; }, &ventana);
        hoja->move(100, 100);
        hoja->show();
        hoja->raise();
        // The keys leave the field behind: a sheet with a name field gives it the focus (typing goes
        // there at once), any other holds the focus itself.
        QLineEdit* primero = hoja->findChildren<QLineEdit*>().value(0);
        // value(0) gives null for a sheet without fields, and then the sheet itself is expected to
        // hold the focus.
        ASSERT_TRUE(QTest::qWaitFor([&] { return primero ? primero->hasFocus() : hoja->hasFocus(); }, 5000));
        EXPECT_FALSE(detras->hasFocus());
        if (c.enElCampo) {
            QLineEdit* campo = hoja->findChildren<QLineEdit*>().value(0);
            ASSERT_NE(campo, nullptr);
            QTest::mouseClick(campo, Qt::LeftButton);
            ASSERT_TRUE(QTest::qWaitFor([&] { return campo->hasFocus(); }, 5000));
        }
        const int antes = cerrados;
        // Sent to the window's handle, so Qt routes the key by focus. Sent straight to the sheet,
        // it would arrive even with the focus left behind.
        QTest::keyClick(ventana.windowHandle(), Qt::Key_Escape);
        // Exactly one more: a key handled both by the field and by the sheet would close twice.
        EXPECT_EQ(cerrados, antes + 1);
        EXPECT_EQ(confirmados, 0);
    }
    EXPECT_EQ(almacen->presets(), presetsAntes);
}

// With a null controller the sheets show sample texts, have no editor and store nothing, yet each
// confirmation still calls its action.
TEST_F(Hojas, SinControladorMuestraLaMuestraYSoloLlamaALasAcciones) {
    const auto presets = almacen->presets();
    auto guardar = abrir(Hoja::Cual::de(T::guardarPreset), false);
    EXPECT_EQ(texto(*guardar, QStringLiteral("mensaje")), "Basado en Voz · con tus cambios de hoy");
    EXPECT_EQ(editorDe(*guardar), nullptr);  // only the placeholder
    EXPECT_EQ(VistaDeHoja::guardado(nullptr).curvas, std::vector<std::vector<double>>{Perfil::voz().ganancias()});
    for (const char* llave : {"conLaSalida", "usarloAhora"}) {
        auto* t = pieza<EqToggle>(*guardar, QString::fromLatin1(llave));
        ASSERT_NE(t, nullptr);
        // Always on: a click does not turn it off.
        EXPECT_TRUE(t->isChecked());
        t->click();
        EXPECT_TRUE(t->isChecked());
    }
    pruebas::retratar(*guardar, QStringLiteral("hoja-guardar-preset-muestra"));
    pulsar(*guardar, QStringLiteral("confirmar"));
    // A real id is passed when the store has a preset, and the title must still show the sample
    // name: without a controller there is no store to look it up in.
    auto borrar = abrir(Hoja::Cual::borrarPreset(presets.empty() ? std::nullopt : std::optional(presets[0].id)), false);
    EXPECT_EQ(texto(*borrar, QStringLiteral("titulo")), "¿Borrar «Podcast lunes»?");
    pulsar(*borrar, QStringLiteral("confirmar"));
    auto medir = abrir(Hoja::Cual::de(T::nombrarMedicion), false);
    EXPECT_TRUE(texto(*medir, QStringLiteral("mensaje")).contains(VistaDeHoja::altavozDeMuestra()));
    EXPECT_EQ(editorDe(*medir), nullptr);
    pulsar(*medir, QStringLiteral("confirmar"));
    EXPECT_EQ(confirmados, 3);
    EXPECT_EQ(almacen->presets(), presets);
}

TEST_F(Hojas, CadaDialogoMuestraSuTituloYElPermisoEnPalabras) {
    using C = Dialogo::Cual;
    // The loop casts from 0 up to presencia, so it relies on the enumerators being consecutive and
    // on presencia being the last. A kind added after it would not be visited.
    for (int i = 0; i <= static_cast<int>(C::presencia); ++i) {
        for (auto panel : {Permisos::Panel::audio, Permisos::Panel::microfono, Permisos::Panel::accesibilidad}) {
            VistaDeDialogo dialogo(static_cast<C>(i), panel, [] {}, [] {}, facade.get());
            SCOPED_TRACE(i);
            // The title is taken from the model of the kind the dialog says it has, then looked
            // for among the labels, so model and view are checked together.
            const QString titulo = VistaDeDialogo::modelo(dialogo.cual()).titulo;
            EXPECT_FALSE(titulo.isEmpty());
            EXPECT_TRUE(rotulos(dialogo).contains(titulo));
            for (const QString& r : rotulos(dialogo)) EXPECT_FALSE(pareceIdentificador(r)) << r.toStdString();
        }
    }
}

// On a running coordinator with automatic switching off, the sheet names the application that
// plays (it named the sample application while "Música" played).
class HojaConSistema : public pruebas::EscenarioDelSistema {};

TEST_F(HojaConSistema, SinCambioAutomaticoNombraLaAppQueSuena) {
    // Switched off in the store and in the controller before the coordinator starts, so that it
    // never runs with automatic switching on.
    almacen->fijarCambioAutomatico(false);
    facade->fijarCambioAutomatico(false);
    auto& s = arrancar();
    ASSERT_FALSE(facade->cambioAutomatico());
    // Both applications of the scenario must be sounding before front() is read; with fewer, the
    // first one could still change.
    ASSERT_TRUE(esperar([&] { return s.procesos().sonando().size() == 2; }));
    // A separate wait, because the controller may learn of the application later than the process
    // list does.
    ASSERT_TRUE(esperar([&] { return facade->appSonando().has_value(); }));
    EXPECT_EQ(facade->appSonando(), s.procesos().sonando().front().nombre);
    VistaDeHoja hoja(Hoja::Cual::de(T::guardarPreset), facade.get(), [] {}, [] {});
    QStringList detalles;
    for (const QWidget* w : hoja.findChildren<QWidget*>(QStringLiteral("textoDeOpcion"))) detalles << w->accessibleDescription();
    EXPECT_TRUE(detalles.contains(QStringLiteral("Y ofrecer recordarlo la próxima vez que suene ") +
                                  QString::fromStdString(s.procesos().sonando().front().nombre)))
        << detalles.join(QLatin1Char('|')).toStdString();
    // The joined text is searched for the sample name as a part, so it would be caught inside any
    // of the descriptions.
    EXPECT_FALSE(detalles.join(QLatin1Char('|')).contains(VistaDeHoja::appDeMuestra()));
}

}  // namespace
}  // namespace zunar
