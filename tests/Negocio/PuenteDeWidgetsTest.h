#pragma once
// The widget program's ear in the bridge's tests (a header of its own so that moc sees it).
#include <QDBusConnection>
#include <QObject>
#include <QString>

#include "Negocio/PuenteDeWidgets.h"

namespace zunar::pruebas {

// Counts `estadoCambiado` as the widget program sees it, on a connection of its own.
class OyenteDeWidgets : public QObject {
    Q_OBJECT
public:
    explicit OyenteDeWidgets(const QDBusConnection& bus) : bus_(bus) {
        bus_.connect(QString(), PuenteDeWidgets::kRuta, PuenteDeWidgets::kInterfaz, PuenteDeWidgets::kSenalDeCambio,
                     this, SLOT(alCambiar()));
    }
    int cambios = 0;
public slots:
    void alCambiar() { ++cambios; }

private:
    QDBusConnection bus_;
};

}  // namespace zunar::pruebas
