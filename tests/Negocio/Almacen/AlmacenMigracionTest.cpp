// Taking over the earlier product's document and data folder, once.
#include "Dominio/ReglasDeCambio.h"
#include "Negocio/Almacen/AlmacenDePrueba.h"
#include <nlohmann/json.hpp>

#include "Plataforma/Rutas.h"

namespace zunar::pruebas {
namespace {

// Puts a document, a folder or both in the earlier suite and data path, opens the store with
// abrir(), and checks which values were loaded and where the files ended up. The earlier document
// is what starts the takeover; a folder on its own is left alone. The tests share real directories
// and a real preferences suite, so limpiar() runs before and after each one. A test has to seed
// its state before abrir(), because the takeover happens during opening.
class AlmacenMigracionPrueba : public EntornoDeAlmacen {
protected:
    void SetUp() override {
        EntornoDeAlmacen::SetUp();
        vilt = Preferencias::suite(Almacen::suiteDeVilt);
        ASSERT_NE(vilt, nullptr);
        limpiar();
    }
    void TearDown() override {
        limpiar();
        EntornoDeAlmacen::TearDown();
    }
    void limpiar() {
        vilt->quitar(Almacen::llaveDeVilt);
        // With an error_code, remove_all reports trouble through ec instead of throwing, and a
        // folder that does not exist counts as nothing removed.
        std::error_code ec;
        fs::remove_all(Rutas::soporteDeVilt(), ec);
        fs::remove_all(Rutas::soporteDeZunar(), ec);
    }
    static void crearCarpeta(const fs::path& carpeta, const std::string& archivo) {
        fs::create_directories(carpeta);
        // The temporary stream is closed at the end of this statement, so the file is on disk
        // before the store opens.
        std::ofstream(carpeta / archivo) << "contenido";
    }
    void guardarEnVilt(const Json& j) { vilt->fijarDatos(Almacen::llaveDeVilt, j.dump()); }

    Preferencias* vilt = nullptr;
};

TEST_F(AlmacenMigracionPrueba, SinDocumentoDeViltNoSeTocaNingunaCarpeta) {
    crearCarpeta(Rutas::soporteDeVilt(), "indice.json");
    auto a = abrir();
    EXPECT_TRUE(a->prendido());
    EXPECT_TRUE(fs::exists(Rutas::soporteDeVilt() / "indice.json"));
    EXPECT_FALSE(fs::exists(Rutas::soporteDeZunar()));
    EXPECT_TRUE(bytesGuardados().has_value());  // the first start's own document
}

TEST_F(AlmacenMigracionPrueba, ElDocumentoDeViltSeCargaYSuCarpetaPasaASerLaNuestra) {
    guardarEnVilt(completo());
    crearCarpeta(Rutas::soporteDeVilt(), "indice.json");

    auto a = abrir();
    // A first start gives prendido true, so false here, together with 350, shows that the values
    // came from the earlier document and not from the defaults.
    EXPECT_FALSE(a->prendido());
    EXPECT_EQ(a->cruceMs(), 350);
    EXPECT_FALSE(fs::exists(Rutas::soporteDeVilt()));
    EXPECT_TRUE(fs::exists(Rutas::soporteDeZunar() / "indice.json"));
    EXPECT_FALSE(bytesGuardados().has_value()) << "nothing is written under our key until a save";
    EXPECT_EQ(vilt->datos(Almacen::llaveDeVilt), completo().dump());

    // The first save makes the document ours; from then on the earlier one is not read.
    a->fijarCruceMs(351);
    // The first store is destroyed before the second opens, so 351 can reach b through the saved
    // document alone.
    a.reset();
    guardarEnVilt(minimo());
    auto b = abrir();
    EXPECT_EQ(b->cruceMs(), 351);
    EXPECT_FALSE(b->prendido());
}

TEST_F(AlmacenMigracionPrueba, ConAmbasCarpetasNadaSeMueveNiSeMezcla) {
    guardarEnVilt(completo());
    crearCarpeta(Rutas::soporteDeVilt(), "de-vilt.txt");
    crearCarpeta(Rutas::soporteDeZunar(), "de-zunar.txt");
    auto a = abrir();
    EXPECT_EQ(a->cruceMs(), 350);
    EXPECT_TRUE(fs::exists(Rutas::soporteDeVilt() / "de-vilt.txt"));
    EXPECT_TRUE(fs::exists(Rutas::soporteDeZunar() / "de-zunar.txt"));
    // The two marker files have different names, so a merge would show up as de-vilt.txt inside
    // our folder.
    EXPECT_FALSE(fs::exists(Rutas::soporteDeZunar() / "de-vilt.txt"));
}

TEST_F(AlmacenMigracionPrueba, ConDocumentoPropioNoSeLeeElDeVilt) {
    guardarEnVilt(completo());
    crearCarpeta(Rutas::soporteDeVilt(), "indice.json");
    Json propio = minimo();
    propio["cruceMs"] = 120;
    guardarDocumento(propio);
    auto a = abrir();
    EXPECT_EQ(a->cruceMs(), 120);
    EXPECT_TRUE(fs::exists(Rutas::soporteDeVilt() / "indice.json"));
    EXPECT_FALSE(fs::exists(Rutas::soporteDeZunar()));
}

TEST_F(AlmacenMigracionPrueba, UnDocumentoDeViltIlegibleDaValoresPorOmisionYNoSeTocaEnVilt) {
    vilt->fijarDatos(Almacen::llaveDeVilt, "{roto");
    // Capture has to start before abrir(), since the message is printed while the document is
    // being read.
    testing::internal::CaptureStderr();
    auto a = abrir();
    const std::string errores = testing::internal::GetCapturedStderr();
    // rfind with position 0 tests for a prefix; the parser's own detail after it is left open.
    EXPECT_EQ(errores.rfind("Zunar: el baúl no se pudo leer: ", 0), 0u) << errores;
    EXPECT_TRUE(a->prendido());
    // Unlike a successful takeover, this path writes our own document at once, holding the
    // built-in rules.
    EXPECT_EQ(documentoGuardado()["reglas"].size(), ReglasDeCambio::deFabrica().size());
    EXPECT_TRUE(respaldos().empty()) << "nothing of ours was overwritten";
    EXPECT_EQ(vilt->datos(Almacen::llaveDeVilt), "{roto");
}

}  // namespace
}  // namespace zunar::pruebas
