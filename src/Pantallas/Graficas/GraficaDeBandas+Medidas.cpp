// The band graph's sizes and values: band width, heights and offsets, the texts and colours of its
// faders and readout, and where each band, point, visor and label lies.
#include "Pantallas/Graficas/GraficaDeBandas+Mandos.h"

namespace zunar {

// Without a chosen width, a band takes an even share of the view, up to 96, or the base width when
// that share is smaller, and then the strip scrolls. With 32 bands, a view of 1600 gives 50 each;
// one of 1000 would give 31.25, so each takes 44 and the strip is 1408 long. The test !(elegido >
// 0) also sends NaN this way.
double GraficaDeBandas::anchoBanda(double anchoVisible, double elegido, bool compacta) {
    const double c = compacta ? 34 : 44;
    const double v = anchoVisible / Banda::cuantas;
    if (!(elegido > 0)) return v > c ? std::min(v, 96.0) : c;
    // A chosen width may shrink until all bands fit, but not below 16: a view of 1000 lets it go
    // down to 31.25, one of 400 to 16.
    const double piso = std::min(std::max(v, 16.0), c);
    return std::min(std::max(elegido, piso), 96.0);
}

// Splits the height between canvas and faders, keeping 10 free. A height of 500 with 150 chosen
// gives a strip of 150 (its ceiling is 250), a canvas of 340 and a track of 38 + 56 = 94. Compact
// graphs ignore the choice.
GraficaDeBandas::Alturas GraficaDeBandas::alturas(double alto, double elegido, bool compacta) {
    if (!std::isfinite(elegido)) elegido = kAltoBaseDeBandas;
    const double base = compacta ? 78 : kAltoBaseDeBandas;
    const double elegida = compacta ? 78 : elegido;
    Alturas a;
    a.tope = std::max(base, std::floor(alto / 2));
    a.tira = std::min(a.tope, std::max(base, elegida));
    a.lienzo = std::max(alto - 10 - a.tira, 60.0);
    a.pista = compacta ? 34 : std::max(elegido - kAltoBaseDeBandas, 0.0) + kPistaBaseDeBandas;
    return a;
}

// The strip's x that puts the active band mid-view without baring either end. Bands of 44 in a
// view of 1000, with band 20 active: its centre is 902, less 500 is 402, under the limit of 408,
// so the strip goes to -402. A strip that fits stays at 0.
double GraficaDeBandas::corrimiento(double anchoDeBanda, int activa, double anchoVisible) {
    const double tira = Banda::cuantas * anchoDeBanda;
    return -std::max(0.0,
                     std::min(tira - anchoVisible, std::max(anchoDeBanda * (activa + 0.5) - anchoVisible / 2, 0.0)));
}

double GraficaDeBandas::gananciaDe(const std::vector<double>& ganancias, int i) {
    if (ganancias.empty()) return 0;
    // The index is limited before the size check: one out of range reads as the nearest end band,
    // and a band missing from a short list gives 0.
    const auto k = static_cast<std::size_t>(std::clamp(i, 0, Banda::cuantas - 1));
    return k < ganancias.size() ? ganancias[k] : 0.0;
}

QString GraficaDeBandas::textoDeNivelador(double g) {
    return g > 0 ? QString::asprintf("+%.1f", g) : QString::asprintf("%.1f", g);
}

GraficaDeBandas::Valores GraficaDeBandas::valoresPara(double ancho, bool activo) {
    // The widest value, with a point to spare on each side; the active band's heavier face decides
    // for both, so it never shows where its neighbours would not.
    const auto cabe = [](double tamano, double caja) {
        return LineaDeTexto{QStringLiteral("+12.0"), Fichas::Tipo::cifras(tamano, Fichas::Tipo::Peso::medio),
                            Fichas::texto3}
                   .tamano()
                   .width() <= caja - 2;
    };
    const auto peso = activo ? Fichas::Tipo::Peso::medio : Fichas::Tipo::Peso::regular;
    // Shrinks the text before skipping labels: the sizes from 10 down to 7.5 are tried for one
    // band's width, then for two, then for three.
    for (int cada = 1; cada <= 3; ++cada)
        for (double tamano = 10; tamano >= 7.5; tamano -= 0.5)
            if (cabe(tamano, cada * ancho)) return {cada, Fichas::Tipo::cifras(tamano, peso)};
    return {3, Fichas::Tipo::cifras(7.5, peso)};
}

QString GraficaDeBandas::textoDeLectura(double g) {
    return g > 0 ? QString::asprintf("+%.1f dB", g) : QString::asprintf("%.1f dB", g);
}

Color GraficaDeBandas::colorDeBanda(int i, bool apagada) { return FranjaDeZonas::colorDeBanda(i, apagada); }

double GraficaDeBandas::altoElegido() const {
    const double a = Preferencias::estandar().doble(kAltoDeNiveladores).value_or(kAltoBaseDeBandas);
    return std::isfinite(a) ? a : kAltoBaseDeBandas;
}

// 0 stands for no choice, which the static anchoBanda answers with its automatic width.
double GraficaDeBandas::anchoElegido() const { return Preferencias::estandar().doble(kAnchoDeBanda).value_or(0); }

void GraficaDeBandas::fijarAltoElegido(double alto) {
    if (alto == altoElegido()) return;
    Preferencias::estandar().fijarDoble(kAltoDeNiveladores, alto);
    colocar();
}

void GraficaDeBandas::fijarAnchoElegido(double ancho) {
    if (ancho == anchoElegido()) return;
    Preferencias::estandar().fijarDoble(kAnchoDeBanda, ancho);
    colocar();
}

double GraficaDeBandas::anchoBanda() const { return anchoBanda(width(), anchoElegido(), campos_.compacta); }

GraficaDeBandas::Alturas GraficaDeBandas::alturas() const { return alturas(height(), altoElegido(), campos_.compacta); }

bool GraficaDeBandas::conBarra() const {
    // The extra point absorbs rounding when the bands fill the view exactly. Before the graph has
    // a width, the strip counts as not fitting.
    return !Retratos::enCurso() && !(width() > 0 && Banda::cuantas * anchoBanda() <= width() + 1);
}

bool GraficaDeBandas::conMiniatura() const {
    // Not in portraits: the visor would show a scroll position the picture does not have.
    if (Retratos::enCurso()) return false;
    // A chosen width keeps the overview even when all bands fit; with the automatic width it goes
    // once nothing scrolls.
    return !(width() > 0 && Banda::cuantas * anchoBanda() <= width() + 1 && !(anchoElegido() > 0));
}

QPointF GraficaDeBandas::punto(int banda, double dB) const { return curva_->mapTo(this, curva_->centro(banda, dB)); }

QPointF GraficaDeBandas::pulgar(int banda, double dB) const {
    return niveladores_->mapTo(this, niveladores_->pulgar(banda, dB));
}

QRectF GraficaDeBandas::marcoDeMiniatura() const {
    const QSizeF caja = campos_.compacta ? QSizeF(132, 40) : QSizeF(150, 44);
    const double margen = campos_.compacta ? 10 : 12;
    return {width() - margen - caja.width(), alturas().lienzo - caja.height() - 10, caja.width(), caja.height()};
}

double GraficaDeBandas::largoDelVisor(double util, double fraccion) {
    return std::max(util * fraccion, kVisorMinimoDeBandas);
}

double GraficaDeBandas::visorLargo() const {
    return largoDelVisor(marcoDeMiniatura().width() - 8, desplazador_.fraccionVisible());
}

std::vector<QString> GraficaDeBandas::textosDeLectura() const {
    std::vector<QString> r;
    for (const auto& l : Sobre::filaDeLectura(*this)) r.push_back(l.texto);
    return r;
}

Color GraficaDeBandas::colorDeLectura() const { return Sobre::filaDeLectura(*this).back().color; }

double GraficaDeBandas::visorX() const {
    const double util = marcoDeMiniatura().width() - 8;
    // The visor travels over what its own length leaves free: with 142 usable, 100 long and
    // halfway, 4 + 42 * 0.5 = 25. At 1 its far end stops 4 short of the frame.
    return 4 + (util - visorLargo()) * visor_->valor();
}

int GraficaDeBandas::dibujosDeLoDeEncima() const { return sobreGuardado_->dibujos(); }

QRectF GraficaDeBandas::marcoDeLectura() const { return Sobre::marcoDeLectura(*this, Sobre::filaDeLectura(*this)); }

QRectF GraficaDeBandas::marcoDelJalador() const { return {0, alturas().lienzo - 5, static_cast<double>(width()), 14}; }

std::vector<std::pair<QString, double>> GraficaDeBandas::rotulosDeY() const {
    const double h = alturas().lienzo;
    const double medio = h / 2;
    // Matches Curva::centro at +rango, 0 and -rango: a canvas of 340 with a vertical pad of 20
    // gives 20, 170 and 320.
    const double mitad = (h - 2 * campos_.pad.y()) / 2;
    return PiezasDeGrafica::rotulosDeY(medio - mitad, medio, medio + mitad);
}

}  // namespace zunar
