/*
 * Checks which icon gets picked for an application, given a package name and a pid, and how that
 * pick is painted. Each test lays out desktop entries and flat-coloured images under the data
 * folder, asks IconoDeApp::elegir for a pick, then compares its origin and often the colour
 * painted at its centre. A running process comes first, an installed entry second and the generic
 * icon last. Since each image has a single colour, one pixel is enough to tell which source won.
 */
#include "Pantallas/Comun/IconoDeApp.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

#include <filesystem>
#include <fstream>

#include "Plataforma/Audio/SistemaDeAudioDePrueba.h"
#include "Plataforma/Rutas.h"
#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "SistemaDeDiseno/Fichas.h"
#include "apoyo/Retrato.h"

namespace zunar {
namespace {

namespace fs = std::filesystem;
using Origen = IconoDeApp::Origen;

const QColor kRojo(220, 30, 30);
const QColor kAzul(30, 60, 220);
const QColor kVerde(30, 200, 60);

// A square image of one colour, saved as PNG.
QString imagenDeColor(const fs::path& archivo, const QColor& color) {
    // QImage::save does not create missing folders, so the parent has to exist first.
    fs::create_directories(archivo.parent_path());
    QImage imagen(48, 48, QImage::Format_ARGB32);
    imagen.fill(color);
    const QString ruta = QString::fromStdString(archivo.string());
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(imagen.save(ruta));
    return ruta;
}

// Writes a minimal desktop entry named after the identifier. The icon may be an absolute path or a
// bare theme name; it goes in as given. A second call with the same identifier overwrites the
// first entry.
void entrada(const std::string& identificador, const std::string& icono) {
    const fs::path archivo = Rutas::datos() / "applications" / (identificador + ".desktop");
    fs::create_directories(archivo.parent_path());
    std::ofstream(archivo) << "[Desktop Entry]\nType=Application\nName=" << identificador << "\nIcon=" << icono << "\n";
}

// Paints the pick at 32x32 and reads pixel (16, 16), well away from the corners rounded by 8, so a
// flat image gives back its exact colour.
QColor centroDe(const IconoDeApp::Eleccion& eleccion) {
    QImage imagen(32, 32, QImage::Format_ARGB32_Premultiplied);
    imagen.fill(Qt::transparent);
    QPainter pintor(&imagen);
    IconoDeApp::pintar(pintor, eleccion, QRectF(0, 0, 32, 32), 8, Aspecto::oscuro);
    pintor.end();
    return imagen.pixelColor(16, 16);
}

class IconoDeAppPrueba : public pruebas::ConSistemaDeAudio {
protected:
    void SetUp() override {
        // The base goes first because the inherited sim is used at the end of this setup.
        ConSistemaDeAudio::SetUp();
        carpeta_ = Rutas::datos() / "iconos-de-prueba";
        entrada("org.ejemplo.Radio", imagenDeColor(carpeta_ / "radio.png", kRojo).toStdString());
        entrada("org.ejemplo.Vivo", imagenDeColor(carpeta_ / "vivo.png", kAzul).toStdString());
        Sim::Proceso vivo;
        vivo.pid = 4242;
        vivo.paquete = "org.ejemplo.Vivo";
        vivo.nombre = "Vivo";
        // The process plays nothing, so the tests show that a pid is matched without any audio.
        vivo.audio = false;
        sim->agregarProceso(vivo);
    }
    fs::path carpeta_;
};

TEST_F(IconoDeAppPrueba, SinPidNiPaqueteMuestraElGenerico) {
    const auto eleccion = IconoDeApp::elegir("", 0);
    EXPECT_EQ(eleccion.origen, Origen::generica);
    // The tests run without an icon theme: the drawn program tile.
    EXPECT_TRUE(eleccion.icono.isNull());

    IconoDeApp vista("", 0, 32, 8);
    EXPECT_EQ(vista.size(), QSize(32, 32));
    AspectoDeVentana::fijar(&vista, Aspecto::oscuro);
    QImage imagen(32, 32, QImage::Format_ARGB32_Premultiplied);
    imagen.fill(Qt::transparent);
    vista.render(&imagen, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_GT(imagen.pixelColor(16, 4).alpha(), 0);
    EXPECT_EQ(imagen.pixelColor(0, 0).alpha(), 0);  // outside the rounded corner

    IconoDeApp grande("", 0, 64, 14);
    AspectoDeVentana::fijar(&grande, Aspecto::oscuro);
    pruebas::retratar(grande, "icono-de-app-generico-oscuro");
}

TEST_F(IconoDeAppPrueba, LaAplicacionEnMarchaAntesQueLaInstalada) {
    // The two arguments name different applications on purpose: blue can only come from the pid,
    // red only from the package.
    const auto eleccion = IconoDeApp::elegir("org.ejemplo.Radio", 4242);
    EXPECT_EQ(eleccion.origen, Origen::enMarcha);
    EXPECT_EQ(centroDe(eleccion), kAzul);
}

TEST_F(IconoDeAppPrueba, UnPidQueTerminoCaeEnLaInstalada) {
    // Fatal on failure, since with the process still alive the checks below would say nothing
    // about the fallback.
    ASSERT_TRUE(sim->terminarProceso(4242));
    const auto eleccion = IconoDeApp::elegir("org.ejemplo.Radio", 4242);
    EXPECT_EQ(eleccion.origen, Origen::instalada);
    EXPECT_EQ(centroDe(eleccion), kRojo);
    // A pid nobody has, and the pid of an application with no entry, do the same.
    EXPECT_EQ(IconoDeApp::elegir("org.ejemplo.Radio", 999999).origen, Origen::instalada);
}

TEST_F(IconoDeAppPrueba, SinEntradaUtilMuestraElGenerico) {
    entrada("org.ejemplo.Roto", (carpeta_ / "no-existe.png").string());
    const fs::path texto = carpeta_ / "no-es-imagen.png";
    std::ofstream(texto) << "hola";
    entrada("org.ejemplo.Texto", texto.string());
    // In order: no entry at all, an entry whose image is missing, an image file holding plain
    // text, and two names that wrap path pieces around an identifier that does have an entry.
    for (const char* paquete : {"org.ejemplo.Falta", "org.ejemplo.Roto", "org.ejemplo.Texto", "../org.ejemplo.Radio",
                                "applications/org.ejemplo.Radio"}) {
        SCOPED_TRACE(paquete);
        EXPECT_EQ(IconoDeApp::elegir(paquete, 0).origen, Origen::generica);
    }
}

// Icon names are looked up in the icon theme, and so is the generic program icon.
TEST_F(IconoDeAppPrueba, NombresDelTemaDeIconos) {
    const fs::path temas = carpeta_ / "temas";
    fs::create_directories(temas / "prueba");
    std::ofstream(temas / "prueba" / "index.theme")
        << "[Icon Theme]\nName=Prueba\nDirectories=48x48/apps\n\n[48x48/apps]\nSize=48\nType=Fixed\n";
    imagenDeColor(temas / "prueba" / "48x48" / "apps" / "org.ejemplo.Tema.png", kVerde);
    // Blue against the green above, so the generic icon cannot be mistaken for the application's
    // own.
    imagenDeColor(temas / "prueba" / "48x48" / "apps" / "application-x-executable.png", kAzul);
    // Theme settings belong to the whole process, so they are saved here and put back at the end.
    // The checks in between are non-fatal, so a failed one still reaches the restore.
    const QStringList caminosPrevios = QIcon::themeSearchPaths();
    const QString temaPrevio = QIcon::themeName();
    QIcon::setThemeSearchPaths({QString::fromStdString(temas.string())});
    QIcon::setThemeName("prueba");

    // A bare name instead of a path: it matches the green PNG in the theme without its extension.
    entrada("org.ejemplo.Tema", "org.ejemplo.Tema");
    const auto tema = IconoDeApp::elegir("org.ejemplo.Tema", 0);
    EXPECT_EQ(tema.origen, Origen::instalada);
    EXPECT_EQ(centroDe(tema), kVerde);
    const auto generico = IconoDeApp::elegir("", 0);
    EXPECT_EQ(generico.origen, Origen::generica);
    EXPECT_EQ(centroDe(generico), kAzul);

    QIcon::setThemeName(temaPrevio);
    QIcon::setThemeSearchPaths(caminosPrevios);
}

}  // namespace
}  // namespace zunar
