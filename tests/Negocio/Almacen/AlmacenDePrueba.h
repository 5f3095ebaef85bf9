#pragma once
// A store on a fresh preferences file of its own, a manual clock and its own appearance object.
#include "Negocio/Almacen/Almacen.h"
#include "Negocio/Apariencia.h"
#include "Plataforma/Preferencias.h"
#include "Plataforma/RelojManual.h"
#include "apoyo/Esperas.h"
#include "apoyo/RutasDePrueba.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace zunar::pruebas {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

// 2025-01-15 12:00:00 UTC: 1736942400 s after 1970, 758635200 s after 2001.
constexpr double kUnixDePrueba = 1736942400.0;
constexpr double kAhoraDesde2001 = 758635200.0;
constexpr double kDia = 86400.0;

inline std::chrono::system_clock::time_point instanteDePrueba() {
    return std::chrono::system_clock::time_point(std::chrono::seconds(static_cast<long long>(kUnixDePrueba)));
}

inline Json leerFixture(const std::string& nombre) {
    return Json::parse(pruebas::leerArchivo(std::string(ZUNAR_DATOS_DE_PRUEBA) + "/almacen/" + nombre));
}

// The complete document: every key, every optional field of every record, nothing to repair.
inline Json completo() { return leerFixture("completo.json"); }

// The twelve required keys and nothing else.
inline Json minimo() {
    Json j = Json::object();
    j["prendido"] = true;
    j["perfilId"] = "musica";
    j["curva"] = std::vector<double>(32, 0.0);
    j["cambioAutomatico"] = true;
    j["presets"] = Json::array();
    j["reglas"] = Json::array();
    j["curvasPorAparato"] = Json::object();
    j["arrancarAlIniciarSesion"] = false;
    j["muestra"] = 0;
    j["tema"] = "sistema";
    j["cordillera"] = "viva";
    j["bajarEnLlamadaA"] = 0.2;
    return j;
}

class EntornoDeAlmacen : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> cuenta{0};
        carpeta_ = fs::path(std::getenv("ZUNAR_RAIZ_DE_PRUEBA")) / ("almacen-" + std::to_string(++cuenta));
        fs::create_directories(carpeta_);
        baul = std::make_unique<Preferencias>(carpeta_ / "com.zunar.mac.json");
        Reloj::usar(&reloj);
    }

    void TearDown() override {
        Reloj::usar(nullptr);
        Apariencia::fijarAplicadorDelTema({});
        Apariencia::fijarEnSilencio(false);
        std::error_code ec;
        fs::remove_all(carpeta_, ec);
    }

    std::unique_ptr<Almacen> abrir() { return std::make_unique<Almacen>(*baul, apariencia); }

    void guardarDocumento(const std::string& bytes) { baul->fijarDatos(Almacen::llave, bytes); }
    void guardarDocumento(const Json& j) { guardarDocumento(j.dump()); }
    // The saved document's text: the readable form the store writes, or the base64 form of before.
    std::optional<std::string> bytesGuardados() const {
        if (const auto documento = baul->documento(Almacen::llave)) return documento->dump();
        return baul->datos(Almacen::llave);
    }
    Json documentoGuardado() const {
        const auto b = bytesGuardados();
        if (!b) {
            ADD_FAILURE() << "no hay documento guardado";
            return Json();
        }
        return Json::parse(*b);
    }

    // Dated copies of unreadable documents kept beside the preferences file.
    std::vector<fs::path> respaldos() const {
        std::vector<fs::path> r;
        for (const auto& e : fs::directory_iterator(carpeta_))
            if (e.path().filename().string().starts_with(std::string(Almacen::llave) + ".roto-")) r.push_back(e.path());
        return r;
    }

    static std::string contenido(const fs::path& p) { return pruebas::leerArchivo(p); }

    static Almacen::Fecha haceDias(double dias) { return Almacen::Fecha{kAhoraDesde2001 - dias * kDia}; }

    RelojManual reloj{instanteDePrueba()};
    std::unique_ptr<Preferencias> baul;
    Apariencia apariencia;
    fs::path carpeta_;
};

}  // namespace zunar::pruebas
