#include "Nucleo/DSP/Convolucion.h"

#include <fftw3.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace zunar {

std::mutex& candadoDeFFTW() {
    static std::mutex candado;
    return candado;
}

// ---------------------------------------------------------------------------------------------
// Falla

Convolucion::Falla::Falla(Cual cual, double archivo, double motor, long long cuadros)
    : cual_(cual), archivo_(archivo), motor_(motor), cuadros_(cuadros) {
    switch (cual) {
        case Cual::muestreoDistinto:
            texto_ = "El impulso está a " + std::to_string(static_cast<long long>(archivo)) + " Hz y tu salida va a " +
                     std::to_string(static_cast<long long>(motor)) +
                     " Hz. Aplicarlo correría la curva; consigue el archivo al muestreo correcto.";
            break;
        case Cual::demasiadoLargo:
            texto_ = "El impulso trae " + std::to_string(cuadros) + " coeficientes; el tope son " +
                     std::to_string(tope) + ".";
            break;
        case Cual::noSeAbre: texto_ = "No se pudo leer el archivo. Debe ser WAV, AIFF o CAF."; break;
        case Cual::vacio: texto_ = "El archivo no trae audio."; break;
    }
}

Convolucion::Falla Convolucion::Falla::muestreoDistinto(double archivo, double motor) {
    return Falla(Cual::muestreoDistinto, archivo, motor, 0);
}
Convolucion::Falla Convolucion::Falla::demasiadoLargo(long long cuadros) {
    return Falla(Cual::demasiadoLargo, 0.0, 0.0, cuadros);
}
Convolucion::Falla Convolucion::Falla::noSeAbre() { return Falla(Cual::noSeAbre, 0.0, 0.0, 0); }
Convolucion::Falla Convolucion::Falla::vacio() { return Falla(Cual::vacio, 0.0, 0.0, 0); }

// ---------------------------------------------------------------------------------------------
// Preparado: everything the audio thread touches for one response. Built whole on the control
// side, then only the audio thread writes into it until it is replaced.

namespace {

constexpr int kN = 512;  // FFT size
constexpr int kB = Convolucion::bloque;
constexpr int kMitad = 272;            // floats per half spectrum: 257 bins padded to 64 bytes
constexpr int kEspectro = 2 * kMitad;  // real half, then imaginary half
constexpr int kGrupo = 16;             // head outputs computed together

// Four floats in one SIMD register (SSE on x86-64, NEON on arm64).
typedef float Vector4 __attribute__((vector_size(16)));
inline Vector4 cargar4(const float* p) noexcept {
    Vector4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Every buffer starts on a 64-byte boundary so FFTW's new-array execution sees the same
// alignment it planned with.
constexpr std::size_t alineado(std::size_t floats) { return (floats + 15) / 16 * 16; }

}  // namespace

struct Convolucion::Preparado {
    struct Canal {
        float* cabeza = nullptr;      // taps 0 … 255, stored reversed
        float* espectros = nullptr;   // P spectra of the tail partitions (scaled, see below)
        float* linea = nullptr;       // max(P, 1) spectra of past input windows
        float* cola = nullptr;        // 512: previous input block, then the block being filled
        float* historia = nullptr;    // 512: last 255 input samples, then the current chunk
        float* pendientes = nullptr;  // 256: tail contribution for the current output block
    };

    Preparado(const std::vector<float>* respuestas[2]);
    ~Preparado();
    Preparado(const Preparado&) = delete;
    Preparado& operator=(const Preparado&) = delete;

    void procesar(int planos, float* datos, int salto, int n) noexcept;

