// The wizard's steps 2 to 4: the permissions, how a room is measured, and ready to measure; and the
// start request of its button.
#include "Negocio/Sistema/Sistema.h"
#include "Pantallas/Autoajuste/EscenaDeMedicion.h"
#include "Pantallas/Autoajuste/Ilustracion.h"
#include "Pantallas/Autoajuste/BotonDelAutoajuste.h"
#include "Pantallas/Autoajuste/SeccionAutoajuste.h"
#include "Plataforma/Preferencias.h"
#include "Plataforma/Sonda.h"
#include "SistemaDeDiseno/EqBadge.h"
#include "SistemaDeDiseno/EqBoton.h"
#include "SistemaDeDiseno/EqCampo.h"
#include "SistemaDeDiseno/EqFilete.h"
#include "SistemaDeDiseno/EqIcono.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/LineaCortada.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace zunar {

namespace {

using PesoDeListo = Fichas::Tipo::Peso;

// The Ignored horizontal policy makes layouts disregard the text's natural width, so a long line
// can be squeezed and never widens its card. Where the full width matters, the caller sets another
// policy afterwards, as requisito does for its title.
LineaCortada* lineaDeListo(const QString& texto, const QFont& fuente, const Color& color, const QString& nombre,
                           QWidget* padre) {
    auto* l = new LineaCortada(texto, fuente, color, nombre, padre);
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    return l;
}

// Wrapped text in a colour token, for descriptions that take as many lines as they need.
// `aspecto` gives the light or dark form of the colour (a widget already in the tab).
QLabel* parrafoDeListo(const QString& texto, double tamano, const Color& color, const QString& nombre,
                       QWidget* padre, const QWidget* aspecto = nullptr) {
    auto* l = new QLabel(texto, padre);
    l->setObjectName(nombre);
    // The accessible name repeats the whole text, so a screen reader gets all of it even where a
    // caller caps the label's height.
    l->setAccessibleName(texto);
    l->setWordWrap(true);
    l->setFont(Fichas::Tipo::texto(tamano));
    QPalette paleta = l->palette();
    // The colour is resolved once, here, and stored in the palette, unlike the painted widgets
    // below, which look theirs up on each paint. The screens are created without a parent, so a
    // caller building one passes the section as `aspecto` to get the right light or dark form.
    paleta.setColor(QPalette::WindowText, color.en(aspecto != nullptr ? aspecto : padre));
    l->setPalette(paleta);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

class ReglaDeListo : public QWidget {
public:
    // Only the width is fixed; the height comes from the row the rule stands in, so it spans the
    // stations on both sides.
    explicit ReglaDeListo(QWidget* padre) : QWidget(padre) { setFixedWidth(1); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Fichas::filete.en(this));
    }
};

// A segment's capsule bar.
class BarraDeTramo : public QWidget {
public:
    BarraDeTramo(bool acento, QWidget* padre) : QWidget(padre), acento_(acento) {
        setObjectName(QStringLiteral("barraDeTramo"));
        setFixedHeight(3);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    bool acento() const { return acento_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush((acento_ ? Fichas::acento() : Fichas::control2).en(this));
        // The radius is half the fixed height of 3, which turns both ends into full half circles.
        // Change one and the other must follow.
        p.drawRoundedRect(QRectF(rect()), 1.5, 1.5);
    }

private:
    bool acento_;
};

// The segment's number in its small square.
class NumeroDeTramo : public QWidget {
public:
    NumeroDeTramo(int n, QWidget* padre) : QWidget(padre), n_(n) { setFixedSize(16, 16); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Fichas::filete.en(this), 1));
        p.setBrush(Fichas::control.en(this));
        // A 1-pixel pen is centred on the path, so the box is drawn from 0.5 to 15.5 within the
        // 16-pixel widget. Without the inset, the outer half of the border would be clipped.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        const LineaDeTexto linea{QString::number(n_), Fichas::Tipo::cifras(9.5, PesoDeListo::semi), Fichas::texto3};
        // The digit is centred in the whole widget, not in the inset box; both share the same
        // centre.
        linea.pintar(p, QRectF(rect()), Qt::AlignCenter, this);
    }

private:
    int n_;
};

// The requirement's check in its tinted square.
class CheckDeRequisito : public QWidget {
public:
    explicit CheckDeRequisito(QWidget* padre) : QWidget(padre) { setFixedSize(20, 20); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Fichas::acentoLinea().en(this), 1));
        p.setBrush(Fichas::acentoTenue().en(this));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
        // The 12-pixel glyph starts at 4, which leaves 4 pixels on every side of the 20-pixel
        // square. Resizing the widget means recomputing this rectangle.
        EqIcono::pintar(p, Icono::check, QRectF(4, 4, 12, 12), 12, Fichas::acento().en(this));
    }
};

