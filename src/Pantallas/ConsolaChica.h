#pragma once
#include <QWidget>

namespace zunar {

class ZunarFacade;

// The main window's console form: an empty body until its own screens come.
class ConsolaChica : public QWidget {
public:
    explicit ConsolaChica(ZunarFacade& facade, QWidget* padre = nullptr);
};

}  // namespace zunar
