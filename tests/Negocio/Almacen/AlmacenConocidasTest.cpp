// Outputs seen before and applications heard before: recording them, the one-minute limit on
// rewriting an application, its thirty days of memory, and forgetting an output.
#include "Negocio/ContadorDeGuardados.h"

namespace zunar::pruebas {
namespace {

using Fecha = Almacen::Fecha;
using Propiedad = Almacen::Propiedad;
using Salida = Almacen::SalidaConocida;
using Volumen = Almacen::VolumenDeApp;

const Fecha kAhora{kAhoraDesde2001};

class AlmacenConocidasPrueba : public EntornoConCuentas {
protected:
    void SetUp() override {
        EntornoConCuentas::SetUp();
        abrirYContar();
        ponerACero();
    }
};

TEST_F(AlmacenConocidasPrueba, ConocerAnadeOActualizaLaPrimeraYSiempreGuarda) {
    almacen->conocer("UID-1", "Altavoces", "integrada", "spk");
    EXPECT_EQ(almacen->salidasConocidas(), (std::vector<Salida>{{"UID-1", "Altavoces", "integrada", "spk", kAhora}}));
    EXPECT_EQ(guardados(), 1u);

    almacen->conocer("UID-2", "Orbita X1", "bluetooth", "hp");
    reloj.avanzar(10.0);
    // The same values again: only the date moves, and it still saves.
    almacen->conocer("UID-1", "Altavoces", "integrada", "spk");
    EXPECT_EQ(almacen->salidasConocidas(),
              (std::vector<Salida>{{"UID-1", "Altavoces", "integrada", "spk", kAhora.mas(10)},
                                   {"UID-2", "Orbita X1", "bluetooth", "hp", kAhora}}));
    EXPECT_EQ(guardados(), 2u);

    // A new name, kind and icon are written in place; the icon text is kept as given.
    almacen->conocer("UID-2", "Orbita de Ana", "usb", "icono-que-no-existe");
    EXPECT_EQ(almacen->salidasConocidas()[1],
              (Salida{"UID-2", "Orbita de Ana", "usb", "icono-que-no-existe", kAhora.mas(10)}));
    EXPECT_EQ(guardados(), 1u);

    // Twice the same UID (only an edited document does that): only the first is updated.
    const Salida vieja{"UID-1", "Copia", "usb", "mon", kAhora.mas(-kDia)};
    almacen->fijarSalidasConocidas({vieja, vieja});
    reloj.avanzar(5.0);
    almacen->conocer("UID-1", "Altavoces", "integrada", "spk");
    EXPECT_EQ(almacen->salidasConocidas(),
              (std::vector<Salida>{{"UID-1", "Altavoces", "integrada", "spk", kAhora.mas(15)}, vieja}));
}

TEST_F(AlmacenConocidasPrueba, SonoSeReescribeSoloTrasUnMinutoOConOtroNombre) {
    // Offsets of the stored date from now: negative is the past, positive a clock set back.
    const struct {
        const char* caso;
        double desfase;
        std::string nombre;
        bool reescribe;
    } casos[] = {
        {"hace 10 s", -10, "Spotify", false},
        {"hace 59 s", -59, "Spotify", false},
        {"hace 59,999 s", -59.999, "Spotify", false},
        {"hace 60 s", -60, "Spotify", true},
        {"hace una hora", -3600, "Spotify", true},
        {"reloj atrasado 59 s", 59, "Spotify", false},
        {"reloj atrasado 60 s", 60, "Spotify", true},
        {"reloj atrasado un día", kDia, "Spotify", true},
        {"otro nombre, hace 1 s", -1, "Spotify Premium", true},
        {"otro nombre, mismo instante", 0, "spotify", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const Volumen antes{"com.spotify.client", "Spotify", 0.4, true, kAhora.mas(c.desfase), true, 2.5};
        const Volumen otra{"org.videolan.vlc", "VLC", 1.0, false, kAhora.mas(-kDia), std::nullopt, std::nullopt};
        almacen->fijarVolumenPorApp({otra, antes});
        ponerACero();

        almacen->sono("com.spotify.client", c.nombre);

        Volumen esperado = antes;
        if (c.reescribe) {
            esperado.nombre = c.nombre;
            esperado.ultimaVez = kAhora;  // level, mute and loudness settings stay
        }
        EXPECT_EQ(almacen->volumenPorApp(), (std::vector<Volumen>{otra, esperado}));
        EXPECT_EQ(guardados(), c.reescribe ? 1u : 0u);
        EXPECT_EQ(avisosDe(Propiedad::volumenPorApp), c.reescribe ? 1 : 0);
    }
}

TEST_F(AlmacenConocidasPrueba, UnaAplicacionNuevaEntraConNivelUnoYSinAjustes) {
    almacen->sono("com.spotify.client", "Spotify");
    // The key is compared exactly.
    almacen->sono("COM.SPOTIFY.CLIENT", "Spotify");
    almacen->sono("exec:grabador", "grabador");
    EXPECT_EQ(almacen->volumenPorApp(),
              (std::vector<Volumen>{{"com.spotify.client", "Spotify", 1.0, false, kAhora, std::nullopt, std::nullopt},
                                    {"COM.SPOTIFY.CLIENT", "Spotify", 1.0, false, kAhora, std::nullopt, std::nullopt},
                                    {"exec:grabador", "grabador", 1.0, false, kAhora, std::nullopt, std::nullopt}}));
    EXPECT_EQ(guardados(), 3u);
    const Json guardada = documentoGuardado()["volumenPorApp"][0];
    EXPECT_FALSE(guardada.contains("fija"));
    EXPECT_FALSE(guardada.contains("desvio"));
}

TEST_F(AlmacenConocidasPrueba, UnaAplicacionQueSigueSonandoGuardaUnaVezPorMinuto) {
    std::size_t total = 0;
    for (int s = 0; s <= 180; ++s) {  // once a second for three minutes
        almacen->sono("com.spotify.client", "Spotify");
        total += guardados();
        reloj.avanzar(1.0);
    }
    // At 0 s (new), 60 s, 120 s and 180 s.
    EXPECT_EQ(total, 4u);
    EXPECT_EQ(almacen->volumenPorApp()[0].ultimaVez, kAhora.mas(180));
}

TEST_F(AlmacenConocidasPrueba, LaMemoriaDeAplicacionesDuraTreintaDias) {
    // Heard at a given time, then the program starts again later.
    const struct {
        const char* caso;
        double despues;  // seconds from the last sound to the next start
        bool sigue;
    } casos[] = {
        {"al rato", 60, true},
        {"29 días", 29 * kDia, true},
        {"un segundo antes de los 30 días", 30 * kDia - 1, true},
        {"30 días", 30 * kDia, false},
        {"un año", 365 * kDia, false},
        {"reloj atrasado un día", -kDia, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        reloj.fijarPared(instanteDePrueba());
        almacen->fijarVolumenPorApp({});
        almacen->sono("com.spotify.client", "Spotify");
        reloj.fijarPared(instanteDePrueba() + std::chrono::milliseconds(static_cast<long long>(c.despues * 1000)));

        const auto otra = abrir();
        EXPECT_EQ(otra->volumenPorApp().size(), c.sigue ? 1u : 0u);
    }
}

TEST_F(AlmacenConocidasPrueba, OlvidarQuitaLaSalidaYSuCurvaPeroNoSuBase) {
    Almacen::CurvaDeAparato curva;
    curva.uid = "UID-1";
    curva.nombre = "Altavoces";
    curva.ganancias = std::vector<double>(32, 1.0);
    Almacen::CurvaDeAparato otraCurva = curva;
    otraCurva.uid = "UID-2";
    const Salida s1{"UID-1", "Altavoces", "integrada", "spk", kAhora};
    const Salida s2{"UID-2", "Orbita X1", "bluetooth", "hp", kAhora};
    const Salida s3{"UID-3", "Monitor", "hdmi", "mon", kAhora};
    const Almacen::BaseDeSalida base{Almacen::BaseDeSalida::Modo::preset, "claridad", true, std::nullopt};
    almacen->fijarCurvasPorAparato({{"UID-1", curva}, {"UID-2", otraCurva}});
    almacen->fijarSalidasConocidas({s1, s2, s1, s3});  // UID-1 twice, as an edited document may have it
    almacen->fijarBasesDeSalida({{"UID-1", base}});
    almacen->fijarFuentePorGrupo({{"UID-1", {{"sub", FuenteDeGrupo::perfil("graves")}}}});
    const auto fuentes = almacen->fuentePorGrupo();
    ponerACero();

    almacen->olvidar("UID-1");

    EXPECT_EQ(almacen->curvasPorAparato(), (std::map<std::string, Almacen::CurvaDeAparato>{{"UID-2", otraCurva}}));
    EXPECT_EQ(almacen->salidasConocidas(), (std::vector<Salida>{s2, s3}));
    EXPECT_EQ(almacen->basesDeSalida().at("UID-1"), base);
    EXPECT_EQ(almacen->fuentePorGrupo(), fuentes);
    EXPECT_EQ(guardados(), 2u);
    EXPECT_EQ(avisosDe(Propiedad::curvasPorAparato), 1);
    EXPECT_EQ(avisosDe(Propiedad::salidasConocidas), 1);

    // Still connected: the next report brings it back.
    almacen->conocer("UID-1", "Altavoces", "integrada", "spk");
    EXPECT_EQ(almacen->salidasConocidas().back().uid, "UID-1");
}

TEST_F(AlmacenConocidasPrueba, OlvidarUnaSalidaDesconocidaGuardaDosVecesSinCambiarNada) {
    const Salida s1{"UID-1", "Altavoces", "integrada", "spk", kAhora};
    almacen->fijarSalidasConocidas({s1});
    ponerACero();
    almacen->olvidar("UID-9");
    almacen->olvidar("uid-1");  // UIDs are compared exactly
    EXPECT_EQ(almacen->salidasConocidas(), (std::vector<Salida>{s1}));
    EXPECT_EQ(guardados(), 4u);
    EXPECT_TRUE(avisos.empty());
}

}  // namespace
}  // namespace zunar::pruebas
