#pragma once
// Shared by the device and process list tests: a fresh simulated audio system per test and a way
// to let the CA queue and the main thread's posted work settle.
#include <gtest/gtest.h>
#include <QCoreApplication>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <thread>

#include "Nucleo/CA.h"
#include "Plataforma/Audio/SistemaDeAudioSimulado.h"

namespace zunar::pruebas {

// Waits until everything posted to the CA queue so far has run.
inline void vaciarLaCola() {
    auto hecho = std::make_shared<std::promise<void>>();
    auto futuro = hecho->get_future();
    CA::cola().encolar([hecho] { hecho->set_value(); });
    futuro.wait();
}

// Every hop here is CA queue → main thread → CA queue → main thread at most a few deep.
inline void asentar(int vueltas = 8) {
    for (int i = 0; i < vueltas; ++i) {
        vaciarLaCola();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// Spins the queue and the event loop until the condition holds, for at most a few seconds.
template <class Condicion>
bool esperarA(Condicion condicion) {
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!condicion()) {
        if (std::chrono::steady_clock::now() > limite) return false;
        asentar(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

class ConSistemaSimulado : public ::testing::Test {
protected:
    using Sim = SistemaDeAudioSimulado;

    Sim& instalar(Sim::Mundo mundo) {
        sim_ = std::make_shared<Sim>(std::move(mundo));
        SistemaDeAudio::instalar(sim_);
        return *sim_;
    }

    void TearDown() override {
        asentar();
        if (!sim_) return;
        EXPECT_EQ(sim_->tapsVivos(), 0);
        EXPECT_EQ(sim_->agregadosVivos(), 0);
        EXPECT_EQ(sim_->procedimientosVivos(), 0);
        SistemaDeAudio::instalar(nullptr);
    }

    Sim& sim() { return *sim_; }

    // A read (or other operation) of one property of one object that fails `veces` times.
    static Sim::Falla falla(Sim::Operacion operacion, SistemaDeAudio::IdDeObjeto objeto, std::uint32_t selector,
                            int veces = -1) {
        Sim::Falla f;
        f.operacion = operacion;
        f.estado = SistemaDeAudio::sinEspecificar;
        f.objeto = objeto;
        f.selector = selector;
        f.veces = veces;
        return f;
    }

    static Sim::Aparato aparato(std::string uid, std::string nombre, const char* transporte, int salidas,
                                int entradas = 0) {
        Sim::Aparato a;
        a.uid = std::move(uid);
        a.nombre = std::move(nombre);
        char cuatro[5] = {transporte[0], transporte[1], transporte[2], transporte[3], 0};
        a.transporte = codigo(cuatro);
        a.salidas = salidas;
        a.entradas = entradas;
        if (salidas == 0) {
            a.elementosDeVolumen.clear();
            a.volumenes.clear();
        }
        return a;
    }

    // How many times `accion` calls the operation on the object. The simulator keeps no count of
    // listeners, so a fault with many turns is armed and its unused turns are counted afterwards;
    // the counted calls fail, which the code under test ignores by design.
    int contarLlamadas(Sim::Operacion operacion, SistemaDeAudio::IdDeObjeto objeto,
                       const std::function<void()>& accion) {
        constexpr int kTurnos = 1000;
        constexpr auto kMarca = static_cast<SistemaDeAudio::Estado>(codigo("cnt!"));
        auto f = falla(operacion, objeto, 0, kTurnos);
        f.estado = kMarca;
        sim_->inyectar(f);
        accion();
        int sobrantes = 0;
        const auto oyente = SistemaDeAudio::crearOyente([](SistemaDeAudio::IdDeObjeto, const auto&) {});
        for (;;) {
            SistemaDeAudio::Estado e = SistemaDeAudio::ok;
            if (operacion == Sim::Operacion::quitarOyente)
                e = sim_->quitarOyente(objeto, {}, nullptr, oyente);
            else if (operacion == Sim::Operacion::agregarOyente)
                e = sim_->agregarOyente(objeto, {}, nullptr, oyente);
            else
                ADD_FAILURE() << "not counted";
            if (e != kMarca) {
                if (e == SistemaDeAudio::ok) sim_->quitarOyente(objeto, {}, nullptr, oyente);
                break;
            }
            ++sobrantes;
        }
        return kTurnos - sobrantes;
    }

private:
    std::shared_ptr<Sim> sim_;
};

}  // namespace zunar::pruebas
