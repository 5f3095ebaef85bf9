#pragma once
// A coordinator on the simulated system with the manual clock: its own store on a fresh
// preferences file, a controller, a fake power side, and helpers that step the clock while the
// engine's queue and the main thread catch up.
#include "apoyo/EnergiaDePrueba.h"
#include "apoyo/EscenarioDelMotor.h"
#include "apoyo/Esperas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Negocio/Almacen/Almacen.h"
#include "Negocio/Apariencia.h"
#include "Negocio/AvisoFlotante.h"
#include "Negocio/Sistema/Sistema.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Plataforma/Informes.h"
#include "Plataforma/Preferencias.h"
#include "Plataforma/Sonda.h"

namespace zunar {
struct SistemaPorDentro {
    static void fijarFactorDeLlamada(Sistema& s, double f) { s.factorDeLlamada_ = f; }
    // The microphone watcher ends at its next turn (tests that count rule evaluations in a window).
    static void pararElVigia(Sistema& s) { s.vigia_->vigiaVivo = false; }
    static void micSegunElVigia(Sistema& s, const std::set<std::string>& graban) { s.micSegunElVigia(graban); }
};
}  // namespace zunar

namespace zunar::pruebas {

class EscenarioDelSistema : public EscenarioDelMotor {
protected:
    void SetUp() override {
        EscenarioDelMotor::SetUp();
        prepararAlmacen();
    }

    void prepararAlmacen() {
        // Noon in UTC: the night schedule (23–7 by default) is off unless a test moves the clock.
        if (const char* tz = std::getenv("TZ")) zonaAnterior = tz;
        setenv("TZ", "UTC", 1);
        tzset();
        reloj.fijarPared(std::chrono::system_clock::time_point(std::chrono::seconds(1736942400)));
        static std::atomic<int> cuenta{0};
        carpeta = std::filesystem::path(std::getenv("ZUNAR_RAIZ_DE_PRUEBA")) / ("sistema-" + std::to_string(++cuenta));
        std::filesystem::create_directories(carpeta);
        baul = std::make_unique<Preferencias>(carpeta / "com.zunar.mac.json");
        almacen = std::make_unique<Almacen>(*baul, apariencia);
        // A controller that records from the start, as the woken one does.
        facade = ZunarFacade::deDesarrollo(*almacen);
        Energia::usar(&energia);
        Sistema::fijarArgumentos(std::vector<std::string>{"Zunar"});
        std::error_code ec;
        std::filesystem::remove(Sonda::bitacora(), ec);
        std::filesystem::remove(Informes::sucesos(), ec);
        AvisoFlotante::compartido().olvidar();
    }

