#pragma once
// The widget group's session-bus signals as the other program hears them.
#include <QDBusConnection>
#include <QObject>
#include <QString>

#include "Compartido/GrupoDeApps.h"

namespace zunar::pruebas {

// Counts one of the group's signals ("peticionDeWidget", "estadoCambiado") on `bus`, a connection of its own.
// Q_OBJECT in a header: each test program that includes it lists it for moc.
class ContadorDeSenales : public QObject {
    Q_OBJECT
public:
    ContadorDeSenales(const QDBusConnection& bus, const char* senal) : bus_(bus) {
        bus_.connect(QString(), QString::fromLatin1(GrupoDeApps::kRutaDelBus),
                     QString::fromLatin1(GrupoDeApps::kInterfazDelBus), QString::fromLatin1(senal), this,
                     SLOT(contar()));
    }
    int veces = 0;
public slots:
    void contar() { ++veces; }

private:
    QDBusConnection bus_;
};

}  // namespace zunar::pruebas
