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

std::vector<unsigned long> numeros(const std::string& version) {
    std::vector<unsigned long> lista;
    std::stringstream trozos(version);
    std::string trozo;
    while (std::getline(trozos, trozo, '.')) {
        std::size_t fin = 0;
        while (fin < trozo.size() && fin < 9 && trozo[fin] >= '0' && trozo[fin] <= '9') ++fin;
        lista.push_back(fin == 0 ? 0 : std::stoul(trozo.substr(0, fin)));
    }
    return lista;
}

// The "version" text of the feed's document; empty for anything else.
std::string versionDelDocumento(const std::string& cuerpo) {
    const auto documento = nlohmann::json::parse(cuerpo, nullptr, false);
    if (!documento.is_object()) return {};
    const auto version = documento.find("version");
    return version != documento.end() && version->is_string() ? version->get<std::string>() : std::string();
}

}  // namespace

ControladorDeActualizaciones::ControladorDeActualizaciones(bool automatico, QObject* padre)
    : QObject(padre), automatico_(false) {
    fijarBuscaAutomaticamente(automatico);
    if (automatico_) buscarAhora();
}

ControladorDeActualizaciones::~ControladorDeActualizaciones() {
    if (temporizador_ != 0) Reloj::actual().cancelar(temporizador_);
}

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
        temporizador_ = 0;
    }
}

std::optional<std::shared_future<void>> ControladorDeActualizaciones::buscarAhora() {
    Transporte::Peticion peticion;
    peticion.metodo = "GET";
    peticion.direccion = Transporte::fuenteDeVersiones();
    if (peticion.direccion.empty()) return std::nullopt;
    auto hecho = std::make_shared<std::promise<void>>();
    std::shared_future<void> futuro = hecho->get_future().share();
    QPointer<ControladorDeActualizaciones> yo(this);
    std::thread([peticion, hecho, yo] {
        const auto respuesta = Transporte::actual()->enviar(peticion);
        std::string version;
        if (respuesta.estado && *respuesta.estado >= 200 && *respuesta.estado <= 299) {
            version = versionDelDocumento(respuesta.cuerpo);
        }
        const bool encolado = HiloPrincipal::encolar([yo, version, hecho] {
            if (yo) yo->tomarRespuesta(version);
            hecho->set_value();
        });
        if (!encolado) hecho->set_value();
    }).detach();
    return futuro;
}

void ControladorDeActualizaciones::tomarRespuesta(const std::string& version) {
    if (version.empty() || !esMasNueva(version, Informes::version()) || version == versionNueva_) return;
    versionNueva_ = version;
    emit versionNuevaCambio(QString::fromStdString(version));
}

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
        Unicos::registrar([] { delete std::exchange(unico, nullptr); });
    }
    return *unico;
}

}  // namespace zunar