// A station's state and its link: on one line when both fit, else the link under the state, so
// that neither is cut short in a narrow station.
class FilaDeEstado : public QWidget {
public:
    // The height of one line. Two lines take 2 * 28 - 6 = 50, because the second starts 6 pixels
    // before the first one ends; heightForWidth, the maximum height and colocar must all keep to
    // that figure.
    static constexpr int kAltoDeLinea = 28;
    explicit FilaDeEstado(QWidget* padre) : QWidget(padre) {
        // Not fixed: a fixed height would cap the second line away.
        QSizePolicy politica(QSizePolicy::Preferred, QSizePolicy::Preferred);
        politica.setHeightForWidth(true);
        setSizePolicy(politica);
        setMaximumHeight(2 * kAltoDeLinea - 6);
    }
    // The three widgets must already be children of this row, since it only stores the pointers
    // and places them by hand. `enlace` may be null. Nothing moves here: updateGeometry makes the
    // parent layout ask for the sizes again, and the placing is done in resizeEvent.
    void poner(QWidget* led, QWidget* etiqueta, QWidget* enlace) {
        led_ = led;
        etiqueta_ = etiqueta;
        enlace_ = enlace;
        updateGeometry();
    }
    bool hasHeightForWidth() const override { return true; }
    // The layout asks this with the width it intends to give. With an LED 8 wide, a label of 120
    // and a link of 90, one line needs 8 + 6 + 120 + 6 + 90 = 230: a width of 240 gives 28, a
    // width of 200 gives 50.
    int heightForWidth(int ancho) const override {
        return enUnaLinea(ancho) ? kAltoDeLinea : 2 * kAltoDeLinea - 6;
    }
    QSize sizeHint() const override { return {anchoEnUnaLinea(), kAltoDeLinea}; }
    // A minimum width of 0 lets the station become narrower than the one-line width; otherwise the
    // row would hold it open and the link would never move down.
    QSize minimumSizeHint() const override { return {0, kAltoDeLinea}; }

protected:
    void resizeEvent(QResizeEvent*) override { colocar(); }

private:
    // The label's left edge: the LED plus a gap of 6. A link on the second line uses it too, so it
    // lines up with the label.
    int sangria() const { return led_ ? led_->sizeHint().width() + 6 : 0; }
    int anchoEnUnaLinea() const {
        int w = sangria() + (etiqueta_ ? etiqueta_->sizeHint().width() : 0);
        if (enlace_) w += 6 + enlace_->sizeHint().width();
        return w;
    }
    // Without a link there is nothing to move down, so the row stays on one line however narrow it
    // is, and colocar shortens the label instead.
    bool enUnaLinea(int ancho) const { return enlace_ == nullptr || anchoEnUnaLinea() <= ancho; }
    void colocar() {
        // A resize can arrive before poner has handed over the widgets; there is nothing to place
        // then.
        if (!led_ || !etiqueta_) return;
        // Centres a widget in the 28-pixel band that starts at `y`, using its own hinted height. A
        // widget 16 high in the first band lands at 6.
        const auto centrado = [](QWidget* w, int x, int y, int ancho) {
            const int alto = w->sizeHint().height();
            w->setGeometry(x, y + (kAltoDeLinea - alto) / 2, ancho, alto);
        };
        const QSize l = led_->sizeHint();
        led_->setGeometry(0, (kAltoDeLinea - l.height()) / 2, l.width(), l.height());
        const int x = sangria();
        // The label takes its natural width, or what is left after the indent when that is less.
        // The inner max keeps the width from going negative when the row is narrower than the LED
        // and its gap. The label's Ignored policy plays no part, since no layout manages it here.
        const int anchoDeEtiqueta = std::min(etiqueta_->sizeHint().width(), std::max(0, width() - x));
        centrado(etiqueta_, x, 0, anchoDeEtiqueta);
        if (!enlace_) return;
        const int anchoDelEnlace = enlace_->sizeHint().width();
        // This must be the same test heightForWidth uses, or the link would go to a second line
        // the row has no height for. That line starts at 28 - 6 = 22 and ends at 50, the height
        // reported for two lines.
        if (enUnaLinea(width()))
            centrado(enlace_, x + anchoDeEtiqueta + 6, 0, anchoDelEnlace);
        else
            centrado(enlace_, x, kAltoDeLinea - 6, std::min(anchoDelEnlace, std::max(0, width() - x)));
    }
    QWidget* led_ = nullptr;
    QWidget* etiqueta_ = nullptr;
    QWidget* enlace_ = nullptr;
};

// A file name: one line, shortened in the middle so its end stays readable.
class NombreDelImpulso : public QWidget {
public:
    NombreDelImpulso(const QString& texto, QWidget* padre) : QWidget(padre), texto_(texto) {
        setObjectName(QStringLiteral("tituloDelImpulso"));
        setAccessibleName(texto);
        setFont(Fichas::Tipo::texto(12.5, PesoDeListo::semi));
        // The height is taken from the font just set, so setFont has to come before this line.
        setFixedHeight(QFontMetrics(font()).height());
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(Fichas::texto.en(this));
        // The shortening is redone on each paint for the current width, while `texto_` keeps the
        // full name; a wider window therefore shows more of it again.
        p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetrics(font()).elidedText(texto_, Qt::ElideMiddle, width()));
    }

