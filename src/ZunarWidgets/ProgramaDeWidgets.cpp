/*
 * Runs the widget windows and keeps them fed, or sends a single request from the command line.
 * preparar() checks the kinds, makes the windows, subscribes to changes, then loads, places and
 * shows them. Afterwards a change notice or the timer leads to recargar(), which reads the state
 * once for the whole set of windows and arms the next timer. intentoDeLinea() is static and needs
 * no window.
 */
#include "ZunarWidgets/ProgramaDeWidgets.h"

#include <QDBusConnection>
#include <QFileSystemWatcher>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

#include <cmath>
#include <cstdio>
#include <ostream>

#include "Compartido/GrupoDeApps.h"
#include "Plataforma/Preferencias.h"
#include "ZunarWidgets/Intentos.h"
#include "ZunarWidgets/Proveedor.h"
#include "ZunarWidgets/VentanaDeWidget.h"

namespace zunar {

const char* const ProgramaDeWidgets::kUso =
    "uso: ZunarWidgets [zunar.queEstaPuesto|zunar.ponerUnPerfil|zunar.tuCuarto|zunar.volumenPorApp]…\n"
    "     ZunarWidgets --intento PonerPerfil <id> | PonerVolumen <clave> <nivel> | "
    "SilenciarApp <clave> true|false | AlternarEncendido\n";

const LineaDeOrdenes& ProgramaDeWidgets::linea() {
    // The widgets are named as plain arguments; an intent reads every argument after "--intento".
    static const LineaDeOrdenes l{"ZunarWidgets", kUso, {}, {}, {"--intento"}, {}, {"--intento"}, true};
    return l;
}

bool ProgramaDeWidgets::preparar(const QStringList& kinds, std::ostream& errores) {
    std::vector<const ClaseDeWidget*> elegidas;
    for (const QString& kind : kinds) {
        // The kinds are looked up before a window is made, so an unknown one leaves nothing half
        // built.
        const auto* clase = ZunarWidgets::buscar(kind.toStdString());
        if (!clase) {
            errores << "ZunarWidgets: no hay un widget \"" << kind.toStdString() << "\"\n" << kUso;
            return false;
        }
        elegidas.push_back(clase);
    }
    if (elegidas.empty())
        for (const auto& c : ZunarWidgets::clases()) elegidas.push_back(&c);
    auto* lugares = Preferencias::suite(kSuiteDeLugares);
    for (const auto* clase : elegidas) ventanas_.push_back(new VentanaDeWidget(*clase, lugares));

    auto bus = QDBusConnection::sessionBus();
    enElBus_ = bus.isConnected() && bus.connect(QString(), GrupoDeApps::kRutaDelBus, GrupoDeApps::kInterfazDelBus,
                                               GrupoDeApps::kSenalDeCambio, this, SLOT(alCambiarElEstado()));
    if (!enElBus_) {
        // Without a bus the file itself tells: its folder sees it replaced.
        vigia_ = new QFileSystemWatcher(this);
        // With no container folder there is nothing to watch, and the timer alone brings new
        // states.
        if (const auto carpeta = GrupoDeApps::contenedor())
            vigia_->addPath(QString::fromStdString(carpeta->string()));
        connect(vigia_, &QFileSystemWatcher::directoryChanged, this, &ProgramaDeWidgets::alCambiarElEstado);
    }
    // Filled and placed first, shown last, so no window appears empty or jumps to its place.
    recargar();
    colocar();
    for (auto* v : ventanas_) v->show();
    return true;
}

ProgramaDeWidgets::~ProgramaDeWidgets() {
    // The timer goes first, then the windows, which this object owns through plain pointers.
    Reloj::actual().cancelar(recarga_);
    for (auto* v : ventanas_) delete v;
}

void ProgramaDeWidgets::alCambiarElEstado() { recargar(); }

void ProgramaDeWidgets::recargar() {
    const auto linea = Proveedor::getTimeline();
    const bool rastro = qEnvironmentVariableIsSet("ZUNAR_RASTRO");
    for (auto* v : ventanas_) {
        // front() relies on getTimeline() giving one entry; its state may be none.
        v->vista().mostrar(linea.entradas.front().estado);
        if (rastro)
            std::printf("widget %s: %s\n", v->clase().kind, v->vista().resumen().toUtf8().constData());
    }
    if (rastro) std::fflush(stdout);
    // A change notice can arrive while a reload is still waiting. Cancelling that one keeps a
    // single timer pending, and the next build is counted from this one.
    Reloj::actual().cancelar(recarga_);
    const std::chrono::duration<double> espera = linea.recargarEn - Reloj::actual().ahora();
    // The weak pointer makes a late call harmless if the object is gone.
    recarga_ = Reloj::actual().unaVez(espera.count(), [debil = QPointer<ProgramaDeWidgets>(this)] {
        if (debil) debil->recargar();
    });
}

void ProgramaDeWidgets::colocar() {
    const QScreen* pantalla = QGuiApplication::primaryScreen();
    const QRect area = pantalla ? pantalla->availableGeometry() : QRect(0, 0, 1280, 800);
    int y = area.top() + kSeparacion;
    for (auto* v : ventanas_) {
        // right() is the last column inside the area, hence the + 1: in an area 1280 wide from 0,
        // a window 340 wide goes to x = 1280 - 16 - 340 = 924. `y` moves on even past a window
        // with a saved place, so its slot in the column stays free.
        v->move(v->lugarGuardado().value_or(QPoint(area.right() + 1 - kSeparacion - v->width(), y)));
        y += v->height() + kSeparacion;
    }
}

int ProgramaDeWidgets::intentoDeLinea(const QStringList& a, std::ostream& errores) {
    // Prints the usage and yields exit code 2, so a branch can refuse the call in one return.
    const auto uso = [&] {
        errores << kUso;
        return 2;
    };
    // A request that could not be sent (a level that is not finite) or read (over the request
    // cap) is a malformed call, not a success.
    const auto hacer = [&](const auto& intento) {
        if (!intento.peticion().aJson()) return uso();
        intento.perform();
        return 0;
    };
    if (a.isEmpty()) return uso();
    const QString& cual = a[0];
    if (cual == QLatin1String("PonerPerfil") && a.size() == 2) return hacer(PonerPerfil{a[1].toStdString()});
    if (cual == QLatin1String("PonerVolumen") && a.size() == 3) {
        bool bien = false;
        const double nivel = a[2].toDouble(&bien);
        if (!bien) return uso();
        return hacer(PonerVolumen{a[1].toStdString(), nivel});
    }
    if (cual == QLatin1String("SilenciarApp") && a.size() == 3 &&
        (a[2] == QLatin1String("true") || a[2] == QLatin1String("false")))
        return hacer(SilenciarApp{a[1].toStdString(), a[2] == QLatin1String("true")});
    if (cual == QLatin1String("AlternarEncendido") && a.size() == 1) return hacer(AlternarEncendido{});
    return uso();
}

}  // namespace zunar