    int P = 0;
    Canal canal[2];
    float* Y = nullptr;       // accumulated spectrum of one block
    float* salida = nullptr;  // 512 samples of one inverse transform
    float* memoria = nullptr;
    fftwf_plan adelante = nullptr;
    fftwf_plan atras = nullptr;
    int cursor = 0;             // slot of the newest spectrum in linea, shared by both channels
    int cuantasPendientes = 0;  // position within the current 256-sample block

private:
    void trozo(Canal& c, float* x, int m) noexcept;
    void cerrarBloque(Canal& c) noexcept;
    void liberar() noexcept;
};

Convolucion::Preparado::Preparado(const std::vector<float>* respuestas[2]) {
    const std::size_t L = respuestas[0]->size();
    P = L <= static_cast<std::size_t>(kB) ? 0 : static_cast<int>((L - 1) / kB);
    const std::size_t lineas = static_cast<std::size_t>(std::max(P, 1));

    const std::size_t porCanal = alineado(kB) + static_cast<std::size_t>(P) * kEspectro + lineas * kEspectro +
                                 alineado(kN) + alineado(kN) + alineado(kB);
    const std::size_t total = 2 * porCanal + kEspectro + alineado(kN);
    memoria = static_cast<float*>(fftwf_malloc(total * sizeof(float)));
    if (memoria == nullptr) throw Falla::noSeAbre();

    float* p = memoria;
    auto tomar = [&p](std::size_t floats) {
        float* r = p;
        p += alineado(floats);
        return r;
    };
    for (Canal& c : canal) {
        c.cabeza = tomar(kB);
        c.espectros = tomar(static_cast<std::size_t>(P) * kEspectro);
        c.linea = tomar(lineas * kEspectro);
        c.cola = tomar(kN);
        c.historia = tomar(kN);
        c.pendientes = tomar(kB);
    }
    Y = tomar(kEspectro);
    salida = tomar(kN);

    {
        std::lock_guard<std::mutex> cerrojo(candadoDeFFTW());
        fftwf_iodim dim{kN, 1, 1};
        adelante = fftwf_plan_guru_split_dft_r2c(1, &dim, 0, nullptr, canal[0].cola, canal[0].linea,
                                                 canal[0].linea + kMitad, FFTW_MEASURE);
        atras = fftwf_plan_guru_split_dft_c2r(1, &dim, 0, nullptr, Y, Y + kMitad, salida,
                                              FFTW_MEASURE | FFTW_DESTROY_INPUT);
    }
    if (adelante == nullptr || atras == nullptr) {
        liberar();  // a throwing constructor runs no destructor
        throw Falla::noSeAbre();
    }
    std::memset(memoria, 0, total * sizeof(float));

    for (int c = 0; c < 2; ++c) {
        const std::vector<float>& h = *respuestas[c];
        Canal& k = canal[c];
        for (int i = 0; i < kB; ++i) {
            k.cabeza[kB - 1 - i] = i < static_cast<int>(h.size()) ? h[static_cast<std::size_t>(i)] : 0.0f;
        }
        // FFTW's forward transform is the plain DFT and its inverse is unscaled (×512), so
        // the partitions carry 1/512 and a block's inverse is the linear convolution as is.
        constexpr float escala = 1.0f / kN;
        for (int part = 0; part < P; ++part) {
            std::fill(salida, salida + kN, 0.0f);
            const std::size_t desde = static_cast<std::size_t>(kB) * static_cast<std::size_t>(part + 1);
            for (std::size_t i = 0; i < static_cast<std::size_t>(kB) && desde + i < h.size(); ++i) {
                salida[i] = h[desde + i];
            }
            float* e = k.espectros + static_cast<std::size_t>(part) * kEspectro;
            fftwf_execute_split_dft_r2c(adelante, salida, e, e + kMitad);
            for (int i = 0; i < kEspectro; ++i) e[i] *= escala;
        }
    }
    std::fill(salida, salida + kN, 0.0f);
}

Convolucion::Preparado::~Preparado() { liberar(); }

void Convolucion::Preparado::liberar() noexcept {
    {
        std::lock_guard<std::mutex> cerrojo(candadoDeFFTW());
        if (adelante != nullptr) fftwf_destroy_plan(adelante);
        if (atras != nullptr) fftwf_destroy_plan(atras);
        adelante = atras = nullptr;
    }
    if (memoria != nullptr) fftwf_free(memoria);
    memoria = nullptr;
}

void Convolucion::Preparado::procesar(int planos, float* datos, int salto, int n) noexcept {
    int hecho = 0;
    while (hecho < n) {
        const int m = std::min(n - hecho, kB - cuantasPendientes);
        for (int c = 0; c < planos; ++c) {
            trozo(canal[c], datos + static_cast<std::ptrdiff_t>(c) * salto + hecho, m);
        }
        cuantasPendientes += m;
        hecho += m;
        if (cuantasPendientes == kB) {
            cuantasPendientes = 0;
            if (P > 0) {
                cursor = (cursor + P - 1) % P;
                for (int c = 0; c < planos; ++c) cerrarBloque(canal[c]);
            }
        }
    }
}

// One chunk of m samples (never past the end of the current block) of one plane.
void Convolucion::Preparado::trozo(Canal& c, float* x, int m) noexcept {
    float* h = c.historia;
    std::memcpy(h + (kB - 1), x, static_cast<std::size_t>(m) * sizeof(float));
    if (P > 0) {
        std::memcpy(c.cola + kB + cuantasPendientes, x, static_cast<std::size_t>(m) * sizeof(float));
    }

    // Head: y[i] = Σ cabeza[k]·x[i − k] over the 256 direct taps. With the taps reversed it is
    // a sliding dot product; groups of 16 outputs keep their sums in four vector registers. A
    // last group may run past m into stale history: those outputs are dropped.
    const float* hr = c.cabeza;
    for (int i0 = 0; i0 < m; i0 += kGrupo) {
        Vector4 a0{}, a1{}, a2{}, a3{};
        const float* s = h + i0;
        for (int j = 0; j < kB; ++j) {
            const float t = hr[j];
            const Vector4 tt = {t, t, t, t};
            a0 += tt * cargar4(s + j);
            a1 += tt * cargar4(s + j + 4);
            a2 += tt * cargar4(s + j + 8);
            a3 += tt * cargar4(s + j + 12);
        }
        float suma[kGrupo];
        std::memcpy(suma, &a0, sizeof a0);
        std::memcpy(suma + 4, &a1, sizeof a1);
        std::memcpy(suma + 8, &a2, sizeof a2);
        std::memcpy(suma + 12, &a3, sizeof a3);
        const int hasta = std::min(kGrupo, m - i0);
        if (P > 0) {
            const float* pend = c.pendientes + cuantasPendientes + i0;
            for (int u = 0; u < hasta; ++u) x[i0 + u] = suma[u] + pend[u];
        } else {
            for (int u = 0; u < hasta; ++u) x[i0 + u] = suma[u];
        }
    }
    std::memmove(h, h + m, (kB - 1) * sizeof(float));
}

// A complete input block: transform the window, push it on the delay line, multiply the line
// with the partitions and keep the second half of the inverse as the next block's tail.
void Convolucion::Preparado::cerrarBloque(Canal& c) noexcept {
    float* nuevo = c.linea + static_cast<std::size_t>(cursor) * kEspectro;
    fftwf_execute_split_dft_r2c(adelante, c.cola, nuevo, nuevo + kMitad);

    float* __restrict yr = Y;
    float* __restrict yi = Y + kMitad;
    std::fill(Y, Y + kEspectro, 0.0f);
    auto acumular = [yr, yi](const float* __restrict x, const float* __restrict e) {
        const float* xr = x;
        const float* xi = x + kMitad;
        const float* er = e;
        const float* ei = e + kMitad;
        for (int b = 0; b < kMitad; ++b) {
            yr[b] += xr[b] * er[b] - xi[b] * ei[b];
            yi[b] += xr[b] * ei[b] + xi[b] * er[b];
        }
    };
    // Slot (cursor + k) mod P holds the spectrum of k blocks ago, for partition k.
    int k = 0;
    for (int slot = cursor; slot < P; ++slot, ++k) {
        acumular(c.linea + static_cast<std::size_t>(slot) * kEspectro,
                 c.espectros + static_cast<std::size_t>(k) * kEspectro);
    }
    for (int slot = 0; slot < cursor; ++slot, ++k) {
        acumular(c.linea + static_cast<std::size_t>(slot) * kEspectro,
                 c.espectros + static_cast<std::size_t>(k) * kEspectro);
    }

    fftwf_execute_split_dft_c2r(atras, yr, yi, salida);
    std::memcpy(c.pendientes, salida + kB, kB * sizeof(float));
    std::memcpy(c.cola, c.cola + kB, kB * sizeof(float));
}

// ---------------------------------------------------------------------------------------------
// Convolucion

Convolucion::Convolucion() = default;

Convolucion::~Convolucion() { publicar(nullptr); }

void Convolucion::publicar(Preparado* nuevo) {
    Preparado* viejo = actual_.exchange(nuevo, std::memory_order_seq_cst);
    if (viejo == nullptr) return;
    // The audio thread loads the pointer after marking itself inside; if it is inside now it
    // may hold the old one, so wait until that pass is over. A later pass sees the new one.
    const std::uint64_t visto = pasos_.load(std::memory_order_seq_cst);
    if (visto % 2 == 1) {
        while (pasos_.load(std::memory_order_acquire) == visto) std::this_thread::yield();
    }
    delete viejo;
}

namespace {

struct CierreDeArchivo {
    void operator()(SNDFILE* f) const noexcept { sf_close(f); }
};

}  // namespace

void Convolucion::cargar(const std::filesystem::path& archivo, double muestreoDelMotor) {
    SF_INFO info{};
    std::unique_ptr<SNDFILE, CierreDeArchivo> f(sf_open(archivo.c_str(), SFM_READ, &info));
    if (!f) throw Falla::noSeAbre();

    const double muestreo = static_cast<double>(info.samplerate);
    if (!(std::fabs(muestreo - muestreoDelMotor) < 1.0)) throw Falla::muestreoDistinto(muestreo, muestreoDelMotor);
    const long long cuadros = static_cast<long long>(info.frames);
    if (cuadros < 1) throw Falla::vacio();
    if (cuadros > tope) throw Falla::demasiadoLargo(cuadros);
    if (info.channels < 1) throw Falla::noSeAbre();

    // Only the two channels in use are kept: channel 0, and channel 0 (mono), 1 (two or three
    // channels) or 3 (true stereo: right to right; the cross terms are not used).
    const int canales = info.channels;
    const int segundo = canales == 1 ? 0 : (canales < 4 ? 1 : 3);
    std::vector<float> izquierda(static_cast<std::size_t>(cuadros));
    std::vector<float> derecha(static_cast<std::size_t>(cuadros));
    const sf_count_t porVez = std::max<sf_count_t>(1, 65536 / canales);
    std::vector<float> lectura(static_cast<std::size_t>(porVez) * static_cast<std::size_t>(canales));
    long long leidos = 0;
    while (leidos < cuadros) {
        const sf_count_t pedir = std::min<sf_count_t>(porVez, cuadros - leidos);
        const sf_count_t llegaron = sf_readf_float(f.get(), lectura.data(), pedir);
        if (llegaron <= 0) throw Falla::noSeAbre();
        for (sf_count_t i = 0; i < llegaron; ++i) {
            const float* cuadro = lectura.data() + i * canales;
            // A response with NaN or infinity would put noise at full scale on the output.
            if (!std::isfinite(cuadro[0]) || !std::isfinite(cuadro[segundo])) throw Falla::noSeAbre();
            izquierda[static_cast<std::size_t>(leidos + i)] = cuadro[0];
            derecha[static_cast<std::size_t>(leidos + i)] = cuadro[segundo];
        }
        leidos += llegaron;
    }
    f.reset();

    const std::vector<float>* respuestas[2] = {&izquierda, &derecha};
    auto nuevo = std::make_unique<Preparado>(respuestas);
    const int P = nuevo->P;

    std::lock_guard<std::mutex> cerrojo(candado_);
    muestreoDelArchivo_ = muestreo;
    estereoDeVerdad_ = canales >= 4;
    muestreoDelMotor_ = muestreoDelMotor;
    particiones_ = P;
    nombre_ = archivo.filename().string();
    coeficientes_ = cuadros;
    publicar(nuevo.release());
    aplicable_.store(true, std::memory_order_relaxed);
    preparada_.store(true, std::memory_order_relaxed);
    puesto_.store(true, std::memory_order_relaxed);
}

void Convolucion::soltar() {
    std::lock_guard<std::mutex> cerrojo(candado_);
    puesto_.store(false, std::memory_order_relaxed);
    preparada_.store(false, std::memory_order_relaxed);
    nombre_.clear();
    coeficientes_ = 0;
    particiones_ = 0;
    estereoDeVerdad_ = false;
    publicar(nullptr);
}

std::optional<Convolucion::Falla> Convolucion::revisarMuestreo(double muestreoDelMotor) {
    std::lock_guard<std::mutex> cerrojo(candado_);
    if (!puesto_.load(std::memory_order_relaxed)) return std::nullopt;
    if (std::fabs(muestreoDelArchivo_ - muestreoDelMotor) < 1.0) {
        muestreoDelMotor_ = muestreoDelMotor;
        aplicable_.store(true, std::memory_order_relaxed);
        return std::nullopt;
    }
    aplicable_.store(false, std::memory_order_relaxed);
    return Falla::muestreoDistinto(muestreoDelArchivo_, muestreoDelMotor);
}

void Convolucion::procesar(int canales, float* datos, int salto, int n) noexcept {
    if (canales <= 0 || n <= 0 || datos == nullptr) return;
    pasos_.fetch_add(1, std::memory_order_seq_cst);
    Preparado* p = actual_.load(std::memory_order_seq_cst);
    if (p != nullptr && preparada_.load(std::memory_order_relaxed) && puesto_.load(std::memory_order_relaxed) &&
        aplicable_.load(std::memory_order_relaxed)) {
        p->procesar(std::min(canales, 2), datos, salto, n);
    }
    pasos_.fetch_add(1, std::memory_order_release);
}

std::string Convolucion::nombre() const {
    std::lock_guard<std::mutex> cerrojo(candado_);
    return nombre_;
}
long long Convolucion::coeficientes() const {
    std::lock_guard<std::mutex> cerrojo(candado_);
    return coeficientes_;
}
double Convolucion::muestreoDelArchivo() const {
    std::lock_guard<std::mutex> cerrojo(candado_);
    return muestreoDelArchivo_;
}
bool Convolucion::estereoDeVerdad() const {
    std::lock_guard<std::mutex> cerrojo(candado_);
    return estereoDeVerdad_;
}
int Convolucion::particiones() const {
    std::lock_guard<std::mutex> cerrojo(candado_);
    return particiones_;
}
double Convolucion::muestreoDelMotor() const {
    std::lock_guard<std::mutex> cerrojo(candado_);
    return muestreoDelMotor_;
}

}  // namespace zunar
