// The rules tab's call rule: its row and the block of call settings under it, with the meeting
// output menu and the shortcuts folder.
#include "Pantallas/Reglas/SeccionReglas+Piezas.h"

#include "Negocio/Almacen/Almacen.h"
#include "Negocio/Sistema/Sistema.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Pantallas/Comun/Acciones.h"
#include "Pantallas/Comun/Menus/AnclaDePantalla.h"
#include "Pantallas/Comun/Menus/MenuDeSalida.h"
#include "Pantallas/Comun/Menus/MenuFlotante.h"
#include "Pantallas/Reglas/CurvaDeLaLlamada.h"
#include "Plataforma/Preferencias.h"
#include "SistemaDeDiseno/EqIcono.h"
#include "SistemaDeDiseno/EqLed.h"
#include "SistemaDeDiseno/EqSegmento.h"
#include "SistemaDeDiseno/EqToggle.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/Retratos.h"
#include "SistemaDeDiseno/Texto.h"

#include <QDesktopServices>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

namespace zunar {

namespace {

using Peso = Fichas::Tipo::Peso;

// A text link: small, dim, brighter under the pointer.
PiezaDeReglas* reglasEnlace(const QString& texto, std::function<void()> accion) {
    // Measured once with the resting colour. The hover changes only the colour, not the size or
    // weight, so the fixed width suits both states.
    const double ancho = reglasLinea(texto, 11.5, Peso::regular, Fichas::texto3).tamano().width();
    auto* w = new PiezaDeReglas(QSizeF(ancho, 18), [texto](QPainter& p, const QRectF& r, const PiezaDeReglas& w) {
        reglasLinea(texto, 11.5, Peso::regular, w.encima() ? Fichas::texto : Fichas::texto3)
            .pintar(p, r, Qt::AlignLeft | Qt::AlignVCenter, &w);
    });
    w->setObjectName(QStringLiteral("enlace"));
    w->setAccessibleName(texto);
    w->setCursor(Qt::PointingHandCursor);
    w->alPulsar = std::move(accion);
    return w;
}

PiezaDeReglas* reglasLeyenda(const std::string& texto) {
    auto* t = reglasTexto(reglasLinea(QString::fromStdString(texto), 11.5, Peso::regular, Fichas::texto3));
    t->setObjectName(QStringLiteral("leyenda"));
    t->setAccessibleName(QString::fromStdString(texto));
    return t;
}

// One row of the call settings: its label in a 118-wide column, then its controls. A label
// wider than the column wraps (a font without Archivo's narrow letters needs it) and the row grows.
QHBoxLayout* reglasAjuste(QVBoxLayout* columna, const QString& etiqueta) {
    constexpr double anchoDelRotulo = 118;
    const LineaDeTexto linea = reglasLinea(etiqueta, 12.5, Peso::regular, Fichas::texto2);
    const QRectF envuelto =
        QFontMetricsF(linea.fuente)
            .boundingRect(QRectF(0, 0, anchoDelRotulo, 1000), Qt::AlignLeft | Qt::TextWordWrap, etiqueta);
    const double alto = std::max(18.0, std::ceil(envuelto.height()));
    auto* rotulo =
        new PiezaDeReglas(QSizeF(anchoDelRotulo, alto), [linea](QPainter& p, const QRectF& r, const PiezaDeReglas& w) {
            // A label that fits is painted as an ordinary line. The wrapped one is drawn directly
            // with the same font, width and word wrap used to measure it, so it takes up the
            // height reserved above.
            if (linea.tamano().width() <= r.width()) {
                linea.pintar(p, r, Qt::AlignLeft | Qt::AlignVCenter, &w);
                return;
            }
            p.setFont(linea.fuente);
            p.setPen(linea.color.en(&w));
            p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, linea.texto);
        });
    rotulo->setObjectName(QStringLiteral("rotuloDeAjuste"));
    rotulo->setAccessibleName(etiqueta);
    auto* c = new QWidget;
    c->setFixedHeight(static_cast<int>(std::max(28.0, alto + 4)));
    auto* fila = new QHBoxLayout(c);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(12);
    fila->addWidget(rotulo);
    columna->addWidget(c);
    // The caller gets the row's layout with the label already in it and adds its controls after
    // it, normally closing with a stretch so that they stay on the left.
    return fila;
}

}  // namespace

