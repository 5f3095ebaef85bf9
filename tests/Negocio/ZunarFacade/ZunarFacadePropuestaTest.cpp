// Choosing a profile, the rule proposal it leaves and accepting it, the last profile of the output.
#include "Negocio/ContadorDeGuardados.h"
#include "Negocio/EscenarioDelSistema.h"

namespace zunar::pruebas {
namespace {

using C = ZunarFacade::Campo;

// Follows a profile from being chosen to the rule it may leave behind, and checks what the facade
// announces on the way. Choosing another profile while an application plays leaves a proposal;
// accepting it writes a rule and changes the origin. The fixture collects the facade's change
// notices in order, so tests can check how many came, in what sequence, or that there were none.
// Tests clear that list after their preparation. Looking up a process name needs arrancar() first,
// because the name comes from the coordinator.
class ZunarFacadePropuestaPrueba : public EscenarioDelSistema {
protected:
    void SetUp() override {
        EscenarioDelSistema::SetUp();
        // Connected after the base set-up, which has to provide the facade first. Notices from
        // that set-up are not in the list.
        QObject::connect(facade.get(), &ZunarFacade::cambio, [this](C c) { avisos.push_back(c); });
    }
    int avisosDe(C c) const { return static_cast<int>(std::count(avisos.begin(), avisos.end(), c)); }
    // The name the coordinator lists for the process of that bundle identifier.
    std::string nombreDe(const std::string& paquete) {
        for (const auto& p : coordinador().procesos().procesos())
            if (p.paquete == paquete) return p.nombre;
        // Records a failure without stopping the test, which goes on with an empty name.
        ADD_FAILURE() << paquete << " no suena";
        return {};
    }
    // Answers copies of the rules for that bundle identifier. The size of the list shows whether
    // accepting twice made a duplicate.
    std::vector<Almacen::Regla> reglasDe(const std::string& paquete) const {
        std::vector<Almacen::Regla> r;
        for (const auto& regla : almacen->reglas())
            if (regla.paquete == paquete) r.push_back(regla);
        return r;
    }

