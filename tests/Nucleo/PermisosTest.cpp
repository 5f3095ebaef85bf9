#include "Nucleo/Permisos.h"

#include <gtest/gtest.h>

#include <vector>

namespace zunar {
namespace {

TEST(Permisos, AudioDelSistemaAvisaSoloAlCambiar) {
    auto& permisos = Permisos::compartido();
    EXPECT_EQ(&permisos, &Permisos::compartido());
    const auto antes = permisos.audioDelSistema();
    permisos.fijarAudioDelSistema(Permisos::Estado::sinDecidir);

    std::vector<Permisos::Estado> avisos;
    auto conexion = QObject::connect(&permisos, &Permisos::audioDelSistemaCambiado,
                                     [&](Permisos::Estado estado) { avisos.push_back(estado); });
    permisos.fijarAudioDelSistema(Permisos::Estado::sinDecidir);
    permisos.fijarAudioDelSistema(Permisos::Estado::negado);
    permisos.fijarAudioDelSistema(Permisos::Estado::negado);
    permisos.fijarAudioDelSistema(Permisos::Estado::concedido);
    EXPECT_EQ(avisos, (std::vector<Permisos::Estado>{Permisos::Estado::negado, Permisos::Estado::concedido}));
    EXPECT_EQ(permisos.audioDelSistema(), Permisos::Estado::concedido);

    QObject::disconnect(conexion);
    permisos.fijarAudioDelSistema(antes);
}

}  // namespace
}  // namespace zunar