// Completes the call row in the layout that filaDeRegla has started with the spacing and the
// number. It has no switch: its last column holds the chevron that opens and closes the settings
// block.
void SeccionReglas::filaDeLlamada(bool manda, QHBoxLayout* fila) {
    const Almacen& almacen = facade_.almacen();
    const auto apps = ModeloDeReglas::appsDeLlamada();
    fila->addWidget(reglasPila(ModeloDeReglas::pilaDeApps(apps)));
    fila->addWidget(reglasCondicion(QObject::tr("Estás en una reunión").toStdString(),
                                    ModeloDeReglas::detalleDeLlamada(apps), true),
                    1);
    fila->addWidget(reglasFlecha());
    fila->addWidget(combo("llamada", almacen.perfilDeLlamada().id(), {}, std::nullopt));
    // The state piece is added even when the rule does not lead, with an empty text, so the row
    // has the same pieces in both cases.
    fila->addWidget(reglasEstado(manda ? QObject::tr("manda ahora").toStdString() : "", manda));
    const bool abierta = regla1Abierta();
    auto* chevron = new PiezaDeReglas(QSizeF(24, 24), [abierta](QPainter& p, const QRectF& r, const PiezaDeReglas& w) {
        p.save();
        if (abierta) {
            // A rotation turns about the origin, so the centre of the icon is brought there first
            // and taken back afterwards. Without both moves the chevron would be drawn outside its
            // box.
            p.translate(r.center());
            p.rotate(180);
            p.translate(-r.center());
        }
        EqIcono::pintar(p, Icono::chev, r, 14, (w.encima() ? Fichas::texto : Fichas::texto3).en(&w));
        p.restore();
    });
    chevron->setObjectName(QStringLiteral("pliegueDeLlamada"));
    chevron->setCursor(Qt::PointingHandCursor);
    chevron->setAccessibleName(abierta ? QObject::tr("Plegar la regla") : QObject::tr("Desplegar la regla"));
    // The row goes away with the rebuild: fold after this click has left it.
    chevron->alPulsar = [this] {
        QMetaObject::invokeMethod(
            this, [this] { plegarRegla1(); }, Qt::QueuedConnection);
    };
    fila->addWidget(reglasColumna(chevron, 40));
}

// The open state lives in the preferences, so it is written there first and the refresh reads the
// new value. Clearing the signature is what makes that refresh build the list again, since no rule
// has changed.
void SeccionReglas::plegarRegla1() {
    Preferencias::estandar().fijarBooleano(kRegla1Abierta, !regla1Abierta());
    firma_.clear();
    refrescar();
}

// Null while there is no list; otherwise the settings box the list holds, if it has one.
QWidget* SeccionReglas::bloque() const { return lista_ != nullptr ? lista_->cajaDeLlamada : nullptr; }

