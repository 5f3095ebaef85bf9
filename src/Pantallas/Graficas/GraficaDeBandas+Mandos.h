#pragma once
// The band graph's pieces around the canvas: the 32 faders, the dB labels and readout over the strip,
// the overview with its visor, and the handle that makes the faders taller.
#include "Pantallas/Graficas/GraficaDeBandas+Piezas.h"

namespace zunar {

// The 32 faders under the canvas, painted by one widget: value, track with fill and thumb, label.
class GraficaDeBandas::Niveladores : public QWidget {
public:
    static constexpr double kArriba = 10;
    static constexpr double kTexto = 12;
    static constexpr double kHueco = 6;

    explicit Niveladores(GraficaDeBandas& g, QWidget* padre) : QWidget(padre), g_(g) {
        setObjectName(QStringLiteral("niveladores"));
        setMouseTracking(true);
        for (int i = 0; i < Banda::cuantas; ++i) {
            encima_.push_back(std::make_unique<Transicion>(Fichas::Movimiento::color, this));
            activa_.push_back(std::make_unique<Transicion>(Fichas::Movimiento::color, this));
        }
    }

    // How far fader i has faded into its hovered look and into its active look (0…1).
    double encimaVista(int i) const { return encima_[static_cast<std::size_t>(i)]->valor(); }
    double activaVista(int i) const { return activa_[static_cast<std::size_t>(i)]->valor(); }