    std::vector<C> avisos;
};

TEST_F(ZunarFacadePropuestaPrueba, ElegirSegunElPerfilEnUsoYLaAppQueSuena) {
    // An older proposal is in place before each choice, which tells "left alone" apart from
    // "cleared" and "replaced".
    const ZunarFacade::PropuestaDeRegla anterior{Perfil::juego(), "Antes"};
    struct Caso {
        const char* que;
        bool editar;                     // a band moved and the range changed before choosing
        Perfil elegido;
        std::optional<std::string> app;  // what plays while choosing
        std::optional<ZunarFacade::PropuestaDeRegla> propuesta;
    };
    // Only another profile with an application playing replaces the proposal. The same profile,
    // edited or not, and another one in silence keep the older one.
    const Caso casos[] = {
        {"el mismo, sin editar", false, Perfil::voz(), "Spotify", anterior},
        {"el mismo, editado", true, Perfil::voz(), "Spotify", anterior},
        {"otro con una app", false, Perfil::musica(), "Spotify", ZunarFacade::PropuestaDeRegla{Perfil::musica(), "Spotify"}},
        {"otro sin app", false, Perfil::musica(), std::nullopt, anterior},
    };
    for (const auto& c : casos) {
        // Goes back to Voz from whatever the previous case left. The origin is set afterwards
        // because choosing changes it.
        facade->elegir(Perfil::voz());
        facade->fijarOrigen(OrigenDelPerfil::guardado());
        if (c.editar) {
            facade->mover(4, 9);
            facade->fijarRango(Rango::noche);
            facade->fijarMargenManual(-4.0);
            facade->fijarOrigen(OrigenDelPerfil::guardado());
        }
        facade->fijarAppSonando(c.app);
        // Must come after the return to Voz. In the fourth case that step goes from Música to Voz
        // with the third case's application still set, which leaves a proposal of its own.
        facade->fijarPropuesta(anterior);
        avisos.clear();
        facade->elegir(c.elegido);
        EXPECT_EQ(facade->propuesta(), c.propuesta) << c.que;
        // Choosing the profile in use with nothing edited does nothing: no notice, and the origin
        // stays. The checks below expect a fresh choice, so this case skips them.
        if (c.elegido.id() == "voz" && !c.editar) {
            EXPECT_TRUE(avisos.empty()) << c.que;
            EXPECT_EQ(facade->origen(), OrigenDelPerfil::guardado()) << c.que;
            continue;
        }
        // For the edited Voz this means that choosing it again discards the moved band, the range
        // and the manual margin.
        EXPECT_EQ(facade->perfil(), c.elegido) << c.que;
        EXPECT_EQ(facade->ganancias(), c.elegido.ganancias()) << c.que;
        EXPECT_EQ(facade->rango(), c.elegido.rango()) << c.que;
        EXPECT_FALSE(facade->margenManual().has_value()) << c.que;
        EXPECT_EQ(facade->origen(), OrigenDelPerfil::aMano()) << c.que;
        EXPECT_FALSE(facade->editado()) << c.que;
    }
}

TEST_F(ZunarFacadePropuestaPrueba, LaMismaPropuestaDosVecesAvisaUnaVez) {
    const ZunarFacade::PropuestaDeRegla p{Perfil::musica(), "Spotify"};
    facade->fijarPropuesta(p);
    facade->fijarPropuesta(p);
    EXPECT_EQ(avisosDe(C::propuesta), 1);
    // The same profile with another application is a different proposal, so it is announced.
    facade->fijarPropuesta(ZunarFacade::PropuestaDeRegla{Perfil::musica(), "Otra"});
    EXPECT_EQ(avisosDe(C::propuesta), 2);
}

TEST_F(ZunarFacadePropuestaPrueba, AceptarMientrasSuenaEscribeUnaReglaYElOrigenLoDice) {
    arrancar();
    const std::string app = nombreDe("org.prueba.a");
    // Accepted twice for the same application: one rule, updated the second time.
    for (const Perfil& perfil : {Perfil::musica(), Perfil::pelicula()}) {
        facade->fijarPropuesta(ZunarFacade::PropuestaDeRegla{perfil, app});
        // The proposal holds only the application's name. Accepting finds the running process of
        // that name and writes the rule under its bundle identifier.
        facade->aceptarPropuesta();
        const auto reglas = reglasDe("org.prueba.a");
        ASSERT_EQ(reglas.size(), 1u);
        EXPECT_EQ(reglas[0].perfilId, perfil.id());
        EXPECT_TRUE(reglas[0].activa);
        EXPECT_EQ(facade->origen(), OrigenDelPerfil::automatico("suena " + app));
        // The visible reason is the origin's text with "porque " in front.
        EXPECT_EQ(facade->razon(), "porque suena " + app);
        EXPECT_FALSE(facade->propuesta().has_value());
    }
}

TEST_F(ZunarFacadePropuestaPrueba, SinUnaAppDeEseNombreNoHayReglaYElOrigenQueda) {
    struct Caso {
        bool conCoordinador;
        const char* app;
    };
    // Two ways of finding no application: no coordinator at all, then a coordinator that lists no
    // process of that name. The order matters, since the coordinator is not stopped between
    // passes. The proposal is used up in both.
    for (const auto& c : {Caso{false, "Spotify"}, Caso{true, "Nadie Suena"}}) {
        if (c.conCoordinador) arrancar();
        facade->fijarOrigen(OrigenDelPerfil::aMano());
        const auto reglas = almacen->reglas();
        facade->fijarPropuesta(ZunarFacade::PropuestaDeRegla{Perfil::musica(), c.app});
        facade->aceptarPropuesta();
        EXPECT_FALSE(facade->propuesta().has_value()) << c.app;
        EXPECT_EQ(facade->origen(), OrigenDelPerfil::aMano()) << c.app;
        EXPECT_EQ(almacen->reglas(), reglas) << c.app;
    }
    // Nothing pending: nothing at all.
    avisos.clear();
    facade->aceptarPropuesta();
    EXPECT_TRUE(avisos.empty());
}

TEST_F(ZunarFacadePropuestaPrueba, ElUltimoPerfilDeLaSalidaSeGuardaSoloSiCambia) {
    Almacen::Preset p;
    p.nombre = "Mío";
    p.ganancias = std::vector<double>(32, 1.0);
    almacen->fijarPresets({p});
    // Without a coordinator nothing is noted.
    facade->adoptar(p);
    EXPECT_TRUE(almacen->basesDeSalida().empty());

    arrancar();
    facade->fijarAppSonando(std::nullopt);
    // Starts from another profile, so the first adoption below changes the id and the second
    // repeats it.
    facade->elegir(Perfil::musica());
    ContadorDeGuardados contador(baul->archivo());
    int cambiosDeBases = 0;
    // Counted apart from the file saves: both passes cost one save, so the save count alone would
    // not show whether the last profile was written again.
    QObject::connect(almacen.get(), &Almacen::cambio, [&](Almacen::Propiedad q) {
        if (q == Almacen::Propiedad::basesDeSalida) ++cambiosDeBases;
    });
    struct Caso {
        const char* que;
        int cambiosDeBases;  // the last profile is written only when it changes
    };
    for (const auto& c : {Caso{"otro id", 1}, Caso{"el mismo id", 0}}) {
        contador.cuantos();
        cambiosDeBases = 0;
        facade->adoptar(p);
        EXPECT_EQ(contador.cuantos(), 1u) << c.que << ": the gains and the last profile, one save";
        EXPECT_EQ(cambiosDeBases, c.cambiosDeBases) << c.que;
        ASSERT_EQ(almacen->basesDeSalida().count(kAltavoces), 1u) << c.que;
        EXPECT_EQ(almacen->basesDeSalida().at(kAltavoces).ultimoPerfilId, p.id.texto()) << c.que;
    }
    EXPECT_EQ(facade->perfilBase(), ZunarFacade::comoPerfil(p));  // the default base puts the last one on
}

}  // namespace
}  // namespace zunar::pruebas

