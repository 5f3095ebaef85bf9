#pragma once
#include <QWidget>

namespace zunar {

class ZunarFacade;

// The rules tab: an empty body until its own screens come; it keeps what it was built with.
class SeccionReglas : public QWidget {
public:
    static constexpr const char* kRegla1Abierta = "zunar.regla1Abierta";
    static constexpr const char* kBaseAbierta = "zunar.baseAbierta";

    SeccionReglas(ZunarFacade& facade, double canaleta, QWidget* padre = nullptr);
    double canaleta() const { return canaleta_; }
    // The two fold preferences, true when never written.
    static bool regla1Abierta();
    static bool baseAbierta();

private:
    double canaleta_;
};

}  // namespace zunar