    double ancho() const { return g_.anchoBanda(); }
    double pista() const { return g_.alturas().pista; }
    double arribaDeLaPista() const { return kArriba + kTexto + kHueco; }
    // Where the thumb's centre sits in this widget for band i at g dB.
    QPointF pulgar(int i, double g) const {
        const double h = pista();
        const double s = std::clamp(g / g_.campos_.rango, -1.0, 1.0) * 0.5;
        return {ancho() * (i + 0.5), arribaDeLaPista() + h / 2 - s * h};
    }
    // The fader whose track (grown by 10 on every side) is under `p`.
    std::optional<int> pistaEn(QPointF p) const {
        const double w = ancho();
        if (w <= 0) return std::nullopt;
        const int i = static_cast<int>(std::floor(p.x() / w));
        if (i < 0 || i >= Banda::cuantas) return std::nullopt;
        const double y0 = arribaDeLaPista() - 10;
        if (p.y() < y0 || p.y() > arribaDeLaPista() + pista() + 10) return std::nullopt;
        return i;
    }

protected:
    void paintEvent(QPaintEvent* e) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const auto& c = g_.campos_;
        const double w = ancho();
        const double h = pista();
        const auto g = g_.ganancias();
        const int activa = g_.activa();
        p.fillRect(QRectF(0, 0, width(), 1), Fichas::filete.en(this));
        const int desde = std::max(0, static_cast<int>(e->rect().left() / w) - 1);
        const int hasta = std::min(Banda::cuantas - 1, static_cast<int>(e->rect().right() / w) + 1);
        seguirLosColores(activa);
        const Valores valores = valoresPara(w, false);
        const Valores delActivo = valoresPara(w, true);
        for (int i = desde; i <= hasta; ++i) {
            const double x0 = w * i;
            const double gi = gananciaDe(g, i);
            const bool activo = i == activa;
            // How far each column has faded into its hovered and its active look.
            const double e = encima_[static_cast<std::size_t>(i)]->valor();
            const double a = activa_[static_cast<std::size_t>(i)]->valor();
            const QColor banda = colorDeBanda(i, c.apagada).en(this);
            const auto hacia = [&](const Color& quieto, const Color& alPasar) {
                return mezclar(mezclar(quieto.en(this), alPasar.en(this), e), banda, a);
            };
            if ((i - activa) % valores.cada == 0)
                LineaDeTexto{textoDeNivelador(gi), (activo ? delActivo : valores).fuente,
                             comoColor(hacia(Fichas::texto3, Fichas::texto2))}
                    .pintar(p, QRectF(x0 + w / 2 - valores.cada * w / 2, kArriba, valores.cada * w, kTexto),
                            Qt::AlignCenter, this);
            const double top = arribaDeLaPista();
            QPainterPath riel;
            riel.addRoundedRect(QRectF(x0 + (w - 3) / 2, top, 3, h), 1.5, 1.5);
            p.fillPath(riel, mezclar(Fichas::control2.en(this), Fichas::texto3.conOpacidad(0.7).en(this), e));
            const double s = std::clamp(gi / c.rango, -1.0, 1.0) * 0.5;
            const double relleno = std::abs(s) * h;
            if (relleno > 0) {
                QPainterPath r;
                r.addRoundedRect(QRectF(x0 + (w - 3) / 2, s >= 0 ? top + h / 2 - s * h : top + h / 2, 3, relleno), 1.5,
                                 1.5);
                if (a > 0) p.strokePath(r, QPen(colorDeBanda(i, c.apagada).conOpacidad(0.3 * a).en(this), 3));
                p.fillPath(r, mezclar(Fichas::texto3.en(this), banda, a));
            }
            const QPointF centro = pulgar(i, gi);
            p.save();
            p.translate(centro);
            const double escala = 1 + 0.15 * e * (1 - a);
            p.scale(escala, escala);
            const QRectF cuerpo(-6.5, -2.5, 13, 5);
            QPainterPath forma;
            forma.addRoundedRect(cuerpo, 2, 2);
            const QColor sombra = mezclar(
                mezclar(Color::fijo(0x000000).conOpacidad(0.6).en(this), Fichas::texto.conOpacidad(0.45).en(this), e),
                colorDeBanda(i, c.apagada).conOpacidad(0.6).en(this), a);
            p.fillPath(forma.translated(0, 1), sombra);
            p.fillPath(forma, mezclar(Fichas::texto.en(this), banda, a));
            p.setClipPath(forma);
            p.fillRect(QRectF(-6.5, -2.5, 13, 1), QColor(255, 255, 255, 89));
            p.restore();
            LineaDeTexto{QString::fromStdString(Banda::rotulos()[static_cast<std::size_t>(i)]),
                         Fichas::Tipo::cifras(10, activo ? Fichas::Tipo::Peso::semi : Fichas::Tipo::Peso::regular),
                         comoColor(mezclar(Fichas::texto3.en(this), banda, a))}
                .pintar(p, QRectF(x0 - w, top + h + kHueco, 3 * w, kTexto), Qt::AlignCenter, this);
        }
    }

    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) return;
        const int columna = static_cast<int>(std::floor(e->position().x() / std::max(ancho(), 1.0)));
        if (columna < 0 || columna >= Banda::cuantas) return;
        columna_ = columna;
        const auto pista = pistaEn(e->position());
        if (!pista) return;
        desde_ = e->position().y();
        inicio_.reset();
        arrastrar(*pista, e->position().y());
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (desde_ && columna_) {
            arrastrar(*columna_, e->position().y());
            return;
        }
        pasar(pistaEn(e->position()));
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) return;
        const auto columna = columna_;
        columna_.reset();
        desde_.reset();
        inicio_.reset();
        if (columna) g_.elegir(*columna);
    }
    void leaveEvent(QEvent*) override { pasar(std::nullopt); }

