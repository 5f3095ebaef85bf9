/*
 * Checks how SalidasDeAudio lists output devices, reads and sets their volume, announces changes
 * and picks an input for measuring, all against a simulated audio system. Each test describes its
 * devices in a Sim::Mundo and installs it, and only then calls the static queries or builds a
 * SalidasDeAudio, which reads the installed system as it is built. Later changes are made on the
 * simulator and reach the object some time afterwards: tests wait with esperarA for an expected
 * event and call asentar before checking that nothing more came. Signal handlers record into local
 * counters and vectors, and the assertions compare these.
 */
#include "Nucleo/SalidasDeAudio.h"
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "ApoyoDeDispositivos.h"
#include "Plataforma/Sonda.h"

namespace zunar {

// GoogleTest finds this through argument-dependent lookup when it prints a Salida, so it must stay
// in zunar, next to the type, and not move into the unnamed namespace below. The fields come out
// in the order used by the braced expected values, so a failure can be compared with the source by
// eye.
void PrintTo(const SalidasDeAudio::Salida& s, std::ostream* os) {
    *os << "{" << s.id << ", \"" << s.uid << "\", \"" << s.nombre << "\", \"" << s.clase << "\", " << crudo(s.icono)
        << ", " << s.canales << ", " << (s.esVirtual ? "virtual" : "real") << "}";
}

namespace {

using pruebas::asentar;
using pruebas::esperarA;
using Salida = SalidasDeAudio::Salida;
using Dir = SistemaDeAudio::Direccion;

// The codes have exactly four characters, which is why shorter ones such as "uid " and "usb "
// carry a trailing space throughout the tests.
const Dir kMute{codigo("mute"), SistemaDeAudio::alcanceSalida, 0};
const Dir kVirtual{codigo("vmvc"), SistemaDeAudio::alcanceSalida, 0};
// Element 0 is the main control of the device, 1 and up are its single channels. Which of them a
// device has is set per test through elementosDeVolumen, with volumenes holding one value for each
// in the same order.
Dir volumenEn(std::uint32_t elemento) { return {codigo("volm"), SistemaDeAudio::alcanceSalida, elemento}; }

// The read helpers go straight to the simulator and bypass SalidasDeAudio, so a test can tell what
// reached the device from what the object merely stored.
class SalidasDeAudioPrueba : public pruebas::ConSistemaSimulado {
protected:
    // Built-in speakers (default), USB headphones, a microphone and one of our own aggregates.
    Sim::Mundo mundoBasico() {
        // The order of the devices counts: tests change the speakers as aparatos[0] and compare
        // listed uids in this order.
        Sim::Mundo m;
        auto altavoces = aparato("altavoces", "Altavoces MacBook", "bltn", 2);
        auto auriculares = aparato("usb-auris", "Auriculares USB", "usb ", 2);
        // 0.3 differs from the 0.62 of the speakers, so a volume read after a change of output
        // shows which device it came from.
        auriculares.volumenes = {0.3f};
        // The last two arguments are output and input channels: 0 and 1 make a device that has no
        // output side at all.
        auto micro = aparato("micro", "Micrófono MacBook", "bltn", 0, 1);
        auto agregado = aparato("com.zunar.agregado.1234", "Zunar", "grup", 2);
        m.aparatos = {altavoces, auriculares, micro, agregado};
        m.salidaPredeterminada = "altavoces";
        m.procesos.clear();
        return m;
    }

