#pragma once
#include <functional>
#include <string>
#include <vector>

#include "Negocio/Almacen/Almacen.h"

namespace zunar {

class ZunarFacade;

// The scenario self-test ("--probar" and a scenario name): replays a user scenario against a
// fresh controller on a store of its own and prints whether each step behaved as decided.
class Pruebas {
public:
    // False without "--probar" or with it as the last argument; otherwise runs the named
    // scenario (or says it does not know it) and answers true: the caller ends with status 0.
    static bool siSePidieron();
    // The same on a given argument list (element 0 the program path).
    static bool siSePidieron(const std::vector<std::string>& argumentos);

    // Test seam: runs on the preset the scenario just saved, before it is checked.
    static std::function<void(Almacen::Preset&)>& trasGuardar();

private:
    static void oficina();
    static void contar(const ZunarFacade& f);
};

}  // namespace zunar
