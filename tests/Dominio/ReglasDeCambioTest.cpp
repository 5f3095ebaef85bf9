#include "Dominio/ReglasDeCambio.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace zunar;

namespace {
std::vector<std::string> comoLista(const std::set<std::string>& s) { return {s.begin(), s.end()}; }
}  // namespace

TEST(ReglasDeCambio, TablaDeFabrica) {
    const auto& t = ReglasDeCambio::deFabrica();
    ASSERT_EQ(t.size(), 17u);
    EXPECT_EQ(t[0].paquete, "com.spotify.client");
    EXPECT_EQ(t[0].perfil, Perfil::musica());
    EXPECT_EQ(t[5].paquete, "cc.nnm.NeteaseMusic");
    EXPECT_EQ(t[6].paquete, "com.apple.TV");
    EXPECT_EQ(t[11].perfil, Perfil::pelicula());
    EXPECT_EQ(t[12].paquete, "com.valvesoftware.steam");
    EXPECT_EQ(t[13].perfil, Perfil::juego());
    EXPECT_EQ(t[16].paquete, "com.audible.iTunesAudible");
    EXPECT_EQ(t[16].perfil, Perfil::voz());
    int musica = 0, pelicula = 0, juego = 0, voz = 0;
    for (const auto& p : t) {
        musica += p.perfil.id() == "musica";
        pelicula += p.perfil.id() == "pelicula";
        juego += p.perfil.id() == "juego";
        voz += p.perfil.id() == "voz";
    }
    EXPECT_EQ(musica, 6);
    EXPECT_EQ(pelicula, 6);
    EXPECT_EQ(juego, 2);
    EXPECT_EQ(voz, 3);
}

TEST(ReglasDeCambio, Conjuntos) {
    EXPECT_EQ(ReglasDeCambio::deLlamada().size(), 9u);
    EXPECT_TRUE(ReglasDeCambio::deLlamada().contains("com.microsoft.SkypeForBusiness"));
    EXPECT_TRUE(ReglasDeCambio::deLlamada().contains("com.apple.Safari"));
    EXPECT_EQ(ReglasDeCambio::navegadores().size(), 8u);
    EXPECT_TRUE(ReglasDeCambio::navegadores().contains("company.thebrowser.Browser"));
    EXPECT_FALSE(ReglasDeCambio::navegadores().contains("com.microsoft.teams"));
    EXPECT_EQ(ReglasDeCambio::deReunionPorSonido().size(), 10u);
    // Plain string order puts the capitalised entry first.
    EXPECT_EQ(
        comoLista(ReglasDeCambio::deReunionPorSonido()),
        (std::vector<std::string>{"Cisco-Systems.Spark", "com.apple.FaceTime", "com.apple.avconferenced",
                                  "com.hnc.Discord", "com.microsoft.teams", "com.microsoft.teams2", "com.skype.skype",
                                  "com.tinyspeck.slackmacgap", "com.webex.meetingmanager", "us.zoom.xos"}));
}

TEST(ReglasDeCambio, LaCoincidenciaIgnoraMayusculasYDevuelveLaEntrada) {
    const std::vector<std::string> lista{"us.zoom.xos", "com.hnc.Discord"};
    EXPECT_EQ(ReglasDeCambio::casa("US.ZOOM.XOS", lista), "us.zoom.xos");
    EXPECT_EQ(ReglasDeCambio::casa("com.hnc.discord", lista), "com.hnc.Discord");
    EXPECT_EQ(ReglasDeCambio::casa("com.hnc.Discord", lista), "com.hnc.Discord");
}

TEST(ReglasDeCambio, LaCoincidenciaTomaSubpaquetesPeroNoPalabrasMasLargas) {
    const std::vector<std::string> lista{"com.microsoft.teams", "com.microsoft.teams2"};
    EXPECT_EQ(ReglasDeCambio::casa("com.microsoft.teams2", lista), "com.microsoft.teams2");
    EXPECT_EQ(ReglasDeCambio::casa("com.microsoft.teams.helper", lista), "com.microsoft.teams");
    EXPECT_EQ(ReglasDeCambio::casa("COM.Microsoft.Teams2.Helper.GPU", lista), "com.microsoft.teams2");
    EXPECT_EQ(ReglasDeCambio::casa("com.microsoft.teamsx", lista), std::nullopt);
    EXPECT_EQ(ReglasDeCambio::casa("com.microsoft", lista), std::nullopt);
    EXPECT_EQ(ReglasDeCambio::casa("com.microsoft.team", lista), std::nullopt);
    EXPECT_EQ(ReglasDeCambio::casa("xcom.microsoft.teams", lista), std::nullopt);
    EXPECT_EQ(ReglasDeCambio::casa("com.microsoft.teams-helper", lista), std::nullopt);
    EXPECT_EQ(ReglasDeCambio::casa("", lista), std::nullopt);
}

TEST(ReglasDeCambio, CoincidenciaConLaListaDeReunionesDeFabrica) {
    const auto lista = comoLista(ReglasDeCambio::deReunionPorSonido());
    EXPECT_EQ(ReglasDeCambio::casa("com.apple.avconferenced.", lista), "com.apple.avconferenced");
    EXPECT_EQ(ReglasDeCambio::casa("com.apple.avconferenced.xpc.Helper", lista), "com.apple.avconferenced");
    EXPECT_EQ(ReglasDeCambio::casa("cisco-systems.spark", lista), "Cisco-Systems.Spark");
    EXPECT_EQ(ReglasDeCambio::casa("com.apple.Safari", lista), std::nullopt);
}

TEST(ReglasDeCambio, GanaLaEntradaAnteriorYUnaListaVaciaNoDaNada) {
    EXPECT_EQ(ReglasDeCambio::casa("com.a.b.c", {"com.a.B", "com.a"}), "com.a.B");
    EXPECT_EQ(ReglasDeCambio::casa("com.a.b.c", {"com.a", "com.a.B"}), "com.a");
    EXPECT_EQ(ReglasDeCambio::casa("com.a", {"COM.A", "com.a"}), "COM.A");
    EXPECT_EQ(ReglasDeCambio::casa("com.a", {}), std::nullopt);
    EXPECT_EQ(ReglasDeCambio::casa("", {}), std::nullopt);
    // An empty entry matches only an empty identifier (nothing begins with "" followed by "." but ".x").
    EXPECT_EQ(ReglasDeCambio::casa("", {""}), "");
}

TEST(ReglasDeCambio, IgualdadDeDecisiones) {
    using D = ReglasDeCambio::Decision;
    const D a{Perfil::voz(), "En llamada", std::nullopt};
    EXPECT_EQ(a, (D{Perfil::voz(), "En llamada", std::nullopt}));
    EXPECT_NE(a, (D{Perfil::voz(), "En llamada", std::string("Zoom")}));
    EXPECT_NE(a, (D{Perfil::voz(), "Noche", std::nullopt}));
    Perfil otraVoz = Perfil::voz();
    otraVoz.fijarRango(Rango::noche);
    EXPECT_NE(a, (D{otraVoz, "En llamada", std::nullopt}));
    EXPECT_EQ((D{Perfil::musica(), "Spotify", std::string("Spotify")}),
              (D{Perfil::musica(), "Spotify", std::string("Spotify")}));
}