// Builds the settings box from what the store holds now. Each control shows a value copied here
// and writes through acciones_; the captions and the curve are computed from the same reading, so
// they agree with the controls until the block is built again.
QWidget* SeccionReglas::bloqueDeLaLlamada() {
    const Almacen& almacen = facade_.almacen();
    const auto v = vivo();
    auto* caja = new PiezaDeReglas(QSizeF(0, 0), [](QPainter& p, const QRectF& r, const PiezaDeReglas& w) {
        reglasCaja(p, r, 8, Fichas::inset.en(&w), std::nullopt);
    });
    caja->setObjectName(QStringLiteral("cajaDeLlamada"));
    // The piece is created with size 0 by 0. Opening the height limits lets the layout make it as
    // tall as its settings need.
    caja->setMinimumHeight(0);
    caja->setMaximumHeight(QWIDGETSIZE_MAX);
    auto* fila = new QHBoxLayout(caja);
    fila->setContentsMargins(14, 12, 14, 14);
    fila->setSpacing(20);
    fila->setAlignment(Qt::AlignTop);

    auto* ajustes = new QWidget;
    auto* col = new QVBoxLayout(ajustes);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(10);
    // A switch of one stored flag: it writes the store, and the coordinator reads the flag when it needs it.
    const auto interruptor = [](bool valor, std::function<void(bool)> fijar, const QString& etiqueta,
                                const char* nombre) {
        auto* t = new EqToggle(Atadura<bool>{[valor] { return valor; }, std::move(fijar)}, etiqueta, true);
        t->setObjectName(QLatin1String(nombre));
        return t;
    };
    // Works for both tables because it asks of their entries only an etiqueta. The labels are
    // translated here, at build time, and keep the order of the table, so a segment's index is
    // also the index of its entry.
    const auto segmentos = [](const auto& tabla) {
        std::vector<QString> r;
        r.reserve(tabla.size());
        for (const auto& o : tabla) r.push_back(QObject::tr(o.etiqueta));
        return r;
    };

    // 1. How far the rest goes down.
    const int bajada = ModeloDeReglas::indiceDeBajada(almacen.bajarEnLlamadaA());
    auto* f1 = reglasAjuste(col, QObject::tr("Lo demás baja a"));
    auto* s1 = new EqSegmento(
        segmentos(ModeloDeReglas::kBajadas),
        Atadura<int>{[bajada] { return bajada; },
                     [this](int i) {
                         // The segment has three positions, 0 to 2. Any other index is dropped
                         // here, before at() could throw on it.
                         if (i < 0 || i > 2) return;
                         acciones_.fijarBajarEnLlamadaA(ModeloDeReglas::kBajadas.at(static_cast<std::size_t>(i)).valor);
                         // Storing the level comes first; the review of the call is asked for
                         // afterwards so that it finds the new value.
                         acciones_.revisarLaLlamada();
                     }},
        false, true);
    s1->setObjectName(QStringLiteral("bajada"));
    f1->addWidget(s1);
    f1->addWidget(reglasLeyenda(
        QObject::tr(ModeloDeReglas::kBajadas.at(static_cast<std::size_t>(bajada)).leyenda).toStdString()));
    f1->addStretch(1);

    // 2. The meeting voice repair, with its live reading during a call.
    const int voz = ModeloDeReglas::indiceDeVoz(almacen.vozDeLaJunta());
    auto* f2 = reglasAjuste(col, QObject::tr("Arreglar la voz"));
    auto* s2 = new EqSegmento(segmentos(ModeloDeReglas::kVoces),
                              Atadura<int>{[voz] { return voz; },
                                           [this](int i) {
                                               if (i < 0 || i > 2) return;
                                               // Unlike the level above, the position itself is
                                               // what gets stored, so the order of kVoces is part
                                               // of the stored meaning: reordering it would change
                                               // what existing settings select.
                                               acciones_.fijarVozDeLaJunta(i);
                                               acciones_.ponerElArregloDeLaJunta();
                                           }},
                              false, true);
    s2->setObjectName(QStringLiteral("voz"));
    f2->addWidget(s2);
    // Without a coordinator there is no measured reduction, so 0.0 is passed. The answer decides
    // the form: a live reading gets the led and the accent colour, anything else is a plain
    // caption.
    const auto lectura = ModeloDeReglas::lecturaDeVoz(v.enLlamada.has_value(), almacen.vozDeLaJunta(),
                                                      v.hayCoordinador ? v.reduccionDeLaJunta : 0.0);
    if (lectura.viva) {
        auto* viva = new QWidget;
        auto* h = new QHBoxLayout(viva);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(6);
        auto* led = new EqLed(EqLed::Tono::acento);
        led->setObjectName(QStringLiteral("ledDeLaVoz"));
        h->addWidget(led);
        auto* t =
            reglasTexto(reglasLinea(QString::fromStdString(lectura.texto), 11.5, Peso::regular, Fichas::acento()));
        t->setObjectName(QStringLiteral("leyenda"));
        t->setAccessibleName(QString::fromStdString(lectura.texto));
        h->addWidget(t);
        f2->addWidget(viva);
    } else {
        f2->addWidget(reglasLeyenda(lectura.texto));
    }
    f2->addStretch(1);

    // 3. Where the meeting plays.
    auto* f3 = reglasAjuste(col, QObject::tr("La junta suena por"));
    f3->addWidget(comboDeSalidaDeReunion());
    // The caption depends on whether an output has been chosen, not on which one; it also names
    // the profile the call uses.
    f3->addWidget(reglasLeyenda(ModeloDeReglas::leyendaDeSalidaDeReunion(almacen.perfilDeLlamada().nombre(),
                                                                         almacen.salidaDeReunion().has_value())));
    f3->addStretch(1);

    // 4. The hang-up ramp: the coordinator reads it when a call ends.
    auto* f4 = reglasAjuste(col, QObject::tr("Al colgar"));
    const bool subir = almacen.subirAlColgar();
    f4->addWidget(interruptor(
        subir, [this](bool x) { acciones_.fijarSubirAlColgar(x); }, QObject::tr("Al colgar, subir en 3 segundos"),
        "subirAlColgar"));
    f4->addWidget(reglasLeyenda(ModeloDeReglas::leyendaAlColgar(subir)));
    f4->addStretch(1);

    // 5. Which applications count as meetings.
    auto* f5 = reglasAjuste(col, QObject::tr("Cuentan como reunión"));
    f5->addWidget(reglasPila(ModeloDeReglas::pilaDeApps(almacen.appsDeReunion())));
    auto* cambiar = reglasEnlace(QObject::tr("Cambiar…"), [this] { abrirMenuDeReuniones(); });
    cambiar->setObjectName(QStringLiteral("cambiarReuniones"));
    // No anchor is placed while portraits are being taken. Otherwise it reports where the link is
    // on the screen under the name "reuniones", the same key abrirMenuDeReuniones uses for its
    // menu.
    if (!Retratos::enCurso()) {
        // The anchor's callback can come after the section is gone. The guarded pointer turns null
        // then and the report is dropped.
        QPointer<SeccionReglas> yo(this);
        new AnclaDePantalla(cambiar, [yo](const QRectF& r) {
            if (yo) yo->fijarAncla(QStringLiteral("reuniones"), r);
        });
    }
    f5->addWidget(cambiar);
    f5->addWidget(reglasLeyenda(QObject::tr("y los navegadores con micrófono").toStdString()));
    f5->addStretch(1);

    // 6. The user's own programs run when a call starts and ends.
    auto* f6 = reglasAjuste(col, QObject::tr("Atajos al llamar"));
    f6->addWidget(interruptor(
        almacen.focoAlIPhone(), [this](bool x) { acciones_.fijarFocoAlIPhone(x); }, QObject::tr("Atajos al llamar"),
        "focoAlIPhone"));
    auto* atajo = new QWidget;
    atajo->setToolTip(
        QObject::tr("Corre el atajo «Zunar · en llamada» al entrar y «Zunar · colgó» al salir: "
                    "programas con esos nombres en ~/.config/Zunar/atajos."));
    auto* h6 = new QHBoxLayout(atajo);
    h6->setContentsMargins(0, 0, 0, 0);
    h6->setSpacing(4);
    // Captures nothing, which works because crearCarpetaDeAtajos is static: the click needs no
    // live section.
    auto* crea = reglasEnlace(QObject::tr("crea un atajo"), [] {
        const auto carpeta = crearCarpetaDeAtajos();
        // Nothing else happens when nothing opens it.
        if (!carpeta.empty()) QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(carpeta.string())));
    });
    crea->setObjectName(QStringLiteral("creaUnAtajo"));
    h6->addWidget(crea);
    h6->addWidget(reglasLeyenda(QObject::tr("· si falla, el audio sigue").toStdString()));
    f6->addWidget(atajo);
    f6->addStretch(1);

    fila->addWidget(ajustes);
    fila->addStretch(1);

    // The side column: the ducking drawing and the note on browsers (shown from 680 wide).
    auto* lateral = new QWidget;
    lateral->setObjectName(QStringLiteral("columnaDeLaLlamada"));
    auto* lat = new QVBoxLayout(lateral);
    lat->setContentsMargins(0, 0, 0, 0);
    lat->setSpacing(8);
    auto* curva = new CurvaDeLaLlamada(almacen.bajarEnLlamadaA(), subir);
    // The old block is still there: the new drawing glides from what it shows.
    if (curvaDeLaLlamada_) curva->seguirA(*curvaDeLaLlamada_);
    curvaDeLaLlamada_ = curva;
    lat->addWidget(curva, 0, Qt::AlignRight);
    auto* nota =
        new QLabel(QObject::tr("En el navegador cuenta cuando toma el micrófono: sonando, una junta de Meet "
                               "no se distingue de un video."));
    nota->setObjectName(QStringLiteral("notaDeNavegadores"));
    nota->setWordWrap(true);
    nota->setAlignment(Qt::AlignRight | Qt::AlignTop);
    nota->setFont(Fichas::Tipo::texto(10.5));
    nota->setFixedWidth(204);
    // A style sheet holds a fixed colour, so it is resolved once, here, while the painted pieces
    // resolve theirs at each paint. HexArgb keeps the transparency, which the plain name of a
    // QColor leaves out.
    nota->setStyleSheet(QStringLiteral("color: %1").arg(Fichas::texto3.en(this).name(QColor::HexArgb)));
    lat->addWidget(nota, 0, Qt::AlignRight);
    lat->addStretch(1);
    // Starts hidden. A hidden widget takes no room in the layout, so the settings have the whole
    // width until the column is shown.
    lateral->setVisible(false);
    fila->addWidget(lateral, 0, Qt::AlignTop);
    return caja;
}

