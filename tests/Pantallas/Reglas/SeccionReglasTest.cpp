// The rules tab's widget: folds, help bubble, rail, tick, writes through the screen actions, menus,
// dragging a row by its handle, and the pictures of its states.
#include "Pantallas/Reglas/SeccionReglas.h"

#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Pantallas/Comun/Menus/MenuFlotante.h"
#include "Plataforma/Preferencias.h"
#include "Plataforma/RelojManual.h"
#include "SistemaDeDiseno/Retratos.h"
#include "SistemaDeDiseno/EqDesplegable.h"
#include "SistemaDeDiseno/EqToggle.h"
#include "apoyo/AccionesDePrueba.h"
#include "Pantallas/Reglas/ApoyoDeReglas.h"
#include "apoyo/ControladorDePrueba.h"
#include "apoyo/Retrato.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QTest>

#include <memory>

namespace zunar {
namespace {

using M = ModeloDeReglas;

class SeccionReglasPrueba : public pruebas::ConControlador<> {
protected:
    void SetUp() override {
        Reloj::usar(&reloj);
        Retratos::fijarEnCurso(false);
        Preferencias::estandar().quitar(SeccionReglas::kBaseAbierta);
        Preferencias::estandar().quitar(SeccionReglas::kRegla1Abierta);
        abrirControlador(std::string("reglas-") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json");
        noche(23, 7, false);
        facade->fijarSalida("Altavoces integrados");
        almacen->conocer("uid-altavoces", "Altavoces integrados", "", "spk");
    }
    void TearDown() override {
        MenuFlotante::compartido().cerrar();
        seccion.reset();
        Preferencias::estandar().quitar(SeccionReglas::kBaseAbierta);
        Preferencias::estandar().quitar(SeccionReglas::kRegla1Abierta);
        Reloj::usar(nullptr);
    }
    SeccionReglas& crear(int ancho = 860, int alto = 640) {
        seccion = std::make_unique<SeccionReglas>(*facade, 22, acciones, [this] {
            M::Vivo v;
            v.hayCoordinador = hayCoordinador;
            v.sonando = sonando;
            v.enLlamada = enLlamada;
            v.ahora = Almacen::Fecha::ahora();
            return v;
        });
        seccion->resize(ancho, alto);
        seccion->show();
        QApplication::processEvents();
        return *seccion;
    }
    template <class T = QWidget>
    T* hallar(const QString& nombre, QWidget* dentro = nullptr) const {
        return (dentro ? dentro : seccion.get())->findChild<T*>(nombre);
    }
    QWidget* combo(const std::string& clave) const {
        for (auto* w : seccion->findChildren<QWidget*>(QStringLiteral("combo")))
            if (w->property("clave").toString().toStdString() == clave) return w;
        return nullptr;
    }
    void clic(QWidget* w) {
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2));
        QApplication::processEvents();
    }
    void noche(int desde, int hasta, bool activo = true) { almacen->fijarHorarioNoche(pruebas::horario(desde, hasta, activo)); }

