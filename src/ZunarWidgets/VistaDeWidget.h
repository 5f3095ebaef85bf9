#pragma once
#include <QVBoxLayout>
#include <QWidget>

#include <optional>

#include "Compartido/EstadoParaWidgets.h"

namespace zunar {

// The frame every widget shares: the language and accent of the state, its content while the
// state is fresh (under 900 s old; a date ahead counts as fresh), else the notice, on `W.fondo`
// with rounded corners. A view shows one state; `mostrar` builds it again for a new one.
class VistaDeWidget : public QWidget {
public:
    enum class Familia { pequena, mediana };
    static constexpr double kVigencia = 900.0;
    static constexpr int kMargen = 16;
    static constexpr double kRadio = 20.0;
    static QSize tamano(Familia familia);

    void mostrar(const std::optional<EstadoParaWidgets>& estado);
    // The content or the notice now shown.
    QWidget* contenido() const { return contenido_; }
    const std::optional<EstadoParaWidgets>& estado() const { return estado_; }
    // What it shows, in reading order, for the trace: texts, button labels, dots ("●#rrggbb") and the
    // accessible names of painted pieces.
    QString resumen() const;

protected:
    explicit VistaDeWidget(Familia familia, QWidget* padre = nullptr);
    // The widget's own content for a fresh state.
    virtual QWidget* construir(const EstadoParaWidgets& e) = 0;
    // A content sheet and its vertical stack, `espacio` between items.
    static QWidget* hojaConPila(QVBoxLayout*& pila, int espacio = 0);
    // The header row: the label, a flexible space and, when given, a text at the right.
    static void ponerCabecera(QVBoxLayout* pila, const QString& rotulo, QWidget* derecha);
    void paintEvent(QPaintEvent* evento) override;

private:
    std::optional<EstadoParaWidgets> estado_;
    QWidget* contenido_ = nullptr;
};

}  // namespace zunar
