/*
 * Builds one channel's column of widgets once, in the constructor, and afterwards only feeds it
 * values. fijar copies the channel, works out whether it looks alive and how many days it has been
 * quiet, and pushes the results into the led, fader, buttons and veil. The text labels hold
 * lambdas that read canal_ and seccion_ on demand, so canal_ has to be current before they are
 * refreshed. fijarMedidor is the light path for meter ticks and falls back to fijar when the alive
 * state flips. Input goes the other way: the callbacks and the head's drag call into seccion_.
 */
#include "Pantallas/Volumen/TiraDeCanal.h"

#include "Negocio/Sistema/Sistema.h"
#include "Pantallas/Comun/IconoDeApp.h"
#include "Pantallas/Volumen/Asa.h"
#include "Pantallas/Volumen/BotonDeReproduccion.h"
#include "Pantallas/Volumen/BotonDeSilencio.h"
#include "Pantallas/Volumen/Fader.h"
#include "Pantallas/Volumen/RotuloDeVolumen.h"
#include "SistemaDeDiseno/EqBoton.h"
#include "SistemaDeDiseno/EqCap.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/Retratos.h"

#include <QDateTime>
#include <QEvent>
#include <QPainter>
#include <QHBoxLayout>
#include <QLocale>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <cmath>

namespace zunar {

// Both instants become local dates before they are subtracted, so the result counts midnights
// crossed, not spans of 24 hours: 00:10 to 23:50 on one date is 0. It is negative when `hasta`
// falls on an earlier date.
int TiraDeCanal::dias(SeccionVolumen::Fecha desde, SeccionVolumen::Fecha hasta) {
    const auto local = [](SeccionVolumen::Fecha f) {
        return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::llround(f.unix() * 1000.0))).date();
    };
    return static_cast<int>(local(desde).daysTo(local(hasta)));
}

// A state other than callada is enough on its own. A silent channel needs a reading strictly above
// 0.05; without a reading it is not alive.
bool TiraDeCanal::vivo(const Canal& canal, std::optional<double> medidor) {
    if (canal.estado != SeccionVolumen::Estado::callada) return true;
    return medidor && *medidor > 0.05;
}

// The order of the tests sets the priority: a muted channel in a call reads as muted, and a call
// wins over plain playing. The day count matters only once the channel is neither muted, in a call
// nor alive.
TiraDeCanal::LineaDeEstado TiraDeCanal::lineaDeEstado(const Canal& canal, bool vivo, int dias) {
    using T = EqLed::Tono;
    if (canal.silenciada) return {SeccionVolumen::traducir("silenciada"), T::ambar};
    if (canal.estado == SeccionVolumen::Estado::enLlamada) return {SeccionVolumen::traducir("en llamada"), T::acento};
    if (vivo) return {SeccionVolumen::traducir("sonando"), T::acento};
    if (dias == 0) return {SeccionVolumen::traducir("sonó hoy"), T::apagado};
    if (dias == 1) return {SeccionVolumen::traducir("sonó ayer"), T::apagado};
    // From 7 days on a weekday name would be ambiguous, so the count is shown; 2 to 6 days fall
    // through to the name of the day.
    if (dias > 6) return {SeccionVolumen::traducir("sonó hace %1 días").arg(dias), T::apagado};
    const QDate fecha = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::llround(canal.ultimaVez.unix() * 1000.0))).date();
    return {SeccionVolumen::traducir("sonó el %1").arg(QLocale().dayName(fecha.dayOfWeek(), QLocale::LongFormat)),
            T::apagado};
}

// Dims only a channel that is not alive, not muted and last heard before today: with `dias` at 1
// it gets 0.6, but muting that same channel brings it back to 1.0.
double TiraDeCanal::opacidad(const Canal& canal, bool vivo, int dias) {
    return (vivo || dias < 1 || canal.silenciada) ? 1.0 : 0.6;
}

QString TiraDeCanal::cifra(double nivel, bool centrado, double desvio) {
    // The plus flag keeps the sign on positive offsets too: 3 gives "+3.0 dB". `nivel` is not used
    // in this branch.
    if (centrado) return QString::asprintf("%+.1f dB", desvio);
    return SeccionVolumen::porcentaje(nivel);
}

