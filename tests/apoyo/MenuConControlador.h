#pragma once
// A controller on a store of its own, the program's clock held at 2025-01-15 12:00 UTC, and the
// helpers the menu tests share: outputs, presets and headphone curves to put in it.
#include "Negocio/Almacen/Almacen.h"
#include "Negocio/Apariencia.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Pantallas/Comun/Menus/VistaDeMenu.h"
#include "Plataforma/Preferencias.h"
#include "Plataforma/RelojManual.h"
#include "apoyo/ControladorDePrueba.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zunar::pruebas {

constexpr double kDiaDeMenu = 86400.0;

// Ahora of these tests, as the store dates it.
inline Almacen::Fecha ahoraDeMenu() { return Almacen::Fecha::desdeUnix(1736942400.0); }

inline std::vector<double> curvaDeMenu(double a) {
    std::vector<double> g(32);
    for (std::size_t i = 0; i < g.size(); ++i) g[i] = a * std::sin(static_cast<double>(i) / 4.0);
    return g;
}

inline ZunarFacade::SalidaVisible salidaDeMenu(std::uint32_t id, std::string nombre, std::string clase, Icono icono) {
    return {id, std::move(nombre), std::move(clase), icono, "uid-" + std::to_string(id), false};
}

inline Almacen::Preset presetDeMenu(std::string nombre, std::optional<std::string> aparato,
                                    std::optional<double> hace = std::nullopt, double a = 3) {
    Almacen::Preset p;
    p.nombre = std::move(nombre);
    p.ganancias = curvaDeMenu(a);
    p.aparato = std::move(aparato);
    p.creado = ahoraDeMenu();
    if (hace) p.medido = ahoraDeMenu().mas(-*hace * kDiaDeMenu);
    return p;
}

class MenuConControlador : public ConControlador<> {
protected:
    void SetUp() override {
        if (const char* tz = std::getenv("TZ")) zonaAnterior_ = tz;
        setenv("TZ", "UTC", 1);
        tzset();
        reloj.fijarPared(ahoraDeMenu().instante());
        Reloj::usar(&reloj);
        static std::atomic<int> cuenta{0};
        abrirControlador("menu-" + std::to_string(++cuenta) + ".json", Controlador::delPrograma);
    }
    void TearDown() override {
        facade.reset();
        almacen.reset();
        Reloj::usar(nullptr);
        if (zonaAnterior_)
            setenv("TZ", zonaAnterior_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

    VistaDeMenu::Entrada entrada(Menu::Cual cual) const {
        return VistaDeMenu::entradaDe(cual, facade.get(), ahoraDeMenu());
    }

    RelojManual reloj;

private:
    std::optional<std::string> zonaAnterior_;
};

// Only the rows of an entry, in order.
inline std::vector<VistaDeMenu::Fila> filasDe(const VistaDeMenu::Entrada& e) {
    std::vector<VistaDeMenu::Fila> r;
    for (const auto& b : e.bloques)
        if (const auto* f = std::get_if<VistaDeMenu::Fila>(&b)) r.push_back(*f);
    return r;
}

// "c" header, "f" row, "s" divider, "p" footer, "a" command, "b" search row, "l" result list,
// "h" footer hint: the shape of an entry.
inline std::string formaDe(const VistaDeMenu::Entrada& e) {
    std::string r;
    for (const auto& b : e.bloques) r += "cfspablh"[b.index()];
    return r;
}

}  // namespace zunar::pruebas
