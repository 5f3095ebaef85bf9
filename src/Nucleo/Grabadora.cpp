// The recorder's owner side, on the main thread.
#include "Nucleo/DSP/Grabadora.h"

#include <QDateTime>
#include <QLocale>

#include <chrono>
#include <fstream>
#include <system_error>

#include "Plataforma/Reloj.h"
#include "Plataforma/Rutas.h"
#include "Plataforma/Sonda.h"

namespace zunar {

namespace {

struct DatosDelFormato {
    Grabadora::Formato formato;
    std::string_view crudo;
    std::string_view extension;
    std::string_view nombre;
};
constexpr DatosDelFormato kDatos[] = {
    {Grabadora::Formato::aac, "aac", "m4a", "AAC"},     {Grabadora::Formato::alac, "alac", "m4a", "ALAC"},
    {Grabadora::Formato::flac, "flac", "flac", "FLAC"}, {Grabadora::Formato::wav, "wav", "wav", "WAV"},
    {Grabadora::Formato::aiff, "aiff", "aiff", "AIFF"},
};

const DatosDelFormato& datos(Grabadora::Formato f) {
    for (const auto& d : kDatos)
        if (d.formato == f) return d;
    return kDatos[1];
}

// "2025-01-31 a las 18.05.09", local time.
std::string marcaDeTiempo() {
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(Reloj::actual().ahora().time_since_epoch()).count();
    return QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("yyyy-MM-dd 'a las' HH.mm.ss")).toStdString();
}

}  // namespace

std::string_view Grabadora::crudo(Formato formato) { return datos(formato).crudo; }
std::string_view Grabadora::extension(Formato formato) { return datos(formato).extension; }
std::string_view Grabadora::nombreVisible(Formato formato) { return datos(formato).nombre; }

std::optional<Grabadora::Formato> Grabadora::formatoDesdeCrudo(std::string_view texto) {
    for (const auto& d : kDatos)
        if (d.crudo == texto) return d.formato;
    return std::nullopt;
}

std::filesystem::path Grabadora::carpetaDeFabrica() { return Rutas::musicaDeZunar(); }

bool Grabadora::arrancar(Formato formato, double muestreo, const std::filesystem::path& carpeta) {
    if (grabando_) return true;
    falla_.reset();
    const std::string nombre = "Zunar " + marcaDeTiempo() + "." + std::string(extension(formato));
    const auto ruta = carpeta / nombre;
    std::error_code ec;
    std::filesystem::create_directories(carpeta, ec);  // a failure shows when the file is created
    std::ofstream archivo(ruta, std::ios::binary | std::ios::trunc);
    if (!archivo) {
        falla_ = "No se pudo crear el archivo. Revisa la carpeta.";
        Sonda::rastrear("grabadora: no abrió " + nombre + " · no se pudo crear");
        return false;
    }
    archivo_ = ruta;
    muestreo_ = muestreo;
    grabando_ = true;
    activo_.store(true, std::memory_order_release);
    Sonda::rastrear("● grabando en " + nombre + " · " + std::string(nombreVisible(formato)));
    return true;
}

std::optional<std::filesystem::path> Grabadora::detener() {
    if (!grabando_) return std::nullopt;
    activo_.store(false, std::memory_order_release);
    grabando_ = false;
    return archivo_;
}

}  // namespace zunar
