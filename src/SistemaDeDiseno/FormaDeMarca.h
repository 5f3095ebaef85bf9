#pragma once
#include <QWidget>

namespace zunar {

// The brand mark filled in the widget's foreground colour, fitted and centred in the widget.
class FormaDeMarca : public QWidget {
    Q_OBJECT
public:
    explicit FormaDeMarca(QWidget* padre = nullptr);

protected:
    void paintEvent(QPaintEvent* evento) override;
};

}  // namespace zunar