// Builds the closed combo for the meeting output. The model looks for the stored choice among the
// outputs that can be chosen; when it returns nothing, the combo shows the default icon and «Donde
// la mande».
QWidget* SeccionReglas::comboDeSalidaDeReunion() {
    const auto shown = ModeloDeReglas::salidaDeReunion(facade_.salidasElegibles(), facade_.almacen().salidaDeReunion());
    const Icono icono = shown ? shown->icono : Icono::zunar;
    const QString nombre = shown ? QString::fromStdString(shown->nombre) : QObject::tr("Donde la mande");
    auto* c = new PiezaDeReglas(QSizeF(176, 28), [icono, nombre](QPainter& p, const QRectF& r, const PiezaDeReglas& w) {
        reglasCaja(p, r, 7, Fichas::control.en(&w), Fichas::filete2.en(&w));
        EqIcono::pintar(p, icono, QRectF(10, 7, 14, 14), 14, Fichas::texto2.en(&w));
        // The name starts after the icon (10 + 14, plus a gap of 8) and leaves 24 on the right for
        // the chevron: with a width of 176 it has 120, from 32 to 152, and the chevron goes from
        // 156 to 166.
        reglasLinea(nombre, 12, Peso::semi, Fichas::texto)
            .pintar(p, QRectF(32, 0, r.width() - 32 - 24, r.height()), Qt::AlignLeft | Qt::AlignVCenter, &w);
        EqIcono::pintar(p, Icono::chev, QRectF(r.width() - 10 - 10, 9, 10, 10), 10, Fichas::texto3.en(&w));
    });
    c->setObjectName(QStringLiteral("comboDeSalidaDeReunion"));
    c->setAccessibleName(nombre);
    c->setProperty("icono", static_cast<int>(icono));
    c->setCursor(Qt::PointingHandCursor);
    c->alPulsar = [this] { abrirMenuDeSalidaDeReunion(); };
    if (!Retratos::enCurso()) {
        QPointer<SeccionReglas> yo(this);
        new AnclaDePantalla(c, [yo](const QRectF& r) {
            if (yo) yo->fijarAncla(QStringLiteral("salidaDeReunion"), r);
        });
    }
    return c;
}

