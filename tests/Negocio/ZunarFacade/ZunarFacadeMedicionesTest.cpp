// A room measurement kept, reviewed, saved as a preset or discarded; a stored preset adopted.
#include "Negocio/ContadorDeGuardados.h"
#include "Negocio/EscenarioDelSistema.h"

namespace zunar::pruebas {
namespace {

// Follows a room measurement from its record to a preset, and checks what adopting a preset
// changes. The two fixture helpers act as the caller: one writes the record to the store and then
// puts the curve and a provisional high-pass into play, the other takes both back. The record
// lives in the store and the provisional value in the facade, so a test can change one without the
// other. Saving reads both, appends a preset and adopts it. With a coordinator running, it needs a
// record for the selected output.
class ZunarFacadeMedicionesPrueba : public EscenarioDelSistema {
protected:
    // What the auto-adjust tab does with a result: keeps the record under the output's UID, then
    // puts the correction and its high-pass into play.
    void aplicarLoMedido(const std::string& uid, double pasoAltosProvisional) {
        Almacen::CurvaDeAparato c;
        c.uid = uid;
        c.nombre = facade->salida();
        c.ganancias = correccion;
        // Not the 70 that the tests pass as the provisional high-pass, so a saved preset shows
        // which of the two was used.
        c.pasoAltosHz = 62;
        c.medido = Almacen::Fecha{1000};
        c.antes = 8.5;
        c.despues = 2.5;
        c.posiciones = 4;
        // The map is read, changed and written back whole, so records of other outputs are carried
        // along.
        auto todas = almacen->curvasPorAparato();
        todas[uid] = c;
        almacen->fijarCurvasPorAparato(todas);
        facade->fijarGanancias(correccion);
        facade->fijarPasoAltosProvisional(pasoAltosProvisional);
    }
    // And what discarding it does.
    void descartarLoMedido(const std::string& uid) {
        auto todas = almacen->curvasPorAparato();
        todas.erase(uid);
        almacen->fijarCurvasPorAparato(todas);
        facade->fijarPasoAltosProvisional(std::nullopt);
        // Applying the measurement changed the gains but not the profile, so the profile's own
        // curve is what to go back to.
        facade->fijarGanancias(facade->perfil().ganancias());
    }

