#include "Pantallas/Volumen/CajaDeGrupo.h"

#include "Pantallas/Volumen/Asa.h"
#include "Pantallas/Volumen/Fader.h"
#include "Pantallas/Volumen/RotuloDeVolumen.h"
#include "Pantallas/Volumen/TiraDeCanal.h"
#include "SistemaDeDiseno/EqBadge.h"
#include "SistemaDeDiseno/EqFilete.h"
#include "SistemaDeDiseno/EqIcono.h"
#include "SistemaDeDiseno/EqLed.h"
#include "SistemaDeDiseno/Fichas.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace zunar {

namespace {

// A hairline between strips, as high as the strips.
class DivisorDeTiras : public QWidget {
public:
    explicit DivisorDeTiras(QWidget* padre) : QWidget(padre) { setFixedWidth(1); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Fichas::filete.en(this));
    }
};

EqIcono* iconoEnColor(Icono icono, double lado, const Color& color, QWidget* padre) {
    auto* w = new EqIcono(icono, lado, padre);
    QPalette paleta = w->palette();
    paleta.setColor(QPalette::WindowText, color.en(padre));
    w->setPalette(paleta);
    return w;
}

}  // namespace

// ---- Group box ------------------------------------------------------------------------------------

CajaDeGrupo::CajaDeGrupo(SeccionVolumen& seccion, const SeccionVolumen::Caja& caja, double alto, QWidget* padre)
    : QWidget(padre), seccion_(seccion), grupo_(caja.grupo) {
    setObjectName(QStringLiteral("caja:") + QString::fromStdString(grupo_.uid));
    const double h = SeccionVolumen::altoDeTira(alto, grupo_.esVirtual);
    auto* pila = new QVBoxLayout(this);
    pila->setContentsMargins(0, 0, 0, 0);
    pila->setSpacing(0);

    auto* cabecera = new QWidget(this);
    cabecera->setObjectName(QStringLiteral("cabeceraDeGrupo"));
    cabecera->setFixedHeight(static_cast<int>(kAltoDeCabecera));
    auto* columna = new QVBoxLayout(cabecera);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(0);
    auto* fila = new QHBoxLayout;
    fila->setContentsMargins(10, 0, 10, 0);
    fila->setSpacing(8);
    fila->addWidget(iconoEnColor(grupo_.icono, 15, Fichas::texto2, cabecera));
    auto* nombre = new RotuloDeVolumen(
        [this] {
            return LineaDeTexto{QString::fromStdString(grupo_.nombre), Fichas::Tipo::texto(12, Fichas::Tipo::Peso::semi),
                                Fichas::texto};
        },
        Qt::AlignLeft, cabecera);
    nombre->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    fila->addWidget(nombre, 1);
    fila->addSpacing(6);
    // The tag: "Suelta aquí" while a drag is over the box takes the badge's place.
    auto* suelta = new RotuloDeVolumen(
        [] {
            return LineaDeTexto{SeccionVolumen::traducir("Suelta aquí"),
                                Fichas::Tipo::texto(10.5, Fichas::Tipo::Peso::semi), Fichas::acento()};
        },
        Qt::AlignRight, cabecera);
    suelta->setObjectName(QStringLiteral("sueltaAqui"));
    suelta->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    suelta->setVisible(meta());
    fila->addWidget(suelta);
    const auto insignia = SeccionVolumen::etiqueta(grupo_, false, seccion_.facade().gruposDeSalida().size());
    if (insignia) {
        auto* badge = new EqBadge(*insignia, EqBadge::Tono::gris, cabecera);
        badge->setObjectName(QStringLiteral("insignia"));
        if (grupo_.esVirtual)
            badge->setToolTip(SeccionVolumen::traducir(
                "La app manda aquí su audio y alguien lo está grabando o compartiendo: Zunar no lo toca."));
        badge->setVisible(!meta());
        fila->addWidget(badge);
    }
    columna->addLayout(fila, 1);
    columna->addWidget(new EqFilete(cabecera));
    pila->addWidget(cabecera);

    if (!grupo_.esVirtual) {
        // The room of the box's profile row.
        auto* perfil = new QWidget(this);
        perfil->setObjectName(QStringLiteral("filaDePerfil"));
        perfil->setFixedHeight(static_cast<int>(kAltoDeFilaDePerfil));
        filaDePerfil_ = perfil;
        pila->addWidget(perfil);
    }

    auto* tiras = new QHBoxLayout;
    tiras->setContentsMargins(0, 0, 0, 0);
    tiras->setSpacing(0);
    if (grupo_.esLaMac) {
        QWidget* maestro = seccion_.maestro();
        maestro->setParent(this);
        maestro->setFixedHeight(static_cast<int>(h));
        maestro->show();
        tiras->addWidget(maestro);
    } else if (!grupo_.esVirtual) {
        auto* ruta = new MaestroDeRuta(seccion_, grupo_, this);
        ruta->setFixedSize(96, static_cast<int>(h));
        maestroDeRuta_ = ruta;
        tiras->addWidget(ruta);
    }
    bool primera = true;
    for (const auto& canal : caja.canales) {
        if (!(primera && grupo_.esVirtual)) tiras->addWidget(new DivisorDeTiras(this));
        primera = false;
        auto* tira = new TiraDeCanal(seccion_, canal, true, this);
        tira->setFixedHeight(static_cast<int>(h));
        tiras->addWidget(tira);
    }
    pila->addLayout(tiras);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

bool CajaDeGrupo::meta() const { return !grupo_.esVirtual && seccion_.metaAhora() == grupo_.uid; }

QString CajaDeGrupo::textoDeLaEtiqueta() const {
    return SeccionVolumen::etiqueta(grupo_, meta(), seccion_.facade().gruposDeSalida().size()).value_or(QString());
}

void CajaDeGrupo::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool m = meta();
    const double grosor = m ? 1.5 : 1.0;
    const QRectF marco = QRectF(rect()).adjusted(grosor / 2, grosor / 2, -grosor / 2, -grosor / 2);
    QPainterPath forma;
    forma.addRoundedRect(marco, 9, 9);
    p.fillPath(forma, Fichas::inset.en(this));
    p.setPen(QPen((m ? Fichas::acento() : Fichas::filete).en(this), grosor));
    p.drawPath(forma);
}

