#include "Pantallas/Reglas/SeccionReglas.h"

#include "Negocio/Almacen/Almacen.h"
#include "Negocio/Sistema/Sistema.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Nucleo/CA.h"
#include "Nucleo/ProcesosDeAudio.h"
#include "Pantallas/Comun/AccionesDelPrograma.h"
#include "Pantallas/Comun/IconoDeApp.h"
#include "Pantallas/Comun/Menus/AnclaDePantalla.h"
#include "Pantallas/Comun/Menus/MenuDeSalida.h"
#include "Pantallas/Reglas/CurvaDeLaLlamada.h"
#include "Pantallas/Comun/Menus/MenuFlotante.h"
#include "Plataforma/Preferencias.h"
#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "SistemaDeDiseno/BarraVerticalDeDesplazamiento.h"
#include "SistemaDeDiseno/DesplazadorDeTira.h"
#include "SistemaDeDiseno/EqBadge.h"
#include "SistemaDeDiseno/EqBoton.h"
#include "SistemaDeDiseno/EqCap.h"
#include "SistemaDeDiseno/EqCurva.h"
#include "SistemaDeDiseno/EqDesplegable.h"
#include "SistemaDeDiseno/EqFilete.h"
#include "SistemaDeDiseno/EqIcono.h"
#include "SistemaDeDiseno/EqLed.h"
#include "SistemaDeDiseno/EqPanel.h"
#include "SistemaDeDiseno/EqSegmento.h"
#include "SistemaDeDiseno/EqToggle.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/Retratos.h"
#include "SistemaDeDiseno/RotuloDeFichas.h"
#include "SistemaDeDiseno/Texto.h"

#include <QDesktopServices>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

namespace zunar {

namespace {

using Peso = Fichas::Tipo::Peso;

// The lines the case's verdict always has room for.
constexpr int kLineasDelVeredicto = 3;

// A small painted piece of a row: a fixed size (or a free width), a painting, and optionally a
// click and a hover flag.
class PiezaDeReglas : public QWidget {
public:
    using Pintura = std::function<void(QPainter&, const QRectF&, const PiezaDeReglas&)>;
    PiezaDeReglas(QSizeF tamano, Pintura pintura, QWidget* padre = nullptr)
        : QWidget(padre), pintura_(std::move(pintura)) {
        if (tamano.width() > 0)
            setFixedWidth(static_cast<int>(std::ceil(tamano.width())));
        else
            setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFixedHeight(static_cast<int>(std::ceil(tamano.height())));
        setAttribute(Qt::WA_Hover);
    }
    std::function<void()> alPulsar;
    std::function<void(bool)> alPasar;
    bool encima() const { return encima_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        pintura_(p, QRectF(rect()), *this);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (alPulsar && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) alPulsar();
    }
    void enterEvent(QEnterEvent*) override { pasar(true); }
    void leaveEvent(QEvent*) override { pasar(false); }

private:
    void pasar(bool v) {
        encima_ = v;
        if (alPasar) alPasar(v);
        update();
    }
    Pintura pintura_;
    bool encima_ = false;
};

LineaDeTexto reglasLinea(const QString& texto, double tamano, Peso peso, Color color) {
    return LineaDeTexto{texto, Fichas::Tipo::texto(tamano, peso), color};
}

// One line of text at its ideal width (or taking the free width when `crece`).
PiezaDeReglas* reglasTexto(const LineaDeTexto& linea, bool crece = false, double alto = 18) {
    const double ancho = crece ? 0 : linea.tamano().width();
    return new PiezaDeReglas(QSizeF(ancho, alto), [linea](QPainter& p, const QRectF& r, const PiezaDeReglas& w) {
        linea.pintar(p, r, Qt::AlignLeft | Qt::AlignVCenter, &w);
    });
}

void reglasCaja(QPainter& p, const QRectF& r, double radio, const QColor& relleno, std::optional<QColor> borde) {
    QPainterPath camino;
    camino.addRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radio, radio);
    p.fillPath(camino, relleno);
    if (borde) p.strokePath(camino, QPen(*borde, 1));
}

// The icon in a 26 × 26 tile, lit or plain.
PiezaDeReglas* reglasTesela(Icono icono, double lado, bool lit) {
    return new PiezaDeReglas(QSizeF(26, 26), [icono, lado, lit](QPainter& p, const QRectF& r, const PiezaDeReglas& w) {
        reglasCaja(p, r, 7, (lit ? Fichas::acentoTenue() : Fichas::control).en(&w),
                   (lit ? Fichas::acentoLinea() : Fichas::filete2).en(&w));
        EqIcono::pintar(p, icono, r, lado, (lit ? Fichas::acento() : Fichas::texto2).en(&w));
    });
}

// LED (when it decides) and the uppercase state text, 104 wide, right-aligned.
QWidget* reglasEstado(const std::string& texto, bool manda) {
    auto* caja = new QWidget;
    caja->setFixedWidth(104);
    auto* fila = new QHBoxLayout(caja);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(6);
    fila->addStretch(1);
    if (manda) fila->addWidget(new EqLed(EqLed::Tono::acento));
    QFont f = conInterletra(Fichas::Tipo::texto(10.5, Peso::semi), 0.6);
    LineaDeTexto linea{QString::fromStdString(texto).toUpper(), f, manda ? Fichas::acento() : Fichas::texto3};
    auto* t = reglasTexto(linea);
    t->setObjectName(QStringLiteral("estado"));
    t->setAccessibleName(linea.texto);
    fila->addWidget(t);
    return caja;
}

QWidget* reglasColumna(QWidget* contenido, int ancho) {
    auto* caja = new QWidget;
    caja->setFixedWidth(ancho);
    auto* fila = new QHBoxLayout(caja);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->addStretch(1);
    if (contenido) fila->addWidget(contenido);
    return caja;
}

// A condition's two lines: the title (accented or not) over its detail.
QWidget* reglasCondicion(const std::string& titulo, const std::string& detalle, bool acento) {
    auto* cond = new QWidget;
    auto* lineas = new QVBoxLayout(cond);
    lineas->setContentsMargins(0, 0, 0, 0);
    lineas->setSpacing(2);
    auto* arriba = reglasTexto(
        reglasLinea(QString::fromStdString(titulo), 12.5, Peso::semi, acento ? Fichas::acento() : Fichas::texto), true, 17);
    arriba->setAccessibleName(QString::fromStdString(titulo));
    lineas->addWidget(arriba);
    auto* abajo = reglasTexto(reglasLinea(QString::fromStdString(detalle), 11, Peso::regular, Fichas::texto2), true, 15);
    abajo->setAccessibleName(QString::fromStdString(detalle));
    lineas->addWidget(abajo);
    return cond;
}

PiezaDeReglas* reglasFlecha() { return reglasTexto(reglasLinea(QStringLiteral("→"), 13, Peso::regular, Fichas::texto3)); }

// The icon stack of applications: up to four icons overlapping by 9, then "+n".
PiezaDeReglas* reglasPila(const ModeloDeReglas::PilaDeApps& pila) {
    return new PiezaDeReglas(QSizeF(pila.ancho, 26), [pila](QPainter& p, const QRectF&, const PiezaDeReglas& w) {
        double x = 0;
        for (const auto& paquete : pila.iconos) {
            IconoDeApp::pintar(p, IconoDeApp::elegir(paquete, 0), QRectF(x, 0, 26, 26), 7, AspectoDeVentana::de(&w));
            x += 17;
        }
        if (pila.resto <= 0) return;
        const QRectF r(x, 0, 26, 26);
        QPainterPath anillo;
        anillo.addRoundedRect(r.adjusted(-2, -2, 2, 2), 9, 9);
        p.fillPath(anillo, Fichas::panel.en(&w));
        reglasCaja(p, r, 7, Fichas::control.en(&w), Fichas::filete2.en(&w));
        LineaDeTexto{QStringLiteral("+%1").arg(pila.resto), Fichas::Tipo::cifras(9.5, Peso::semi), Fichas::texto2}.pintar(
            p, r, Qt::AlignCenter, &w);
    });
}

// The rows' drag handle: three lines of two dots.
void reglasPintarAsa(QPainter& p, const QRectF& r, const QWidget& w) {
    p.setOpacity(0.7);
    const double x0 = r.center().x() - 4, y0 = r.center().y() - 7.5;
    for (int fila = 0; fila < 3; ++fila)
        for (int col = 0; col < 2; ++col) p.fillRect(QRectF(x0 + col * 5, y0 + fila * 6, 3, 3), Fichas::texto3.en(&w));
    p.setOpacity(1);
}

// The base note: the rest of the sentence in the second text colour, its emphasis in the first.
QWidget* notaDeBaseDeReglas() {
    auto* nota = new RotuloDeFichas(
        [](const QWidget& w) {
            return QObject::tr(
                       "<span style='color:%1'>La salida pone el <b style='color:%2'>punto de partida</b> "
                       "al conectarse. Las reglas de abajo mandan encima, mientras aplican; al terminar, "
                       "vuelve al de la salida.</span>")
                .arg(Fichas::texto2.en(&w).name(), Fichas::texto.en(&w).name());
        },
        Fichas::texto2);
    nota->setObjectName(QStringLiteral("notaDeLaBase"));
    nota->setWordWrap(true);
    nota->setFont(Fichas::Tipo::texto(11.5));
    return nota;
}

}  // namespace

