#pragma once
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <optional>
#include <string>

#include "Plataforma/Reloj.h"

namespace zunar {

class ZunarFacade;

// The two ordinary windows, each created on first demand and kept for reuse (closing only hides
// it): the main window and the settings window. Opening one restores its saved frame and brings it
// to the front. The activation policy is regular while a window is visible and accessory after the
// last one closes (Linux has no Dock; the flag is what the rest of the program reads).
// Main thread only.
class Ventanas : public QObject {
    Q_OBJECT
public:
    enum class Politica { accesoria, regular };
    Q_ENUM(Politica)

    static constexpr QSize kPrincipal{980, 660};
    static constexpr QSize kMinimaPrincipal{428, 132};
    static constexpr QSize kMaximaPrincipal{1421, 957};
    static constexpr QSize kAjustes{800, 700};
    static constexpr const char* kMarcoPrincipal = "zunar.marco.ventana";
    static constexpr const char* kMarcoAjustes = "zunar.marco.ajustes";
    static constexpr double kEsperaParaGuardar = 0.4;  // s after the last move or resize

    explicit Ventanas(ZunarFacade& facade, QObject* padre = nullptr);
    ~Ventanas() override;

    void abrirPrincipal();
    void abrirAjustes();

    // A note for the main window (opened if needed), beside it on the screen where there is room,
    // else over its foot; until a click on it dismisses it.
    void avisarEnLaPrincipal(const QString& texto);
    QWidget* aviso() const { return aviso_; }
    QWidget* principal() const { return principal_; }
    QWidget* ajustes() const { return ajustes_; }
    Politica politica() const { return politica_; }

    // The size a resize of `ventana` may take: the main window never below its minimum.
    QSize redimensionar(const QWidget* ventana, QSize propuesta) const;

    // The frame saved under a key ([x, y, ancho, alto] in the standard preferences), if valid.
    static std::optional<QRect> marcoGuardado(const char* clave);
    // `marco` moved wholly onto the screen area (of `pantallas`) it overlaps most, or nearest it when
    // it overlaps none; its size kept where it fits.
    static QRect sobreUnaPantalla(const QRect& marco, const QList<QRect>& pantallas);

signals:
    void politicaCambiada(zunar::Ventanas::Politica politica);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void mostrar(QWidget* ventana);
    void fijarPolitica(Politica p);
    void revisarSiQuedaAlguna();
    void guardarMarco(QWidget* ventana);
    // The note beside the main window on the screen where there is room, else over its foot.
    void colocarElAviso();
    static constexpr int kSeparacionDelAviso = 8;
    const char* claveDe(const QObject* ventana) const;

    ZunarFacade& facade_;
    QWidget* principal_ = nullptr;
    QWidget* ajustes_ = nullptr;
    QPointer<QWidget> aviso_;
    std::string avisoTrazado_;
    Politica politica_ = Politica::accesoria;
    Reloj::Id guardado_ = 0;
    bool saliendo_ = false;  // quitting closes the windows for good
};

}  // namespace zunar
