#pragma once
#include "Dominio/Icono.h"
#include "Negocio/Insignia.h"
#include "Negocio/Navegacion.h"
#include "Plataforma/EnElProximoTurno.h"

#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

class QHBoxLayout;

namespace zunar {

class Acciones;
class EqBoton;
class EqCurva;
class ZunarFacade;

// The main window's smallest form, in two rows: the curve in use (a click hears it without the
// equalizer), the profile in use and why, the save button while the curve is edited, the output
// in use and the volume. The profile and output buttons open their menus below them.
class Regleta : public QWidget {
public:
    static constexpr int kAnchoDeCurva = 112;
    static constexpr int kAltoDeCurva = 40;
    static constexpr int kAnchoMinimoDelPerfil = 150;
    static constexpr int kAnchoMaximoDelPerfil = 240;
    static constexpr int kAltoDeSalida = 30;
    static constexpr int kAnchoMaximoDeSalida = 210;

    explicit Regleta(ZunarFacade& facade, QWidget* padre = nullptr);
    Regleta(ZunarFacade& facade, std::shared_ptr<Acciones> acciones, QWidget* padre = nullptr);
    ~Regleta() override;

    const std::map<QString, QRectF>& anclas() const { return anclas_; }
    bool encimaDelPreset() const { return encimaDelPreset_; }

    // The icon of the output in use: its entry's in the list, `spk` when none has its name.
    template <class Lista>
    static Icono iconoDeSalida(const std::string& salida, const Lista& lista) {
        for (const auto& s : lista)
            if (s.nombre == salida) return s.icono;
        return Icono::spk;
    }

    // The two buttons' clicks: nothing until their anchor has been reported.
    void abrirPerfiles();
    void abrirSalidas();

private:
    // A flat button over `cara`, named `nombre`, that opens the menu below the frame it reports
    // as the anchor of that name.
    QWidget* botonDeMenu(QWidget* cara, const QString& nombre, Menu::Cual menu);
    void abrirMenu(Menu::Cual menu, const QString& ancla);
    void refrescar();
    void pedirRefresco();
    void fijarEncima(bool encima);
    void ponerInsignia(const std::optional<Insignia>& insignia);

    ZunarFacade& facade_;
    QPointer<ZunarFacade> vivo_;
    std::shared_ptr<Acciones> acciones_;
    std::map<QString, QRectF> anclas_;
    bool encimaDelPreset_ = false;
    EnElProximoTurno proximo_{this, [this] { refrescar(); }};
    bool primerRefresco_ = false;
    std::optional<Insignia> insigniaMostrada_;

    QWidget* marcoDeCurva_ = nullptr;
    EqCurva* curva_ = nullptr;
    QWidget* sinEq_ = nullptr;
    QWidget* nombre_ = nullptr;
    QHBoxLayout* filaDelNombre_ = nullptr;
    QPointer<QWidget> insignia_;
    QWidget* razon_ = nullptr;
    QWidget* chevron_ = nullptr;
    EqBoton* guardar_ = nullptr;
    QWidget* lugarDeGuardar_ = nullptr;
    QWidget* iconoDeSalida_ = nullptr;
    QWidget* nombreDeSalida_ = nullptr;
    QWidget* volumenTexto_ = nullptr;
    std::vector<QMetaObject::Connection> conexiones_;
};

}  // namespace zunar
