#include "SistemaDeDiseno/AspectoDeVentana.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPalette>
#include <QPointer>

#include <atomic>
#include <optional>
#include <QWidget>

namespace zunar {

namespace {
constexpr const char* propiedadDelAspecto = "zunarAspecto";
constexpr const char* propiedadDeNivel = "zunarNivelDeEstado";
constexpr const char* propiedadFijada = "zunarAspectoFijado";

// A live frame reads its window's flag for every colour it resolves: the last answer is kept, while
// no flag was set since and that window still exists (another window may be made at its address).
struct UltimaBandera {
    QPointer<QWidget> ventana;  // null once that window is gone
    std::optional<AspectoDeVentana::Aspecto> valor;
    unsigned vuelta = 0;
};
// Per thread: a picture painted on a pool thread resolves its colours there.
thread_local UltimaBandera ultimaBandera;
std::atomic<unsigned> vueltaDeBanderas = 1;  // one more each time a flag is set

// Every window takes the chosen appearance before it is first shown, unless one was set on it.
class AlCrearVentanas : public QObject {
protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::Polish && objeto->isWidgetType()) {
            auto* w = static_cast<QWidget*>(objeto);
            if (w->isWindow() && !w->property(propiedadFijada).toBool()) AspectoDeVentana::tomarLaElegida(w);
        }
        return false;
    }
};

void avisarALaVentana(QWidget* ventana) {
    QEvent aviso(AspectoDeVentana::evento());
    QCoreApplication::sendEvent(ventana, &aviso);
    for (QWidget* hijo : ventana->findChildren<QWidget*>()) {
        QEvent avisoHijo(AspectoDeVentana::evento());
        QCoreApplication::sendEvent(hijo, &avisoHijo);
    }
    ventana->update();
}
}  // namespace

QEvent::Type AspectoDeVentana::evento() {
    static const auto tipo = static_cast<QEvent::Type>(QEvent::registerEventType());
    return tipo;
}

std::optional<AspectoDeVentana::Aspecto> AspectoDeVentana::bandera(const QWidget* widget) {
    if (widget == nullptr) return std::nullopt;
    const QWidget* ventana = widget->window();
    UltimaBandera& u = ultimaBandera;
    if (!u.ventana.isNull() && u.ventana.data() == ventana && u.vuelta == vueltaDeBanderas) return u.valor;
    const QVariant v = ventana->property(propiedadDelAspecto);
    const std::optional<Aspecto> valor =
        v.isValid() ? std::optional<Aspecto>(static_cast<Aspecto>(v.toInt())) : std::nullopt;
    u = {const_cast<QWidget*>(ventana), valor, vueltaDeBanderas};
    return valor;
}

AspectoDeVentana::Aspecto AspectoDeVentana::delSistema() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return Aspecto::claro;
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128 ? Aspecto::oscuro : Aspecto::claro;
}

// Every colour a paint reads asks this: the system's palette only when the window has no aspect of its own.
AspectoDeVentana::Aspecto AspectoDeVentana::de(const QWidget* widget) {
    if (const auto b = bandera(widget)) return *b;
    return delSistema();
}

void AspectoDeVentana::fijar(QWidget* ventana, std::optional<Aspecto> aspecto) {
    if (ventana == nullptr) return;
    ventana = ventana->window();
    ventana->setProperty(propiedadFijada, true);
    if (bandera(ventana) == aspecto) return;
    ventana->setProperty(propiedadDelAspecto, aspecto ? QVariant(static_cast<int>(*aspecto)) : QVariant());
    ++vueltaDeBanderas;
    avisarALaVentana(ventana);
}

void AspectoDeVentana::tomarLaElegida(QWidget* ventana) { fijar(ventana, Apariencia::elegida()); }

void AspectoDeVentana::marcarNivelDeEstado(QWidget* ventana) {
    if (ventana != nullptr) ventana->window()->setProperty(propiedadDeNivel, true);
}

bool AspectoDeVentana::esDeNivelDeEstado(const QWidget* ventana) {
    return ventana != nullptr && ventana->window()->property(propiedadDeNivel).toBool();
}

int AspectoDeVentana::aplicar(std::optional<Aspecto> aspecto) {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return 0;
    const QWidgetList ventanas = QApplication::topLevelWidgets();
    for (QWidget* ventana : ventanas)
        if (!esDeNivelDeEstado(ventana)) fijar(ventana, aspecto);
    return static_cast<int>(ventanas.size());
}

void AspectoDeVentana::instalar() {
    Apariencia::fijarAplicadorDelTema(&AspectoDeVentana::aplicar);
    static QPointer<AlCrearVentanas> filtro;
    if (QCoreApplication* app = QCoreApplication::instance(); app != nullptr && filtro == nullptr) {
        filtro = new AlCrearVentanas;
        filtro->setParent(app);  // goes with the application
        app->installEventFilter(filtro);
    }
    // Made again when the shared appearance was built anew (tests let it go between them).
    static QMetaObject::Connection conexion;
    if (conexion) return;
    conexion = QObject::connect(&Apariencia::compartida(), &Apariencia::cambio, [](Apariencia::Propiedad p) {
        if (p != Apariencia::Propiedad::muestra) return;
        for (QWidget* ventana : QApplication::topLevelWidgets()) avisarALaVentana(ventana);
    });
}

}  // namespace zunar