    const std::vector<double> correccion = std::vector<double>(32, -2.0);
};

TEST_F(ZunarFacadeMedicionesPrueba, GuardarLaMedicionLaAdoptaYDejaElRegistro) {
    arrancar();
    facade->fijarAppSonando(std::nullopt);
    ASSERT_EQ(facade->salida(), "Altavoces");
    aplicarLoMedido(kAltavoces, 70);
    // Copied before saving, so the check further down can show that saving leaves the record as it
    // was.
    const auto registro = almacen->curvasPorAparato().at(kAltavoces);
    EXPECT_EQ(facade->medicionDeLaSalida(), registro);

    facade->guardarMedicion("  Sala\t");
    const auto p = almacen->presets().back();
    EXPECT_EQ(p.nombre, "Sala");
    EXPECT_EQ(p.ganancias, correccion);
    EXPECT_EQ(p.aparato, "Altavoces");
    // The provisional 70 wins over the record's 62 while both exist.
    EXPECT_EQ(p.pasoAltosHz, 70.0);
    EXPECT_EQ(p.medido, registro.medido);
    EXPECT_EQ(p.posiciones, 4);
    EXPECT_EQ(p.antes, 8.5);
    EXPECT_EQ(p.despues, 2.5);
    EXPECT_FALSE(p.rango.has_value());
    EXPECT_FALSE(p.fuente.has_value());
    EXPECT_FALSE(facade->pasoAltosProvisional().has_value());
    EXPECT_DOUBLE_EQ(facade->pasoAltosHz(), 70.0);  // now from the adopted preset
    EXPECT_EQ(facade->presetActual(), p);
    EXPECT_EQ(facade->origen(), OrigenDelPerfil::recienGuardado());
    EXPECT_EQ(almacen->curvasPorAparato().at(kAltavoces), registro);
    EXPECT_EQ(almacen->basesDeSalida().at(kAltavoces).ultimoPerfilId, p.id.texto());
}

TEST_F(ZunarFacadeMedicionesPrueba, ElNombreDeLaMedicionYElPasoAltosDelRegistro) {
    arrancar();
    // Spaces and tabs are trimmed and line breaks are kept. A name with nothing left becomes the
    // output's name.
    const std::pair<std::string, std::string> casos[] = {
        {" \t ", "Altavoces"},
        {"\nSala", "\nSala"},
        {"Sala ", "Sala"},
    };
    for (const auto& [dado, nombre] : casos) {
        aplicarLoMedido(kAltavoces, 70);
        facade->fijarPasoAltosProvisional(std::nullopt);  // none under review: the record's
        facade->guardarMedicion(dado);
        EXPECT_EQ(almacen->presets().back().nombre, nombre);
        EXPECT_EQ(almacen->presets().back().pasoAltosHz, 62.0);
    }
}

TEST_F(ZunarFacadeMedicionesPrueba, SinRegistroOSinLaSalidaEnLaListaNoHaceNada) {
    arrancar();
    ContadorDeGuardados contador(baul->archivo());
    struct Caso {
        const char* que;
        std::function<void()> preparar;
    };
    // The cases share one facade and run in this order. The last one must stay last, because it
    // leaves "Otra" as the selected output.
    const Caso casos[] = {
        {"sin registro", [] {}},
        {"descartado", [&] {
             aplicarLoMedido(kAltavoces, 70);
             descartarLoMedido(kAltavoces);
         }},
        {"una salida que no está en la lista", [&] {
             aplicarLoMedido(kAltavoces, 70);
             facade->fijarSalida("Otra");
         }},
    };
    for (const auto& c : casos) {
        c.preparar();
        EXPECT_FALSE(facade->medicionDeLaSalida().has_value()) << c.que;
        const auto perfil = facade->perfil();
        // Reading the counter also resets it, so saves made by the preparation are not charged to
        // guardarMedicion.
        contador.cuantos();
        facade->guardarMedicion("Sala");
        EXPECT_EQ(contador.cuantos(), 0u) << c.que;
        EXPECT_TRUE(almacen->presets().empty()) << c.que;
        EXPECT_EQ(facade->perfil(), perfil) << c.que;
    }
}

TEST_F(ZunarFacadeMedicionesPrueba, SinCoordinadorLaMuestraSoloSiSeFuerza) {
    // No arrancar() here, so the forced flag alone decides whether a measurement shows. The sample
    // takes its name from the current output.
    facade->fijarMedidoALaFuerza(false);
    EXPECT_FALSE(facade->medicionDeLaSalida().has_value());
    facade->guardarMedicion("Sala");
    EXPECT_TRUE(almacen->presets().empty());
    facade->fijarMedidoALaFuerza(true);
    ASSERT_TRUE(facade->medicionDeLaSalida().has_value());
    EXPECT_EQ(facade->medicionDeLaSalida()->pasoAltosHz, 62.0);
    EXPECT_EQ(facade->medicionDeLaSalida()->nombre, facade->salida());
}

TEST_F(ZunarFacadeMedicionesPrueba, AdoptarTomaElRangoDelTexto) {
    // A missing text and an unknown one such as "raro" both end as Rango::sin.
    const std::pair<std::optional<std::string>, Rango> casos[] = {
        {"noche", Rango::noche}, {"suave", Rango::suave}, {std::nullopt, Rango::sin}, {"raro", Rango::sin}};
    for (const auto& [texto, rango] : casos) {
        Almacen::Preset p;
        p.nombre = "P";
        p.ganancias = std::vector<double>(32, 1.5);
        p.rango = texto;
        facade->fijarMargenManual(-3.0);
        // Set on every pass, otherwise recienGuardado could be left over from the pass before.
        facade->fijarOrigen(OrigenDelPerfil::aMano());
        facade->adoptar(p);
        EXPECT_EQ(facade->rango(), rango);
        EXPECT_EQ(facade->perfil(), ZunarFacade::comoPerfil(p));
        EXPECT_EQ(facade->ganancias(), p.ganancias);
        EXPECT_EQ(facade->origen(), OrigenDelPerfil::recienGuardado());
        EXPECT_EQ(facade->margenManual(), -3.0);  // left alone
    }
}

}  // namespace
}  // namespace zunar::pruebas