private:
    QString texto_;
};

}  // namespace

// --- Pure rules ---------------------------------------------------------------------------------

SeccionAutoajuste::EstadoDeEstacion SeccionAutoajuste::estadoDeEstacion(Estacion e, Permisos::Estado estado) {
    using E = Permisos::Estado;
    using T = EqLed::Tono;
    // Granted looks the same for both stations and offers no link, so it is settled before the
    // switch and the cases below deal only with undecided and denied.
    if (estado == E::concedido) return {T::acento, tr("concedido"), std::nullopt};
    switch (e) {
        case Estacion::microfono:
            // An undecided microphone is not a problem yet: empezar asks for it when the
            // measurement is requested. So the LED is off and there is no link, whereas a denied
            // one turns amber and leads to the desktop settings.
            if (estado == E::sinDecidir) return {T::apagado, tr("se pide al empezar · solo 24 s"), std::nullopt};
            return {T::ambar, tr("negado"), tr("Abrir los ajustes del escritorio")};
        // Undecided and denied share one answer here, because the same link serves both: it runs
        // the probe in accionDeEstacion.
        case Estacion::audioDelSistema: return {T::ambar, tr("sin dar"), tr("Dar permiso")};
    }
    // Reached only by a value that no case above takes; the caller then gets a default-built
    // state.
    return {};
}

// A running engine overrides the reported state: with `sinDecidir` and the engine on, the result
// is `concedido`. With the engine off, the reported state passes through unchanged.
Permisos::Estado SeccionAutoajuste::audioMostrado(Permisos::Estado estado, bool motorAndando) {
    return motorAndando ? Permisos::Estado::concedido : estado;
}

// Feeds the rule above with the live values. The station in step 2 and the pill in step 4 both go
// through here, so they cannot disagree about the same moment.
Permisos::Estado SeccionAutoajuste::audioMostrado() const {
    return audioMostrado(Permisos::compartido().audioDelSistema(), facade_.motorAndando());
}

Permisos::Estado SeccionAutoajuste::estadoDe(Estacion e) const {
    switch (e) {
        case Estacion::microfono: return Permisos::compartido().microfono();
        case Estacion::audioDelSistema: return audioMostrado();
    }
    return Permisos::Estado::sinDecidir;
}

void SeccionAutoajuste::accionDeEstacion(Estacion e) {
    switch (e) {
        case Estacion::microfono: Permisos::compartido().abrirAjustes(Permisos::Panel::microfono); break;
        case Estacion::audioDelSistema: {
            // The answer may come after the tab is gone; the controller outlives it.
            ZunarFacade* facade = &facade_;
            // The callback captures the facade pointer and not `this`, so it touches no member of
            // the section.
            Permisos::compartido().probarAudioDelSistema([facade](Permisos::Estado estado) {
                if (estado != Permisos::Estado::concedido) return;
                // The system is looked up when the answer arrives, not when the link is pressed,
                // and it may be null at that point. Any answer other than granted leaves the
                // engine as it was.
                if (Sistema* sistema = facade->sistema()) sistema->encender();
            });
            break;
        }
    }
}

// Maps a permission to its LED, pill tone and opacity. Only a denied permission that is not
// optional gets amber; a denied optional one looks like an undecided one, with the LED off and
// slightly faded at 0.85.
SeccionAutoajuste::Pastilla SeccionAutoajuste::pastillaDePermiso(Permisos::Estado estado, bool opcional) {
    using E = Permisos::Estado;
    if (estado == E::concedido) return {EqLed::Tono::acento, EqPill::Tono::neutro, 1.0};
    if (estado == E::negado && !opcional) return {EqLed::Tono::ambar, EqPill::Tono::ambar, 1.0};
    return {EqLed::Tono::apagado, EqPill::Tono::neutro, 0.85};
}

QString SeccionAutoajuste::notaDeLoQueSuena(const std::optional<std::vector<ProcesosDeAudio::Proceso>>& sonando,
                                            const std::set<std::int32_t>& solas) {
    // No reading at all and a reading with nothing playing give the same general note. This test
    // also protects the front() below, which needs a non-empty list.
    if (!sonando || sonando->empty()) return tr("lo que suene se pausa y vuelve al terminar");
    const auto& primero = sonando->front();
    const QString nombre = QString::fromStdString(primero.nombre);
    // The lookup is by process id, not by name, so two processes with the same name are told
    // apart. Only the first process is mentioned, even when several are playing.
    if (solas.contains(primero.pid)) return tr("%1 se pausa solo y vuelve al terminar").arg(nombre);
    return tr("%1 está sonando: páusalo antes de empezar").arg(nombre);
}