// The rule list: rows placed by hand, 48 high with a hairline between them, so a drag can shift
// them by whole row pitches; the call block box sits under the first row.
class SeccionReglas::Lista : public QWidget {
public:
    explicit Lista(QWidget* padre = nullptr) : QWidget(padre) { setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed); }
    struct Entrada {
        std::string id;
        QWidget* fila;
    };
    std::vector<Entrada> entradas;
    QWidget* cajaDeLlamada = nullptr;
    // Told the box's width before it is placed: the block shows its side column from 680.
    std::function<void(int)> alAnchoDeLaCaja;
    std::function<double(const std::string&)> corrimiento;

    void colocar() {
        double y = 0;
        int alto = 0;
        for (std::size_t i = 0; i < entradas.size(); ++i) {
            if (i > 0) y += 1;
            auto& e = entradas[i];
            const double dy = corrimiento ? corrimiento(e.id) : 0;
            e.fila->setGeometry(0, static_cast<int>(std::lround(y + dy)), width(), 48);
            if (dy != 0) e.fila->raise();
            y += 48;
            if (i == 0 && cajaDeLlamada) {
                const int ancho = std::max(0, width() - 36);
                if (alAnchoDeLaCaja) alAnchoDeLaCaja(ancho);
                if (cajaDeLlamada->layout()) cajaDeLlamada->layout()->activate();
                const int h = std::max(cajaDeLlamada->minimumHeight(), cajaDeLlamada->sizeHint().height());
                cajaDeLlamada->setGeometry(36, static_cast<int>(y), ancho, h);
                y += h + 8;
            }
            alto = static_cast<int>(y);
        }
        setFixedHeight(alto);
        update();
    }

protected:
    void resizeEvent(QResizeEvent*) override { colocar(); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        double y = 48;
        if (cajaDeLlamada) y += cajaDeLlamada->height() + 8;
        for (std::size_t i = 1; i < entradas.size(); ++i) {
            p.fillRect(QRectF(0, y, width(), 1), Fichas::filete.en(this));
            y += 49;
        }
    }
};

// ---- Construction ---------------------------------------------------------------------------------

namespace {

ModeloDeReglas::Vivo reglasVivoDelPrograma(ZunarFacade& facade) {
    ModeloDeReglas::Vivo v;
    v.ahora = Almacen::Fecha::ahora();
    Sistema* s = facade.sistema();
    if (s == nullptr) return v;
    v.hayCoordinador = true;
    for (const auto& p : s->procesos().sonando()) v.sonando.push_back({p.paquete, p.nombre, p.pid});
    if (auto l = s->procesos().enLlamada()) {
        v.enLlamada = l->nombre;
        v.paqueteEnLlamada = l->paquete;
        v.pidEnLlamada = l->pid;
    }
    const auto salidas = facade.listaDeSalidas();
    auto enUso = std::find_if(salidas.begin(), salidas.end(), [&](const auto& x) { return x.nombre == facade.salida(); });
    if (enUso != salidas.end()) v.uidEnUso = CA::texto(enUso->id, SistemaDeAudio::Direccion{codigo("uid ")});
    // Atomic reads: the engine's audio thread rewrites them.
    if (s->motor().indiceDeLaJunta() >= 0) v.reduccionDeLaJunta = static_cast<double>(s->motor().arreglo().reduccionDB());
    return v;
}

}  // namespace

SeccionReglas::SeccionReglas(ZunarFacade& facade, double canaleta, QWidget* padre)
    : SeccionReglas(facade, canaleta, *new AccionesDelPrograma(&facade),
                    [&facade] { return reglasVivoDelPrograma(facade); }, padre) {
    propias_.reset(&acciones_);
}

SeccionReglas::SeccionReglas(ZunarFacade& facade, double canaleta, Acciones& acciones,
                             std::function<ModeloDeReglas::Vivo()> vivo, QWidget* padre)
    : QWidget(padre),
      facade_(facade),
      canaleta_(canaleta),
      acciones_(acciones),
      vivo_(std::move(vivo)),
      desplazadorDelMenu_(std::make_unique<DesplazadorDeTira>(true)) {
    setObjectName(QStringLiteral("reglas"));
    construir();
    connect(&facade_.almacen(), &Almacen::cambio, this, [this](Almacen::Propiedad) {
        firma_.clear();
        refrescar();
    });
    connect(&facade_, &ZunarFacade::cambio, this, [this](ZunarFacade::Campo c) {
        if (c == ZunarFacade::Campo::salida || c == ZunarFacade::Campo::cambioAutomatico ||
            c == ZunarFacade::Campo::perfil) {
            firma_.clear();
            refrescar();
        }
    });
}

SeccionReglas::~SeccionReglas() {
    if (reloj_ != 0) Reloj::actual().cancelar(reloj_);
    if (desplegable_) MenuFlotante::compartido().cerrar();
}

bool SeccionReglas::regla1Abierta() { return Preferencias::estandar().booleano(kRegla1Abierta).value_or(true); }
bool SeccionReglas::baseAbierta() { return Preferencias::estandar().booleano(kBaseAbierta).value_or(true); }
bool SeccionReglas::hayRiel() const { return ModeloDeReglas::hayRiel(anchoDeLaSeccion_); }
ModeloDeReglas::Vivo SeccionReglas::vivo() const { return vivo_(); }
std::optional<ReglasDeCambio::Decision> SeccionReglas::decision() const {
    return ModeloDeReglas::decision(facade_.almacen(), vivo());
}

QWidget* SeccionReglas::fila(const std::string& id) const {
    auto it = filas_.find(id);
    return it == filas_.end() ? nullptr : it->second.data();
}

void SeccionReglas::construir() {
    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(static_cast<int>(canaleta_), 14, static_cast<int>(canaleta_), static_cast<int>(canaleta_));
    fila->setSpacing(static_cast<int>(ModeloDeReglas::kHuecoDelRiel));

    auto* contenido = new QWidget;
    auto* columna = new QVBoxLayout(contenido);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(0);
    columna->addWidget(cabecera());
    marcoDelCuerpo_ = new QWidget;
    auto* marco = new QVBoxLayout(marcoDelCuerpo_);
    marco->setContentsMargins(0, 0, 0, 0);
    columna->addWidget(marcoDelCuerpo_, 1);
    columna->addWidget(pie());
    tarjeta_ = new EqPanel(false, 10, contenido);
    tarjeta_->setObjectName(QStringLiteral("tarjeta"));
    fila->addWidget(tarjeta_, 1);

    contenidoDelRiel_ = new QWidget;
    auto* enRiel = new QVBoxLayout(contenidoDelRiel_);
    enRiel->setContentsMargins(0, 0, 0, 0);
    enRiel->setSpacing(0);
    riel_ = new EqPanel(false, 10, contenidoDelRiel_);
    riel_->setObjectName(QStringLiteral("riel"));
    riel_->setFixedWidth(static_cast<int>(ModeloDeReglas::kAnchoDelRiel));
    riel_->setVisible(false);
    fila->addWidget(riel_);

    burbuja_ = new PiezaDeReglas(QSizeF(260, 96), [](QPainter& p, const QRectF& r, const PiezaDeReglas& w) {
        const QString texto = ModeloDeReglas::textoDeAyuda(QStringLiteral("ayuda:noche"));
        const QFont f = Fichas::Tipo::texto(11.5);
        const QFontMetricsF m(f);
        const QRectF texto240 = m.boundingRect(QRectF(0, 0, ModeloDeReglas::kAnchoDeLaBurbuja, 1000),
                                               Qt::TextWordWrap | Qt::AlignLeft, texto);
        const double alto = texto240.height() + 16;
        const QRectF caja(0, r.bottom() - alto, ModeloDeReglas::kAnchoDeLaBurbuja + 20, alto);
        QPainterPath sombra;
        sombra.addRoundedRect(caja.translated(0, 3), 8, 8);
        p.fillPath(sombra, QColor(0, 0, 0, 60));
        reglasCaja(p, caja, 8, Fichas::ventanaSolida.en(&w), Fichas::filete2.en(&w));
        p.setFont(f);
        p.setPen(Fichas::texto.en(&w));
        p.drawText(caja.adjusted(10, 8, -10, -8), Qt::TextWordWrap | Qt::AlignLeft, texto);
    });
    burbuja_->setParent(tarjeta_);
    burbuja_->setObjectName(QStringLiteral("burbujaDeAyuda"));
    burbuja_->setAttribute(Qt::WA_TransparentForMouseEvents);
    burbuja_->hide();

    construirCuerpo();
}

QWidget* SeccionReglas::cabecera() {
    auto* c = new QWidget;
    c->setFixedHeight(44);
    auto* fila = new QHBoxLayout(c);
    fila->setContentsMargins(14, 0, 14, 0);
    fila->setSpacing(10);
    QFont titulo = conInterletra(Fichas::Tipo::texto(15, Peso::semi), -0.15);
    fila->addWidget(reglasTexto(LineaDeTexto{QObject::tr("Reglas"), titulo, Fichas::texto}));
    auto* sub = reglasTexto(reglasLinea(QObject::tr("La app que suena elige el perfil, y ese perfil se pone en la "
                                                    "salida por donde suena."),
                                        12.5, Peso::regular, Fichas::texto2),
                            true);
    sub->setMinimumWidth(0);
    fila->addWidget(sub, 1);
    fila->addWidget(reglasTexto(reglasLinea(QObject::tr("Cambio automático"), 11.5, Peso::regular, Fichas::texto2)));
    auto* t = new EqToggle(Atadura<bool>{[this] { return facade_.cambioAutomatico(); },
                                         [this](bool v) { acciones_.fijarCambioAutomatico(v); }},
                           QObject::tr("Cambio automático"), true);
    t->setObjectName(QStringLiteral("cambioAutomatico"));
    fila->addWidget(t);
    auto* envoltura = new QWidget;
    auto* col = new QVBoxLayout(envoltura);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addWidget(c);
    col->addWidget(new EqFilete);
    return envoltura;
}