// Opens the output menu beside its combo. It needs the rectangle the combo's anchor has reported;
// without one there is nowhere to place the menu and the click does nothing.
void SeccionReglas::abrirMenuDeSalidaDeReunion() {
    auto it = anclas_.find(QStringLiteral("salidaDeReunion"));
    if (it == anclas_.end()) return;
    const QRectF ancla = it->second;
    MenuDeSalida::Campos campos;
    campos.titulo = QObject::tr("La junta suena por");
    campos.ninguna = {QObject::tr("Donde la mande la app"), QObject::tr("la que eligió en su configuración")};
    campos.salidas = facade_.salidasElegibles();
    campos.elegida = facade_.almacen().salidaDeReunion();
    QPointer<SeccionReglas> yo(this);
    auto* contenido = new MenuDeSalida(campos, [yo](const std::optional<std::string>& uid) {
        // The menu floats apart from the section and could outlive it, so the section is checked
        // before use. The choice is stored before the mix is applied, and the menu closes last.
        if (!yo) return;
        yo->acciones_.fijarSalidaDeReunion(uid);
        yo->acciones_.aplicarMezcla();
        MenuFlotante::compartido().cerrar();
    });
    contenido->setObjectName(QStringLiteral("menuDeSalidaDeReunion"));
    // No estimate: as high as its content, unless the room around the combo is smaller.
    const auto c = ModeloDeReglas::colocar(ancla, MenuFlotante::pantallaDe(ancla), contenido->sizeHint().height(),
                                           MenuFlotante::Lado::izquierda, MenuDeSalida::ancho);
    // The floating menu is shared, so whatever it was showing is closed before the new content is
    // handed over.
    MenuFlotante::compartido().cerrar();
    MenuFlotante::compartido().mostrar(
        ancla, c.panel.width(), c.panel.height(), c.debajo, MenuFlotante::Lado::izquierda, [] {}, contenido);
}