std::optional<std::vector<ProcesosDeAudio::Proceso>> SeccionAutoajuste::loQueSuena() const {
    Sistema* sistema = facade_.sistema();
    // Without a system there is nobody to ask, so the result is nullopt, which differs from an
    // empty list meaning that nothing is playing.
    if (sistema == nullptr) return std::nullopt;
    return sistema->procesos().sonando();
}

QString SeccionAutoajuste::notaDeLoQueSuena() const { return notaDeLoQueSuena(loQueSuena(), sePausanSolas_); }

// Turns a fraction into a whole percentage by cutting, not rounding: 0.578 gives 57. The argument
// must be finite, since converting a NaN or an infinity to an integer is undefined.
long long SeccionAutoajuste::porciento(double fraccion) {
    // The nudge keeps 0.57 (56.99999… in binary) at 57.
    return static_cast<long long>(std::trunc(fraccion * 100 + 1e-9));
}

// `tope` is the volume limit as a fraction: 0.6 reads "hasta 60 %". The number is both drawn in
// the square and used in the object name that tramo builds. The last flag selects the accent bar,
// which the closing segment, the result, goes without.
std::array<SeccionAutoajuste::Tramo, 4> SeccionAutoajuste::tramos(double tope) {
    return {{{1, tr("Silencio"), tr("1.5 s · el ruido del cuarto"), true},
             {2, tr("Nivel"), tr("hasta %1 %").arg(porciento(tope)), true},
             {3, tr("Posiciones"), tr("3 × 4 s de ruido rosa"), true},
             {4, tr("Resultado"), tr("se aplica y se guarda"), false}}};
}

SeccionAutoajuste::Impulso SeccionAutoajuste::impulsoDe(bool puesto, const std::string& nombre, long long coeficientes,
                                                        double muestreo, const std::optional<std::string>& falla) {
    Impulso i;
    i.puesto = puesto;
    if (puesto) {
        i.titulo = QString::fromStdString(nombre);
        // The first arg fills %1 and the second %2, so their order matters. The sample rate loses
        // its decimals, 44100.0 becoming 44100, and a non-finite one is shown as 0 because it
        // could not be converted to an integer.
        i.detalle = tr("%1 coeficientes · %2 Hz · sin retardo")
                        .arg(coeficientes)
                        .arg(static_cast<long long>(std::isfinite(muestreo) ? std::trunc(muestreo) : 0));
        i.boton = tr("Quitar");
    } else {
        i.titulo = tr("¿Ya mediste con otra cosa?");
        i.detalle = tr("Carga el impulso de REW, Acourate o tu instalador. WAV, AIFF o CAF.");
        i.boton = tr("Elegir archivo…");
    }
    // The failure is added whether or not an impulse is loaded, so a failed attempt can be
    // reported while the block still shows one in use.
    if (falla) i.falla = QString::fromStdString(*falla);
    return i;
}

SeccionAutoajuste::Impulso SeccionAutoajuste::impulso() const {
    const Convolucion& c = facade_.convolucion();
    return impulsoDe(c.puesto(), c.nombre(), c.coeficientes(), c.muestreoDelArchivo(), facade_.fallaDelImpulso());
}

// --- The start request --------------------------------------------------------------------------

void SeccionAutoajuste::empezar() {
    // The checks run in a fixed order: microphone permission first, then whether anything is
    // playing, and only then the change of screen. Each early return leaves the measurement
    // unstarted.
    const Permisos::Estado microfono = Permisos::compartido().microfono();
    // The state's name and the message are put together only while tracing is on.
    if (Sonda::rastreando()) {
        const char* nombre = microfono == Permisos::Estado::concedido ? "concedido"
                             : microfono == Permisos::Estado::negado  ? "negado"
                                                                      : "sinDecidir";
        Sonda::rastrear(std::string("medir: permiso de micrófono ") + nombre);
    }
    switch (microfono) {
        // Undecided opens the dialog and ends this request. Nothing here waits for the answer or
        // resumes the start.
        case Permisos::Estado::sinDecidir: facade_.fijarDialogo(Dialogo::Cual::permisoDeMicrofono); return;
        case Permisos::Estado::negado:
            // The panel is set before the dialog is opened, so the dialog already has it when it
            // appears.
            facade_.fijarPanelDelPermiso(Permisos::Panel::microfono);
            facade_.fijarDialogo(Dialogo::Cual::permisoNegado);
            return;
        case Permisos::Estado::concedido: break;
    }
    // With no reading (nullopt) the start goes ahead, because nothing is known to be playing.
    // Otherwise the meter is put in a state that carries the first process's name, and the step
    // does not change here.
    if (const auto sonando = loQueSuena(); sonando && !sonando->empty()) {
        medidor_->fijarEstado(Medicion::Estado::hayAlgoSonando(sonando->front().nombre));
        return;
    }
    // The screen first: a run that fails at once then shows its failure, not "midiendo".
    fijarPaso(Paso::midiendo(1));
    arrancarLaMedicion();
}

