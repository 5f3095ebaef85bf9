#pragma once
#include "Dominio/Icono.h"
#include "SistemaDeDiseno/Atadura.h"
#include "SistemaDeDiseno/Texto.h"
#include "SistemaDeDiseno/Transicion.h"

#include <functional>

#include <QWidget>

#include <optional>

class QLineEdit;

namespace zunar {

// A text field in a sunken box (40 pt high in the search form, else 32): editable when it has a
// value binding (then `texto` is the placeholder), else a read-only text.
class EqCampo : public QWidget {
public:
    struct Modelo {
        double alto = 0;
        double relleno = 0;
        double ladoDelIcono = 0;
        LineaDeTexto linea;  // the text, or the placeholder of the editable field
    };

    EqCampo(QString texto, std::optional<Icono> icono, bool busqueda, bool conValor,
            std::optional<Atadura<QString>> valor, QWidget* padre = nullptr);

    static Modelo modelo(const QString& texto, bool busqueda, bool conValor, bool editable);
    QLineEdit* editor() const { return editor_; }

protected:
    bool event(QEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;

private:
    void colorear();

    QString texto_;
    bool busqueda_;
    bool conValor_;
    QLineEdit* editor_ = nullptr;
};

// A text link: semibold text that changes colour under the pointer and runs its action on a click.
class EqEnlace : public QWidget {
public:
    struct Campos {
        QString texto;
        Color tono = defectoTono();
        Color tonoEncima = defectoEncima();
        double tamano = 11.5;
    };

    EqEnlace(Campos campos, std::function<void()> accion, QWidget* padre = nullptr);

    static LineaDeTexto modelo(const Campos& campos, bool encima);
    static Color defectoTono();
    static Color defectoEncima();
    QColor colorAhora() const;
    QSize sizeHint() const override { return modelo(campos_, false).tamano(); }

protected:
    bool event(QEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;

private:
    Campos campos_;
    std::function<void()> accion_;
    bool encima_ = false;
    Transicion nivel_;
};

}  // namespace zunar
