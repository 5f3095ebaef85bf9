#pragma once
#include <QString>
#include <QWidget>

#include <optional>
#include <string>

namespace zunar {

class ZunarFacade;

// The room card: whether the output in use has a room measurement, how even it leaves the room,
// and whether the measured curve is the one sounding now. The row form (the equalizer tab's rail)
// is one button; the full card (the auto-adjust rail) adds the age, the before figure, a status
// line and, with `conBotones`, a button. It reads the controller and the store and writes only
// the controller's two jump flags.
class ModuloCuarto : public QWidget {
public:
    // What the card shows, from the controller and the store.
    struct Modelo {
        bool medido = false;  // a summary and a measurement for the output in use
        QString cifra;        // "±3.1"
        QString antes;        // "±9.4"
        QString cuando;       // the measurement's age
        bool led = false;
        QString estado;  // the status line: its lead, the preset's name (bold) and its tail
        QString nombre;
        QString cola;
        bool operator==(const Modelo&) const = default;
    };

    ModuloCuarto(ZunarFacade& facade, bool conBotones, bool compacto, QWidget* padre = nullptr);

    static Modelo modelo(const ZunarFacade& facade);
    const Modelo& modeloActual() const { return modelo_; }
    bool conBotones() const { return conBotones_; }
    bool compacto() const { return compacto_; }
    // What a click does: to the result with a measurement, else to a new one.
    static void pulsar(ZunarFacade& facade);

protected:
    bool event(QEvent* evento) override;

private:
    void actualizar();
    void construir();
    void construirFila();
    void construirTarjeta();

    ZunarFacade& facade_;
    bool conBotones_;
    bool compacto_;
    Modelo modelo_;
    QWidget* contenido_ = nullptr;
};

}  // namespace zunar
