#pragma once
#include <QPointer>
#include <QScrollArea>
#include <QWidget>

namespace zunar {

class DesplazadorDeTira;

// An invisible child of a scroll area's content that hands the enclosing scroll area to a
// scroll controller. It never takes a click.
class AtrapaScroll : public QWidget {
public:
    AtrapaScroll(DesplazadorDeTira& desplazador, QWidget* contenido);

    // The nearest scroll area holding `w`, or null.
    static QScrollArea* areaQueContiene(const QWidget* w);

protected:
    bool event(QEvent* evento) override;

private:
    void atrapar(bool siempre);

    QPointer<DesplazadorDeTira> desplazador_;
};

}  // namespace zunar
