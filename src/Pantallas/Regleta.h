#pragma once
#include <QWidget>

namespace zunar {

class ZunarFacade;

// The main window's strip form: an empty body until its own screens come.
class Regleta : public QWidget {
public:
    explicit Regleta(ZunarFacade& facade, QWidget* padre = nullptr);
};

}  // namespace zunar
