// The interface in each of its other languages (German, English, Brazilian Portuguese, Japanese,
// Korean): with the catalogue the build makes, the texts the main window, the settings window, the
// tray card and every screen of the portraits (sheets, dialogs, notices, menus, tool panels) show read
// in that language, none left in Spanish, none outside the catalogue.
#include "Dominio/Localizacion.h"
#include "Herramientas/Retratos.h"
#include "Negocio/Apariencia.h"
#include "Negocio/Almacen/Almacen.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Pantallas/Ajustes/VistaDeAjustes.h"
#include "Pantallas/BarraDeMenu/Popover.h"
#include "Pantallas/Comun/Menus/VistaDeMenu.h"
#include "Pantallas/VentanaPrincipal/VentanaPrincipal.h"
#include "Pantallas/VentanaPrincipal/Ventanas.h"
#include "Plataforma/Preferencias.h"
#include "Plataforma/Rutas.h"
#include "Plataforma/Traductor.h"
#include "apoyo/AccionesDePrueba.h"
#include "apoyo/DisposicionQuieta.h"
#include "apoyo/RutasDePrueba.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QXmlStreamReader>

#include <map>
#include <memory>
#include <set>
#include <string>

namespace zunar {
namespace {

// The catalogue's source texts and their translations, as the translation source holds them (a
// plural text's forms joined by a line break).
std::map<QString, QString> catalogo(const QString& idioma) {
    std::map<QString, QString> textos;
    QFile archivo(QString::fromStdString((Rutas::recursosDelArbol() / "traducciones").string()) +
                  QStringLiteral("/zunar_%1.ts").arg(idioma));
    if (!archivo.open(QIODevice::ReadOnly)) return textos;
    QXmlStreamReader xml(&archivo);
    QString fuente;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == QLatin1String("source"))
            fuente = xml.readElementText();
        else if (xml.name() == QLatin1String("translation"))
            textos[fuente] = xml.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    return textos;
}

// Every text a window shows: its title, the names its pieces give (painted texts give theirs as
// their accessible name), the labels' and buttons' texts.
QStringList textosDe(const QWidget* ventana) {
    QStringList t{ventana->windowTitle(), ventana->accessibleName()};
    for (const QWidget* w : ventana->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(ventana)) continue;
        t << w->accessibleName() << w->toolTip();
        if (const auto* l = qobject_cast<const QLabel*>(w)) t << l->text();
        if (const auto* b = qobject_cast<const QAbstractButton*>(w)) t << b->text();
    }
    t.removeAll(QString());
    t.removeDuplicates();
    return t;
}

