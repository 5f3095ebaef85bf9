#pragma once
#include <QObject>

#include <functional>

namespace zunar {

// Tells when the user holds a mouse button anywhere in the program and when the last one is let
// go: a drag of any control lies in between. Watches the whole application while it lives.
class VigiaDeArrastres : public QObject {
public:
    using Aviso = std::function<void(bool arrastrando)>;
    explicit VigiaDeArrastres(Aviso aviso, QObject* padre = nullptr);
    ~VigiaDeArrastres() override;

    bool arrastrando() const { return arrastrando_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void fijar(bool arrastrando);

    Aviso aviso_;
    bool arrastrando_ = false;
};

}  // namespace zunar