QWidget* SeccionReglas::pie() {
    auto* envoltura = new QWidget;
    auto* col = new QVBoxLayout(envoltura);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addWidget(new EqFilete);
    auto* c = new QWidget;
    auto* fila = new QHBoxLayout(c);
    fila->setContentsMargins(14, 12, 14, 12);
    fila->setSpacing(10);
    fila->addWidget(new PiezaDeReglas(QSizeF(14, 14), [](QPainter& p, const QRectF& r, const PiezaDeReglas& w) {
        EqIcono::pintar(p, Icono::info, r, 14, Fichas::texto3.en(&w));
    }));
    resumen_ = new QLabel;
    resumen_->setObjectName(QStringLiteral("resumenDelPie"));
    resumen_->setFont(Fichas::Tipo::texto(12));
    resumen_->setMinimumWidth(0);
    resumen_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    fila->addWidget(resumen_, 1);
    EqBoton::Campos campos;
    campos.titulo = QObject::tr("Nueva regla");
    auto* nueva = new EqBoton(campos, [this] { acciones_.fijarHoja(Hoja::Cual::de(Hoja::Cual::Tipo::nuevaRegla)); });
    nueva->setObjectName(QStringLiteral("nuevaRegla"));
    fila->addWidget(nueva);
    col->addWidget(c);
    return envoltura;
}

QWidget* SeccionReglas::seccion(const QString& titulo, const QString& subtitulo, const char* pliegue) {
    auto* c = new QWidget;
    auto* fila = new QHBoxLayout(c);
    fila->setContentsMargins(4, 10, 4, 6);
    fila->setSpacing(8);
    auto* cap = new EqCap(EqCap::Campos{titulo, Fichas::texto3, 10, 0.16, true});
    cap->setAccessibleName(titulo.toUpper());
    fila->addWidget(cap);
    fila->addStretch(1);
    fila->addWidget(reglasTexto(reglasLinea(subtitulo, 10.5, Peso::regular, Fichas::texto3)));
    if (pliegue != nullptr) {
        const std::string clave = pliegue;
        const bool abierto = Preferencias::estandar().booleano(clave).value_or(true);
        auto* chevron = new PiezaDeReglas(QSizeF(24, 24), [abierto](QPainter& p, const QRectF& r, const PiezaDeReglas& w) {
            if (w.encima()) reglasCaja(p, r, 6, Fichas::acentoTenue().en(&w), std::nullopt);
            const Color tono = w.encima() ? Fichas::acento() : (abierto ? Fichas::texto : Fichas::texto2);
            p.save();
            if (abierto) {
                p.translate(r.center());
                p.rotate(180);
                p.translate(-r.center());
            }
            EqIcono::pintar(p, Icono::chev, r, 14, tono.en(&w));
            p.restore();
        });
        chevron->setObjectName(QStringLiteral("pliegue"));
        chevron->setCursor(Qt::PointingHandCursor);
        chevron->setAccessibleName(abierto ? QObject::tr("Plegar la sección") : QObject::tr("Desplegar la sección"));
        chevron->alPulsar = [this, clave, abierto] {
            Preferencias::estandar().fijarBooleano(clave, !abierto);
            firma_.clear();
            QMetaObject::invokeMethod(this, [this] { refrescar(); }, Qt::QueuedConnection);
        };
        fila->addWidget(chevron);
    }
    return c;
}

// ---- The body ------------------------------------------------------------------------------------

void SeccionReglas::refrescar() {
    if (arrastre_) return;  // the drag's end rebuilds
    const Almacen& almacen = facade_.almacen();
    const auto v = vivo();
    const auto d = ModeloDeReglas::decision(almacen, v);
    resumen_->setText(ModeloDeReglas::resumenDelPie(almacen, facade_.salida(), facade_.perfilBase()));
    // Rebuild only when something drawn changed, so an open drop-down survives the tick.
    QString firma = QString::fromStdString(facade_.salida()) + (d ? QString::fromStdString(d->razon + d->perfil.id()) : QString());
    firma += QString::fromStdString(ModeloDeReglas::grupoQueManda(almacen, v, d).value_or(""));
    for (const auto& s : v.sonando) firma += QString::fromStdString(s.paquete);
    firma += QString::number(baseAbierta()) + QString::number(regla1Abierta()) + QString::number(v.hayCoordinador);
    firma += QString::fromStdString(desplegable_.value_or("")) + QString::number(ayudaEncima_);
    const auto noche = ModeloDeReglas::vistaDeNoche(almacen, d, v.ahora);
    firma += QString::fromStdString(noche.estado);
    // The call block's live voice reading follows the tick.
    firma += QString::fromStdString(
        ModeloDeReglas::lecturaDeVoz(v.enLlamada.has_value(), almacen.vozDeLaJunta(), v.reduccionDeLaJunta).texto);
    construirRiel();
    if (firma == firma_) return;
    firma_ = firma;
    construirCuerpo();
}

void SeccionReglas::construirCuerpo() {
    if (cuerpo_) cuerpo_->deleteLater();
    if (cuerpo_) cuerpo_->hide();
    filas_.clear();
    ayuda_ = nullptr;
    Almacen& almacen = facade_.almacen();
    // A base kept under a model key moves to its UID key here, before anything is painted.
    const auto bases = baseAbierta() ? ModeloDeReglas::bases(almacen, facade_.salida())
                                     : std::vector<ModeloDeReglas::BaseVisible>{};
    const auto v = vivo();
    const auto d = ModeloDeReglas::decision(almacen, v);
    resumen_->setText(ModeloDeReglas::resumenDelPie(almacen, facade_.salida(), facade_.perfilBase()));
    resumen_->setStyleSheet(QStringLiteral("color: %1").arg(Fichas::texto2.en(this).name(QColor::HexArgb)));

    auto* tablero = new QWidget;
    tablero->setObjectName(QStringLiteral("tablero"));
    auto* col = new QVBoxLayout(tablero);
    col->setContentsMargins(14, 2, 14, 10);
    col->setSpacing(0);
    col->addWidget(seccion(QObject::tr("Base de cada salida"), QObject::tr("el perfil con que arranca si nada suena"),
                           kBaseAbierta));
    if (baseAbierta()) {
        for (std::size_t i = 0; i < bases.size(); ++i) {
            if (i > 0) col->addWidget(new EqFilete);
            col->addWidget(filaDeBase(bases[i], d.has_value()));
        }
        col->addWidget(new EqFilete);
        auto* nota = notaDeBase();
        col->addWidget(nota);
    }
    col->addWidget(seccion(QObject::tr("Cuando suena una app"),
                           QObject::tr("manda en su salida · la primera que aplica, gana"), nullptr));
    lista_ = new Lista;
    const auto filas = ModeloDeReglas::filas(almacen);
    for (std::size_t i = 0; i < filas.size(); ++i) {
        QWidget* f = filaDeRegla(filas[i], static_cast<int>(i) + 1);
        f->setParent(lista_);
        lista_->entradas.push_back({filas[i].id(), f});
        filas_[filas[i].id()] = f;
    }
    if (regla1Abierta()) {
        auto* caja = bloqueDeLaLlamada();
        caja->setParent(lista_);
        lista_->cajaDeLlamada = caja;
        QPointer<QWidget> lateral = caja->findChild<QWidget*>(QStringLiteral("columnaDeLaLlamada"));
        lista_->alAnchoDeLaCaja = [this, lateral](int ancho) {
            anchoDelDetalle_ = ancho;
            if (lateral) lateral->setVisible(ModeloDeReglas::hayColumnaDeLaLlamada(ancho));
        };
    }
    lista_->corrimiento = [this, filas](const std::string& id) { return ModeloDeReglas::corrimiento(filas, arrastre_, id); };
    col->addWidget(lista_);
    col->addStretch(1);

    if (v.hayCoordinador) {
        auto* area = new QScrollArea;
        area->setFrameShape(QFrame::NoFrame);
        area->setWidgetResizable(true);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
        area->setWidget(tablero);
        cuerpo_ = area;
    } else {
        cuerpo_ = tablero;
    }
    marcoDelCuerpo_->layout()->addWidget(cuerpo_);
    cuerpo_->show();
    lista_->colocar();
    colocarBurbuja();
}

QWidget* SeccionReglas::notaDeBase() {
    auto* c = new QWidget;
    auto* fila = new QHBoxLayout(c);
    fila->setContentsMargins(4, 8, 4, 10);
    fila->setSpacing(10);
    fila->addWidget(new PiezaDeReglas(QSizeF(14, 14), [](QPainter& p, const QRectF& r, const PiezaDeReglas& w) {
        EqIcono::pintar(p, Icono::info, r, 14, Fichas::texto3.en(&w));
    }));
    fila->addWidget(notaDeBaseDeReglas(), 1);
    return c;
}

