#pragma once
#include <QString>
#include <QWidget>

namespace zunar {

class ZunarFacade;

// The auto-adjust tab. Its screens come with the tab's own work; for now it is an empty body that
// keeps the step it was built at.
class SeccionAutoajuste : public QWidget {
public:
    enum class Paso { antes, resultado };
    static QString texto(Paso paso);

    SeccionAutoajuste(ZunarFacade& facade, Paso paso, QWidget* padre = nullptr);
    Paso paso() const { return paso_; }

private:
    Paso paso_;
};

}  // namespace zunar