// The output is read at the moment of starting, so a choice made in step 4 just before pressing
// the button counts.
void SeccionAutoajuste::arrancarLaMedicion() { medidor_->medir(salidaActual()); }

// --- Step 2 -------------------------------------------------------------------------------------

QWidget* SeccionAutoajuste::pastillaDePermiso(const QString& texto, Permisos::Estado estado, bool opcional,
                                              QWidget* padre) {
    // This overload builds the widget, while the one with two arguments holds the rule, so the
    // look can be checked without creating any widget.
    const Pastilla modelo = pastillaDePermiso(estado, opcional);
    auto* led = new EqLed(modelo.led);
    led->setObjectName(QStringLiteral("led"));
    auto* t = new QLabel(texto);
    auto* pildora = new EqPill(modelo.tono, EqPill::Talla::m, {led, t}, padre);
    pildora->setObjectName(QStringLiteral("pastilla"));
    pildora->setAccessibleName(texto);
    // The effect is created only for a faded pill, because Qt draws a widget with a graphics
    // effect through an off-screen image. The pill owns the effect once it is set.
    if (modelo.opacidad < 1) {
        auto* efecto = new QGraphicsOpacityEffect(pildora);
        efecto->setOpacity(modelo.opacidad);
        pildora->setGraphicsEffect(efecto);
    }
    return pildora;
}

QWidget* SeccionAutoajuste::estacionDePermiso(Estacion e, const QString& titulo, const std::optional<QString>& etiqueta,
                                              const QString& descripcion, QWidget* padre) {
    auto* columna = new QWidget(padre);
    columna->setObjectName(e == Estacion::microfono ? QStringLiteral("estacionDelMicrofono")
                                                    : QStringLiteral("estacionDelAudio"));
    auto* caja = new QVBoxLayout(columna);
    caja->setContentsMargins(0, 0, 0, 0);
    caja->setSpacing(6);
    Ilustracion* dibujo = nullptr;
    switch (e) {
        case Estacion::microfono:
            // The drawing starts from the level the section already holds, so a newly built
            // station does not begin at zero. `microfono_` and `audio_` then point at the drawing
            // made last, and a rebuild replaces them.
            dibujo = new Ilustracion(Ilustracion::Cual::microfono, medidores_.microfono, 0, std::nullopt, columna);
            microfono_ = dibujo;
            break;
        case Estacion::audioDelSistema:
            dibujo = new Ilustracion(Ilustracion::Cual::audioDelSistema, 0, 0,
                                     std::vector<double>(medidores_.barras.begin(), medidores_.barras.end()), columna);
            audio_ = dibujo;
            break;
    }
    // The drawing takes all the height the text block leaves, down to 40 by 40.
    dibujo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    dibujo->setMinimumSize(40, 40);
    caja->addWidget(dibujo, 1);

    auto* texto = new QWidget(columna);
    // The same fixed height in both stations keeps their drawings equally tall and their titles
    // level, however many lines each description takes.
    texto->setFixedHeight(124);
    auto* bloque = new QVBoxLayout(texto);
    bloque->setContentsMargins(0, 0, 0, 0);
    bloque->setSpacing(6);
    auto* filaDelTitulo = new QHBoxLayout;
    filaDelTitulo->setSpacing(6);
    auto* t = lineaDeListo(titulo, Fichas::Tipo::texto(13, PesoDeListo::semi), Fichas::texto, QStringLiteral("titulo"),
                           texto);
    filaDelTitulo->addWidget(t, 1);
    if (etiqueta) {
        auto* insignia = new EqBadge(*etiqueta, EqBadge::Tono::gris, texto);
        insignia->setObjectName(QStringLiteral("etiqueta"));
        insignia->setAccessibleName(*etiqueta);
        filaDelTitulo->addWidget(insignia, 0, Qt::AlignVCenter);
    }
    bloque->addLayout(filaDelTitulo);
    bloque->addWidget(parrafoDeListo(descripcion, 11.5, Fichas::texto2, QStringLiteral("descripcion"), texto, this));

    // The state is read once, while the station is being built; these widgets do not follow a
    // later change by themselves.
    const EstadoDeEstacion estado = estadoDeEstacion(e, estadoDe(e));
    auto* filaDelEstado = new FilaDeEstado(texto);
    filaDelEstado->setObjectName(QStringLiteral("estado"));
    auto* led = new EqLed(estado.led, filaDelEstado);
    led->setObjectName(QStringLiteral("led"));
    // Amber is decided once from the LED, so the LED, the label and the link always carry the same
    // warning colour.
    const bool ambar = estado.led == EqLed::Tono::ambar;
    auto* etiquetaDelEstado = lineaDeListo(estado.etiqueta, Fichas::Tipo::texto(11.5),
                                           ambar ? Fichas::ambar : Fichas::texto2, QStringLiteral("etiquetaDelEstado"),
                                           filaDelEstado);
    EqEnlace* enlace = nullptr;
    if (estado.accion) {
        EqEnlace::Campos campos;
        campos.texto = *estado.accion;
        campos.tono = ambar ? Fichas::ambar : Fichas::acento();
        campos.tonoEncima = Fichas::texto;
        enlace = new EqEnlace(campos, [this, e] { accionDeEstacion(e); }, filaDelEstado);
        enlace->setObjectName(QStringLiteral("enlace"));
        enlace->setAccessibleName(*estado.accion);
    }
    // Comes after the optional link is made, because poner needs all three pointers together; the
    // link is null when the state offers no action.
    filaDelEstado->poner(led, etiquetaDelEstado, enlace);
    bloque->addWidget(filaDelEstado);
    // Spare height goes below the status row, which keeps title, description and status together
    // at the top of the fixed block.
    bloque->addStretch(1);
    caja->addWidget(texto);
    return columna;
}

