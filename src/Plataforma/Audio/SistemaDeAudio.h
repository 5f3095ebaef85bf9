#pragma once
#include <compare>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Only the units that build or read a description include the full JSON header: it costs seconds
// per unit, and most users of this interface never touch one.
#include <nlohmann/json_fwd.hpp>

namespace zunar {

class ColaSerial;

// A four-character code, most significant character first: codigo("dev#") is 0x64657623.
constexpr std::uint32_t codigo(const char (&c)[5]) {
    return (std::uint32_t(std::uint8_t(c[0])) << 24) | (std::uint32_t(std::uint8_t(c[1])) << 16) |
           (std::uint32_t(std::uint8_t(c[2])) << 8) | std::uint32_t(std::uint8_t(c[3]));
}

// The audio hardware as the program sees it: objects with 32-bit ids, properties addressed by
// (selector, scope, element) four-character codes, listeners that run on a serial queue, process
// taps, private aggregate devices and IO procedures, plus the process information and the capture
// permission that go with them. Every call answers a 32-bit status; 0 is success.
//
// There is one current system per process (`actual()`); the program uses a simulated one and tests
// install a fresh one of their own.
class SistemaDeAudio {
public:
    using IdDeObjeto = std::uint32_t;         // never reused within a run; 0 is "no object"
    using Estado = std::int32_t;              // call status; four-character codes or small negatives
    using IdDeProcedimiento = std::uint32_t;  // an IO procedure on a device; 0 is none

    static constexpr IdDeObjeto objetoDesconocido = 0;
    static constexpr IdDeObjeto objetoDelSistema = 1;

    // Statuses.
    static constexpr Estado ok = 0;
    static constexpr Estado nope = static_cast<Estado>(codigo("nope"));         // not allowed (also: capture refused)
    static constexpr Estado quien = static_cast<Estado>(codigo("who?"));        // the object has no such property
    static constexpr Estado objetoMalo = static_cast<Estado>(codigo("!obj"));   // no such object
    static constexpr Estado noSoportado = static_cast<Estado>(codigo("unop"));  // the operation does not apply
    static constexpr Estado tamanoMalo = static_cast<Estado>(codigo("!siz"));   // buffer size does not fit the value
    static constexpr Estado detenido = static_cast<Estado>(codigo("stop"));     // the service is not running
    static constexpr Estado sinEspecificar = static_cast<Estado>(codigo("what"));  // unspecified failure
    static constexpr Estado aparatoMalo = static_cast<Estado>(codigo("!dev"));     // no such device / not a device
    static constexpr Estado formatoMalo = static_cast<Estado>(codigo("!dat"));     // value of the wrong shape

    // Scopes and the main element.
    static constexpr std::uint32_t alcanceGlobal = codigo("glob");
    static constexpr std::uint32_t alcanceSalida = codigo("outp");
    static constexpr std::uint32_t alcanceEntrada = codigo("inpt");
    static constexpr std::uint32_t elementoPrincipal = 0;
    // In a listener's address: any selector or scope, any element.
    static constexpr std::uint32_t comodin = codigo("****");
    static constexpr std::uint32_t elementoComodin = 0xFFFFFFFFu;

    struct Direccion {
        std::uint32_t selector = 0;
        std::uint32_t alcance = alcanceGlobal;
        std::uint32_t elemento = elementoPrincipal;
        friend auto operator<=>(const Direccion&, const Direccion&) = default;
        friend bool operator==(const Direccion&, const Direccion&) = default;
    };

    // A text value: reference counted, and possibly null (a null is not an empty text).
    class Texto {
    public:
        Texto() = default;  // null
        explicit Texto(std::string texto) : valor_(std::make_shared<const std::string>(std::move(texto))) {}
        bool esNulo() const { return valor_ == nullptr; }
        const std::string& operator*() const { return *valor_; }  // not on a null text
        std::optional<std::string> valor() const { return valor_ ? std::optional<std::string>(*valor_) : std::nullopt; }
        long referencias() const { return valor_.use_count(); }
        friend bool operator==(const Texto& a, const Texto& b) {
            if (a.esNulo() || b.esNulo()) return a.esNulo() == b.esNulo();
            return *a == *b;
        }

