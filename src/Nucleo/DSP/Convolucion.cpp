#include "Nucleo/DSP/Convolucion.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace zunar {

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

    std::unique_ptr<Preparado> nuevo;
    try {
        nuevo = std::make_unique<Preparado>(izquierda, derecha);
    } catch (const std::bad_alloc&) {
        throw Falla::noSeAbre();
    }
    const int P = cuadros <= bloque ? 0 : static_cast<int>((cuadros - 1) / bloque);

    std::lock_guard<std::mutex> cerrojo(candado_);
    if (!detenido_) nuevo->arrancar();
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

void Convolucion::arrancar() {
    std::lock_guard<std::mutex> cerrojo(candado_);
    detenido_ = false;
    if (Preparado* p = actual_.load(std::memory_order_acquire)) p->arrancar();
}

void Convolucion::parar() {
    std::lock_guard<std::mutex> cerrojo(candado_);
    detenido_ = true;
    if (Preparado* p = actual_.load(std::memory_order_acquire)) p->parar();
}

bool Convolucion::trabajando() const {
    std::lock_guard<std::mutex> cerrojo(candado_);
    const Preparado* p = actual_.load(std::memory_order_acquire);
    return p != nullptr && p->trabajando();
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
