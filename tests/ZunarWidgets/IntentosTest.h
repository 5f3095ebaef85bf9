#pragma once

#include <QDBusConnection>
#include <QObject>

#include "Compartido/GrupoDeApps.h"

namespace zunar::pruebas {

// Counts `peticionDeWidget` as the main program hears it, on a connection of its own.
class ContadorDePeticiones : public QObject {
    Q_OBJECT
public:
    explicit ContadorDePeticiones(const QDBusConnection& bus) : bus_(bus) {
        bus_.connect(QString(), GrupoDeApps::kRutaDelBus, GrupoDeApps::kInterfazDelBus, GrupoDeApps::kSenalDePeticion,
                     this, SLOT(contar()));
    }
    int senales = 0;
public slots:
    void contar() { ++senales; }

private:
    QDBusConnection bus_;
};

}  // namespace zunar::pruebas