    void TearDown() override {
        if (auto* s = facade ? facade->sistema() : nullptr) {
            const auto rutas = s->rutas().motores();
            sistema->soltar();
            s->rutas().soltarTodas();
            for (const auto& ruta : rutas) esperar([&] { return ruta.second->hueco() < 0; });
            apagarYEsperar(s->motor());
        }
        facade.reset();
        almacen.reset();
        Energia::usar(nullptr);
        Sistema::fijarArgumentos(std::nullopt);
        Apariencia::fijarEnSilencio(false);
        unsetenv("ZUNAR_NIVEL");
        if (zonaAnterior)
            setenv("TZ", zonaAnterior->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        AvisoFlotante::compartido().olvidar();
        EscenarioDelMotor::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(carpeta, ec);
    }

    // Another world before the coordinator is built.
    void reinstalar(Sim::Mundo mundo) {
        sistema = std::make_shared<Sim>(std::move(mundo), Sim::Reloj::manual);
        SistemaDeAudio::instalar(sistema);
    }
    // A device's preferred layout given by a channel bitmap.
    static std::vector<std::uint8_t> disposicion(std::uint32_t mapa) {
        DisposicionDeCanales d;
        d.etiqueta = DisposicionDeCanales::usarMapaDeBits;
        d.mapaDeBits = mapa;
        std::vector<std::uint8_t> bytes(sizeof d);
        std::memcpy(bytes.data(), &d, sizeof d);
        return bytes;
    }

    // Builds the coordinator and hands it to the controller, as the application shell does.
    Sistema& crearSistema(bool aunqueSeaSonda = false) {
        facade->fijarSistema(std::make_unique<Sistema>(facade.get(), aunqueSeaSonda));
        return *facade->sistema();
    }
    // The same, then waits for the engine start's result.
    Sistema& arrancar() {
        auto& s = crearSistema();
        EXPECT_TRUE(esperarArranque());
        // The output list is read after the construction; a world without outputs has none.
        if (sistema->aparatoDeUID(kAltavoces) != 0) esperar([&] { return !facade->listaDeSalidas().empty(); });
        // And the process list, with the rebuild its first mix asks for.
        esperar([&] { return !s.procesos().todos().empty(); }, std::chrono::milliseconds(300));
        asentar();
        return s;
    }
    // The same, and the first turn of this coordinator's microphone watcher is over: what it sent
    // the main thread is queued. Counted from before the start: a coordinator the test made earlier
    // has slept on the same clock, and its count must not pass for the new watcher's.
    Sistema& arrancarTrasElVigia() {
        const auto antes = reloj.esperasEmpezadas();
        auto& s = arrancar();
        EXPECT_TRUE(esperar([&] { return reloj.esperasEmpezadas() > antes; }));
        return s;
    }
    bool esperarArranque() {
        return esperar([&] {
            return sistemaQuieto() && (!facade->prendido() || motor().andando() || facade->fallaDelMotor().has_value());
        });
    }
    // No build in progress or queued on the main engine, and the main thread has caught up.
    bool sistemaQuieto() { return !motor().montando() && !motor().montajePendiente(); }
    void asentar() {
        esperar([&] { return sistemaQuieto(); });
        esperar([] { return false; }, std::chrono::milliseconds(2));
    }

    MotorDeAudio& motor() { return facade->sistema()->motor(); }
    Sistema& coordinador() { return *facade->sistema(); }

    // Waits until the coordinator's process list shows the object (or no longer does).
    bool esperarProceso(IdDeObjeto id, bool esta = true) {
        return esperar([&] {
            const auto& todos = coordinador().procesos().todos();
            return std::any_of(todos.begin(), todos.end(), [&](const auto& p) { return p.id == id; }) == esta;
        });
    }
    // Waits until the process list's reading satisfies the condition on that object.
    template <class F>
    bool esperarQue(IdDeObjeto id, F condicion) {
        return esperar([&] {
            for (const auto& p : coordinador().procesos().todos())
                if (p.id == id) return condicion(p);
            return false;
        });
    }
    static Sim::Proceso proceso(std::int32_t pid, const std::string& paquete, double hz = 1000) {
        return EscenarioDelMotor::proceso(pid, paquete, hz);
    }

    // Moves the clock in steps, letting the engine's queue and the main thread catch up after each.
    void avanzar(double segundos, double paso = 0.5) {
        for (double hecho = 0; hecho < segundos - 1e-9; hecho += paso) {
            reloj.avanzar(std::min(paso, segundos - hecho));
            asentar();
        }
    }

    // A recording application the watcher has seen take the microphone: listed as a meeting
    // application, then one watcher turn done at once with what records now (the watcher itself
    // is stopped, so nothing else runs at unpredictable points).
    void comoReunion(const std::string& paquete) {
        auto extra = almacen->reunionesExtra();
        extra.push_back(paquete);
        almacen->fijarReunionesExtra(extra);
    }
    void turnoDelVigia() {
        std::set<std::string> graban;
        for (const auto& p : coordinador().procesos().todos())
            if (p.grabando && !p.paquete.empty()) graban.insert(p.paquete);
        SistemaPorDentro::micSegunElVigia(coordinador(), graban);
    }

    std::string bitacora() const { return leerArchivo(Sonda::bitacora()); }
    std::string sucesos() const { return leerArchivo(Informes::sucesos()); }
    static int veces(const std::string& texto, const std::string& trozo) {
        int n = 0;
        for (auto i = texto.find(trozo); i != std::string::npos; i = texto.find(trozo, i + trozo.size())) ++n;
        return n;
    }

    std::optional<std::string> zonaAnterior;
    std::filesystem::path carpeta;
    std::unique_ptr<Preferencias> baul;
    Apariencia apariencia;
    std::unique_ptr<Almacen> almacen;
    std::unique_ptr<ZunarFacade> facade;
    EnergiaDePrueba energia;
};

}  // namespace zunar::pruebas
