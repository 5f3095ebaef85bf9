/*
 * Checks helpers that turn an audio status into words, read lists and texts from an object's
 * properties, and watch a property for changes. The tests set properties and faults on the
 * simulated system `sim`, which the fixture supplies, and read the outcome through CA. Failed
 * reads surface as an empty list or nullopt. Change notices arrive on a queue, so the test waits
 * for that queue before it looks.
 */
#include "Nucleo/CA.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>
#include <mutex>

#include "Plataforma/Audio/SistemaDeAudioDePrueba.h"

namespace zunar::pruebas {
namespace {

using Id = SistemaDeAudio::IdDeObjeto;
constexpr Id sistema = SistemaDeAudio::objetoDelSistema;

class AyudasCA : public ConSistemaDeAudio {};

// A status reads as words: the audio system's own, or the Linux error's text; never as a
// four-character rendering of the number.
TEST_F(AyudasCA, ExplicarUnEstado) {
    // The sign and the size pick the wording. -50 is a Linux error number negated, so strerror(50)
    // explains it; -10851 lies beyond those and 1 is positive, so both stay as numbers. "fmt "
    // packs to 0x666d7420, which is 1718449184.
    const struct {
        std::int32_t estado;
        std::string texto;
    } casos[] = {
        {0, "ok"},
        {SistemaDeAudio::nope, "no permitido"},
        {SistemaDeAudio::quien, "el objeto no tiene esa propiedad"},
        {SistemaDeAudio::objetoMalo, "el objeto no existe"},
        {SistemaDeAudio::detenido, "el servicio de audio no está en marcha"},
        {-EPERM, std::strerror(EPERM)},
        {-EINVAL, std::strerror(EINVAL)},
        {-50, std::strerror(50)},
        {-10851, "error -10851"},
        {static_cast<std::int32_t>(codigo("fmt ")), "error 1718449184"},
        {1, "error 1"},
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(CA::explicar(caso.estado), caso.texto) << caso.estado;
        EXPECT_EQ(CA::explicar(caso.estado).find('\''), std::string::npos) << caso.estado;
    }
}

TEST_F(AyudasCA, ListaLeeElementosEnteros) {
    const Id altavoces = sim->aparatoDeUID("zunar.sim.altavoces");
    const SistemaDeAudio::Direccion d{codigo("dev#")};
    EXPECT_EQ(CA::lista(sistema, d).size(), 3u);
    sim->fijarPropiedad(altavoces, d, {1, 0, 0, 0, 2, 0, 0});
    EXPECT_EQ(CA::lista(altavoces, d), std::vector<std::uint32_t>{1}) << "7 bytes hold one element";
    sim->fijarPropiedad(altavoces, d, {1, 0, 0});
    EXPECT_TRUE(CA::lista(altavoces, d).empty()) << "under one element";
    sim->fijarPropiedad(altavoces, d, {});
    EXPECT_TRUE(CA::lista(altavoces, d).empty());
    EXPECT_TRUE(CA::lista(altavoces, {codigo("zzzz")}).empty());
    EXPECT_TRUE(CA::lista(999, d).empty());
    // The injected fault is spent by one failed read, as the next call returns three elements
    // again.
    sim->inyectar({SistemaDeAudioSimulado::Operacion::leer, SistemaDeAudio::nope, sistema, codigo("dev#"), 1, {}});
    EXPECT_TRUE(CA::lista(sistema, d).empty()) << "a failed read after a good size";
    EXPECT_EQ(CA::lista(sistema, d).size(), 3u);
}

TEST_F(AyudasCA, TextoDeUnNuloEsNinguno) {
    const Id altavoces = sim->aparatoDeUID("zunar.sim.altavoces");
    EXPECT_EQ(CA::texto(altavoces, {codigo("lnam")}), "Altavoces integrados");
    // A null Texto reads as nullopt and an empty one as an empty string, so callers can tell a
    // missing name from a blank one.
    sim->fijarTexto(altavoces, {codigo("lnam")}, SistemaDeAudio::Texto());
    EXPECT_EQ(CA::texto(altavoces, {codigo("lnam")}), std::nullopt);
    sim->fijarTexto(altavoces, {codigo("lnam")}, SistemaDeAudio::Texto(""));
    EXPECT_EQ(CA::texto(altavoces, {codigo("lnam")}), std::optional<std::string>(""));
    EXPECT_EQ(CA::texto(altavoces, {codigo("tran")}), std::nullopt) << "not a text";
    EXPECT_EQ(CA::texto(999, {codigo("lnam")}), std::nullopt);
}

TEST_F(AyudasCA, VigilarCorreEnLaColaYSeQuitaConElMismoOyente) {
    EXPECT_EQ(CA::cola().nombre(), "com.zunar.coreaudio");
    EXPECT_EQ(&CA::cola(), &CA::cola());
    std::atomic<int> veces{0};
    std::atomic<bool> enLaCola{false};
    const SistemaDeAudio::Direccion d{codigo("dOut")};
    CA::Vigia vigia{sistema, d, CA::vigilar(sistema, d, [&] {
                        enLaCola = CA::cola().enEstaCola();
                        ++veces;
                    })};
    sim->fijarSalidaPredeterminada("zunar.sim.audifonos-usb");
    // An empty synchronous job waits until the queue has run what was queued before it, so the
    // notice has been counted by the time veces is read.
    CA::cola().sincronico([] {});
    EXPECT_EQ(veces.load(), 1);
    EXPECT_TRUE(enLaCola.load());
    // The callback holds references to veces and enLaCola, so the watch must end before they go
    // out of scope.
    CA::dejarDeVigilar(vigia);
    sim->fijarSalidaPredeterminada("zunar.sim.altavoces");
    CA::cola().sincronico([] {});
    EXPECT_EQ(veces.load(), 1);
}

}  // namespace
}  // namespace zunar::pruebas