// The screen is returned without a parent, so the caller has to take it over.
QWidget* SeccionAutoajuste::permisos() {
    auto* pantalla = new QWidget;
    pantalla->setObjectName(QStringLiteral("permisos"));
    auto* caja = new QVBoxLayout(pantalla);
    caja->setContentsMargins(0, 0, 0, 0);
    caja->setSpacing(0);
    caja->addWidget(cabecera(tr("Permisos"), tr("Se piden cuando hacen falta, nunca al arrancar."), nullptr, pantalla));
    auto* fila = new QHBoxLayout;
    fila->setContentsMargins(12, 12, 12, 12);
    fila->setSpacing(20);
    fila->addWidget(estacionDePermiso(Estacion::microfono, tr("Micrófono"), std::nullopt,
                                      tr("Para oír el cuarto. Solo durante la medición; después se suelta."), pantalla),
                    1);
    fila->addWidget(new ReglaDeListo(pantalla));
    // Both stations have stretch 1 and the rule between them has a fixed width, so they share the
    // row equally.
    fila->addWidget(
        estacionDePermiso(
            Estacion::audioDelSistema, tr("Audio del sistema"), std::nullopt,
            tr("Es lo que ecualiza: Zunar toma el audio de las apps antes de que suene, sin grabar nada."), pantalla),
        1);
    caja->addLayout(fila, 1);
    std::vector<QWidget*> botones;
    botones.push_back(botonDelAutoajuste(
        tr("Atrás"), EqBoton::Estilo::normal, QStringLiteral("atras"), [this] { fijarPasoDelAsistente(1); },
        EqBoton::Talla::m));
    // Continuing checks no permission: a user who grants nothing can still go on, and empezar does
    // the microphone check at the end.
    botones.push_back(botonDelAutoajuste(
        tr("Continuar"), EqBoton::Estilo::acento, QStringLiteral("continuar"), [this] { fijarPasoDelAsistente(3); },
        EqBoton::Talla::m));
    caja->addWidget(pie(tr("Sin micrófono el ecualizador funciona igual."), std::nullopt, std::nullopt, botones, pantalla));
    return pantalla;
}

// --- Steps 3 and 4 ------------------------------------------------------------------------------

QWidget* SeccionAutoajuste::tramo(const Tramo& t, QWidget* padre) {
    auto* marco = new QWidget(padre);
    marco->setObjectName(QStringLiteral("tramo%1").arg(t.numero));
    auto* columna = new QVBoxLayout(marco);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(5);
    columna->addWidget(new BarraDeTramo(t.acento, marco));
    auto* fila = new QHBoxLayout;
    fila->setSpacing(6);
    fila->addWidget(new NumeroDeTramo(t.numero, marco), 0, Qt::AlignVCenter);
    fila->addWidget(lineaDeListo(t.titulo, Fichas::Tipo::texto(11.5, PesoDeListo::semi), Fichas::texto,
                                 QStringLiteral("titulo"), marco),
                    1, Qt::AlignVCenter);
    columna->addLayout(fila);
    auto* detalle = parrafoDeListo(t.detalle, 10.5, Fichas::texto2, QStringLiteral("detalle"), marco);
    // Caps the detail at two lines of its own font, so a narrow segment cannot grow and push the
    // scene above it.
    detalle->setMaximumHeight(2 * QFontMetrics(detalle->font()).lineSpacing());
    columna->addWidget(detalle);
    return marco;
}

QWidget* SeccionAutoajuste::requisito(const QString& titulo, const QString& nota, QWidget* padre) {
    auto* marco = new QWidget(padre);
    marco->setObjectName(QStringLiteral("requisito"));
    marco->setAccessibleName(titulo);
    // The frame carries the title and the note for assistive technology, so the requirement can be
    // read as one item.
    marco->setAccessibleDescription(nota);
    marco->setFixedHeight(30);
    auto* fila = new QHBoxLayout(marco);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(10);
    fila->addWidget(new CheckDeRequisito(marco), 0, Qt::AlignVCenter);
    auto* t = lineaDeListo(titulo, Fichas::Tipo::texto(12.5, PesoDeListo::semi), Fichas::texto,
                           QStringLiteral("titulo"), marco);
    // Replaces the Ignored policy from lineaDeListo. The title keeps its full width and the note,
    // which has the stretch, is the one that gives way in a narrow window.
    t->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    fila->addWidget(t, 0, Qt::AlignVCenter);
    fila->addWidget(lineaDeListo(nota, Fichas::Tipo::texto(11), Fichas::texto2, QStringLiteral("nota"), marco), 1,
                    Qt::AlignVCenter);
    return marco;
}

