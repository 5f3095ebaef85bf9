/*
 * Keeps the process-wide transport and three address settings behind one mutex, and sends requests
 * through Qt's network classes while the calling thread waits. The static getters copy values out
 * under the lock, so callers hold no reference into the shared state. enviar() checks the address,
 * starts the request, runs a local event loop until the reply finishes or time runs out, then
 * turns the reply into a Respuesta. Refusals, timeouts and cut-off bodies end alike: a Respuesta
 * with no status.
 */
#include "Plataforma/Transporte.h"

#include <QByteArray>
#include <QEventLoop>
#include <QHostAddress>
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
#ifndef ZUNAR_BASE_DE_AUDIFONOS
#define ZUNAR_BASE_DE_AUDIFONOS ""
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

std::string& baseDeAudifonosActual() {
    static std::string s = ZUNAR_BASE_DE_AUDIFONOS;
    return s;
}

bool transportePermiteUrl(const QUrl& url) {
    // An address carrying a user name or password is refused, even over https.
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty()) return false;
    if (url.scheme() == QStringLiteral("https")) return true;
    if (url.scheme() != QStringLiteral("http")) return false;
    const QHostAddress ip(url.host());
    // The host is parsed as a literal address and not looked up: a loopback literal passes, while
    // the name localhost gives a null QHostAddress and is refused.
    return !ip.isNull() && ip.isLoopback();
}

}  // namespace

std::shared_ptr<Transporte> Transporte::actual() {
    std::lock_guard g(candado());
    // Built under the lock, so two threads asking first get the same object. The returned
    // shared_ptr keeps it alive if another is installed during a request.
    if (!transporteInstalado()) transporteInstalado() = std::make_shared<TransporteHTTPS>();
    return transporteInstalado();
}

std::shared_ptr<Transporte> Transporte::instalar(std::shared_ptr<Transporte> nuevo) {
    std::lock_guard g(candado());
    // Moving out leaves the slot null. The answer is null too when nothing was installed or built
    // yet; handing that null back later restores the HTTPS default.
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

std::string Transporte::baseDeAudifonos() {
    std::lock_guard g(candado());
    return baseDeAudifonosActual();
}

void Transporte::fijarBaseDeAudifonos(std::string direccion) {
    std::lock_guard g(candado());
    baseDeAudifonosActual() = std::move(direccion);
}

bool Transporte::direccionPermitida(const std::string& direccion) {
    return transportePermiteUrl(QUrl(QString::fromStdString(direccion), QUrl::StrictMode));
}

std::string Transporte::direccionEn(const std::string& ruta) {
    // servidor() takes the lock itself, and std::mutex is not recursive: calling this with the
    // lock held would deadlock.
    const std::string host = servidor();
    return host.empty() ? std::string() : "https://" + host + "/" + ruta;
}

Transporte::Respuesta TransporteHTTPS::enviar(const Peticion& peticion) {
    const QUrl url(QString::fromStdString(peticion.direccion), QUrl::StrictMode);
    if (!transportePermiteUrl(url)) return {};
    QNetworkAccessManager red;
    // Every hop of a redirect is held to the same rule as the first address.
    red.setRedirectPolicy(QNetworkRequest::UserVerifiedRedirectPolicy);
    QNetworkRequest pedido(url);
    // This one limits a stall with no bytes moving; the timer below limits the whole exchange,
    // which a slow trickle could otherwise stretch past `tope`.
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
    bool refusado = false;
    QObject::connect(respuesta, &QNetworkReply::redirected, respuesta, [&](const QUrl& destino) {
        // The target may be relative, so it is resolved against the reply's URL to have a scheme
        // and host to check.
        if (transportePermiteUrl(respuesta->url().resolved(destino))) {
            emit respuesta->redirectAllowed();
        } else {
            refusado = true;
            respuesta->abort();
        }
    });
    if (peticion.maximo > 0) {
        QObject::connect(respuesta, &QNetworkReply::downloadProgress, respuesta, [&](qint64 llegados, qint64 total) {
            // `total` is -1 while the length is unknown, and then only the bytes received count.
            // With a maximum of 1000, an announced length of 1001 already stops the transfer.
            const auto tope = static_cast<qint64>(peticion.maximo);
            if (llegados > tope || total > tope) {
                refusado = true;
                respuesta->abort();
            }
        });
    }
    QObject::connect(respuesta, &QNetworkReply::finished, &bucle, &QEventLoop::quit);
    QTimer::singleShot(peticion.tope, &bucle, &QEventLoop::quit);
    // A reply already finished will not emit finished again, and the loop would then run until the
    // timer.
    if (!respuesta->isFinished()) bucle.exec();
    Respuesta resultado;
    // An error of the network itself (1…199: connection, timeout, a cut-off body, proxy) is a
    // transport failure; HTTP error statuses are answers.
    const int error = respuesta->error();
    // A 404, for example, is Qt's error 203, so it passes on as an answer with its status and
    // body.
    const bool falloLaRed = error > 0 && error < 200;
    if (respuesta->isFinished() && !refusado && !falloLaRed) {
        const QVariant estado = respuesta->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // A body shorter than its announced length was cut off: the network layer can finish such a
        // reply without an error when the connection's end is seen while the body is being read.
        const QVariant largo = respuesta->header(QNetworkRequest::ContentLengthHeader);
        QByteArray cuerpo = respuesta->readAll();
        // With 1000 bytes announced and 600 read, the body counts as cut. Under a
        // Content-Encoding, Qt may hand over decompressed bytes, whose count cannot be compared
        // with the announced length.
        const bool cortado =
            largo.isValid() && !respuesta->hasRawHeader("Content-Encoding") && cuerpo.size() < largo.toLongLong();
        if (estado.isValid() && !cortado) {
            resultado.estado = estado.toInt();
            resultado.cuerpo = cuerpo.toStdString();
        }
    } else {
        respuesta->abort();
    }
    delete respuesta;
    return resultado;
}

}  // namespace zunar