    // The start value -1 is no possible volume, so a failed read cannot pass for a real one. The
    // check is an EXPECT because the ASSERT macros return without a value and do not compile in a
    // function that returns something.
    float leerFloat(const char* uid, const Dir& d) {
        float v = -1;
        EXPECT_EQ(sim().leerValor(sim().aparatoDeUID(uid), d, v), SistemaDeAudio::ok);
        return v;
    }
    // 99 is neither muted (1) nor unmuted (0), so a read that leaves the variable alone fails the
    // comparison as well.
    std::uint32_t leerMute(const char* uid) {
        std::uint32_t v = 99;
        EXPECT_EQ(sim().leerValor(sim().aparatoDeUID(uid), kMute, v), SistemaDeAudio::ok);
        return v;
    }
    // Keeps order and duplicates, so comparing the result checks the sequence of a list and not
    // just its members.
    static std::vector<std::string> uids(const std::vector<Salida>& lista) {
        std::vector<std::string> r;
        for (const auto& s : lista) r.push_back(s.uid);
        return r;
    }
};

// Being an aggregate is not what hides a device: a "grup" device with another uid is described as
// a virtual output in the test of classes and icons. Here the aggregate is left out of the lists
// while id() still resolves its uid.
TEST_F(SalidasDeAudioPrueba, EnumerarDescribeLasSalidasSinAgregadosPropios) {
    auto& s = instalar(mundoBasico());
    const auto lista = SalidasDeAudio::enumerar();
    // An ASSERT, because the next checks index the list and would read past its end if it were
    // shorter.
    ASSERT_EQ(uids(lista), (std::vector<std::string>{"altavoces", "usb-auris"}));
    EXPECT_EQ(lista[0], (Salida{s.aparatoDeUID("altavoces"), "altavoces", "Altavoces MacBook", "Integrada", Icono::lap,
                                2, false}));
    // The word "Auriculares" in the name does not give the headphones icon; this device keeps the
    // icon of its USB transport.
    EXPECT_EQ(lista[1],
              (Salida{s.aparatoDeUID("usb-auris"), "usb-auris", "Auriculares USB", "USB", Icono::spk, 2, false}));

    // The own aggregate is neither an output nor an input, but it can still be found by UID.
    const auto agregado = s.aparatoDeUID("com.zunar.agregado.1234");
    EXPECT_EQ(SalidasDeAudio::describir(agregado), std::nullopt);
    EXPECT_EQ(SalidasDeAudio::id("com.zunar.agregado.1234"), agregado);
    EXPECT_EQ(SalidasDeAudio::id("usb-auris"), s.aparatoDeUID("usb-auris"));
    EXPECT_EQ(SalidasDeAudio::id("no-existe"), std::nullopt);

    // A microphone is not an output.
    EXPECT_EQ(SalidasDeAudio::describir(s.aparatoDeUID("micro")), std::nullopt);
    const auto entradas = SalidasDeAudio::entradas();
    ASSERT_EQ(uids(entradas), (std::vector<std::string>{"micro"}));
    EXPECT_EQ(entradas[0],
              (Salida{s.aparatoDeUID("micro"), "micro", "Micrófono MacBook", "Integrada", Icono::mic, 1, false}));
    EXPECT_EQ(SalidasDeAudio::describirEntrada(s.aparatoDeUID("altavoces")), std::nullopt);
}

// Same rule as above, but for an aggregate made by crearAgregado while the system runs instead of
// one that was in the world from the start.
TEST_F(SalidasDeAudioPrueba, UnAgregadoPropioDeVerdadNoSeLista) {
    auto& s = instalar(mundoBasico());
    // A braced list of pairs that start with a string becomes a JSON object. json::array is
    // spelled out for "subdevices" so that the value stays an array holding one object, and for
    // "taps" so that it is an empty array and not null.
    nlohmann::json descripcion = {
        {"name", "Zunar"},
        {"uid", "com.zunar.agregado.real"},
        {"master", "altavoces"},
        {"private", 1},
        {"stacked", 0},
        {"tapautostart", 1},
        {"subdevices", nlohmann::json::array({{{"uid", "altavoces"}}})},
        {"taps", nlohmann::json::array()},
    };
    SistemaDeAudio::IdDeObjeto agregado = 0;
    ASSERT_EQ(s.crearAgregado(descripcion, agregado), SistemaDeAudio::ok);
    EXPECT_EQ(uids(SalidasDeAudio::enumerar()), (std::vector<std::string>{"altavoces", "usb-auris"}));
    EXPECT_EQ(SalidasDeAudio::id("com.zunar.agregado.real"), agregado);
    EXPECT_EQ(s.destruirAgregado(agregado), SistemaDeAudio::ok);
}

// Transport decides clase and esVirtual, and also the icon unless the name points to headphones.
// "Mis AirPods" over "hdmi" therefore keeps the class HDMI but shows hp where "Televisor" shows
// mon.
TEST_F(SalidasDeAudioPrueba, ClaseIconoYVirtualPorTransporteYNombre) {
    struct Caso {
        const char* transporte;
        std::string nombre;
        std::string clase;
        Icono icono;
        bool esVirtual;
    };
    // Class and virtual flag are decided separately: "fgrp" has no class of its own and falls back
    // to "Salida", yet counts as virtual, while "pci " falls back to the same class and is real.
    // "AUDÍFONOS" has an accented capital, which lowering only ASCII letters would leave as it is.
    const Caso casos[] = {
        {"airp", "Salón", "AirPlay", Icono::spk, false},
        {"blue", "Altavoz BT", "Bluetooth", Icono::hp, false},
        {"blea", "Altavoz LE", "Bluetooth", Icono::hp, false},
        {"bltn", "Altavoces", "Integrada", Icono::lap, false},
        {"dprt", "LG UltraFine", "DisplayPort", Icono::mon, false},
        {"hdmi", "Televisor", "HDMI", Icono::mon, false},
        {"thun", "Interfaz TB", "Thunderbolt", Icono::spk, false},
        {"usb ", "Interfaz USB", "USB", Icono::spk, false},
        {"grup", "Agregado", "Virtual", Icono::spk, true},
        {"virt", "BlackHole", "Virtual", Icono::spk, true},
        {"fgrp", "Automático", "Salida", Icono::spk, true},
        {"pci ", "Tarjeta", "Salida", Icono::spk, false},
        // The name decides headphones whatever the transport, case-insensitively.
        {"usb ", "Beats Studio", "USB", Icono::hp, false},
        {"hdmi", "Mis AirPods", "HDMI", Icono::hp, false},
        {"bltn", "AUDÍFONOS", "Integrada", Icono::hp, false},
        {"virt", "Galaxy Buds", "Virtual", Icono::hp, true},
        {"airp", "Studio Headphones", "AirPlay", Icono::hp, false},
    };
    Sim::Mundo m;
    // The uid carries the row number, "d0", "d1" and so on, so the second loop can get from a row
    // to its device without relying on ids.
    for (std::size_t i = 0; i < std::size(casos); ++i) {
        m.aparatos.push_back(aparato("d" + std::to_string(i), casos[i].nombre, casos[i].transporte, 2));
    }
    auto& s = instalar(m);
    for (std::size_t i = 0; i < std::size(casos); ++i) {
        const auto salida = SalidasDeAudio::describir(s.aparatoDeUID("d" + std::to_string(i)));
        // Stops before the optional is dereferenced below; the streamed name tells which row
        // failed.
        ASSERT_TRUE(salida) << casos[i].nombre;
        EXPECT_EQ(salida->clase, casos[i].clase) << casos[i].nombre;
        EXPECT_EQ(salida->icono, casos[i].icono) << casos[i].nombre;
        EXPECT_EQ(salida->esVirtual, casos[i].esVirtual) << casos[i].nombre;
    }
}

// A property that cannot be read never hides the device as long as its channels can be counted.
// Each field falls back on its own: the uid to an empty text, the class to "Salida", the name to
// "Salida" for an output and "Micrófono" for an input.
TEST_F(SalidasDeAudioPrueba, PropiedadesIlegiblesTomanSusValoresPorDefecto) {
    Sim::Mundo m;
    m.aparatos = {aparato("a", "Mis AirPods", "blue", 2), aparato("b", "Altavoz", "usb ", 2),
                  aparato("m", "Micro", "usb ", 0, 2)};
    auto& s = instalar(m);
    // The ids are taken while every device still has its uid property, since b loses it a few
    // lines further down.
    const auto a = s.aparatoDeUID("a");
    const auto b = s.aparatoDeUID("b");
    const auto mic = s.aparatoDeUID("m");
    // An address given by its code alone takes the default scope and element of Direccion.
    s.quitarPropiedad(a, {codigo("tran")});
    s.quitarPropiedad(b, {codigo("tran")});
    s.quitarPropiedad(b, {codigo("uid ")});
    s.fijarTexto(b, {codigo("lnam")}, SistemaDeAudio::Texto());  // a null text
    s.quitarPropiedad(mic, {codigo("lnam")});

    // Without a transport the icon still comes from the name.
    EXPECT_EQ(SalidasDeAudio::describir(a), (Salida{a, "a", "Mis AirPods", "Salida", Icono::hp, 2, false}));
    EXPECT_EQ(SalidasDeAudio::describir(b), (Salida{b, "", "Salida", "Salida", Icono::spk, 2, false}));
    EXPECT_EQ(SalidasDeAudio::describirEntrada(mic), (Salida{mic, "m", "Micrófono", "USB", Icono::mic, 2, false}));
}

// Covers the three ways a stream configuration can turn out: several streams, a failed read and an
// empty answer. The last two both count as 0 channels, and a device with 0 output channels is no
// output.
TEST_F(SalidasDeAudioPrueba, CanalesSumanTodosLosFlujosYSinConfiguracionNoHaySalida) {
    Sim::Mundo m;
    m.aparatos = {aparato("multi", "Interfaz", "usb ", 2), aparato("rota", "Rota", "usb ", 2),
                  aparato("vacia", "Vacía", "usb ", 2)};
    auto& s = instalar(m);
    const auto multi = s.aparatoDeUID("multi");
    // Three streams of 2, 4 and 1 channels.
    std::vector<std::uint8_t> bytes(16);
    // Four 32-bit words fill the 16 bytes: first the number of streams, then the channels of each.
    // The total is 2 + 4 + 1 = 7, and the leading 3 must not be added to it.
    const std::uint32_t valores[] = {3, 2, 4, 1};
    std::memcpy(bytes.data(), valores, sizeof valores);
    s.fijarPropiedad(multi, {codigo("slay"), SistemaDeAudio::alcanceSalida, 0}, bytes);
    EXPECT_EQ(SalidasDeAudio::canalesDe(multi, SistemaDeAudio::alcanceSalida), 7);
    EXPECT_EQ(SalidasDeAudio::canalesDe(multi, SistemaDeAudio::alcanceEntrada), 0);

    const auto rota = s.aparatoDeUID("rota");
    s.inyectar(falla(Sim::Operacion::leer, rota, codigo("slay"), -1));
    // The property exists but holds no bytes, so there is not even a stream count to read.
    s.fijarPropiedad(s.aparatoDeUID("vacia"), {codigo("slay"), SistemaDeAudio::alcanceSalida, 0}, {});
    EXPECT_EQ(SalidasDeAudio::canalesDe(rota, SistemaDeAudio::alcanceSalida), 0);
    EXPECT_EQ(uids(SalidasDeAudio::enumerar()), (std::vector<std::string>{"multi"}));
    EXPECT_EQ(SalidasDeAudio::enumerar()[0].canales, 7);
    EXPECT_EQ(SalidasDeAudio::describir(rota), std::nullopt);
}

// Creating the object must not disturb the device. The volume it reads is the mean (0.25 + 0.75) /
// 2 = 0.5.
TEST_F(SalidasDeAudioPrueba, CrearLaListaLeeSinEscribirYAnunciaLaListaAlLlegar) {
    auto m = mundoBasico();
    m.aparatos[0].elementosDeVolumen = {1, 2};
    m.aparatos[0].volumenes = {0.25f, 0.75f};
    m.aparatos[0].silenciado = true;
    instalar(m);

    SalidasDeAudio salidas;
    // The default output and its volume are read at once; the list comes later.
    EXPECT_EQ(salidas.actual(), sim().aparatoDeUID("altavoces"));
    EXPECT_NEAR(salidas.volumen(), 0.5, 1e-6);
    EXPECT_TRUE(salidas.puedeAjustarVolumen());
    // Connecting after the constructor is early enough for the first list, because that arrives
    // later and not during construction.
    int avisosDeLista = 0;
    std::vector<std::optional<Salida>> anunciadas;
    QObject::connect(&salidas, &SalidasDeAudio::salidasCambiadas, [&] { ++avisosDeLista; });
    QObject::connect(&salidas, &SalidasDeAudio::salidaAnunciada,
                     [&](std::optional<Salida> s) { anunciadas.push_back(s); });
    ASSERT_TRUE(esperarA([&] { return avisosDeLista == 1; }));
    asentar();
    EXPECT_EQ(uids(salidas.salidas()), (std::vector<std::string>{"altavoces", "usb-auris"}));
    EXPECT_TRUE(anunciadas.empty());  // the output in use at start is not announced
    // Unequal channels are what makes a write visible: sending the mean back would have left 0.5
    // on both, and setting a volume above 0 would also have cleared the mute.
    EXPECT_EQ(leerFloat("altavoces", volumenEn(1)), 0.25f);
    EXPECT_EQ(leerFloat("altavoces", volumenEn(2)), 0.75f);
    EXPECT_EQ(leerMute("altavoces"), 1u);
}

// Three announcements are expected in all: the first list, the television plugged in and the
// television gone.
TEST_F(SalidasDeAudioPrueba, EnchufarYDesenchufarAnuncianLaLista) {
    auto& s = instalar(mundoBasico());
    SalidasDeAudio salidas;
    // Two handlers sit on the same signal and must both run each time it is emitted, so the
    // counters have to be equal at the end.
    int avisos = 0;
    int senales = 0;
    QObject::connect(&salidas, &SalidasDeAudio::salidasCambiadas, [&] { ++avisos; });
    QObject::connect(&salidas, &SalidasDeAudio::salidasCambiadas, [&] { ++senales; });
    ASSERT_TRUE(esperarA([&] { return avisos == 1; }));

    const auto hdmi = s.enchufar(aparato("tele", "Televisor", "hdmi", 2));
    ASSERT_TRUE(esperarA([&] { return avisos == 2; }));
    EXPECT_EQ(uids(salidas.salidas()), (std::vector<std::string>{"altavoces", "usb-auris", "tele"}));
    EXPECT_EQ(salidas.salidas().back().id, hdmi);
    EXPECT_EQ(salidas.salidas().back().icono, Icono::mon);

    // Neither another of our aggregates nor a microphone changes the list.
    s.enchufar(aparato("com.zunar.agregado.otro", "Zunar", "grup", 2));
    s.enchufar(aparato("micro2", "Micro USB", "usb ", 0, 1));
    asentar();
    EXPECT_EQ(avisos, 2);

    ASSERT_TRUE(s.desenchufar("tele"));
    ASSERT_TRUE(esperarA([&] { return avisos == 3; }));
    EXPECT_EQ(uids(salidas.salidas()), (std::vector<std::string>{"altavoces", "usb-auris"}));
    salidas.refrescar();
    asentar();
    EXPECT_EQ(avisos, 3);  // a refresh that finds nothing new announces nothing
    EXPECT_EQ(senales, avisos);
}

// Whoever receives salidaAnunciada may read actual() and volumen() straight away, so both must
// already belong to the new device when it is emitted. The recorded order and the checks inside
// the handler hold that rule.
TEST_F(SalidasDeAudioPrueba, CambioDePredeterminadaPublicaTodoAntesDeAnunciar) {
    auto& s = instalar(mundoBasico());
    SalidasDeAudio salidas;
    std::vector<std::string> orden;
    std::vector<std::optional<Salida>> anunciadas;
    QObject::connect(&salidas, &SalidasDeAudio::salidasCambiadas, [&] { orden.push_back("lista"); });
    // std::to_string writes six decimals, so 0.3 gives "0.300000" and the first four characters
    // are "0.30". That also hides the small difference left by the single-precision value of the
    // device.
    QObject::connect(&salidas, &SalidasDeAudio::volumenDelAparatoCambiado,
                     [&](double v) { orden.push_back("volumen " + std::to_string(v).substr(0, 4)); });
    QObject::connect(&salidas, &SalidasDeAudio::puedeAjustarVolumenCambiado, [&] { orden.push_back("capacidad"); });
    QObject::connect(&salidas, &SalidasDeAudio::salidaAnunciada, [&](std::optional<Salida> salida) {
        orden.push_back("salida");
        anunciadas.push_back(salida);
        // By now the volume listeners sit on the new device and its volume is in place.
        EXPECT_EQ(salidas.actual(), salida ? salida->id : 0);
        // Holds for the headphones alone. Another change of default added to this test would run
        // the same check with its own volume and fail here.
        EXPECT_NEAR(salidas.volumen(), 0.3, 1e-6);
    });
    // The first list has to be in before the default changes; that puts "lista" at the front of
    // the order and lets the new device be found in it.
    ASSERT_TRUE(esperarA([&] { return orden.size() == 1; }));

    ASSERT_TRUE(s.fijarSalidaPredeterminada("usb-auris"));
    ASSERT_TRUE(esperarA([&] { return anunciadas.size() == 1; }));
    asentar();
    // "capacidad" is missing on purpose: the volume can be set on both devices, so that property
    // does not change.
    EXPECT_EQ(orden, (std::vector<std::string>{"lista", "volumen 0.30", "salida"}));
    ASSERT_TRUE(anunciadas[0]);
    EXPECT_EQ(anunciadas[0]->uid, "usb-auris");

    // The new device's volume is watched, the old one's no longer.
    s.fijarVolumenDelAparato("altavoces", 0, 0.9f);
    asentar();
    EXPECT_NEAR(salidas.volumen(), 0.3, 1e-6);
    s.fijarVolumenDelAparato("usb-auris", 0, 0.8f);
    ASSERT_TRUE(esperarA([&] { return std::abs(salidas.volumen() - 0.8) < 1e-6; }));
}

// An announcement without a value means that the default device is not among the listed outputs,
// not that there is none: actual() still returns the id of the aggregate.
TEST_F(SalidasDeAudioPrueba, PredeterminadaQueNoEstaEnLaListaSeAnunciaComoNinguna) {
    auto& s = instalar(mundoBasico());
    SalidasDeAudio salidas;
    std::vector<std::optional<Salida>> anunciadas;
    QObject::connect(&salidas, &SalidasDeAudio::salidaAnunciada,
                     [&](std::optional<Salida> salida) { anunciadas.push_back(salida); });
    asentar();
    ASSERT_TRUE(s.fijarSalidaPredeterminada("com.zunar.agregado.1234"));
    ASSERT_TRUE(esperarA([&] { return anunciadas.size() == 1; }));
    EXPECT_EQ(anunciadas[0], std::nullopt);
    EXPECT_EQ(salidas.actual(), s.aparatoDeUID("com.zunar.agregado.1234"));
}

// The simulator chooses the next default, so the test does not name it. It only requires that it
// is not the device that left and that actual() agrees with the announcement.
TEST_F(SalidasDeAudioPrueba, DesenchufarLaPredeterminadaAnunciaLaNueva) {
    auto& s = instalar(mundoBasico());
    SalidasDeAudio salidas;
    std::vector<std::optional<Salida>> anunciadas;
    QObject::connect(&salidas, &SalidasDeAudio::salidaAnunciada,
                     [&](std::optional<Salida> salida) { anunciadas.push_back(salida); });
    asentar();
    ASSERT_TRUE(s.desenchufar("altavoces"));
    ASSERT_TRUE(esperarA([&] { return anunciadas.size() == 1; }));
    ASSERT_TRUE(anunciadas[0]);
    EXPECT_NE(anunciadas[0]->uid, "altavoces");
    EXPECT_EQ(salidas.actual(), anunciadas[0]->id);
    EXPECT_EQ(std::count_if(salidas.salidas().begin(), salidas.salidas().end(),
                            [](const Salida& x) { return x.uid == "altavoces"; }),
              0);
}

// Channels at 0.5 and 0.7 read as 0.6. Setting 0.8 writes 0.8 to both, so a difference in balance
// between them does not survive a write.
TEST_F(SalidasDeAudioPrueba, VolumenDeCanalesEsLaMediaYEscribirLosIguala) {
    auto m = mundoBasico();
    m.aparatos[0].elementosDeVolumen = {1, 2};
    m.aparatos[0].volumenes = {0.5f, 0.7f};
    auto& s = instalar(m);
    const auto altavoces = s.aparatoDeUID("altavoces");
    EXPECT_EQ(SalidasDeAudio::dondeEstaElVolumen(altavoces), (std::vector<Dir>{volumenEn(1), volumenEn(2)}));
    // Id 0 stands for no device, and the answer is an empty list instead of an error.
    EXPECT_TRUE(SalidasDeAudio::dondeEstaElVolumen(0).empty());
    // The mean is taken in single precision.
    EXPECT_EQ(SalidasDeAudio::volumenDe(altavoces), static_cast<double>((0.5f + 0.7f) / 2.0f));

    SalidasDeAudio salidas;
    asentar();
    EXPECT_NEAR(salidas.volumen(), 0.6, 1e-6);
    salidas.fijarVolumen(0.8);
    asentar();
    EXPECT_EQ(leerFloat("altavoces", volumenEn(1)), 0.8f);
    EXPECT_EQ(leerFloat("altavoces", volumenEn(2)), 0.8f);
    EXPECT_NEAR(salidas.volumen(), 0.8, 1e-6);
}

// The main element has the same weight as a channel: (0.9 + 0.3 + 0.6) / 3 = 0.6.
TEST_F(SalidasDeAudioPrueba, ElElementoPrincipalYLosCanalesPromedianJuntos) {
    auto m = mundoBasico();
    m.aparatos[0].elementosDeVolumen = {0, 1, 2};
    m.aparatos[0].volumenes = {0.9f, 0.3f, 0.6f};
    auto& s = instalar(m);
    EXPECT_EQ(SalidasDeAudio::volumenDe(s.aparatoDeUID("altavoces")), static_cast<double>((0.9f + 0.3f + 0.6f) / 3.0f));
    // A channel element that cannot be read is left out of the mean.
    s.inyectar(falla(Sim::Operacion::leer, s.aparatoDeUID("altavoces"), codigo("volm"), 1));
    const auto leido = SalidasDeAudio::volumenDe(s.aparatoDeUID("altavoces"));
    ASSERT_TRUE(leido);
    // The value missing here is the 0.9 of element 0. The sum is divided by the two elements that
    // were read, giving 0.45; dividing by all three would give 0.3.
    EXPECT_EQ(*leido, static_cast<double>((0.3f + 0.6f) / 2.0f));
}

// The limit applies before anything is stored, announced or sent, so object, listeners and device
// see the same value: 1.4 becomes 1.0 and -0.2 becomes 0.0.
TEST_F(SalidasDeAudioPrueba, VolumenFueraDeRangoSeLimitaAntesDeGuardarYEnviar) {
    auto m = mundoBasico();
    m.aparatos[0].silenciado = true;
    instalar(m);
    SalidasDeAudio salidas;
    asentar();
    std::vector<double> avisados;
    QObject::connect(&salidas, &SalidasDeAudio::volumenCambiado, [&](double v) { avisados.push_back(v); });

    salidas.fijarVolumen(1.4);
    asentar();
    EXPECT_EQ(salidas.volumen(), 1.0);
    EXPECT_EQ(leerFloat("altavoces", volumenEn(0)), 1.0f);
    EXPECT_EQ(leerMute("altavoces"), 0u);  // a volume above 0 unmutes

    // Muted again by hand, because the call before cleared the mute and the case of volume 0 needs
    // one to leave alone.
    sim().escribirValor(sim().aparatoDeUID("altavoces"), kMute, std::uint32_t{1});
    asentar();
    salidas.fijarVolumen(-0.2);
    asentar();
    EXPECT_EQ(salidas.volumen(), 0.0);
    EXPECT_EQ(leerFloat("altavoces", volumenEn(0)), 0.0f);
    EXPECT_EQ(leerMute("altavoces"), 1u);  // 0 leaves the mute alone

    salidas.fijarVolumen(0.3);
    asentar();
    EXPECT_EQ(leerFloat("altavoces", volumenEn(0)), 0.3f);
    EXPECT_EQ(leerMute("altavoces"), 0u);

    // Not a number is no volume: nothing stored, nothing sent.
    salidas.fijarVolumen(std::nan(""));
    asentar();
    // The tolerance is tight on purpose. The device holds 0.3 in single precision, about
    // 0.000000012 above the double, so this would fail if the value coming back from the device
    // replaced the stored one.
    EXPECT_NEAR(salidas.volumen(), 0.3, 1e-9);
    EXPECT_EQ(leerFloat("altavoces", volumenEn(0)), 0.3f);
    // Three entries for four calls: the one with NaN announces nothing. The values are compared
    // exactly, as the doubles that were passed in or limited.
    EXPECT_EQ(avisados, (std::vector<double>{1.0, 0.0, 0.3}));
}

// Storing and sending have different conditions: each valid value is kept, but a step as small as
// 0.0004 does not go out to the device.
TEST_F(SalidasDeAudioPrueba, PasosDiminutosNoSeEscriben) {
    instalar(mundoBasico());
    SalidasDeAudio salidas;
    asentar();
    ASSERT_NEAR(salidas.volumen(), 0.62, 1e-6);
    // Taken from the object and not written as 0.62, because it comes from a single-precision
    // value and the exact comparison below would not match the double literal.
    const double inicial = salidas.volumen();
    salidas.fijarVolumen(inicial + 0.0004);
    asentar();
    EXPECT_EQ(salidas.volumen(), inicial + 0.0004);          // stored
    EXPECT_EQ(leerFloat("altavoces", volumenEn(0)), 0.62f);  // but not sent
}

// A change that comes from the device must only flow inwards. Writing the mean back would
// overwrite the single channels.
TEST_F(SalidasDeAudioPrueba, CambiosDelAparatoSeGuardanSinDevolverlos) {
    auto m = mundoBasico();
    m.aparatos[0].elementosDeVolumen = {1, 2};
    m.aparatos[0].volumenes = {0.5f, 0.5f};
    auto& s = instalar(m);
    SalidasDeAudio salidas;
    std::vector<double> anunciados;
    QObject::connect(&salidas, &SalidasDeAudio::volumenDelAparatoCambiado, [&](double v) { anunciados.push_back(v); });
    asentar();

    // Element 1 moves by 0.0008: the mean by 0.0004, too little to count.
    s.fijarVolumenDelAparato("altavoces", 1, 0.5008f);
    asentar();
    // Unlike a small step through fijarVolumen, a small change from the device is not even stored:
    // the volume is still exactly 0.5, not 0.5004.
    EXPECT_EQ(salidas.volumen(), 0.5);
    EXPECT_TRUE(anunciados.empty());

    // Element 1 to 0.502: the mean moves by 0.001; stored and announced, and not written back,
    // or the two elements would have been made equal.
    s.fijarVolumenDelAparato("altavoces", 1, 0.502f);
    ASSERT_TRUE(esperarA([&] { return anunciados.size() == 1; }));
    asentar();
    // Worked out in float and widened afterwards, in the same way as the mean, so that exact
    // equality can be asked for.
    const double esperado = static_cast<double>((0.502f + 0.5f) / 2.0f);
    EXPECT_EQ(anunciados[0], esperado);
    EXPECT_EQ(salidas.volumen(), esperado);
    EXPECT_EQ(leerFloat("altavoces", volumenEn(1)), 0.502f);
    EXPECT_EQ(leerFloat("altavoces", volumenEn(2)), 0.5f);

    // A mute change re-reads the volume too (nothing moved, so nothing is announced).
    sim().escribirValor(sim().aparatoDeUID("altavoces"), kMute, std::uint32_t{1});
    asentar();
    EXPECT_EQ(anunciados.size(), 1u);
}

// An empty dondeEstaElVolumen does not mean that the volume cannot be set. Without element
// controls, reading and writing go through the virtual volume instead, and puedeAjustarVolumen
// stays true.
TEST_F(SalidasDeAudioPrueba, SoloVolumenVirtualSeLeeYEscribePeroNoSeVigila) {
    auto m = mundoBasico();
    m.aparatos[0].elementosDeVolumen = {};
    m.aparatos[0].volumenes = {};
    m.aparatos[0].volumenVirtual = 0.4f;
    m.aparatos[0].silenciado = true;
    auto& s = instalar(m);
    const auto altavoces = s.aparatoDeUID("altavoces");
    EXPECT_TRUE(SalidasDeAudio::dondeEstaElVolumen(altavoces).empty());
    EXPECT_EQ(SalidasDeAudio::volumenDe(altavoces), static_cast<double>(0.4f));

    SalidasDeAudio salidas;
    asentar();
    EXPECT_TRUE(salidas.puedeAjustarVolumen());
    EXPECT_NEAR(salidas.volumen(), 0.4, 1e-6);
    salidas.fijarVolumen(0.7);
    asentar();
    EXPECT_EQ(leerFloat("altavoces", kVirtual), 0.7f);
    EXPECT_EQ(leerMute("altavoces"), 1u);  // the mute is not touched through the virtual volume

    // Only the mute is watched here: a change of the virtual volume alone goes unnoticed.
    s.escribirValor(altavoces, kVirtual, 0.1f);
    asentar();
    EXPECT_NEAR(salidas.volumen(), 0.7, 1e-6);
}

// Two cases in one test, a default output without any volume control and a system without outputs.
// The inner block ends the first object before the second world is installed.
TEST_F(SalidasDeAudioPrueba, SinVolumenNiPredeterminada) {
    auto m = mundoBasico();
    m.aparatos[0].elementosDeVolumen = {};
    m.aparatos[0].volumenes = {};
    auto& s = instalar(m);
    {
        SalidasDeAudio salidas;
        int capacidad = 0;
        QObject::connect(&salidas, &SalidasDeAudio::puedeAjustarVolumenCambiado, [&] { ++capacidad; });
        asentar();
        EXPECT_FALSE(salidas.puedeAjustarVolumen());
        EXPECT_NEAR(salidas.volumen(), 0.62, 1e-12);  // the initial value stays
        // Starting without the ability to set the volume is no change, so the signal first comes
        // with the move to the headphones.
        EXPECT_EQ(capacidad, 0);
        ASSERT_TRUE(s.fijarSalidaPredeterminada("usb-auris"));
        ASSERT_TRUE(esperarA([&] { return capacidad == 1; }));
        EXPECT_TRUE(salidas.puedeAjustarVolumen());
    }

    // No output at all: no default, nothing to read or write, nothing announced.
    Sim::Mundo vacio;
    vacio.aparatos = {aparato("m", "Micro", "usb ", 0, 1)};
    instalar(vacio);
    SalidasDeAudio salidas;
    int anuncios = 0;
    QObject::connect(&salidas, &SalidasDeAudio::salidaAnunciada, [&](std::optional<Salida>) { ++anuncios; });
    asentar();
    EXPECT_EQ(salidas.actual(), 0u);
    EXPECT_FALSE(salidas.puedeAjustarVolumen());
    EXPECT_TRUE(salidas.salidas().empty());
    // Must do no harm when there is no device to send the volume to.
    salidas.fijarVolumen(0.1);
    asentar();
    EXPECT_EQ(anuncios, 0);
}

// The outcome rests on a score by name and transport. A name that marks a measurement microphone
// wins over everything, even on a "virt" transport, and a camera scores low although it is
// connected by USB.
TEST_F(SalidasDeAudioPrueba, MejorEntradaParaMedir) {
    struct Caso {
        const char* que;
        std::vector<Sim::Aparato> entradas;
        std::optional<std::string> ganadora;
    };
    // Where two inputs compete without a tie, the expected winner stands second, so simply taking
    // the first one would fail those rows. In the tie the first has to win.
    const Caso casos[] = {
        {"sin entradas", {}, std::nullopt},
        {"micrófono de medida gana a todo",
         {aparato("usb", "Interfaz USB", "usb ", 0, 2), aparato("umik", "UMIK-1", "virt", 0, 1)},
         "umik"},
        {"USB gana a integrado",
         {aparato("int", "Micrófono MacBook", "bltn", 0, 1), aparato("usb", "Scarlett 2i2", "usb ", 0, 2)},
         "usb"},
        {"una cámara puntúa 10",
         {aparato("cam", "FaceTime HD Camera", "usb ", 0, 1), aparato("bt", "Auriculares", "blue", 0, 1)},
         "bt"},
        {"virtual puntúa 5",
         {aparato("virt", "BlackHole", "virt", 0, 2), aparato("cam", "Cámara Logitech", "usb ", 0, 1)},
         "cam"},
        {"empate: la primera",
         {aparato("a", "Interfaz A", "usb ", 0, 2), aparato("b", "Interfaz B", "usb ", 0, 2)},
         "a"},
        {"\"cam \" con espacio", {aparato("x", "Mi cam USB", "usb ", 0, 1), aparato("y", "Otro", "pci ", 0, 1)}, "y"},
    };
    for (const auto& caso : casos) {
        Sim::Mundo m;
        m.aparatos = caso.entradas;
        // An output goes into each world too, to show that it is not taken for an input; in the
        // row without inputs it is the only device and the result must still be empty.
        m.aparatos.push_back(aparato("salida", "Altavoces", "bltn", 2));
        instalar(m);
        const auto mejor = SalidasDeAudio::mejorEntrada();
        EXPECT_EQ(mejor ? std::optional<std::string>(mejor->uid) : std::nullopt, caso.ganadora) << caso.que;
    }
}

// With its transport, the USB interface would win as in the table above. Without it, the interface
// drops to the score of the Bluetooth one, and a tie keeps the earlier device.
TEST_F(SalidasDeAudioPrueba, MejorEntradaSinTransporteLegiblePuntua30) {
    Sim::Mundo m;
    m.aparatos = {aparato("bt", "Auriculares", "blue", 0, 1), aparato("x", "Interfaz", "usb ", 0, 1)};
    auto& s = instalar(m);
    s.quitarPropiedad(s.aparatoDeUID("x"), {codigo("tran")});
    // Both score 30 now: the first stays.
    EXPECT_EQ(SalidasDeAudio::mejorEntrada()->uid, "bt");
}

// The layout reported by the device is used only if it can be read and fits the number of channels
// asked for; otherwise the number alone decides.
TEST_F(SalidasDeAudioPrueba, RepartoDeUnaSalida) {
    Sim::Mundo m;
    auto cine = aparato("cine", "Receptor", "hdmi", 6);
    DisposicionDeCanales disposicion;
    disposicion.etiqueta = DisposicionDeCanales::usarMapaDeBits;
    // 0x3F has its six lowest bits set, one for each channel, which matches the six channels of
    // the device.
    disposicion.mapaDeBits = 0x3F;  // L R C LFE Ls Rs
    std::vector<std::uint8_t> bytes(sizeof disposicion);
    // The simulator stores properties as raw bytes, so the structure is copied as it lies in
    // memory.
    std::memcpy(bytes.data(), &disposicion, sizeof disposicion);
    cine.disposicion = bytes;
    m.aparatos = {cine, aparato("estereo", "Altavoces", "bltn", 2), aparato("ocho", "Interfaz", "usb ", 8)};
    auto& s = instalar(m);

    using G = GrupoDeCanales;
    const auto r51 = SalidasDeAudio::repartoDe(s.aparatoDeUID("cine"), 6);
    EXPECT_EQ(r51.porCanal,
              (std::vector<std::optional<G>>{G::izquierdo, G::derecho, G::centro, G::sub, G::traseros, G::traseros}));
    EXPECT_TRUE(r51.medido);
    EXPECT_EQ(r51.nombre(), "5.1");
    // The same layout on a count it does not match is ignored.
    EXPECT_EQ(SalidasDeAudio::repartoDe(s.aparatoDeUID("cine"), 8), RepartoDeCanales::porNumero(8));

    const auto r20 = SalidasDeAudio::repartoDe(s.aparatoDeUID("estereo"), 2);
    EXPECT_EQ(r20, RepartoDeCanales::estereo());
    EXPECT_EQ(SalidasDeAudio::repartoDe(s.aparatoDeUID("ocho"), 8).nombre(), "7.1");
    // Zero channels still give a usable result, plain stereo.
    EXPECT_EQ(SalidasDeAudio::repartoDe(s.aparatoDeUID("estereo"), 0), RepartoDeCanales::estereo());

    // An unreadable layout falls back to the count.
    s.inyectar(falla(Sim::Operacion::leer, s.aparatoDeUID("cine"), codigo("srnd"), -1));
    EXPECT_EQ(SalidasDeAudio::repartoDe(s.aparatoDeUID("cine"), 6), RepartoDeCanales::porNumero(6));
}

// Each listener that was added has to be removed again, both when the default moves to another
// device and when the object is destroyed. Adding a watched property changes the counts expected
// here.
TEST_F(SalidasDeAudioPrueba, LosVigiasSeQuitanAlMoverseYAlMorir) {
    auto m = mundoBasico();
    m.aparatos[0].elementosDeVolumen = {0, 1, 2};
    m.aparatos[0].volumenes = {0.5f, 0.5f, 0.5f};
    // Setting false is not the same as leaving it unset: it gives the speakers a mute control that
    // is off, and so a fifth listener. The headphones have none, which is why they come to 2.
    m.aparatos[0].silenciado = false;
    auto& s = instalar(m);
    const auto altavoces = s.aparatoDeUID("altavoces");
    const auto auris = s.aparatoDeUID("usb-auris");
    // Held by pointer so that the destruction can happen inside the counted call further down.
    auto salidas = std::make_unique<SalidasDeAudio>();
    asentar();
    // Three volume elements, the mute and the route (its data source) on the speakers; moving to
    // the headphones drops them all.
    const int quitados = contarLlamadas(Sim::Operacion::quitarOyente, altavoces, [&] {
        ASSERT_TRUE(s.fijarSalidaPredeterminada("usb-auris"));
        // The wait belongs inside the counted block: the listeners are dropped when the change is
        // handled, not when the default is set.
        ASSERT_TRUE(esperarA([&] { return salidas->actual() == auris; }));
    });
    EXPECT_EQ(quitados, 5);
    // At the end the list and default-output listeners go, and so do the headphones' volume and
    // route ones.
    EXPECT_EQ(contarLlamadas(
                  Sim::Operacion::quitarOyente, SistemaDeAudio::objetoDelSistema,
                  [&] { EXPECT_EQ(contarLlamadas(Sim::Operacion::quitarOyente, auris, [&] { salidas.reset(); }), 2); }),
              2);
}

// Fixes the text and order of the trace. It says 0 devices although the world has two outputs,
// because the list has not arrived yet within the life of this object.
TEST_F(SalidasDeAudioPrueba, RastroAlCrearse) {
    instalar(mundoBasico());
    Sonda::fijarRastreoDeLaSonda(true);
    testing::internal::CaptureStdout();
    { SalidasDeAudio salidas; }
    const std::string salida = testing::internal::GetCapturedStdout();
    // The switch is shared by the whole program, so it has to be off again before other tests run.
    Sonda::fijarRastreoDeLaSonda(false);
    EXPECT_EQ(salida,
              "      · salidas: refrescando\n"
              "      · salidas: 0 aparatos\n"
              "      · salidas: vigía de lista\n"
              "      · salidas: vigía de predeterminado\n");
}

// The counter lives outside the block, so a handler that ran too late would still show up in it.
TEST_F(SalidasDeAudioPrueba, DestruidaNadaLlegaYaASusAvisos) {
    auto& s = instalar(mundoBasico());
    int avisos = 0;
    {
        SalidasDeAudio salidas;
        QObject::connect(&salidas, &SalidasDeAudio::salidasCambiadas, [&] { ++avisos; });
        QObject::connect(&salidas, &SalidasDeAudio::salidaAnunciada, [&](std::optional<Salida>) { ++avisos; });
        QObject::connect(&salidas, &SalidasDeAudio::volumenDelAparatoCambiado, [&](double) { ++avisos; });
        // Changes in flight when the list goes away.
        s.enchufar(aparato("tele", "Televisor", "hdmi", 2));
        s.fijarSalidaPredeterminada("usb-auris");
    }
    // How many signals arrive before the end is left open, so the count at that point is the
    // reference and not 0. The three changes that follow would each set off one kind of signal if
    // something were still connected.
    const int alMorir = avisos;
    s.desenchufar("tele");
    s.fijarVolumenDelAparato("altavoces", 0, 0.1f);
    s.fijarSalidaPredeterminada("altavoces");
    asentar();
    EXPECT_EQ(avisos, alMorir);
}

// Tests replace the system while workers of the one before may still read it: each read holds the
// system it started on, so a replaced one is freed only after its last reader.
TEST_F(SalidasDeAudioPrueba, UnHiloLeeElVolumenMientrasOtroCambiaElSistema) {
    // The device read alone, keeping the least audio: building a system is mostly filling its sinks'
    // memory, which made the changes here too few in their time on a loaded machine.
    auto mundo = mundoBasico();
    // Only the headphones stay, whose single volume is 0.3, the value the reader expects on each
    // read.
    mundo.aparatos.erase(std::remove_if(mundo.aparatos.begin(), mundo.aparatos.end(),
                                        [](const auto& a) { return a.uid != "usb-auris"; }),
                         mundo.aparatos.end());
    mundo.salidaPredeterminada = "usb-auris";
    mundo.memoriaDelSumidero = 1;
    // The id comes from the first system and is used on all its replacements, so the same world
    // has to give the same ids each time; otherwise the reads would come back empty and count as
    // bad.
    const auto aparato = instalar(mundo).aparatoDeUID("usb-auris");
    std::atomic<bool> parar{false};
    std::atomic<int> lecturas{0};
    std::atomic<int> malas{0};
    // The thread only counts, and the results are checked after it has ended. Between here and the
    // join there must be no ASSERT: its early return would destroy a running std::thread, which
    // terminates the program.
    std::thread lector([&] {
        while (!parar.load()) {
            const auto volumen = SalidasDeAudio::volumenDe(aparato);
            if (!volumen || std::abs(*volumen - 0.3) > 1e-6) ++malas;
            ++lecturas;
        }
    });
    // Nothing else holds the replaced systems: each is freed as soon as the reader lets it go.
    int cambios = 0;
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Runs until both minimums are met, so that changes and reads really overlap on fast and slow
    // machines. At the time limit the loop ends and the checks below fail, instead of the test
    // hanging.
    while ((cambios < 200 || lecturas.load() < 2000) && std::chrono::steady_clock::now() < limite) {
        // Goes to SistemaDeAudio directly and keeps no pointer here, so the installed system is
        // held only by the installation and by reads in progress.
        SistemaDeAudio::instalar(std::make_shared<Sim>(mundo));
        ++cambios;
    }
    parar = true;
    lector.join();
    EXPECT_GE(cambios, 200);
    EXPECT_GE(lecturas.load(), 2000);
    EXPECT_EQ(malas.load(), 0);
}

}  // namespace
}  // namespace zunar
