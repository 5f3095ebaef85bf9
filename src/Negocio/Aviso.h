#pragma once
#include <cstdint>
#include <string>

namespace zunar {

// The kinds of floating notice.
struct Aviso {
    struct Cual {
        enum class Tipo {
            problema,           // something went wrong
            audifonosConCurva,  // headphones came in and their base was put on
            modeloReconocido,   // any other output came in and its base was put on
            bajoEnLlamada,      // others were lowered for a call; "Deshacer"
            deVuelta,           // their level is back; "Como antes"
            entroEnLlamada,     // the profile switched during a call; "Deshacer"
            terminoLaLlamada,   // any other automatic switch, the return to base, a call's end; "Deshacer"
        };
        Tipo tipo = Tipo::problema;
        std::string paquete;   // bajoEnLlamada, deVuelta
        std::int32_t pid = 0;  // bajoEnLlamada, deVuelta

        static Cual de(Tipo tipo) { return {tipo, {}, 0}; }
        static Cual bajoEnLlamada(std::string paquete, std::int32_t pid) {
            return {Tipo::bajoEnLlamada, std::move(paquete), pid};
        }
        static Cual deVuelta(std::string paquete, std::int32_t pid) {
            return {Tipo::deVuelta, std::move(paquete), pid};
        }
        friend bool operator==(const Cual&, const Cual&) = default;
    };
};

}  // namespace zunar
