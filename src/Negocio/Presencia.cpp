/*
 * Keeps the day count in the preferences and posts small JSON bodies: the daily count and the
 * withdrawal. Both go through enSegundoPlano, which calls mandar on a detached thread and touches
 * the preferences only back on the main thread, after a 2xx answer. A failed send therefore leaves
 * no record, and a later alArrancar tries again.
 */
#include "Negocio/Presencia.h"

#include <QCoreApplication>
#include <nlohmann/json.hpp>

#include <ctime>
#include <thread>

#include "Plataforma/HiloPrincipal.h"
#include "Plataforma/Informes.h"
#include "Plataforma/Preferencias.h"
#include "Plataforma/Reloj.h"
#include "Plataforma/Transporte.h"

namespace zunar {

namespace {

// Changes ASCII letters only. The count and the withdrawal both pass the id through here, so the
// backend sees the same spelling in both.
std::string enMinusculas(std::string texto) {
    for (char& c : texto) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return texto;
}

nlohmann::json cargaDiaria() {
    return {{"instalacion", enMinusculas(Presencia::instalacion())},
            {"producto", "zunar"},
            {"version_app", Informes::version()},
            {"version_so", Informes::macOS()}};
}

// Sends `cuerpo` in the background; when it is delivered, `alEntregar` runs on the main thread.
// The future is ready once all of that is done.
std::shared_future<void> enSegundoPlano(std::optional<std::string> cuerpo, std::function<void()> alEntregar) {
    // Shared because the thread and the queued call both use the promise, and either may finish
    // last. Each path sets it exactly once. After a delivery it is set on the main thread, so
    // blocking that thread on the future would wait forever.
    auto hecho = std::make_shared<std::promise<void>>();
    std::shared_future<void> futuro = hecho->get_future().share();
    std::thread([cuerpo = std::move(cuerpo), alEntregar = std::move(alEntregar), hecho] {
        if (Presencia::mandar(cuerpo)) {
            const bool encolado = HiloPrincipal::encolar([alEntregar, hecho] {
                alEntregar();
                hecho->set_value();
            });
            if (!encolado) hecho->set_value();
        } else {
            hecho->set_value();
        }
    }).detach();
    return futuro;
}

std::optional<std::shared_future<void>> mandarElOlvido(const std::string& id) {
    const nlohmann::json olvido = {{"instalacion", enMinusculas(id)}, {"olvidar", true}};
    return enSegundoPlano(Informes::json(olvido), [id] {
        Preferencias& p = Preferencias::estandar();
        // Removes the pending id only if it is still the one just answered; a newer withdrawal
        // stays pending.
        if (p.texto(Presencia::claveOlvidoPendiente) == id) p.quitar(Presencia::claveOlvidoPendiente);
    });
}

}  // namespace

std::string Presencia::instalacion() { return Informes::idDeInstalacion(claveInstalacion); }

std::string Presencia::hoy() {
    const std::time_t t = std::chrono::system_clock::to_time_t(Reloj::actual().ahora());
    std::tm partes{};
    localtime_r(&t, &partes);
    // The date takes 10 characters and its terminator, so 16 are enough.
    char texto[16];
    const std::size_t n = std::strftime(texto, sizeof texto, "%Y-%m-%d", &partes);
    return std::string(texto, n);
}

std::string Presencia::destino() { return Transporte::direccionEn("functions/v1/presencia"); }

std::optional<std::string> Presencia::carga() { return Informes::json(cargaDiaria()); }

bool Presencia::mandar(const std::optional<std::string>& cuerpo) {
    if (!cuerpo) return false;
    Transporte::Peticion peticion;
    peticion.direccion = destino();
    if (peticion.direccion.empty()) return false;
    peticion.cuerpo = cuerpo;
    const auto estado = Transporte::actual()->enviar(peticion).estado;
    // No status means no answer and counts as a failure, as do 301 or 404.
    return estado && *estado >= 200 && *estado <= 299;
}

std::optional<std::shared_future<void>> Presencia::alArrancar() {
    Preferencias& p = Preferencias::estandar();
    // Goes out whatever the consent says. Dropping the returned future does not block, as it comes
    // from a promise and not from std::async.
    if (const auto pendiente = p.texto(claveOlvidoPendiente)) mandarElOlvido(*pendiente);
    const std::string dia = hoy();
    // Any other stored day, later or earlier, makes today a new one.
    if (p.texto(claveUltimoDiaDeUso) != dia) {
        p.fijarTexto(claveUltimoDiaDeUso, dia);
        p.fijarEntero(claveDias, p.entero(claveDias).value_or(0) + 1);
    }
    return avisarSiToca();
}

std::optional<std::shared_future<void>> Presencia::avisarSiToca() {
    Preferencias& p = Preferencias::estandar();
    if (!p.booleano(claveActivo).value_or(false)) return std::nullopt;
    const std::string dia = hoy();
    if (p.texto(claveUltimoEnvio) == dia) return std::nullopt;
    // The day is fixed before the send, so one that crosses midnight is recorded under the day it
    // began.
    return enSegundoPlano(carga(), [dia] {
        Preferencias& q = Preferencias::estandar();
        q.fijarTexto(claveUltimoEnvio, dia);
        q.fijarBooleano(claveEnviado, true);
    });
}

std::string Presencia::loQueSeEnviaria() {
    std::string json;
    try {
        // dump throws on text that is not valid UTF-8; the JSON part then stays empty and the
        // destination is still shown.
        json = cargaDiaria().dump(2);  // keys in sorted order, one per line
    } catch (const nlohmann::json::exception&) {}
    return json + "\n\n→ " + destino() + "\n" +
           QCoreApplication::translate("Presencia", "Una vez al día. Sin IP. Se borra a los 90 días.").toStdString();
}

std::optional<std::shared_future<void>> Presencia::olvidarTodo() {
    Preferencias& p = Preferencias::estandar();
    std::optional<std::shared_future<void>> tarea;
    if (p.booleano(claveEnviado).value_or(false)) {
        if (const auto id = p.texto(claveInstalacion)) {
            // Stored before the send and before the id is removed below, since a retry at the next
            // start has only this copy.
            p.fijarTexto(claveOlvidoPendiente, *id);
            tarea = mandarElOlvido(*id);
        }
    }
    p.quitar(claveInstalacion);
    p.quitar(claveEnviado);
    p.quitar(claveUltimoEnvio);
    return tarea;
}

}  // namespace zunar
