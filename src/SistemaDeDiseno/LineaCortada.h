#pragma once
#include "SistemaDeDiseno/Texto.h"

#include <QWidget>

namespace zunar {

// One line of text in a token colour that takes the width it is given and cuts itself short at
// the end; its accessible name is the whole text.
class LineaCortada : public QWidget {
public:
    LineaCortada(QString texto, const QFont& fuente, Color color, QWidget* padre = nullptr);
    // The same, named so that tests and the trace find it.
    LineaCortada(QString texto, const QFont& fuente, Color color, const QString& nombre, QWidget* padre);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    LineaDeTexto linea_;
};

}  // namespace zunar
