// The filter editor: a type, three typed values, read and limited only on confirmation.
#include "Pantallas/Hojas/VistaDeHoja.h"

#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "SistemaDeDiseno/EqSegmento.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>

#include <cctype>
#include <clocale>
#include <cmath>
#include <cstdlib>

namespace zunar {

// Turns a filter into the three texts the editor shows. The frequency loses its decimals from 1000
// Hz on or when it is whole: 1234.6 reads "1235", 100 reads "100" and 62.5 keeps "62.5". Gain has
// one decimal and Q two.
VistaDeHoja::TextosDeFiltro VistaDeHoja::textosDe(const Filtro& filtro) {
    const bool entero = filtro.hz >= 1000 || filtro.hz == std::floor(filtro.hz);
    // QString::number writes with a point whatever the locale; std::round takes halves away from zero.
    return {entero ? QString::number(std::round(filtro.hz), 'f', 0) : QString::number(filtro.hz, 'f', 1),
            QString::number(filtro.dB, 'f', 1), QString::number(filtro.q, 'f', 2)};
}

// Returns the number only if the whole text is one. A decimal comma and the typographic minus sign
// (U+2212) are accepted, so " −3,5 " gives -3.5. As every comma becomes a point, "1,000.5" turns
// into "1.000.5" and is refused.
std::optional<double> VistaDeHoja::leerNumero(const QString& texto) {
    QString t = texto;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    t.replace(QChar(0x2212), QLatin1Char('-'));
    qsizetype desde = 0;
    qsizetype hasta = t.size();
    const auto blanco = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (desde < hasta && blanco(t[desde])) ++desde;
    while (hasta > desde && blanco(t[hasta - 1])) --hasta;
    const QByteArray crudo = t.mid(desde, hasta - desde).toUtf8();
    // strtod would skip other white space itself; the text must be the number and nothing else.
    if (crudo.isEmpty() || std::isspace(static_cast<unsigned char>(crudo.front())) != 0) return std::nullopt;
    // The C locale's reading, so a German desktop reads "1.5" as one and a half too.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
    char* fin = nullptr;
    const double v = strtod_l(crudo.constData(), &fin, c);
    // strtod stops at the first character it cannot use, so "100 Hz" ends early and is refused.
    // "nan" is refused apart, because it parses in full; an infinity does pass and is left to the
    // limits applied in leido().
    if (fin != crudo.constData() + crudo.size() || std::isnan(v)) return std::nullopt;
    return v;
}

// A text that cannot be read leaves the base's value: "abc" over 1000 Hz keeps 1000. Limits are
// applied once, at the end, on the complete filter.
Filtro VistaDeHoja::leido(Filtro base, const TextosDeFiltro& textos) {
    if (const auto v = leerNumero(textos.hz)) base.hz = *v;
    if (const auto v = leerNumero(textos.dB)) base.dB = *v;
    if (const auto v = leerNumero(textos.q)) base.q = *v;
    // The gain text survives a change to a type without gain, so its number is dropped here and
    // not stored with the filter.
    if (!Filtro::conGanancia(base.tipo)) base.dB = 0;
    return base.acotado();
}

// Fills the state the editor works on: the stored filter when editing, or a new one with its own
// id and a Q of 1. The texts are derived last, from whichever filter was settled on.
void VistaDeHoja::cargarElFiltro() {
    std::optional<Filtro> existente;
    if (cual_.tipo == Hoja::Cual::Tipo::editarFiltro && facade_ && cual_.id) existente = facade_->filtro(*cual_.id);
    if (existente) {
        filtroEnEdicion_ = *existente;
    } else {
        filtroEnEdicion_ = Filtro{};
        filtroEnEdicion_.id = Uuid::aleatorio();
        filtroEnEdicion_.q = 1.0;
    }
    textosDeFiltro_ = textosDe(filtroEnEdicion_);
}

void VistaDeHoja::guardarElFiltro() {
    if (facade_) {
        // The only step that turns the typed texts into numbers. Until now they were free text, so
        // half-typed values such as "-" never reached the controller.
        const Filtro f = leido(filtroEnEdicion_, textosDeFiltro_);
        if (cual_.tipo == Hoja::Cual::Tipo::editarFiltro)
            facade_->actualizar(f);
        else
            facade_->agregar(f);
    }
    // The sheet is confirmed even without a controller; the test is there because calling an empty
    // std::function throws.
    if (confirmar_) confirmar_();
}

void VistaDeHoja::filtro(bool nuevo) {
    columna_->addWidget(
        titulo(nuevo ? tr("Nuevo filtro") : tr("Editar filtro"),
               tr("Va encima de las 32 bandas. Arrastra su tirador para moverlo; la rueda cambia la Q.")));

    std::vector<QString> nombres;
    nombres.reserve(Filtro::tipos.size());
    for (Filtro::Tipo t : Filtro::tipos) nombres.push_back(QString::fromStdString(Filtro::nombre(t)));
    // A new type only changes which fields take text; what is typed stays.
    Atadura<int> elegido{[this] { return Filtro::codigo(filtroEnEdicion_.tipo); },
                         [this](int i) {
                             if (i < 0 || i >= static_cast<int>(Filtro::tipos.size())) return;
                             filtroEnEdicion_.tipo = Filtro::tipos[static_cast<std::size_t>(i)];
                             // The rebuild is what switches the gain field on or off for the new
                             // type.
                             rehacer();
                         }};
    auto* segmento = new EqSegmento(nombres, elegido, true, false);
    segmento->setObjectName(QStringLiteral("tipo"));
    columna_->addWidget(conRotulo(tr("Tipo"), segmento));

    auto* valores = new QWidget;
    auto* fila = new QHBoxLayout(valores);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(10);
    // The fields write straight into textosDeFiltro_ through these pointers. Being a member, it
    // outlives a rebuild, which is why typed text is not lost with the old fields.
    fila->addWidget(campoNumerico(tr("Frecuencia (Hz)"), &textosDeFiltro_.hz, false, QStringLiteral("hz")), 1,
                    Qt::AlignTop);
    fila->addWidget(campoNumerico(tr("Ganancia (dB)"), &textosDeFiltro_.dB,
                                  !Filtro::conGanancia(filtroEnEdicion_.tipo), QStringLiteral("dB")),
                    1, Qt::AlignTop);
    fila->addWidget(campoNumerico(tr("Q"), &textosDeFiltro_.q, false, QStringLiteral("q")), 1, Qt::AlignTop);
    columna_->addWidget(valores);

    columna_->addWidget(pie(nuevo ? tr("Agregar") : tr("Guardar"), false, [this] { guardarElFiltro(); }));
}

// Switching a field off leaves the text behind its pointer untouched, so going back to a type with
// gain brings the typed value back.
QWidget* VistaDeHoja::campoNumerico(const QString& rotulo, QString* texto, bool apagado, const QString& nombre) {
    // Off: "—", nothing typed shows or can be typed, at half opacity.
    QWidget* campo = campoDeTexto(apagado ? QStringLiteral("—") : rotulo, texto, !apagado && facade_, nombre);
    if (apagado) {
        campo->setEnabled(false);
        auto* velo = new QGraphicsOpacityEffect(campo);
        velo->setOpacity(0.5);
        // The field takes ownership of the effect and fades as a whole. The label is added
        // afterwards, outside it, and keeps its full strength.
        campo->setGraphicsEffect(velo);
    }
    return conRotulo(rotulo, campo);
}

}  // namespace zunar
