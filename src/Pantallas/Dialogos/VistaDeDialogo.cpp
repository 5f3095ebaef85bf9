/*
 * Builds the welcome steps and the permission, trouble and consent dialogs as one card whose
 * contents depend on the kind. modelo() describes the texts and rows, construir() turns that
 * description into widgets, and pie() wires the two buttons to the callbacks or to the services. A
 * change of state, such as opening the detail or a failed restart, sets a flag and calls
 * construir() again, which replaces the whole body, measures the card anew and hands the focus
 * back. The outer layout made in the constructor survives those rebuilds, while pointers to
 * widgets inside the body do not.
 */
#include "Pantallas/Dialogos/VistaDeDialogo.h"

#include "Negocio/ArranqueAlIniciar.h"
#include "Negocio/Atajos.h"
#include "Negocio/Presencia.h"
#include "Negocio/Sistema/Sistema.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Plataforma/Informes.h"
#include "Plataforma/Preferencias.h"
#include "SistemaDeDiseno/AnilloDeFoco.h"
#include "SistemaDeDiseno/EqCampo.h"
#include "SistemaDeDiseno/EqCap.h"
#include "SistemaDeDiseno/EqFilete.h"
#include "SistemaDeDiseno/EqIcono.h"
#include "SistemaDeDiseno/EqInset.h"
#include "SistemaDeDiseno/EqKV.h"
#include "SistemaDeDiseno/EqLed.h"
#include "SistemaDeDiseno/EqPill.h"
#include "SistemaDeDiseno/EqTile.h"
#include "SistemaDeDiseno/EqToggle.h"
#include "SistemaDeDiseno/Retratos.h"
#include "SistemaDeDiseno/RotuloDeFichas.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/Superficie.h"
#include "SistemaDeDiseno/Texto.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