private:
    // Hover and the active band fade over 0.22 s; the first frame and portraits show them at once.
    void seguirLosColores(int activa) {
        const bool yaMismo = !pintado_ || Retratos::enCurso();
        pintado_ = true;
        for (int i = 0; i < Banda::cuantas; ++i) {
            const auto k = static_cast<std::size_t>(i);
            const double e = g_.encimaDelNivelador_ == i && !g_.campos_.apagada ? 1 : 0;
            const double a = i == activa ? 1 : 0;
            for (const auto& [t, v] : {std::pair{encima_[k].get(), e}, std::pair{activa_[k].get(), a}}) {
                if (!yaMismo)
                    t->ir(v);
                else if (t->valor() != v)
                    t->saltar(v);
            }
        }
    }
    std::vector<std::unique_ptr<Transicion>> encima_;
    std::vector<std::unique_ptr<Transicion>> activa_;
    bool pintado_ = false;

    // The drag is relative: the whole track moves the gain by twice the range.
    void arrastrar(int i, double y) {
        const auto& c = g_.campos_;
        if (c.apagada) return;
        if (!inicio_ || inicio_->first != i) {
            inicio_ = std::make_pair(i, gananciaDe(g_.ganancias(), i));
            g_.elegir(i);
        }
        const double dB = inicio_->second - (y - *desde_) * (2 * c.rango / std::max(pista(), 1.0));
        if (y != *desde_) g_.mover(i, std::clamp(dB, -c.rango, c.rango));
    }
    void pasar(std::optional<int> i) {
        if (i == g_.encimaDelNivelador_) return;
        g_.encimaDelNivelador_ = i;
        g_.rueda_.banda = i;
        if (i && !g_.campos_.apagada)
            setCursor(Qt::SizeVerCursor);
        else
            unsetCursor();
        update();
    }

    GraficaDeBandas& g_;
    std::optional<int> columna_;
    std::optional<double> desde_;
    std::optional<std::pair<int, double>> inicio_;
};

// What lies over the strip and takes no clicks: the dB labels and the readout, painted by a
// `PiezasDeGrafica::Pintura`.
class GraficaDeBandas::Sobre {
public:
    // The dB labels' left edges, 6 pt in.
    static constexpr double kColumnaDeY = 6;

    // The live spectrum repaints strips of the graph many times a second: the labels and the
    // readout are kept as a picture, laid out and drawn again only when what they show changes.
    // The key is made of what the labels and the readout are computed from (heights, active band,
    // its gain, the switch, the language, the colours), not of the texts themselves: building those
    // every frame only to find them unchanged cost more than the copy. The fonts are fixed. The zone
    // captions' places come from the strip's offset and the sizes here, so those are the key too:
    // laying the captions out measures texts. Whether the overview shows is read as laid out: asking
    // the settings for it every frame cost more than the rest of the key.
    static void pintar(const GraficaDeBandas& g, QPainter& p, const QWidget* w) {
        const int i = std::clamp(g.activa(), 0, Banda::cuantas - 1);
        std::size_t firma = std::hash<int>{}(i);
        for (const double x :
             {g.lienzoColocado_, g.campos_.pad.x(), g.campos_.pad.y(), gananciaDe(g.ganancias(), i),
              static_cast<double>(g.lienzo_->mapTo(&g, QPoint()).x()), static_cast<double>(g.lienzo_->width()),
              static_cast<double>(g.width()), static_cast<double>(g.height()), g.miniatura()->isHidden() ? 0.0 : 1.0,
              g.campos_.compacta ? 1.0 : 0.0})
            mezclarEnHuella(firma, std::hash<double>{}(x));
        mezclarEnHuella(firma, qHash(g.rotuloDeLectura_));
        const auto aspecto = AspectoDeVentana::de(w);
        for (const Color& c : {Fichas::inset, Fichas::panel, Fichas::filete2, Fichas::texto3, Fichas::texto,
                               colorDeBanda(i, g.campos_.apagada)})
            mezclarEnHuella(firma, c.en(aspecto).rgba());
        g.sobreGuardado_->pintar(p, *w, firma, [&](QPainter& q) {
            const auto zonas = marcosDeZonas(g);
            const auto rotulos = g.rotulosDeY();
            const auto fila = filaDeLectura(g);
            q.setRenderHint(QPainter::Antialiasing);
            PiezasDeGrafica::pintarRotulosDeY(q, rotulos, kColumnaDeY, Qt::AlignLeft, w);
            PiezasDeGrafica::pintarLectura(q, marcoDeLectura(g, fila), fila, w);
            for (const auto& [zona, marco] : zonas) FranjaDeZonas::pintar(q, zona, marco, w);
        });
    }