// The interface in one of its languages, with the catalogue the build makes.
class EnCadaIdioma : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        const QString idioma = QString::fromUtf8(GetParam());
        textos = catalogo(idioma);
        ASSERT_GT(textos.size(), 500u);
        for (const auto& [fuente, traduccion] : textos) {
            traducciones.insert(traduccion);
            // Upper-case captions show the same words.
            for (auto it = kPalabra.globalMatch(traduccion); it.hasNext();)
                palabras.insert(it.next().captured().toCaseFolded());
        }
        const QString carpeta =
            QFileInfo(QString::fromUtf8(ZUNAR_EJECUTABLE)).absolutePath() + QStringLiteral("/traducciones");
        Traductor::instalar(idioma, carpeta);
        // As the program does it; the built-in profiles take their names when first built.
        Localizacion::usar([](const char* f) { return QCoreApplication::translate("Dominio", f).toStdString(); });
        facade = std::make_unique<ZunarFacade>(Almacen::compartido());
        ASSERT_EQ(QCoreApplication::translate("zunar::Ventanas", "Ajustes de Zunar"),
                  textos[QStringLiteral("Ajustes de Zunar")])
            << "no catalogue of " << idioma.toStdString() << " in " << carpeta.toStdString();
    }
    void TearDown() override {
        Traductor::instalar(QStringLiteral("es"));
        Localizacion::usar(nullptr);
    }

    // The texts shown in Spanish that the catalogue translates otherwise, and how many read as a
    // translation of the catalogue (one the same as its source too: "Voz" in Portuguese).
    std::pair<QStringList, int> revisar(const QWidget* ventana) const {
        QStringList enEspanol;
        int traducidos = 0;
        for (const QString& texto : textosDe(ventana)) {
            if (const auto it = textos.find(texto); it != textos.end() && it->second != texto) enEspanol << texto;
            if (traducciones.count(texto) != 0) ++traducidos;
        }
        return {enEspanol, traducidos};
    }

    // The texts shown with a word no translated text of the catalogue has: a text that never went
    // through the catalogue (a literal in Spanish). A word is a run of two or more Latin letters (in
    // Japanese and Korean, Spanish shows as such a run); the words of the names the sample data
    // gives (devices, apps, presets, headphone models) and of the fixed texts that read the same in
    // every language do not count.
    QStringList fueraDelCatalogo(const QWidget* ventana) const {
        QStringList fuera;
        static const QRegularExpression marca(QStringLiteral("<[^>]*>"));
        for (const QString& texto : textosDe(ventana))
            for (auto it = kPalabra.globalMatch(QString(texto).remove(marca)); it.hasNext();)
                if (const QString p = it.next().captured().toCaseFolded();
                    palabras.count(p) == 0 && !kDeLosDatos.contains(p)) {
                    fuera << QStringLiteral("«%1» in %2").arg(p, texto);
                    break;
                }
        return fuera;
    }

    // Everything a walk asks of one screen: nothing in Spanish, at least `minimo` texts from the
    // catalogue, no word outside it.
    void revisarPantalla(const QWidget* vista, int minimo) const {
        const auto [enEspanol, traducidos] = revisar(vista);
        EXPECT_TRUE(enEspanol.isEmpty()) << enEspanol.join(QStringLiteral(" | ")).toStdString();
        EXPECT_GE(traducidos, minimo) << textosDe(vista).join(QStringLiteral(" | ")).toStdString();
        const QStringList fuera = fueraDelCatalogo(vista);
        EXPECT_TRUE(fuera.isEmpty()) << fuera.join(QStringLiteral(" | ")).toStdString();
    }

    // A word is a run of letters standing alone: a build's commit ("29f894a9ba") holds none.
    inline static const QRegularExpression kPalabra{
        QStringLiteral("(?<![\\p{L}\\p{N}])\\p{Latin}{2,}(?![\\p{L}\\p{N}])")};
    // Words of the names in the sample data and of texts fixed in every language, case-folded.
    inline static const QStringList kDeLosDatos =
        QStringLiteral(
            // Units and formats.
            "db dbfs hz khz ms mb lufs lu spl alac flac "
            // Product, apps, devices, models and measurers of the sample data and the simulated world.
            "zunar zunarwidgets pipewire spotify zoom firefox music autoeq oratory gras sony wh xm airpods pro "
            "bose soundlink mini edifier dell usb bluetooth banco podcast lunes revista lab eco medina prado over ear "
            "altavoz altavoces integrados pantalla micrófono integrado thinkpad master whatsapp microsoft teams slack "
            "tidal deezer vlc mpv celluloid steam lutris heroic podcasts kasts gpodder "
            // The accent palette's names read as written in every language.
            "verde ámbar naranja terracota azul violeta")
            .split(u' ');

    std::map<QString, QString> textos;
    std::set<QString> traducciones;
    std::set<QString> palabras;
    std::unique_ptr<ZunarFacade> facade;
};

INSTANTIATE_TEST_SUITE_P(Idiomas, EnCadaIdioma, ::testing::Values("de", "en", "pt_BR", "ja", "ko"),
                         [](const auto& info) { return std::string(info.param); });

