#pragma once
#include <QObject>

namespace zunar {

// The program's permissions as last known. Main thread only.
class Permisos : public QObject {
    Q_OBJECT
public:
    enum class Estado { sinDecidir, concedido, negado };
    Q_ENUM(Estado)
    // The privacy pane a permission dialog points to.
    enum class Panel { audio, microfono, accesibilidad };
    Q_ENUM(Panel)

    static Permisos& compartido();

    // The system-audio capture permission.
    Estado audioDelSistema() const { return audioDelSistema_; }
    void fijarAudioDelSistema(Estado estado);

signals:
    void audioDelSistemaCambiado(zunar::Permisos::Estado estado);

private:
    Permisos() = default;
    Estado audioDelSistema_ = Estado::sinDecidir;
};

}  // namespace zunar
