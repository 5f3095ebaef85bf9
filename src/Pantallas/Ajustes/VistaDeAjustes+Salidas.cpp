// The Outputs page: every output this machine has seen, newest first, how each is equalized,
// a search by name, forgetting one, and the volume keys on fixed-level outputs.
#include "Negocio/Almacen/Almacen.h"
#include "Negocio/Sistema/Sistema.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Nucleo/SalidasDeAudio.h"
#include "Pantallas/Ajustes/VistaDeAjustes.h"
#include "SistemaDeDiseno/EqCampo.h"
#include "SistemaDeDiseno/EqCap.h"
#include "SistemaDeDiseno/EqFilete.h"
#include "SistemaDeDiseno/EqIcono.h"
#include "SistemaDeDiseno/EqPanel.h"
#include "SistemaDeDiseno/EqToggle.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/Texto.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace zunar {

namespace {

// An output's icon in a colour token.
class IconoDeSalida : public QWidget {
public:
    // Keeps the colour as a token and resolves it in paintEvent, so the icon follows a theme
    // change without being made again.
    IconoDeSalida(Icono icono, Color color, QWidget* padre = nullptr) : QWidget(padre), icono_(icono), color_(color) {
        setFixedSize(14, 14);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        EqIcono::pintar(p, icono_, QRectF(rect()), 14, color_.en(this));
    }

private:
    Icono icono_;
    Color color_;
};

}  // namespace

// A curve measured for this uid wins over a headphone curve found by name, and without either the
// output is flat. The first lookup goes by uid and the second by name, so an output that returns
// under a new uid loses the first but can keep the second.
QString VistaDeAjustes::comoSeEcualiza(const Almacen& almacen, const std::string& uid, const std::string& nombre) {
    const auto& curvas = almacen.curvasPorAparato();
    if (const auto c = curvas.find(uid); c != curvas.end()) {
        // The text is put in lower case before the prefix is removed, because remove() minds the
        // case. If cuando() gives "Medido hoy", the result is "hoy" and the row reads "Autoajuste
        // · hoy".
        QString cuando = QString::fromStdString(c->second.cuando()).toLower();
        cuando.remove(QStringLiteral("medido "));
        return tr("Autoajuste · %1").arg(cuando);
    }
    if (almacen.audifono(nombre)) return tr("Curva de la base");
    return tr("Plano");
}

// Joins what the store remembers with what the facade sees now. The result is a list of plain
// copies for the page to filter, so it has to be asked for again after a change in either.
std::vector<VistaDeAjustes::SalidaVista> VistaDeAjustes::salidasVistas() const {
    const Almacen& almacen = facade_.almacen();
    // A copy, because the sort below must not reorder the list in the store. The sort is stable:
    // outputs last seen in the same second keep their stored order and do not swap places between
    // refreshes.
    auto conocidas = almacen.salidasConocidas();
    std::stable_sort(conocidas.begin(), conocidas.end(),
                     [](const auto& a, const auto& b) { return a.ultimaVez.segundos > b.ultimaVez.segundos; });
    const auto& conectadas = facade_.listaDeSalidas();
    std::vector<SalidaVista> vistas;
    vistas.reserve(conocidas.size());
    for (const auto& s : conocidas) {
        SalidaVista v;
        v.id = s.uid;
        // An icon name that is not recognised falls back to Icono::spk, so a row always has
        // something to draw.
        v.icono = iconoDesdeCrudo(s.icono).value_or(Icono::spk);
        v.nombre = s.nombre;
        v.como = comoSeEcualiza(almacen, s.uid, s.nombre);
        v.conexion = SalidasDeAudio::claseEnPantalla(s.clase).toStdString();
        // Names, not UIDs: a device that comes back under a new UID is still the same output.
        v.activa = s.nombre == facade_.salida();
        // Connection is judged by name too. Two remembered uids with the same name are therefore
        // both shown as connected while one such device is present.
        v.conectada = std::any_of(conectadas.begin(), conectadas.end(),
                                  [&](const ZunarFacade::SalidaVisible& c) { return c.nombre == s.nombre; });
        vistas.push_back(std::move(v));
    }
    return vistas;
}

