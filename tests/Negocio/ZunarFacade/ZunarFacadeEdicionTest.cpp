// Choosing a profile, moving a band and the profile strip: what is notified, pushed and recorded.
#include "Negocio/ContadorDeGuardados.h"
#include "Negocio/EscenarioDelSistema.h"

namespace zunar::pruebas {
namespace {

using C = ZunarFacade::Campo;

// Fixture for the edits a user makes to the sound: each test changes the controller and then reads
// three independent traces, the notices gathered in avisos, the engine's controls version and the
// number of saves of the store's file. The counter and the connection depend on objects the base
// SetUp creates, so they come after it.
class ZunarFacadeEdicionPrueba : public EscenarioDelSistema {
protected:
    void SetUp() override {
        EscenarioDelSistema::SetUp();
        contador = std::make_unique<ContadorDeGuardados>(baul->archivo());
        QObject::connect(facade.get(), &ZunarFacade::cambio, [this](ZunarFacade::Campo c) { avisos.push_back(c); });
    }
    // The version is a running count, so tests take it before an action and compare the
    // difference. It goes through the engine, which needs arrancar() to have run.
    std::int32_t empujes() { return motor().mandos().version.load(); }
    int avisosDe(C c) const { return static_cast<int>(std::count(avisos.begin(), avisos.end(), c)); }

    std::unique_ptr<ContadorDeGuardados> contador;
    std::vector<ZunarFacade::Campo> avisos;
};

TEST_F(ZunarFacadeEdicionPrueba, ElegirEmpujaPorCadaSeguimientoYGuardaUnaVez) {
    arrancar();
    facade->fijarAppSonando(std::nullopt);
    struct Caso {
        Perfil perfil;
        int empujes;
        std::size_t guardados;
    };
    // Every write of the choice (each follow-up's recordar, the output's last profile) is one save.
    const Caso casos[] = {
        {Perfil::graves(), 2, 1},  // same range (sin): margenManual and ganancias
        {Perfil::noche(), 3, 1},   // another range: a third round from rango
    };
    for (const auto& c : casos) {
        // Reading the counter also resets it. This discarded read drops the saves of the previous
        // case, so the later read counts only elegir.
        contador->cuantos();
        const auto antes = empujes();
        facade->elegir(c.perfil);
        EXPECT_EQ(empujes() - antes, c.empujes) << c.perfil.id();
        EXPECT_EQ(contador->cuantos(), c.guardados) << c.perfil.id();
        EXPECT_EQ(facade->origen(), OrigenDelPerfil::aMano());
        EXPECT_FALSE(facade->propuesta().has_value());  // nothing plays
    }
}

TEST_F(ZunarFacadeEdicionPrueba, MoverAcotaIgnoraFueraDeRangoYAvisaAunqueSeaIgual) {
    arrancar();
    // Band 31 is the last of 32, and the requested 15 dB is cut to the upper limit of 12.
    facade->mover(31, 15);
    EXPECT_DOUBLE_EQ(facade->ganancias()[31], 12.0);
    EXPECT_EQ(facade->bandaActiva(), 31);
    EXPECT_EQ(facade->origen(), OrigenDelPerfil::aMano());
    const auto curva = facade->ganancias();
    avisos.clear();
    contador->cuantos();
    // 32 and -1 lie just outside 0 to 31. An ignored move leaves the curve, the notices and the
    // file untouched.
    facade->mover(32, 0);
    facade->mover(-1, 0);
    EXPECT_EQ(facade->ganancias(), curva);
    EXPECT_TRUE(avisos.empty());
    EXPECT_EQ(contador->cuantos(), 0u);

    const auto antes = empujes();
    // Setting an equal curve through fijarGanancias sends no notice, but mover does even when the
    // gain stays at 12, so the two paths are not interchangeable.
    facade->mover(31, 12);  // the value it already has
    EXPECT_EQ(avisosDe(C::ganancias), 1);
    EXPECT_EQ(empujes() - antes, 1);
    EXPECT_EQ(contador->cuantos(), 1u) << "one gain change, one save";
}

TEST_F(ZunarFacadeEdicionPrueba, ConUnGrupoEnEdicionMoverSoloTocaSuCurva) {
    // The origin starts as guardado so that a wrong switch to aMano would show up below.
    facade->fijarOrigen(OrigenDelPerfil::guardado());
    facade->fijarGrupoEnEdicion(GrupoDeCanales::izquierdo);
    const auto curva = facade->ganancias();
    facade->mover(5, 7);
    EXPECT_EQ(facade->ganancias(), curva);
    EXPECT_EQ(facade->origen(), OrigenDelPerfil::guardado());
    const auto propia = facade->fuente(GrupoDeCanales::izquierdo);
    // An assertion, because the next check reads gains that belong to a source of the aMano kind.
    ASSERT_EQ(propia.cual(), FuenteDeGrupo::Cual::aMano);
    EXPECT_DOUBLE_EQ(propia.ganancias()[5], 7.0);
    EXPECT_EQ(facade->bandaActiva(), 5);
}

TEST_F(ZunarFacadeEdicionPrueba, LaTiraOfreceLosPresetsQueCabenEnLaSalida) {
    const auto preset = [](std::string nombre, std::optional<std::string> aparato, double creado) {
        Almacen::Preset p;
        p.nombre = std::move(nombre);
        p.ganancias = std::vector<double>(32, 0.0);
        p.aparato = std::move(aparato);
        p.creado = Almacen::Fecha{creado};
        return p;
    };
    almacen->fijarPresets({
        preset("Para X", "Bocina X200", 10),
        preset("Corto", "HD", 20),
        preset("Todas", std::nullopt, 30),
        preset("Todas bis", std::nullopt, 30),
        preset("Ajeno", "Otro Aparato", 40),
    });
    // Sets the output and returns only the user's presets: the strip starts with the built-in
    // profiles, so reading begins after that many entries.
    const auto nombres = [&](const std::string& salida) {
        facade->fijarSalida(salida);
        std::vector<std::string> r;
        const auto tira = facade->perfilesDeLaTira();
        for (std::size_t i = Perfil::enElEcualizador().size(); i < tira.size(); ++i) r.push_back(tira[i].nombre());
        return r;
    };
    using V = std::vector<std::string>;
    // The device name may sit at the end or the start of the output's name. The result runs 30,
    // 30, 10 by creado, and the two equal dates keep their stored order.
    EXPECT_EQ(nombres("Ana's Bocina X200"), (V{"Todas", "Todas bis", "Para X"}));
    EXPECT_EQ(nombres("Bocina X200 de Ana"), (V{"Todas", "Todas bis", "Para X"}));
    EXPECT_EQ(nombres("HD"), (V{"Todas", "Todas bis", "Corto"}));
    EXPECT_EQ(nombres("HD de Ana"), (V{"Todas", "Todas bis"}));  // a short name must be equal
    EXPECT_EQ(nombres("Altavoz"), (V{"Todas", "Todas bis"}));
    EXPECT_EQ(facade->perfilesDeLaTira().front(), Perfil::enElEcualizador().front());
}

}  // namespace
}  // namespace zunar::pruebas
