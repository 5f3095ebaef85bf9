#pragma once
#include "Pantallas/Volumen/SeccionVolumen.h"

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>

namespace zunar {

class Fader;

// One output's box in the mixer's row: the header (icon, name, tag), the profile row's room, and
// the strips (the master or the route master, then one strip per channel with a hairline between).
// Outlined in the accent while a dragged strip is over it.
class CajaDeGrupo : public QWidget {
public:
    static constexpr double kAltoDeCabecera = 40;
    static constexpr double kAltoDeFilaDePerfil = 34;

    CajaDeGrupo(SeccionVolumen& seccion, const SeccionVolumen::Caja& caja, double alto, QWidget* padre = nullptr);
    const std::string& uid() const { return grupo_.uid; }
    bool meta() const;
    QString textoDeLaEtiqueta() const;
    QWidget* filaDePerfil() const { return filaDePerfil_; }
    QAbstractButton* botonDePerfil() const { return botonDePerfil_; }
    // Reads the profile row again.
    void refrescar();
    QWidget* maestroDeRuta() const { return maestroDeRuta_; }

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    QWidget* construirFilaDePerfil();

    SeccionVolumen& seccion_;
    ZunarFacade::GrupoDeSalida grupo_;
    QPointer<QWidget> filaDePerfil_;
    QPointer<QAbstractButton> botonDePerfil_;
    QPointer<QWidget> maestroDeRuta_;
};

// A connected output that carries no application: a dashed box that invites a drop.
class CajaLibre : public QWidget {
public:
    static constexpr int kAncho = 124;
    CajaLibre(SeccionVolumen& seccion, ZunarFacade::SalidaVisible salida, double alto, QWidget* padre = nullptr);
    const std::string& uid() const { return salida_.uid; }
    bool meta() const;

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    SeccionVolumen& seccion_;
    ZunarFacade::SalidaVisible salida_;
};

// The volume strip of a routed output: its tile, the first word of its name, "volumen" or
// "volumen fijo", a fader writing the device volume through the coordinator, and the percentage.
class MaestroDeRuta : public QWidget {
public:
    MaestroDeRuta(SeccionVolumen& seccion, ZunarFacade::GrupoDeSalida grupo, QWidget* padre = nullptr);
    void refrescar();
    void fijarMedidor(double medidor);
    bool fijo() const;
    QString cifra() const;
    QString nombreCorto() const;
    QString estado() const;
    Fader* fader() const { return fader_; }

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    SeccionVolumen& seccion_;
    ZunarFacade::GrupoDeSalida grupo_;
    QPointer<Fader> fader_;
};

}  // namespace zunar
