// The filter editor sheet: typed values read whatever the locale and limited on confirmation.
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Pantallas/Hojas/VistaDeHoja.h"
#include "SistemaDeDiseno/EqBoton.h"
#include "SistemaDeDiseno/EqCampo.h"
#include "SistemaDeDiseno/EqSegmento.h"
#include "apoyo/ControladorDePrueba.h"
#include "apoyo/Esperas.h"
#include "apoyo/FiltroDePrueba.h"
#include "apoyo/Retrato.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace zunar {
namespace {

using T = Hoja::Cual::Tipo;
using pruebas::filtroDePrueba;

// Looks a child up by object name first and checks its type afterwards, so the result is null both
// when the name is absent and when the widget is not a W. Callers that use the result without a
// null check rely on the sheet having that piece.
template <class W>
W* piezaDeFiltro(const QWidget& hoja, const QString& nombre) {
    return dynamic_cast<W*>(hoja.findChild<QWidget*>(nombre));
}

// Replaces the whole text of a field; an empty nuevo leaves it cleared. The ASSERT macros return
// only from this helper, so after a failure here the calling test still runs on. A field may exist
// without an editor, as the gain field does for Paso-altos, hence the second check.
void escribirEnFiltro(const QWidget& hoja, const QString& campo, const QString& nuevo) {
    auto* c = piezaDeFiltro<EqCampo>(hoja, campo);
    ASSERT_NE(c, nullptr);
    ASSERT_NE(c->editor(), nullptr) << campo.toStdString();
    c->editor()->selectAll();
    QTest::keyClick(c->editor(), Qt::Key_Backspace);
    // insert() is an edit as typing is, and takes the minus sign U+2212 too.
    if (!nuevo.isEmpty()) c->editor()->insert(nuevo);
}

// One table for the reading; it must hold in a locale whose decimal mark is a comma too.
void comprobarLectura() {
    // These three values are the fallback: a text that cannot be read must leave the matching
    // value of the base filter, so the unreadable rows below expect 440, 1.5 and 0.71 again.
    const Filtro base = filtroDePrueba(Filtro::Tipo::pico, 440, 1.5, 0.71);
    struct Caso {
        const char* hz;
        const char* dB;
        const char* q;
        double hzEsperado, dBEsperado, qEsperado;
    };
    // Readable numbers are limited to 16 to 20000 for hz, -12 to 12 for dB and 0.1 to 12 for q.
    // For example "1,5" reads as 1.5 and rises to 16, and "-1e3" reads as -1000 and stops at -12.
    // Spaces and tabs around a number are accepted, but a newline or a trailing unit makes the
    // text unreadable.
    const Caso casos[] = {
        {"1,5", "0", "1", 16, 0, 1},
        {"25000", "0", "1", 20000, 0, 1},
        {" 440 ", "0", "1", 440, 0, 1},
        {"\t440\t", "0", "1", 440, 0, 1},
        {"inf", "0", "1", 20000, 0, 1},
        {"0x10", "0", "1", 16, 0, 1},
        {"1000", "\u22123", "1", 1000, -3, 1},
        {"1000", "20", "1", 1000, 12, 1},
        {"1000", "-1e3", "0", 1000, -12, 0.1},
        {"1000", "0", "15", 1000, 0, 12},
        {"1000", "2,25", "0.5", 1000, 2.25, 0.5},
        {"abc", "nan", "1.2.3", 440, 1.5, 0.71},
        {"", "", "", 440, 1.5, 0.71},
        {"440 Hz", "3 dB", "\n1", 440, 1.5, 0.71},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.hz) + " | " + c.dB + " | " + c.q);
        const Filtro f = VistaDeHoja::leido(base, {QString::fromUtf8(c.hz), QString::fromUtf8(c.dB), QString::fromUtf8(c.q)});
        EXPECT_DOUBLE_EQ(f.hz, c.hzEsperado);
        EXPECT_DOUBLE_EQ(f.dB, c.dBEsperado);
        EXPECT_DOUBLE_EQ(f.q, c.qEsperado);
        // Reading replaces only the numbers; identity and type must come through from the base
        // filter, since editing finds the stored filter by its id.
        EXPECT_EQ(f.id, base.id);
        EXPECT_EQ(f.tipo, base.tipo);
    }
    // A type without gain stores 0 dB whatever the text.
    const Filtro pasoAltos = VistaDeHoja::leido(filtroDePrueba(Filtro::Tipo::pasoAltos, 80, 0, 0.71), {"80", "6", "0.71"});
    EXPECT_EQ(pasoAltos.dB, 0);
    EXPECT_EQ(pasoAltos.tipo, Filtro::Tipo::pasoAltos);
}

TEST(HojaDeFiltro, LaLecturaDeUnaTabla) { comprobarLectura(); }

