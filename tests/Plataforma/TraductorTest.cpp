#include "Plataforma/Traductor.h"

#include "apoyo/TraduccionDePrueba.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "apoyo/Esperas.h"

using namespace zunar;

namespace {

TEST(Traductor, ElIdiomaDeLaInterfaz) {
    struct Caso {
        std::optional<std::string> preferido;
        QStringList delSistema;
        const char* esperado;
    };
    const Caso casos[] = {
        {std::nullopt, {"de-DE", "de"}, "de"},  // the system's, by its language part
        {std::nullopt, {"fr-FR", "fr"}, "en"},  // none of ours: English
        {std::nullopt, {}, "en"},
        {std::nullopt, {"fr-FR", "ja-JP"}, "ja"},  // the first of ours in the list
        {std::nullopt, {"pt-PT"}, "pt_BR"},        // the one Portuguese there is
        {std::nullopt, {"es-MX", "en-US"}, "es"},
        {std::nullopt, {"C"}, "en"},
        {"ja", {"de-DE"}, "ja"},        // the override first
        {"pt-BR", {"de-DE"}, "pt_BR"},  // as the settings store it
        {"es", {"ko-KR"}, "es"},
        {"", {"ko-KR"}, "ko"},  // empty: no override
        {"xx", {"de"}, "de"},   // not one of ours: the system's
        {"../de", {}, "en"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.preferido.value_or("(none)") + " / " + c.delSistema.join(',').toStdString());
        EXPECT_EQ(Traductor::elegir(c.preferido, c.delSistema), QString::fromUtf8(c.esperado));
    }
}

TEST(Traductor, BuscaCadaTextoPorSuFuenteEnCualquierContexto) {
    QTemporaryDir carpeta;
    const std::filesystem::path dir = carpeta.path().toStdString();
    pruebas::escribirTraduccion(dir / "zunar_de.qm", Traductor::kContexto,
                                {{"Ajustes de Zunar", QStringLiteral("Zunar-Einstellungen")}});
    Traductor t;
    ASSERT_TRUE(t.cargar(QStringLiteral("de"), carpeta.path()));
    EXPECT_FALSE(t.cargar(QStringLiteral("ko"), carpeta.path()));
    ASSERT_TRUE(t.cargar(QStringLiteral("de"), carpeta.path()));
    // A class with its own meta-object, one without (QWidget's context) or a helper's context alike.
    for (const char* contexto : {"zunar::Ventanas", "QWidget", "VistaDeAjustes"})
        EXPECT_EQ(t.translate(contexto, "Ajustes de Zunar"), QStringLiteral("Zunar-Einstellungen")) << contexto;
    EXPECT_TRUE(t.translate("zunar::Ventanas", "Otro texto").isEmpty());

    // Installed, every tr() finds it; installing Spanish takes it out again.
    Traductor::instalar(QStringLiteral("de"), carpeta.path());
    EXPECT_EQ(Traductor::instalado(), QStringLiteral("de"));
    EXPECT_EQ(QCoreApplication::translate("QObject", "Ajustes de Zunar"), QStringLiteral("Zunar-Einstellungen"));
    Traductor::instalar(QStringLiteral("es"), carpeta.path());
    EXPECT_EQ(QCoreApplication::translate("QObject", "Ajustes de Zunar"), QStringLiteral("Ajustes de Zunar"));
}

// Every catalogue the build makes reads as whole.
TEST(Traductor, LosCatalogosDelProgramaEstanEnteros) {
    for (const QString& idioma : Traductor::idiomas()) {
        SCOPED_TRACE(idioma.toStdString());
        const std::string qm = pruebas::leerArchivo((Traductor::carpeta() + "/zunar_" + idioma + ".qm").toStdString());
        ASSERT_GT(qm.size(), 16U);
        EXPECT_EQ(Traductor::defecto(qm), "");
    }
}

// A damaged catalogue, where Qt would read past the file: it is not taken, one line on standard
// error says so (once for that file), and installing that language gives the source texts.
TEST(Traductor, UnCatalogoDanadoNoSeTomaYSeQuedaEnEspanol) {
    const std::string aleman = pruebas::leerArchivo((Traductor::carpeta() + "/zunar_de.qm").toStdString());
    ASSERT_GT(aleman.size(), 1000U);
    const std::pair<pruebas::Dano, const char*> danos[] = {
        {pruebas::Dano::seccionLarga, "una sección se sale del archivo"},
        {pruebas::Dano::indiceFuera, "un texto se sale del archivo"},
        {pruebas::Dano::traduccionLarga, "un texto se sale del archivo"},
        {pruebas::Dano::cincoMilBytes, nullptr},
    };
    for (const auto& [dano, motivo] : danos) {
        SCOPED_TRACE(static_cast<int>(dano));
        QTemporaryDir carpeta;
        const std::string qm = pruebas::danarCatalogo(aleman, dano);
        std::ofstream(carpeta.path().toStdString() + "/zunar_de.qm", std::ios::binary) << qm;
        if (motivo != nullptr) {
            EXPECT_EQ(Traductor::defecto(qm), motivo);
        }
        Traductor t;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(t.cargar(QStringLiteral("de"), carpeta.path()));
        EXPECT_TRUE(t.danado());
        EXPECT_FALSE(t.cargar(QStringLiteral("de"), carpeta.path()));
        Traductor::instalar(QStringLiteral("de"), carpeta.path());
        const std::string dicho = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(dicho.begin(), dicho.end(), '\n'), 1) << dicho;
        EXPECT_NE(dicho.find("zunar_de.qm está dañado"), std::string::npos) << dicho;
        EXPECT_NE(dicho.find("se muestra en español"), std::string::npos) << dicho;
        EXPECT_EQ(Traductor::instalado(), QStringLiteral("es"));
        EXPECT_EQ(QCoreApplication::translate("QObject", "Ajustes de Zunar"), QStringLiteral("Ajustes de Zunar"));
    }
    Traductor::instalar(QStringLiteral("es"));
}