// Steps 3 and 4 both use this block, so a change here shows on both screens.
QWidget* SeccionAutoajuste::bloqueDelMicrofono(QWidget* padre) {
    auto* marco = new QWidget(padre);
    marco->setObjectName(QStringLiteral("bloqueDelMicrofono"));
    auto* columna = new QVBoxLayout(marco);
    columna->setContentsMargins(12, 12, 12, 12);
    columna->setSpacing(0);
    columna->addWidget(rotulo(tr("Dónde va el micrófono"), tr("tres posiciones · 4 s cada una"), false, marco));
    auto* escena = new EscenaDeMedicion(1, EscenaDeMedicion::Estado::enReposo, std::nullopt, marco);
    escena->setObjectName(QStringLiteral("escena"));
    escena->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    escena->setMinimumHeight(60);
    // The scene has the only stretch in the column, so it absorbs extra height and is the first to
    // shrink, though not below 60.
    columna->addWidget(escena, 1);
    columna->addSpacing(4);
    columna->addWidget(parrafoDeListo(tr("El micrófono va donde está tu cabeza cuando trabajas, a la altura del oído."),
                                      11.5, Fichas::texto2, QStringLiteral("dondeVa"), marco, this));
    columna->addSpacing(10);
    auto* linea = new QHBoxLayout;
    linea->setSpacing(8);
    // The limit shown comes from Medicion itself, so the text cannot drift from the value declared
    // there. Top alignment keeps the four bars level when one detail wraps and another does not.
    for (const Tramo& t : tramos(Medicion::volumenMaximo())) linea->addWidget(tramo(t, marco), 1, Qt::AlignTop);
    columna->addLayout(linea);
    return marco;
}

QWidget* SeccionAutoajuste::comoSeMide() {
    auto* pantalla = new QWidget;
    pantalla->setObjectName(QStringLiteral("comoSeMide"));
    auto* caja = new QVBoxLayout(pantalla);
    caja->setContentsMargins(0, 0, 0, 0);
    caja->setSpacing(0);
    caja->addWidget(cabecera(tr("Cómo se mide"), tr("Un minuto. Lo único que haces tú es moverte dos veces."), nullptr,
                             pantalla));
    caja->addWidget(bloqueDelMicrofono(pantalla), 1);
    caja->addWidget(new EqFilete(pantalla));
    auto* requisitos = new QVBoxLayout;
    requisitos->setContentsMargins(12, 12, 12, 12);
    requisitos->setSpacing(0);
    requisitos->addWidget(requisito(tr("Siéntate donde trabajas"),
                                    tr("la primera posición es la tuya; luego medio metro a cada lado"), pantalla));
    // The note names whatever is playing at the moment this screen is built.
    requisitos->addWidget(requisito(tr("Nada más sonando"), notaDeLoQueSuena(), pantalla));
    requisitos->addWidget(requisito(tr("Ventanas cerradas, sin ventilador"),
                                    tr("el ruido del cuarto se mide en el primer segundo y medio"), pantalla));
    caja->addLayout(requisitos);
    auto* atras = botonDelAutoajuste(
        tr("Atrás"), EqBoton::Estilo::normal, QStringLiteral("atras"), [this] { fijarPasoDelAsistente(2); },
        EqBoton::Talla::m);
    auto* continuar = botonDelAutoajuste(
        tr("Continuar"), EqBoton::Estilo::acento, QStringLiteral("continuar"),
        [this] {
            // The member serves the running program and the preference keeps the fact for later
            // runs. Both are set before the step changes, so whatever that change triggers already
            // finds them. Going back does not mark the step as seen.
            pasosVistos_ = true;
            Preferencias::estandar().fijarBooleano(kClaveDePasosVistos, true);
            fijarPasoDelAsistente(4);
        },
        EqBoton::Talla::m);
    caja->addWidget(pie(tr("Este paso no vuelve a salir; queda en el paso 4 como recordatorio."), std::nullopt,
                        std::nullopt, {atras, continuar}, pantalla));
    return pantalla;
}

