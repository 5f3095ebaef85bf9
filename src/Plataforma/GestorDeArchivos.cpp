#include "Plataforma/GestorDeArchivos.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QStringList>
#include <QUrl>

namespace zunar {

void GestorDeArchivos::mostrar(const std::filesystem::path& archivo) {
    auto bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;
    auto mensaje = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    const QString uri = QUrl::fromLocalFile(QString::fromStdString(archivo.string())).toString(QUrl::FullyEncoded);
    mensaje << QStringList{uri} << QString();
    bus.send(mensaje);
}

}  // namespace zunar
