// The General page: crossfade, language and relaunch, login, the two consents and the preview card.
#include "Negocio/ArranqueAlIniciar.h"
#include "Negocio/Presencia.h"
#include "Plataforma/Informes.h"
#include "Plataforma/Preferencias.h"
#include "SistemaDeDiseno/EqDesplegable.h"
#include "SistemaDeDiseno/Retratos.h"
#include "apoyo/PaginaDeAjustesConSistema.h"
#include "apoyo/Retrato.h"
#include "apoyo/TransporteDePrueba.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>

#include <filesystem>
#include <fstream>

namespace zunar {
namespace {

using S = VentanaAjustes::Seccion;
using V = VistaDeAjustes;

class PaginaGeneral : public pruebas::PaginaConSistema {
protected:
    void SetUp() override {
        PaginaConSistema::SetUp();
        for (const char* k :
             {Informes::claveActivo, Informes::clavePreguntado, Presencia::claveActivo, Presencia::clavePreguntado})
            Preferencias::estandar().quitar(k);
        anterior = V::relanzamiento();
    }
    void TearDown() override {
        V::relanzamiento() = anterior;
        std::error_code ec;
        std::filesystem::remove_all(ArranqueAlIniciar::archivo().parent_path(), ec);
        PaginaConSistema::TearDown();
    }
    QString textoDe(const char* nombre) const { return en(nombre)->accessibleName(); }
    V::Relanzamiento anterior;
    pruebas::ConTransporteDePrueba red;
};

TEST_F(PaginaGeneral, CruceEntreCurvas) {
    almacen->fijarCruceMs(150);
    EXPECT_EQ(V::indiceDeCruce(almacen->cruceMs()), 1);
    abrir(S::general);
    segmento("segmentoDeCruce", 1);  // no coordinator yet: stored only
    EXPECT_EQ(almacen->cruceMs(), 200);

    arrancar();
    abrir(S::general);
    int avisos = 0;
    QObject::connect(almacen.get(), &Almacen::cambio, vista.get(), [&](Almacen::Propiedad) { ++avisos; });
    empujado();
    segmento("segmentoDeCruce", 1);  // the stored one again: pushed, nobody told
    EXPECT_TRUE(empujado());
    EXPECT_EQ(avisos, 0);
    segmento("segmentoDeCruce", 2);
    EXPECT_EQ(almacen->cruceMs(), 400);
    EXPECT_FLOAT_EQ(motor().mandos().cruce.load(), 0.4f);
    EXPECT_TRUE(empujado());
    EXPECT_EQ(avisos, 1);
}

TEST_F(PaginaGeneral, IdiomaYReabrir) {
    EXPECT_EQ(V::idiomas().size(), 7u);
    QStringList nombres;
    for (const auto& i : V::idiomas()) nombres << i.nombre;
    EXPECT_EQ(nombres, (QStringList{"Sistema", "Español", "English", "Português", "Deutsch", "日本語", "한국어"}));
    EXPECT_EQ(V::idDeIdioma(std::string("xx")), std::nullopt);
    EXPECT_EQ(V::etiquetaDeIdioma(std::string("xx")), QStringLiteral("Sistema"));
    EXPECT_EQ(V::etiquetaDeIdioma(std::string("pt-BR")), QStringLiteral("Português"));

    Retratos::fijarEnCurso(true);
    V& v = abrir(S::general);
    pruebas::retratar(v, QStringLiteral("ajustes-general"));
    EXPECT_FALSE(en("reabrir")->isVisibleTo(&v));
    auto* desplegable = static_cast<EqDesplegable*>(en("desplegableDeIdioma"));
    desplegable->abrir();
    ASSERT_NE(desplegable->filaDe(QStringLiteral("en")), nullptr);
    QTest::mouseClick(desplegable->filaDe(QStringLiteral("en")), Qt::LeftButton);
    EXPECT_EQ(almacen->idioma(), std::optional<std::string>("en"));
    ASSERT_TRUE(baul->lista(Almacen::llaveDeIdiomas).has_value());
    EXPECT_EQ(*(*baul->lista(Almacen::llaveDeIdiomas))[0].comoTexto(), "en");
    EXPECT_TRUE(en("reabrir")->isVisibleTo(&v));
    EXPECT_EQ(detalle("Idioma"), QStringLiteral("Se aplica al volver a abrir Zunar"));
    pruebas::esperarEventos([] { return false; }, std::chrono::milliseconds(300));
    pruebas::retratar(v, QStringLiteral("ajustes-general-reabrir"));
    desplegable->abrir();
    QTest::mouseClick(desplegable->filaDe(QStringLiteral("sistema")), Qt::LeftButton);
    EXPECT_EQ(almacen->idioma(), std::nullopt);
    EXPECT_FALSE(baul->lista(Almacen::llaveDeIdiomas).has_value());
    Retratos::fijarEnCurso(false);

    // Relaunch: the lock is given up first; this copy quits only when the new one started.
    std::vector<std::string> pasos;
    bool arranca = true;
    V::relanzamiento() = {[&] { pasos.push_back("soltar"); },
                          [&] {
                              pasos.push_back("lanzar");
                              return arranca;
                          },
                          [&] { pasos.push_back("retomar"); }, [&] { pasos.push_back("salir"); }};
    QTest::mouseClick(static_cast<QAbstractButton*>(en("reabrir")), Qt::LeftButton);
    EXPECT_EQ(pasos, (std::vector<std::string>{"soltar", "lanzar", "salir"}));
    pasos.clear();
    arranca = false;
    EXPECT_FALSE(V::reabrir());
    EXPECT_EQ(pasos, (std::vector<std::string>{"soltar", "lanzar", "retomar"}));
}

TEST_F(PaginaGeneral, AbrirAlIniciarSesion) {
    abrir(S::general);
    QTest::mouseClick(static_cast<QAbstractButton*>(en("interruptorDeArranque")), Qt::LeftButton);
    EXPECT_TRUE(std::filesystem::exists(ArranqueAlIniciar::archivo()));
    EXPECT_TRUE(vista->estado().arranqueAlIniciar);
    QTest::mouseClick(static_cast<QAbstractButton*>(en("interruptorDeArranque")), Qt::LeftButton);
    EXPECT_FALSE(vista->estado().arranqueAlIniciar);
    // A folder that cannot be made: the switch falls back off.
    const auto carpeta = ArranqueAlIniciar::archivo().parent_path();
    std::filesystem::remove_all(carpeta);
    std::ofstream(carpeta) << "no soy una carpeta";
    QTest::mouseClick(static_cast<QAbstractButton*>(en("interruptorDeArranque")), Qt::LeftButton);
    EXPECT_FALSE(vista->estado().arranqueAlIniciar);
    std::filesystem::remove(carpeta);
}

TEST_F(PaginaGeneral, LosConsentimientosYLaVistaPrevia) {
    Preferencias& p = Preferencias::estandar();
    Retratos::fijarEnCurso(true);
    V& v = abrir(S::general);
    EXPECT_EQ(detalle("Mandar lo que se rompe"),
              QStringLiteral("Apagado. Las notas se quedan en tu equipo y no salen."));
    QTest::mouseClick(static_cast<QAbstractButton*>(en("interruptorDeInformes")), Qt::LeftButton);
    EXPECT_EQ(p.booleano(Informes::claveActivo), std::optional<bool>(true));
    EXPECT_EQ(p.booleano(Informes::clavePreguntado), std::optional<bool>(true));
    EXPECT_EQ(detalle("Mandar lo que se rompe"), V::detalleDeInformes(true));
    // Off deletes nothing.
    std::filesystem::create_directories(Informes::carpeta());
    std::ofstream(Informes::carpeta() / "guardado.txt") << "x";
    QTest::mouseClick(static_cast<QAbstractButton*>(en("interruptorDeInformes")), Qt::LeftButton);
    EXPECT_EQ(p.booleano(Informes::claveActivo), std::optional<bool>(false));
    EXPECT_TRUE(std::filesystem::exists(Informes::carpeta() / "guardado.txt"));

    // The usage count sends today's count at once.
    QTest::mouseClick(static_cast<QAbstractButton*>(en("interruptorDePresencia")), Qt::LeftButton);
    EXPECT_EQ(p.booleano(Presencia::claveActivo), std::optional<bool>(true));
    EXPECT_EQ(p.booleano(Presencia::clavePreguntado), std::optional<bool>(true));
    EXPECT_EQ(detalle("Contar este equipo"), V::detalleDePresencia(true));
    EXPECT_TRUE(pruebas::esperarEventos([&] { return !red.transporte->peticiones().empty(); }));

    // A key set elsewhere shows the next time the page is shown.
    p.fijarBooleano(Informes::claveActivo, true);
    v.fijarSeccion(S::sonido);
    v.fijarSeccion(S::general);
    EXPECT_EQ(detalle("Mandar lo que se rompe"), V::detalleDeInformes(true));

    // The usage preview, then the crash one: each its own text, exactly; "Copiar" copies it.
    QTest::mouseClick(static_cast<QAbstractButton*>(en("ver-presencia")), Qt::LeftButton);
    auto texto = [&] { return pruebas::llamados(&v, QStringLiteral("textoDeLaHoja")); };
    ASSERT_EQ(texto().size(), 1u);
    EXPECT_EQ(static_cast<QPlainTextEdit*>(texto()[0])->toPlainText(),
              QString::fromStdString(Presencia::loQueSeEnviaria()));
    EXPECT_EQ(static_cast<QPlainTextEdit*>(texto()[0])->lineWrapMode(), QPlainTextEdit::NoWrap);
    pruebas::retratar(v, QStringLiteral("ajustes-conteo"));
    QTest::mouseClick(pruebas::llamados(&v, QStringLiteral("cerrarLaHoja"))[0], Qt::LeftButton);
    EXPECT_TRUE(pruebas::esperarEventos([&] { return v.hoja() == nullptr; }));

    QTest::mouseClick(static_cast<QAbstractButton*>(en("ver-informes")), Qt::LeftButton);
    const QString informe = QString::fromStdString(Informes::loQueSeEnviaria());
    EXPECT_EQ(static_cast<QPlainTextEdit*>(texto()[0])->toPlainText(), informe);
    EXPECT_EQ(pruebas::llamados(&v, QStringLiteral("subtituloDeLaHoja"))[0]->accessibleName(),
              QStringLiteral("Esto es todo, tal cual sale de tu equipo"));
    pruebas::retratar(v, QStringLiteral("ajustes-informes"));
    QTest::mouseClick(pruebas::llamados(&v, QStringLiteral("copiarLaHoja"))[0], Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), informe);
    QTest::mouseClick(pruebas::llamados(&v, QStringLiteral("cerrarLaHoja"))[0], Qt::LeftButton);
    EXPECT_TRUE(pruebas::esperarEventos([&] { return v.hoja() == nullptr; }));

