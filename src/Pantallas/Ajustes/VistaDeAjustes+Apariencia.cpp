// The Appearance page: theme, accent colour, the status icon's style, the profile notice and the
// spectrum ridge. Nothing here changes the sound, so nothing is pushed.
#include "Negocio/Almacen/Almacen.h"
#include "Negocio/Apariencia.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Pantallas/Ajustes/VistaDeAjustes.h"
#include "SistemaDeDiseno/EqSegmento.h"
#include "SistemaDeDiseno/EqToggle.h"
#include "SistemaDeDiseno/Fichas.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace zunar {

namespace {

// One accent swatch: an 18 pt dot in the palette's dark colour, ringed while chosen.
class MuestraDeAcento : public QAbstractButton {
public:
    // The swatch keeps a reference to apariencia, so that object must outlive it. posicion indexes
    // Apariencia::muestras without a check here, so it must be between 0 and the palette's size
    // minus one, as the loop in aparienciaPanel() guarantees.
    MuestraDeAcento(Apariencia& apariencia, int posicion, QWidget* padre = nullptr)
        : QAbstractButton(padre), apariencia_(apariencia), posicion_(posicion) {
        const auto& m = Apariencia::muestras[static_cast<std::size_t>(posicion)];
        setObjectName(QStringLiteral("muestraDeAcento-%1").arg(posicion));
        // The name is passed with its explicit length, so the conversion does not look for a
        // terminating zero.
        setAccessibleName(QString::fromUtf8(m.nombre.data(), static_cast<qsizetype>(m.nombre.size())));
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        setFixedSize(26, 26);  // the hit area: 4 pt round the dot
        // The click only writes the choice. The rings move when the page's connection to
        // Apariencia::cambio repaints the swatches.
        connect(this, &QAbstractButton::clicked, this, [this] { apariencia_.fijarMuestra(posicion_); });
    }
    // Asked of Apariencia at each paint instead of being stored here, so two swatches can't both
    // claim to be the chosen one.
    bool elegida() const { return apariencia_.muestra() == posicion_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QPointF centro = QRectF(rect()).center();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgb(Apariencia::muestras[static_cast<std::size_t>(posicion_)].oscuro));
        p.drawEllipse(centro, 9, 9);
        if (!elegida()) return;
        p.setBrush(Qt::NoBrush);
        // A 2-wide pen on radius 11 covers radii 10 to 12. That leaves a gap of 1 around the dot
        // of radius 9, and 1 more before the widget's edge at 13.
        p.setPen(QPen(Fichas::texto.en(this), 2));
        p.drawEllipse(centro, 11, 11);  // inside the 24 pt circle
    }

private:
    Apariencia& apariencia_;
    int posicion_;
};

}  // namespace

// Turns the stored icon name into a segment position by linear search. A name that is not in
// kIconosDeBarra gives 0, so the control shows its first segment instead of failing.
int VistaDeAjustes::indiceDeIconoDeBarra(const std::string& icono) {
    for (std::size_t i = 0; i < kIconosDeBarra.size(); ++i)
        if (icono == kIconosDeBarra[i]) return static_cast<int>(i);
    return 0;
}