void SeccionReglas::abrirMenuDeReuniones() {
    mostrarMenu("reuniones", ModeloDeReglas::menuDeReuniones(facade_.almacen()), false,
                [this](const ModeloDeReglas::FilaDeMenu& f) { contarComoReunion(f.perfilId, !f.activa); });
}

// Stores whether the application counts, closes the menu and then asks for a review, so the rules
// are judged with the new list.
void SeccionReglas::contarComoReunion(const std::string& paquete, bool cuenta) {
    acciones_.contarComoReunion(paquete, cuenta);
    MenuFlotante::compartido().cerrar();
    acciones_.revisarReglas();
}

// Makes sure the shortcuts folder exists and returns its path. Failures reported through the error
// code come back as an empty path, which the link takes as nothing to open.
std::filesystem::path SeccionReglas::crearCarpetaDeAtajos() {
    namespace fs = std::filesystem;
    fs::path carpeta = Sistema::carpetaDeAtajos();
    std::error_code error;
    // A folder that is already there is returned at once, without touching it; the steps below are
    // for a new one.
    if (fs::is_directory(carpeta, error)) return carpeta;
    // The result is ignored on purpose: create_directories also returns false when the parents
    // already exist, so only the error code tells a failure.
    fs::create_directories(carpeta.parent_path(), error);
    if (error) return {};
    // Programs the call runs live here: only the owner may put them there.
    if (!fs::create_directory(carpeta, error) && !fs::is_directory(carpeta)) return {};
    // Replace sets exactly the owner's read, write and enter bits, whatever the process mask left:
    // a folder created as 0755 ends as 0700.
    fs::permissions(carpeta, fs::perms::owner_all, fs::perm_options::replace, error);
    if (error) return {};
    return carpeta;
}

}  // namespace zunar
