#pragma once
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>

namespace zunar {

class AccionesDelPrograma;
class ZunarFacade;

// The status item: a tray icon showing IconoDeBarra's picture tinted in the palette's text colour,
// replaced whenever what the picture shows changes. A left click opens and closes the card, a
// right click pops up a small menu. The card closes on a press in any other window of the program
// (the press goes on) and when the program turns inactive (a press in another program). Main
// thread only.
class BarraDeMenu : public QObject {
    Q_OBJECT
public:
    static constexpr int kCanaleta = 13;
    static constexpr int kHueco = 6;
    static constexpr int kMargen = 8;
    static constexpr int kBajoLaCima = 20;
    // The longest the right-click menu waits for a hidden window to give up the focus.
    static constexpr int kEsperaDelFoco = 2000;

    explicit BarraDeMenu(ZunarFacade& facade, QObject* padre = nullptr);
    ~BarraDeMenu() override;

    ZunarFacade& facade() const { return facade_; }
    QSystemTrayIcon* elemento() const { return elemento_.get(); }
    QWidget* panel() const { return panel_; }
    bool vigilando() const { return vigiaFuera_ != nullptr || vigiaDentro_ != nullptr; }
    const std::string& ultimaLlaveDelIcono() const { return ultimaLlaveDelIcono_; }
    // The cache key of the picture the item shows now (0: none yet).
    qint64 imagenMostrada() const { return imagenMostrada_; }

    // Where the card of size `tamano` goes for an icon at `icono` on the available rectangle
    // `v`: centred under the icon, or over it when the icon is in the lower half; 8 inside `v`.
    static QPoint lugar(const QRect& icono, QSize tamano, const QRect& v);
    // The snapshot placement: centred, 20 under the top of `v`.
    static QPoint lugarParaFoto(QSize tamano, const QRect& v);

    // Sets the picture when it is another image than the one shown; the item follows every later
    // change of what the picture reads on its own.
    void refrescarElIcono();
    // Shows the status item, once a tray host is there to show it.
    void mostrarElIcono();
    // The item's click: the context click pops up the menu only; any other closes the open card
    // or opens it. None: a click with no event known.
    void clic(std::optional<QSystemTrayIcon::ActivationReason> razon);
    void abrir(bool paraFoto);
    void cerrar();
    // Builds the right-click menu anew and pops it up at the pointer.
    QMenu* menu();
    void alternarEncendido();
    void abrirVentana();
    void abrirAjustes();
    void salir();

private:
    QRect rectanguloDelIcono() const;

    ZunarFacade& facade_;
    std::unique_ptr<QSystemTrayIcon> elemento_;
    std::shared_ptr<AccionesDelPrograma> acciones_;
    QPointer<QWidget> panel_;
    QObject* vigiaFuera_ = nullptr;
    QObject* vigiaDentro_ = nullptr;
    QPointer<QMenu> menu_;
    QPoint punteroAlClic_;
    std::string ultimaLlaveDelIcono_;
    qint64 imagenMostrada_ = 0;
    bool atento_ = false;
};

}  // namespace zunar