// Filters by name without regard to case. Spaces and tabs are cut at the ends and kept inside: "
// USB " becomes "usb" and finds "Audio USB". A search that is empty after that returns the full
// list, in the same order.
std::vector<VistaDeAjustes::SalidaVista> VistaDeAjustes::filtrarSalidas(const std::vector<SalidaVista>& todas,
                                                                        const QString& busqueda) {
    QString consulta = busqueda;
    while (!consulta.isEmpty() && (consulta.front() == u' ' || consulta.front() == u'\t')) consulta.remove(0, 1);
    while (!consulta.isEmpty() && (consulta.back() == u' ' || consulta.back() == u'\t')) consulta.chop(1);
    consulta = consulta.toLower();
    if (consulta.isEmpty()) return todas;
    std::vector<SalidaVista> quedan;
    for (const auto& s : todas)
        if (QString::fromStdString(s.nombre).toLower().contains(consulta)) quedan.push_back(s);
    return quedan;
}

QFont VistaDeAjustes::fuenteDeRotulo() {
    // The letter spacing is 16 % of the size, 1.6 for a size of 10. The two tens have to change
    // together to keep that proportion.
    return conInterletra(Fichas::Tipo::texto(10, Fichas::Tipo::Peso::semi), 10 * 0.16);
}

// The page uses this when the filtered list is empty. A blank search filters nothing out, so an
// empty list then means that no output is known yet; otherwise the search itself found nothing.
QString VistaDeAjustes::textoSinSalidas(const QString& busqueda) {
    return busqueda.trimmed().isEmpty() ? tr("Todavía no se ha visto ninguna salida.") : tr("Nada con ese nombre.");
}

QString VistaDeAjustes::encabezadoDeSalidas(std::size_t cuantas) {
    return tr("%1 que ha visto este equipo. Olvidar una borra su medición y su curva.").arg(cuantas);
}

// Zero gives "Todas conectadas", also when no output is known at all. With three known and two
// connected the count is 1, so the caption is "Conocidas" and pieDeSalidas says "1 sin conectar".
QString VistaDeAjustes::rotuloDeSalidas(std::size_t sinConectar) {
    return sinConectar > 0 ? tr("Conocidas") : tr("Todas conectadas");
}

QString VistaDeAjustes::pieDeSalidas(std::size_t sinConectar) {
    return sinConectar > 0 ? tr("%1 sin conectar · se agregan solas al conectarlas").arg(sinConectar)
                           : tr("Las nuevas se agregan solas al conectarlas.");
}

// Without a system object the output is treated like one whose volume can be set, so the
// fixed-level text appears just when a live system reports it.
QString VistaDeAjustes::detalleDeTeclasDeVolumen() const {
    const Sistema* s = facade_.sistema();
    return s != nullptr && !s->salidas().puedeAjustarVolumen()
               ? tr("Esta salida reporta nivel fijo. Con esto, las teclas mueven el volumen de Zunar.")
               : tr("En esta salida funcionan solas: Zunar no se mete.");
}

// The setting is saved before the callback runs, so whoever reads it there finds the new value.
// The callback may be unset, and calling an empty std::function would throw.
void VistaDeAjustes::fijarTeclasDeVolumen(bool activas) {
    facade_.almacen().fijarTeclasDeVolumen(activas);
    if (facade_.alCambiarDeSalida) facade_.alCambiarDeSalida();
}

