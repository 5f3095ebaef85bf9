// The outputs menu: one row per output the system offers, with the curve the program holds for it.
#include "Pantallas/Comun/Menus/VistaDeMenu.h"

#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Nucleo/SalidasDeAudio.h"

#include <QCoreApplication>

#include <cmath>


namespace zunar {

namespace {

// A measurement dated in the future (a clock put back) reads as today, not as a month old.
QString edad(qint64 dias) {
    // The tests run from the smallest age up, so the order matters: zero and negative days leave
    // here, and the month branch sees 30 or more.
    if (dias <= 0) return VistaDeMenu::traducir("medida hoy");
    if (dias == 1) return VistaDeMenu::traducir("medida ayer");
    if (dias < 30) return VistaDeMenu::traducir("medida hace %1 días").arg(dias);
    // Months are blocks of 30 days with the rest dropped: 59 days give 1 and 60 give 2. Since
    // fewer than 30 days returned above, the count is at least 1, and %n lets the translation pick
    // singular or plural.
    return VistaDeMenu::traducir("medida hace %n meses", nullptr, static_cast<int>(dias / 30));
}

// Adds a bass part that decays from the left, a middle hump and a treble part that grows with x
// squared. For muestra(4, -1.5, 2) the first gain is 4 and the last about 2.01, as little of the
// bass is left there.
std::vector<double> muestra(double graves, double medios, double agudos) {
    std::vector<double> g(32);
    for (std::size_t i = 0; i < g.size(); ++i) {
        const double x = static_cast<double>(i) / 31.0;
        g[i] = graves * std::exp(-x * 6) + medios * std::sin(x * 3.14159) + agudos * x * x;
    }
    return g;
}

// Four made-up outputs shown where there is no controller to list the real ones.
std::vector<VistaDeMenu::Bloque> filasDeMuestra() {
    using F = VistaDeMenu::Fila;
    // Titles are device names and stay as written; details go through the translator.
    const auto fila = [](Icono icono, bool activa, bool apagada, const char* titulo, const char* detalle,
                         std::vector<double> g) {
        F f;
        f.alto = 52;
        f.activa = activa;
        f.apagada = apagada;
        f.icono = icono;
        f.titulo = QString::fromUtf8(titulo);
        f.detalle = VistaDeMenu::traducir(detalle);
        f.ganancias = std::move(g);
        f.accion = VistaDeMenu::Accion::ninguna();
        return f;
    };
    return {
        fila(Icono::spk, true, false, "Edifier R1280DB", "Bocinas · USB · medida hoy", muestra(4, -1.5, 2)),
        fila(Icono::hp, false, false, "Sony WH-1000XM4", "Bluetooth · curva del modelo", muestra(-2, 2.5, -3)),
        fila(Icono::lap, false, false, "Bocinas de la laptop", "Medida hace 2 meses", muestra(6, 0.5, 1)),
        fila(Icono::mon, false, true, "Monitor Dell U2723QE", "USB-C · plano, sin curva", Perfil::plano().ganancias())};
}

}  // namespace

// Picks the curve for an output by its name. The newest measured preset wins, then a headphone
// curve stored under that name, and otherwise there are no gains.
VistaDeMenu::CurvaDeSalida VistaDeMenu::curvaDe(const std::string& salida, const Almacen& almacen,
                                                Almacen::Fecha ahora) {
    const std::vector<Almacen::Preset> presets = almacen.presets();  // the store hands out copies
    // Points into the local copy, so the gains are copied into the result before presets goes
    // away.
    const Almacen::Preset* medido = nullptr;
    for (const auto& p : presets) {
        // A preset without an aparato compares unequal to any name and is skipped here too.
        if (!p.medido || p.aparato != salida) continue;
        if (medido == nullptr || *p.medido > *medido->medido) medido = &p;  // a tie keeps the earlier one
    }
    if (medido != nullptr) return {medido->ganancias, edad(medido->medido->diasHasta(ahora))};
    if (const auto audifono = almacen.audifono(salida)) return {audifono->ganancias, VistaDeMenu::traducir("curva del modelo")};
    // Empty gains, not flat ones, so the caller can tell an unmeasured output from one whose curve
    // is flat.
    return {std::nullopt, VistaDeMenu::traducir("sin medir")};
}

VistaDeMenu::Entrada VistaDeMenu::entradaDeSalida(const ZunarFacade* facade, Almacen::Fecha ahora) {
    Entrada e{Menu::Cual::salida, facade != nullptr, {}};
    // A named empty list gives salidas something to refer to for the whole function when there is
    // no controller.
    const std::vector<ZunarFacade::SalidaVisible> vacia;
    const auto& salidas = facade != nullptr ? facade->listaDeSalidas() : vacia;
    const auto n = static_cast<qint64>(salidas.size());
    QString detalle;
    if (facade == nullptr)
        detalle = VistaDeMenu::traducir("4 conectadas · 15 conocidas");
    else
        detalle = VistaDeMenu::traducir("%n conectadas", nullptr, static_cast<int>(n));
    e.bloques.emplace_back(Cabecera{VistaDeMenu::traducir("Salida de audio"), detalle});
    if (facade == nullptr) {
        for (auto& b : filasDeMuestra()) e.bloques.push_back(std::move(b));
    } else {
        for (const auto& s : salidas) {
            // curvaDe fetches the preset list again for each output, so the cost grows with
            // outputs times presets.
            const CurvaDeSalida curva = curvaDe(s.nombre, facade->almacen(), ahora);
            Fila f;
            f.alto = 52;
            // The current output and its curve are matched by name, while the action below carries
            // the id.
            f.activa = s.nombre == facade->salida();
            // An output without a curve is dimmed unless it is the one in use.
            f.apagada = !curva.ganancias && !f.activa;
            f.icono = s.icono;
            // fila() then puts the check mark at the right end, and the tile starts at the left
            // margin.
            f.marcaIzquierda = false;
            f.titulo = QString::fromStdString(s.nombre);
            f.detalle = SalidasDeAudio::claseEnPantalla(s.clase) + QStringLiteral(" · ") + curva.estado;
            // An unmeasured output still gets a thumbnail, drawn from the flat profile.
            f.ganancias = curva.ganancias.value_or(Perfil::plano().ganancias());
            f.accion = Accion::elegirLaSalida(s.id);
            e.bloques.emplace_back(std::move(f));
        }
    }
    e.bloques.emplace_back(Separador{});
    e.bloques.emplace_back(
        Pie{Icono::sliders, VistaDeMenu::traducir("Todas las salidas de este equipo"), true, Accion::irATodasLasSalidas()});
    return e;
}

}  // namespace zunar