    // "Olvidar" forgets the installation number: the next preview has a new one.
    const auto antes = p.texto(Informes::claveInstalacion);
    ASSERT_TRUE(antes.has_value());
    QTest::mouseClick(static_cast<QAbstractButton*>(en("olvidar-informes")), Qt::LeftButton);
    EXPECT_FALSE(p.texto(Informes::claveInstalacion).has_value());
    QTest::mouseClick(static_cast<QAbstractButton*>(en("ver-informes")), Qt::LeftButton);
    const auto despues = p.texto(Informes::claveInstalacion);
    ASSERT_TRUE(despues.has_value());
    EXPECT_NE(*despues, *antes);
    EXPECT_TRUE(static_cast<QPlainTextEdit*>(texto()[0])->toPlainText().contains(QString::fromStdString(*despues)));
    Retratos::fijarEnCurso(false);
}

// A row keeps its height when the page is built again while shown (a pick rebuilds it).
TEST_F(PaginaGeneral, LasFilasNoCrecenAlRehacerLaPagina) {
    abrir(S::general);
    QCoreApplication::processEvents();
    const int antes = fila("Cruce entre curvas")->height();
    const int antesPermiso = fila("Micrófono")->height();
    segmento("segmentoDeCruce", 2);
    clic("interruptorDeInformes");
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(fila("Cruce entre curvas")->height(), antes);
    EXPECT_EQ(fila("Micrófono")->height(), antesPermiso);
}

}  // namespace
}  // namespace zunar