// Makes the fixed frame once and leaves the changing parts to refrescar, which runs once before
// the page is returned and then on typing, on store changes and on facade changes.
QWidget* VistaDeAjustes::salidas() {
    Almacen& almacen = facade_.almacen();
    auto* pagina = new QWidget;
    auto* columna = new QVBoxLayout(pagina);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(14);

    auto* cabeza = new QHBoxLayout;
    cabeza->setSpacing(12);
    QWidget* encabezadoDeLaPagina = encabezado(tr("Salidas"), encabezadoDeSalidas(almacen.salidasConocidas().size()));
    cabeza->addWidget(encabezadoDeLaPagina, 1);
    // The field has no setter; typing arrives through the textChanged connection below. Its getter
    // reads estado_, so a search outlives the page and is there again when the page is rebuilt.
    auto* buscar = new EqCampo(tr("Buscar salida…"), Icono::search, false, false,
                               Atadura<QString>{[this] { return estado_.buscarSalida; }, nullptr});
    buscar->setObjectName(QStringLiteral("buscarSalida"));
    buscar->setFixedWidth(180);
    cabeza->addWidget(buscar, 0, Qt::AlignVCenter);
    columna->addLayout(cabeza);

    auto* teclas = new EqToggle(
        Atadura<bool>{[&almacen] { return almacen.teclasDeVolumen(); }, [this](bool v) { fijarTeclasDeVolumen(v); }},
        tr("Devolver las teclas de volumen"), true);
    teclas->setObjectName(QStringLiteral("interruptorDeTeclasDeVolumen"));
    QWidget* filaTeclas = fila(tr("Devolverlas donde Linux las apaga"), detalleDeTeclasDeVolumen(), true, teclas);
    columna->addWidget(grupo(tr("Teclas de volumen"), {filaTeclas}));

    // The list block: caption, then a panel with the scrolling rows, stretched to the bottom.
    auto* bloque = new QVBoxLayout;
    bloque->setSpacing(6);
    // The zero is a placeholder, here and in the footer. The first refrescar() puts in the real
    // texts before the page is returned.
    QWidget* rotulo = linea(rotuloDeSalidas(0).toUpper(), VistaDeAjustes::fuenteDeRotulo(), Fichas::texto3);
    rotulo->setObjectName(QStringLiteral("rotuloDeSalidas"));
    auto* filaDelRotulo = new QHBoxLayout;
    filaDelRotulo->setContentsMargins(2, 0, 0, 0);
    filaDelRotulo->addWidget(rotulo);
    filaDelRotulo->addStretch(1);
    bloque->addLayout(filaDelRotulo);
    auto* desplazamiento = new QScrollArea;
    desplazamiento->setObjectName(QStringLiteral("listaDeSalidas"));
    desplazamiento->setWidgetResizable(true);
    desplazamiento->setFrameShape(QFrame::NoFrame);
    desplazamiento->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    desplazamiento->viewport()->setAutoFillBackground(false);
    auto* panel = new EqPanel(false, 10, desplazamiento, pagina);
    bloque->addWidget(panel, 1);
    columna->addLayout(bloque, 1);
    QWidget* pie = linea(pieDeSalidas(0), Fichas::Tipo::texto(11.5), Fichas::texto3);
    pie->setObjectName(QStringLiteral("pieDeSalidas"));
    columna->addWidget(pie);

    // Everything but the search field is made again from the store and the controller.
    auto refrescar = [this, &almacen, encabezadoDeLaPagina, rotulo, desplazamiento, pie, filaTeclas, teclas] {
        const auto todas = salidasVistas();
        // Counted over all the outputs and not over the filtered ones, so the caption and the
        // footer do not change while a search is typed.
        const auto sinConectar = static_cast<std::size_t>(
            std::count_if(todas.begin(), todas.end(), [](const auto& s) { return !s.conectada; }));
        for (QWidget* w : encabezadoDeLaPagina->findChildren<QWidget*>())
            if (w->objectName() == QStringLiteral("detalleDelEncabezado"))
                fijarTexto(w, encabezadoDeSalidas(almacen.salidasConocidas().size()));
        fijarTexto(rotulo, rotuloDeSalidas(sinConectar).toUpper());
        fijarTexto(pie, pieDeSalidas(sinConectar));
        fijarDetalle(filaTeclas, detalleDeTeclasDeVolumen());
        // The switch reads its value from the store when asked, so a repaint is enough to show a
        // setting that was changed elsewhere.
        teclas->update();

        auto* lista = new QWidget;
        lista->setObjectName(QStringLiteral("filasDeSalidas"));
        lista->setAutoFillBackground(false);
        auto* filas = new QVBoxLayout(lista);
        filas->setContentsMargins(0, 0, 0, 0);
        filas->setSpacing(0);
        const auto vistas = filtrarSalidas(todas, estado_.buscarSalida);
        if (vistas.empty()) {
            QWidget* vacia = linea(textoSinSalidas(estado_.buscarSalida), Fichas::Tipo::texto(12), Fichas::texto3);
            vacia->setObjectName(QStringLiteral("sinSalidas"));
            vacia->setFixedHeight(44);
            filas->addWidget(vacia, 0, Qt::AlignHCenter);
        }
        for (std::size_t i = 0; i < vistas.size(); ++i) {
            // The line goes before each row except the first, so three rows get two lines and none
            // is left at the end.
            if (i > 0) filas->addWidget(new EqFilete(lista));
            filas->addWidget(filaSalida(vistas[i]));
        }
        filas->addStretch(1);
        // takeWidget hands the old list back to be deleted, and gives null on the first run, which
        // delete accepts. The old rows are gone at once, so nothing called from inside a row may
        // get here directly.
        delete desplazamiento->takeWidget();
        desplazamiento->setWidget(lista);
        // QScrollArea::setWidget turns the background fill on for the widget it receives, so it
        // has to be turned off again after that call.
        lista->setAutoFillBackground(false);  // the panel shows through
    };
    refrescar();
    // The state is written first, because refrescar reads the search from there and not from the
    // field.
    connect(buscar->editor(), &QLineEdit::textChanged, pagina, [this, refrescar](const QString& t) {
        estado_.buscarSalida = t;
        refrescar();
    });
    // These are the properties the page shows: the known outputs, the two sources of the text on
    // how each is equalized, and the volume keys switch. Other changes in the store do not rebuild
    // the list.
    connect(&almacen, &Almacen::cambio, pagina, [refrescar](Almacen::Propiedad p) {
        if (p == Almacen::Propiedad::salidasConocidas || p == Almacen::Propiedad::curvasPorAparato ||
            p == Almacen::Propiedad::audifonos || p == Almacen::Propiedad::teclasDeVolumen)
            refrescar();
    });
    // The current output decides which row is active, and the list of outputs decides which are
    // connected.
    connect(&facade_, &ZunarFacade::cambio, pagina, [refrescar](ZunarFacade::Campo c) {
        if (c == ZunarFacade::Campo::salida || c == ZunarFacade::Campo::listaDeSalidas) refrescar();
    });
    return pagina;
}

