#pragma once
#include <QAbstractButton>
#include <QPointer>
#include <QScrollArea>
#include <QString>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

namespace zunar {

class ZunarFacade;

// The profile menu of a routed output: "Automático" (the rules or the output in use decide) and
// every profile the controller offers, each fixed on that output when picked; the marks follow
// the controller while the menu is open.
class MenuDePerfilDeRuta : public QWidget {
public:
    static constexpr int kAncho = 300;
    static constexpr int kAltoDeFila = 44;
    static constexpr int kAltoDeLaLista = 360;

    // One row: title, detail, the curve's thumbnail and the check while it is the active choice.
    class Fila : public QAbstractButton {
    public:
        Fila(QString titulo, QString detalle, std::function<std::vector<double>()> ganancias,
             std::function<bool()> activa, std::function<void()> accion, QWidget* padre = nullptr);
        const QString& titulo() const { return titulo_; }
        bool activa() const { return activa_(); }
        QSize sizeHint() const override { return {kAncho - 16, kAltoDeFila}; }

    protected:
        void paintEvent(QPaintEvent* evento) override;
        void enterEvent(QEnterEvent* evento) override;
        void leaveEvent(QEvent* evento) override;

    private:
        QString titulo_;
        QString detalle_;
        std::function<std::vector<double>()> ganancias_;
        std::function<bool()> activa_;
        bool encima_ = false;
    };

    MenuDePerfilDeRuta(ZunarFacade& facade, std::string uid, QString nombre, std::function<void()> cerrar,
                       QWidget* padre = nullptr);

    static Fila* fila(const QString& titulo, const QString& detalle, std::function<std::vector<double>()> ganancias,
                      std::function<bool()> activa, std::function<void()> accion);

    // The rows, "Automático" first.
    std::vector<Fila*> filas() const;
    QScrollArea* lista() const { return lista_; }
    QString cabecera() const;

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    ZunarFacade& facade_;
    std::string uid_;
    QString nombre_;
    std::function<void()> cerrar_;
    QPointer<QScrollArea> lista_;
    std::vector<QPointer<Fila>> filas_;
};

}  // namespace zunar