TiraDeCanal::Lectura TiraDeCanal::lectura(std::optional<double> lufs, bool empareja, std::optional<double> correccion) {
    Lectura l;
    l.medida = lufs ? QString::asprintf("%.1f LUFS", *lufs) : SeccionVolumen::traducir("sin medir");
    l.colorDeMedida = empareja ? Fichas::texto2 : Fichas::texto3;
    // Without matching the second line is a fixed caption and `correccion` is ignored. With it, a
    // correction below 0.1 in size, or none at all, becomes a dash: 0.04 would otherwise print as
    // "+0.0 dB", while -2.34 prints "-2.3 dB" in amber.
    if (!empareja) {
        l.segunda = SeccionVolumen::traducir("fija");
        l.colorDeSegunda = Fichas::texto3;
        l.cap = true;
    } else if (correccion && std::abs(*correccion) >= 0.1) {
        l.segunda = QString::asprintf("%+.1f dB", *correccion);
        l.colorDeSegunda = *correccion < 0 ? Fichas::ambar : Fichas::acento();
    } else {
        l.segunda = QStringLiteral("—");
        l.colorDeSegunda = Fichas::texto3;
    }
    return l;
}

TiraDeCanal::TiraDeCanal(SeccionVolumen& seccion, Canal canal, bool asa, QWidget* padre)
    : QWidget(padre), seccion_(seccion), canal_(std::move(canal)) {
    setObjectName(QStringLiteral("canal:") + QString::fromStdString(canal_.id));
    setFixedWidth(96);
    // construir has to come first, because fijar dereferences the widget pointers it fills in.
    construir(asa);
    fijar(canal_);
}

bool TiraDeCanal::centrado() const { return seccion_.centrado(canal_); }

double TiraDeCanal::opacidadAhora() const { return velo_->opacidad(); }

// A strip drawn at an opacity below 1: the box's own fill laid over it at the complement, which
// looks the same on the box and keeps the strip's children where they are in every rendering.
TiraDeCanal::VeloDeTira::VeloDeTira(QWidget* tira) : QWidget(tira) {
    // The veil lies over the whole strip, so it must let the mouse through or the fader and
    // buttons would stop responding. No layout manages it; the filter on the strip is how it
    // learns of a new size.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    tira->installEventFilter(this);
    hide();
}

void TiraDeCanal::VeloDeTira::fijar(double opacidad) {
    // The initial 1.0 matches the hidden state set in the constructor, so a first call with 1.0
    // has nothing to change.
    if (opacidad == opacidad_) return;
    opacidad_ = opacidad;
    setVisible(opacidad_ < 1.0);
    setGeometry(parentWidget()->rect());
    raise();
    update();
}

bool TiraDeCanal::VeloDeTira::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == parentWidget() && evento->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        raise();
    }
    // The event is only observed: returning true would keep the strip from handling its own
    // resize.
    return false;
}

void TiraDeCanal::VeloDeTira::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QColor velo = Fichas::insetSolido.en(this);
    // An opacity of 0.6 paints the fill at alpha 0.4, and the 0.35 of a dragged strip at 0.65.
    velo.setAlphaF(1.0 - opacidad_);
    p.fillRect(rect(), velo);
}

// Works from the section's current levels and the current time at each call, not from vivoAhora_,
// so the text can move on to another day without a new channel.
QString TiraDeCanal::textoDelEstado() const {
    const auto it = seccion_.niveles().find(canal_.id);
    const auto medidor = it == seccion_.niveles().end() ? std::nullopt : std::optional<double>(it->second);
    return lineaDeEstado(canal_, vivo(canal_, medidor), dias(canal_.ultimaVez, SeccionVolumen::Fecha::ahora())).texto;
}

QString TiraDeCanal::textoDeLaCifra() const {
    return cifra(canal_.nivel, centrado(), seccion_.desvioDe(canal_));
}

TiraDeCanal::Lectura TiraDeCanal::lecturaAhora() const {
    const bool c = centrado();
    // The correction is asked for only when centred; otherwise lectura shows its caption and has
    // no use for it.
    return lectura(seccion_.sonoridadDe(canal_), c, c ? seccion_.correccionDe(canal_) : std::nullopt);
}