QWidget* SeccionReglas::filaDeBase(const ModeloDeReglas::BaseVisible& b, bool hayDecision) {
    auto* c = new QWidget;
    c->setObjectName(QString::fromStdString("base:" + b.id));
    c->setAccessibleName(QString::fromStdString(b.nombre));
    c->setFixedHeight(48);
    auto* fila = new QHBoxLayout(c);
    fila->setContentsMargins(4, 0, 4, 0);
    fila->setSpacing(12);
    fila->addSpacing(10);
    fila->addWidget(reglasTesela(b.icono, 14, b.enUso));
    fila->addWidget(reglasTexto(reglasLinea(QString::fromStdString(b.nombre), 13, Peso::semi, Fichas::texto), true), 1);
    fila->addWidget(reglasFlecha());
    const auto etiqueta = ModeloDeReglas::etiquetaDeBase(facade_.almacen(), b);
    fila->addWidget(combo("base:" + b.id, {}, etiqueta.titulo, etiqueta.curva));
    fila->addWidget(
        reglasEstado(b.enUso ? QObject::tr("en uso").toStdString() : "", ModeloDeReglas::baseManda(b, hayDecision)));
    auto* t = new EqToggle(Atadura<bool>{[b] { return b.base.activa; },
                                         [this, b](bool v) {
                                             auto nueva = b.base;
                                             nueva.activa = v;
                                             acciones_.guardarBase(b.uid, b.nombre, nueva);
                                         }},
                           QObject::tr("Base activa"), true);
    fila->addWidget(reglasColumna(t, 40));
    if (!b.base.activa) {
        auto* efecto = new QGraphicsOpacityEffect(c);
        efecto->setOpacity(0.55);
        c->setGraphicsEffect(efecto);
    }
    c->setProperty("opacidad", b.base.activa ? 1.0 : 0.55);
    return c;
}

QWidget* SeccionReglas::combo(const std::string& clave, const std::string& perfilId, const std::string& titulo,
                              std::optional<std::vector<double>> curva) {
    const bool abierto = desplegable_ == clave;
    if (!perfilId.empty()) curva = ModeloDeReglas::gananciasDePerfil(facade_.almacen(), perfilId);
    const QString nombre = QString::fromStdString(
        perfilId.empty() ? titulo : ModeloDeReglas::nombreDePerfil(facade_.almacen(), perfilId));
    auto* c = new PiezaDeReglas(QSizeF(136, 28), [abierto, nombre, curva](QPainter& p, const QRectF& r, const PiezaDeReglas& w) {
        reglasCaja(p, r, 7, Fichas::control.en(&w),
                   (abierto || w.encima() ? Fichas::acentoLinea() : Fichas::filete2).en(&w));
        double x = 10;
        if (curva) {
            EqCurva::Campos campos;
            campos.ganancias = *curva;
            campos.rango = 10;
            campos.pad = QPointF(1, 2);
            campos.apagada = true;
            campos.grosor = 1.4;
            EqCurva::pintar(p, QRectF(x, 7, 36, 14), campos, AspectoDeVentana::de(&w));
            x += 44;
        }
        reglasLinea(nombre, 12, Peso::semi, Fichas::texto).pintar(p, QRectF(x, 0, r.width() - x - 30, r.height()),
                                                                   Qt::AlignLeft | Qt::AlignVCenter, &w);
        const QRectF chev(r.width() - 8 - 14, 7, 14, 14);
        p.save();
        if (abierto) {
            p.translate(chev.center());
            p.rotate(180);
            p.translate(-chev.center());
        }
        EqIcono::pintar(p, Icono::chev, chev, 14, (abierto ? Fichas::texto : Fichas::texto3).en(&w));
        p.restore();
    });
    c->setObjectName(QStringLiteral("combo"));
    c->setProperty("clave", QString::fromStdString(clave));
    c->setProperty("abierto", abierto);
    c->setAccessibleName(nombre);
    c->setCursor(Qt::PointingHandCursor);
    c->alPulsar = [this, clave] { pulsarCombo(clave); };
    if (!Retratos::enCurso()) {
        QPointer<SeccionReglas> yo(this);
        const QString k = QString::fromStdString(clave);
        new AnclaDePantalla(c, [yo, k](const QRectF& r) {
            if (yo) yo->fijarAncla(k, r);
        });
    }
    return c;
}

QWidget* SeccionReglas::selectorHora(std::int64_t hora, std::function<void(std::int64_t)> elegir) {
    std::vector<EqDesplegable::Opcion> opciones;
    opciones.reserve(24);
    for (int h = 0; h < 24; ++h) opciones.push_back({QString::number(h), ModeloDeReglas::hora(h)});
    std::optional<QString> elegido;
    if (hora >= 0 && hora <= 23) elegido = QString::number(hora);
    const QString texto = ModeloDeReglas::hora(hora);
    const LineaDeTexto linea{texto, Fichas::Tipo::cifras(12, Peso::medio), Fichas::texto};
    const double ancho = 10 + linea.tamano().width() + 6 + 12 + 8;
    auto* boton = new PiezaDeReglas(QSizeF(ancho, 28), [linea](QPainter& p, const QRectF& r, const PiezaDeReglas& w) {
        reglasCaja(p, r, 7, Fichas::control.en(&w), Fichas::filete2.en(&w));
        linea.pintar(p, QRectF(10, 0, r.width() - 36, r.height()), Qt::AlignLeft | Qt::AlignVCenter, &w);
        EqIcono::pintar(p, Icono::chev, QRectF(r.width() - 8 - 12, 8, 12, 12), 12, Fichas::texto3.en(&w));
    });
    boton->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* d = new EqDesplegable(
        opciones, elegido,
        [elegir = std::move(elegir)](const QString& id) {
            bool ok = false;
            const int h = id.toInt(&ok);
            if (ok) elegir(h);
        },
        6, true, false, boton);
    d->setObjectName(QStringLiteral("selectorHora"));
    d->setAccessibleName(texto);
    return d;
}

void SeccionReglas::escribirNoche(const std::function<void(Almacen::HorarioNoche&)>& cambio) {
    auto h = facade_.almacen().horarioNoche();
    cambio(h);
    acciones_.fijarHorarioNoche(h);
    if (vivo().hayCoordinador) acciones_.revisarReglas();
}

QWidget* SeccionReglas::filaDeRegla(const ModeloDeReglas::Fila& f, int numero) {
    using Tipo = ModeloDeReglas::Fila::Tipo;
    const Almacen& almacen = facade_.almacen();
    const auto v = vivo();
    const auto d = ModeloDeReglas::decision(almacen, v);
    const std::string id = f.id();

    bool manda = false;
    std::optional<ModeloDeReglas::VistaDeGrupo> grupo;
    std::optional<ModeloDeReglas::VistaDeNoche> noche;
    if (f.tipo == Tipo::grupo) {
        grupo = ModeloDeReglas::vistaDeGrupo(f.grupo, v.sonando, ModeloDeReglas::grupoQueManda(almacen, v, d), v.ahora);
        manda = grupo->manda;
    } else if (f.tipo == Tipo::noche) {
        noche = ModeloDeReglas::vistaDeNoche(almacen, d, v.ahora);
        manda = noche->manda;
    } else {
        manda = ModeloDeReglas::llamadaManda(v, d);
    }

    auto* c = new PiezaDeReglas(QSizeF(0, 48), [this, id](QPainter& p, const QRectF& r, const PiezaDeReglas& w) {
        if (arrastre_ && arrastre_->clave == id) p.fillRect(r, Fichas::panel.en(&w));
    });
    c->setObjectName(QString::fromStdString("fila:" + id));
    c->setProperty("manda", manda);
    auto* fila = new QHBoxLayout(c);
    fila->setContentsMargins(4, 0, 4, 0);
    fila->setSpacing(12);

    // The handle: only group rows can be dragged.
    if (f.tipo == Tipo::grupo) {
        auto* asa = new PiezaDeReglas(QSizeF(10, 16), [](QPainter& p, const QRectF& r, const PiezaDeReglas& w) {
            reglasPintarAsa(p, r, w);
        });
        asa->setObjectName(QStringLiteral("asa"));
        asa->setAccessibleName(QObject::tr("Mover la regla"));
        asa->setCursor(Qt::OpenHandCursor);
        asa->installEventFilter(this);
        asa->setProperty("clave", QString::fromStdString(id));
        // The hit area reaches 8 beyond the dots: a transparent margin around them.
        auto* zona = new QWidget;
        zona->setFixedSize(10, 32);
        auto* z = new QVBoxLayout(zona);
        z->setContentsMargins(0, 0, 0, 0);
        z->addWidget(asa, 0, Qt::AlignCenter);
        fila->addWidget(zona);
    } else {
        fila->addSpacing(10);
    }
    auto* numeroW = new PiezaDeReglas(QSizeF(18, 18), [numero, manda](QPainter& p, const QRectF& r, const PiezaDeReglas& w) {
        reglasCaja(p, r, 4, (manda ? Fichas::acento() : Fichas::control).en(&w),
                   manda ? std::nullopt : std::optional<QColor>(Fichas::filete.en(&w)));
        LineaDeTexto{QString::number(numero), Fichas::Tipo::cifras(10, Peso::semi),
                     manda ? Fichas::acentoTinta() : Fichas::texto3}
            .pintar(p, r, Qt::AlignCenter, &w);
    });
    numeroW->setObjectName(QStringLiteral("numero"));
    numeroW->setAccessibleName(QString::number(numero));
    fila->addWidget(numeroW);

    if (grupo) {
        fila->addWidget(reglasPila(ModeloDeReglas::pilaDeApps(grupo->paquetes)));
        fila->addWidget(reglasCondicion(grupo->nombres, grupo->detalle, false), 1);
        fila->addWidget(reglasFlecha());
        fila->addWidget(combo(id, grupo->perfilId, {}, std::nullopt));
        fila->addWidget(reglasEstado(grupo->estado, manda));
        if (grupo->deFabrica) {
            const bool activa = grupo->activa;
            auto* t = new EqToggle(Atadura<bool>{[activa] { return activa; },
                                                 [this, id](bool nuevo) {
                                                     acciones_.activarGrupo(id, nuevo);
                                                     if (vivo().hayCoordinador) acciones_.revisarReglas();
                                                 }},
                                   QObject::tr("Regla activa"), true);
            fila->addWidget(reglasColumna(t, 40));
        } else {
            auto* quitar = new PiezaDeReglas(QSizeF(24, 24), [](QPainter& p, const QRectF& r, const PiezaDeReglas& w) {
                if (w.encima()) reglasCaja(p, r, 6, Fichas::ambarTenue.en(&w), std::nullopt);
                EqIcono::pintar(p, Icono::x, r, 14, (w.encima() ? Fichas::ambar : Fichas::texto3).en(&w));
            });
            quitar->setObjectName(QStringLiteral("quitarRegla"));
            quitar->setAccessibleName(QObject::tr("Quitar regla"));
            quitar->alPulsar = [this, id] {
                acciones_.quitarGrupo(id);
                if (vivo().hayCoordinador) acciones_.revisarReglas();
            };
            fila->addWidget(reglasColumna(quitar, 40));
        }
        if (!grupo->activa) {
            auto* efecto = new QGraphicsOpacityEffect(c);
            efecto->setOpacity(0.55);
            c->setGraphicsEffect(efecto);
        }
        c->setProperty("opacidad", grupo->activa ? 1.0 : 0.55);
    } else if (noche) {
        fila->addWidget(reglasTesela(Icono::moon, 15, manda));
        auto* horas = new QWidget;
        auto* h = new QHBoxLayout(horas);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(6);
        h->addWidget(selectorHora(noche->horario.desde, [this](std::int64_t x) {
            escribirNoche([x](Almacen::HorarioNoche& n) { n.desde = x; });
        }));
        h->addWidget(reglasTexto(reglasLinea(QStringLiteral("a"), 12.5, Peso::semi, Fichas::texto)));
        h->addWidget(selectorHora(noche->horario.hasta, [this](std::int64_t x) {
            escribirNoche([x](Almacen::HorarioNoche& n) { n.hasta = x; });
        }));
        h->addSpacing(4);
        auto* ayuda = new PiezaDeReglas(QSizeF(22, 22), [this](QPainter& p, const QRectF& r, const PiezaDeReglas& w) {
            EqIcono::pintar(p, Icono::info, r, 14, (ayudaEncima_ ? Fichas::texto : Fichas::texto3).en(&w));
        });
        ayuda->setObjectName(QStringLiteral("ayuda:noche"));
        ayuda->setAccessibleName(QObject::tr("Ayuda"));
        ayuda->alPasar = [this](bool encima) { fijarAyudaEncima(encima); };
        ayuda_ = ayuda;
        h->addWidget(ayuda);
        h->addStretch(1);
        fila->addWidget(horas, 1);
        fila->addWidget(reglasFlecha());
        fila->addWidget(combo("noche", noche->perfilId, {}, std::nullopt));
        fila->addWidget(reglasEstado(noche->estado, manda));
        auto* t = new EqToggle(Atadura<bool>{[activo = noche->horario.activo] { return activo; },
                                             [this](bool nuevo) {
                                                 escribirNoche([nuevo](Almacen::HorarioNoche& n) { n.activo = nuevo; });
                                             }},
                               QObject::tr("Noche por horario"), true);
        fila->addWidget(reglasColumna(t, 40));
    } else {
        filaDeLlamada(manda, fila);
    }
    return c;
}

