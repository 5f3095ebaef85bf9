/*
 * Asks the version source for a JSON document, compares its version with the running one and
 * announces the outcome through signals. A check starts in buscarAhora, either by call or from the
 * repeating timer; a detached thread does the request and the parsing, then queues the outcome
 * back to the main thread, where tomarRespuesta stores it. The worker thread never touches the
 * controller's members, so they need no lock. Actualizador holds the shared controller and is
 * created on first use.
 */
#include "Negocio/Actualizador.h"

#include <QPointer>
#include <nlohmann/json.hpp>

#include <sstream>
#include <thread>
#include <utility>
#include <vector>

#include "Negocio/Almacen/Almacen.h"
#include "Plataforma/HiloPrincipal.h"
#include "Plataforma/Informes.h"
#include "Plataforma/Transporte.h"
#include "Plataforma/Unicos.h"

namespace zunar {

namespace {

// Splits on dots and keeps the leading digits of each piece, or 0 when there are none: "1.10.2"
// gives 1, 10, 2 and "2.0-beta" gives 2, 0.
std::vector<unsigned long> numeros(const std::string& version) {
    std::vector<unsigned long> lista;
    std::stringstream trozos(version);
    std::string trozo;
    while (std::getline(trozos, trozo, '.')) {
        std::size_t fin = 0;
        while (fin < trozo.size() && fin < 9 && trozo[fin] >= '0' && trozo[fin] <= '9') ++fin;
        // At most nine digits reach stoul, so the value is 999999999 at the most and fits even a
        // 32-bit unsigned long; a longer run of digits is cut instead of throwing.
        lista.push_back(fin == 0 ? 0 : std::stoul(trozo.substr(0, fin)));
    }
    return lista;
}

// A text of the feed's document; empty when it is not there or not a text.
std::string textoDelDocumento(const nlohmann::json& documento, const char* clave) {
    if (!documento.is_object()) return {};
    const auto valor = documento.find(clave);
    return valor != documento.end() && valor->is_string() ? valor->get<std::string>() : std::string();
}

}  // namespace

// The member starts as false so that passing true counts as a change and sets the timer. The
// setter does not search by itself, hence the first check here.
ControladorDeActualizaciones::ControladorDeActualizaciones(bool automatico, QObject* padre)
    : QObject(padre), automatico_(false) {
    fijarBuscaAutomaticamente(automatico);
    if (automatico_) buscarAhora();
}

ControladorDeActualizaciones::~ControladorDeActualizaciones() {
    if (temporizador_ != 0) Reloj::actual().cancelar(temporizador_);
}

// Returning on an unchanged value keeps a second timer from being started over the first, whose id
// would be lost.
void ControladorDeActualizaciones::fijarBuscaAutomaticamente(bool automatico) {
    if (automatico == automatico_) return;
    automatico_ = automatico;
    if (automatico_) {
        QPointer<ControladorDeActualizaciones> yo(this);
        temporizador_ = Reloj::actual().repetir(std::chrono::duration_cast<Reloj::Duracion>(kIntervalo), [yo] {
            if (yo) yo->buscarAhora();
        });
    } else if (temporizador_ != 0) {
        Reloj::actual().cancelar(temporizador_);
        // Zero means no timer, so the destructor does not cancel the same id again.
        temporizador_ = 0;
    }
}

// Returns nothing when no source is configured. Otherwise the future becomes ready once the
// outcome has been handled on the main thread; blocking on it from that thread would hold up the
// very task that fulfils it.
std::optional<std::shared_future<void>> ControladorDeActualizaciones::buscarAhora() {
    Transporte::Peticion peticion;
    peticion.metodo = "GET";
    peticion.direccion = Transporte::fuenteDeVersiones();
    if (peticion.direccion.empty()) return std::nullopt;
    auto hecho = std::make_shared<std::promise<void>>();
    std::shared_future<void> futuro = hecho->get_future().share();
    QPointer<ControladorDeActualizaciones> yo(this);
    resultado_ = Resultado::buscando;
    emit resultadoCambio();
    // The thread works on copies and passes yo along without using it. Only the queued task looks
    // through it, and it finds null if the controller was destroyed during the request.
    std::thread([peticion, hecho, yo] {
        const auto respuesta = Transporte::actual()->enviar(peticion);
        Resultado resultado = Resultado::sinRespuesta;
        std::string version, enlace;
        const int estado = respuesta.estado.value_or(0);
        if (respuesta.estado && (estado < 200 || estado > 299)) resultado = Resultado::conError;
        if (respuesta.estado && estado >= 200 && estado <= 299) {
            // With exceptions turned off, malformed JSON gives a discarded value, which is not an
            // object, so both texts come back empty and the outcome is ilegible.
            const auto documento = nlohmann::json::parse(respuesta.cuerpo, nullptr, false);
            version = textoDelDocumento(documento, "version");
            enlace = textoDelDocumento(documento, "enlace");
            // alDia is provisional here and only means that a version was read; tomarRespuesta
            // does the comparison and may turn it into nueva.
            resultado = version.empty() ? Resultado::ilegible : Resultado::alDia;
        }
        const bool encolado = HiloPrincipal::encolar([yo, resultado, estado, version, enlace, hecho] {
            if (yo) yo->tomarRespuesta(resultado, estado, version, enlace);
            // Fulfilled after the outcome is stored, so whoever waits sees the new state, and also
            // when the controller is gone. The branch below covers a task that could not be
            // queued, so no waiter hangs.
            hecho->set_value();
        });
        if (!encolado) hecho->set_value();
    }).detach();
    return futuro;
}

void ControladorDeActualizaciones::tomarRespuesta(Resultado resultado, int estado, const std::string& version,
                                                  const std::string& enlace) {
    const bool nueva = resultado == Resultado::alDia && esMasNueva(version, Informes::version());
    resultado_ = nueva ? Resultado::nueva : resultado;
    estadoDelError_ = resultado == Resultado::conError ? estado : 0;
    // A newer version once seen stays known, whatever a later check says.
    if (nueva && version != versionNueva_) {
        versionNueva_ = version;
        // A link that does not start with https is dropped, but the version is still announced.
        enlace_ = enlace.starts_with("https://") ? enlace : std::string();
        emit versionNuevaCambio(QString::fromStdString(version));
    }
    emit resultadoCambio();
}

bool ControladorDeActualizaciones::conFuente() { return !Transporte::fuenteDeVersiones().empty(); }

// Pads the shorter list with zeros and compares number by number: "1.10" is newer than "1.9", and
// "1.2.0" is not newer than "1.2".
bool ControladorDeActualizaciones::esMasNueva(const std::string& otra, const std::string& propia) {
    auto a = numeros(otra);
    auto b = numeros(propia);
    a.resize(std::max(a.size(), b.size()));
    b.resize(a.size());
    return a > b;
}

Actualizador::Actualizador() : controlador_(Almacen::compartido().buscarActualizaciones()) {}

Actualizador& Actualizador::compartido() {
    static Actualizador* unico = nullptr;  // kept until Unicos lets it go
    if (unico == nullptr) {
        unico = new Actualizador();
        // The pointer is cleared before the object is deleted, so a later call to compartido
        // builds and registers a new one instead of returning a dead one.
        Unicos::registrar([] { delete std::exchange(unico, nullptr); });
    }
    return *unico;
}

}  // namespace zunar
