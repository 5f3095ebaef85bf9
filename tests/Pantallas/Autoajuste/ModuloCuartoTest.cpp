// The room card: the row that jumps into the auto-adjust tab and the full card's status.
#include "Pantallas/Autoajuste/ModuloCuarto.h"

#include "Negocio/Almacen/Almacen.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Plataforma/Preferencias.h"
#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "SistemaDeDiseno/EqBoton.h"
#include "SistemaDeDiseno/EqLed.h"
#include "apoyo/Retrato.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>

namespace zunar {
namespace {

// Builds a preset with 32 equal gains and a measuring date counted in days from a fixed base, so
// cases can order presets without the real clock: day 2 is 86400 seconds newer than day 1. An
// empty aparato ties the preset to no output.
Almacen::Preset presetMedidoDelCuarto(const std::string& nombre, std::optional<std::string> aparato, double dia) {
    Almacen::Preset p;
    p.nombre = nombre;
    p.ganancias = std::vector<double>(32, 1.0);
    p.aparato = std::move(aparato);
    p.medido = Almacen::Fecha{800000000.0 + 86400 * dia};
    return p;
}

// Each case gets its own preferences file, store and controller, built in that order because each
// one takes the one before. The members are declared in the same order, so they are destroyed in
// reverse and the controller goes before the store it was built on.
class ModuloCuartoPrueba : public ::testing::Test {
protected:
    void SetUp() override {
        baul = std::make_unique<Preferencias>(std::filesystem::path(std::getenv("HOME")) / "modulo-cuarto.json");
        almacen = std::make_unique<Almacen>(*baul, apariencia);
        // No sample presets: each case brings its own.
        almacen->editar<Almacen::Propiedad::presets>([](auto& presets) { presets.clear(); });
        facade = ZunarFacade::deDesarrollo(*almacen);
    }
    // Replaces the whole list instead of adding to it, so an empty argument clears the presets.
    // The order given is the saved order, which decides between presets of the same date.
    void guardar(std::vector<Almacen::Preset> presets) {
        almacen->editar<Almacen::Propiedad::presets>([&](auto& todos) { todos = presets; });
    }
    // Searches the whole tree under w by object name and skips matches that are not a T. A null
    // result is meaningful here: several cases use it to check that a part of the card was not
    // built.
    template <class T = QWidget>
    static T* hijo(QWidget& w, const char* nombre) {
        for (QWidget* h : w.findChildren<QWidget*>(QString::fromLatin1(nombre)))
            if (auto* t = dynamic_cast<T*>(h)) return t;
        return nullptr;
    }
    // A text's whole content, as it is announced.
    static QString textoDe(QWidget& w, const char* nombre) {
        auto* l = hijo(w, nombre);
        // A missing widget yields a placeholder text, so the comparison fails with a readable
        // message instead of dereferencing null.
        return l ? l->accessibleName() : QStringLiteral("(no está)");
    }

