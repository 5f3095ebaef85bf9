// The main window at the small end of each of its forms: nothing printed over anything else, no
// piece cut at the window's edge, text wrapped rather than cut.
#include "Negocio/Almacen/Almacen.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Pantallas/VentanaPrincipal/VentanaPrincipal.h"
#include "Pantallas/VentanaPrincipal/Ventanas.h"
#include "Plataforma/Preferencias.h"
#include "apoyo/Esperas.h"
#include "apoyo/Retrato.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>

#include <initializer_list>
#include <utility>
#include <vector>

using namespace zunar;

namespace {

// A widget's frame in the window's coordinates.
QRect enLaVentana(const QWidget* w) { return QRect(w->mapTo(w->window(), QPoint()), w->size()); }

class FormasChicas : public ::testing::Test {
protected:
    void SetUp() override { Preferencias::estandar().quitar(Ventanas::kMarcoPrincipal); }
    // The main window at `tamano`, once the pieces named show and hold still: the form for a size
    // is built in posted steps (a rebuilt piece shows only a turn after it is laid out), and the
    // audio state arriving rebuilds the rail again.
    QWidget* abrir(QSize tamano, std::initializer_list<const char*> piezas) {
        ventanas.abrirPrincipal();
        QWidget* v = ventanas.principal();
        v->resize(tamano);
        std::vector<std::pair<QWidget*, QRect>> antes, ahora;
        const bool quietas = pruebas::esperarEventos(
            [&] {
                QCoreApplication::sendPostedEvents();
                antes = std::exchange(ahora, {});
                for (const char* nombre : piezas) {
                    QWidget* w = visible(v, nombre);
                    if (w == nullptr) return false;
                    ahora.emplace_back(w, enLaVentana(w));
                }
                return ahora == antes;
            },
            std::chrono::seconds(20));
        EXPECT_TRUE(quietas) << ahora.size() << " of " << piezas.size() << " pieces show";
        return v;
    }
    QWidget* visible(QWidget* v, const char* nombre) {
        for (auto* w : v->findChildren<QWidget*>(QString::fromLatin1(nombre)))
            if (w->isVisibleTo(v)) return w;
        return nullptr;
    }
    std::unique_ptr<ZunarFacade> facade = ZunarFacade::deDesarrollo(Almacen::compartido());
    Ventanas ventanas{*facade};
};

TEST_F(FormasChicas, LaRegletaMasChicaMuestraEnteraLaCurvaYLaInsignia) {
    QWidget* v = abrir(Ventanas::kMinimaPrincipal, {"curva", "insignia", "salida", "perfil", "volumen"});
    pruebas::retratar(*v, QStringLiteral("formas-chicas-regleta-428x132"));
    for (const char* nombre : {"curva", "insignia", "salida", "perfil"}) {
        QWidget* w = visible(v, nombre);
        ASSERT_NE(w, nullptr) << nombre;
        EXPECT_TRUE(v->rect().contains(enLaVentana(w))) << nombre;
        EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry())) << nombre << " cut by its row";
    }
    // The two rows apart: the curve's box above the output button and the volume.
    for (const char* abajo : {"salida", "volumen"})
        EXPECT_FALSE(enLaVentana(visible(v, "curva")).intersects(enLaVentana(visible(v, abajo)))) << abajo;
}

TEST_F(FormasChicas, LaConsolaMasChicaDejaElPieDebajoDeLaGrafica) {
    QWidget* v = abrir(QSize(500, 240), {"pie", "bandas"});
    pruebas::retratar(*v, QStringLiteral("formas-chicas-consola-500x240"));
    QWidget* pie = visible(v, "pie");
    QWidget* grafica = visible(v, "bandas");
    ASSERT_NE(pie, nullptr);
    ASSERT_NE(grafica, nullptr);
    EXPECT_FALSE(enLaVentana(pie).intersects(enLaVentana(grafica)))
        << enLaVentana(pie).y() << " vs " << enLaVentana(grafica).bottom();
    EXPECT_TRUE(v->rect().contains(enLaVentana(pie)));
}

TEST_F(FormasChicas, ElRielDeLaFormaCompletaMasChicaNoSeEncimaNiCorta) {
    QWidget* v = abrir(QSize(880, 560),
                       {"rielContenido", "perillaDeVolumen", "perillaDeVolumen-valor", "perillaDeVolumen-rotulo",
                        "perillaDelMargen", "perillaDelMargen-valor", "perillaDelMargen-rotulo", "frase"});
    pruebas::retratar(*v, QStringLiteral("formas-chicas-completa-880x560"));
    QWidget* riel = visible(v, "rielContenido");
    ASSERT_NE(riel, nullptr);
    EXPECT_GE(riel->height(), riel->minimumSizeHint().height());
    for (const char* perilla : {"perillaDeVolumen", "perillaDelMargen"}) {
        QWidget* mando = visible(v, perilla);
        ASSERT_NE(mando, nullptr) << perilla;
        for (const char* sufijo : {"-valor", "-rotulo"}) {
            QWidget* texto = visible(v, (std::string(perilla) + sufijo).c_str());
            ASSERT_NE(texto, nullptr) << perilla << sufijo;
            EXPECT_FALSE(enLaVentana(texto).intersects(enLaVentana(mando))) << perilla << sufijo;
            EXPECT_GE(texto->height(), texto->sizeHint().height()) << perilla << sufijo;
        }
    }
    // The range's phrase, wrapped: every line it needs is there, inside the window.
    QWidget* frase = visible(v, "frase");
    ASSERT_NE(frase, nullptr);
    EXPECT_GE(frase->height(), frase->heightForWidth(frase->width()));
    EXPECT_TRUE(v->rect().contains(enLaVentana(frase)));
}

}  // namespace