QWidget* SeccionAutoajuste::bloqueDelImpulso(QWidget* padre) {
    // One snapshot feeds the title, the detail, the button and the failure, so they all describe
    // the same state.
    const Impulso i = impulso();
    auto* marco = new QWidget(padre);
    marco->setObjectName(QStringLiteral("impulso"));
    auto* columna = new QVBoxLayout(marco);
    columna->setContentsMargins(12, 0, 12, 4);
    columna->setSpacing(10);
    auto* fila = new QHBoxLayout;
    fila->setContentsMargins(12, 10, 12, 10);
    fila->setSpacing(12);
    auto* icono = new EqIcono(Icono::curve, 22, marco);
    QPalette paleta = icono->palette();
    paleta.setColor(QPalette::WindowText, Fichas::acento().en(padre));
    icono->setPalette(paleta);
    fila->addWidget(icono, 0, Qt::AlignVCenter);
    auto* textos = new QVBoxLayout;
    textos->setSpacing(2);
    textos->addWidget(new NombreDelImpulso(i.titulo, marco));
    auto* detalle = parrafoDeListo(i.detalle, 11, Fichas::texto2, QStringLiteral("detalleDelImpulso"), marco, this);
    detalle->setMaximumHeight(2 * QFontMetrics(detalle->font()).lineSpacing());
    textos->addWidget(detalle);
    fila->addLayout(textos, 1);
    // The action follows the same `puesto` flag that chose the button's text in impulsoDe, so
    // "Quitar" removes and "Elegir archivo…" opens the choice.
    fila->addWidget(i.puesto ? botonDelAutoajuste(
                                   i.boton, EqBoton::Estilo::linea, QStringLiteral("quitarImpulso"),
                                   [this] { facade_.quitarImpulso(); }, EqBoton::Talla::s)
                             : botonDelAutoajuste(
                                   i.boton, EqBoton::Estilo::normal, QStringLiteral("elegirImpulso"),
                                   [this] { facade_.elegirImpulso(); }, EqBoton::Talla::s),
                    0, Qt::AlignVCenter);
    columna->addLayout(fila);
    if (i.falla) {
        // Unlike the detail, the failure has no height limit, so a long message is shown whole.
        auto* falla = parrafoDeListo(*i.falla, 11, Fichas::ambar, QStringLiteral("fallaDelImpulso"), marco, this);
        columna->addWidget(falla);
    }
    return marco;
}

QWidget* SeccionAutoajuste::listoParaMedir() {
    auto* pantalla = new QWidget;
    pantalla->setObjectName(QStringLiteral("listo"));
    auto* caja = new QVBoxLayout(pantalla);
    caja->setContentsMargins(0, 0, 0, 0);
    caja->setSpacing(0);
    caja->addWidget(cabecera(tr("Listo para medir"), tr("Siéntate donde trabajas; el micrófono a la altura del oído."),
                             nullptr, pantalla));
    auto* selectores = new QHBoxLayout;
    selectores->setContentsMargins(14, 12, 14, 0);
    selectores->setSpacing(10);
    selectores->addWidget(selector(Desplegable::salida, pantalla), 1);
    selectores->addWidget(selector(Desplegable::microfono, pantalla), 1);
    caja->addLayout(selectores);
    auto* pastillas = new QHBoxLayout;
    pastillas->setContentsMargins(14, 10, 14, 0);
    pastillas->setSpacing(6);
    const Permisos& p = Permisos::compartido();
    pastillas->addWidget(pastillaDePermiso(tr("Micrófono"), p.microfono(), false, pantalla));
    // Uses audioMostrado and not the raw permission, so a running engine counts as granted here
    // just as it does in step 2.
    pastillas->addWidget(pastillaDePermiso(tr("Audio del sistema"), audioMostrado(), false, pantalla));
    pastillas->addStretch(1);
    caja->addLayout(pastillas);
    caja->addWidget(bloqueDelMicrofono(pantalla), 1);
    caja->addWidget(bloqueDelImpulso(pantalla));
    auto* atras = botonDelAutoajuste(
        tr("Atrás"), EqBoton::Estilo::normal, QStringLiteral("atras"), [this] { fijarPasoDelAsistente(3); },
        EqBoton::Talla::m);
    // The button does not depend on the pills above, which show the state at build time; empezar
    // reads the permission again when pressed.
    auto* medir = botonDelAutoajuste(
        tr("Empezar a medir"), EqBoton::Estilo::acento, QStringLiteral("empezar"), [this] { empezar(); },
        EqBoton::Talla::m, Icono::play);
    caja->addWidget(
        pie(tr("Si mueves las bocinas, vuelve a medir."), std::nullopt, std::nullopt, {atras, medir}, pantalla));
    return pantalla;
}

void SeccionAutoajuste::refrescarPaso(std::initializer_list<int> pasos) {
    // The wizard's screens are shown only in the `antes` step, so during or after a measurement
    // there is nothing to redraw.
    if (paso_ != Paso::antes) return;
    // `pasos` lists the steps that depend on what has changed. With {2, 4} and the wizard on 4,
    // the card is shown again once; on 3, nothing happens.
    for (int n : pasos)
        if (n == pasoDelAsistente_) {
            mostrarTarjeta();
            // An open dropdown is placed again after the card, since the selector it belongs to
            // may have moved.
            if (desplegable_) colocarDesplegable();
            return;
        }
}

}  // namespace zunar
