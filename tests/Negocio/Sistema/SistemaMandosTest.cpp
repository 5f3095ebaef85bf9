// Pushing the EQ controls to the engines, and the channel layout of the output in use.
#include "Negocio/EscenarioDelSistema.h"

#include <cmath>
#include <cstring>

namespace zunar::pruebas {
namespace {

using Sim = SistemaDeAudioSimulado;

class SistemaMandosPrueba : public EscenarioDelSistema {
protected:
    MandosDelEcualizador& mandos() { return motor().mandos(); }
    std::vector<float> objetivo(MandosDelEcualizador& b) {
        std::vector<float> r;
        for (const auto& g : b.objetivo) r.push_back(g.load());
        return r;
    }
    static std::vector<float> comoFloat(const std::vector<double>& g) { return {g.begin(), g.end()}; }
};

TEST_F(SistemaMandosPrueba, EncendidoComparandoYApagado) {
    auto& s = arrancar();
    auto& b = mandos();
    facade->fijarGanancias(Perfil::graves().ganancias());
    facade->fijarRango(Rango::noche);
    facade->fijarFiltros({Filtro{}});
    EXPECT_TRUE(b.encendido.load());
    EXPECT_EQ(objetivo(b), comoFloat(Perfil::graves().ganancias()));
    EXPECT_EQ(b.cuantosFiltros.load(), 1);
    EXPECT_GT(b.razonDeRango.load(), 1.0f);
    EXPECT_TRUE(b.limitador.load());
    EXPECT_FLOAT_EQ(b.compensacionDeComparar.load(), 1.0f);

    facade->fijarComparando(true);
    EXPECT_FALSE(b.encendido.load());
    EXPECT_EQ(objetivo(b), comoFloat(Perfil::plano().ganancias()));
    EXPECT_EQ(b.cuantosFiltros.load(), 0);
    EXPECT_FLOAT_EQ(b.pasoAltosHz.load(), 0.0f);
    EXPECT_FLOAT_EQ(b.sonoridad.load(), 0.0f);
    EXPECT_FLOAT_EQ(b.crossfeed.load(), 0.0f);
    EXPECT_FLOAT_EQ(b.razonDeRango.load(), 1.0f);
    // The headroom still comes from the curve being compared.
    EXPECT_FLOAT_EQ(b.preamplificador.load(),
                    static_cast<float>(std::pow(10.0, Perfil::margen(Perfil::graves().ganancias()) / 20.0)));
    EXPECT_TRUE(s.compensacionDeComparar().has_value());

    facade->fijarComparando(false);
    EXPECT_TRUE(b.encendido.load());
    EXPECT_EQ(objetivo(b), comoFloat(Perfil::graves().ganancias()));
    EXPECT_FALSE(s.compensacionDeComparar().has_value());
    EXPECT_FLOAT_EQ(b.compensacionDeComparar.load(), 1.0f);

    // Off: not on, but everything else is still written.
    facade->fijarPrendido(false);
    s.empujarMandos();
    EXPECT_FALSE(b.encendido.load());
    EXPECT_EQ(objetivo(b), comoFloat(Perfil::graves().ganancias()));
    EXPECT_EQ(b.cuantosFiltros.load(), 1);
}

// The compare factor is measured at the first push of a compare and kept until it ends.
TEST_F(SistemaMandosPrueba, LaCompensacionDeCompararSeMideUnaVez) {
    auto& s = arrancar();
    facade->fijarGanancias(std::vector<double>(32, 6.0));
    facade->fijarMargenManual(0.0);
    renderizarSegundos(2.0);
    const float d = motor().desbalance();
    ASSERT_GT(std::abs(d), 1.0f);
    facade->fijarComparando(true);
    const float factor = std::pow(10.0f, d / 20.0f);
    EXPECT_NEAR(mandos().compensacionDeComparar.load(), factor, 1e-4f);
    renderizarSegundos(2.0);
    facade->fijarGanancias(std::vector<double>(32, 3.0));
    EXPECT_NEAR(mandos().compensacionDeComparar.load(), factor, 1e-4f);
    EXPECT_NEAR(*s.compensacionDeComparar(), factor, 1e-4f);
    facade->fijarComparando(false);
    EXPECT_FLOAT_EQ(mandos().compensacionDeComparar.load(), 1.0f);
}

TEST_F(SistemaMandosPrueba, MargenesCruceYVolumenPropio) {
    auto& s = arrancar();
    auto& b = mandos();
    facade->fijarMargenManual(-6.0);
    EXPECT_NEAR(b.preamplificador.load(), 0.501f, 0.001f);
    facade->fijarMargenManual(std::nullopt);
    facade->fijarGanancias(std::vector<double>(32, 6.0));
    EXPECT_NEAR(b.preamplificador.load(), 0.501f, 0.001f);

    almacen->fijarCruceMs(200);
    s.empujarMandos();
    EXPECT_FLOAT_EQ(b.cruce.load(), 0.2f);

    // The speakers have their own volume: the controller's volume, own volume at 1.
    ASSERT_TRUE(s.salidas().puedeAjustarVolumen());
    facade->fijarVolumenPropio(0.4);
    s.empujarMandos();
    EXPECT_FLOAT_EQ(b.volumenPropio.load(), 1.0f);
    EXPECT_FLOAT_EQ(b.volumen.load(), static_cast<float>(facade->volumen()));
}

TEST_F(SistemaMandosPrueba, SinVolumenPropioDelAparatoMandaElDeZunar) {
    auto m = mundoBasico();
    m.aparatos[0].elementosDeVolumen.clear();
    m.aparatos[0].volumenes.clear();
    reinstalar(m);
    auto& s = arrancar();
    ASSERT_FALSE(s.salidas().puedeAjustarVolumen());
    auto& b = mandos();
    facade->fijarVolumenPropio(0.4);
    s.empujarMandos();
    EXPECT_FLOAT_EQ(b.volumenPropio.load(), 0.4f);
    EXPECT_FLOAT_EQ(b.volumen.load(), 0.4f);
    facade->fijarMudoPropio(true);
    s.empujarMandos();
    EXPECT_FLOAT_EQ(b.volumenPropio.load(), 0.0f);
    EXPECT_FLOAT_EQ(b.volumen.load(), 0.0f);
}

TEST_F(SistemaMandosPrueba, ElCrossfeedSoloEnAudifonos) {
    auto& s = arrancar();
    almacen->fijarCrossfeed(0.5);
    almacen->fijarCrossfeedSoloAudifonos(true);
    s.empujarMandos();
    EXPECT_FLOAT_EQ(mandos().crossfeed.load(), 0.0f);
    facade->fijarSalida("Audífonos");
    EXPECT_TRUE(s.esSalidaDeAudifonos());
    EXPECT_FLOAT_EQ(mandos().crossfeed.load(), 0.5f);  // the name change pushes
    almacen->fijarCrossfeedSoloAudifonos(false);
    facade->fijarSalida("Altavoces");
    EXPECT_FLOAT_EQ(mandos().crossfeed.load(), 0.5f);
}

// Headphones plugged into the same output (a laptop's jack: the card's route turns to headphones,
// the device stays, as a simulated world can show and a private PipeWire cannot): followed as a
// change of output, with the headphones' icon, their crossfeed and their notice; and back.
TEST_F(SistemaMandosPrueba, UnCambioDeRutaAAudifonosEnLaMismaSalidaSeSigue) {
    auto& s = arrancar();
    almacen->fijarCrossfeed(0.5);
    almacen->fijarCrossfeedSoloAudifonos(true);
    s.empujarMandos();
    ASSERT_FALSE(s.esSalidaDeAudifonos());
    ASSERT_FLOAT_EQ(mandos().crossfeed.load(), 0.0f);
    const auto icono = [&] {
        for (const auto& v : facade->listaDeSalidas())
            if (v.uid == kAltavoces) return v.icono;
        return Icono::mic;
    };
    const Icono altavoces = icono();  // the laptop's own speakers
    ASSERT_EQ(altavoces, Icono::lap);
    const auto ruta = [&](std::uint32_t valor) {
        std::vector<std::uint8_t> bytes(sizeof valor);
        std::memcpy(bytes.data(), &valor, sizeof valor);
        AvisoFlotante::compartido().olvidar();
        sistema->fijarPropiedad(aparato(kAltavoces), {codigo("ssrc"), SistemaDeAudio::alcanceSalida, 0}, bytes);
    };
    ruta(codigo("hdpn"));
    ASSERT_TRUE(esperar([&] { return icono() == Icono::hp; }));
    asentar();
    EXPECT_EQ(facade->salida(), "Altavoces");
    EXPECT_TRUE(s.esSalidaDeAudifonos());
    EXPECT_FLOAT_EQ(mandos().crossfeed.load(), 0.5f);
    ASSERT_TRUE(esperar([] { return AvisoFlotante::compartido().ultimo().has_value(); }));
    EXPECT_EQ(AvisoFlotante::compartido().ultimo()->contenido.cual.tipo, Aviso::Cual::Tipo::audifonosConCurva);
    EXPECT_EQ(motor().salidaUID(), kAltavoces);  // the engine stays where it plays
    ruta(codigo("ispk"));
    ASSERT_TRUE(esperar([&] { return icono() == altavoces; }));
    asentar();
    EXPECT_FALSE(s.esSalidaDeAudifonos());
    EXPECT_FLOAT_EQ(mandos().crossfeed.load(), 0.0f);
    ASSERT_TRUE(esperar([] { return AvisoFlotante::compartido().ultimo().has_value(); }));
    EXPECT_EQ(AvisoFlotante::compartido().ultimo()->contenido.cual.tipo, Aviso::Cual::Tipo::modeloReconocido);
}

// A route engine plays the profile pinned to its output, with its own headroom; no entry shows.
TEST_F(SistemaMandosPrueba, UnaRutaConPerfilFijoLoToca) {
    auto& s = arrancar();
    facade->fijarPerfilEnRuta(kAudifonos, ZunarFacade::PerfilEnRuta{"Voz", "viejo"});
    almacen->fijarPerfilPorRuta({{kAudifonos, "graves"}});
    std::map<std::string, RutasDeSalida::Plan> planes{{kAudifonos, {aparato(kAudifonos), {{objeto(kPidB), 1.0f}}}}};
    s.rutas().aplicar(planes, [&](const std::string& uid, MotorDeAudio& m) { s.empujarMandos(m, uid); });
    ASSERT_EQ(s.rutas().motores().size(), 1u);
    auto& ruta = s.rutas().motores().at(kAudifonos)->mandos();
    EXPECT_EQ(objetivo(ruta), comoFloat(Perfil::graves().ganancias()));
    const float margen = static_cast<float>(std::pow(10.0, Perfil::graves().margen() / 20.0));
    EXPECT_FLOAT_EQ(ruta.preamplificador.load(), margen);
    EXPECT_TRUE(facade->perfilesEnRutas().empty());
    EXPECT_FLOAT_EQ(ruta.volumen.load(), 1.0f);
    EXPECT_FLOAT_EQ(ruta.pasoAltosHz.load(), 0.0f);

    // Comparing: flat, but the headroom of the profile it would play.
    const auto version = ruta.version.load();
    facade->fijarComparando(true);
    EXPECT_EQ(objetivo(ruta), comoFloat(Perfil::plano().ganancias()));
    EXPECT_FLOAT_EQ(ruta.preamplificador.load(), margen);
    EXPECT_FALSE(ruta.encendido.load());
    EXPECT_EQ(ruta.version.load(), version + 1);
    facade->fijarComparando(false);

    // Without a pinned profile it follows the main equalizer.
    almacen->fijarPerfilPorRuta({});
    facade->fijarGanancias(Perfil::voz().ganancias());
    EXPECT_EQ(objetivo(ruta), comoFloat(Perfil::voz().ganancias()));
    EXPECT_TRUE(ruta.encendido.load());
    ASSERT_TRUE(esperar([&] { return s.rutas().motores().at(kAudifonos)->andando(); }));
}

// A band moved through the controller is heard on the device: 1 kHz up against 3 kHz.
TEST_F(SistemaMandosPrueba, UnaBandaMovidaSeOyeEnElAparato) {
    arrancar();
    facade->fijarGanancias(Perfil::plano().ganancias());
    renderizarSegundos(1.0);
    const double antes = amplitud(aparato(kAltavoces), 0, 1000) / amplitud(aparato(kAltavoces), 0, 3000);
    facade->mover(18, 12.0);  // the 1 kHz band
    EXPECT_EQ(facade->ganancias()[18], 12.0);
    EXPECT_EQ(facade->origen(), OrigenDelPerfil::aMano());
    EXPECT_EQ(almacen->curva()[18], 12.0);
    renderizarSegundos(1.0);
    const double despues = amplitud(aparato(kAltavoces), 0, 1000) / amplitud(aparato(kAltavoces), 0, 3000);
    EXPECT_GT(20.0 * std::log10(despues / antes), 9.0);
}

// A stereo output that labels its channels: one line, however often it is reviewed.
TEST_F(SistemaMandosPrueba, ElRepartoDeUnaSalidaEstereoRotuladaSeAnotaUnaVez) {
    auto m = mundoBasico();
    m.aparatos[0].disposicion = disposicion(0x3);
    reinstalar(m);
    auto& s = arrancar();
    s.revisarElReparto();
    s.revisarElReparto();
    EXPECT_EQ(veces(bitacora(), "⊞ reparto: "), 1);
    EXPECT_EQ(veces(bitacora(), "⊞ reparto: 2.0 · del aparato\n"), 1);
}

// A 5.1 output heard through stereo taps is laid out by the tap's two channels; the sources of
// the groups it lacks are dropped, each with its own push, and the group in edit is cleared.
TEST_F(SistemaMandosPrueba, UnaSalida51ConTapsEstereoQuedaEn20YSueltaLosGrupos) {
    auto m = mundoBasico();
    m.aparatos[0].salidas = 6;
    m.aparatos[0].disposicion = disposicion(0x3F);
    reinstalar(m);
    const auto a = FuenteDeGrupo::aMano(std::vector<double>(32, 3.0));
    almacen->fijarFuentePorGrupo(
        {{kAltavoces, {{"izquierdo", a}, {"centro", a}, {"traseros", a}, {"sub", a}, {"nada", a}}}});
    auto& s = arrancar();
    EXPECT_EQ(motor().canalesDelTap(), 2);
    EXPECT_EQ(facade->repartoDeCanales().nombre(), "2.0");
    EXPECT_FALSE(facade->repartoDeCanales().medido);
    EXPECT_EQ(veces(bitacora(), "⊞ reparto: 2.0 · por número de canales\n"), 0);  // as it was: nothing new

    facade->fijarGrupoEnEdicion(GrupoDeCanales::centro);
    int cambios = 0;
    QObject::connect(facade.get(), &ZunarFacade::cambio, [&](ZunarFacade::Campo c) {
        if (c == ZunarFacade::Campo::fuenteDeGrupo) ++cambios;
    });
    const auto version = mandos().version.load();
    s.revisarElReparto();
    EXPECT_EQ(facade->fuenteDeGrupo(), (std::map<GrupoDeCanales, FuenteDeGrupo>{{GrupoDeCanales::izquierdo, a}}));
    // The restore of four sources, then three drops: one push each.
    EXPECT_EQ(cambios, 4);
    EXPECT_EQ(mandos().version.load() - version, 4);
    EXPECT_EQ(facade->grupoEnEdicion(), std::nullopt);
    // What the store keeps is untouched.
    EXPECT_EQ(almacen->fuentePorGrupo().at(kAltavoces).size(), 5u);
}

}  // namespace
}  // namespace zunar::pruebas
