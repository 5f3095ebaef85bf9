// The new-rule sheet: when an application plays, use a profile.
#include "Pantallas/Hojas/VistaDeHoja.h"

#include "Negocio/Sistema/Sistema.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "SistemaDeDiseno/EqCurva.h"
#include "SistemaDeDiseno/EqDesplegable.h"
#include "SistemaDeDiseno/EqIcono.h"
#include "SistemaDeDiseno/EqInset.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/Superficie.h"
#include "SistemaDeDiseno/Texto.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include <algorithm>
#include <map>

namespace zunar {

using Fichas::Tipo::Peso;

namespace {

// The closed field of a drop-down: its label, a flexible space and the chevron on a sunken box.
class SelectorDeHoja : public QWidget {
public:
    // The pieces keep their own width and the stretch after them takes the rest, which holds the
    // chevron at the right edge whatever the length of the label. Adding the pieces to the row
    // makes this widget their parent.
    explicit SelectorDeHoja(const std::vector<QWidget*>& piezas) {
        setFixedHeight(32);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        auto* fila = new QHBoxLayout(this);
        fila->setContentsMargins(12, 0, 12, 0);
        fila->setSpacing(8);
        for (QWidget* w : piezas) fila->addWidget(w, 0, Qt::AlignVCenter);
        fila->addStretch(1);
        auto* chev = new EqIcono(Icono::chev, 14);
        QPalette paleta = chev->palette();
        paleta.setColor(QPalette::WindowText, Fichas::texto3.en(this));
        chev->setPalette(paleta);
        fila->addWidget(chev, 0, Qt::AlignVCenter);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The painted box fills the whole widget, and the children lie over it because Qt paints a
        // parent before its children.
        pintarCapas(p, QRectF(rect()), {Fichas::inset, Fichas::filete2, 7, std::nullopt}, this);
    }
};

// The letter before an application's name, in a 20 × 20 badge.
class InicialDeHoja : public QWidget {
public:
    explicit InicialDeHoja(QString letra) : letra_(std::move(letra)) {
        setFixedSize(20, 20);
        setObjectName(QStringLiteral("inicial"));
        // The letter is painted, not held by a label, so a screen reader would find nothing here
        // without this name.
        setAccessibleName(letra_);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        pintarCapas(p, QRectF(rect()), {Fichas::control, Fichas::filete, 4, std::nullopt}, this);
        LineaDeTexto{letra_, Fichas::Tipo::cifras(9.5, Peso::negrita), Fichas::texto}.pintar(p, QRectF(rect()),
                                                                                               Qt::AlignCenter, this);
    }

private:
    QString letra_;
};

// The second argument serves only to resolve the colour for that widget. It does not become the
// label's parent; the layout that receives the label does that.
QLabel* textoDeSelector(const QString& texto, QWidget* colores) {
    auto* l = new QLabel(texto);
    l->setFont(Fichas::Tipo::texto(12.5, Peso::medio));
    QPalette paleta = l->palette();
    paleta.setColor(QPalette::WindowText, Fichas::texto.en(colores));
    l->setPalette(paleta);
    return l;
}

}  // namespace

// Joins the applications with audio and those already named in rules into one list without
// repeats, keyed by package. The order of the two loops decides the name: a running application's
// own name wins over the one a rule stored.
std::vector<VistaDeHoja::AppDeRegla> VistaDeHoja::appsParaRegla(const std::vector<ProcesosDeAudio::Proceso>& procesos,
                                                                const std::vector<Almacen::Regla>& reglas) {
    std::map<std::string, std::string> nombres;
    for (const auto& p : procesos)
        if (!p.paquete.empty()) nombres[p.paquete] = p.nombre;
    // try_emplace leaves an existing entry alone; a plain assignment here would replace the
    // running name with the stored one.
    for (const auto& r : reglas) nombres.try_emplace(r.paquete, r.nombreVisible);
    std::vector<AppDeRegla> r;
    r.reserve(nombres.size());
    for (const auto& [paquete, nombre] : nombres) r.push_back({paquete, nombre});
    // The map hands them over by key, so equal names stay in key order.
    std::stable_sort(r.begin(), r.end(), [](const AppDeRegla& a, const AppDeRegla& b) {
        // Lower case on both sides keeps capitals from sorting ahead: "alfa" comes before "Beta",
        // where comparing the raw texts would put "Beta" first.
        return QString::fromStdString(a.nombre).toLower() < QString::fromStdString(b.nombre).toLower();
    });
    return r;
}

// The factory profiles come first in their own order, then the user's presets from newest to
// oldest.
std::vector<Perfil> VistaDeHoja::perfilesParaRegla(const std::vector<Almacen::Preset>& presets) {
    std::vector<Perfil> r = Perfil::deFabrica();
    // Sorted on a copy because the argument is constant. The stable sort keeps presets with the
    // same creation time in the order they were stored.
    auto nuevos = presets;
    std::stable_sort(nuevos.begin(), nuevos.end(), [](const auto& a, const auto& b) { return a.creado > b.creado; });
    for (const auto& p : nuevos) r.emplace_back(p.id.texto(), p.nombre, p.ganancias, Rango::sin);
    return r;
}

// A rule may point to a profile that is no longer in the list; its id is shown then, so the notice
// never has a blank in its place.
QString VistaDeHoja::nombreDePerfil(const std::vector<Perfil>& perfiles, const std::string& id) {
    for (const auto& p : perfiles)
        if (p.id() == id) return QString::fromStdString(p.nombre());
    return QString::fromStdString(id);
}

QString VistaDeHoja::avisoDeRegla(const QString& app, const QString& perfil, bool deFabrica) {
    // The three texts go in with a single arg() call, so a "%2" inside an application's name is
    // not taken for a place to fill, as could happen with chained calls.
    return tr("%1 ya está en la lista de %2%3. Esta regla la sustituye.")
        .arg(app, perfil, deFabrica ? tr(" de fábrica") : QString());
}

// Without a controller, the sample; without a coordinator yet, the applications the rules name.
std::vector<VistaDeHoja::AppDeRegla> VistaDeHoja::apps() const {
    if (!facade_) return {appDeReglaDeMuestra()};
    const Sistema* sistema = facade_->sistema();
    return appsParaRegla(sistema ? sistema->procesos().procesos() : std::vector<ProcesosDeAudio::Proceso>{},
                         facade_->almacen().reglas());
}

// The sheet keeps only two keys, the package and the profile id picked so far. Everything else is
// worked out from them on each build: the application, the curve, the rule already there. A pick
// in either list stores its key and rebuilds.
void VistaDeHoja::nuevaRegla() {
    const auto lista = apps();
    const auto perfiles = perfilesParaRegla(facade_ ? facade_->almacen().presets() : std::vector<Almacen::Preset>{});
    std::optional<AppDeRegla> app;
    for (const auto& a : lista)
        if (paqueteDeRegla_ && a.paquete == *paqueteDeRegla_) app = a;
    // With nothing picked, or a picked application that has since left the list, the first one is
    // taken. An empty list leaves no application, which disables the button below.
    if (!app && !lista.empty()) app = lista.front();
    // This profile stands unless the picked id is found, so a preset deleted in the meantime does
    // not leave the sheet without a profile.
    Perfil perfil = Perfil::voz();
    for (const auto& p : perfiles)
        if (perfilDeRegla_ && p.id() == *perfilDeRegla_) {
            perfil = p;
            break;
        }
    std::optional<Almacen::Regla> existente;
    // Looks for a rule on the same package, to warn before it is replaced. The picked profile
    // plays no part in the match.
    if (app && facade_)
        for (const auto& r : facade_->almacen().reglas())
            if (r.paquete == app->paquete) {
                existente = r;
                break;
            }

    columna_->addWidget(titulo(tr("Nueva regla"), tr("Cuando suene una app, usa un perfil. La salida siempre manda encima.")));

    auto* eleccion = new QWidget;
    auto* fila = new QHBoxLayout(eleccion);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(10);
    const QString nombreDeApp = app ? QString::fromStdString(app->nombre) : tr("Ninguna app suena");
    // A missing application and one with an empty name both get a question mark, so the badge is
    // never blank.
    const QString letra = app && !app->nombre.empty() ? nombreDeApp.left(1) : QStringLiteral("?");
    std::vector<std::pair<QString, QString>> opcionesDeApps;
    opcionesDeApps.reserve(lista.size());
    for (const auto& a : lista) opcionesDeApps.emplace_back(QString::fromStdString(a.paquete), QString::fromStdString(a.nombre));
    auto* etiquetaDeApp = new SelectorDeHoja({new InicialDeHoja(letra), textoDeSelector(nombreDeApp, this)});
    // The list shows names but hands back the package, which is what the sheet stores; two
    // applications with the same name stay distinct.
    fila->addWidget(conRotulo(tr("Cuando suene"),
                              desplegable(opcionesDeApps, app ? QString::fromStdString(app->paquete) : QString(),
                                          [this](const QString& k) {
                                              paqueteDeRegla_ = k.toStdString();
                                              rehacer();
                                          },
                                          etiquetaDeApp, QStringLiteral("apps"))),
                    1, Qt::AlignBottom);
    auto* flecha = new QLabel(QStringLiteral("→"));
    flecha->setFont(Fichas::Tipo::texto(13));
    flecha->setFixedHeight(32);
    QPalette paleta = flecha->palette();
    paleta.setColor(QPalette::WindowText, Fichas::texto3.en(this));
    flecha->setPalette(paleta);
    fila->addWidget(flecha, 0, Qt::AlignBottom);
    // A miniature of the chosen profile's curve. It changes with the choice because picking a
    // profile rebuilds the sheet.
    EqCurva::Campos curva;
    curva.ganancias = perfil.ganancias();
    curva.rango = 10;
    curva.pad = QPointF(1, 2);
    curva.grosor = 1.6;
    curva.semilla = 7;
    auto* dibujo = new EqCurva(curva);
    dibujo->setFixedSize(40, 16);
    std::vector<std::pair<QString, QString>> opcionesDePerfiles;
    opcionesDePerfiles.reserve(perfiles.size());
    for (const auto& p : perfiles) opcionesDePerfiles.emplace_back(QString::fromStdString(p.id()), QString::fromStdString(p.nombre()));
    auto* etiquetaDePerfil =
        new SelectorDeHoja({dibujo, textoDeSelector(QString::fromStdString(perfil.nombre()), this)});
    // Same pattern as the other list: the visible text is the name and the key is the profile's
    // id, later matched against the list of profiles.
    fila->addWidget(conRotulo(tr("Usa"), desplegable(opcionesDePerfiles, QString::fromStdString(perfil.id()),
                                                     [this](const QString& k) {
                                                         perfilDeRegla_ = k.toStdString();
                                                         rehacer();
                                                     },
                                                     etiquetaDePerfil, QStringLiteral("perfiles"))),
                    1, Qt::AlignBottom);
    // The notice and the footer join the column after this row, and Qt stacks later children above
    // earlier ones. The row therefore has to be raised at the very end, once they are in place.
    columna_->addWidget(eleccion);

    if (existente) {
        auto* dentro = new QWidget;
        auto* linea = new QHBoxLayout(dentro);
        linea->setContentsMargins(14, 12, 14, 12);
        linea->setSpacing(10);
        auto* info = new EqIcono(Icono::info, 14);
        QPalette tono = info->palette();
        tono.setColor(QPalette::WindowText, Fichas::texto2.en(this));
        info->setPalette(tono);
        linea->addWidget(info, 0, Qt::AlignVCenter);
        // The rule stores only the profile's id, so its name is searched in the same list the
        // drop-down offers.
        auto* texto = new QLabel(avisoDeRegla(nombreDeApp, nombreDePerfil(perfiles, existente->perfilId),
                                              existente->deFabrica));
        texto->setObjectName(QStringLiteral("aviso"));
        texto->setWordWrap(true);
        texto->setFont(Fichas::Tipo::texto(12));
        texto->setPalette(tono);
        linea->addWidget(texto, 1, Qt::AlignVCenter);
        columna_->addWidget(new EqInset(false, 8, false, dentro));
    }

    QPointer<ZunarFacade> f = facade_;
    // The application and the profile are copied as the sheet shows them, so pressing saves that
    // pair and does not search the lists again.
    columna_->addWidget(pie(
        tr("Agregar regla"), false,
        [this, f, app, perfil] {
            if (app) {
                // Without a controller the portrait's store stays as it is.
                if (f) f->almacen().recordar(app->paquete, app->nombre, perfil);
                // The coordinator is told after the rule is in the store, so that its check can
                // already find it. With no coordinator yet the rule is just stored.
                if (f && f->sistema() != nullptr) f->sistema()->revisarReglas();
            }
            if (confirmar_) confirmar_();
        },
        app.has_value()));
    // The open lists lie over the notice and the footer.
    eleccion->raise();
}

// Both drop-downs are made here: each option pairs a key with its visible text, and elegir
// receives the key. The closed field is the given widget, built by the caller from the current
// choice.
QWidget* VistaDeHoja::desplegable(const std::vector<std::pair<QString, QString>>& opciones, const QString& elegido,
                                  std::function<void(QString)> elegir, QWidget* etiqueta, const QString& nombre) {
    std::vector<EqDesplegable::Opcion> o;
    o.reserve(opciones.size());
    for (const auto& [id, texto] : opciones) o.push_back({id, texto});
    std::optional<QString> e;
    // An empty key means that nothing is chosen, as with a list without applications, and is
    // passed on as no selection at all.
    if (!elegido.isEmpty()) e = elegido;
    auto* d = new EqDesplegable(o, e, std::move(elegir), 4, false, false, etiqueta);
    d->setObjectName(nombre);
    d->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Without a controller the list is disabled, so the sample sheet keeps its choices.
    d->setEnabled(facade_ != nullptr);
    return d;
}

}  // namespace zunar
