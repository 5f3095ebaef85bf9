#pragma once
#include <QWidget>

namespace zunar {

class Texto;

// Shown instead of a widget's content: the main program is closed (`cerrado`: the state is too
// old) or never published.
class SinDatos : public QWidget {
public:
    explicit SinDatos(bool cerrado, QWidget* padre = nullptr);
    const Texto& mensaje() const { return *mensaje_; }

    static const char* const kCerrado;
    static const char* const kNunca;

private:
    Texto* mensaje_;
};

}  // namespace zunar
