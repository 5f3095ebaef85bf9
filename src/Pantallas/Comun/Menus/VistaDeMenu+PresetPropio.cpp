// The menu of one stored preset and the menu of one saved headphone curve: a header row with the
// curve, then commands. Renaming, deleting and viewing open a sheet; the menu itself deletes nothing.
#include "Pantallas/Comun/Menus/VistaDeMenu.h"

#include "Negocio/Atajos.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"

#include <QCoreApplication>

#include <cmath>

namespace zunar {

namespace {

namespace M = Modificadores;

// A menu's key, its modifiers named as the shortcuts' caps name them ("Strg+D" in German).
QString conCtrl(std::uint64_t modificadores, const char* tecla) {
    // The key text goes through QLatin1String, so it must stay within Latin-1. The modifier part
    // is asked of Atajos on each call.
    return QString::fromStdString(Atajos::prefijo(modificadores)) + QLatin1String(tecla);
}

// A key on its own, named as the shortcuts name it ("Supr", "Intro"; "Entf", "Eingabe" in German).
QString nombreDeTecla(std::uint16_t codigo) { return QString::fromStdString(Atajos::nombre(codigo)); }
// These two codes are turned into hint text and nothing else. The keyboard handling in tecla()
// compares Qt key values, so changing a code here alters the label and not what the key does.
constexpr std::uint16_t kSuprimir = 117;
constexpr std::uint16_t kIntro = 36;

// Builds a stand-by curve of 32 gains. Dividing by 31 makes x run from 0 to exactly 1, so a sets
// the ends (half a cosine) and b bends the middle (one full sine). With a = 3 and b = 1.5 the
// first gain is 3 and the last is about -3.
std::vector<double> curvaDeMuestra(double a, double b) {
    std::vector<double> g(32);
    for (std::size_t i = 0; i < g.size(); ++i) {
        const double x = static_cast<double>(i) / 31.0;
        g[i] = a * std::cos(x * 3.14159) + b * std::sin(x * 6.28318);
    }
    return g;
}

// The header is an ordinary Fila, so fila() lays it out with its thumbnail. It carries an Accion
// instead of leaving the field unset, which means elementoEn and tecla count it among the rows
// that can be reached.
VistaDeMenu::Fila encabezado(Icono icono, QString titulo, QString detalle, std::vector<double> ganancias) {
    VistaDeMenu::Fila f;
    f.alto = 56;
    f.icono = icono;
    f.titulo = std::move(titulo);
    f.detalle = std::move(detalle);
    f.ganancias = std::move(ganancias);
    // construir adds this to the height, so the block after the header starts 56 + 4 = 60 below
    // the header's top.
    f.espacioDebajo = 4;
    f.accion = VistaDeMenu::Accion::ninguna();
    return f;
}

// The text arrives as a QT_TRANSLATE_NOOP literal and is translated here, when the entry is built.
// Without an atajo the row has no trailing hint, and peligro makes accion() use amber for icon and
// text.
VistaDeMenu::Comando comando(Icono icono, const char* texto, std::optional<QString> atajo, bool peligro,
                             VistaDeMenu::Accion accion) {
    return {icono, VistaDeMenu::traducir(texto), std::move(atajo), peligro, std::move(accion)};
}

}  // namespace

// A preset whose rango is absent or not recognised by rangoDesdeCrudo still gives a usable Perfil,
// with Rango::sin.
Perfil VistaDeMenu::perfilDe(const Almacen::Preset& p) {
    return Perfil(p.id.texto(), p.nombre, p.ganancias, rangoDesdeCrudo(p.rango.value_or("")).value_or(Rango::sin));
}

// Three cases share this function: the preset is found, the controller exists but the preset does
// not, or there is no controller and a sample header is shown. The commands are listed in all
// three; con() decides what they do.
VistaDeMenu::Entrada VistaDeMenu::entradaDePresetPropio(const ZunarFacade* facade) {
    Entrada e{Menu::Cual::presetPropio, facade != nullptr, {}};
    const std::vector<Almacen::Preset> presets =
        facade != nullptr ? facade->almacen().presets() : std::vector<Almacen::Preset>{};  // a copy
    // Points into the local vector above, so it is valid until this function returns. Whatever the
    // entry keeps must be copied out of it.
    const Almacen::Preset* preset = nullptr;
    if (facade != nullptr && facade->presetEnMenu()) {
        for (const auto& p : presets)
            if (p.id == *facade->presetEnMenu()) {
                preset = &p;
                break;
            }
    }
    // This is also true for the sample entry without a controller. seguir() closes the menu on a
    // change from present to missing, not on the flag alone.
    e.sinElemento = preset == nullptr;
    if (preset != nullptr) {
        const QString detalle = preset->aparato
                                    ? VistaDeMenu::traducir("propio · con %1").arg(QString::fromStdString(*preset->aparato))
                                    : VistaDeMenu::traducir("propio");
        e.bloques.emplace_back(
            encabezado(Icono::zunar, QString::fromStdString(preset->nombre), detalle, preset->ganancias));
    } else if (facade == nullptr) {  // with a controller a missing preset closes the menu instead
        e.bloques.emplace_back(encabezado(
            Icono::zunar, VistaDeMenu::traducir("Mi sala"),
            VistaDeMenu::traducir("propio · con %1").arg(QStringLiteral("Edifier R1280DB")), curvaDeMuestra(3, 1.5)));
    }
    // Swaps a command's action for soloBorrarMenu when there is no preset, so a row cannot act on
    // a missing one. The argument is evaluated before the swap, so it must be buildable without a
    // preset too.
    const auto con = [&](Accion a) {
        return preset != nullptr ? std::move(a) : Accion::de(Accion::Tipo::soloBorrarMenu);
    };
    // The default Uuid just lets the actions below be built; con() discards them when preset is
    // null.
    const Uuid id = preset != nullptr ? preset->id : Uuid();
    e.bloques.emplace_back(Separador{});
    // The inner check on preset is needed although con() checks it as well: perfilDe(*preset)
    // would run before con() could discard its result.
    e.bloques.emplace_back(comando(Icono::play, QT_TRANSLATE_NOOP("Menu", "Usar ahora"), nombreDeTecla(kIntro), false,
                                   con(preset != nullptr ? Accion::usar(perfilDe(*preset)) : Accion::ninguna())));
    e.bloques.emplace_back(comando(Icono::edit, QT_TRANSLATE_NOOP("Menu", "Renombrar…"), std::nullopt, false,
                                   con(Accion::conId(Accion::Tipo::renombrarPreset, id))));
    e.bloques.emplace_back(comando(Icono::copy, QT_TRANSLATE_NOOP("Menu", "Duplicar"), conCtrl(M::control, "D"), false,
                                   con(Accion::conId(Accion::Tipo::duplicarPreset, id))));
    e.bloques.emplace_back(comando(Icono::export_, QT_TRANSLATE_NOOP("Menu", "Exportar curva…"),
                                   conCtrl(M::control | M::mayus, "E"), false,
                                   con(Accion::conId(Accion::Tipo::exportarPreset, id))));
    e.bloques.emplace_back(Separador{});
    e.bloques.emplace_back(comando(Icono::trash, QT_TRANSLATE_NOOP("Menu", "Borrar…"), nombreDeTecla(kSuprimir), true,
                                   con(Accion::conId(Accion::Tipo::borrarPreset, id))));
    return e;
}

// Follows entradaDePresetPropio step by step: find the curve by id, choose a header, then wrap the
// commands in con().
VistaDeMenu::Entrada VistaDeMenu::entradaDeAudifono(const ZunarFacade* facade) {
    Entrada e{Menu::Cual::audifono, facade != nullptr, {}};
    const std::vector<Almacen::Audifono> curvas =
        facade != nullptr ? facade->almacen().audifonos() : std::vector<Almacen::Audifono>{};  // a copy
    // Refers to an element of the local curvas, so it must not outlive this call.
    const Almacen::Audifono* curva = nullptr;
    if (facade != nullptr && facade->audifonoEnMenu()) {
        for (const auto& a : curvas)
            if (a.id == *facade->audifonoEnMenu()) {
                curva = &a;
                break;
            }
    }
    e.sinElemento = curva == nullptr;
    if (curva != nullptr)
        e.bloques.emplace_back(encabezado(Icono::hp, QString::fromStdString(curva->modelo),
                                          VistaDeMenu::traducir("curva del modelo · %1").arg(QString::fromStdString(curva->fuente)),
                                          curva->ganancias));
    else if (facade == nullptr)
        e.bloques.emplace_back(encabezado(Icono::hp, QStringLiteral("Sony WH-1000XM4"),
                                          VistaDeMenu::traducir("curva del modelo · %1").arg(QStringLiteral("oratory1990")),
                                          curvaDeMuestra(-2, 2.5)));
    const auto con = [&](Accion a) {
        return curva != nullptr ? std::move(a) : Accion::de(Accion::Tipo::soloBorrarMenu);
    };
    const Uuid id = curva != nullptr ? curva->id : Uuid();
    // Using a curve needs the whole Audifono, while viewing and forgetting pass its id. The curve
    // is copied into the action, which therefore stays valid once curvas is gone.
    Accion usar = Accion::de(Accion::Tipo::usarAudifono);
    if (curva != nullptr) usar.audifono = *curva;
    e.bloques.emplace_back(Separador{});
    e.bloques.emplace_back(
        comando(Icono::play, QT_TRANSLATE_NOOP("Menu", "Usar ahora"), nombreDeTecla(kIntro), false, con(usar)));
    e.bloques.emplace_back(comando(Icono::sliders, QT_TRANSLATE_NOOP("Menu", "Ver la curva"), std::nullopt, false,
                                   con(Accion::conId(Accion::Tipo::verAudifono, id))));
    e.bloques.emplace_back(Separador{});
    // ejecutar hands this id straight to acciones.olvidar, whereas borrarPreset opens a sheet
    // first.
    e.bloques.emplace_back(comando(Icono::trash, QT_TRANSLATE_NOOP("Menu", "Olvidar"), nombreDeTecla(kSuprimir), true,
                                   con(Accion::conId(Accion::Tipo::olvidarAudifono, id))));
    return e;
}

}  // namespace zunar
