#pragma once
#include <QAbstractButton>
#include <QString>

#include <functional>

namespace zunar {

// The square mute button at the foot of every strip: amber while muted. The click runs the
// owner's action; the button itself changes nothing.
class BotonDeSilencio : public QAbstractButton {
public:
    static constexpr int kLado = 28;

    explicit BotonDeSilencio(QWidget* padre = nullptr);
    void fijar(bool silenciada, const QString& nombre);
    bool silenciada() const { return silenciada_; }
    bool encima() const { return encima_; }
    std::function<void()> accion = [] {};

    QSize sizeHint() const override { return {kLado, kLado}; }

protected:
    void paintEvent(QPaintEvent* evento) override;
    void enterEvent(QEnterEvent* evento) override;
    void leaveEvent(QEvent* evento) override;

private:
    bool silenciada_ = false;
    bool encima_ = false;
    QString nombre_;
};

}  // namespace zunar
