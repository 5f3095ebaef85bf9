/*
 * Builds one sheet that shows the design system's small controls with fixed sample data.
 * `muestraDeAtomos` stacks rows in a vertical layout, and the helpers create the rows, the
 * constant bindings and the curves of fixed size. The controls are connected to no controller: the
 * bindings ignore writes and the buttons run empty functions. Adding a widget to a layout
 * installed on the sheet makes it the sheet's child, so the returned pointer owns the whole tree.
 * The portrait table renders the sheet under the name "atomos".
 */
#include "Herramientas/Retratos.h"
#include "Herramientas/Widget.h"
#include "SistemaDeDiseno/EqBadge.h"
#include "SistemaDeDiseno/EqBarras.h"
#include "SistemaDeDiseno/EqBoton.h"
#include "SistemaDeDiseno/EqCap.h"
#include "SistemaDeDiseno/EqCurva.h"
#include "SistemaDeDiseno/EqEspectro.h"
#include "SistemaDeDiseno/EqLed.h"
#include "SistemaDeDiseno/EqPerilla.h"
#include "SistemaDeDiseno/EqPill.h"
#include "SistemaDeDiseno/EqSegmento.h"
#include "SistemaDeDiseno/EqTile.h"
#include "SistemaDeDiseno/EqToggle.h"
#include "SistemaDeDiseno/Fichas.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <tuple>

namespace zunar::Retratos {

namespace {

// Looks the text up at run time in the "Retratos" context, so the literals in the tables below can
// stay plain character pointers.
QString textoDeAtomos(const char* texto) { return QCoreApplication::translate("Retratos", texto); }

// The sheet: `Fichas::ventana` behind its rows.
class HojaDeAtomos : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // The colour is resolved for this widget at each paint, so it follows an appearance set
        // after the sheet was built.
        p.fillRect(rect(), Fichas::ventana.en(this));
    }
};

// The column takes ownership of the row, and the returned pointer is only for filling it. Left
// alignment keeps the controls at their own size instead of stretching them across the sheet.
QHBoxLayout* filaDeAtomos(QVBoxLayout* columna, int espacio) {
    auto* fila = new QHBoxLayout;
    fila->setSpacing(espacio);
    fila->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    columna->addLayout(fila);
    return fila;
}

// A binding that reads a fixed value and discards writes, so using a control does not change what
// it shows. The value is captured by copy, since the binding outlives this call.
template <class T>
Atadura<T> constanteDeAtomos(T valor) {
    return {[valor] { return valor; }, [](T) {}};
}

// The curve comes back without a parent; the caller must add it to a layout, or nothing owns it.
EqCurva* curvaDeAtomos(EqCurva::Campos campos, QSize tamano) {
    auto* curva = new EqCurva(std::move(campos));
    curva->setFixedSize(tamano);
    return curva;
}

}  // namespace