// Builds the page without a parent, so the caller takes it over. The controls hold references to
// the Almacen and its Apariencia, which therefore have to live longer than the page.
QWidget* VistaDeAjustes::aparienciaPanel() {
    Almacen& almacen = facade_.almacen();
    Apariencia& apariencia = almacen.apariencia();
    auto* pagina = new QWidget;
    auto* columna = new QVBoxLayout(pagina);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(14);
    columna->addWidget(encabezado(tr("Apariencia"), tr("Cómo se ve Zunar. Nada de aquí cambia el sonido.")));

    // Reading casts the enum to a segment index and writing goes through this array, so the enum's
    // values, the array and the three labels must keep the same order. Being static, the array
    // needs no capture and is still there when the setter runs later.
    static constexpr Apariencia::Tema kTemas[] = {Apariencia::Tema::sistema, Apariencia::Tema::claro,
                                           Apariencia::Tema::oscuro};
    auto* tema = new EqSegmento({tr("Sistema"), tr("Claro"), tr("Oscuro")},
                                Atadura<int>{[&apariencia] { return static_cast<int>(apariencia.tema()); },
                                             [&apariencia](int i) { apariencia.fijarTema(kTemas[i]); }},
                                false, true);
    tema->setObjectName(QStringLiteral("segmentoDeTema"));
    auto* muestras = new QWidget;
    muestras->setObjectName(QStringLiteral("muestrasDeAcento"));
    auto* filaDeMuestras = new QHBoxLayout(muestras);
    filaDeMuestras->setContentsMargins(0, 0, 0, 0);
    filaDeMuestras->setSpacing(0);  // the 4 pt hit margins on each side make the 8 pt between dots
    // The loop index becomes the swatch's posicion, so the dots stand in the palette's order.
    for (int i = 0; i < static_cast<int>(Apariencia::muestras.size()); ++i)
        filaDeMuestras->addWidget(new MuestraDeAcento(apariencia, i, muestras));
    columna->addWidget(grupo(
        tr("Tema"),
        {fila(tr("Aspecto"), tr("Sigue al sistema por defecto"), true, tema),
         fila(tr("Color de acento"), tr("Recolorea toda la app, también el icono de la barra"), false, muestras)}));

    // This setting is stored as a string, not an enum: reading looks up its position and writing
    // picks the string at the clicked position. The labels must follow the order of
    // kIconosDeBarra.
    auto* icono = new EqSegmento(
        {tr("Curva"), tr("Perfil"), tr("Marca")},
        Atadura<int>{[&almacen] { return indiceDeIconoDeBarra(almacen.iconoDeBarra()); },
                     [&almacen](int i) { almacen.fijarIconoDeBarra(kIconosDeBarra[static_cast<std::size_t>(i)]); }},
        false, true);
    icono->setObjectName(QStringLiteral("segmentoDeIcono"));
    auto* aviso = new EqToggle(Atadura<bool>{[&almacen] { return almacen.avisoAlCambiar(); },
                                             [&almacen](bool v) { almacen.fijarAvisoAlCambiar(v); }},
                               tr("Aviso al cambiar de perfil"), true);
    aviso->setObjectName(QStringLiteral("interruptorDeAviso"));
    columna->addWidget(
        grupo(tr("Panel"),
              {fila(tr("Icono de la barra"), tr("La curva que suena, la inicial del perfil, o la marca"), true, icono),
               fila(tr("Aviso al cambiar de perfil"), tr("Tres segundos, con Deshacer"), false, aviso)}));

    // The same arrangement as kTemas: the enum's values, this array and the labels have to change
    // together.
    static constexpr Apariencia::Cordillera kCordilleras[] = {Apariencia::Cordillera::apagada, Apariencia::Cordillera::suave,
                                                       Apariencia::Cordillera::viva};
    auto* cordillera = new EqSegmento(
        {tr("Apagada"), tr("Suave"), tr("Viva")},
        Atadura<int>{[&apariencia] { return static_cast<int>(apariencia.cordillera()); },
                     [&apariencia](int i) { apariencia.fijarCordillera(kCordilleras[i]); }},
        false, true);
    cordillera->setObjectName(QStringLiteral("segmentoDeCordillera"));
    columna->addWidget(grupo(
        tr("Ecualizador"),
        {fila(tr("Cordillera"), tr("El espectro de los últimos segundos detrás de la curva"), true, cordillera)}));
    // The stretch takes the spare height, so the groups stay together at the top of a tall window.
    columna->addStretch(1);

    // Swatches and segments read their values when painted.
    auto repintar = [pagina] {
        // findChildren searches the whole tree below the page, so controls nested in rows and
        // cards are reached too. update() only schedules a paint and leaves the layout alone.
        for (QWidget* w : pagina->findChildren<QWidget*>()) w->update();
    };
    // The page is the context object of both connections, so they end with it and the captured
    // pointer is not used after its deletion.
    connect(&apariencia, &Apariencia::cambio, pagina, repintar);
    connect(&almacen, &Almacen::cambio, pagina, [repintar](Almacen::Propiedad p) {
        // Almacen announces other properties through the same signal. Only the two that this page
        // reads from it directly are worth a repaint.
        if (p == Almacen::Propiedad::iconoDeBarra || p == Almacen::Propiedad::avisoAlCambiar) repintar();
    });
    return pagina;
}

}  // namespace zunar