// ---- The call rule and its block --------------------------------------------------------------------

namespace {

// A text link: small, dim, brighter under the pointer.
PiezaDeReglas* reglasEnlace(const QString& texto, std::function<void()> accion) {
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
    const QRectF envuelto = QFontMetricsF(linea.fuente)
                                .boundingRect(QRectF(0, 0, anchoDelRotulo, 1000), Qt::AlignLeft | Qt::TextWordWrap, etiqueta);
    const double alto = std::max(18.0, std::ceil(envuelto.height()));
    auto* rotulo = new PiezaDeReglas(QSizeF(anchoDelRotulo, alto), [linea](QPainter& p, const QRectF& r, const PiezaDeReglas& w) {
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
    return fila;
}

}  // namespace

void SeccionReglas::filaDeLlamada(bool manda, QHBoxLayout* fila) {
    const Almacen& almacen = facade_.almacen();
    const auto apps = ModeloDeReglas::appsDeLlamada();
    fila->addWidget(reglasPila(ModeloDeReglas::pilaDeApps(apps)));
    fila->addWidget(reglasCondicion(QObject::tr("Estás en una reunión").toStdString(),
                                    ModeloDeReglas::detalleDeLlamada(apps), true),
                    1);
    fila->addWidget(reglasFlecha());
    fila->addWidget(combo("llamada", almacen.perfilDeLlamada().id(), {}, std::nullopt));
    fila->addWidget(reglasEstado(manda ? QObject::tr("manda ahora").toStdString() : "", manda));
    const bool abierta = regla1Abierta();
    auto* chevron = new PiezaDeReglas(QSizeF(24, 24), [abierta](QPainter& p, const QRectF& r, const PiezaDeReglas& w) {
        p.save();
        if (abierta) {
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
    chevron->alPulsar = [this] { QMetaObject::invokeMethod(this, [this] { plegarRegla1(); }, Qt::QueuedConnection); };
    fila->addWidget(reglasColumna(chevron, 40));
}

void SeccionReglas::plegarRegla1() {
    Preferencias::estandar().fijarBooleano(kRegla1Abierta, !regla1Abierta());
    firma_.clear();
    refrescar();
}

QWidget* SeccionReglas::bloque() const {
    return lista_ != nullptr ? lista_->cajaDeLlamada : nullptr;
}

QWidget* SeccionReglas::bloqueDeLaLlamada() {
    const Almacen& almacen = facade_.almacen();
    const auto v = vivo();
    auto* caja = new PiezaDeReglas(QSizeF(0, 0), [](QPainter& p, const QRectF& r, const PiezaDeReglas& w) {
        reglasCaja(p, r, 8, Fichas::inset.en(&w), std::nullopt);
    });
    caja->setObjectName(QStringLiteral("cajaDeLlamada"));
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
    const auto interruptor = [](bool valor, std::function<void(bool)> fijar, const QString& etiqueta, const char* nombre) {
        auto* t = new EqToggle(Atadura<bool>{[valor] { return valor; }, std::move(fijar)}, etiqueta, true);
        t->setObjectName(QLatin1String(nombre));
        return t;
    };
    const auto segmentos = [](const auto& tabla) {
        std::vector<QString> r;
        r.reserve(tabla.size());
        for (const auto& o : tabla) r.push_back(QObject::tr(o.etiqueta));
        return r;
    };

    // 1. How far the rest goes down.
    const int bajada = ModeloDeReglas::indiceDeBajada(almacen.bajarEnLlamadaA());
    auto* f1 = reglasAjuste(col, QObject::tr("Lo demás baja a"));
    auto* s1 = new EqSegmento(segmentos(ModeloDeReglas::kBajadas),
                              Atadura<int>{[bajada] { return bajada; },
                                           [this](int i) {
                                               if (i < 0 || i > 2) return;
                                               acciones_.fijarBajarEnLlamadaA(ModeloDeReglas::kBajadas.at(static_cast<std::size_t>(i)).valor);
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
                                               acciones_.fijarVozDeLaJunta(i);
                                               acciones_.ponerElArregloDeLaJunta();
                                           }},
                              false, true);
    s2->setObjectName(QStringLiteral("voz"));
    f2->addWidget(s2);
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
        auto* t = reglasTexto(reglasLinea(QString::fromStdString(lectura.texto), 11.5, Peso::regular, Fichas::acento()));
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
    if (!Retratos::enCurso()) {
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
    nota->setStyleSheet(QStringLiteral("color: %1").arg(Fichas::texto3.en(this).name(QColor::HexArgb)));
    lat->addWidget(nota, 0, Qt::AlignRight);
    lat->addStretch(1);
    lateral->setVisible(false);
    fila->addWidget(lateral, 0, Qt::AlignTop);
    return caja;
}

QWidget* SeccionReglas::comboDeSalidaDeReunion() {
    const auto shown = ModeloDeReglas::salidaDeReunion(facade_.salidasElegibles(), facade_.almacen().salidaDeReunion());
    const Icono icono = shown ? shown->icono : Icono::zunar;
    const QString nombre = shown ? QString::fromStdString(shown->nombre) : QObject::tr("Donde la mande");
    auto* c = new PiezaDeReglas(QSizeF(176, 28), [icono, nombre](QPainter& p, const QRectF& r, const PiezaDeReglas& w) {
        reglasCaja(p, r, 7, Fichas::control.en(&w), Fichas::filete2.en(&w));
        EqIcono::pintar(p, icono, QRectF(10, 7, 14, 14), 14, Fichas::texto2.en(&w));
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
        if (!yo) return;
        yo->acciones_.fijarSalidaDeReunion(uid);
        yo->acciones_.aplicarMezcla();
        MenuFlotante::compartido().cerrar();
    });
    contenido->setObjectName(QStringLiteral("menuDeSalidaDeReunion"));
    // No estimate: as high as its content, unless the room around the combo is smaller.
    const auto c = ModeloDeReglas::colocar(ancla, MenuFlotante::pantallaDe(ancla), contenido->sizeHint().height(),
                                           MenuFlotante::Lado::izquierda, MenuDeSalida::ancho);
    MenuFlotante::compartido().cerrar();
    MenuFlotante::compartido().mostrar(ancla, c.panel.width(), c.panel.height(), c.debajo, MenuFlotante::Lado::izquierda,
                                       [] {}, contenido);
}

void SeccionReglas::abrirMenuDeReuniones() {
    mostrarMenu("reuniones", ModeloDeReglas::menuDeReuniones(facade_.almacen()), false,
                [this](const ModeloDeReglas::FilaDeMenu& f) { contarComoReunion(f.perfilId, !f.activa); });
}

void SeccionReglas::contarComoReunion(const std::string& paquete, bool cuenta) {
    acciones_.contarComoReunion(paquete, cuenta);
    MenuFlotante::compartido().cerrar();
    acciones_.revisarReglas();
}

std::filesystem::path SeccionReglas::crearCarpetaDeAtajos() {
    namespace fs = std::filesystem;
    fs::path carpeta = Sistema::carpetaDeAtajos();
    std::error_code error;
    if (fs::is_directory(carpeta, error)) return carpeta;
    fs::create_directories(carpeta.parent_path(), error);
    if (error) return {};
    // Programs the call runs live here: only the owner may put them there.
    if (!fs::create_directory(carpeta, error) && !fs::is_directory(carpeta)) return {};
    fs::permissions(carpeta, fs::perms::owner_all, fs::perm_options::replace, error);
    if (error) return {};
    return carpeta;
}

// ---- The rail: who decides now, and a what-if case ------------------------------------------------

ModeloDeReglas::Controlador SeccionReglas::controlador() const {
    ModeloDeReglas::Controlador c{facade_.salida(), Icono::spk, facade_.perfilBase(), facade_.perfil()};
    const auto salidas = facade_.listaDeSalidas();
    auto it = std::find_if(salidas.begin(), salidas.end(), [&](const auto& x) { return x.nombre == c.salida; });
    if (it != salidas.end()) c.icono = it->icono;
    return c;
}

std::vector<ModeloDeReglas::Traza> SeccionReglas::trazas() const {
    return ModeloDeReglas::trazas(facade_.almacen(), vivo(), controlador());
}

std::vector<ModeloDeReglas::Condicion> SeccionReglas::condiciones() const {
    Almacen& almacen = facade_.almacen();
    const auto bases = ModeloDeReglas::bases(almacen, facade_.salida());
    return ModeloDeReglas::condiciones(almacen, vivo(), ModeloDeReglas::audifonoDelCaso(almacen, bases),
                                       ModeloDeReglas::appsDeLlamada());
}

bool SeccionReglas::encendida(const ModeloDeReglas::Condicion& condicion) const {
    return ModeloDeReglas::encendida(condicion, caso_, facade_.almacen(), vivo(), facade_.salida());
}

ModeloDeReglas::Veredicto SeccionReglas::veredicto() const {
    Almacen& almacen = facade_.almacen();
    const auto bases = ModeloDeReglas::bases(almacen, facade_.salida());
    return ModeloDeReglas::veredicto(almacen, condiciones(), caso_, vivo(), controlador(), bases);
}

void SeccionReglas::fijarEnElCaso(const std::string& id, bool encendida) {
    caso_[id] = encendida;
    // The switch that called is rebuilt: after this event.
    QPointer<SeccionReglas> yo(this);
    QMetaObject::invokeMethod(this, [yo] {
        if (yo) yo->refrescar();
    }, Qt::QueuedConnection);
}

void SeccionReglas::construirRiel() {
    if (!hayRiel()) return;
    const auto filas = trazas();
    const auto conds = condiciones();
    const auto v = veredicto();
    QString firma;
    for (const auto& t : filas)
        firma += QString::fromStdString(t.id + '|' + t.titulo + '|' + t.detalle + '|' + t.etiqueta + (t.gano ? "*" : "") + '\n');
    for (const auto& c : conds) firma += QString::fromStdString(c.id + '|' + c.titulo) + (encendida(c) ? "1" : "0");
    firma += QString::fromStdString(v.perfil.id() + '|' + v.texto);
    if (firma == firmaDelRiel_ && cuerpoDelRiel_) return;
    firmaDelRiel_ = firma;
    if (cuerpoDelRiel_) cuerpoDelRiel_->deleteLater();
    if (cuerpoDelRiel_) cuerpoDelRiel_->hide();

    auto* cuerpo = new QWidget;
    cuerpo->setObjectName(QStringLiteral("cuerpoDelRiel"));
    auto* col = new QVBoxLayout(cuerpo);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    auto* bloque = new QWidget;
    auto* b = new QVBoxLayout(bloque);
    b->setContentsMargins(12, 12, 12, 12);
    b->setSpacing(6);
    b->addWidget(seccion(QObject::tr("Ahora"), QObject::tr("de abajo hacia arriba"), nullptr));
    auto* lista = new QWidget;
    auto* l = new QVBoxLayout(lista);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    for (std::size_t i = 0; i < filas.size(); ++i) {
        if (i > 0) l->addWidget(new EqFilete);
        l->addWidget(traza(filas[i]));
    }
    b->addWidget(lista);
    col->addWidget(bloque);
    col->addStretch(1);
    col->addWidget(new EqFilete);
    col->addWidget(simulador());
    contenidoDelRiel_->layout()->addWidget(cuerpo);
    cuerpoDelRiel_ = cuerpo;
}

QWidget* SeccionReglas::traza(const ModeloDeReglas::Traza& t) {
    auto* c = new QWidget;
    c->setObjectName(QString::fromStdString("traza:" + t.id));
    c->setProperty("gano", t.gano);
    c->setFixedHeight(40);
    auto* fila = new QHBoxLayout(c);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(10);
    if (!t.salida && !t.microfono && !t.luna) {
        const auto eleccion = IconoDeApp::elegir(t.paquete.value_or(""), t.pid);
        fila->addWidget(new PiezaDeReglas(QSizeF(24, 24), [eleccion](QPainter& p, const QRectF& r, const PiezaDeReglas& w) {
            IconoDeApp::pintar(p, eleccion, r, 6, AspectoDeVentana::de(&w));
        }));
    } else {
        const Icono icono = t.luna ? Icono::moon : (t.microfono ? Icono::mic : controlador().icono);
        const bool gano = t.gano;
        auto* tesela = new PiezaDeReglas(QSizeF(24, 24), [icono, gano](QPainter& p, const QRectF& r, const PiezaDeReglas& w) {
            reglasCaja(p, r, 6, (gano ? Fichas::acentoTenue() : Fichas::control).en(&w),
                       (gano ? Fichas::acentoLinea() : Fichas::filete2).en(&w));
            EqIcono::pintar(p, icono, r, 14, (gano ? Fichas::acento() : Fichas::texto2).en(&w));
        });
        tesela->setObjectName(QStringLiteral("icono"));
        tesela->setProperty("icono", static_cast<int>(icono));
        fila->addWidget(tesela);
    }
    fila->addWidget(reglasCondicion(t.titulo, t.detalle, false), 1);
    auto* etiqueta = new QWidget;
    auto* e = new QHBoxLayout(etiqueta);
    e->setContentsMargins(0, 0, 0, 0);
    e->setSpacing(6);
    if (t.gano) e->addWidget(new EqLed(EqLed::Tono::acento));
    QFont f = conInterletra(Fichas::Tipo::texto(10, Peso::semi), 0.8);
    const QString texto = QString::fromStdString(t.etiqueta).toUpper();
    auto* l = reglasTexto(LineaDeTexto{texto, f, t.gano ? Fichas::acento() : Fichas::texto3});
    l->setObjectName(QStringLiteral("etiqueta"));
    l->setAccessibleName(texto);
    e->addWidget(l);
    fila->addWidget(etiqueta);
    return c;
}

QWidget* SeccionReglas::simulador() {
    auto* c = new QWidget;
    c->setObjectName(QStringLiteral("simulador"));
    auto* col = new QVBoxLayout(c);
    col->setContentsMargins(12, 12, 12, 12);
    col->setSpacing(6);
    col->addWidget(seccion(QObject::tr("Prueba un caso"), QObject::tr("sin cambiar nada"), nullptr));
    const auto conds = condiciones();
    auto* lista = new QWidget;
    auto* l = new QVBoxLayout(lista);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    for (std::size_t i = 0; i < conds.size(); ++i) {
        if (i > 0) l->addWidget(new EqFilete);
        const auto& cond = conds[i];
        auto* fila = new QWidget;
        fila->setObjectName(QString::fromStdString("condicion:" + cond.id));
        fila->setFixedHeight(40);
        auto* h = new QHBoxLayout(fila);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(10);
        auto* titulo = reglasTexto(reglasLinea(QString::fromStdString(cond.titulo), 12.5, Peso::semi, Fichas::texto), true);
        titulo->setAccessibleName(QString::fromStdString(cond.titulo));
        h->addWidget(titulo, 1);
        const bool prendida = encendida(cond);
        auto* t = new EqToggle(Atadura<bool>{[prendida] { return prendida; },
                                             [this, id = cond.id](bool x) { fijarEnElCaso(id, x); }},
                               QString::fromStdString(cond.titulo), true);
        h->addWidget(t);
        l->addWidget(fila);
    }
    col->addWidget(lista);
    const auto v = veredicto();
    auto* caja = new PiezaDeReglas(QSizeF(0, 0), [](QPainter& p, const QRectF& r, const PiezaDeReglas& w) {
        reglasCaja(p, r, 8, Fichas::inset.en(&w), std::nullopt);
    });
    caja->setObjectName(QStringLiteral("veredicto"));
    caja->setMinimumHeight(0);
    caja->setMaximumHeight(QWIDGETSIZE_MAX);
    caja->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    auto* h = new QHBoxLayout(caja);
    h->setContentsMargins(12, 12, 12, 12);
    h->setSpacing(12);
    h->addWidget(reglasFlecha());
    auto* textos = new QWidget;
    auto* t = new QVBoxLayout(textos);
    t->setContentsMargins(0, 0, 0, 0);
    t->setSpacing(2);
    auto* nombre = reglasTexto(reglasLinea(QString::fromStdString(v.perfil.nombre()), 15, Peso::semi, Fichas::acento()), true, 20);
    nombre->setObjectName(QStringLiteral("perfilDelCaso"));
    nombre->setAccessibleName(QString::fromStdString(v.perfil.nombre()));
    t->addWidget(nombre);
    auto* texto = new QLabel(QString::fromStdString(v.texto));
    texto->setObjectName(QStringLiteral("textoDelVeredicto"));
    texto->setWordWrap(true);
    texto->setFont(Fichas::Tipo::texto(11));
    texto->setStyleSheet(QStringLiteral("color: %1").arg(Fichas::texto2.en(this).name(QColor::HexArgb)));
    // Its full height at the width the fixed rail leaves it: a wrapped label's own height-for-width
    // does not reach through these nested boxes.
    const int anchoDelTexto = static_cast<int>(ModeloDeReglas::kAnchoDelRiel) - 2 * 12 - 2 * 12 - 12 - 56 - 12 -
                              static_cast<int>(std::ceil(reglasLinea(QStringLiteral("→"), 13, Peso::regular, Fichas::texto3).tamano().width()));
    // At least three lines whatever the case reads: a shorter verdict does not shrink the card and
    // move the rows above it under the pointer.
    const QFontMetrics medidas(texto->font());
    texto->setMinimumHeight(std::max(
        medidas.boundingRect(QRect(0, 0, std::max(1, anchoDelTexto), 1000), Qt::TextWordWrap, texto->text()).height(),
        kLineasDelVeredicto * medidas.lineSpacing()));
    texto->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    t->addWidget(texto);
    h->addWidget(textos, 1);
    const std::vector<double> ganancias = ModeloDeReglas::gananciasDePerfil(facade_.almacen(), v.perfil.id());
    h->addWidget(new PiezaDeReglas(QSizeF(56, 20), [ganancias](QPainter& p, const QRectF& r, const PiezaDeReglas& w) {
        EqCurva::Campos campos;
        campos.ganancias = ganancias;
        campos.rango = 10;
        campos.pad = QPointF(2, 3);
        campos.grosor = 1.6;
        EqCurva::pintar(p, r, campos, AspectoDeVentana::de(&w));
    }));
    col->addSpacing(10);
    col->addWidget(caja);
    return c;
}

// ---- Menus ----------------------------------------------------------------------------------------

namespace {

// The content of one of the tab's pick lists: header, then rows (scrolling when `lista` is set).
class MenuDeReglas : public QWidget {
public:
    MenuDeReglas(ModeloDeReglas::Menu menu, QSize tamano, std::optional<double> lista, DesplazadorDeTira& desplazador,
                 std::function<void(const ModeloDeReglas::FilaDeMenu&)> accion)
        : menu_(std::move(menu)), accion_(std::move(accion)), tamano_(tamano) {
        setFixedSize(tamano);
        setObjectName(QStringLiteral("menuDeReglas"));
        auto* col = new QVBoxLayout(this);
        col->setContentsMargins(6, 6, 6, 6);
        col->setSpacing(0);
        auto* cabeza = new PiezaDeReglas(QSizeF(0, ModeloDeReglas::kCabeza), [m = menu_](QPainter& p, const QRectF& r,
                                                                                         const PiezaDeReglas& w) {
            const auto cap = EqCap::modelo(EqCap::Campos{QString::fromStdString(m.titulo), Fichas::texto3, 10, 0.16, true});
            cap.pintar(p, QRectF(8, 6, r.width() - 16, 14), Qt::AlignLeft | Qt::AlignVCenter, &w);
            reglasLinea(QString::fromStdString(m.detalle), 10.5, Peso::regular, Fichas::texto3)
                .pintar(p, QRectF(8, 6, r.width() - 16, 14), Qt::AlignRight | Qt::AlignVCenter, &w);
        });
        cabeza->setAccessibleName(QString::fromStdString(menu_.titulo));
        col->addWidget(cabeza);
        auto* filas = new QWidget;
        auto* f = new QVBoxLayout(filas);
        f->setContentsMargins(0, 0, 0, 0);
        f->setSpacing(0);
        for (const auto& fila : menu_.filas) f->addWidget(filaDe(fila));
        if (lista) {
            auto* area = new QScrollArea;
            area->setObjectName(QStringLiteral("listaDelMenu"));
            area->setFrameShape(QFrame::NoFrame);
            area->setWidgetResizable(true);
            area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            area->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
            area->setWidget(filas);
            area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            area->setFixedHeight(static_cast<int>(*lista));
            desplazador.fijarScroll(area);
            auto* conBarra = new QWidget;
            auto* h = new QHBoxLayout(conBarra);
            h->setContentsMargins(0, 0, 0, 0);
            h->setSpacing(0);
            h->addWidget(area, 1);
            auto* barra = new BarraVerticalDeDesplazamiento(desplazador, 0);
            barra->setFixedSize(8, static_cast<int>(*lista));
            h->addWidget(barra);
            col->addWidget(conBarra);
        } else {
            col->addWidget(filas);
        }
        col->addStretch(1);
    }

    // The panel takes this height: the estimate, or the room when the rows scroll.
    QSize sizeHint() const override { return tamano_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        reglasCaja(p, QRectF(rect()), 10, Fichas::ventanaSolida.en(this), Fichas::ventanaBorde.en(this));
    }

private:
    QWidget* filaDe(const ModeloDeReglas::FilaDeMenu& f) {
        using Tipo = ModeloDeReglas::FilaDeMenu::Tipo;
        if (f.tipo == Tipo::divisor) {
            auto* d = new QWidget;
            d->setFixedHeight(13);
            auto* l = new QVBoxLayout(d);
            l->setContentsMargins(8, 6, 8, 6);
            l->addWidget(new EqFilete);
            return d;
        }
        auto* w = new PiezaDeReglas(QSizeF(0, ModeloDeReglas::alto(f)), [f](QPainter& p, const QRectF& r, const PiezaDeReglas& w) {
            if (f.tipo == Tipo::app) {
                // An application that counts, or could: icon, name, a tick when it counts; no outline.
                if (f.activa || w.encima())
                    reglasCaja(p, r, 7, (f.activa ? Fichas::inset : Fichas::control).en(&w), std::nullopt);
                IconoDeApp::pintar(p, IconoDeApp::elegir(f.perfilId, 0), QRectF(8, r.center().y() - 10, 20, 20), 5,
                                   AspectoDeVentana::de(&w));
                const double fin = r.width() - 8 - 18;
                reglasLinea(QString::fromStdString(f.titulo), 12.5, f.activa ? Peso::semi : Peso::regular,
                            f.activa ? Fichas::acento() : Fichas::texto)
                    .pintar(p, QRectF(38, 0, fin - 38, r.height()), Qt::AlignLeft | Qt::AlignVCenter, &w);
                if (f.activa)
                    EqIcono::pintar(p, Icono::check, QRectF(fin + 2, r.center().y() - 7, 14, 14), 14, Fichas::acento().en(&w));
                return;
            }
            if (f.activa)
                reglasCaja(p, r, 7, Fichas::inset.en(&w), Fichas::acentoLinea().en(&w));
            else if (w.encima())
                reglasCaja(p, r, 7, Fichas::control.en(&w), std::nullopt);
            const Color tono = f.activa ? Fichas::acento() : (f.apagada ? Fichas::texto2 : Fichas::texto);
            const QString titulo = QString::fromStdString(f.titulo);
            double derecha = r.width() - 8 - 18;
            if (f.activa) EqIcono::pintar(p, Icono::check, QRectF(derecha + 2, r.center().y() - 7, 14, 14), 14, Fichas::acento().en(&w));
            if (f.tipo == Tipo::modo) {
                reglasLinea(titulo, 12.5, f.activa ? Peso::semi : Peso::regular, f.activa ? Fichas::acento() : Fichas::texto)
                    .pintar(p, QRectF(8, 3, derecha - 18, 17), Qt::AlignLeft | Qt::AlignVCenter, &w);
                reglasLinea(QString::fromStdString(f.detalle), 10.5, Peso::regular, Fichas::texto3)
                    .pintar(p, QRectF(8, 20, derecha - 18, 14), Qt::AlignLeft | Qt::AlignVCenter, &w);
                return;
            }
            derecha -= 10 + 48;
            EqCurva::Campos campos;
            campos.ganancias = f.ganancias;
            campos.rango = 10;
            campos.pad = QPointF(2, 3);
            campos.apagada = f.apagada;
            campos.grosor = 1.6;
            EqCurva::pintar(p, QRectF(derecha, r.center().y() - 9, 48, 18), campos, AspectoDeVentana::de(&w));
            if (f.medido) {
                const auto badge = EqBadge::modelo(QStringLiteral("MEDIDO"), EqBadge::Tono::acento);
                (void)badge;
                LineaDeTexto{QStringLiteral("MEDIDO"), Fichas::Tipo::texto(9, Peso::semi), Fichas::acento()}.pintar(
                    p, QRectF(derecha - 60, 0, 50, r.height()), Qt::AlignRight | Qt::AlignVCenter, &w);
            }
            reglasLinea(titulo, 12.5, f.activa ? Peso::semi : Peso::regular, tono)
                .pintar(p, QRectF(8, 0, derecha - 18, r.height()), Qt::AlignLeft | Qt::AlignVCenter, &w);
        });
        w->setObjectName(QStringLiteral("filaDeMenu"));
        w->setAccessibleName(QString::fromStdString(f.titulo));
        w->setToolTip(QString::fromStdString(f.detalle));
        w->setCursor(Qt::PointingHandCursor);
        w->alPulsar = [this, f] { accion_(f); };
        return w;
    }

    ModeloDeReglas::Menu menu_;
    std::function<void(const ModeloDeReglas::FilaDeMenu&)> accion_;
    QSize tamano_;
};

}  // namespace

void SeccionReglas::mostrarMenu(const std::string& clave, const ModeloDeReglas::Menu& menu, bool marcaDesplegable,
                                std::function<void(const ModeloDeReglas::FilaDeMenu&)> accion) {
    auto it = anclas_.find(QString::fromStdString(clave));
    if (it == anclas_.end()) return;
    const QRectF ancla = it->second;
    const auto c = ModeloDeReglas::colocar(ancla, MenuFlotante::pantallaDe(ancla), menu.estimado,
                                           MenuFlotante::Lado::derecha);
    if (marcaDesplegable) desplegable_ = clave;
    QPointer<SeccionReglas> yo(this);
    MenuFlotante::compartido().cerrar();
    if (marcaDesplegable) desplegable_ = clave;
    auto* contenido =
        new MenuDeReglas(menu, c.panel.size().toSize(), c.altoDeLaLista, *desplazadorDelMenu_, std::move(accion));
    MenuFlotante::compartido().mostrar(ancla, c.panel.width(), c.panel.height(), c.debajo, MenuFlotante::Lado::derecha,
                                       [yo, marcaDesplegable] {
                                           if (!yo || !marcaDesplegable) return;
                                           yo->desplegable_.reset();
                                           yo->firma_.clear();
                                           QMetaObject::invokeMethod(yo, [yo] {
                                               if (yo) yo->refrescar();
                                           }, Qt::QueuedConnection);
                                       },
                                       contenido);
    firma_.clear();
    refrescar();
}

void SeccionReglas::pulsarCombo(const std::string& clave) {
    if (desplegable_ == clave) {
        MenuFlotante::compartido().cerrar();
        return;
    }
    if (clave.rfind("base:", 0) == 0)
        abrirMenuDeBase(clave.substr(5));
    else
        abrirMenuDePerfil(clave);
}

void SeccionReglas::abrirMenuDeBase(const std::string& idDeFila) {
    const auto bases = ModeloDeReglas::bases(facade_.almacen(), facade_.salida());
    auto it = std::find_if(bases.begin(), bases.end(), [&](const auto& b) { return b.id == idDeFila; });
    if (it == bases.end()) return;
    const auto menu = ModeloDeReglas::menuDeBase(facade_.almacen(), *it);
    mostrarMenu("base:" + idDeFila, menu, true, [this, idDeFila](const ModeloDeReglas::FilaDeMenu& f) {
        poner(f.modo.value_or(Almacen::BaseDeSalida::Modo::preset),
              f.perfilId.empty() ? std::nullopt : std::optional<std::string>(f.perfilId), idDeFila);
    });
}

void SeccionReglas::poner(Almacen::BaseDeSalida::Modo modo, const std::optional<std::string>& perfilId,
                          const std::string& idDeFila) {
    const auto bases = ModeloDeReglas::bases(facade_.almacen(), facade_.salida());
    auto it = std::find_if(bases.begin(), bases.end(), [&](const auto& b) { return b.id == idDeFila; });
    if (it == bases.end()) return;
    const auto& fila = *it;
    Almacen::BaseDeSalida nueva = fila.base;
    nueva.modo = modo;
    if (perfilId) nueva.perfilId = perfilId;
    acciones_.guardarBase(fila.uid, fila.nombre, nueva);
    MenuFlotante::compartido().cerrar();
    if (!fila.enUso || decision()) return;
    // The controller's base profile for the output in use: this row's, read back from the store
    // (by its UID, also before the coordinator can tell the controller that UID).
    const auto base = facade_.almacen().perfilDeBase(fila.uid, fila.nombre);
    if (base && base->id() != facade_.perfil().id())
        acciones_.ponerPerfilAutomatico(
            *base, QObject::tr("salen por %1").arg(QString::fromStdString(fila.nombre)).toStdString());
}

void SeccionReglas::abrirMenuDePerfil(const std::string& clave) {
    const auto menu = ModeloDeReglas::menuDePerfil(facade_.almacen(), clave);
    mostrarMenu(clave, menu, true, [this, clave](const ModeloDeReglas::FilaDeMenu& f) { elegir(f.perfilId, clave); });
}

void SeccionReglas::elegir(const std::string& perfilId, const std::string& clave) {
    if (clave == "noche") {
        auto h = facade_.almacen().horarioNoche();
        h.perfilId = perfilId == Perfil::noche().id() ? std::nullopt : std::optional<std::string>(perfilId);
        acciones_.fijarHorarioNoche(h);
    } else if (clave == "llamada") {
        acciones_.fijarPerfilDeLlamadaId(perfilId == Perfil::voz().id() ? std::nullopt
                                                                        : std::optional<std::string>(perfilId));
    } else {
        acciones_.ponerPerfilAlGrupo(perfilId, clave);
    }
    MenuFlotante::compartido().cerrar();
    if (vivo().hayCoordinador) acciones_.revisarReglas();
}

// ---- Dragging -------------------------------------------------------------------------------------

void SeccionReglas::empezarArrastre(const std::string& clave) {
    arrastre_ = ModeloDeReglas::Arrastre{clave, 0};
    if (lista_) lista_->colocar();
}

void SeccionReglas::arrastrar(double dy) {
    if (!arrastre_) return;
    arrastre_->dy = dy;
    if (lista_) {
        lista_->colocar();
        for (auto& e : lista_->entradas) e.fila->update();
    }
}

void SeccionReglas::soltar() {
    if (!arrastre_) return;
    const auto a = *arrastre_;
    arrastre_.reset();
    const auto filas = ModeloDeReglas::filas(facade_.almacen());
    const auto desde = ModeloDeReglas::indiceDeGrupo(filas, a.clave);
    const auto hasta = ModeloDeReglas::destino(filas, a);
    if (desde && hasta && *hasta != *desde) {
        acciones_.moverGrupo(a.clave, *hasta);
        if (vivo().hayCoordinador) acciones_.revisarReglas();
    }
    firma_.clear();
    refrescar();
}

// ---- Help bubble, width and tick ------------------------------------------------------------------

bool SeccionReglas::eventFilter(QObject* objeto, QEvent* evento) {
    auto* asa = qobject_cast<QWidget*>(objeto);
    if (asa == nullptr || asa->objectName() != QLatin1String("asa")) return QWidget::eventFilter(objeto, evento);
    const auto* raton = dynamic_cast<QMouseEvent*>(evento);
    if (raton == nullptr) return QWidget::eventFilter(objeto, evento);
    const std::string clave = asa->property("clave").toString().toStdString();
    switch (evento->type()) {
        case QEvent::MouseButtonPress:
            if (raton->button() != Qt::LeftButton) break;
            presionEnY_ = raton->globalPosition().y();
            asaPresionada_ = clave;
            asa->setCursor(Qt::ClosedHandCursor);
            return true;
        case QEvent::MouseMove: {
            if (!presionEnY_ || asaPresionada_ != clave) break;
            const double dy = raton->globalPosition().y() - *presionEnY_;
            if (!arrastre_ && std::abs(dy) < 2) return true;
            if (!arrastre_) empezarArrastre(clave);
            arrastrar(dy);
            return true;
        }
        case QEvent::MouseButtonRelease:
            if (!presionEnY_) break;
            presionEnY_.reset();
            asaPresionada_.clear();
            asa->setCursor(Qt::OpenHandCursor);
            // The rows are rebuilt on the drop: finish after this event has left the handle.
            QMetaObject::invokeMethod(this, [this] { soltar(); }, Qt::QueuedConnection);
            return true;
        default: break;
    }
    return QWidget::eventFilter(objeto, evento);
}

void SeccionReglas::fijarAyudaEncima(bool encima) {
    ayudaEncima_ = encima;
    colocarBurbuja();
    if (ayuda_) ayuda_->update();
}

void SeccionReglas::colocarBurbuja() {
    if (!ayudaEncima_ || !ayuda_ || !cuerpo_) {
        burbuja_->hide();
        return;
    }
    QWidget* tablero = cuerpo_->findChild<QWidget*>(QStringLiteral("tablero"));
    if (tablero == nullptr) tablero = cuerpo_;
    const QRectF marco(ayuda_->mapTo(tablero, QPoint(0, 0)), QSizeF(ayuda_->size()));
    burbuja_->move(ModeloDeReglas::posicionDeLaBurbuja(marco).toPoint());
    burbuja_->show();
    burbuja_->raise();
}

void SeccionReglas::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    anchoDeLaSeccion_ = std::max(0.0, width() - 2 * canaleta_);
    riel_->setVisible(hayRiel());
    construirRiel();  // only when shown and something in it changed
}

void SeccionReglas::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    latido_ = 0;
    if (reloj_ == 0) {
        QPointer<SeccionReglas> yo(this);
        reloj_ = Reloj::actual().repetir(1.0, [yo] {
            if (yo) yo->latir();
        });
    }
}

void SeccionReglas::hideEvent(QHideEvent* e) {
    QWidget::hideEvent(e);
    if (reloj_ != 0) Reloj::actual().cancelar(reloj_);
    reloj_ = 0;
}

void SeccionReglas::latir() {
    ++latido_;
    refrescar();
}

}  // namespace zunar
