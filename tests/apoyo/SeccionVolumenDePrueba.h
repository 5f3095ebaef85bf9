#pragma once
// The volume tab's tests share their set-up: a store file of the running test's own, and the tab
// built on a controller in the dark look at a given size.
#include "Pantallas/Volumen/SeccionVolumen.h"
#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "apoyo/ControladorDePrueba.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSize>

#include <memory>
#include <string>

namespace zunar::pruebas {

// The tab on a controller; shown at `tamano` unless `mostrar` is false.
inline std::unique_ptr<SeccionVolumen> nuevaSeccionDeVolumen(ZunarFacade& facade, QSize tamano, bool mostrar = true) {
    auto s = std::make_unique<SeccionVolumen>(facade, SeccionVolumen::kCanaleta);
    AspectoDeVentana::fijar(s.get(), Aspecto::oscuro);
    if (!mostrar) return s;
    s->resize(tamano);
    s->show();
    QCoreApplication::processEvents();
    return s;
}

// A controller on a store named after the running test: nothing one test saves reaches the next.
template <class Base = ::testing::Test>
class ConSeccionDeVolumen : public ConControlador<Base> {
protected:
    void abrirControladorDeLaPrueba(const std::string& prefijo) {
        this->abrirControlador(prefijo + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json");
    }
    // The tab on this fixture's controller.
    SeccionVolumen& abrirSeccion(QSize tamano, bool mostrar = true) {
        seccion = nuevaSeccionDeVolumen(*this->facade, tamano, mostrar);
        return *seccion;
    }
    // The tab goes before the controller it reads.
    void TearDown() override {
        seccion.reset();
        Base::TearDown();
    }
    std::unique_ptr<SeccionVolumen> seccion;
};

}  // namespace zunar::pruebas