// Builds one row. Icon, name, class and state have fixed widths and the equalization text takes
// the rest, so the columns line up from row to row. Widths, margins and gaps use 382 px, which
// leaves 218 px for that text in a 600 px row.
QWidget* VistaDeAjustes::filaSalida(const SalidaVista& s) {
    auto* f = new QWidget;
    f->setObjectName(QStringLiteral("filaDeSalida"));
    f->setAccessibleName(QString::fromStdString(s.nombre));
    f->setFixedHeight(40);
    auto* fila = new QHBoxLayout(f);
    fila->setContentsMargins(14, 0, 14, 0);
    fila->setSpacing(12);
    fila->addWidget(new IconoDeSalida(s.icono, s.conectada ? Fichas::texto2 : Fichas::texto3, f), 0, Qt::AlignVCenter);
    QWidget* nombre = linea(QString::fromStdString(s.nombre), Fichas::Tipo::texto(12.5, Fichas::Tipo::Peso::semi),
                            s.conectada ? Fichas::texto : Fichas::texto2, true);
    nombre->setObjectName(QStringLiteral("nombreDeSalida"));
    nombre->setFixedWidth(150);
    nombre->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    fila->addWidget(nombre, 0, Qt::AlignVCenter);
    QWidget* como = linea(s.como, Fichas::Tipo::texto(12), Fichas::texto2, true);
    como->setObjectName(QStringLiteral("comoSeEcualiza"));
    fila->addWidget(como, 1, Qt::AlignVCenter);
    auto* clase = new EqCap({QString::fromStdString(s.conexion)}, f);
    clase->setAccessibleName(QString::fromStdString(s.conexion).toUpper());
    // The stretch in front pushes the cap to the right edge of its 72 px box, whatever the length
    // of its text. The state column does the same.
    auto* columnaClase = new QHBoxLayout;
    columnaClase->addStretch(1);
    columnaClase->addWidget(clase);
    auto* cajaClase = new QWidget(f);
    cajaClase->setFixedWidth(72);
    cajaClase->setLayout(columnaClase);
    columnaClase->setContentsMargins(0, 0, 0, 0);
    fila->addWidget(cajaClase, 0, Qt::AlignVCenter);
    auto* estadoDeLaFila = new QWidget(f);
    estadoDeLaFila->setFixedWidth(70);
    auto* columnaEstado = new QHBoxLayout(estadoDeLaFila);
    columnaEstado->setContentsMargins(0, 0, 0, 0);
    columnaEstado->addStretch(1);
    // The output in use shows its state instead of the link, so it cannot be forgotten from here.
    if (s.activa) {
        QWidget* activa = etiquetaDeEstado({EqLed::Tono::acento, tr("activa"), Fichas::acento()});
        activa->setObjectName(QStringLiteral("salidaActiva"));
        columnaEstado->addWidget(activa);
    } else {
        // The id is copied because s belongs to a list that is local to refrescar and is gone by
        // the time of a click. The queued call has the store as context, so it does not depend on
        // the row that started it.
        const std::string id = s.id;
        Almacen* almacen = &facade_.almacen();
        auto* olvidar = new EqEnlace({tr("Olvidar"), Fichas::texto2, Fichas::texto, 12}, [almacen, id] {
            // Later: the row goes away with the list it lives in.
            QMetaObject::invokeMethod(
                almacen, [almacen, id] { almacen->olvidar(id); }, Qt::QueuedConnection);
        });
        olvidar->setObjectName(QStringLiteral("olvidarSalida"));
        olvidar->setAccessibleName(tr("Olvidar"));
        columnaEstado->addWidget(olvidar);
    }
    fila->addWidget(estadoDeLaFila, 0, Qt::AlignVCenter);
    return f;
}

}  // namespace zunar