    // The zone captions stay put while the strip scrolls under them: each stays within the part of
    // its zone in view, so a zone that begins off the left edge still shows its whole name.
    static std::vector<std::pair<Banda::Zona, QRectF>> marcosDeZonas(const GraficaDeBandas& g) {
        const double corrido = g.lienzo_->mapTo(&g, QPoint()).x();
        const QPointF pad = g.campos_.pad;
        const double paso = (g.lienzo_->width() - 2 * pad.x()) / (Banda::cuantas - 1);
        const auto rotulos = g.rotulosDeY();
        const auto& [mas12, y] = rotulos.front();
        const double izq =
            FranjaDeZonas::izquierdaLibre(PiezasDeGrafica::marcoDeRotuloDeY(mas12, y, kColumnaDeY, Qt::AlignLeft));
        // The readout and the overview lie over the canvas's foot; on a short canvas they reach its top.
        std::vector<QRectF> apartar = {marcoDeLectura(g, filaDeLectura(g))};
        if (g.conMiniatura()) apartar.push_back(g.marcoDeMiniatura());
        std::vector<std::pair<Banda::Zona, QRectF>> r;
        for (const auto& z : kZonasDeBandas) {
            const double x0 = corrido + pad.x() + z.primera * paso - paso / 2;
            const double x1 = corrido + pad.x() + z.ultima * paso + paso / 2;
            r.emplace_back(z.zona,
                           FranjaDeZonas::marcoALaVista(z.zona, x0, x1, izq, g.width(), apartar, g.lienzoColocado_));
        }
        return r;
    }

    static QRectF marcoDeLectura(const GraficaDeBandas& g, const std::vector<LineaDeTexto>& fila) {
        const QSizeF t = PiezasDeGrafica::tamanoDeLectura(fila);
        return {QPointF(12, g.alturas().lienzo - 16 - t.height()), t};
    }

    static std::vector<LineaDeTexto> filaDeLectura(const GraficaDeBandas& g) {
        const int i = std::clamp(g.activa(), 0, Banda::cuantas - 1);
        return PiezasDeGrafica::filaDeLectura(g.rotuloDeLectura_, QString::fromStdString(Banda::rotuloLargo(i)),
                                              textoDeLectura(gananciaDe(g.ganancias(), i)),
                                              colorDeBanda(i, g.campos_.apagada));
    }
};

// The overview: the whole curve, the visor over what the strip shows and its two handles.
class GraficaDeBandas::Miniatura : public QWidget {
public:
    explicit Miniatura(GraficaDeBandas& g, QWidget* padre) : QWidget(padre), g_(g) {
        setObjectName(QStringLiteral("miniatura"));
        setMouseTracking(true);
        guardada_.esTodoLoQuePinta(*this);
    }

    double util() const { return width() - 8; }
    // The handle under `p`: -1 left, +1 right, 0 none.
    int tiradorEn(QPointF p) const {
        if (p.y() < 0 || p.y() > 30) return 0;
        const double x = g_.visorX();
        const double largo = g_.visorLargo();
        if (p.x() >= x + largo - 10 && p.x() <= x + largo) return 1;
        if (p.x() >= x && p.x() <= x + 10) return -1;
        return 0;
    }

protected:
    // It lies over the canvas's foot, where the live ridges run: kept as a picture, drawn again
    // only when the curve, the visor or the colours change.
    void paintEvent(QPaintEvent*) override {
        std::size_t firma = std::hash<int>{}(static_cast<int>(AspectoDeVentana::de(this)));
        for (const double x : g_.gananciasVistas()) mezclarEnHuella(firma, std::hash<double>{}(x));
        for (const double x : {g_.visorX(), g_.visorLargo(), g_.campos_.rango, g_.campos_.apagada ? 1.0 : 0.0})
            mezclarEnHuella(firma, std::hash<double>{}(x));
        guardada_.pintar(*this, firma, [this](QPainter& p) { dibujar(p); });
    }

