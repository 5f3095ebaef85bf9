#pragma once
#include <QWidget>

namespace zunar {

// The drag handle of a strip's head: three rows of two dots in a 14 × 14 frame. Master strips
// keep a hidden one so that their tiles line up with the channel strips'.
class Asa : public QWidget {
public:
    static constexpr int kLado = 14;
    explicit Asa(bool visible = true, QWidget* padre = nullptr);

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    bool visible_;
};

}  // namespace zunar