// The plural texts: one source with "%n", the language's form for the count. Spanish has its own
// catalogue of them, beside the others, so the source's forms read right for one and for many.
TEST(Traductor, LosPluralesTomanLaFormaDeCadaIdioma) {
    struct Caso {
        const char* idioma;
        const char* contexto;
        const char* fuente;
        int n;
        const char* esperado;
    };
    const Caso casos[] = {
        {"es", "zunar::SeccionAutoajuste", "%n conectadas", 1, "1 conectada"},
        {"es", "zunar::SeccionAutoajuste", "%n conectadas", 2, "2 conectadas"},
        {"es", "zunar::VistaDeHoja", "%n mediciones", 1, "1 medición"},
        {"es", "Almacen", "aprendida hace %n meses", 1, "aprendida hace un mes"},
        {"es", "Almacen", "aprendida hace %n meses", 3, "aprendida hace 3 meses"},
        {"en", "zunar::SeccionAutoajuste", "%n entradas", 1, "1 input"},
        {"en", "zunar::SeccionAutoajuste", "%n entradas", 2, "2 inputs"},
        {"de", "zunar::VistaDeHoja", "%n modelos · ", 1, "1 Modell · "},
        {"de", "zunar::VistaDeHoja", "%n modelos · ", 5, "5 Modelle · "},
        {"ja", "zunar::SeccionAutoajuste", "%n entradas", 4, "入力 4"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.idioma) + ": " + c.fuente + " · " + std::to_string(c.n));
        // The catalogues the build puts beside the test programs.
        Traductor::instalar(QString::fromUtf8(c.idioma));
        EXPECT_EQ(QCoreApplication::translate(c.contexto, c.fuente, nullptr, c.n), QString::fromUtf8(c.esperado));
    }
    Traductor::instalar(QStringLiteral("es"));
}

}  // namespace