    private:
        std::shared_ptr<const std::string> valor_;
    };

    // Listeners. The call gets the object and the addresses that changed. A listener is removed
    // by the very `Oyente` that was registered (identity, not equality of the callable).
    using AlCambiar = std::function<void(IdDeObjeto, const std::vector<Direccion>&)>;
    using Oyente = std::shared_ptr<const AlCambiar>;
    static Oyente crearOyente(AlCambiar alCambiar) { return std::make_shared<const AlCambiar>(std::move(alCambiar)); }

    // A process tap.
    struct DescripcionDeTap {
        enum class Silencio : std::uint32_t {
            nunca = 0,      // the processes keep playing on their devices
            siempre = 1,    // silenced while the tap exists
            alCapturar = 2  // silenced while the tap is being read (its aggregate runs): "muted when tapped"
        };
        std::vector<IdDeObjeto> procesos;  // process objects
        bool exclusiva = false;            // true: every process except `procesos` (a global tap)
        bool mono = false;                 // mono mix-down instead of stereo
        std::string nombre;
        std::string uuid;  // canonical upper-case text; empty: the system gives one
        bool privada = false;
        Silencio silencio = Silencio::nunca;
        std::optional<std::string> aparatoUID;  // the device whose audio the tap follows, if any

        static DescripcionDeTap globalExcluyendo(std::vector<IdDeObjeto> excluidos) {
            DescripcionDeTap d;
            d.procesos = std::move(excluidos);
            d.exclusiva = true;
            return d;
        }
        static DescripcionDeTap mezclaEstereoDe(std::vector<IdDeObjeto> procesos) {
            DescripcionDeTap d;
            d.procesos = std::move(procesos);
            return d;
        }
        static DescripcionDeTap mezclaMonoDe(std::vector<IdDeObjeto> procesos) {
            DescripcionDeTap d = mezclaEstereoDe(std::move(procesos));
            d.mono = true;
            return d;
        }
        friend bool operator==(const DescripcionDeTap&, const DescripcionDeTap&) = default;
    };

    // An aggregate device description: a dictionary with the keys "name", "uid", "master",
    // "private", "stacked", "tapautostart", "subdevices" (list of {"uid"}) and "taps"
    // (list of {"drift", "uid"}, the uid being a tap's UUID).
    using DescripcionDeAgregado = nlohmann::json;

    // IO. Buffers are interleaved 32-bit float; `bytes` is the byte size of `datos`.
    struct Buffer {
        std::uint32_t canales = 0;
        std::uint32_t bytes = 0;
        float* datos = nullptr;
    };
    struct ListaDeBuffers {
        std::uint32_t cuantos = 0;
        Buffer* buffers = nullptr;
    };
    struct Marca {
        double muestra = 0;       // sample time on the device's clock
        std::uint64_t reloj = 0;  // monotonic nanoseconds
    };
    // Runs on the device's IO thread once per IO buffer: (now, input, input time, output, output time).
    // The input is read only; the output arrives zeroed.
    using ProcedimientoES =
        std::function<void(const Marca& ahora, const ListaDeBuffers& entrada, const Marca& horaDeEntrada,
                           ListaDeBuffers& salida, const Marca& horaDeSalida)>;

    // Permissions the audio system decides on.
    enum class Permiso { sinDecidir, concedido, negado };
    enum class QuePermiso { capturaDeAudio, microfono };

    // A running application as the process information service knows it.
    struct AplicacionEnMarcha {
        std::string identificador;  // may be empty
        std::string nombre;         // localized name; may be empty
    };

    virtual ~SistemaDeAudio() = default;

