#pragma once
// A controller on a store of its own: a preferences file under the test's HOME, the store on it
// and the controller on the store. The base of a fixture, over ::testing::Test or another fixture
// (ConRelojManual); members outlive the deriving fixture's own, so its widgets go first.
#include "Negocio/Almacen/Almacen.h"
#include "Negocio/Apariencia.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Plataforma/Preferencias.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace zunar::pruebas {

template <class Base = ::testing::Test>
class ConControlador : public Base {
protected:
    enum class Controlador {
        delPrograma,   // as the program builds it
        deDesarrollo,  // ZunarFacade::deDesarrollo: never woken, records from the start
    };

    // Opens `archivo` under HOME, the store and the controller; call it from SetUp.
    void abrirControlador(const std::string& archivo, Controlador cual = Controlador::deDesarrollo) {
        baul = std::make_unique<Preferencias>(std::filesystem::path(std::getenv("HOME")) / archivo);
        almacen = std::make_unique<Almacen>(*baul, apariencia);
        facade = cual == Controlador::deDesarrollo ? ZunarFacade::deDesarrollo(*almacen)
                                                   : std::make_unique<ZunarFacade>(*almacen);
    }

    Apariencia apariencia;
    std::unique_ptr<Preferencias> baul;
    std::unique_ptr<Almacen> almacen;
    std::unique_ptr<ZunarFacade> facade;
};

}  // namespace zunar::pruebas
