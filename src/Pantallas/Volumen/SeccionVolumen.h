#pragma once
#include <QWidget>

namespace zunar {

class ZunarFacade;

// The per-app volume tab: an empty body until its own screens come; it keeps its gutter.
class SeccionVolumen : public QWidget {
public:
    SeccionVolumen(ZunarFacade& facade, double canaleta, QWidget* padre = nullptr);
    double canaleta() const { return canaleta_; }

private:
    double canaleta_;
};

}  // namespace zunar