TEST(HojaDeFiltro, LaLecturaNoDependeDelIdioma) {
    // Copied into a string because a later setlocale call may overwrite the buffer behind the
    // returned pointer.
    const std::string antes = std::setlocale(LC_ALL, nullptr);
    // A failed setlocale leaves the locale as it was, so skipping here needs no restoring.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "sin de_DE.UTF-8";
    comprobarLectura();
    // The locale belongs to the whole process, so later tests would inherit the German one. The
    // table check uses only EXPECT macros, which do not return early, so a failed row still
    // reaches this line.
    std::setlocale(LC_ALL, antes.c_str());
}

// The captions are capitals, but a unit keeps its case.
TEST(HojaDeFiltro, LasUnidadesDeLosRotulos) {
    // The last row has an opening parenthesis without a closing one: it does not count as a unit,
    // and the whole caption goes to capitals.
    const std::vector<std::pair<QString, QString>> casos{
        {QStringLiteral("Ganancia (dB)"), QStringLiteral("GANANCIA (dB)")},
        {QStringLiteral("Frecuencia (Hz)"), QStringLiteral("FRECUENCIA (Hz)")},
        {QStringLiteral("Q"), QStringLiteral("Q")},
        {QStringLiteral("Nombre"), QStringLiteral("NOMBRE")},
        {QStringLiteral("Tipo (de filtro"), QStringLiteral("TIPO (DE FILTRO")},
    };
    for (const auto& [rotulo, dibujado] : casos) EXPECT_EQ(VistaDeHoja::textoDeRotulo(rotulo), dibujado);
}

