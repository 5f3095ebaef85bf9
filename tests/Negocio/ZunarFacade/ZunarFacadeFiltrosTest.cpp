// The user's parametric filters, the measured high-pass shown as a filter, and the impulse response
// lent to the main engine.
#include "Negocio/ContadorDeGuardados.h"
#include "Negocio/EscenarioDelSistema.h"

#include "Plataforma/PanelDeArchivos.h"
#include "apoyo/VigiaDeTiempoReal.h"

#include <sndfile.h>

#include <fstream>

namespace zunar::pruebas {
namespace {

namespace fs = std::filesystem;
using C = ZunarFacade::Campo;

// Builds a peak filter with a fresh random id. Filters are found, selected and removed by id, so
// two with the same frequency remain distinct. The default gain and Q lie inside the limits, so
// adding such a filter stores it unchanged and it can be compared whole.
Filtro filtro(double hz, double dB = 3, double q = 1) {
    Filtro f;
    f.id = Uuid::aleatorio();
    f.tipo = Filtro::Tipo::pico;
    f.hz = hz;
    f.dB = dB;
    f.q = q;
    return f;
}

// Stands in for the file dialog. It keeps the last request for inspection and returns the prepared
// answer; an unset answer plays the part of a user who cancels.
class PanelDeImpulso final : public PanelDeArchivos {
public:
    std::optional<fs::path> respuesta;
    std::optional<Abrir> pedido;
    std::optional<fs::path> guardar(const Guardar&) override { return std::nullopt; }
    std::optional<fs::path> abrir(const Abrir& p) override {
        pedido = p;
        return respuesta;
    }
};

// Fixture for filters and impulse responses. Tests act on the controller and compare up to three
// places that have to agree: its own list or convolution, the store, and what the engine was
// given. Impulse files are written into the fixture's folder, so each failure is provoked by a
// real file.
class ZunarFacadeFiltrosPrueba : public EscenarioDelSistema {
protected:
    void SetUp() override {
        EscenarioDelSistema::SetUp();
        QObject::connect(facade.get(), &ZunarFacade::cambio, [this](C c) { avisos.push_back(c); });
    }
    int avisosDe(C c) const { return static_cast<int>(std::count(avisos.begin(), avisos.end(), c)); }
    std::int32_t empujes() { return motor().mandos().version.load(); }

    // A measured preset with that high-pass, chosen.
    void elegirUnPresetMedido(double hz) {
        // The preset goes into the store first and the profile is then read back through its id,
        // so the controller gets it the way a saved preset arrives, with its measuring date and
        // high-pass.
        Almacen::Preset p;
        p.nombre = "Sala";
        p.ganancias = std::vector<double>(Banda::cuantas, 0.0);
        p.pasoAltosHz = hz;
        p.medido = Almacen::ahora();
        almacen->editar<Almacen::Propiedad::presets>([&](auto& todos) { todos.push_back(p); });
        facade->elegir(*almacen->perfil(p.id.texto()));
    }

    // Writes a float WAV that is silent except for a 0.8 peak in the first frame. The defaults
    // give a file that loads at 48000 Hz; each failing case changes one property. With zero frames
    // only the header is written.
    fs::path impulso(const std::string& nombre, int muestreo = 48000, long long cuadros = 700, int canales = 2) const {
        const auto ruta = carpeta / nombre;
        SF_INFO info{};
        info.samplerate = muestreo;
        info.channels = canales;
        info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
        SNDFILE* f = sf_open(ruta.c_str(), SFM_WRITE, &info);
        // A non-fatal check, because the fatal kind can only be used in functions that return
        // nothing.
        EXPECT_NE(f, nullptr);
        std::vector<float> datos(static_cast<std::size_t>(cuadros * canales), 0.0f);
        // Samples are interleaved, so index 0 and index canales - 1 are the first and last channel
        // of the first frame; in mono both are the same sample. The guard avoids indexing an empty
        // vector.
        if (cuadros > 0) datos[0] = datos[static_cast<std::size_t>(canales - 1)] = 0.8f;
        if (cuadros > 0) sf_writef_float(f, datos.data(), cuadros);
        // Closing completes the file, so it has to happen before the path is handed to the loader.
        sf_close(f);
        return ruta;
    }