    // --- properties ---------------------------------------------------------------------------
    virtual bool tiene(IdDeObjeto objeto, const Direccion& direccion) = 0;
    // Size in bytes of the value (a text value is one handle: 8 bytes).
    virtual Estado tamano(IdDeObjeto objeto, const Direccion& direccion, std::uint32_t& bytes,
                          const void* calificador = nullptr, std::uint32_t bytesDelCalificador = 0) = 0;
    // Reads a plain value into `datos` (room for `bytes`); `bytes` becomes the size actually read.
    // A buffer smaller than the value gives tamanoMalo. Text values are read with leerTexto.
    virtual Estado leer(IdDeObjeto objeto, const Direccion& direccion, std::uint32_t& bytes, void* datos,
                        const void* calificador = nullptr, std::uint32_t bytesDelCalificador = 0) = 0;
    virtual Estado leerTexto(IdDeObjeto objeto, const Direccion& direccion, Texto& texto) = 0;
    virtual Estado escribir(IdDeObjeto objeto, const Direccion& direccion, std::uint32_t bytes, const void* datos) = 0;

    // A fixed-size value; a read of another size gives tamanoMalo.
    template <class T>
    Estado leerValor(IdDeObjeto objeto, const Direccion& direccion, T& valor) {
        std::uint32_t bytes = sizeof(T);
        T leido{};
        const Estado e = leer(objeto, direccion, bytes, &leido);
        if (e != ok) return e;
        if (bytes != sizeof(T)) return tamanoMalo;
        valor = leido;
        return ok;
    }
    template <class T>
    Estado escribirValor(IdDeObjeto objeto, const Direccion& direccion, const T& valor) {
        return escribir(objeto, direccion, sizeof(T), &valor);
    }

    // --- listeners ------------------------------------------------------------------------------
    // The listener runs on `cola` after the change (on the changing thread when `cola` is null).
    virtual Estado agregarOyente(IdDeObjeto objeto, const Direccion& direccion, ColaSerial* cola,
                                 const Oyente& oyente) = 0;
    // Matches object, address, queue and the identity of `oyente`; a removed listener never runs again.
    virtual Estado quitarOyente(IdDeObjeto objeto, const Direccion& direccion, ColaSerial* cola,
                                const Oyente& oyente) = 0;

    // --- taps and aggregates ------------------------------------------------------------------
    // Fails with `nope` when capture permission is refused.
    virtual Estado crearTap(const DescripcionDeTap& descripcion, IdDeObjeto& tap) = 0;
    virtual Estado destruirTap(IdDeObjeto tap) = 0;
    virtual Estado leerDescripcionDeTap(IdDeObjeto tap, DescripcionDeTap& descripcion) = 0;
    // Validates the dictionary: the master is one of the sub-devices, which exist; the taps exist.
    virtual Estado crearAgregado(const DescripcionDeAgregado& descripcion, IdDeObjeto& agregado) = 0;
    virtual Estado destruirAgregado(IdDeObjeto agregado) = 0;

    // --- IO procedures --------------------------------------------------------------------------
    virtual Estado crearProcedimiento(IdDeObjeto aparato, ProcedimientoES procedimiento, IdDeProcedimiento& id) = 0;
    virtual Estado destruirProcedimiento(IdDeObjeto aparato, IdDeProcedimiento id) = 0;
    virtual Estado arrancar(IdDeObjeto aparato, IdDeProcedimiento id) = 0;
    // After it returns the procedure is not called again (unless called from within the procedure).
    virtual Estado parar(IdDeObjeto aparato, IdDeProcedimiento id) = 0;

    // --- process information ----------------------------------------------------------------
    virtual std::int32_t pidPropio() = 0;
    virtual std::optional<std::string> identificadorPropio() = 0;  // the program's application id
    virtual std::optional<AplicacionEnMarcha> aplicacionDe(std::int32_t pid) = 0;
    virtual std::int32_t responsableDe(std::int32_t pid) = 0;  // 0 or less when unknown
    virtual std::optional<std::string> rutaDelEjecutable(std::int32_t pid) = 0;
    virtual bool estaVivo(std::int32_t pid) = 0;  // as a signal-0 kill that succeeds or meets EPERM
    virtual std::string versionDelSistema() = 0;

