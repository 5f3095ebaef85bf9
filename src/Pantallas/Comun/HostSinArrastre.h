#pragma once
#include <QWidget>

namespace zunar {

// Hosts a root view filling it. No click in the content moves the window (the press stops here
// instead of reaching the window's own bar handling); the window moves only through the drag
// areas its views give.
class HostSinArrastre : public QWidget {
    Q_OBJECT
public:
    explicit HostSinArrastre(QWidget* raiz, QWidget* padre = nullptr);
    QWidget* raiz() const { return raiz_; }

protected:
    void mousePressEvent(QMouseEvent* evento) override;

private:
    QWidget* raiz_;
};

}  // namespace zunar
