/*
 * Sends one-way requests to the desktop's file manager; mostrar and abrir both go through pedir,
 * each with its own method name.
 */
#include "Plataforma/GestorDeArchivos.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QStringList>
#include <QUrl>

namespace zunar {

namespace {

bool pedir(const QString& metodo, const std::filesystem::path& ruta) {
    auto bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return false;
    auto mensaje = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), metodo);
    // The interface takes URIs, so a space in the path travels as %20.
    const QString uri = QUrl::fromLocalFile(QString::fromStdString(ruta.string())).toString(QUrl::FullyEncoded);
    // The empty string is the startup id.
    mensaje << QStringList{uri} << QString();
    // True means the message was queued, not that a file manager acted on it.
    return bus.send(mensaje);
}

}  // namespace

void GestorDeArchivos::mostrar(const std::filesystem::path& archivo) { pedir(QStringLiteral("ShowItems"), archivo); }

bool GestorDeArchivos::abrir(const std::filesystem::path& carpeta) { return pedir(QStringLiteral("ShowFolders"), carpeta); }

}  // namespace zunar