void TiraDeCanal::construir(bool asa) {
    auto* pila = new QVBoxLayout(this);
    pila->setContentsMargins(8, 12, 8, 16);
    pila->setSpacing(8);

    auto* cabeza = new QWidget(this);
    cabeza->setObjectName(QStringLiteral("cabeza"));
    auto* columna = new QVBoxLayout(cabeza);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(8);
    if (asa) columna->addWidget(new Asa(true, cabeza), 0, Qt::AlignHCenter);
    if (canal_.sistema)
        columna->addWidget(new TejaDeVolumen([] { return Icono::vol; }, false, cabeza), 0, Qt::AlignHCenter);
    else
        columna->addWidget(new IconoDeApp(canal_.paquete, canal_.pid, 36, 9, cabeza), 0, Qt::AlignHCenter);
    auto* nombre = new RotuloDeVolumen(
        [this] {
            return LineaDeTexto{QString::fromStdString(canal_.nombre), Fichas::Tipo::texto(12, Fichas::Tipo::Peso::semi),
                                canal_.silenciada ? Fichas::texto3 : Fichas::texto};
        },
        Qt::AlignHCenter, cabeza);
    // Ignored discards the label's width hint, so a long name has to fit the 80 px left between
    // the margins (96 - 8 - 8) instead of widening the head.
    nombre->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    columna->addWidget(nombre);
    auto* estado = new QWidget(cabeza);
    auto* fila = new QHBoxLayout(estado);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(5);
    led_ = new EqLed(EqLed::Tono::apagado, estado);
    auto* texto = new RotuloDeVolumen(
        [this] { return LineaDeTexto{textoDelEstado(), Fichas::Tipo::texto(10.5), Fichas::texto2}; }, Qt::AlignLeft,
        estado);
    texto->setObjectName(QStringLiteral("estado"));
    texto->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    fila->addWidget(led_);
    fila->addWidget(texto, 1);
    columna->addWidget(estado);
    if (asa) {
        cabeza->setToolTip(SeccionVolumen::traducir("Arrástrala a otra salida"));
        // This must follow the filling of the head: findChildren reaches nested widgets, but only
        // those that already exist.
        if (!Retratos::enCurso()) {
            // The whole head takes the gesture: its pieces let the pointer through.
            for (auto* pieza : cabeza->findChildren<QWidget*>()) pieza->setAttribute(Qt::WA_TransparentForMouseEvents);
            cabeza->installEventFilter(this);
        }
    }
    cabeza_ = cabeza;
    pila->addWidget(cabeza);

    auto* fader = new Fader(this);
    fader->setObjectName(QStringLiteral("fader:") + QString::fromStdString(canal_.id));
    fader->poner = [this](double x) { seccion_.ponerDesdeElFader(canal_, x); };
    fader->encima = [this](bool si) {
        // Leaving clears the wheel's channel only while it is still this one. If the pointer
        // enters a neighbouring fader before this one reports the exit, the neighbour's claim
        // survives.
        auto& rueda = seccion_.rueda();
        if (si)
            rueda.canal = canal_.id;
        else if (rueda.canal == canal_.id)
            rueda.canal.reset();
    };
    fader_ = fader;
    pila->addWidget(fader, 1);

    auto* cifra = new RotuloDeVolumen(
        [this] {
            const bool c = centrado();
            return LineaDeTexto{textoDeLaCifra(), Fichas::Tipo::cifras(c ? 11.5 : 12, Fichas::Tipo::Peso::medio),
                                canal_.silenciada ? Fichas::texto3 : Fichas::texto};
        },
        Qt::AlignHCenter, this);
    cifra->setObjectName(QStringLiteral("cifra"));
    pila->addWidget(cifra);

    auto* lectura = new QWidget(this);
    lectura->setObjectName(QStringLiteral("lectura"));
    lectura->setFixedHeight(28);
    auto* lineas = new QVBoxLayout(lectura);
    lineas->setContentsMargins(0, 0, 0, 0);
    lineas->setSpacing(2);
    // The two labels are kept so that fijarMedidor can refresh them alone, without touching the
    // rest of the strip.
    lineasDeLectura_.emplace_back(new RotuloDeVolumen(
        [this] {
            const auto l = lecturaAhora();
            return LineaDeTexto{l.medida, Fichas::Tipo::cifras(10.5, Fichas::Tipo::Peso::medio), l.colorDeMedida};
        },
        Qt::AlignHCenter, lectura));
    lineasDeLectura_.emplace_back(new RotuloDeVolumen(
        [this] {
            const auto l = lecturaAhora();
            if (l.cap) return EqCap::modelo({l.segunda, Fichas::texto3, 10, 0.06, true});
            // The dash means there is no figure to show, so it gets the lighter weight; a real
            // correction is set in semi-bold.
            const bool cifraViva = l.segunda != QStringLiteral("—");
            return LineaDeTexto{l.segunda,
                                Fichas::Tipo::texto(10.5, cifraViva ? Fichas::Tipo::Peso::semi : Fichas::Tipo::Peso::medio),
                                l.colorDeSegunda};
        },
        Qt::AlignHCenter, lectura));
    for (const auto& l : lineasDeLectura_) lineas->addWidget(l);
    lectura_ = lectura;
    pila->addWidget(lectura);

    auto* botones = new QWidget(this);
    auto* filaDeBotones = new QHBoxLayout(botones);
    filaDeBotones->setContentsMargins(0, 0, 0, 0);
    filaDeBotones->setSpacing(6);
    filaDeBotones->addStretch(1);
    auto* silencio = new BotonDeSilencio(botones);
    silencio->accion = [this] { seccion_.silenciar(canal_); };
    silencio_ = silencio;
    filaDeBotones->addWidget(silencio);
    // Taking part and left out are two looks of one toggle: a check, or a lock in outline.
    for (const bool participa : {true, false}) {
        EqBoton::Campos campos;
        campos.icono = participa ? Icono::check : Icono::lock;
        campos.estilo = participa ? EqBoton::Estilo::normal : EqBoton::Estilo::linea;
        campos.talla = EqBoton::Talla::s;
        campos.cuadrado = true;
        // Both looks run the same action, which flips the setting whichever button is pressed.
        auto* boton = new EqBoton(campos, [this] { seccion_.alternarEmparejado(canal_); }, botones);
        boton->setObjectName(participa ? QStringLiteral("emparejado") : QStringLiteral("fuera"));
        boton->setToolTip(participa ? SeccionVolumen::traducir("Dejar esta app fuera del emparejado")
                                    : SeccionVolumen::traducir("Emparejar también esta app"));
        (participa ? participa_ : fuera_) = boton;
        // Both buttons stay in the row for good; fijar shows one of them at most, and neither
        // while matching is off.
        filaDeBotones->addWidget(boton);
    }
    if (!canal_.claves.empty()) {
        // Every process of the app now, playing or not: a paused player still answers.
        auto procesosDe = [&seccion = seccion_](const std::string& clave) {
            std::vector<std::int32_t> pids;
            if (const Sistema* sistema = seccion.facade().sistema())
                for (const auto& p : sistema->procesos().todos())
                    if (p.clave() == clave) pids.push_back(p.pid);
            return pids;
        };
        filaDeBotones->addWidget(
            new BotonDeReproduccion(canal_.claves.front(), QString::fromStdString(canal_.nombre), procesosDe, botones));
    }
    filaDeBotones->addStretch(1);
    pila->addWidget(botones);

    // Created last so that it stacks above the widgets built before it.
    velo_ = new VeloDeTira(this);
}