TEST_P(EnCadaIdioma, LaVentanaPrincipalLosAjustesYLaTarjeta) {
    Ventanas ventanas(*facade);
    ventanas.abrirPrincipal();
    ventanas.abrirAjustes();
    auto tarjeta = std::make_unique<QWidget>(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    auto* capa = new QVBoxLayout(tarjeta.get());
    capa->addWidget(new Popover(
        *facade, std::make_shared<pruebas::AccionesDePrueba>(), [] {}, [] {}, 13));
    tarjeta->show();
    pruebas::esperarDisposicionQuieta();

    EXPECT_EQ(ventanas.ajustes()->windowTitle(), textos[QStringLiteral("Ajustes de Zunar")]);
    const auto revisarEn = [&](const std::string& nombre, const QWidget* ventana) {
        SCOPED_TRACE(nombre);
        pruebas::esperarDisposicionQuieta();
        revisarPantalla(ventana, 5);
    };
    // Each tab of the main window and each page of the settings window.
    auto* principal = ventanas.principal()->findChild<VentanaPrincipal*>();
    ASSERT_NE(principal, nullptr);
    for (const auto s : VentanaPrincipal::kSecciones) {
        principal->fijarSeccion(s);
        revisarEn("principal: " + VentanaPrincipal::crudo(s).toStdString(), ventanas.principal());
    }
    auto* ajustes = ventanas.ajustes()->findChild<VistaDeAjustes*>();
    ASSERT_NE(ajustes, nullptr);
    for (const auto s : VistaDeAjustes::kSecciones) {
        ajustes->fijarSeccion(s);
        revisarEn("ajustes: " + VistaDeAjustes::crudo(s).toStdString(), ventanas.ajustes());
    }
    revisarEn("tarjeta", tarjeta.get());
    ventanas.ajustes()->close();
    ventanas.principal()->close();
}

// Every screen the portraits show, each in its sample state: sheets, dialogs, notices, tool panels,
// the widget and the main window's forms. Left out: the component gallery (its texts are samples)
// and the floating menus (one painted list, no widget or name per row for a walk to read).
TEST_P(EnCadaIdioma, CadaPantallaDeLosRetratos) {
    QTemporaryDir casa;
    ASSERT_TRUE(casa.isValid());
    Apariencia apariencia;
    Retratos::fijarEnCurso(true);
    int i = 0;
    for (const QString& nombre : Retratos::nombres()) {
        if (nombre == QLatin1String("atomos") || nombre.startsWith(QLatin1String("M"))) continue;
        SCOPED_TRACE(nombre.toStdString());
        Preferencias baul(std::filesystem::path(casa.path().toStdString()) /
                          ("retrato-" + std::to_string(i++) + ".json"));
        Almacen almacen(baul, apariencia);
        auto pieza = Retratos::construir(nombre, almacen);
        ASSERT_TRUE(pieza.has_value());
        QWidget& vista = *pieza->vista;
        vista.setAttribute(Qt::WA_DontShowOnScreen);
        vista.resize(vista.sizeHint().expandedTo(pieza->minimo));
        vista.show();
        pruebas::esperarDisposicionQuieta();
        revisarPantalla(&vista, 1);
        // Row links sized for a Spanish word ("Ver") take the German one whole ("Ansehen").
        for (const QWidget* ver : vista.findChildren<QWidget*>(QStringLiteral("ver")))
            EXPECT_GE(ver->width(), ver->sizeHint().width());
        vista.hide();
    }
    Retratos::fijarEnCurso(false);
}

// The floating menus draw their rows from a model: its commands and footers must read translated too.
TEST_P(EnCadaIdioma, LasOrdenesDeLosMenusFlotantes) {
    QStringList enEspanol;
    for (const Menu::Cual cual : {Menu::Cual::salida, Menu::Cual::perfil, Menu::Cual::presetPropio,
                                  Menu::Cual::audifono, Menu::Cual::buscarPreset}) {
        const VistaDeMenu::Entrada entrada = VistaDeMenu::entradaDe(cual, nullptr);
        for (const VistaDeMenu::Bloque& bloque : entrada.bloques) {
            QString texto;
            if (const auto* c = std::get_if<VistaDeMenu::Comando>(&bloque)) texto = c->texto;
            if (const auto* p = std::get_if<VistaDeMenu::Pie>(&bloque)) texto = p->texto;
            if (!texto.isEmpty() && traducciones.count(texto) == 0) enEspanol << texto;
        }
    }
    EXPECT_TRUE(enEspanol.isEmpty()) << enEspanol.join(QStringLiteral(" | ")).toStdString();
}

}  // namespace
}  // namespace zunar
