// The program's windows: which kinds it shows, where they start, what a foreign kind does, and
// the state read again when "estado.json" changes while no session bus is there.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>

#include <filesystem>
#include <sstream>

#include "Compartido/GrupoDeApps.h"
#include "Plataforma/Preferencias.h"
#include "ZunarWidgets/ProgramaDeWidgets.h"
#include "ZunarWidgets/SinDatos.h"
#include "ZunarWidgets/VentanaDeWidget.h"
#include "apoyo/CarpetaDelGrupo.h"
#include "apoyo/EstadoDeWidgets.h"

namespace zunar::pruebas {
namespace {

class ProgramaDeWidgetsPrueba : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(grupo.preparar());
        lugares()->quitar("zunar.queEstaPuesto");
        lugares()->quitar("zunar.tuCuarto");
    }
    static Preferencias* lugares() { return Preferencias::suite(ProgramaDeWidgets::kSuiteDeLugares); }
    CarpetaDelGrupo grupo;
};

TEST_F(ProgramaDeWidgetsPrueba, UnaColumnaArribaALaDerechaSalvoLaQueSeMovio) {
    ASSERT_TRUE(lugares()->fijarLista("zunar.tuCuarto", {Preferencias::Valor(40), Preferencias::Valor(300)}));
    ProgramaDeWidgets programa;
    std::ostringstream errores;
    ASSERT_TRUE(programa.preparar({}, errores)) << errores.str();
    EXPECT_TRUE(errores.str().empty());
    const auto& v = programa.ventanas();
    ASSERT_EQ(v.size(), 4u);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const char* kinds[] = {"zunar.queEstaPuesto", "zunar.ponerUnPerfil", "zunar.tuCuarto", "zunar.volumenPorApp"};
    const QSize tamanos[] = {{170, 170}, {364, 170}, {170, 170}, {364, 170}};
    int y = area.top() + 16;
    for (std::size_t i = 0; i < v.size(); ++i) {
        SCOPED_TRACE(kinds[i]);
        EXPECT_STREQ(v[i]->clase().kind, kinds[i]);
        EXPECT_EQ(v[i]->size(), tamanos[i]);
        const QPoint esperado = i == 2 ? QPoint(40, 300) : QPoint(area.right() + 1 - 16 - tamanos[i].width(), y);
        EXPECT_EQ(v[i]->pos(), esperado);
        y += 170 + 16;  // a moved one keeps its slot in the column
        const auto banderas = v[i]->windowFlags();
        EXPECT_TRUE(banderas.testFlag(Qt::Tool) && banderas.testFlag(Qt::FramelessWindowHint) &&
                    banderas.testFlag(Qt::WindowStaysOnBottomHint) && banderas.testFlag(Qt::WindowDoesNotAcceptFocus));
        // No state yet: the notice.
        EXPECT_NE(dynamic_cast<SinDatos*>(v[i]->vista().contenido()), nullptr);
    }
}

// A drag keeps the place where the pointer let go, even when the window system's last word on the
// window's place is an earlier step of the drag (a busy desktop reports each move late).
TEST_F(ProgramaDeWidgetsPrueba, UnArrastreGuardaDondeSeSoltoAunqueLaVentanaSeSepaTarde) {
    ProgramaDeWidgets programa;
    std::ostringstream errores;
    ASSERT_TRUE(programa.preparar({QStringLiteral("zunar.tuCuarto")}, errores)) << errores.str();
    ASSERT_EQ(programa.ventanas().size(), 1u);
    VentanaDeWidget& ventana = *programa.ventanas()[0];
    const QPoint antes = ventana.pos(), agarre(80, 160);
    const auto raton = [&](QEvent::Type tipo, QPoint global, Qt::MouseButton boton, Qt::MouseButtons botones) {
        QMouseEvent e(tipo, QPointF(global - ventana.pos()), QPointF(global), boton, botones, Qt::NoModifier);
        QCoreApplication::sendEvent(&ventana, &e);
    };
    raton(QEvent::MouseButtonPress, antes + agarre, Qt::LeftButton, Qt::LeftButton);
    raton(QEvent::MouseMove, antes + agarre + QPoint(-500, 300), Qt::NoButton, Qt::LeftButton);
    const QPoint paso = ventana.pos();
    raton(QEvent::MouseMove, antes + agarre + QPoint(-1000, 400), Qt::NoButton, Qt::LeftButton);
    // The report of the first step comes after the second move.
    ventana.move(paso);
    raton(QEvent::MouseButtonRelease, antes + agarre + QPoint(-1000, 400), Qt::LeftButton, Qt::NoButton);
    const QPoint final = antes + QPoint(-1000, 400);
    EXPECT_EQ(ventana.pos(), final);
    EXPECT_EQ(ventana.lugarGuardado(), std::optional<QPoint>(final));
}