bool TiraDeCanal::eventFilter(QObject* objeto, QEvent* evento) {
    // Only the head's mouse events belong to the drag; the rest goes to the base class.
    if (objeto != cabeza_) return QWidget::eventFilter(objeto, evento);
    const auto tipo = evento->type();
    if (tipo != QEvent::MouseButtonPress && tipo != QEvent::MouseMove && tipo != QEvent::MouseButtonRelease)
        return QWidget::eventFilter(objeto, evento);
    const auto* raton = static_cast<QMouseEvent*>(evento);
    const QPointF global = raton->globalPosition();
    if (tipo == QEvent::MouseButtonPress && raton->button() == Qt::LeftButton) {
        // Measured in the head's own space: global positions come rounded to whole pixels.
        inicio_ = raton->position();
        arrastrando_ = false;
        return true;
    }
    // Moves and releases with no left press behind them are passed on.
    if (!inicio_) return false;
    if (tipo == QEvent::MouseMove) {
        const QPointF d = raton->position() - *inicio_;
        // The distance counts only until the drag starts; coming back near the press point later
        // does not cancel it. With a threshold of 4, a move of (3, 2) is about 3.6 and is just
        // swallowed, while (3, 3) is about 4.2 and starts the drag.
        if (!arrastrando_ && std::hypot(d.x(), d.y()) < SeccionVolumen::kDistanciaDeArrastre) return true;
        arrastrando_ = true;
        seccion_.moverArrastre(canal_.id, seccion_.enConsola(global));
        return true;
    }
    // The release: the drop, when this strip's drag runs.
    inicio_.reset();
    if (arrastrando_) {
        // Cleared before the section is told, so the strip is already at rest if the drop leads to
        // another call into it.
        arrastrando_ = false;
        seccion_.terminarArrastre(canal_.id, seccion_.enConsola(global));
    }
    return true;
}

