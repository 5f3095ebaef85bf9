// The filter of the program's own key events, apart from the X headers (their macros clash with Qt's).
#include <QCoreApplication>
#include <QKeyEvent>

#include "Plataforma/TablaDeTeclas.h"
#include "Plataforma/X11/FuenteDeTeclasX11.h"

namespace zunar {

void FuenteDeTeclasX11::ponerFiltroLocal(FiltroDeTeclas* filtro) {
    if (filtro && !filtro_ && QCoreApplication::instance()) QCoreApplication::instance()->installEventFilter(this);
    if (!filtro && filtro_ && QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
    filtro_ = filtro;
}

bool FuenteDeTeclasX11::eventFilter(QObject* objeto, QEvent* evento) {
    if (!filtro_ || (evento->type() != QEvent::KeyPress && evento->type() != QEvent::KeyRelease))
        return QObject::eventFilter(objeto, evento);
    // Qt delivers a key event to several objects; only the one for a window counts.
    if (!objeto->isWindowType()) return false;
    const auto* k = static_cast<QKeyEvent*>(evento);
    const auto codigo = TablaDeTeclas::codigoDe(k->nativeVirtualKey());
    if (!codigo) return false;
    Pulsacion p{evento->type() == QEvent::KeyPress ? Pulsacion::Tipo::abajo : Pulsacion::Tipo::arriba, *codigo,
                desdeX(k->nativeModifiers()), k->isAutoRepeat()};
    return filtro_->filtrar(p);
}

}  // namespace zunar
