#pragma once
// The tab's two segmented switches, the view switch and the channel-group switch, drawn alike: a
// sunken tray, and the chosen segment raised on it with an accent outline.
#include "SistemaDeDiseno/Color.h"

#include <QPainter>
#include <QWidget>

#include <cstddef>
#include <initializer_list>

namespace zunar::segmentos {

// The tray behind the segments, over the whole widget.
void pintarBandeja(QPainter& p, const QWidget* bandeja);
// The chosen segment's face, over the whole widget; nothing for the others.
void pintarSegmento(QPainter& p, const QWidget* segmento, bool elegido);

// The colours as `w` shows them now, hashed. The switches lie over the live spectrum, which
// repaints them many times a second: they keep their painting as a picture keyed on this and on
// their own state.
std::size_t firmaDeColores(const QWidget* w, std::initializer_list<Color> colores);

}  // namespace zunar::segmentos
