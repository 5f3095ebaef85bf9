// The pink noise on a sink and the listener on a source that hears that sink: a loopback carries
// the sink's monitor into a virtual source, the way a microphone would hear the speakers.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Nucleo/Medicion/Medicion.h"
#include "Nucleo/RuidoYEscucha/EscuchaDelMicrofono.h"
#include "Nucleo/RuidoYEscucha/RuidoRosa.h"
#include "PipeWireDePrueba.h"

namespace zunar {
namespace {

using pruebas::ServidorPipeWire;

class RuidoYEscuchaEnPipeWire : public pruebas::ConPipeWire {
protected:
    void TearDown() override {
        for (pid_t p : {lazo, zumbador})
            if (p > 0) ServidorPipeWire::terminar(p);
        ConPipeWire::TearDown();
    }
    // A virtual source "microfono" fed from the speakers' monitor; 0 until the session manager has
    // linked the loopback's capture to that monitor too (on a loaded machine that came after the
    // source was listed, and the graph taken as the one before the test lacked those links).
    SistemaDeAudio::IdDeObjeto microfono() {
        lazo = servidor->lanzar({"pw-loopback", "--capture-props",
                                 "{ stream.capture.sink = true target.object = altavoces node.dont-reconnect = true }",
                                 "--playback-props",
                                 "{ media.class = Audio/Source node.name = microfono node.description = Micrófono }"});
        SistemaDeAudio::IdDeObjeto id = 0;
        if (!esperar([&] { return (id = sistema->aparatoDeUID("microfono")) != 0 && capturaEnlazada(); })) return 0;
        return id;
    }
    // Both channels of the loopback's capture stream are linked.
    bool capturaEnlazada() {
        const auto j = nlohmann::json::parse(servidor->volcado(), nullptr, false);
        if (!j.is_array()) return false;
        std::set<int> capturas;
        for (const auto& o : j)
            if (o.value("type", "").ends_with("Node") && o.contains("info") && o["info"].contains("props") &&
                o["info"]["props"].value("node.name", "").starts_with("input.pw-loopback"))
                capturas.insert(o.value("id", -1));
        int enlaces = 0;
        for (const auto& o : j)
            if (o.value("type", "").ends_with("Link") && o.contains("info") && o["info"].is_object() &&
                capturas.count(o["info"].value("input-node-id", -1)))
                ++enlaces;
        return enlaces >= 2;
    }
    // A virtual microphone as a desktop makes one: a null sink of the class Audio/Source/Virtual,
    // whose capture ports PipeWire flags as monitor ports, fed from the speakers' monitor.
    SistemaDeAudio::IdDeObjeto microfonoVirtual() {
        if (!servidor->ejecutar({"pw-cli", "create-node", "adapter",
                                 "{ factory.name = support.null-audio-sink node.name = microfono "
                                 "node.description = Micrófono media.class = Audio/Source/Virtual "
                                 "audio.position = [ FL FR ] object.linger = true }"}))
            return 0;
        SistemaDeAudio::IdDeObjeto id = 0;
        if (!esperar([&] { return (id = sistema->aparatoDeUID("microfono")) != 0; })) return 0;
        for (const std::string canal : {"FL", "FR"})
            if (!esperar([&] {
                    return servidor->ejecutar({"pw-link", "altavoces:monitor_" + canal, "microfono:input_" + canal});
                }, 10))
                return 0;
        return id;
    }
    pid_t lazo = -1;
    pid_t zumbador = -1;
};

TEST_F(RuidoYEscuchaEnPipeWire, ElMicrofonoOyeElRuidoRosaParejoEnLasBandas) {
    const auto mic = microfono();
    ASSERT_NE(mic, 0u);
    const auto altavoces = sistema->aparatoDeUID("altavoces");
    const auto antes = objetos();
    {
        RuidoRosa ruido;
        EscuchaDelMicrofono escucha;
        ASSERT_TRUE(ruido.arrancar(altavoces));
        const auto inicio = std::chrono::steady_clock::now();
        ASSERT_TRUE(escucha.arrancar(mic));
        ASSERT_TRUE(esperar([&] { return escucha.pico() > 0.001f; }, 10)) << escucha.vueltas() << " vueltas";
        const auto hastaElPico = std::chrono::steady_clock::now() - inicio;
        RecordProperty("ms_hasta_el_pico",
                       static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(hastaElPico).count()));
        EXPECT_EQ(escucha.muestreo(), 48000);

        // One window per 4096 new samples (four cycles of 1024), so the windows do not overlap.
        std::int64_t ultima = escucha.vueltas();
        ASSERT_TRUE(esperar([&] {
            if (escucha.vueltas() >= ultima + 4) {
                ultima = escucha.vueltas();
                escucha.acumular();
            }
            return escucha.cuantas() >= 40;
        }));
        const auto bandas = escucha.bandas();
        ASSERT_EQ(bandas.size(), 32u);
        double media = 0;
        for (int j = 10; j <= 28; ++j) media += bandas[static_cast<std::size_t>(j)] / 19;
        for (int j = 10; j <= 28; ++j) EXPECT_NEAR(bandas[static_cast<std::size_t>(j)], media, 2.0) << "banda " << j;
        EXPECT_GT(ruido.vueltas(), 0);

        ruido.parar();
        escucha.parar();
    }
    ASSERT_TRUE(esperar([&] { return objetos() == antes; }, 5)) << [&] {
        std::string t;
        for (const auto& o : objetos()) t += o + "\n";
        return t;
    }();
}

// A whole run of the measurement, its three positions, with the virtual microphone: it hears the
// pink noise in every band it measures.
TEST_F(RuidoYEscuchaEnPipeWire, UnaMedicionConUnMicrofonoVirtualOyeElRuidoRosa) {
    const auto mic = microfonoVirtual();
    ASSERT_NE(mic, 0u) << resumenDelGrafo();
    const auto altavoces = sistema->aparatoDeUID("altavoces");
    // The room is never digital silence (that is a microphone that sends nothing): a faint
    // 16-kHz hum plays on the speakers the whole time.
    const auto zumbido = servidor->carpeta() / "zumbido.wav";
    ASSERT_TRUE(ServidorPipeWire::escribirTono(zumbido, 16000, 120, 0.001));
    zumbador = servidor->lanzar({"pw-cat", "-p", "--target", "altavoces", zumbido.string()});
    Medicion medicion;
    // The user at the next position at once.
    QObject::connect(&medicion, &Medicion::estadoCambiado, [&](const Medicion::Estado& e) {
        if (e.caso == Medicion::Estado::Caso::entrePosiciones) medicion.seguir(altavoces);
    });
    medicion.fijarEntradaElegida(mic);
    medicion.medir(altavoces);
    using C = Medicion::Estado::Caso;
    ASSERT_TRUE(esperar([&] { return medicion.estado().caso == C::lista || medicion.estado().caso == C::fallo; }, 60))
        << medicion.estado().describir();
    ASSERT_EQ(medicion.estado().caso, C::lista) << medicion.estado().describir();
    ASSERT_TRUE(medicion.resultado().has_value());
    const auto& r = *medicion.resultado();
    EXPECT_EQ(r.posiciones, 3);
    // Heard well over the room (a null sink is silent): the mid bands measured and flat.
    for (int j = 10; j <= 28; ++j) {
        EXPECT_TRUE(std::find(r.sinMedir.begin(), r.sinMedir.end(), j) == r.sinMedir.end()) << "banda " << j;
        EXPECT_NEAR(r.medido[static_cast<std::size_t>(j)], 0.0, 2.0) << "banda " << j;
    }
    EXPECT_GE(medicion.margenLogrado(), 10.0);
}

}  // namespace
}  // namespace zunar
