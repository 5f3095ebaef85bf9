#pragma once

namespace zunar {

// The test-signal player of the tone panel. The controller owns one, idle, for the life of the
// program; it plays only while the panel asks it to.
class GeneradorDeTono {
public:
    GeneradorDeTono() = default;
    GeneradorDeTono(const GeneradorDeTono&) = delete;
    GeneradorDeTono& operator=(const GeneradorDeTono&) = delete;

    bool sonando() const { return false; }
};

}  // namespace zunar
