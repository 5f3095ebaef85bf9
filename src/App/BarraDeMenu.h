#pragma once
#include <QObject>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QWidget>

#include <memory>
#include <string>

namespace zunar {

class ZunarFacade;

// The status item: a tray icon showing IconoDeBarra's picture tinted in the palette's text colour,
// replaced whenever what the picture shows changes. Its panel and right-click menu come with the
// status-item panel's own screens. Main thread only.
class BarraDeMenu : public QObject {
    Q_OBJECT
public:
    explicit BarraDeMenu(ZunarFacade& facade, QObject* padre = nullptr);
    ~BarraDeMenu() override;

    ZunarFacade& facade() const { return facade_; }
    QSystemTrayIcon* elemento() const { return elemento_.get(); }
    QWidget* panel() const { return panel_; }
    const std::string& ultimaLlaveDelIcono() const { return ultimaLlaveDelIcono_; }
    // The cache key of the picture the item shows now (0: none yet).
    qint64 imagenMostrada() const { return imagenMostrada_; }

    // Sets the picture when it is another image than the one shown; the item follows every later
    // change of what the picture reads on its own.
    void refrescarElIcono();
    // Opens the status item's panel (placed for a snapshot with `paraFoto`); nothing until the
    // panel exists.
    void abrir(bool paraFoto);
    // The item's click.
    void clic(QSystemTrayIcon::ActivationReason razon);

private:
    ZunarFacade& facade_;
    std::unique_ptr<QSystemTrayIcon> elemento_;
    QPointer<QWidget> panel_;
    QObject* vigiaFuera_ = nullptr;
    QObject* vigiaDentro_ = nullptr;
    std::string ultimaLlaveDelIcono_;
    qint64 imagenMostrada_ = 0;
    bool atento_ = false;
};

}  // namespace zunar
