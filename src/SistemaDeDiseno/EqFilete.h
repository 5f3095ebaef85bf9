#pragma once
#include <QWidget>

namespace zunar {

// A hairline divider, 1 pt high and as wide as offered.
class EqFilete : public QWidget {
public:
    explicit EqFilete(QWidget* padre = nullptr);
    QSize sizeHint() const override { return {1, 1}; }

protected:
    void paintEvent(QPaintEvent* evento) override;
};

}  // namespace zunar