// ---- Free box -------------------------------------------------------------------------------------

CajaLibre::CajaLibre(SeccionVolumen& seccion, ZunarFacade::SalidaVisible salida, double alto, QWidget* padre)
    : QWidget(padre), seccion_(seccion), salida_(std::move(salida)) {
    setObjectName(QStringLiteral("libre:") + QString::fromStdString(salida_.uid));
    setFixedSize(kAncho, static_cast<int>(alto));
    auto* pila = new QVBoxLayout(this);
    pila->setContentsMargins(0, 0, 0, 0);
    pila->setSpacing(0);
    auto* banda = new QWidget(this);
    banda->setFixedHeight(40);
    auto* filaDeIcono = new QHBoxLayout(banda);
    filaDeIcono->setContentsMargins(0, 0, 0, 0);
    filaDeIcono->addWidget(iconoEnColor(salida_.icono, 15, meta() ? Fichas::acento() : Fichas::texto2, banda), 0,
                           Qt::AlignCenter);
    pila->addWidget(banda);
    pila->addStretch(1);
    auto* textos = new QVBoxLayout;
    textos->setContentsMargins(10, 0, 10, 0);
    textos->setSpacing(4);
    auto* nombre = new RotuloDeVolumen(
        [this] {
            return LineaDeTexto{QString::fromStdString(salida_.nombre), Fichas::Tipo::texto(12, Fichas::Tipo::Peso::semi),
                                Fichas::texto2};
        },
        Qt::AlignHCenter, this, 2);
    textos->addWidget(nombre);
    auto* invita = new RotuloDeVolumen(
        [this] {
            return meta() ? LineaDeTexto{SeccionVolumen::traducir("Suelta aquí para que salga por ella."),
                                         Fichas::Tipo::texto(11), Fichas::acento()}
                          : LineaDeTexto{SeccionVolumen::traducir("Conectada, sin apps. Arrastra una aquí."),
                                         Fichas::Tipo::texto(11), Fichas::texto3};
        },
        Qt::AlignHCenter, this, 3);
    invita->setObjectName(QStringLiteral("invitacion"));
    textos->addWidget(invita);
    pila->addLayout(textos);
    pila->addStretch(1);
}

bool CajaLibre::meta() const { return seccion_.metaAhora() == salida_.uid; }