namespace zunar::pruebas {
namespace {

TEST_F(ZunarFacadePropuestaPrueba, PonerUnPerfilComoLasReglasEscribeSeisCamposEnOrden) {
    facade->elegir(Perfil::voz());
    // The margin and the proposal get values first, so that clearing them is a real change and is
    // announced.
    facade->fijarMargenManual(-3.0);
    facade->fijarPropuesta(ZunarFacade::PropuestaDeRegla{Perfil::juego(), "Antes"});
    avisos.clear();
    facade->ponerPerfilAutomatico(Perfil::noche(), "salen por Altavoces integrados");
    std::vector<C> seis;
    // Keeps only the six fields under test. Notices for other fields may come in between, but a
    // missing, repeated or misplaced one of these six makes the comparison fail.
    for (C c : avisos)
        if (c == C::perfil || c == C::margenManual || c == C::ganancias || c == C::rango || c == C::origen ||
            c == C::propuesta)
            seis.push_back(c);
    EXPECT_EQ(seis, (std::vector<C>{C::perfil, C::margenManual, C::ganancias, C::rango, C::origen, C::propuesta}));
    EXPECT_EQ(facade->perfil().id(), "noche");
    EXPECT_EQ(facade->ganancias(), Perfil::noche().ganancias());
    EXPECT_EQ(facade->rango(), Perfil::noche().rango());
    // The text given with the profile becomes that of the automatic origin, unchanged.
    EXPECT_EQ(facade->origen(), OrigenDelPerfil::automatico("salen por Altavoces integrados"));
    EXPECT_EQ(facade->margenManual(), std::nullopt);
    EXPECT_EQ(facade->propuesta(), std::nullopt);
}

}  // namespace
}  // namespace zunar::pruebas