// The window's place as the program knows it can be wrong from the start (a loaded program asked for
// it while the window manager was framing the window, and got the frame's corner): a click keeps,
// and a drag moves from, the place where the pointer's events show the window.
TEST_F(ProgramaDeWidgetsPrueba, ElLugarSaleDelPunteroAunqueLaVentanaSeCreaEnOtro) {
    struct Caso {
        const char* nombre;
        QPoint desplazamiento;
    };
    for (const Caso& caso : {Caso{"un clic", QPoint(0, 0)}, Caso{"un arrastre", QPoint(-1000, 400)}}) {
        SCOPED_TRACE(caso.nombre);
        lugares()->quitar("zunar.tuCuarto");
        ProgramaDeWidgets programa;
        std::ostringstream errores;
        ASSERT_TRUE(programa.preparar({QStringLiteral("zunar.tuCuarto")}, errores)) << errores.str();
        ASSERT_EQ(programa.ventanas().size(), 1u);
        VentanaDeWidget& ventana = *programa.ventanas()[0];
        const QPoint enPantalla = ventana.pos(), agarre(80, 160);
        ventana.move(0, 0);  // what the program was told
        const auto raton = [&](QEvent::Type tipo, QPoint global, Qt::MouseButton boton, Qt::MouseButtons botones) {
            QMouseEvent e(tipo, QPointF(agarre), QPointF(global), boton, botones, Qt::NoModifier);
            QCoreApplication::sendEvent(&ventana, &e);
        };
        raton(QEvent::MouseButtonPress, enPantalla + agarre, Qt::LeftButton, Qt::LeftButton);
        if (caso.desplazamiento != QPoint(0, 0))
            raton(QEvent::MouseMove, enPantalla + agarre + caso.desplazamiento, Qt::NoButton, Qt::LeftButton);
        raton(QEvent::MouseButtonRelease, enPantalla + agarre + caso.desplazamiento, Qt::LeftButton, Qt::NoButton);
        EXPECT_EQ(ventana.pos(), enPantalla + caso.desplazamiento);
        EXPECT_EQ(ventana.lugarGuardado(), std::optional<QPoint>(enPantalla + caso.desplazamiento));
    }
}

TEST_F(ProgramaDeWidgetsPrueba, UnWidgetAjenoDaUnErrorClaroYNoAbreNada) {
    const auto archivo = Preferencias::archivoDeLaSuite(ProgramaDeWidgets::kSuiteDeLugares);
    const std::string antes = leerArchivo(archivo);
    for (const QStringList& kinds : {QStringList{QStringLiteral("com.otro.widget")},
                                     QStringList{QStringLiteral("zunar.tuCuarto"), QStringLiteral("../zunar.tuCuarto")},
                                     QStringList{QString()}}) {
        SCOPED_TRACE(kinds.join(QLatin1Char(' ')).toStdString());
        ProgramaDeWidgets programa;
        std::ostringstream errores;
        EXPECT_FALSE(programa.preparar(kinds, errores));
        EXPECT_TRUE(programa.ventanas().empty());
        const std::string esperado = "ZunarWidgets: no hay un widget \"" + kinds.back().toStdString() + "\"\n";
        EXPECT_EQ(errores.str().rfind(esperado, 0), 0u) << errores.str();
        EXPECT_NE(errores.str().find("uso: ZunarWidgets"), std::string::npos);
    }
    EXPECT_EQ(leerArchivo(archivo), antes);
    EXPECT_FALSE(std::filesystem::exists(grupo.peticion()));
}

TEST_F(ProgramaDeWidgetsPrueba, SinBusElArchivoNuevoSeMuestra) {
    ProgramaDeWidgets programa;
    std::ostringstream errores;
    ASSERT_TRUE(programa.preparar({QStringLiteral("zunar.queEstaPuesto")}, errores));
    ASSERT_EQ(programa.ventanas().size(), 1u);
    const VistaDeWidget& vista = programa.ventanas()[0]->vista();
    ASSERT_NE(dynamic_cast<SinDatos*>(vista.contenido()), nullptr);
    GrupoDeApps::guardar(estadoDeEjemplo());
    EXPECT_TRUE(esperarEventos([&] { return vista.resumen().contains(QStringLiteral("Altavoces integrados")); }))
        << vista.resumen().toStdString();
}

}  // namespace
}  // namespace zunar::pruebas
