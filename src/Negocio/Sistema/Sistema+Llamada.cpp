/*
 * Lowers the other applications while a call lasts and brings them back when it ends.
 * atenderLaLlamada compares the call state with enLlamadaAntes_ and acts only on a change; the
 * level goes into factorDeLlamada_, and aplicarMezcla follows each new value. A hang-up either
 * restores 1.0 at once or starts a timed ramp, with a one-shot timer behind it that finishes a
 * ramp left short. Timers and notice actions hold a QPointer, so they leave a destroyed Sistema
 * alone.
 */
#include <QCoreApplication>

#include <QProcess>

#include <algorithm>
#include <cmath>
#include <set>

#include "Negocio/Almacen/Almacen.h"
#include "Negocio/AvisoFlotante.h"
#include "Negocio/Sistema/Sistema.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Plataforma/Rutas.h"
#include "Plataforma/Sonda.h"

namespace zunar {

namespace {

constexpr double kPasoDeRampa = 0.05;
constexpr double kDuracionDeRampa = 3.0;
// Must stay longer than kDuracionDeRampa: the landing is meant to find the ramp already finished.
constexpr double kAterrizaje = 3.2;
constexpr double kRevisionTrasColgar = 1.2;
constexpr const char* kMotivoDeRampa = QT_TRANSLATE_NOOP("Sistema", "Subiendo el volumen al colgar");

// Cuts the fraction instead of rounding: 0.456 gives "45 %".
std::string porciento(double factor) { return std::to_string(static_cast<int>(factor * 100.0)) + " %"; }

}  // namespace

// Several processes may share one key; the first one sounding stands for it, so a notice counts
// applications and not processes. The calling application and the keys exempted by the user are
// left out.
std::vector<ProcesosDeAudio::Proceso> Sistema::bajadas(const std::optional<ProcesosDeAudio::Proceso>& llamada) const {
    const auto lista = almacen_.noBajarEnLlamada();
    const std::set<std::string> noBajar(lista.begin(), lista.end());
    std::set<std::string> vistas;
    std::vector<ProcesosDeAudio::Proceso> r;
    for (const auto& p : procesos_->sonando()) {
        const std::string k = p.clave();
        if (noBajar.count(k) || (llamada && llamada->clave() == k) || !vistas.insert(k).second) continue;
        r.push_back(p);
    }
    return r;
}

// Id 0 means no ramp is running, so this may be called at any moment, even from the ramp's own
// last step.
void Sistema::terminarLaRampa() {
    if (rampaDeLlamada_ != 0) Reloj::actual().cancelar(rampaDeLlamada_);
    rampaDeLlamada_ = 0;
}

void Sistema::atenderLaLlamada() {
    avisoDeLlamadaMostrado_ = false;
    auto llamada = procesos_->enLlamada();
    // Turning automatic switching off during a call counts as a hang-up on the next run; without a
    // facade it counts as on.
    const bool enLlamada = llamada.has_value() && (!facade_ || facade_->cambioAutomatico());
    if (enLlamada == enLlamadaAntes_) return;
    enLlamadaAntes_ = enLlamada;
    // A ramp still climbing from the previous hang-up would overwrite the lowered level at its
    // next step.
    terminarLaRampa();
    llamada = procesos_->enLlamada();
    const auto bajadasAhora = bajadas(llamada);
    const bool avisar = !bajadasAhora.empty() && almacen_.avisoAlCambiar();
    std::string nombres;
    if (!bajadasAhora.empty()) {
        const QString primera = QString::fromStdString(bajadasAhora.front().nombre);
        // With three applications lowered, the text holds the first name and the number 2.
        const int otras = static_cast<int>(bajadasAhora.size()) - 1;
        nombres = (otras > 0 ? QCoreApplication::translate("Sistema", "%1 y %n más", nullptr, otras).arg(primera)
                             : primera)
                      .toStdString();
    }
    QPointer<Sistema> debil(this);

    if (enLlamada) {
        const double nivel = almacen_.bajarEnLlamadaA();
        factorDeLlamada_ = nivel;
        aplicarMezcla();
        if (almacen_.focoAlIPhone()) correrAtajo("Zunar · en llamada");
        Sonda::rastrear("llamada: lo demás baja a " + porciento(nivel));
        if (!avisar) return;
        avisoDeLlamadaMostrado_ = true;
        // A level of 0 reads as silence, 0.2 as a whisper, and 0.3 or more as background.
        const char* titulo = nivel <= 0  ? QT_TRANSLATE_NOOP("Sistema", "%1, en silencio")
                             : nivel < 0.3 ? QT_TRANSLATE_NOOP("Sistema", "%1, en susurro")
                                           : QT_TRANSLATE_NOOP("Sistema", "%1, de fondo");
        const QString quien = llamada ? QString::fromStdString(llamada->nombre)
                                      : QCoreApplication::translate("Sistema", "la app");
        const std::string detalle =
            (almacen_.subirAlColgar()
                 ? QCoreApplication::translate("Sistema", "mientras dure la llamada de %1 · sube al colgar")
                 : QCoreApplication::translate("Sistema", "mientras dure la llamada de %1 · vuelve al colgar"))
                .arg(quien)
                .toStdString();
        // The keys are copied now because other applications may be sounding by the time the
        // notice's action runs.
        std::vector<std::string> claves;
        claves.reserve(bajadasAhora.size());
        for (const auto& p : bajadasAhora) claves.push_back(p.clave());
        AvisoFlotante::compartido().mostrar(
            {Aviso::Cual::bajoEnLlamada(bajadasAhora.front().paquete, bajadasAhora.front().pid),
             QCoreApplication::translate("Sistema", titulo).arg(QString::fromStdString(nombres)).toStdString(), detalle,
             [debil, claves] {
                 // The action exempts these applications for later calls too, since their keys go
                 // into the stored list; factorDeLlamada_ keeps its value for the rest.
                 if (!debil) return;
                 for (const auto& k : claves) {
                     auto lista = debil->almacen_.noBajarEnLlamada();
                     lista.push_back(k);
                     debil->almacen_.fijarNoBajarEnLlamada(std::move(lista));
                 }
                 debil->aplicarMezcla();
             },
             porciento(nivel)},
            4.5);
        return;
    }

    if (almacen_.focoAlIPhone()) correrAtajo("Zunar · colgó");
    // With nothing to climb, or raising switched off, the full level returns in one step and no
    // timer is started.
    if (!almacen_.subirAlColgar() || factorDeLlamada_ >= 1.0) {
        factorDeLlamada_ = 1.0;
        aplicarMezcla();
        return;
    }
    const double f0 = factorDeLlamada_;
    const Instante inicio = ahora();
    // Numbers this hang-up, so its landing timer can tell when a later one has taken over.
    const std::uint64_t colgada = ++colgadas_;
    auto& energia = Energia::actual();
    const Energia::Ficha actividad = energia.mantenerDespierto(QCoreApplication::translate("Sistema", kMotivoDeRampa).toStdString());
    // The level follows elapsed time, not a count of steps, so late ticks do not stretch the ramp.
    // From 0.2, after 1.5 s, t is 0.5 and the factor 0.6.
    rampaDeLlamada_ = Reloj::actual().repetir(kPasoDeRampa, [debil, f0, inicio] {
        if (!debil) return;
        const double t = std::min(segundos(inicio, debil->ahora()) / kDuracionDeRampa, 1.0);
        debil->factorDeLlamada_ = f0 + (1.0 - f0) * t;
        debil->aplicarMezcla();
        if (t >= 1.0) {
            debil->terminarLaRampa();
            // Set to exactly 1.0, past any rounding in the sum, because the landing tests for it.
            debil->factorDeLlamada_ = 1.0;
            debil->aplicarMezcla();
        }
    });
    Reloj::actual().unaVez(kAterrizaje, [debil, actividad, colgada] {
        // Released before the checks below, so the wake hold ends even if the Sistema is gone or
        // the ramp was cut short.
        Energia::actual().soltar(actividad);
        if (!debil || debil->factorDeLlamada_ >= 1.0) return;
        // A call that started since this hang-up keeps its ducking.
        if (debil->colgadas_ != colgada || debil->enLlamadaAntes_) return;
        Sonda::rastrear("llamada: la rampa se quedó en " + porciento(debil->factorDeLlamada_) + "; se aterriza a mano");
        debil->terminarLaRampa();
        debil->factorDeLlamada_ = 1.0;
        debil->aplicarMezcla();
    });
    Reloj::actual().unaVez(kRevisionTrasColgar, [debil] {
        if (debil) debil->revisarReglas();
    });
    Sonda::rastrear("llamada: colgó, sube en 3 s al 100 %");
    if (!avisar) return;
    avisoDeLlamadaMostrado_ = true;
    AvisoFlotante::compartido().mostrar(
        {Aviso::Cual::deVuelta(bajadasAhora.front().paquete, bajadasAhora.front().pid),
         QCoreApplication::translate("Sistema", "%1, de vuelta").arg(QString::fromStdString(nombres)).toStdString(),
         QCoreApplication::translate("Sistema", "subió en 3 s hasta donde estaba").toStdString(),
         [debil] {
             // Skips what is left of the ramp; the landing timer then finds 1.0 and only releases
             // the wake hold.
             if (!debil) return;
             debil->terminarLaRampa();
             debil->factorDeLlamada_ = 1.0;
             debil->aplicarMezcla();
         },
         std::string("100 %")},
        6.0);
}

// Takes up a changed call level in the middle of a call. Both conditions are needed: once the call
// has ended, the factor belongs to the hang-up path, even before atenderLaLlamada has run.
void Sistema::revisarLaLlamada() {
    if (!enLlamadaAntes_ || !procesos_->enLlamada()) return;
    factorDeLlamada_ = almacen_.bajarEnLlamadaA();
    aplicarMezcla();
}

std::filesystem::path Sistema::carpetaDeAtajos() { return Rutas::configuracionDeZunar() / "atajos"; }

void Sistema::correrAtajo(const std::string& nombre) {
    // Only a plain file name inside the folder: never a path out of it.
    if (nombre.empty() || nombre == "." || nombre == ".." || nombre.find('/') != std::string::npos) return;
    const auto ruta = carpetaDeAtajos() / nombre;
    QProcess proceso;
    proceso.setProgram(QString::fromStdString(ruta.string()));
    proceso.setStandardInputFile(QProcess::nullDevice());
    proceso.setStandardOutputFile(QProcess::nullDevice());
    proceso.setStandardErrorFile(QProcess::nullDevice());
    // Started detached, the program outlives this local QProcess and nobody waits for it; its
    // streams go to the null device.
    proceso.startDetached();
}

}  // namespace zunar
