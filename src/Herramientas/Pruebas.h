#pragma once

namespace zunar {

// The scenario self-test ("--probar" and a name). The scenarios are not here yet: this answers
// false (nothing was run) in every case.
class Pruebas {
public:
    static bool siSePidieron();
};

}  // namespace zunar
