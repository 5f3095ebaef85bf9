// The interface in another language: with the German catalogue the build makes, the texts the main
// window, the settings window and the tray card show read in German, none left in Spanish.
#include "Dominio/Localizacion.h"
#include "Negocio/Almacen/Almacen.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Pantallas/Ajustes/VistaDeAjustes.h"
#include "Pantallas/BarraDeMenu/Popover.h"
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
#include <QVBoxLayout>
#include <QXmlStreamReader>

#include <map>
#include <memory>
#include <set>
#include <string>

namespace zunar {
namespace {

// The catalogue's source texts and their translations, as the translation source holds them.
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
            textos[fuente] = xml.readElementText();
    }
    return textos;
}

// Every text a window shows: its title, the names its pieces give (painted texts give theirs as
// their accessible name), the labels' and buttons' texts.
QStringList textosDe(const QWidget* ventana) {
    QStringList t{ventana->windowTitle(), ventana->accessibleName()};
    for (const QWidget* w : ventana->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(ventana)) continue;
        t << w->accessibleName();
        if (const auto* l = qobject_cast<const QLabel*>(w)) t << l->text();
        if (const auto* b = qobject_cast<const QAbstractButton*>(w)) t << b->text();
    }
    t.removeAll(QString());
    t.removeDuplicates();
    return t;
}

class EnAleman : public ::testing::Test {
protected:
    void SetUp() override {
        aleman = catalogo(QStringLiteral("de"));
        ASSERT_GT(aleman.size(), 500u);
        for (const auto& [fuente, traduccion] : aleman)
            if (traduccion != fuente) traducciones.insert(traduccion);
        const QString carpeta =
            QFileInfo(QString::fromUtf8(ZUNAR_EJECUTABLE)).absolutePath() + QStringLiteral("/traducciones");
        Traductor::instalar(QStringLiteral("de"), carpeta);
        // As the program does it; the built-in profiles take their names when first built.
        Localizacion::usar([](const char* f) { return QCoreApplication::translate("Dominio", f).toStdString(); });
        facade = std::make_unique<ZunarFacade>(Almacen::compartido());
        ASSERT_EQ(QCoreApplication::translate("zunar::Ventanas", "Ajustes de Zunar"),
                  QStringLiteral("Zunar-Einstellungen"))
            << "no German catalogue in " << carpeta.toStdString();
    }
    void TearDown() override {
        Traductor::instalar(QStringLiteral("es"));
        Localizacion::usar(nullptr);
    }

    // The texts shown in Spanish that the catalogue translates, and how many read in German.
    std::pair<QStringList, int> revisar(const QWidget* ventana) const {
        QStringList enEspanol;
        int enAleman = 0;
        for (const QString& texto : textosDe(ventana)) {
            if (const auto it = aleman.find(texto); it != aleman.end() && it->second != texto) enEspanol << texto;
            if (traducciones.count(texto) != 0) ++enAleman;
        }
        return {enEspanol, enAleman};
    }

    std::map<QString, QString> aleman;
    std::set<QString> traducciones;
    std::unique_ptr<ZunarFacade> facade;
};

TEST_F(EnAleman, LaVentanaPrincipalLosAjustesYLaTarjeta) {
    Ventanas ventanas(*facade);
    ventanas.abrirPrincipal();
    ventanas.abrirAjustes();
    auto tarjeta = std::make_unique<QWidget>(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    auto* capa = new QVBoxLayout(tarjeta.get());
    capa->addWidget(new Popover(
        *facade, std::make_shared<pruebas::AccionesDePrueba>(), [] {}, [] {}, 13));
    tarjeta->show();
    pruebas::esperarDisposicionQuieta();

    EXPECT_EQ(ventanas.ajustes()->windowTitle(), QStringLiteral("Zunar-Einstellungen"));
    const auto revisarEn = [&](const std::string& nombre, const QWidget* ventana) {
        SCOPED_TRACE(nombre);
        pruebas::esperarDisposicionQuieta();
        const auto [enEspanol, enAleman] = revisar(ventana);
        EXPECT_TRUE(enEspanol.isEmpty()) << enEspanol.join(QStringLiteral(" | ")).toStdString();
        EXPECT_GE(enAleman, 5) << textosDe(ventana).join(QStringLiteral(" | ")).toStdString();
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

}  // namespace
}  // namespace zunar
