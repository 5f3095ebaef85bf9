#pragma once
// The tab's two segmented switches, the view switch and the channel-group switch, drawn alike: a
// sunken tray, and the chosen segment raised on it with an accent outline.
#include <QPainter>
#include <QWidget>

namespace zunar::segmentos {

// The tray behind the segments, over the whole widget.
void pintarBandeja(QPainter& p, const QWidget* bandeja);
// The chosen segment's face, over the whole widget; nothing for the others.
void pintarSegmento(QPainter& p, const QWidget* segmento, bool elegido);

}  // namespace zunar::segmentos