    void dibujar(QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing);
        PiezasDeGrafica::pintarFondoDeMiniatura<FormaCurvaDeZona>(
            p, rect(), g_.campos_.apagada, completasDeBandas(g_.gananciasVistas()), g_.campos_.rango, this);
        const QRectF visor(g_.visorX(), 0, g_.visorLargo(), height());
        PiezasDeGrafica::pintarVisor(p, visor, this);
        for (const double x : {visor.left(), visor.right() - 10}) {
            QPainterPath barra;
            barra.addRoundedRect(QRectF(x + 4, 8, 2, 14), 1, 1);
            p.fillPath(barra, Fichas::texto.conOpacidad(0.55).en(this));
        }
    }

    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) return;
        tirador_ = tiradorEn(e->position());
        desde_ = e->position().x();
        inicio_.reset();
        // Where the press fell against the visor, for a run that misses a handle.
        if (Sonda::rastreando())
            Sonda::rastrear(QString::asprintf("miniatura: pulsada en %.1f, visor en %.1f de %.1f, tirador %d",
                                              e->position().x(), g_.visorX(), g_.visorLargo(), tirador_)
                                .toStdString());
        if (tirador_ == 0) saltar(e->position().x());
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (!desde_) {
            if (tiradorEn(e->position()) != 0)
                setCursor(Qt::SizeHorCursor);
            else
                unsetCursor();
            return;
        }
        if (tirador_ == 0) {
            saltar(e->position().x());
            return;
        }
        const double dx = e->position().x() - *desde_;
        if (!inicio_ && std::abs(dx) < 1) return;
        if (!inicio_) inicio_ = g_.visorLargo();
        double n = tirador_ < 0 ? *inicio_ - dx : *inicio_ + dx;
        if (util() <= 0) return;
        if (n <= kVisorMinimoDeBandas) n = kVisorMinimoDeBandas;
        const double f = std::clamp(n / util(), 0.05, 1.0);
        g_.fijarAnchoElegido(g_.anchoVisible() / f / Banda::cuantas);
    }
    void mouseReleaseEvent(QMouseEvent*) override {
        desde_.reset();
        inicio_.reset();
        tirador_ = 0;
    }
    void leaveEvent(QEvent*) override {
        if (!desde_) unsetCursor();
    }

private:
    // The strip position under the pointer comes to the middle of the visible width.
    void saltar(double x) {
        PiezasDeGrafica::irDesdeMiniatura(g_.desplazador_, x, width(), Banda::cuantas * g_.anchoBanda());
    }

    GraficaDeBandas& g_;
    int tirador_ = 0;
    std::optional<double> desde_;
    std::optional<double> inicio_;
    PinturaGuardada guardada_;
};

// The handle on the seam between canvas and faders: dragging it up makes the faders taller.
class GraficaDeBandas::Jalador : public QWidget {
public:
    explicit Jalador(GraficaDeBandas& g, QWidget* padre) : QWidget(padre), g_(g) {
        setObjectName(QStringLiteral("jalador"));
        setAccessibleName(tr("Altura de los niveladores"));
        setCursor(Qt::SizeVerCursor);
    }
    bool jalando() const { return inicio_.has_value(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath c;
        c.addRoundedRect(QRectF((width() - 36) / 2.0, (height() - 3) / 2.0, 36, 3), 1.5, 1.5);
        p.fillPath(c, (jalando() ? Fichas::texto2 : Fichas::texto3).en(this));
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton) desde_ = e->globalPosition().y();
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (!desde_) return;
        const double dy = e->globalPosition().y() - *desde_;
        if (!inicio_) {
            if (std::abs(dy) < 1) return;
            inicio_ = g_.altoElegido();
            update();
        }
        g_.fijarAltoElegido(std::min(g_.alturas().tope, std::max(*inicio_ - dy, kAltoBaseDeBandas)));
    }
    void mouseReleaseEvent(QMouseEvent*) override {
        desde_.reset();
        inicio_.reset();
        update();
    }

private:
    GraficaDeBandas& g_;
    std::optional<double> desde_;
    std::optional<double> inicio_;
};

}  // namespace zunar
