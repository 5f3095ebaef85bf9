// The objects built once per process start over in every test of a suite run in one process, and
// Unicos builds them again when asked.
#include "Plataforma/Unicos.h"

#include <gtest/gtest.h>
#include <QCoreApplication>

#include "Negocio/Almacen/Almacen.h"
#include "Negocio/Apariencia.h"
#include "Negocio/AvisoFlotante.h"
#include "Nucleo/Permisos.h"

namespace zunar {
namespace {

void cambiarLosUnicos() {
    Almacen::compartido();  // built first: it keeps what the appearance changes
    Apariencia::compartida().fijarTema(Apariencia::Tema::oscuro);
    Apariencia::compartida().fijarMuestra(3);
    Permisos::compartido().fijarAudioDelSistema(Permisos::Estado::concedido);
    AvisoFlotante::compartido().mostrar({Aviso::Cual::de(Aviso::Cual::Tipo::problema), "Algo", "", {}, {}}, 2.0);
    ASSERT_TRUE(AvisoFlotante::compartido().ultimo().has_value());
}

void losUnicosComoAlEmpezar() {
    EXPECT_EQ(Apariencia::compartida().tema(), Apariencia::Tema::sistema);
    EXPECT_EQ(Apariencia::compartida().muestra(), 0);
    EXPECT_EQ(Almacen::compartido().apariencia().tema(), Apariencia::Tema::sistema);
    EXPECT_EQ(Permisos::compartido().audioDelSistema(), Permisos::Estado::sinDecidir);
    EXPECT_FALSE(AvisoFlotante::compartido().ultimo().has_value());
}

// Two tests in order: run in one process, the second sees nothing of the first.
TEST(UnicosEntrePruebas, LaPrimeraCambiaLosCompartidos) {
    cambiarLosUnicos();
    QCoreApplication::processEvents();  // the store saves the appearance
}

TEST(UnicosEntrePruebas, LaSiguienteLosEncuentraComoAlEmpezar) { losUnicosComoAlEmpezar(); }

TEST(Unicos, OlvidarTodosLosConstruyeDeNuevoDesdeLoGuardado) {
    cambiarLosUnicos();
    QCoreApplication::processEvents();
    Unicos::olvidarTodos();
    // What was only in memory is gone; the store reads back what it saved, as a new process would.
    EXPECT_EQ(Permisos::compartido().audioDelSistema(), Permisos::Estado::sinDecidir);
    EXPECT_FALSE(AvisoFlotante::compartido().ultimo().has_value());
    EXPECT_EQ(&Almacen::compartido().apariencia(), &Apariencia::compartida());
    EXPECT_EQ(Apariencia::compartida().tema(), Apariencia::Tema::oscuro);
    EXPECT_EQ(Apariencia::compartida().muestra(), 3);
}

}  // namespace
}  // namespace zunar
