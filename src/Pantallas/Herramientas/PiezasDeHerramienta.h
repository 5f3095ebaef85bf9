#pragma once
#include "Dominio/Icono.h"
#include "SistemaDeDiseno/Color.h"
#include "SistemaDeDiseno/PinturaGuardada.h"
#include "SistemaDeDiseno/RitmoALaVista.h"
#include "SistemaDeDiseno/Texto.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPainter;

namespace zunar {

// Small pieces the tool panels' views share.

// A tool panel's view: the solid card with its border, which makes its window transparent once
// shown (unless screens are rendered for portraits), and a body rebuilt whole when what it shows
// changes.
class VistaDeHerramienta : public QWidget {
public:
    explicit VistaDeHerramienta(QWidget* padre = nullptr);

protected:
    // Replaces the body. The old one may be running the click that rebuilt it: it leaves the view
    // at once and is deleted later. While a button of the old body is held down, the new body waits
    // for the release: replacing it then would lose the click.
    void ponerCuerpo(QWidget* cuerpo);
    void showEvent(QShowEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QPointer<QWidget> cuerpo_;
    std::unique_ptr<QWidget> pendiente_;  // the body waiting for a held button's release
};

// A view's repeating tick on the program's clock, running only while asked to and while the view
// can be seen: a view with nothing moving, or hidden, minimised or covered, keeps no timer.
class TicDeHerramienta {
public:
    TicDeHerramienta(QWidget* vista, std::function<void()> accion);
    ~TicDeHerramienta();
    TicDeHerramienta(const TicDeHerramienta&) = delete;
    TicDeHerramienta& operator=(const TicDeHerramienta&) = delete;
    // Ticks every `segundos` from now; 0 stops. The same interval again changes nothing.
    void cada(double segundos);
    double intervalo() const { return intervalo_; }
    // Asked to tick (it may be waiting for the view to show).
    bool corriendo() const { return intervalo_ > 0; }
    // Ticking now.
    bool enMarcha() const { return ritmo_ != nullptr && ritmo_->enMarcha(); }

private:
    QPointer<RitmoALaVista> ritmo_;  // the view's child
    double intervalo_ = 0;
};

// The painter's scale when its device pixels line up with a picture of what it paints at that
// scale (no rotation or shear, the same scale both ways, whole device pixels from the picture's
// corner), so that a kept picture copied there is the same pixels as the painting; 0 otherwise.
qreal escalaEnLaRejilla(const QPainter& p);

// A filled rounded rectangle with a hairline border inside it, over the whole widget.
void pintarCaja(QPainter& p, const QWidget* w, double radio, const Color& fondo, const Color& borde);
// The same box, only over `zona`, in bands of 8 device rows. Its antialiased corners and outline are
// a few spans a row, and Qt's raster engine hands a fill of more than about 96 spans to its thread
// pool: bands this short stay on the painting thread when a small part is painted again.
void pintarCajaEnFranjas(QPainter& p, const QWidget* w, const QRect& zona, double radio, const Color& fondo,
                         const Color& borde);

// A tile on a view's card, inside the card's border and corners: its rounded box, and whatever else
// of it holds still, kept as one opaque picture with the card's solid colour under the box's
// corners, and copied at each paint, so a live figure on it that changes does not lay out and
// fill the box's outline again. (Not marked opaque to Qt: at a fractional pixel ratio its edge
// falls inside a device pixel the card behind it must still fill.)
class TejaDeHerramienta : public QWidget {
public:
    TejaDeHerramienta(double radio, Color fondo, Color borde, QWidget* padre = nullptr);
    // How many times the picture was drawn (tests).
    int dibujos() const { return guardada_.dibujos(); }

protected:
    // What else the picture shows, over the box, and a hash of what that reads.
    virtual void pintarLoFijo(QPainter& p);
    virtual std::size_t firmaDeLoFijo() const;
    // The picture, over what the painter is clipped to.
    void pintarLaTeja(QPainter& p);
    void paintEvent(QPaintEvent* evento) override;

private:
    double radio_;
    Color fondo_;
    Color borde_;
    PinturaGuardada guardada_;
};

// A row with no margins and this spacing.
QWidget* filaDeHerramienta(int espacio);

// One line of text at its ideal size, cut by `corte` when it gets less room (ElideNone: never
// narrower than its text). Takes no clicks.
class LineaDeHerramienta : public QWidget {
public:
    explicit LineaDeHerramienta(LineaDeTexto linea, Qt::TextElideMode corte = Qt::ElideRight);
    QSize sizeHint() const override { return tamano_; }
    const LineaDeTexto& linea() const { return linea_; }
    // The text as it shows at the current width.
    QString mostrado() const;
    // A new text in the same look; the layout hears of it only when the width changes.
    void fijarTexto(const QString& texto);

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    // A text's measures, and its layout for the size `dispuestaEn`.
    struct Medida {
        QString texto;
        QSize tamano;
        std::optional<LineaDeTexto::Disposicion> disposicion;
        QSize dispuestaEn;
    };
    // A figure that changes ten times a second comes back to the same few dozen texts: each is
    // measured and laid out once, not at every change. The text's entry, measured if it is new.
    Medida& medir(const QString& texto);
    static constexpr std::size_t kMedidas = 64;

    LineaDeTexto linea_;
    Qt::TextElideMode corte_;
    QSize tamano_;
    std::vector<Medida> medidas_;
    std::size_t actual_ = 0;     // the shown text's
    std::size_t reemplazo_ = 0;  // the next to go once full
};

// Pieces of text of different colours on one line, each at its ideal width; the last one is cut in
// the middle when the line gets less room. Takes no clicks.
class TrozosDeHerramienta : public QWidget {
public:
    explicit TrozosDeHerramienta(std::vector<LineaDeTexto> trozos);
    QSize sizeHint() const override;
    const std::vector<LineaDeTexto>& trozos() const { return trozos_; }

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    std::vector<LineaDeTexto> trozos_;
};

// Labels spread evenly over `marco`: the first at its left edge, the last at its right.
void pintarEtiquetasRepartidas(QPainter& p, const QRectF& marco, const QStringList& etiquetas, const QFont& fuente,
                               const QWidget* w);

// An icon of 13 pt in `texto3`.
class IconoDeHerramienta : public QWidget {
public:
    explicit IconoDeHerramienta(Icono icono);

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    Icono icono_;
};

}  // namespace zunar
