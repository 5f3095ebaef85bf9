#include "Plataforma/InstanciaUnica.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>

#include <unistd.h>

#include <cstring>

namespace zunar {

namespace {
constexpr const char* kPedido = "reabrir\n";
constexpr int kEspera = 2000;  // ms for a local answer; the other copy runs on this machine

// The socket this process listens on, for quitarElSocket(): a fixed buffer it can read at any time.
constinit char socketPropio[4096] = {};
}  // namespace

void InstanciaUnica::quitarElSocket() {
    if (socketPropio[0] != '\0') ::unlink(socketPropio);
}

QString InstanciaUnica::carpetaPorOmision() {
    const QByteArray xdg = qgetenv("XDG_RUNTIME_DIR");
    if (!xdg.isEmpty()) return QString::fromLocal8Bit(xdg);
    QString propia = QDir::tempPath() + QStringLiteral("/zunar-%1").arg(getuid());
    QDir().mkpath(propia);
    QFile::setPermissions(propia, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return propia;
}

InstanciaUnica::InstanciaUnica(QString carpeta, QObject* padre) : QObject(padre), carpeta_(std::move(carpeta)) {}

InstanciaUnica::~InstanciaUnica() = default;

bool InstanciaUnica::escuchando() const { return servidor_ && servidor_->isListening(); }

void InstanciaUnica::soltar() {
    if (!servidor_) return;
    servidor_->close();  // removes the socket file
    servidor_.reset();
    socketPropio[0] = '\0';
}

bool InstanciaUnica::tomar() {
    if (escuchando()) return true;
    const QString nombre = carpeta_ + QStringLiteral("/zunar.sock");
    QLockFile candado(carpeta_ + QStringLiteral("/zunar.lock"));
    candado.setStaleLockTime(0);  // a lock left by a dead process is taken over at once
    // A lock that stays held (a hung copy) is not waited for longer: the check and the listen
    // then run without it.
    candado.tryLock(5000);

    {
        QLocalSocket otra;
        otra.connectToServer(nombre);
        if (otra.waitForConnected(kEspera)) {
            otra.write(kPedido);
            otra.waitForBytesWritten(kEspera);
            otra.disconnectFromServer();
            return false;
        }
    }
    // Nobody answers: a socket file left behind is stale.
    QLocalServer::removeServer(nombre);
    servidor_ = std::make_unique<QLocalServer>();
    servidor_->setSocketOptions(QLocalServer::UserAccessOption);
    // Named before the file exists: a signal that ends the process as the listen makes it still
    // finds it to remove.
    const QByteArray ruta = QFile::encodeName(nombre);
    if (static_cast<std::size_t>(ruta.size()) < sizeof socketPropio)
        std::memcpy(socketPropio, ruta.constData(), static_cast<std::size_t>(ruta.size()) + 1);
    if (!servidor_->listen(nombre)) {
        socketPropio[0] = '\0';
        servidor_.reset();
        return true;
    }
    connect(servidor_.get(), &QLocalServer::newConnection, this, &InstanciaUnica::atender);
    return true;
}

void InstanciaUnica::atender() {
    while (QLocalSocket* s = servidor_->nextPendingConnection()) {
        QPointer<QLocalSocket> socket = s;
        connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        connect(s, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket) return;
            while (socket->canReadLine()) {
                // Only the one request is known; anything else is ignored.
                if (socket->readLine(64) == kPedido) emit reabrir();
            }
            if (socket->bytesAvailable() > 64) socket->abort();
        });
    }
}

}  // namespace zunar