void CajaLibre::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool m = meta();
    const QRectF marco = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
    QPainterPath forma;
    forma.addRoundedRect(marco, 9, 9);
    if (m) p.fillPath(forma, Fichas::acentoTenue().en(this));
    QPen linea((m ? Fichas::acento() : Fichas::filete2).en(this), 1.5);
    linea.setDashPattern({5.0 / 1.5, 4.0 / 1.5});
    linea.setMiterLimit(10);
    p.setPen(linea);
    p.drawPath(forma);
}

// ---- Route master ---------------------------------------------------------------------------------

MaestroDeRuta::MaestroDeRuta(SeccionVolumen& seccion, ZunarFacade::GrupoDeSalida grupo, QWidget* padre)
    : QWidget(padre), seccion_(seccion), grupo_(std::move(grupo)) {
    setObjectName(QStringLiteral("maestroDeRuta"));
    auto* pila = new QVBoxLayout(this);
    pila->setContentsMargins(8, 12, 8, 16);
    pila->setSpacing(8);
    pila->addWidget(new Asa(false, this), 0, Qt::AlignHCenter);
    pila->addWidget(new TejaDeVolumen([this] { return grupo_.icono; }, true, this), 0, Qt::AlignHCenter);
    auto* nombre = new RotuloDeVolumen(
        [this] {
            return LineaDeTexto{nombreCorto(), Fichas::Tipo::texto(12, Fichas::Tipo::Peso::semi), Fichas::texto};
        },
        Qt::AlignHCenter, this);
    nombre->setObjectName(QStringLiteral("nombreCorto"));
    pila->addWidget(nombre);
    auto* filaDeEstado = new QWidget(this);
    auto* fila = new QHBoxLayout(filaDeEstado);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(5);
    fila->addStretch(1);
    fila->addWidget(new EqLed(EqLed::Tono::apagado, filaDeEstado));
    auto* texto = new RotuloDeVolumen(
        [this] { return LineaDeTexto{estado(), Fichas::Tipo::texto(10.5), Fichas::texto2}; }, Qt::AlignLeft,
        filaDeEstado);
    texto->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    fila->addWidget(texto);
    fila->addStretch(1);
    pila->addWidget(filaDeEstado);
    auto* fader = new Fader(this);
    fader->poner = [this](double x) { seccion_.ponerVolumenDeRuta(grupo_.uid, x); };
    fader_ = fader;
    pila->addWidget(fader, 1);
    auto* cifra = new RotuloDeVolumen(
        [this] {
            return LineaDeTexto{this->cifra(), Fichas::Tipo::cifras(12, Fichas::Tipo::Peso::medio),
                                fijo() ? Fichas::texto3 : Fichas::texto};
        },
        Qt::AlignHCenter, this);
    cifra->setObjectName(QStringLiteral("cifra"));
    pila->addWidget(cifra);
    pila->addSpacing(28);
    refrescar();
}

bool MaestroDeRuta::fijo() const { return !seccion_.facade().volumen(grupo_.uid).has_value(); }

QString MaestroDeRuta::cifra() const {
    const auto v = seccion_.facade().volumen(grupo_.uid);
    return v ? SeccionVolumen::porcentaje(*v) : QStringLiteral("—");
}

QString MaestroDeRuta::nombreCorto() const { return SeccionVolumen::primeraPalabra(grupo_.nombre); }

QString MaestroDeRuta::estado() const {
    return fijo() ? SeccionVolumen::traducir("volumen fijo") : SeccionVolumen::traducir("volumen");
}

void MaestroDeRuta::refrescar() {
    const auto v = seccion_.facade().volumen(grupo_.uid);
    Fader::Campos campos;
    campos.nivel = v.value_or(1.0);
    campos.silenciada = !v;
    const auto& picos = seccion_.picosDeRutas();
    if (const auto it = picos.find(grupo_.uid); it != picos.end()) campos.medidor = it->second;
    campos.nombre = QString::fromStdString(grupo_.nombre);
    fader_->fijar(campos);
    fader_->setAttribute(Qt::WA_TransparentForMouseEvents, !v);
    RotuloDeVolumen::refrescarTodos(this);
}

void MaestroDeRuta::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(255, 255, 255, 5));
}

}  // namespace zunar