    Apariencia apariencia;
    std::unique_ptr<Preferencias> baul;
    std::unique_ptr<Almacen> almacen;
    std::unique_ptr<ZunarFacade> facade;
};

TEST_F(ModuloCuartoPrueba, LaFilaSaltaAlResultadoOAMedir) {
    struct Caso {
        bool medido;
        const char* accesible;
        bool alResultado;
    };
    for (const Caso& c : {Caso{true, "Ver la medición", true}, Caso{false, "Medir el cuarto", false}}) {
        SCOPED_TRACE(c.accesible);
        // Both turns share one controller. Without clearing the requests, the irAlResultado set by
        // the first click would still be true in the second turn, which expects false.
        facade->fijarIrAlResultado(false);
        facade->fijarIrAMedir(false);
        facade->fijarMedidoALaFuerza(c.medido);
        // The second argument asks for the buttons and the third for the one-row form; the cases
        // below use the other combinations.
        ModuloCuarto fila(*facade, true, true);
        auto* boton = hijo<QAbstractButton>(fila, "botonDelCuarto");
        ASSERT_NE(boton, nullptr);
        EXPECT_EQ(boton->accessibleName(), QString::fromUtf8(c.accesible));
        EXPECT_EQ(boton->height(), 30);
        if (c.medido) {
            EXPECT_EQ(textoDe(fila, "cifra"), QStringLiteral("±3.1 dB"));
            EXPECT_EQ(hijo(fila, "sinMedir"), nullptr);
        } else {
            EXPECT_NE(hijo(fila, "sinMedir"), nullptr);
            EXPECT_EQ(hijo(fila, "cifra"), nullptr);
        }
        boton->click();
        EXPECT_EQ(facade->irAlResultado(), c.alResultado);
        // Checking both requests shows that a click raises the expected one and leaves the other
        // alone.
        EXPECT_EQ(facade->irAMedir(), !c.alResultado);
    }
}

TEST_F(ModuloCuartoPrueba, ElEstadoDeLaTarjetaSegunLosPresetsMedidos) {
    facade->fijarMedidoALaFuerza(true);
    // Kept as a copy, because the loop below replaces the controller while the cases still need
    // the output's name.
    const std::string salida = facade->salida();
    struct Caso {
        const char* que;
        // Runs after the controller has been rebuilt. The lambdas reach facade through the
        // fixture, so they act on the new one and not on the one alive when the table was written.
        std::function<void()> preparar;
        bool led;
        const char* estado;
        const char* nombre;
        const char* cola;
    };
    const Caso casos[] = {
        {"vista previa sin guardar", [&] { facade->fijarPasoAltosProvisional(50.0); }, true,
         "Puesta, sin nombre todavía", "", ""},
        {"perfil de fábrica y ningún preset medido", [] {}, false, "Sin preset: se descartó", "", ""},
        {"guardado pero no puesto", [&] { guardar({presetMedidoDelCuarto("Mi cuarto", salida, 1)}); }, false, "Guardada como ",
         "Mi cuarto", " · no está puesta"},
        {"puesto",
         [&] {
             const auto p = presetMedidoDelCuarto("Mi cuarto", salida, 1);
             // Saving alone gives "Guardada como", as in the case above; adopting the same preset
             // as well is what turns the status to "Sonando como" and lights the LED.
             guardar({p});
             facade->adoptar(p);
         },
         true, "Sonando como ", "Mi cuarto", ""},
        {"el más reciente", [&] { guardar({presetMedidoDelCuarto("Viejo", salida, 1), presetMedidoDelCuarto("Nuevo", salida, 2)}); },
         false, "Guardada como ", "Nuevo", " · no está puesta"},
        {"misma fecha: el primero guardado",
         [&] { guardar({presetMedidoDelCuarto("Primero", salida, 1), presetMedidoDelCuarto("Segundo", salida, 1)}); }, false,
         "Guardada como ", "Primero", " · no está puesta"},
        {"sin aparato cuenta para toda salida", [&] { guardar({presetMedidoDelCuarto("Común", std::nullopt, 1)}); }, false,
         "Guardada como ", "Común", " · no está puesta"},
        {"de otra salida no cuenta", [&] { guardar({presetMedidoDelCuarto("Ajeno", "otra salida", 5)}); }, false,
         "Sin preset: se descartó", "", ""},
        {"uno sin fecha de medida no cuenta",
         [&] {
             auto p = presetMedidoDelCuarto("Manual", salida, 1);
             // The preset keeps the right output and its gains, so the missing date is the only
             // reason left for it not to count.
             p.medido.reset();
             guardar({p});
         },
         false, "Sin preset: se descartó", "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        // The order matters: the list is emptied, a new controller drops any preview or adopted
        // preset from the previous case, the forced measurement is set again on that new
        // controller, and only then does the case prepare its own state.
        guardar({});
        facade = ZunarFacade::deDesarrollo(*almacen);  // on a factory profile, nothing previewed
        facade->fijarMedidoALaFuerza(true);
        c.preparar();
        // The model is computed from the controller alone, so the status rules are checked without
        // building a card.
        const auto m = ModuloCuarto::modelo(*facade);
        EXPECT_TRUE(m.medido);
        // The figures are the same for every case: presets and previews change the LED and the
        // status texts, not the measurement.
        EXPECT_EQ(m.cifra, QStringLiteral("±3.1"));
        EXPECT_EQ(m.antes, QStringLiteral("±9.4"));
        EXPECT_EQ(m.led, c.led);
        EXPECT_EQ(m.estado, QString::fromUtf8(c.estado));
        EXPECT_EQ(m.nombre, QString::fromUtf8(c.nombre));
        EXPECT_EQ(m.cola, QString::fromUtf8(c.cola));
    }
}

TEST_F(ModuloCuartoPrueba, LaTarjetaCompletaConYSinMedicion) {
    facade->fijarMedidoALaFuerza(true);
    {
        ModuloCuarto tarjeta(*facade, true, false);
        // The full card leaves the unit out of the figure and puts it at the start of the "antes"
        // text, whereas the one-row form shows "±3.1 dB" together.
        EXPECT_EQ(textoDe(tarjeta, "cifra"), QStringLiteral("±3.1"));
        EXPECT_EQ(textoDe(tarjeta, "antes"), QStringLiteral("dB · ANTES ±9.4"));
        EXPECT_EQ(textoDe(tarjeta, "cuando"), QString::fromStdString(facade->medicionDeLaSalida()->cuando()));
        auto* boton = hijo<EqBoton>(tarjeta, "botonDelCuarto");
        ASSERT_NE(boton, nullptr);
        EXPECT_EQ(boton->campos().titulo, QStringLiteral("Ver la medición"));
        EXPECT_EQ(boton->campos().estilo, EqBoton::Estilo::linea);
        boton->click();
        EXPECT_TRUE(facade->irAlResultado());
        // The card follows the controller: a preview turns the LED on.
        auto* led = hijo<EqLed>(tarjeta, "led");
        ASSERT_NE(led, nullptr);
        EXPECT_EQ(led->tono(), EqLed::Tono::apagado);
        facade->fijarPasoAltosProvisional(50.0);
        // Looked up again after the change, so the check holds whether the card updates its LED or
        // builds a new one; the earlier pointer is not used past this point.
        led = hijo<EqLed>(tarjeta, "led");
        ASSERT_NE(led, nullptr);
        EXPECT_EQ(led->tono(), EqLed::Tono::acento);
        EXPECT_EQ(hijo(tarjeta, "estado")->accessibleName(), QStringLiteral("Puesta, sin nombre todavía"));
    }
    // The preview and the forced measurement are both withdrawn before the next cards are built,
    // so those start from an unmeasured room.
    facade->fijarPasoAltosProvisional(std::nullopt);
    facade->fijarMedidoALaFuerza(false);
    {
        ModuloCuarto tarjeta(*facade, true, false);
        EXPECT_EQ(textoDe(tarjeta, "cuando"), QStringLiteral("sin medir"));
        EXPECT_EQ(textoDe(tarjeta, "titulo"), QStringLiteral("Aún no mides este cuarto"));
        EXPECT_EQ(textoDe(tarjeta, "frase"),
                  QStringLiteral("Lo que suena es una suposición sobre un cuarto que nadie midió."));
        auto* boton = hijo<EqBoton>(tarjeta, "botonDelCuarto");
        ASSERT_NE(boton, nullptr);
        EXPECT_EQ(boton->campos().titulo, QStringLiteral("Medir el cuarto"));
        EXPECT_EQ(boton->campos().estilo, EqBoton::Estilo::acento);
        boton->click();
        EXPECT_TRUE(facade->irAMedir());
    }
    {
        // Without buttons: the header and the sentence, 6 apart and nothing more.
        ModuloCuarto tarjeta(*facade, false, false);
        tarjeta.resize(236, 120);
        tarjeta.show();
        // Lets the layout run, since the positions compared below mean nothing before it has.
        QCoreApplication::processEvents();
        EXPECT_EQ(hijo(tarjeta, "titulo"), nullptr);
        EXPECT_EQ(hijo(tarjeta, "botonDelCuarto"), nullptr);
        auto* frase = hijo(tarjeta, "frase");
        ASSERT_NE(frase, nullptr);
        int cabecera = 0;  // the header row's bottom edge
        for (auto* otro : frase->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (otro != frase) cabecera = std::max(cabecera, otro->geometry().bottom() + 1);
        EXPECT_EQ(frase->y(), cabecera + 6);
    }
}

TEST_F(ModuloCuartoPrueba, Retratos) {
    const std::string salida = facade->salida();
    struct Caso {
        const char* nombre;
        bool compacto;
        bool medido;
        std::function<void()> preparar;
    };
    const Caso casos[] = {
        {"cuarto-fila", true, true, [] {}},
        {"cuarto-fila-sin-medir", true, false, [] {}},
        {"cuarto-puesta", false, true, [&] { facade->fijarPasoAltosProvisional(50.0); }},
        {"cuarto-guardada", false, true, [&] { guardar({presetMedidoDelCuarto("Mi cuarto", salida, 1)}); }},
        {"cuarto-sonando", false, true,
         [&] {
             const auto p = presetMedidoDelCuarto("Mi cuarto", salida, 1);
             guardar({p});
             facade->adoptar(p);
         }},
        {"cuarto-sin-medir", false, false, [] {}},
    };
    for (const Caso& c : casos) {
        guardar({});
        facade = ZunarFacade::deDesarrollo(*almacen);
        facade->fijarMedidoALaFuerza(c.medido);
        c.preparar();
        ModuloCuarto tarjeta(*facade, true, c.compacto);
        AspectoDeVentana::fijar(&tarjeta, Aspecto::oscuro);
        // The row has a fixed height of 30, the same as its button. The full card takes its height
        // from its contents, which depend on the state, so the case must be prepared before the
        // card is built.
        tarjeta.resize(236, c.compacto ? 30 : tarjeta.sizeHint().height());
        const QImage imagen = pruebas::retratar(tarjeta, QString::fromLatin1(c.nombre));
        EXPECT_FALSE(imagen.isNull()) << c.nombre;
    }
}

}  // namespace
}  // namespace zunar
