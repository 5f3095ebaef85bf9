#pragma once
#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace zunar {

// A text of the widgets: one font and colour, at most `lineas` lines (0: as many as it needs),
// wrapped at words and cut at the end of its last line when it does not fit.
class Texto : public QWidget {
public:
    Texto(const QString& texto, const QFont& fuente, const QColor& color, int lineas = 1, QWidget* padre = nullptr);

    const QString& texto() const { return texto_; }
    const QColor& color() const { return color_; }
    // Lines as drawn at this width.
    QStringList lineasA(int ancho) const;
    QStringList lineasMostradas() const { return lineasA(width()); }
    void alinearALaDerecha() { derecha_ = true; }
    // A one-line main word too wide for its box takes a smaller size, down to `puntos`, before it
    // is cut: a longer word in another language still reads whole.
    void encogerHasta(double puntos);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int ancho) const override;

protected:
    void paintEvent(QPaintEvent* evento) override;
    // A text of several lines asks for the height its new width needs.
    void resizeEvent(QResizeEvent* evento) override;

private:
    QString texto_;
    QColor color_;
    int lineas_;
    bool derecha_ = false;
    double minimo_ = 0;  // the smallest size it may take; 0: it keeps its size
    QFont original_;
};

// A small section label: its text in capitals, 9 pt semibold, spaced out, `W.texto3`.
class Rotulo : public Texto {
public:
    explicit Rotulo(const QString& texto, QWidget* padre = nullptr);
};

// A filled circle of the given diameter.
class Punto : public QWidget {
public:
    Punto(double diametro, const QColor& color, QWidget* padre = nullptr);
    const QColor& color() const { return color_; }

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    double diametro_;
    QColor color_;
};

// A hairline across the whole width.
class Filete : public QWidget {
public:
    explicit Filete(QWidget* padre = nullptr);

protected:
    void paintEvent(QPaintEvent* evento) override;
};

}  // namespace zunar