    RelojManual reloj{pruebas::paredALas(12, 0)};
    pruebas::AccionesDePrueba acciones;
    bool hayCoordinador = true;
    std::vector<M::Sonando> sonando;
    std::optional<std::string> enLlamada;
    std::unique_ptr<SeccionReglas> seccion;
};

TEST_F(SeccionReglasPrueba, ElPliegueSeGuardaYSeRecuerda) {
    crear();
    EXPECT_TRUE(SeccionReglas::baseAbierta());
    EXPECT_TRUE(SeccionReglas::regla1Abierta());
    auto* pliegue = hallar(QStringLiteral("pliegue"));
    ASSERT_NE(pliegue, nullptr);
    EXPECT_EQ(pliegue->accessibleName(), "Plegar la sección");
    EXPECT_NE(hallar(QStringLiteral("base:uid-altavoces")), nullptr);
    clic(pliegue);
    QApplication::processEvents();
    EXPECT_EQ(Preferencias::estandar().booleano(SeccionReglas::kBaseAbierta), false);
    EXPECT_EQ(hallar(QStringLiteral("base:uid-altavoces")), nullptr);
    // A new tab starts folded.
    crear();
    EXPECT_EQ(hallar(QStringLiteral("pliegue"))->accessibleName(), "Desplegar la sección");
    EXPECT_EQ(hallar(QStringLiteral("base:uid-altavoces")), nullptr);
    pruebas::retratar(*seccion, QStringLiteral("reglas-plegada"));
}

TEST_F(SeccionReglasPrueba, LaBurbujaDeAyudaDeLaNoche) {
    crear();
    EXPECT_FALSE(seccion->burbuja()->isVisible());
    auto* ayuda = hallar(QStringLiteral("ayuda:noche"));
    ASSERT_NE(ayuda, nullptr);
    QEnterEvent entrar(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(ayuda, &entrar);
    ASSERT_TRUE(seccion->burbuja()->isVisible());
    const QPoint enTablero = ayuda->mapTo(hallar(QStringLiteral("tablero")), QPoint(0, 0));
    EXPECT_EQ(seccion->burbuja()->x(), std::max(enTablero.x() + 11 - 130, 8));
    EXPECT_EQ(seccion->burbuja()->y(), enTablero.y() + 46 - 6 - 96);
    pruebas::retratar(*seccion, QStringLiteral("reglas-ayuda"));
    QEvent salir(QEvent::Leave);
    QApplication::sendEvent(ayuda, &salir);
    EXPECT_FALSE(seccion->burbuja()->isVisible());
}

TEST_F(SeccionReglasPrueba, ElRielDesdeNovecientos) {
    crear(943);
    EXPECT_EQ(seccion->anchoDeLaSeccion(), 899);
    EXPECT_FALSE(seccion->riel()->isVisible());
    seccion->resize(944, 640);
    QApplication::processEvents();
    EXPECT_EQ(seccion->anchoDeLaSeccion(), 900);
    EXPECT_TRUE(seccion->riel()->isVisible());
    EXPECT_EQ(seccion->riel()->width(), 236);
    EXPECT_EQ(seccion->tarjeta()->width(), 900 - 236 - 12);
    pruebas::retratar(*seccion, QStringLiteral("reglas"));
    seccion->resize(600, 640);
    QApplication::processEvents();
    pruebas::retratar(*seccion, QStringLiteral("reglas-angosta"));
}

TEST_F(SeccionReglasPrueba, ElLatidoMarcaLaNocheAlPasarLaHora) {
    reloj.fijarPared(pruebas::paredALas(21, 59, 59));
    noche(22, 7);
    crear();
    EXPECT_FALSE(seccion->fila("noche")->property("manda").toBool());
    EXPECT_EQ(seccion->latido(), 0);
    reloj.avanzar(1.0);
    QApplication::processEvents();
    EXPECT_EQ(seccion->latido(), 1);
    EXPECT_TRUE(seccion->fila("noche")->property("manda").toBool());
    pruebas::retratar(*seccion, QStringLiteral("reglas-noche-manda"));
    // Hidden and shown again, the tick starts from 0.
    seccion->hide();
    seccion->show();
    EXPECT_EQ(seccion->latido(), 0);
}

TEST_F(SeccionReglasPrueba, LaCabeceraYElPieEscribenPorLasAcciones) {
    almacen->fijarReglas({});
    crear();
    clic(hallar(QStringLiteral("cambioAutomatico")));
    clic(hallar(QStringLiteral("nuevaRegla")));
    EXPECT_EQ(acciones.llamadas, (std::vector<std::string>{"fijarCambioAutomatico false", "fijarHoja nuevaRegla"}));
    EXPECT_EQ(hallar<QLabel>(QStringLiteral("resumenDelPie"))->text(), "entra una llamada → Voz · al colgar, vuelve");
}

TEST_F(SeccionReglasPrueba, PonerLaBaseDeLaSalidaEnUso) {
    Almacen::BaseDeSalida musica;
    musica.modo = Almacen::BaseDeSalida::Modo::preset;
    musica.perfilId = "musica";
    almacen->fijarBasesDeSalida({{"uid-altavoces", musica}});
    facade->fijarPerfil(Perfil::voz());
    const struct {
        bool decide;
        bool conCoordinador;
        std::vector<std::string> llamadas;
    } casos[] = {
        {false, true,
         {"guardarBase uid-altavoces Altavoces integrados preset musica true ninguno",
          "ponerPerfilAutomatico musica salen por Altavoces integrados"}},
        {true, true, {"guardarBase uid-altavoces Altavoces integrados preset musica true ninguno"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.decide);
        enLlamada = c.decide ? std::optional<std::string>("Videollamada") : std::nullopt;
        crear();
        acciones.llamadas.clear();
        seccion->poner(Almacen::BaseDeSalida::Modo::preset, "musica", "uid-altavoces");
        EXPECT_EQ(acciones.llamadas, c.llamadas);
        EXPECT_EQ(seccion->desplegable(), std::nullopt);
    }
    // Another output only stores.
    enLlamada.reset();
    almacen->conocer("uid-otra", "Otra", "", "hp");
    almacen->fijarBasesDeSalida({{"uid-altavoces", musica}, {"uid-otra", musica}});
    crear();
    acciones.llamadas.clear();
    seccion->poner(Almacen::BaseDeSalida::Modo::noCambiar, std::nullopt, "uid-otra");
    EXPECT_EQ(acciones.llamadas, (std::vector<std::string>{"guardarBase uid-otra Otra noCambiar musica true ninguno"}));
}

TEST_F(SeccionReglasPrueba, ElegirElPerfilDeUnaRegla) {
    Almacen::Preset p;
    p.nombre = "Mío";
    p.ganancias = std::vector<double>(32, 2.0);
    almacen->fijarPresets({p});
    almacen->fijarReglas({pruebas::reglaDeFabrica("com.spotify.client", "musica")});
    const struct {
        const char* perfil;
        const char* clave;
        bool conCoordinador;
        std::string escrito;
    } casos[] = {
        {"noche", "noche", true, "fijarHorarioNoche false 23 7 ninguno"},
        {"plano", "noche", true, "fijarHorarioNoche false 23 7 plano"},
        {"voz", "llamada", true, "fijarPerfilDeLlamadaId ninguno"},
        {"", "llamada", true, "fijarPerfilDeLlamadaId " + p.id.texto()},
        {"", "fabrica:musica", true, "ponerPerfilAlGrupo " + p.id.texto() + " fabrica:musica"},
        {"juego", "fabrica:musica", false, "ponerPerfilAlGrupo juego fabrica:musica"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.escrito);
        hayCoordinador = c.conCoordinador;
        crear();
        acciones.llamadas.clear();
        seccion->elegir(*c.perfil ? c.perfil : p.id.texto(), c.clave);
        std::vector<std::string> esperado{c.escrito};
        if (c.conCoordinador) esperado.push_back("revisarReglas");
        EXPECT_EQ(acciones.llamadas, esperado);
    }
}

TEST_F(SeccionReglasPrueba, LasFilasDeGrupoYDeNocheEscriben) {
    auto suya = pruebas::reglaDelUsuario("org.mio", "Mío", "juego");
    almacen->fijarReglas({pruebas::reglaDeFabrica("com.spotify.client", "musica", false), suya});
    noche(22, 7, false);
    crear();
    auto* grupo = seccion->fila("fabrica:musica");
    ASSERT_NE(grupo, nullptr);
    EXPECT_EQ(grupo->property("opacidad").toDouble(), 0.55);
    clic(pruebas::buscarControles<EqToggle>(grupo).at(0));
    clic(seccion->fila("regla:" + suya.id.texto())->findChild<QWidget*>(QStringLiteral("quitarRegla")));
    clic(pruebas::buscarControles<EqToggle>(seccion->fila("noche")).at(0));
    EXPECT_EQ(acciones.llamadas,
              (std::vector<std::string>{"activarGrupo fabrica:musica true", "revisarReglas",
                                        "quitarGrupo regla:" + suya.id.texto(), "revisarReglas",
                                        "fijarHorarioNoche true 22 7 ninguno", "revisarReglas"}));
    // Numbers: call 1, groups from 2, night last.
    std::vector<QString> numeros;
    for (const char* id : {"llamada", "fabrica:musica", "noche"})
        numeros.push_back(seccion->fila(id)->findChild<QWidget*>(QStringLiteral("numero"))->accessibleName());
    EXPECT_EQ(numeros, (std::vector<QString>{"1", "2", "4"}));
    pruebas::retratar(*seccion, QStringLiteral("reglas-filas"));
}

TEST_F(SeccionReglasPrueba, LaHoraElegidaSeEscribe) {
    noche(22, 7);
    crear();
    auto selectores = pruebas::buscarControles<EqDesplegable>(seccion->fila("noche"));
    ASSERT_EQ(selectores.size(), 2);
    selectores[1]->abrir();
    QApplication::processEvents();
    auto* fila = selectores[1]->filaDe(QStringLiteral("22"));
    ASSERT_NE(fila, nullptr);
    clic(fila);
    EXPECT_EQ(acciones.llamadas, (std::vector<std::string>{"fijarHorarioNoche true 22 22 ninguno", "revisarReglas"}));
}

TEST_F(SeccionReglasPrueba, UnComboAbreYCierraSuMenu) {
    crear();
    seccion->fijarAncla("noche", QRectF(600, 300, 136, 28));
    seccion->fijarAncla("llamada", QRectF(600, 100, 136, 28));
    seccion->pulsarCombo("noche");
    EXPECT_EQ(seccion->desplegable(), "noche");
    ASSERT_NE(MenuFlotante::compartido().panel(), nullptr);
    EXPECT_EQ(MenuFlotante::compartido().panel()->width(), 300);
    pruebas::retratar(*MenuFlotante::compartido().panel(), QStringLiteral("reglas-menu-perfil"));
    // Another combo closes the first and opens its own.
    seccion->pulsarCombo("llamada");
    EXPECT_EQ(seccion->desplegable(), "llamada");
    // A second click closes it.
    seccion->pulsarCombo("llamada");
    QApplication::processEvents();
    EXPECT_EQ(seccion->desplegable(), std::nullopt);
    EXPECT_EQ(MenuFlotante::compartido().panel(), nullptr);
    // A combo without an anchor opens nothing.
    seccion->pulsarCombo("fabrica:nada");
    EXPECT_EQ(seccion->desplegable(), std::nullopt);
    EXPECT_EQ(MenuFlotante::compartido().panel(), nullptr);
}

TEST_F(SeccionReglasPrueba, RetratosDeLosMenus) {
    almacen->fijarPresets({});
    crear();
    seccion->fijarAncla("base:uid-altavoces", QRectF(600, 200, 136, 28));
    seccion->abrirMenuDeBase("uid-altavoces");
    ASSERT_NE(MenuFlotante::compartido().panel(), nullptr);
    EXPECT_EQ(MenuFlotante::compartido().panel()->height(), 288);
    pruebas::retratar(*MenuFlotante::compartido().panel(), QStringLiteral("reglas-menu-base"));
    Almacen::Preset medido, propio, audifonos;
    medido.nombre = "Sala";
    medido.aparato = "Altavoces integrados";
    medido.medido = Almacen::Fecha::ahora();
    propio.nombre = "Mío";
    audifonos.nombre = "HD 600";
    audifonos.fuente = "oratory1990";
    for (auto* p : {&medido, &propio, &audifonos}) p->ganancias = std::vector<double>(32, 3.0);
    almacen->fijarPresets({medido, propio, audifonos});
    seccion->abrirMenuDeBase("uid-altavoces");
    EXPECT_EQ(MenuFlotante::compartido().panel()->height(), 397);
    pruebas::retratar(*MenuFlotante::compartido().panel(), QStringLiteral("reglas-menu-base-presets"));
    seccion->fijarAncla("noche", QRectF(600, 200, 136, 28));
    seccion->abrirMenuDePerfil("noche");
    pruebas::retratar(*MenuFlotante::compartido().panel(), QStringLiteral("reglas-menu-perfil-presets"));
    // Little room: the rows scroll in a list 39 less than the room.
    const QRectF pantalla = MenuFlotante::pantallaDe(QRectF(600, 200, 136, 28));
    ASSERT_FALSE(pantalla.isEmpty());
    seccion->fijarAncla("base:uid-altavoces", QRectF(600, pantalla.top() + 100, 136, pantalla.height() - 250));
    seccion->abrirMenuDeBase("uid-altavoces");
    auto* lista = MenuFlotante::compartido().panel()->findChild<QWidget*>(QStringLiteral("listaDelMenu"));
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(lista->height(), MenuFlotante::compartido().panel()->height() - 39);
    pruebas::retratar(*MenuFlotante::compartido().panel(), QStringLiteral("reglas-menu-base-corto"));
}

TEST_F(SeccionReglasPrueba, ArrastrarUnaFilaPorSuAsa) {
    std::vector<Almacen::Regla> reglas;
    for (const char* n : {"Uno", "Dos", "Tres"}) reglas.push_back(pruebas::reglaDelUsuario(std::string("org.") + n, n, "musica"));
    almacen->fijarReglas(reglas);
    crear();
    const std::string clave = "regla:" + reglas[0].id.texto();
    auto* asa = seccion->fila(clave)->findChild<QWidget*>(QStringLiteral("asa"));
    ASSERT_NE(asa, nullptr);
    const QPoint fin = pruebas::arrastrarAsa(asa, 10, 10);
    ASSERT_TRUE(seccion->arrastre());
    EXPECT_EQ(seccion->arrastre()->dy, 100);
    // The two rows it passes are drawn one pitch higher; the night row stays.
    const int yDos = seccion->fila("regla:" + reglas[1].id.texto())->y();
    const int yTres = seccion->fila("regla:" + reglas[2].id.texto())->y();
    EXPECT_EQ(yTres - yDos, 49);
    EXPECT_EQ(seccion->fila("noche")->y(), yTres + 49 + 49);
    pruebas::retratar(*seccion, QStringLiteral("reglas-arrastre"));
    pruebas::ratonEnPantalla(asa, QEvent::MouseButtonRelease, fin);
    QApplication::processEvents();
    EXPECT_EQ(seccion->arrastre(), std::nullopt);
    EXPECT_EQ(acciones.llamadas, (std::vector<std::string>{"moverGrupo " + clave + " 2", "revisarReglas"}));
}

}  // namespace
}  // namespace zunar