void TiraDeCanal::fijar(const Canal& canal) {
    // Comes before everything else, since centrado and the label lambdas read canal_.
    canal_ = canal;
    const auto it = seccion_.niveles().find(canal_.id);
    const std::optional<double> medido = it == seccion_.niveles().end() ? std::nullopt : std::optional<double>(it->second);
    const bool v = vivo(canal_, medido);
    // Remembered so that fijarMedidor can tell when a later tick changes the answer.
    vivoAhora_ = v;
    const int d = dias(canal_.ultimaVez, SeccionVolumen::Fecha::ahora());
    led_->fijarTono(lineaDeEstado(canal_, v, d).led);
    const bool c = centrado();
    Fader::Campos campos;
    // When centred the fader's 0 to 1 stands for -12 to +12 dB: an offset of 0 sits at 0.5 and +6
    // at 0.75.
    campos.nivel = c ? (seccion_.desvioDe(canal_) + 12.0) / 24.0 : canal_.nivel;
    campos.silenciada = canal_.silenciada;
    // The meter stays unset for a channel that is not alive; an alive one with no reading yet gets
    // 0.
    if (v) campos.medidor = medido.value_or(0.0);
    campos.nombre = QString::fromStdString(canal_.nombre);
    campos.centrado = c;
    fader_->fijar(campos);
    silencio_->fijar(canal_.silenciada, campos.nombre);
    const bool emparejar = seccion_.facade().emparejar();
    lectura_->setVisible(emparejar);
    const bool participa = seccion_.participa(canal_);
    participa_->setVisible(emparejar && participa);
    fuera_->setVisible(emparejar && !participa);
    participa_->setAccessibleName(SeccionVolumen::traducir("Dejar fuera a %1").arg(campos.nombre));
    fuera_->setAccessibleName(SeccionVolumen::traducir("Emparejar a %1").arg(campos.nombre));
    // A running drag of this strip overrides the usual opacity until a later fijar finds it over.
    const bool arrastrada = seccion_.arrastre() && seccion_.arrastre()->id == canal_.id;
    velo_->fijar(arrastrada ? 0.35 : opacidad(canal_, v, d));
    // Last, so the labels are read again with the new channel in place.
    RotuloDeVolumen::refrescarTodos(this);
}

void TiraDeCanal::fijarMedidor(std::optional<double> medido, bool lectura) {
    if (vivo(canal_, medido) != vivoAhora_) {
        // fijar takes the level from niveles(), not from `medido`, so the section's map must hold
        // the new reading before this call for vivoAhora_ to flip.
        fijar(canal_);
        return;
    }
    fader_->fijarMedidor(vivoAhora_ ? std::optional(medido.value_or(0.0)) : std::nullopt);
    // Hidden loudness lines are skipped; they are refreshed by the next fijar anyway.
    if (lectura && lectura_->isVisible())
        for (const auto& l : lineasDeLectura_)
            if (l != nullptr) l->refrescar();
}

}  // namespace zunar