    std::vector<C> avisos;
};

// Adding a filter limits its values, selects it, pushes the controls and stores the list, up to
// eight filters.
TEST_F(ZunarFacadeFiltrosPrueba, AgregarAcotaSeleccionaYNoPasaDeOcho) {
    arrancar();
    const auto antes = empujes();
    const auto f = filtro(10, 3, 0);  // 10 Hz and Q 0: limited as an update is
    facade->agregar(f);
    ASSERT_EQ(facade->filtros().size(), 1u);
    // 10 Hz is raised to the lower limit of 16, and on the next line Q 0 becomes 0.1. The id must
    // survive the limiting, as the selection refers to it.
    EXPECT_DOUBLE_EQ(facade->filtros()[0].hz, 16.0);
    EXPECT_DOUBLE_EQ(facade->filtros()[0].q, 0.1);
    EXPECT_EQ(facade->filtros()[0].id, f.id);
    EXPECT_EQ(facade->filtroActivo(), f.id);
    EXPECT_GT(empujes(), antes);
    EXPECT_EQ(almacen->filtros(), facade->filtros());

    // Seven more, from 100 to 700 Hz, bring the list to exactly eight.
    for (int i = 1; i < 8; ++i) facade->agregar(filtro(100.0 * i));
    ASSERT_EQ(facade->filtros().size(), 8u);
    const auto lista = facade->filtros();
    const auto activo = facade->filtroActivo();
    avisos.clear();
    // The ninth is dropped whole: same list, same selection and no notice.
    facade->agregar(filtro(5000));
    EXPECT_EQ(facade->filtros(), lista);
    EXPECT_EQ(facade->filtroActivo(), activo);
    EXPECT_TRUE(avisos.empty());
}

// An update finds its filter by id and limits it as adding does, but leaves the selection where it
// was.
TEST_F(ZunarFacadeFiltrosPrueba, ActualizarAcotaYNoCambiaLaSeleccion) {
    arrancar();
    const auto a = filtro(1000);
    const auto b = filtro(2000);
    facade->agregar(a);
    // Added last, so b is the selected one while every update below goes to a.
    facade->agregar(b);
    // Three values as sent, then the same three as they must be stored. The rows go below, above,
    // exactly onto and inside the limits: 16 to 20000 Hz, 12 dB either way, Q from 0.1 to 12.
    struct Caso {
        double hz, dB, q;
        double hzGuardado, dBGuardado, qGuardado;
    };
    const Caso casos[] = {
        {10, 15, 0.05, 16, 12, 0.1},
        {25000, -15, 20, 20000, -12, 12},
        {16, -12, 0.1, 16, -12, 0.1},
        {440, 2.5, 3, 440, 2.5, 3},
    };
    for (const auto& c : casos) {
        // Starts from a copy of a, which carries its id; without that the update would match
        // nothing.
        auto nuevo = a;
        nuevo.hz = c.hz;
        nuevo.dB = c.dB;
        nuevo.q = c.q;
        nuevo.tipo = Filtro::Tipo::shelfAlto;
        facade->actualizar(nuevo);
        const auto& guardado = facade->filtros()[0];
        EXPECT_DOUBLE_EQ(guardado.hz, c.hzGuardado) << c.hz;
        EXPECT_DOUBLE_EQ(guardado.dB, c.dBGuardado) << c.dB;
        EXPECT_DOUBLE_EQ(guardado.q, c.qGuardado) << c.q;
        EXPECT_EQ(guardado.tipo, Filtro::Tipo::shelfAlto);
        EXPECT_EQ(facade->filtros()[1], b);
        EXPECT_EQ(facade->filtroActivo(), b.id);
    }
    // An unknown id, and a value that is not a number, change nothing.
    const auto lista = facade->filtros();
    // The helper gives this one a new random id, so it matches no stored filter and must not be
    // added either.
    facade->actualizar(filtro(300));
    auto malo = a;
    malo.dB = std::nan("");
    facade->actualizar(malo);
    // Adding refuses a value that is not a number too, so it cannot enter the list by the other
    // way.
    facade->agregar(malo);
    EXPECT_EQ(facade->filtros(), lista);
    EXPECT_EQ(facade->filtroActivo(), b.id);
}

// The measured high-pass belongs to the profile or to a result under review. It is put in front
// when the visible list is built, which is why it needs an id that never changes.
TEST_F(ZunarFacadeFiltrosPrueba, ElPasoAltosMedidoVaPrimeroConSuIdFijo) {
    arrancar();
    const auto f = filtro(500);
    facade->agregar(f);
    // A built-in profile: no measured high-pass.
    facade->elegir(Perfil::musica());
    EXPECT_FALSE(facade->medido());
    EXPECT_DOUBLE_EQ(facade->pasoAltosHz(), 0.0);
    EXPECT_EQ(facade->filtrosVisibles(), facade->filtros());
    EXPECT_FALSE(facade->filtro(ZunarFacade::idDelPasoAltosMedido()).has_value());

    elegirUnPresetMedido(80);
    EXPECT_TRUE(facade->medido());
    const auto visibles = facade->filtrosVisibles();
    ASSERT_EQ(visibles.size(), 2u);
    // The selection can hold this id across rebuilds of the list, and filtro() accepts it like any
    // other.
    EXPECT_EQ(visibles[0].id.texto(), "00000000-0000-0000-0000-00000000E000");
    EXPECT_EQ(visibles[0].tipo, Filtro::Tipo::pasoAltos);
    EXPECT_DOUBLE_EQ(visibles[0].hz, 80.0);
    EXPECT_DOUBLE_EQ(visibles[0].dB, 0.0);
    EXPECT_DOUBLE_EQ(visibles[0].q, 0.71);
    EXPECT_TRUE(visibles[0].medido);
    EXPECT_EQ(visibles[1], f);
    EXPECT_EQ(facade->filtro(ZunarFacade::idDelPasoAltosMedido()), visibles[0]);
    EXPECT_EQ(facade->filtro(f.id), f);
    EXPECT_FALSE(facade->filtro(Uuid::aleatorio()).has_value());
    // Never stored among the user's filters; the engine gets it as the high-pass frequency.
    EXPECT_EQ(facade->filtros().size(), 1u);
    EXPECT_FLOAT_EQ(motor().mandos().pasoAltosHz.load(), 80.0f);

    // A result under review wins, whatever the profile.
    facade->fijarPasoAltosProvisional(70.0);
    // Replaces the preset's 80 Hz instead of adding a second high-pass.
    EXPECT_DOUBLE_EQ(facade->filtrosVisibles()[0].hz, 70.0);
    facade->elegir(Perfil::musica());
    // musica has no measurement of its own; the provisional frequency alone makes the state count
    // as measured.
    EXPECT_TRUE(facade->medido());
    EXPECT_DOUBLE_EQ(facade->pasoAltosHz(), 70.0);
    EXPECT_DOUBLE_EQ(facade->filtrosVisibles()[0].hz, 70.0);
}

// Before a coordinator exists the design's sample filters are shown, with a high-pass at 62 Hz,
// and single filters can be looked up among them.
TEST_F(ZunarFacadeFiltrosPrueba, SinCoordinadorSeVeLaMuestra) {
    EXPECT_EQ(facade->filtrosVisibles(), Filtro::deDiseno());
    EXPECT_DOUBLE_EQ(facade->pasoAltosHz(), 62.0);
    EXPECT_TRUE(facade->medido());
    facade->fijarMedidoALaFuerza(false);
    EXPECT_FALSE(facade->medido());
    const auto muestra = Filtro::deDiseno()[1];
    EXPECT_EQ(facade->filtro(muestra.id), muestra);
}

// After the selected filter goes, the selection falls to the last visible one, which may be the
// measured high-pass even though it is not in the user's list.
TEST_F(ZunarFacadeFiltrosPrueba, QuitarElSeleccionadoEligeElUltimoVisible) {
    arrancar();
    elegirUnPresetMedido(80);
    const auto a = filtro(300);
    const auto b = filtro(600);
    const auto c = filtro(900);
    facade->agregar(a);
    facade->agregar(b);
    facade->agregar(c);

    // Another one than the selected: the selection stays.
    facade->quitar(b.id);
    EXPECT_EQ(facade->filtros(), (std::vector<Filtro>{a, c}));
    // c was selected by being added last, and removing b does not move it.
    EXPECT_EQ(facade->filtroActivo(), c.id);
    // The selected one: the last visible.
    facade->fijarFiltroActivo(a.id);
    facade->quitar(a.id);
    EXPECT_EQ(facade->filtroActivo(), c.id);
    facade->quitar(c.id);
    // With a and c gone, the measured high-pass is the only visible entry left and takes the
    // selection.
    EXPECT_EQ(facade->filtroActivo(), ZunarFacade::idDelPasoAltosMedido());
    EXPECT_TRUE(facade->filtros().empty());

    // An unknown id still pushes the controls and records the list.
    const auto antes = empujes();
    // Nothing matches, yet the controls are pushed all the same, so callers should not take a push
    // as proof that a filter was removed.
    facade->quitar(Uuid::aleatorio());
    EXPECT_GT(empujes(), antes);

    // Without a measured high-pass, removing the only filter leaves no selection.
    facade->elegir(Perfil::musica());
    facade->agregar(a);
    facade->quitar(a.id);
    // musica brings no high-pass, so the visible list is now empty and there is nothing to select.
    EXPECT_FALSE(facade->filtroActivo().has_value());
    EXPECT_TRUE(almacen->filtros().empty());
}

// Whatever goes wrong with a file, the engine must be left without a convolution rather than with
// the previous one, and the message has to name the cause.
TEST_F(ZunarFacadeFiltrosPrueba, CadaFallaDelImpulsoSeMuestraYDejaAlMotorSinConvolucion) {
    arrancar();
    const auto bueno = impulso("bueno.wav");
    // Has the right extension but holds plain text, so opening it as audio fails; it gives the
    // same failure as a file that does not exist.
    std::ofstream(carpeta / "roto.wav") << "no es audio";
    struct Caso {
        fs::path archivo;
        Convolucion::Falla falla;
    };
    const Caso casos[] = {
        {impulso("a 44100.wav", 44100), Convolucion::Falla::muestreoDistinto(44100, 48000)},
        {impulso("largo.wav", 48000, Convolucion::tope + 1, 1),
         Convolucion::Falla::demasiadoLargo(Convolucion::tope + 1)},
        {carpeta / "roto.wav", Convolucion::Falla::noSeAbre()},
        {carpeta / "no existe.wav", Convolucion::Falla::noSeAbre()},
        {impulso("vacio.wav", 48000, 0), Convolucion::Falla::vacio()},
    };
    for (const auto& c : casos) {
        // Loaded anew for every case. Otherwise the slot would already be empty after the first
        // failure and the later cases would prove nothing.
        facade->cargarImpulso(bueno);
        ASSERT_EQ(motor().convolucion.actual().get(), &facade->convolucion()) << c.archivo;
        facade->cargarImpulso(c.archivo);
        EXPECT_EQ(facade->fallaDelImpulso(), c.falla.descripcion()) << c.archivo;
        EXPECT_EQ(motor().convolucion.actual(), nullptr) << c.archivo;
        EXPECT_FALSE(facade->convolucion().puesto()) << c.archivo;
        EXPECT_FALSE(facade->convolucion().preparada()) << c.archivo;
        EXPECT_EQ(facade->convolucion().nombre(), "") << c.archivo;
        EXPECT_EQ(facade->convolucion().coeficientes(), 0) << c.archivo;
        // A failed load does not replace the stored path: it still names the last file that
        // loaded, although nothing is lent now.
        EXPECT_EQ(almacen->impulso(), bueno.string()) << c.archivo;
    }
    // A following success clears the failure.
    facade->cargarImpulso(bueno);
    EXPECT_FALSE(facade->fallaDelImpulso().has_value());
}

TEST_F(ZunarFacadeFiltrosPrueba, CargarPrestaLaConvolucionYQuitarLaRetira) {
    arrancar();
    const auto archivo = impulso("sala.wav");
    facade->cargarImpulso(archivo);
    // The engine's slot points at the controller's own convolution, so emptying the slot is what
    // withdraws it.
    EXPECT_EQ(motor().convolucion.actual().get(), &facade->convolucion());
    EXPECT_TRUE(facade->convolucion().puesto());
    EXPECT_EQ(facade->convolucion().nombre(), "sala.wav");
    EXPECT_EQ(almacen->impulso(), archivo.string());
    EXPECT_FALSE(facade->fallaDelImpulso().has_value());

    // Planted by hand, as the load above succeeded, to show that removing the impulse also clears
    // an old message.
    facade->fijarFallaDelImpulso(std::string("vieja"));
    facade->quitarImpulso();
    EXPECT_EQ(motor().convolucion.actual(), nullptr);
    EXPECT_FALSE(facade->convolucion().puesto());
    EXPECT_EQ(facade->convolucion().coeficientes(), 0);
    EXPECT_FALSE(almacen->impulso().has_value());
    EXPECT_FALSE(facade->fallaDelImpulso().has_value());
}

// With no engine to give a sample rate, files are checked against 48000 Hz. A good file is still
// loaded and its path stored, ready for later.
TEST_F(ZunarFacadeFiltrosPrueba, SinCoordinadorSeCargaA48000SinPrestar) {
    facade->cargarImpulso(impulso("a 44100.wav", 44100));
    EXPECT_EQ(facade->fallaDelImpulso(), Convolucion::Falla::muestreoDistinto(44100, 48000).descripcion());
    const auto archivo = impulso("sala.wav");
    facade->cargarImpulso(archivo);
    EXPECT_TRUE(facade->convolucion().puesto());
    EXPECT_EQ(almacen->impulso(), archivo.string());
    facade->quitarImpulso();
    EXPECT_FALSE(facade->convolucion().puesto());
}

TEST_F(ZunarFacadeFiltrosPrueba, ElegirImpulsoPideWavAiffOCafYCargaLoElegido) {
    arrancar();
    auto panel = std::make_shared<PanelDeImpulso>();
    // Installing returns the panel that was there, which is put back at the end because the
    // setting is shared beyond this test.
    auto anterior = PanelDeArchivos::instalar(panel);
    // No answer has been prepared yet, so the panel returns nothing and the checks below expect
    // neither a stored path nor a lent convolution.
    facade->elegirImpulso();  // cancelled
    ASSERT_TRUE(panel->pedido.has_value());
    EXPECT_EQ(panel->pedido->boton, "Cargar");
    EXPECT_EQ(panel->pedido->mensaje, "Un impulso medido: WAV, AIFF o CAF.");
    std::vector<std::string> extensiones;
    // The extensions may be spread over several file types, so they are gathered into one list
    // before looking for each.
    for (const auto& t : panel->pedido->tipos)
        extensiones.insert(extensiones.end(), t.extensiones.begin(), t.extensiones.end());
    for (const char* e : {"wav", "aiff", "aif", "caf"})
        EXPECT_NE(std::find(extensiones.begin(), extensiones.end(), e), extensiones.end()) << e;
    EXPECT_FALSE(almacen->impulso().has_value());
    EXPECT_EQ(motor().convolucion.actual(), nullptr);

    // Now the panel answers with a real file, and the choice has to end in the same state as a
    // direct load.
    panel->respuesta = impulso("elegido.wav");
    facade->elegirImpulso();
    EXPECT_EQ(almacen->impulso(), panel->respuesta->string());
    EXPECT_EQ(motor().convolucion.actual().get(), &facade->convolucion());
    PanelDeArchivos::instalar(anterior);
}

// With the engine running, the audio thread neither allocates nor locks while the impulse is lent,
// nor in the cycles after it was taken away and emptied.
TEST_F(ZunarFacadeFiltrosPrueba, ElCicloNoReservaNiBloqueaAlCargarYQuitar) {
    arrancar();
    // If the engine were stopped, the cycles below would not exercise the audio path and the
    // counts of zero would say nothing.
    ASSERT_TRUE(motor().andando());
    const auto archivo = impulso("sala.wav", 48000, 4000);
    // Renders the given number of cycles under a new watch. The watch lives only inside this call,
    // so the allocations made by loading and removing the file are not counted.
    const auto vigilar = [&](int ciclos) {
        VigiaDeTiempoReal vigia;
        sistema->renderizar(ciclos);
        EXPECT_EQ(vigia.reservas(), 0u);
        EXPECT_EQ(vigia.candados(), 0u);
    };
    // Repeated so that lending again after a removal is covered, not only the first load.
    for (int vuelta = 0; vuelta < 3; ++vuelta) {
        facade->cargarImpulso(archivo);
        ASSERT_TRUE(facade->convolucion().puesto());
        sistema->renderizar(2);  // the first designs of a new response happen outside the watch
        vigilar(100);
        // The cycles that follow check the other half: the engine goes on without the convolution,
        // and emptying it costs the audio thread neither memory nor locks.
        facade->quitarImpulso();
        vigilar(100);
    }
}

}  // namespace
}  // namespace zunar::pruebas