    // --- permissions ------------------------------------------------------------------------
    virtual Permiso permiso(QuePermiso cual) = 0;
    // Asks the user when undecided; answers the state after asking.
    virtual Permiso pedirPermiso(QuePermiso cual) = 0;

    // --- the service ---------------------------------------------------------------------------
    // Restarts the audio service: every hung call returns and every tap, aggregate and IO procedure
    // is gone. Where that cannot be done, noSoportado.
    virtual Estado reiniciarServicio() { return noSoportado; }

    // --- the current system -----------------------------------------------------------------
    // Built on first use: the simulated system of the world named by ZUNAR_MUNDO, else the
    // built-in default world. References are not kept across instalar().
    static SistemaDeAudio& actual();
    static std::shared_ptr<SistemaDeAudio> compartido();
    // Replaces the current system; answers the previous one (null if none had been built).
    static std::shared_ptr<SistemaDeAudio> instalar(std::shared_ptr<SistemaDeAudio> nuevo);

    // A fresh random UUID in canonical upper-case text.
    static std::string nuevoUUID();

    // Layout helpers of the structured values below.
    static int canalesDeLaConfiguracion(const void* datos, std::uint32_t bytes);
};

// Layout of the structured property values (our own, fixed little-endian host layouts):
//
// 'slay' (stream configuration, scope 'outp' or 'inpt'): uint32 number of streams, then one uint32
//   channel count per stream: 4 + 4·n bytes. SistemaDeAudio::canalesDeLaConfiguracion sums them.
// 'srnd' (preferred channel layout, scope 'outp'): DisposicionDeCanales followed by
//   `cuantasDescripciones` DescripcionDeCanal entries, 20 bytes apart.
// 'tfmt' (tap format): FormatoDeFlujo, 40 bytes.
// 'dev#', 'prs#', 'tps#', 'pdv#': arrays of uint32 object ids.
// 'dOut', 'dIn ', 'id2p' (qualifier: int32 pid): one uint32 object id.
// 'uid ', 'lnam', 'pbid', 'tuid': text. 'tran': uint32 four-character code. 'ppid': int32.
// 'ssrc' (scope 'outp'): uint32 four-character code of the output's data source, 'hdpn' for
//   headphones, 'ispk' for speakers; absent when the system does not say.
// 'piro', 'piri', 'mute': uint32 0/1. 'volm', 'vmvc': float32 0…1. 'nsrt': float64 Hz.
// 'ltnc', 'saft', 'fsiz': uint32 frames.
struct DisposicionDeCanales {
    static constexpr std::uint32_t usarDescripciones = 0;
    static constexpr std::uint32_t usarMapaDeBits = 0x10000;
    std::uint32_t etiqueta = usarDescripciones;  // layout tag
    std::uint32_t mapaDeBits = 0;
    std::uint32_t cuantasDescripciones = 0;
};
struct DescripcionDeCanal {
    std::uint32_t etiqueta = 0;  // channel label (1 Left, 2 Right, 3 Center, 4 LFE, …)
    std::uint32_t banderas = 0;
    float coordenadas[3] = {0, 0, 0};
};
static_assert(sizeof(DisposicionDeCanales) == 12 && sizeof(DescripcionDeCanal) == 20);

struct FormatoDeFlujo {
    double muestreo = 0;
    std::uint32_t formato = codigo("lpcm");
    std::uint32_t banderas = 0;
    std::uint32_t bytesPorPaquete = 0;
    std::uint32_t cuadrosPorPaquete = 1;
    std::uint32_t bytesPorCuadro = 0;
    std::uint32_t canalesPorCuadro = 0;
    std::uint32_t bitsPorCanal = 32;
    std::uint32_t reservado = 0;
};
static_assert(sizeof(FormatoDeFlujo) == 40);

}  // namespace zunar