namespace zunar {

namespace {

using PesoDeDialogo = Fichas::Tipo::Peso;

// A label in a colour token; it wraps unless told not to and is never cut.
class RotuloDeDialogo : public RotuloDeFichas {
public:
    RotuloDeDialogo(const QString& texto, const QFont& fuente, Color color, bool envolver = true)
        : RotuloDeFichas(texto, color) {
        setWordWrap(envolver);
        setFont(fuente);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // Without wrapping the width is fixed to the text's own, so the layout cannot cut it.
        // Vertically the hint is a floor: the label may grow but not lose part of a line.
        setSizePolicy(envolver ? QSizePolicy::Preferred : QSizePolicy::Fixed, QSizePolicy::Minimum);
    }
};

// A row's detail: one line where it fits, else wrapped, between words or, in a script without
// spaces (Japanese), between any two characters; the list grows by the extra lines.
class DetalleDeDialogo : public RotuloDeDialogo {
public:
    // The base is told not to wrap, so QLabel's hint measures a single line; this class breaks the
    // text itself and replaces the policy with one that lets the height follow the width.
    DetalleDeDialogo(const QString& texto, const QFont& fuente, Color color)
        : RotuloDeDialogo(texto, fuente, color, false) {
        QSizePolicy politica(QSizePolicy::Preferred, QSizePolicy::Minimum);
        politica.setHeightForWidth(true);
        setSizePolicy(politica);
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int ancho) const override {
        const auto n = static_cast<int>(lineas(ancho).size());
        // QLabel's height for one line, plus a rounded-up spacing for each further one: with a
        // spacing of 14.3, three lines add 2 × 15 = 30. The max covers an empty text, which has no
        // lines at all.
        return QLabel::sizeHint().height() + std::max(0, n - 1) * static_cast<int>(std::ceil(interlinea()));
    }
    QSize sizeHint() const override { return QLabel::sizeHint(); }
    // A minimum width of zero lets a long detail wrap inside the row instead of widening the list.
    QSize minimumSizeHint() const override { return {0, QLabel::sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent* evento) override {
        const QStringList l = lineas(width());
        // A text that fits on one line is left to QLabel, so the hand-made painting below serves
        // just the wrapped case.
        if (l.size() <= 1) {
            QLabel::paintEvent(evento);
            return;
        }
        QPainter p(this);
        p.setFont(font());
        // WindowText is the role QLabel paints with by default, so wrapped and unwrapped details
        // get the same colour.
        p.setPen(palette().color(QPalette::WindowText));
        // The same rounded step as in heightForWidth(); a different one would leave the last line
        // outside the height that was granted.
        const double paso = std::ceil(interlinea());
        for (qsizetype i = 0; i < l.size(); ++i)
            p.drawText(QRectF(0, static_cast<double>(i) * paso, width(), QLabel::sizeHint().height()),
                       Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, l[i]);
    }

private:
    double interlinea() const { return QFontMetricsF(font()).lineSpacing(); }
    QStringList lineas(int ancho) const {
        QStringList r;
        QTextLayout disposicion(text(), font());
        QTextOption opcion;
        opcion.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        disposicion.setTextOption(opcion);
        disposicion.beginLayout();
        for (QTextLine linea = disposicion.createLine(); linea.isValid(); linea = disposicion.createLine()) {
            // A width of 0 or less is taken as 1, so the text is still broken into lines instead
            // of being given a meaningless width.
            linea.setLineWidth(std::max(1, ancho));
            r << text().mid(linea.textStart(), linea.textLength()).trimmed();
        }
        disposicion.endLayout();
        return r;
    }
};

// A rounded surface of fixed layers, for the capsules, badges and boxes of the dialogs.
class SuperficieDeDialogo : public Superficie {
public:
    explicit SuperficieDeDialogo(Capas capas, QWidget* padre = nullptr) : Superficie(padre), capas_(capas) {
        // Called from here because a virtual call made while Superficie is still being constructed
        // would not reach this class's capas(). By now capas_ holds its value.
        refrescar();
    }
    Capas capas() const override { return capas_; }

private:
    Capas capas_;
};

// The badge of a number or a letter: mono 10.5 bold in a 26 × 26 rounded square.
class InsigniaDeDialogo : public SuperficieDeDialogo {
public:
    explicit InsigniaDeDialogo(QString texto)
        : SuperficieDeDialogo(Capas{Fichas::control, Fichas::filete, 5, std::nullopt}), texto_(std::move(texto)) {
        setObjectName(QStringLiteral("insignia"));
        setFixedSize(26, 26);
        // The character is painted by hand and is no label, so the accessible name is what gives
        // it to a screen reader.
        setAccessibleName(texto_);
    }
    const QString& texto() const { return texto_; }

protected:
    void paintEvent(QPaintEvent* evento) override {
        // The surface goes first and the character on top; the other way round the fill would
        // cover it.
        SuperficieDeDialogo::paintEvent(evento);
        QPainter p(this);
        LineaDeTexto{texto_, Fichas::Tipo::cifras(10.5, PesoDeDialogo::negrita), Fichas::texto}.pintar(p, QRectF(rect()),
                                                                                               Qt::AlignCenter, this);
    }

private:
    QString texto_;
};

// An icon centred in a square box of its own layers.
class CajaDeIcono : public SuperficieDeDialogo {
public:
    CajaDeIcono(Icono icono, Color tinta, Capas capas) : SuperficieDeDialogo(capas), icono_(icono), tinta_(tinta) {
        setObjectName(QStringLiteral("cajaDeIcono"));
        setFixedSize(44, 44);
    }

protected:
    void paintEvent(QPaintEvent* evento) override {
        SuperficieDeDialogo::paintEvent(evento);
        QPainter p(this);
        // The colour token is resolved at painting time against this widget, so no fixed colour is
        // kept from construction.
        EqIcono::pintar(p, icono_, QRectF(rect()), 20, tinta_.en(this));
    }

private:
    Icono icono_;
    Color tinta_;
};

// The layout installs itself on the widget it is given, which must not have one yet. Margins and
// spacing are set explicitly because Qt would otherwise take them from the platform's style.
QHBoxLayout* filaDeDialogo(QWidget* en, int espacio, const QMargins& margenes = {}) {
    auto* fila = new QHBoxLayout(en);
    fila->setContentsMargins(margenes);
    fila->setSpacing(espacio);
    return fila;
}

QVBoxLayout* columnaDeDialogo(QWidget* en, int espacio = 0) {
    auto* columna = new QVBoxLayout(en);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(espacio);
    return columna;
}

// A row of a list: a hairline above all but the first, then a padded row for its pieces.
std::pair<QWidget*, QHBoxLayout*> renglonVacioDeDialogo(const QString& nombre, bool primero) {
    // The caller gets both the widget, to put in the list, and the inner row, to fill with its
    // pieces. The row belongs to the widget's layout and is not to be deleted apart.
    auto* renglon = new QWidget;
    renglon->setObjectName(nombre);
    auto* columna = columnaDeDialogo(renglon);
    if (!primero) columna->addWidget(new EqFilete);
    auto* fila = new QHBoxLayout;
    fila->setContentsMargins(16, 14, 16, 14);
    fila->setSpacing(14);
    columna->addLayout(fila);
    return {renglon, fila};
}

// The mark (an icon tile or a number badge) and the two lines.
QWidget* renglonDeDialogo(const VistaDeDialogo::Fila& f, bool primero) {
    auto [renglon, fila] = renglonVacioDeDialogo(QStringLiteral("renglon"), primero);
    // The icon wins when a row has both an icon and a number; with neither, the texts start at the
    // row's margin.
    if (f.icono)
        fila->addWidget(new EqTile(*f.icono, f.acentuado, false), 0, Qt::AlignLeft | Qt::AlignTop);
    else if (!f.numero.isEmpty())
        fila->addWidget(new InsigniaDeDialogo(f.numero), 0, Qt::AlignLeft | Qt::AlignTop);
    auto* lineas = new QVBoxLayout;
    lineas->setSpacing(2);
    // The title on one line: a wrapped label inside the list is laid out at QLabel's narrow guess
    // and breaks a short title in two. A row without a detail keeps the line's room (a blank line),
    // so the list's rows stay even.
    lineas->addWidget(
        new RotuloDeDialogo(f.titulo, Fichas::Tipo::texto(13, PesoDeDialogo::semi), Fichas::texto, false), 0,
        Qt::AlignLeft);
    lineas->addWidget(
        new DetalleDeDialogo(f.detalle.value_or(QStringLiteral(" ")), Fichas::Tipo::texto(12), Fichas::texto2));
    // The stretch gives the texts the width left beside the mark, and that width is what the
    // detail wraps to.
    fila->addLayout(lineas, 1);
    return renglon;
}

// The letter badges, the applications and when, and the profile's pill.
QWidget* reglaDeDialogo(const VistaDeDialogo::Regla& r, bool primero) {
    auto [renglon, fila] = renglonVacioDeDialogo(QStringLiteral("regla"), primero);
    auto* letras = new QHBoxLayout;
    letras->setSpacing(3);
    // Three letters take 3 × 26 + 2 × 3 = 84, so rows with fewer letters have their names start
    // further left.
    for (const QString& l : r.letras) letras->addWidget(new InsigniaDeDialogo(l));
    fila->addLayout(letras);
    fila->addWidget(new EqKV(r.apps, r.cuando, Fichas::texto, 12.5));
    // The stretch pushes the profile's pill to the right edge, which lines the pills up whatever
    // the length of the names.
    fila->addStretch();
    auto* perfil = new QLabel(r.perfil);
    fila->addWidget(new EqPill(r.acento ? EqPill::Tono::acento : EqPill::Tono::neutro, EqPill::Talla::m, {perfil}));
    return renglon;
}

QWidget* listaDeDialogo(const std::vector<QWidget*>& renglones) {
    auto* contenido = new QWidget;
    auto* columna = columnaDeDialogo(contenido);
    // Adding the rows here gives them their parent; until then they are loose widgets that nobody
    // owns. The order of the vector is the order on screen.
    for (QWidget* r : renglones) columna->addWidget(r);
    auto* lista = new EqInset(false, 8, false, contenido);
    lista->setObjectName(QStringLiteral("lista"));
    return lista;
}

// Three 16 × 3 capsules, the first `paso` lit with a glow.
QWidget* pasosDeDialogo(int paso) {
    auto* pasos = new QWidget;
    pasos->setObjectName(QStringLiteral("pasos"));
    auto* fila = filaDeDialogo(pasos, 6);
    for (int i = 0; i < 3; ++i) {
        // For step 2 the capsules 0 and 1 are lit and 2 is not. The object names tell lit from
        // unlit without looking at colours.
        const bool lit = i < paso;
        auto* capsula = new SuperficieDeDialogo(
            Capas{lit ? Fichas::acento() : Fichas::control2, Color(), 1.5,
                  lit ? std::optional(Halo::Sombra{Fichas::acento(), 4, {}, 1.5}) : std::nullopt});
        capsula->setObjectName(lit ? QStringLiteral("pasoEncendido") : QStringLiteral("pasoApagado"));
        capsula->setFixedSize(16, 3);
        fila->addWidget(capsula);
    }
    fila->addStretch();
    return pasos;
}

// The body's column has no spacing of its own, so the gap travels with the piece: a piece that is
// not added leaves no empty room behind.
QWidget* conEspacioArriba(QWidget* pieza, int arriba) {
    auto* marco = new QWidget;
    auto* columna = columnaDeDialogo(marco);
    columna->setContentsMargins(0, arriba, 0, 0);
    columna->addWidget(pieza);
    return marco;
}

// The switch with its text beside it.
QWidget* interruptorDeDialogo(Atadura<bool> atadura, const QString& etiqueta, bool accionable, const QString& texto,
                              double tamano, Color color) {
    // The switch gets `etiqueta` as its own label and `texto` is what is drawn beside it; the two
    // may differ, as with the automatic change.
    auto* fila = new QWidget;
    auto* h = filaDeDialogo(fila, 10);
    auto* interruptor = new EqToggle(std::move(atadura), etiqueta, accionable);
    interruptor->setObjectName(QStringLiteral("interruptor"));
    h->addWidget(interruptor);
    h->addWidget(new RotuloDeDialogo(texto, Fichas::Tipo::texto(tamano), color, false));
    return fila;
}

}  // namespace

QFont VistaDeDialogo::fuenteDelComando(int sitio) {
    // The command is read and typed whole: it keeps mono 12.5 where it fits and gets smaller
    // where it does not (the session manager's command is longer than one line of the card).
    double tamano = 12.5;
    QFont fuente = Fichas::Tipo::cifras(tamano, PesoDeDialogo::medio);
    // Steps of 0.25 from 12.5 reach 9 after at most 14 turns, and both numbers are exact in
    // binary, so the loop stops at 9 itself. At that size the command is returned even if it is
    // still wider than `sitio`.
    while (tamano > 9 && QFontMetricsF(fuente).horizontalAdvance(comando()) > sitio) {
        tamano -= 0.25;
        fuente = Fichas::Tipo::cifras(tamano, PesoDeDialogo::medio);
    }
    return fuente;
}

// The line on screen, its measuring and the copy to the clipboard all take the command from here,
// so what is read is what is copied.
QString VistaDeDialogo::comando() { return QStringLiteral("systemctl --user restart pipewire wireplumber pipewire-pulse"); }

// Makes no widgets and depends on no card. It is called again at each rebuild, and for the crash
// reports it reads what is stored at that moment, so the title can differ from one call to the
// next.
VistaDeDialogo::Modelo VistaDeDialogo::modelo(Dialogo::Cual cual) {
    using C = Dialogo::Cual;
    using E = EqBoton::Estilo;
    // Two header templates. A case that needs a variation copies one into the model and changes
    // the field there, which leaves the template as it is.
    const Encabezado ambar{Icono::shield, Fichas::ambar, Fichas::control, Fichas::ambar.conOpacidad(0.4), 7, 12.5};
    const Encabezado escudo{Icono::shield, Fichas::acento(), Fichas::control, Fichas::acentoLinea(), 7, 12.5};
    Modelo m;
    switch (cual) {
        case C::permisoDeAudio:
            // A step above zero selects the welcome layout, with capsules and a large title; the
            // kinds without one use a header with an icon box instead.
            m.paso = 1;
            m.titulo = tr("Zunar necesita oír tu audio");
            m.texto = tr("Para ecualizar lo que suena, primero tiene que pasar por Zunar. Si tu sistema pide permiso "
                         "para oír el audio, dáselo a Zunar — es lo único que necesita.");
            // Each row gives icon, number, title, detail and accent, in that order. The mark is an
            // icon or a number, so the other stays empty.
            m.filas = {{Icono::check, {}, tr("No se instala ningún driver"),
                        tr("Sin extensiones de sistema, sin reiniciar. Apagas Zunar y el ruteo vuelve solo."), false},
                       {Icono::shield, {}, tr("Nada se graba ni se sube"),
                        tr("El audio pasa, se ecualiza y sale. Zunar no tiene servidor, ni cuenta, ni nube."), false},
                       {Icono::mic, {}, tr("El micrófono se pide después, y aparte"),
                        tr("Solo si decides medir tu cuarto. Zunar funciona completo sin dárselo."), true}};
            m.izquierdo = tr("Ahora no");
            m.derecho = tr("Dar permiso");
            break;
        case C::seCambiaSolo:
            m.paso = 2;
            m.titulo = tr("Zunar se cambia solo");
            m.texto = tr("Ya viene puesto. Entras a una llamada y pone Voz; la cuelgas y vuelve a Música. Si algo no "
                         "te cuadra, cámbialo a mano y te preguntará si lo recuerda.");
            // Letters, applications, moment, profile and accent, in that order. The accent goes to
            // the call profile's pill and the rest are neutral.
            m.reglas = {{{"T", "Z", "M"}, tr("Teams · Zoom · Meet · Discord"), tr("en llamada"), tr("Voz"), true},
                        {{"S", "R"}, tr("Spotify · Rhythmbox · Tidal"), tr("sonando"), tr("Música"), false},
                        {{"V", "M", "K"}, tr("VLC · mpv · Kodi"), tr("sonando"), tr("Película"), false},
                        {{"S"}, tr("Steam y juegos"), tr("sonando"), tr("Juego"), false}};
            // The note takes the place of the link at the left of the buttons, so it shows because
            // this kind has no link.
            m.nota = tr("Paso 2 de 3");
            m.izquierdo = tr("Atrás");
            m.derecho = tr("Siguiente");
            break;
        case C::yaEsta:
            m.ancho = 460;
            m.paso = 3;
            m.titulo = tr("Listo. Ya no tienes que abrirlo.");
            m.texto = tr("Zunar vive en la bandeja del sistema. Cuando arranque una junta cambia a Voz; cuando la "
                         "cierres vuelve a Música. Si algo no te cuadra, cámbialo a mano y te preguntará si lo "
                         "recuerda.");
            m.izquierdo = tr("Medir mi cuarto");
            m.derecho = tr("Empezar");
            break;
        case C::permisoDeMicrofono:
            m.ancho = 460;
            m.encabezado = Encabezado{Icono::mic, Fichas::acento(), Fichas::acentoTenue(), Fichas::acentoLinea(), 10, 12};
            m.titulo = tr("Para medir, Zunar necesita el micrófono");
            m.texto = tr("Durante 24 segundos. Después se suelta.");
            m.nota = tr("3 posiciones · 8 s cada una");
            m.izquierdo = tr("Cancelar");
            m.derecho = tr("Permitir");
            break;
        case C::permisoNegado:
            m.encabezado = ambar;
            // Smaller than the template's 12.5, on this model's own copy of the header.
            m.encabezado->tamanoDelTexto = 11.5;
            m.titulo = tr("Zunar no tiene permiso para oír el audio");
            m.texto = tr("Sin él no puede ecualizar nada. Lo da el servicio de audio de tu sesión.");
            m.filas = {{std::nullopt, QStringLiteral("1"), tr("Ajustes de sonido"),
                        tr("del escritorio: que el servicio de audio esté en marcha"), false},
                       {std::nullopt, QStringLiteral("2"), tr("En un sandbox"),
                        tr("el portal del escritorio pregunta: deja que Zunar use el audio"), false},
                       {std::nullopt, QStringLiteral("3"), tr("Vuelve aquí"),
                        tr("y vuelve a intentar. No hace falta reiniciar."), false}};
            m.izquierdo = tr("Ya lo activé, volver a intentar");
            m.estiloIzquierdo = E::fantasma;
            m.derecho = tr("Abrir los ajustes");
            break;
        case C::audioTrabado:
            m.encabezado = ambar;
            m.encabezado->icono = Icono::vol;
            m.titulo = tr("El audio del sistema se quedó trabado");
            m.texto = tr("No es Zunar: es el servicio de audio del sistema. Se atora cuando una app que lo estaba "
                         "oyendo se cierra de golpe, y hasta que se reinicie ninguna app puede tomarlo.");
            m.filas = {{Icono::power, {}, tr("Reiniciar el servicio de audio"),
                        tr("es el servicio de tu sesión: no hace falta contraseña"), false},
                       {Icono::clock, {}, tr("El sonido se corta un segundo"),
                        tr("en todo el equipo, no solo en Zunar; no se pierde nada"), false}};
            // A kind with a link also needs its opened wording, since pie() swaps between the two
            // as the detail opens and closes.
            m.enlace = tr("¿Qué va a hacer?");
            m.enlaceAbierto = tr("Ocultar el detalle");
            m.izquierdo = tr("Ahora no");
            m.estiloIzquierdo = E::fantasma;
            m.derecho = tr("Reiniciar el servicio");
            break;
        case C::informes:
        case C::presencia: {
            const bool informes = cual == C::informes;
            m.encabezado = escudo;
            // Engine events alone are no crash: the title says what happened. The portraits show
            // their sample state, whatever this machine holds.
            const bool soloSucesos = !Retratos::enCurso() && !Informes::hayCierre() && Informes::haySucesos();
            // With neither a crash nor engine events stored, the title of the crash stays; the
            // audio one needs events and no crash.
            m.titulo = !informes    ? tr("¿Contamos este equipo?")
                       : soloSucesos ? tr("Zunar tuvo problemas con el audio")
                                     : tr("Zunar se cerró solo");
            m.texto = informes ? tr("¿Nos dejas ver por qué? Se manda una vez y solo si dices que sí. Puedes "
                                    "apagarlo cuando quieras en Ajustes.")
                               : tr("Un aviso al día de que Zunar se abrió, para saber cuántos equipos lo usan. Solo "
                                    "si dices que sí; lo apagas cuando quieras en Ajustes.");
            // The usage count has no second line in this row, and renglonDeDialogo() puts a blank
            // one there to keep the height.
            m.filas = {{Icono::check, {}, tr("La versión de Zunar y la de Linux"),
                        informes ? std::optional(tr("y en qué función se rompió")) : std::nullopt, false},
                       {Icono::check, {}, tr("Un número al azar de esta instalación"),
                        tr("No identifica a tu equipo y lo puedes borrar cuando quieras."), false},
                       {Icono::lock, {}, tr("Nada de audio, nunca"),
                        tr("ni qué apps tienes abiertas, ni el nombre de tu equipo"), false}};
            m.enlace = tr("Ver lo que se mandaría");
            m.enlaceAbierto = tr("Ocultar el texto");
            m.izquierdo = tr("No, gracias");
            m.estiloIzquierdo = E::fantasma;
            m.derecho = informes ? tr("Mandarlo") : tr("Sí, contarla");
            break;
        }
    }
    return m;
}

// The services wired to the program's real operations. They are plain functions so that a caller
// can pass others, and the card checks that each one is set before it calls it.
VistaDeDialogo::Servicios VistaDeDialogo::Servicios::delPrograma(ZunarFacade* facade) {
    Servicios s;
    // Just the value 1 counts as on; whatever else estado() may return is shown as off.
    s.arranqueActivo = [] { return ArranqueAlIniciar::estado() == 1; };
    s.ponerArranque = [](bool activo) { return ArranqueAlIniciar::poner(activo); };
    s.abrirAjustes = [](Permisos::Panel panel) { return Permisos::compartido().abrirAjustes(panel); };
    // The function may be called long after it was made, so it holds a guarded pointer that turns
    // null if the facade is destroyed first.
    QPointer<ZunarFacade> f(facade);
    s.reiniciarElAudio = [f](std::function<void(bool)> luego) {
        if (f && f->sistema() != nullptr) f->sistema()->reiniciarElAudioDelSistema(std::move(luego));
    };
    s.textoDeInformes = [] { return Informes::loQueSeEnviaria(); };
    s.textoDePresencia = [] { return Presencia::loQueSeEnviaria(); };
    s.enviarInformes = [] { Informes::enviarPendientes(); };
    s.olvidarInformes = [] { Informes::olvidarTodo(); };
    s.avisarPresencia = [] { Presencia::avisarSiToca(); };
    return s;
}

VistaDeDialogo::VistaDeDialogo(Dialogo::Cual cual, Permisos::Panel panel, std::function<void()> cerrar,
                               std::function<void()> siguiente, ZunarFacade* facade, Servicios servicios,
                               QWidget* padre)
    : TarjetaSobreCapa(padre),
      cual_(cual),
      panel_(panel),
      cerrar_(std::move(cerrar)),
      siguiente_(std::move(siguiente)),
      facade_(facade),
      servicios_(std::move(servicios)) {
    setObjectName(QStringLiteral("dialogo"));
    // Read once, and just for the dialog that shows the switch. From then on arranque_ is what the
    // switch reflects, and rebuilding does not ask the system again.
    if (cual_ == Dialogo::Cual::yaEsta && servicios_.arranqueActivo) arranque_ = servicios_.arranqueActivo();
    // This layout stays for the life of the card; construir() swaps the single body inside it and
    // relies on its being a QVBoxLayout.
    auto* columna = new QVBoxLayout(this);
    columna->setContentsMargins(kMargen, kMargen, kMargen, kMargen);
    columna->setSpacing(0);
    construir();
}

// Throws the old body away, builds a new one from the model and the current flags, then fixes the
// card's size and settles the focus. Flags must be changed before the call, since nothing updates
// the widgets afterwards.
void VistaDeDialogo::construir() {
    if (cuerpo_ != nullptr) {
        // A rebuild often starts from a click on a button or link of the old body, so deleting it
        // at once would destroy the sender in the middle of its own handler. It leaves the layout
        // and is hidden first, so it neither counts in the new height nor shows under the new body
        // until it is deleted.
        layout()->removeWidget(cuerpo_);
        cuerpo_->hide();
        cuerpo_->deleteLater();
    }
    using C = Dialogo::Cual;
    const Modelo m = modelo(cual_);
    cuerpo_ = new QWidget(this);
    auto* columna = columnaDeDialogo(cuerpo_);
    if (m.paso > 0) {
        columna->addWidget(pasosDeDialogo(m.paso));
        auto* titulo = new QWidget;
        auto* lineas = columnaDeDialogo(titulo, 8);
        lineas->setContentsMargins(0, 22, 0, 0);
        QFont grande = conInterletra(Fichas::Tipo::texto(22, PesoDeDialogo::semi), -0.44);
        lineas->addWidget(new RotuloDeDialogo(m.titulo, grande, Fichas::texto));
        lineas->addWidget(new RotuloDeDialogo(m.texto, Fichas::Tipo::texto(13.5), Fichas::texto2));
        columna->addWidget(titulo);
    } else if (m.encabezado) {
        const Encabezado& e = *m.encabezado;
        auto* cabeza = new QWidget;
        cabeza->setObjectName(QStringLiteral("encabezado"));
        auto* fila = filaDeDialogo(cabeza, 14);
        fila->addWidget(new CajaDeIcono(e.icono, e.tinta, Capas{e.fondo, e.borde, e.radio, std::nullopt}));
        auto* lineas = new QVBoxLayout;
        lineas->setSpacing(3);
        lineas->addWidget(new RotuloDeDialogo(m.titulo, Fichas::Tipo::texto(16, PesoDeDialogo::semi), Fichas::texto));
        lineas->addWidget(new RotuloDeDialogo(m.texto, Fichas::Tipo::texto(e.tamanoDelTexto), Fichas::texto2));
        fila->addLayout(lineas, 1);
        columna->addWidget(cabeza);
    }
    if (!m.filas.empty()) {
        std::vector<QWidget*> renglones;
        for (std::size_t i = 0; i < m.filas.size(); ++i) renglones.push_back(renglonDeDialogo(m.filas[i], i == 0));
        columna->addWidget(conEspacioArriba(listaDeDialogo(renglones), m.paso > 0 ? 22 : 20));
    }
    if (!m.reglas.empty()) {
        std::vector<QWidget*> renglones;
        for (std::size_t i = 0; i < m.reglas.size(); ++i) renglones.push_back(reglaDeDialogo(m.reglas[i], i == 0));
        columna->addWidget(conEspacioArriba(listaDeDialogo(renglones), 20));
        // The bindings keep a guarded copy of their own. Without a facade the switch reads as on
        // and cannot be operated, because `accionable` comes from the same pointer.
        QPointer<ZunarFacade> f = facade_;
        Atadura<bool> cambio{[f] { return f ? f->cambioAutomatico() : true; },
                             [f](bool v) {
                                 if (f) f->fijarCambioAutomatico(v);
                             }};
        QWidget* interruptor = interruptorDeDialogo(cambio, tr("Cambio automático"), !f.isNull(),
                                                    tr("Cambio automático encendido"), 12.5, Fichas::texto);
        // The cast holds because interruptorDeDialogo() builds its row with filaDeDialogo(), which
        // makes a QHBoxLayout. The stretch keeps the switch at the left.
        static_cast<QHBoxLayout*>(interruptor->layout())->addStretch();
        columna->addWidget(conEspacioArriba(interruptor, 14));
    }
    if (cual_ == C::yaEsta) {
        auto* contenido = new QWidget;
        auto* fila = filaDeDialogo(contenido, 12, QMargins(14, 12, 14, 12));
        auto* tile = new EqTile(Icono::zunar, true, false);
        fila->addWidget(tile);
        // The shortcut in force that opens the window.
        const Atajos::Atajo abrir = Atajos::actual("ventana");
        auto* kv =
            new EqKV(tr("Ábrelo con %1").arg(QString::fromStdString(Atajos::texto(abrir.codigo, abrir.modificadores))),
                     tr("o desde su icono en la bandeja"), Fichas::texto, 12.5);
        // Reading goes through arranque_ and writing through ponerArranque(), which stores the
        // service's answer, so the switch shows the result and not the wish.
        Atadura<bool> arranque{[this] { return arranque_; }, [this](bool v) { ponerArranque(v); }};
        QWidget* interruptor = interruptorDeDialogo(arranque, tr("Abrir al iniciar sesión"), true,
                                                    tr("Abrir al iniciar sesión"), 12, Fichas::texto2);
        // Side by side when both fit the card whole (longer words need more room); else the switch
        // goes under the shortcut.
        const int sitio = m.ancho - 2 * kMargen - 28 - tile->sizeHint().width() - 2 * 12;
        if (kv->sizeHint().width() + interruptor->sizeHint().width() <= sitio) {
            fila->addWidget(kv);
            fila->addStretch();
            fila->addWidget(interruptor);
        } else {
            auto* pila = new QVBoxLayout;
            pila->setSpacing(10);
            pila->addWidget(kv);
            pila->addWidget(interruptor, 0, Qt::AlignLeft);
            fila->addLayout(pila, 1);
        }
        auto* caja = new EqInset(false, 8, false, contenido);
        columna->addWidget(conEspacioArriba(caja, 18));
    }
    if (cual_ == C::permisoDeMicrofono) {
        columna->addWidget(conEspacioArriba(
            new RotuloDeDialogo(tr("Nada se guarda: la grabación se convierte en una curva y se descarta. Si no lo "
                                   "das, el ecualizador sigue igual — solo no puede medir tu cuarto."),
                                Fichas::Tipo::texto(13.5), Fichas::texto2),
            18));
    }
    if (!m.enlace.isEmpty()) {
        // A null piece means there is neither a detail open nor a failure to tell, so nothing is
        // added and no gap appears.
        if (QWidget* extra = piezaDeEnlaces(m)) columna->addWidget(extra);
    }
    columna->addWidget(pie(m));
    // What the height estimate leaves over goes below the buttons, not into the rows.
    columna->addStretch(1);
    static_cast<QVBoxLayout*>(layout())->addWidget(cuerpo_);
    cuerpo_->show();  // at once, not on the next turn of the loop, when the card is already up
    const int ancho = m.ancho;
    // The layout must take in the new body before it is measured, or the height could come from
    // the previous contents.
    layout()->activate();
    // Wrapped texts are taller in a narrow card, so the height is asked for the exact width; the
    // plain hint would assume the layout's preferred width. The total includes the outer margins.
    const int alto = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(ancho) : layout()->sizeHint().height();
    setFixedSize(ancho, alto);
    // The keys go to the card, never to the window behind it: its main button holds the focus.
    QPointer<VistaDeDialogo> yo(this);
    // Put off to the next turn of the loop because the constructor runs before the card is
    // visible. If a widget inside the card already has the focus it is left there, and the guarded
    // pointer covers a card that is gone by then.
    QTimer::singleShot(0, this, [yo] {
        if (!yo || !yo->isVisible() || yo->isAncestorOf(QApplication::focusWidget())) return;
        if (QWidget* boton = botonPorDefecto(yo))
            boton->setFocus(Qt::OtherFocusReason);
        else
            yo->setFocus(Qt::OtherFocusReason);
    });
}

QWidget* VistaDeDialogo::piezaDeEnlaces(const Modelo&) {
    // The two flags are independent: the failure can show with the detail closed, and when both
    // are set the failure goes below the detail.
    if (!verElComando_ && !noSePudo_) return nullptr;
    auto* extra = new QWidget;
    auto* columna = columnaDeDialogo(extra);
    if (verElComando_ && cual_ == Dialogo::Cual::audioTrabado) {
        auto* detalle = new QWidget;
        detalle->setObjectName(QStringLiteral("detalle"));
        auto* lineas = columnaDeDialogo(detalle, 8);
        lineas->addWidget(new RotuloDeDialogo(tr("Zunar se lo pide al gestor de servicios de tu sesión. Es lo que se "
                                                 "hace cuando el servicio de audio deja de contestar."),
                                              Fichas::Tipo::texto(11.5), Fichas::texto3));
        auto* contenido = new QWidget;
        auto* fila = filaDeDialogo(contenido, 10, QMargins(12, 0, 12, 0));
        // The link is made before the command's label although it goes after it in the row,
        // because the label's font depends on the width the link leaves.
        auto* copiar = new EqEnlace({tr("Copiar"), Fichas::acento(), Fichas::texto, 12}, [] {
            if (QClipboard* c = QGuiApplication::clipboard()) c->setText(comando());
        });
        // The room for the command: the card less its margins, less 12 + 12 = 24 inside the box,
        // less the gap of 10 and the link.
        const int sitio = modelo(cual_).ancho - 2 * kMargen - 24 - 10 - copiar->sizeHint().width();
        auto* linea = new RotuloDeDialogo(comando(), fuenteDelComando(sitio), Fichas::texto, false);
        linea->setObjectName(QStringLiteral("comando"));
        fila->addWidget(linea);
        fila->addStretch();
        copiar->setObjectName(QStringLiteral("copiar"));
        fila->addWidget(copiar);
        auto* caja = new SuperficieDeDialogo(Capas{Fichas::inset, Fichas::filete2, 7, std::nullopt});
        caja->setObjectName(QStringLiteral("cajaDelComando"));
        columnaDeDialogo(caja)->addWidget(contenido);
        caja->setFixedHeight(32);
        lineas->addWidget(caja);
        columna->addWidget(conEspacioArriba(detalle, 14));
    } else if (verElComando_) {
        // Reached by the two consent dialogs, the other kinds with a link. A service that was not
        // given yields an empty text instead of a call to an empty function.
        const std::string texto = cual_ == Dialogo::Cual::informes
                                      ? (servicios_.textoDeInformes ? servicios_.textoDeInformes() : std::string())
                                      : (servicios_.textoDePresencia ? servicios_.textoDePresencia() : std::string());
        auto* vista = new QPlainTextEdit(QString::fromStdString(texto));
        vista->setObjectName(QStringLiteral("textoQueSeMandaria"));
        vista->setReadOnly(true);
        // Set after setReadOnly(), which changes these flags itself; in this order the text cannot
        // be edited but can be selected with mouse or keyboard.
        vista->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        // Without wrapping a block takes exactly one line, and the height below counts on that
        // when it multiplies blocks by line spacing.
        vista->setLineWrapMode(QPlainTextEdit::NoWrap);
        vista->setFrameShape(QFrame::NoFrame);
        vista->setFont(Fichas::Tipo::cifras(11));
        vista->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        vista->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        // The document's default margin would add height that the sum below does not include.
        vista->document()->setDocumentMargin(0);
        QPalette paleta = vista->palette();
        paleta.setColor(QPalette::Text, Fichas::texto2.en(this));
        // Transparent base and an unfilled viewport let the rounded box behind show through; the
        // text area would otherwise paint a square of its own over it.
        paleta.setColor(QPalette::Base, Qt::transparent);
        vista->setPalette(paleta);
        vista->viewport()->setAutoFillBackground(false);
        const int lineas = std::max(1, vista->document()->blockCount());
        const int alto = lineas * vista->fontMetrics().lineSpacing() + 4;
        auto* caja = new SuperficieDeDialogo(Capas{Fichas::inset, Fichas::filete2, 7, std::nullopt});
        caja->setObjectName(QStringLiteral("cajaDelTexto"));
        auto* dentro = columnaDeDialogo(caja);
        dentro->setContentsMargins(12, 12, 12, 12);
        dentro->addWidget(vista);
        // The 24 is the box's 12 above and 12 below. Ten lines spaced 14 ask for 10 × 14 + 4 + 24
        // = 168; beyond kAltoDeLaVista the box stops growing and the text scrolls.
        caja->setFixedHeight(std::min(kAltoDeLaVista, alto + 24));
        columna->addWidget(conEspacioArriba(caja, 14));
    }
    if (noSePudo_) {
        auto* fallo = new QWidget;
        fallo->setObjectName(QStringLiteral("fallo"));
        auto* fila = filaDeDialogo(fallo, 8);
        fila->addWidget(new EqLed(EqLed::Tono::ambar));
        fila->addWidget(new RotuloDeDialogo(
                            tr("No se reinició. Córrelo tú en una terminal o vuelve a entrar a tu sesión."),
                            Fichas::Tipo::texto(11.5), Fichas::ambar),
                        1);
        columna->addWidget(conEspacioArriba(fallo, 14));
    }
    return extra;
}

// Makes the link or the note, a stretch, then the two buttons. The switch below decides what each
// button does and its object name, which must change together, while the wording comes from the
// model.
QWidget* VistaDeDialogo::pie(const Modelo& m) {
    using C = Dialogo::Cual;
    auto* pie = new QWidget;
    pie->setObjectName(QStringLiteral("pie"));
    const bool conEnlace = !m.enlace.isEmpty();
    auto* fila = filaDeDialogo(pie, 8, QMargins(0, 24, 0, 0));
    if (conEnlace) {
        // The consent dialogs leave 22 above their buttons, the others 24.
        if (cual_ == C::informes || cual_ == C::presencia) fila->setContentsMargins(0, 22, 0, 0);
        // The wording follows verElComando_, and since a click rebuilds the body, the link itself
        // is made again with the other text.
        auto* enlace = new EqEnlace({verElComando_ ? m.enlaceAbierto : m.enlace, Fichas::texto3, Fichas::texto, 12},
                                    [this] { alternarElDetalle(); });
        enlace->setObjectName(QStringLiteral("enlace"));
        fila->addWidget(enlace);
    } else if (!m.nota.isEmpty()) {
        auto* nota = new EqCap({m.nota});
        nota->setObjectName(QStringLiteral("nota"));
        fila->addWidget(nota);
    }
    fila->addStretch();
    // Each button is named after what it does, so tests and the host find it by role.
    std::function<void()> izquierda = cerrar_;
    // By default the left button closes and the right one goes on; the cases below change what
    // differs.
    std::function<void()> derecha = siguiente_;
    QString nombreIzquierdo = QStringLiteral("cerrar");
    QString nombreDerecho = QStringLiteral("siguiente");
    switch (cual_) {
        case C::yaEsta:
            // In the last welcome step the left button, which measures the room, is the one that
            // goes on, and the right one ends. Action and name are swapped together to keep them
            // in agreement.
            std::swap(izquierda, derecha);
            std::swap(nombreIzquierdo, nombreDerecho);
            break;
        case C::permisoNegado:
            // Trying again is the host's `siguiente`, so it moves to the left button and leaves
            // the right one for the settings.
            izquierda = siguiente_;
            nombreIzquierdo = QStringLiteral("siguiente");
            // The settings are tried at each click, but just the first failure rebuilds the body:
            // after that sinAjustes_ is set and the button already carries the other title.
            derecha = [this] {
                // Nothing could open them: the button says so in place.
                if (servicios_.abrirAjustes && !servicios_.abrirAjustes(panel_) && !sinAjustes_) {
                    sinAjustes_ = true;
                    construir();
                }
            };
            nombreDerecho = QStringLiteral("abrirAjustes");
            break;
        case C::audioTrabado:
            derecha = [this] { reiniciar(); };
            nombreDerecho = QStringLiteral("reiniciar");
            break;
        case C::informes:
        case C::presencia: {
            const bool informes = cual_ == C::informes;
            const char* activo = informes ? Informes::claveActivo : Presencia::claveActivo;
            const char* preguntado = informes ? Informes::clavePreguntado : Presencia::clavePreguntado;
            // The functions keep the bare pointers to the keys, not copies of the text, so the
            // keys must live at least as long as the button.
            izquierda = [this, activo, preguntado] { responder(activo, preguntado, false); };
            derecha = [this, activo, preguntado] { responder(activo, preguntado, true); };
            nombreIzquierdo = QStringLiteral("no");
            nombreDerecho = QStringLiteral("si");
            break;
        }
        default: break;
    }
    auto* izquierdo = new EqBoton({m.izquierdo, std::nullopt, EqBoton::Talla::m, m.estiloIzquierdo}, izquierda);
    izquierdo->setObjectName(nombreIzquierdo);
    const QString tituloDerecho =
        cual_ == C::permisoNegado && sinAjustes_ ? tr("No hay ajustes que abrir en este escritorio") : m.derecho;
    auto* derecho = new EqBoton({tituloDerecho, std::nullopt, EqBoton::Talla::m, EqBoton::Estilo::acento}, derecha);
    derecho->setObjectName(nombreDerecho);
    fila->addWidget(izquierdo);
    fila->addWidget(derecho);
    return pie;
}

bool VistaDeDialogo::seCierraConEscape(Dialogo::Cual cual) {
    using C = Dialogo::Cual;
    // The two consent dialogs are left out because responder() is what records that the question
    // was asked; closing on Escape would skip it. The second and third welcome steps do not close
    // on Escape either.
    return cual == C::permisoDeAudio || cual == C::permisoDeMicrofono || cual == C::permisoNegado ||
           cual == C::audioTrabado;
}

void VistaDeDialogo::keyPressEvent(QKeyEvent* evento) {
    // If the kind does not allow it or there is nothing to call, the key goes on to the base class
    // like the others.
    if (evento->key() == Qt::Key_Escape && seCierraConEscape(cual_) && cerrar_) {
        cerrar_();
        return;
    }
    TarjetaSobreCapa::keyPressEvent(evento);
}

void VistaDeDialogo::alternarElDetalle() {
    verElComando_ = !verElComando_;
    construir();
}

void VistaDeDialogo::reiniciar() {
    // A failure from an earlier try is taken away before the new one starts, so the old message
    // does not stand beside a restart still under way.
    if (noSePudo_) {
        noSePudo_ = false;
        construir();
    }
    if (!servicios_.reiniciarElAudio) return;
    // The answer may come after the card has been closed, so the callback holds a guarded pointer
    // and does nothing once it is null.
    QPointer<VistaDeDialogo> yo(this);
    servicios_.reiniciarElAudio([yo](bool hecho) {
        if (!yo) return;
        if (hecho) {
            // Closing may destroy the card, so nothing of it is touched after this call.
            if (yo->cerrar_) yo->cerrar_();
        } else if (!yo->noSePudo_) {
            // The flag goes first because construir() reads it to decide whether the failure line
            // is shown.
            yo->noSePudo_ = true;
            yo->construir();
        }
    });
}

void VistaDeDialogo::responder(const char* claveActivo, const char* clavePreguntado, bool si) {
    // The keys first: the operations read them.
    Preferencias& p = Preferencias::estandar();
    p.fijarBooleano(claveActivo, si);
    // Set for yes and no alike: it records that the question was answered, while the other key
    // holds the answer.
    p.fijarBooleano(clavePreguntado, true);
    // Refusing the usage count deletes nothing and sends nothing.
    std::function<void()> operacion;
    // For the crash reports, yes sends the pending ones and no deletes them. For the usage count,
    // yes sends the notice and no leaves `operacion` empty.
    if (cual_ == Dialogo::Cual::informes)
        operacion = si ? servicios_.enviarInformes : servicios_.olvidarInformes;
    else if (si)
        operacion = servicios_.avisarPresencia;
    if (operacion) operacion();
    // Last on purpose: the host may destroy the card here, and the operation has already been
    // started.
    if (cerrar_) cerrar_();
}

void VistaDeDialogo::ponerArranque(bool activo) {
    // The stored value is what the service returns, not what was asked: if the switch is turned on
    // and the service answers false, it goes back to off. Without a service it stays off.
    arranque_ = servicios_.ponerArranque ? servicios_.ponerArranque(activo) : false;
    update();
}

}  // namespace zunar
