#include "Plataforma/Transporte.h"

#include <QByteArray>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <mutex>

#ifndef ZUNAR_SERVIDOR
#define ZUNAR_SERVIDOR ""
#endif
#ifndef ZUNAR_FUENTE_DE_VERSIONES
#define ZUNAR_FUENTE_DE_VERSIONES ""
#endif

namespace zunar {

namespace {

std::mutex& candado() {
    static std::mutex c;
    return c;
}
std::shared_ptr<Transporte>& transporteInstalado() {
    static std::shared_ptr<Transporte> t;
    return t;
}
std::string& servidorActual() {
    static std::string s = ZUNAR_SERVIDOR;
    return s;
}

std::string& fuenteActual() {
    static std::string s = ZUNAR_FUENTE_DE_VERSIONES;
    return s;
}

}  // namespace

std::shared_ptr<Transporte> Transporte::actual() {
    std::lock_guard g(candado());
    if (!transporteInstalado()) transporteInstalado() = std::make_shared<TransporteHTTPS>();
    return transporteInstalado();
}

std::shared_ptr<Transporte> Transporte::instalar(std::shared_ptr<Transporte> nuevo) {
    std::lock_guard g(candado());
    auto previo = std::move(transporteInstalado());
    transporteInstalado() = std::move(nuevo);
    return previo;
}

std::string Transporte::servidor() {
    std::lock_guard g(candado());
    return servidorActual();
}

void Transporte::fijarServidor(std::string servidor) {
    std::lock_guard g(candado());
    servidorActual() = std::move(servidor);
}

std::string Transporte::fuenteDeVersiones() {
    std::lock_guard g(candado());
    return fuenteActual();
}

void Transporte::fijarFuenteDeVersiones(std::string direccion) {
    std::lock_guard g(candado());
    fuenteActual() = std::move(direccion);
}

std::string Transporte::direccionEn(const std::string& ruta) {
    const std::string host = servidor();
    return host.empty() ? std::string() : "https://" + host + "/" + ruta;
}

Transporte::Respuesta TransporteHTTPS::enviar(const Peticion& peticion) {
    const QUrl url(QString::fromStdString(peticion.direccion), QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QStringLiteral("https") || url.host().isEmpty()) return {};
    QNetworkAccessManager red;
    red.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkRequest pedido(url);
    pedido.setTransferTimeout(static_cast<int>(peticion.tope.count()));
    QNetworkReply* respuesta = nullptr;
    if (peticion.metodo == "GET") {
        respuesta = red.get(pedido);
    } else {
        pedido.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        const QByteArray cuerpo = peticion.cuerpo ? QByteArray::fromStdString(*peticion.cuerpo) : QByteArray();
        respuesta = red.post(pedido, cuerpo);
    }
    QEventLoop bucle;
    QObject::connect(respuesta, &QNetworkReply::finished, &bucle, &QEventLoop::quit);
    QTimer::singleShot(peticion.tope, &bucle, &QEventLoop::quit);
    if (!respuesta->isFinished()) bucle.exec();
    Respuesta resultado;
    if (respuesta->isFinished()) {
        const QVariant estado = respuesta->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (estado.isValid()) {
            resultado.estado = estado.toInt();
            resultado.cuerpo = respuesta->readAll().toStdString();
        }
    } else {
        respuesta->abort();
    }
    delete respuesta;
    return resultado;
}

}  // namespace zunar