std::unique_ptr<QWidget> muestraDeAtomos() {
    auto hoja = std::make_unique<HojaDeAtomos>();
    hoja->setObjectName(QStringLiteral("atomos"));
    // With margins of 26 on both sides, 700 leaves 648 for the rows, enough for the large curve's
    // 600.
    hoja->setFixedWidth(700);
    auto* columna = new QVBoxLayout(hoja.get());
    columna->setContentsMargins(26, 26, 26, 26);
    columna->setSpacing(16);

    auto* rotulo = new EqCap({textoDeAtomos("Rótulo de sección"), Fichas::texto3, 10, 0.16, true});
    rotulo->setObjectName(QStringLiteral("rotulo"));
    columna->addWidget(rotulo, 0, Qt::AlignLeft);

    auto* insignias = filaDeAtomos(columna, 8);
    // std::pair deduces a character pointer from each literal, which gives the entries one common
    // type and lets them form a list.
    for (const auto& [texto, tono] : {std::pair{"AUTO", EqBadge::Tono::acento}, std::pair{"A MANO", EqBadge::Tono::gris},
                                      std::pair{"MEDIDA", EqBadge::Tono::acento},
                                      std::pair{"APRENDIDA", EqBadge::Tono::ambar}}) {
        auto* insignia = new EqBadge(textoDeAtomos(texto), tono);
        insignia->setObjectName(QStringLiteral("insignia"));
        // The four badges share one object name, so the accessible name is what tells them apart.
        insignia->setAccessibleName(textoDeAtomos(texto));
        insignias->addWidget(insignia);
    }

    auto* pildora = filaDeAtomos(columna, 8);
    pildora->addWidget(new EqPill(EqPill::Tono::neutro, EqPill::Talla::m,
                                  {new EqLed(EqLed::Tono::acento), new QLabel(textoDeAtomos("Altavoz USB"))}));

    auto* botones = filaDeAtomos(columna, 8);
    using B = EqBoton;
    // The fields are given by position: text, icon, size, style. The first five have text and no
    // icon; the last has an icon and no text.
    const std::vector<B::Campos> camposDeBotones = {
        {textoDeAtomos("Talla M"), std::nullopt, B::Talla::m, B::Estilo::normal},
        {textoDeAtomos("Acento"), std::nullopt, B::Talla::m, B::Estilo::acento},
        {textoDeAtomos("Línea"), std::nullopt, B::Talla::m, B::Estilo::linea},
        {textoDeAtomos("Ámbar"), std::nullopt, B::Talla::m, B::Estilo::ambar},
        {textoDeAtomos("Talla S"), std::nullopt, B::Talla::s, B::Estilo::normal},
        {std::nullopt, Icono::gear, B::Talla::m, B::Estilo::oculto, std::nullopt, false, true},
    };
    for (const B::Campos& campos : camposDeBotones) {
        auto* boton = new EqBoton(campos, [] {});
        boton->setObjectName(QStringLiteral("boton"));
        botones->addWidget(boton);
    }

    auto* controles = filaDeAtomos(columna, 12);
    // The literal 0 makes this an integer binding, fixed on that index.
    auto* segmento = new EqSegmento({textoDeAtomos("10 bandas"), textoDeAtomos("Paramétrico")}, constanteDeAtomos(0),
                                    false, false);
    segmento->setObjectName(QStringLiteral("segmento"));
    controles->addWidget(segmento);
    // The same control in both states, each with its own constant binding.
    for (const auto& [valor, etiqueta] : {std::pair{true, "Encendido"}, std::pair{false, "Apagado"}}) {
        auto* interruptor = new EqToggle(constanteDeAtomos(valor), textoDeAtomos(etiqueta), true);
        interruptor->setObjectName(QStringLiteral("interruptor"));
        controles->addWidget(interruptor);
    }
    controles->addWidget(new EqTile(Icono::spk, true, false));
    controles->addWidget(new EqTile(Icono::hp, false, false));

    auto* iconos = new QGridLayout;
    iconos->setVerticalSpacing(12);
    // Twelve icons to a row: number 25 goes to row 25 / 12 = 2, column 25 % 12 = 1.
    int i = 0;
    for (const Icono icono : todosLosIconos()) {
        auto* celda = new IconoDeMuestra(icono, 18, Fichas::texto2);
        celda->setObjectName(QStringLiteral("icono"));
        iconos->addWidget(celda, i / 12, i % 12, Qt::AlignCenter);
        ++i;
    }
    // Equal stretch spreads the twelve columns evenly over the width, also when the last row is
    // not full.
    for (int c = 0; c < 12; ++c) iconos->setColumnStretch(c, 1);
    columna->addLayout(iconos);

    const EqCurva::Campos chica = Widget::curvaChica(Perfil::voz().ganancias());
    auto* curvaChica = curvaDeAtomos(chica, QSize(112, 44));
    curvaChica->setObjectName(QStringLiteral("curvaChica"));
    columna->addWidget(curvaChica, 0, Qt::AlignLeft);
    // A copy of the small curve's fields with some replaced, so both drawings show the same gains
    // and differ only in presentation.
    EqCurva::Campos grande = chica;
    grande.rango = 12;
    grande.pad = QPointF(40, 26);
    grande.rejilla = true;
    grande.puntos = true;
    grande.radioPunto = 4.5;
    grande.activo = 6;
    grande.cordillera = 9;
    grande.grosor = 2;
    auto* curvaGrande = curvaDeAtomos(grande, QSize(600, 220));
    curvaGrande->setObjectName(QStringLiteral("curvaGrande"));
    columna->addWidget(curvaGrande, 0, Qt::AlignLeft);

    auto* perillas = filaDeAtomos(columna, 16);
    // One enabled and one disabled knob; the third value of each tuple is the disabled flag.
    for (const auto& [valor, etiqueta, apagada] :
         {std::tuple{0.62, "Volumen", false}, std::tuple{0.38, "Margen", true}}) {
        auto* perilla = new EqPerilla(constanteDeAtomos(valor), apagada, 56, textoDeAtomos(etiqueta));
        perilla->setObjectName(QStringLiteral("perilla"));
        perillas->addWidget(perilla);
    }
    // The spectrum and the bars get fixed sizes, so their room does not depend on what they report
    // as a size hint.
    auto* espectro = new EqEspectro(40, 11, false);
    espectro->setFixedSize(220, 80);
    perillas->addWidget(espectro);
    auto* barras = new EqBarras(40, 3, 0.55, 0.5);
    barras->setFixedSize(220, 60);
    perillas->addWidget(barras);
    // Converts to a pointer to QWidget; its virtual destructor still destroys the sheet as its
    // real type.
    return hoja;
}

}  // namespace zunar::Retratos