TEST(HojaDeFiltro, LosTextosCargados) {
    struct Caso {
        double hz, dB, q;
        VistaDeHoja::TextosDeFiltro textos;
    };
    // Frequencies show one decimal at 63.5 and none from 100 on, so 1234.6 becomes "1235". Gain
    // has one decimal and q two. 3.25 is exact in binary and therefore a true tie: "3.3" requires
    // rounding away from zero, where rounding half to even would give "3.2".
    const Caso casos[] = {
        {63.5, 0, 1, {"63.5", "0.0", "1.00"}},
        {100, -2, 0.71, {"100", "-2.0", "0.71"}},
        {1234.6, 3.25, 12, {"1235", "3.3", "12.00"}},
        {16.04, 0, 0.1, {"16.0", "0.0", "0.10"}},
        {20000, 12, 1.414, {"20000", "12.0", "1.41"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.hz);
        EXPECT_EQ(VistaDeHoja::textosDe(filtroDePrueba(Filtro::Tipo::pico, c.hz, c.dB, c.q)), c.textos);
    }
}

// Opens sheets over a real facade and counts their two callbacks, closing first and confirming
// second. The callbacks capture the fixture, so a sheet must not outlive it; the tests keep theirs
// in local variables.
class HojaDeFiltroConControlador : public pruebas::ConControlador<> {
protected:
    void SetUp() override { abrirControlador("filtro.json", Controlador::delPrograma); }
    std::unique_ptr<VistaDeHoja> abrir(Hoja::Cual cual) {
        return std::make_unique<VistaDeHoja>(cual, facade.get(), [this] { ++cerrados; }, [this] { ++confirmados; });
    }
    void confirmar(const VistaDeHoja& hoja) {
        auto* b = piezaDeFiltro<EqBoton>(hoja, QStringLiteral("confirmar"));
        ASSERT_NE(b, nullptr);
        b->click();
    }
    int cerrados = 0;
    int confirmados = 0;
};

TEST_F(HojaDeFiltroConControlador, UnFiltroNuevo) {
    // Starts from an empty list so that the size of 1 checked after confirming counts just the
    // added filter.
    facade->fijarFiltros({});
    auto hoja = abrir(Hoja::Cual::de(T::nuevoFiltro));
    EXPECT_EQ(hoja->findChild<QLabel*>(QStringLiteral("titulo"))->text(), "Nuevo filtro");
    EXPECT_EQ(piezaDeFiltro<EqBoton>(*hoja, QStringLiteral("confirmar"))->campos().titulo, "Agregar");
    EXPECT_EQ(piezaDeFiltro<EqCampo>(*hoja, QStringLiteral("hz"))->editor()->text(), "1000");
    EXPECT_EQ(piezaDeFiltro<EqCampo>(*hoja, QStringLiteral("dB"))->editor()->text(), "0.0");
    EXPECT_EQ(piezaDeFiltro<EqCampo>(*hoja, QStringLiteral("q"))->editor()->text(), "1.00");
    pruebas::retratar(*hoja, QStringLiteral("hoja-nuevo-filtro"));
    escribirEnFiltro(*hoja, QStringLiteral("hz"), QStringLiteral("1,5"));
    escribirEnFiltro(*hoja, QStringLiteral("dB"), QStringLiteral("\u22123"));
    confirmar(*hoja);
    EXPECT_EQ(confirmados, 1);
    ASSERT_EQ(facade->filtros().size(), 1u);
    const Filtro f = facade->filtros()[0];
    // The typed 1.5 is limited only on confirming, while q was never touched and comes from its
    // loaded text "1.00".
    EXPECT_EQ(f.hz, 16);
    EXPECT_EQ(f.dB, -3);
    EXPECT_EQ(f.q, 1);
    EXPECT_EQ(f.tipo, Filtro::Tipo::pico);
    EXPECT_FALSE(f.medido);
}

TEST_F(HojaDeFiltroConControlador, EditarCambiarElTipoYLosLimites) {
    const Filtro existente = filtroDePrueba(Filtro::Tipo::pico, 63.5, -2, 0.71);
    facade->fijarFiltros({existente});
    {
        // Confirmed unchanged: the same filter.
        auto hoja = abrir(Hoja::Cual::editarFiltro(existente.id));
        EXPECT_EQ(hoja->findChild<QLabel*>(QStringLiteral("titulo"))->text(), "Editar filtro");
        EXPECT_EQ(piezaDeFiltro<EqBoton>(*hoja, QStringLiteral("confirmar"))->campos().titulo, "Guardar");
        EXPECT_EQ(piezaDeFiltro<EqCampo>(*hoja, QStringLiteral("hz"))->editor()->text(), "63.5");
        confirmar(*hoja);
        ASSERT_EQ(facade->filtros().size(), 1u);
        // Whole-filter equality works because 63.5, -2 and 0.71 survive being shown as "63.5",
        // "-2.0" and "0.71" and read back.
        EXPECT_EQ(facade->filtros()[0], existente);
    }
    // The type goes to Paso-altos: the gain field turns to "—", the typed texts stay.
    auto hoja = abrir(Hoja::Cual::editarFiltro(existente.id));
    escribirEnFiltro(*hoja, QStringLiteral("q"), QStringLiteral("0"));
    auto* tipo = piezaDeFiltro<EqSegmento>(*hoja, QStringLiteral("tipo"));
    ASSERT_NE(tipo, nullptr);
    QTest::mouseClick(tipo->segmento(0), Qt::LeftButton);
    // The change of type is awaited through the event loop. The field is looked up again on each
    // try, so the check does not depend on a pointer taken before the click.
    ASSERT_TRUE(pruebas::esperarEventos([&] {
        auto* dB = piezaDeFiltro<EqCampo>(*hoja, QStringLiteral("dB"));
        return dB != nullptr && !dB->isEnabled();
    }));
    auto* dB = piezaDeFiltro<EqCampo>(*hoja, QStringLiteral("dB"));
    EXPECT_EQ(dB->editor(), nullptr);
    EXPECT_NE(dB->graphicsEffect(), nullptr);
    // The 0 is below the lower limit of q but stays as typed while the sheet is open; confirming
    // turns it into 0.1.
    EXPECT_EQ(piezaDeFiltro<EqCampo>(*hoja, QStringLiteral("q"))->editor()->text(), "0");
    EXPECT_EQ(piezaDeFiltro<EqCampo>(*hoja, QStringLiteral("hz"))->editor()->text(), "63.5");
    pruebas::retratar(*hoja, QStringLiteral("hoja-editar-filtro-pasoaltos"));
    confirmar(*hoja);
    ASSERT_EQ(facade->filtros().size(), 1u);
    const Filtro f = facade->filtros()[0];
    EXPECT_EQ(f.id, existente.id);
    EXPECT_EQ(f.tipo, Filtro::Tipo::pasoAltos);
    EXPECT_EQ(f.dB, 0);
    EXPECT_DOUBLE_EQ(f.q, 0.1);
    EXPECT_DOUBLE_EQ(f.hz, 63.5);
}

TEST_F(HojaDeFiltroConControlador, UnFiltroQuitadoONoveno) {
    const Filtro existente = filtroDePrueba(Filtro::Tipo::pico, 500, 2, 1);
    facade->fijarFiltros({existente});
    auto hoja = abrir(Hoja::Cual::editarFiltro(existente.id));
    // The filter disappears while its sheet is open. Confirming must not bring it back, yet the
    // confirm callback still runs.
    facade->fijarFiltros({});
    confirmar(*hoja);
    EXPECT_TRUE(facade->filtros().empty());
    EXPECT_EQ(confirmados, 1);
    std::vector<Filtro> ocho;
    // Eight filters at 100 to 800 Hz fill the list, so confirming a ninth must leave it exactly
    // equal to ocho.
    for (int k = 0; k < 8; ++k) ocho.push_back(filtroDePrueba(Filtro::Tipo::pico, 100.0 * (k + 1), 1, 1));
    facade->fijarFiltros(ocho);
    auto noveno = abrir(Hoja::Cual::de(T::nuevoFiltro));
    confirmar(*noveno);
    EXPECT_EQ(facade->filtros(), ocho);
    // Both sheets share the fixture's counter: one confirmation from the removed filter and one
    // from the refused ninth.
    EXPECT_EQ(confirmados, 2);
}

}  // namespace
}  // namespace zunar
