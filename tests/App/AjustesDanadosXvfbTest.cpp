// The built program started on a private X server over a user's damaged settings file (20 presets
// of their own): its first window is up as soon as with the clean file, the damaged file is set
// aside and what reads is kept.
#include "apoyo/ProgramaEnX.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>

namespace zunar {
namespace {

namespace fs = std::filesystem;
using pruebas::esperarEventos;
using pruebas::ProgramaEnX;
using pruebas::ServidorX;

constexpr int kPresetsDelUsuario = 20;

void escribirPresetsDelUsuario(Almacen& a) {
    std::vector<Almacen::Preset> presets;
    for (int i = 0; i < kPresetsDelUsuario; ++i) {
        Almacen::Preset p;
        p.nombre = "Mío " + std::to_string(i);
        p.ganancias = std::vector<double>(32, 0.5 * i);
        presets.push_back(std::move(p));
    }
    a.fijarPresets(std::move(presets));
    a.fijarCruceMs(350);
}

std::string leerTodo(const fs::path& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// One key of the store's document given another type, the rest of the file as it was.
void cruceComoTexto(const fs::path& ruta) {
    QJsonObject archivo = QJsonDocument::fromJson(QByteArray::fromStdString(leerTodo(ruta))).object();
    const QString llave = QString::fromStdString(Almacen::llave);
    QJsonObject baul = archivo.value(llave).toObject();
    QJsonObject documento = baul.value(QStringLiteral("$documento")).toObject();
    ASSERT_TRUE(documento.contains(QStringLiteral("cruceMs")));
    documento.insert(QStringLiteral("cruceMs"), QStringLiteral("350"));
    baul.insert(QStringLiteral("$documento"), documento);
    archivo.insert(llave, baul);
    std::ofstream(ruta, std::ios::binary | std::ios::trunc) << QJsonDocument(archivo).toJson().toStdString();
}

struct CasoDeArranque {
    const char* nombre;
    std::function<void(const fs::path&)> danar;
    int presets;      // the user's presets the program keeps; -1: any
    bool apartado;    // the file is set aside as damaged
};

int propiosEn(const Almacen& a) {
    int n = 0;
    for (const auto& p : a.presets()) n += p.nombre.starts_with("Mío ") ? 1 : 0;
    return n;
}

TEST(AjustesDanadosXvfb, LaPrimeraVentanaLlegaATiempoYSeConservaLoQueSeLee) {
    if (QStandardPaths::findExecutable(QStringLiteral("xwininfo")).isEmpty()) GTEST_SKIP() << "sin xwininfo";
    ServidorX x(QStringLiteral("1280x800x24"));
    if (x.nombre.isEmpty()) GTEST_SKIP() << "sin Xvfb";
    const CasoDeArranque casos[] = {
        {"limpio", [](const fs::path&) {}, kPresetsDelUsuario, false},
        {"una clave de otro tipo", cruceComoTexto, kPresetsDelUsuario, false},
        {"cortado a la mitad", [](const fs::path& r) { fs::resize_file(r, fs::file_size(r) / 2); }, -1, true},
        {"una carpeta",
         [](const fs::path& r) {
             fs::remove(r);
             fs::create_directory(r);
         },
         0, true},
        {"un FIFO",
         [](const fs::path& r) {
             fs::remove(r);
             ASSERT_EQ(::mkfifo(r.c_str(), 0600), 0);
         },
         0, true},
        // Larger than any settings file: what precedes the cap is read like a file cut there.
        {"100 MB", [](const fs::path& r) { fs::resize_file(r, 100 * 1000 * 1000); }, kPresetsDelUsuario, true},
    };
    qint64 limpio = -1;
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        ProgramaEnX zunar(x);
        zunar.preparar(escribirPresetsDelUsuario);
        const fs::path ruta = zunar.archivoDeAjustes();
        caso.danar(ruta);
        QElapsedTimer reloj;
        reloj.start();
        ASSERT_TRUE(zunar.lanzar({QStringLiteral("--ventana")}));
        ASSERT_TRUE(esperarEventos([&] { return !x.ventanas(QStringLiteral("Zunar")).isEmpty(); },
                                   std::chrono::seconds(60)))
            << zunar.leer().toStdString();
        const qint64 ms = reloj.elapsed();
        std::printf("primera ventana, %s: %lld ms\n", caso.nombre, static_cast<long long>(ms));
        if (limpio < 0)
            limpio = ms;
        else
            // Reading up to the 16-MiB cap takes seconds under the sanitizers: the allowance stretches with
            // the run's guard factor.
            EXPECT_LE(ms, std::max<qint64>(2 * limpio, limpio + 3000 * pruebas::factorDeEspera()))
                << "clean start: " << limpio << " ms";
        ASSERT_TRUE(esperarEventos([&] { return zunar.leer().contains(QStringLiteral("motor encendido")); },
                                   std::chrono::seconds(30)))
            << zunar.leer().toStdString();
        EXPECT_TRUE(zunar.terminar());

        bool hayCopia = false;
        for (const auto& e : fs::directory_iterator(ruta.parent_path()))
            hayCopia = hayCopia || e.path().filename().string().starts_with(ruta.filename().string() + ".roto-");
        EXPECT_EQ(hayCopia, caso.apartado);
        EXPECT_TRUE(fs::is_regular_file(ruta)) << "what read was written back";
        const int propios = zunar.leerAjustes([](Almacen& a) { return propiosEn(a); });
        if (caso.presets >= 0) {
            EXPECT_EQ(propios, caso.presets);
        }
        std::printf("  presets del usuario conservados: %d de %d\n", propios, kPresetsDelUsuario);
    }
}

}  // namespace
}  // namespace zunar
