#pragma once
#include "SistemaDeDiseno/Halo.h"
#include "SistemaDeDiseno/Texto.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QScrollArea;

namespace zunar {

class Plano;

// The drop-down: the caller's label opens a list of options 4 pt below (or above) it, drawn as a
// child of the window raised over its siblings and cut at the window's edge. A row reports its
// identifier through `elegir` and closes the list; Escape closes it; a click elsewhere does not.
class EqDesplegable : public QWidget {
public:
    struct Opcion {
        QString id;
        QString texto;
    };
    static constexpr double anchoDeLaLista = 220, altoDeFila = 30;

    EqDesplegable(std::vector<Opcion> opciones, std::optional<QString> elegido, std::function<void(QString)> elegir,
                  int filasVisibles, bool haciaArriba, bool haciaLaIzquierda, QWidget* etiqueta,
                  QWidget* padre = nullptr);
    ~EqDesplegable() override;

    // min(filasVisibles, options) × 30 + 8.
    static double altoDeLaLista(int filasVisibles, int opciones);
    // A row's text, by whether it is the chosen one.
    static LineaDeTexto fila(const QString& texto, bool elegida);

    void fijarElegido(std::optional<QString> elegido);
    bool abierto() const { return lista_ != nullptr; }
    void abrir();
    void cerrar();
    double altoDelBoton() const { return altoDelBoton_; }
    // The open list (its scroll area), in the window's coordinates; null while closed.
    QWidget* lista() const { return lista_; }
    QScrollArea* desplazamiento() const;
    QWidget* filaDe(const QString& id) const;

protected:
    bool event(QEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void colocar();
    // The arrows walk the open list's rows.
    void moverEnLaLista(int paso);

    std::vector<Opcion> opciones_;
    std::optional<QString> elegido_;
    std::function<void(QString)> elegir_;
    int filasVisibles_;
    bool haciaArriba_;
    bool haciaLaIzquierda_;
    Plano* boton_;
    double altoDelBoton_ = 28;
    QPointer<QWidget> lista_;
};

}  // namespace zunar
