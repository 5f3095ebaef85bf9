// The rules tab's model: the short tag, the footer, the live winner, rows, dragging, bases and menus.
#include "Pantallas/Reglas/ModeloDeReglas.h"

#include "Plataforma/Rutas.h"
#include "Pantallas/Reglas/ApoyoDeReglas.h"
#include "apoyo/ControladorDePrueba.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <filesystem>
#include <fstream>

namespace zunar {
namespace {

using M = ModeloDeReglas;

Almacen::Preset preset(const std::string& nombre, std::optional<std::string> aparato = {},
                       std::optional<std::string> fuente = {}, bool medido = false) {
    Almacen::Preset p;
    p.nombre = nombre;
    p.ganancias = std::vector<double>(32, 1.0);
    p.aparato = std::move(aparato);
    p.fuente = std::move(fuente);
    if (medido) p.medido = Almacen::Fecha::ahora();
    return p;
}

class ModeloDeReglasPrueba : public pruebas::ConControlador<> {
protected:
    void SetUp() override {
        abrirControlador(std::string("modelo-") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json");
        noche(23, 7, false);
    }
    void noche(int desde, int hasta, bool activo = true) { almacen->fijarHorarioNoche(pruebas::horario(desde, hasta, activo)); }
    M::Vivo vivo(std::vector<M::Sonando> sonando = {}, std::optional<std::string> llamada = {},
                 Almacen::Fecha ahora = pruebas::fechaALas(12, 0)) {
        return M::Vivo{true, std::move(sonando), std::move(llamada), ahora};
    }
    static void instalar(const std::string& paquete) {
        const auto archivo = Rutas::datos() / "applications" / (paquete + ".desktop");
        std::filesystem::create_directories(archivo.parent_path());
        std::ofstream(archivo) << "[Desktop Entry]\nName=" << paquete << "\n";
    }
};

TEST(ModeloDeReglas, NotaCortaDeUnaSalida) {
    const struct {
        std::optional<std::string> nombre;
        const char* nota;
    } casos[] = {
        {std::nullopt, ""},
        {"", ""},
        {"   ", ""},
        {"Altavoces del escritorio", "ALTAVOC"},
        {"Cascos X-200 azules", "200"},
        {"Monitor 27 pulgadas 4K", "27"},
        {"Audífonos USB", "AUDÍFON"},
        {"Caja --", "CAJA"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre.value_or("(ninguno)"));
        EXPECT_EQ(M::notaCorta(c.nombre), QString::fromUtf8(c.nota));
    }
}

TEST_F(ModeloDeReglasPrueba, ElPieResumeElPrimerGrupoLaLlamadaYLaVuelta) {
    const struct {
        std::vector<Almacen::Regla> reglas;
        std::string salida;
        std::optional<Perfil> base;
        const char* texto;
    } casos[] = {
        {{}, "Altavoces integrados", std::nullopt, "entra una llamada → Voz · al colgar, vuelve"},
        {{pruebas::reglaDeFabrica("com.spotify.client", "musica")}, "Altavoces integrados", Perfil::musica(),
         "ALTAVOC + Spotify → Música · entra una llamada → Voz · al colgar, vuelve a Música"},
        {{}, "Altavoces integrados", Perfil::musica(), "ALTAVOC → Música · entra una llamada → Voz · al colgar, vuelve a Música"},
        {{pruebas::reglaDelUsuario("org.x", "Equis", "voz")}, "", std::nullopt, " + Equis → Voz · entra una llamada → Voz · al colgar, vuelve"},
        {{pruebas::reglaDelUsuario("org.x", "Equis", "borrado")}, "Cascos X-200", std::nullopt,
         "200 + Equis → borrado · entra una llamada → Voz · al colgar, vuelve"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        almacen->fijarReglas(c.reglas);
        EXPECT_EQ(M::resumenDelPie(*almacen, c.salida, c.base).toStdString(), c.texto);
    }
}

TEST_F(ModeloDeReglasPrueba, ElQueGanaAhora) {
    almacen->fijarReglas({pruebas::reglaDeFabrica("com.spotify.client", "musica"), pruebas::reglaDelUsuario("com.Ejemplo.App", "Ejemplo", "juego"),
                          pruebas::reglaDelUsuario("com.ejemplo", "Corto", "pelicula")});
    noche(22, 7);
    // A call beats a live rule and the night.
    auto d = M::decision(*almacen, vivo({{"com.spotify.client", "Spotify"}}, "Videollamada", pruebas::fechaALas(23, 30)));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->razon, "Videollamada está en llamada");
    EXPECT_EQ(d->perfil.id(), "voz");
    EXPECT_EQ(M::grupoQueManda(*almacen, vivo({{"com.spotify.client", "Spotify"}}, "Videollamada"), d), std::nullopt);
    // Whole identifiers, case ignored.
    d = M::decision(*almacen, vivo({{"com.ejemplo.app", "Ejemplo"}}));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->perfil.id(), "juego");
    EXPECT_EQ(d->razon, "suena Ejemplo");
    EXPECT_EQ(d->app, "Ejemplo");
    EXPECT_EQ(M::decision(*almacen, vivo({{"com.ejemplo.ayudante", "Ayudante"}})), std::nullopt);
    // The earlier group wins, whatever the process order.
    d = M::decision(*almacen, vivo({{"com.ejemplo.app", "Ejemplo"}, {"com.spotify.client", "Spotify"}}));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->app, "Spotify");
    EXPECT_EQ(M::grupoQueManda(*almacen, vivo({{"com.ejemplo.app", "Ejemplo"}, {"com.spotify.client", "Spotify"}}), d),
              "fabrica:musica");
    // The night, and its end.
    d = M::decision(*almacen, vivo({}, {}, pruebas::fechaALas(23, 30)));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->razon, "es de noche (22:00–07:00)");
    EXPECT_EQ(d->app, std::nullopt);
    EXPECT_EQ(M::grupoQueManda(*almacen, vivo({}, {}, pruebas::fechaALas(23, 30)), d), std::nullopt);
    EXPECT_EQ(M::decision(*almacen, vivo({}, {}, pruebas::fechaALas(7, 0))), std::nullopt);
    noche(7, 22);
    EXPECT_EQ(M::decision(*almacen, vivo({}, {}, pruebas::fechaALas(12, 0)))->razon, "es de noche (07:00–22:00)");
    // Without a coordinator nothing plays and nobody calls: the night or nothing.
    M::Vivo sin{false, {{"com.spotify.client", "Spotify"}}, "Videollamada", pruebas::fechaALas(12, 0)};
    EXPECT_EQ(M::decision(*almacen, sin)->razon, "es de noche (07:00–22:00)");
    sin.ahora = pruebas::fechaALas(23, 0);
    EXPECT_EQ(M::decision(*almacen, sin), std::nullopt);
}

TEST_F(ModeloDeReglasPrueba, MandaGrupoAnteriorQueNombraLaAppAunqueSuReglaEsteApagada) {
    auto otra = pruebas::reglaDeFabrica("org.otra", "pelicula");
    auto primera = pruebas::reglaDeFabrica("org.toca", "pelicula", false);  // same built-in group as `otra`
    almacen->fijarReglas({otra, primera, pruebas::reglaDelUsuario("org.toca", "Toca", "noche")});
    const auto v = vivo({{"org.toca", "Toca"}});
    const auto d = M::decision(*almacen, v);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->perfil.id(), "noche");  // the later group's live rule gives the profile
    EXPECT_EQ(M::grupoQueManda(*almacen, v, d), "fabrica:pelicula");
}

TEST_F(ModeloDeReglasPrueba, UnPresetBorradoSeLlamaPorSuIdYEsPlano) {
    EXPECT_EQ(M::nombreDePerfil(*almacen, "A1B2C3D4-0000-0000-0000-000000000000"), "A1B2C3D4-0000-0000-0000-000000000000");
    EXPECT_EQ(M::gananciasDePerfil(*almacen, "A1B2C3D4-0000-0000-0000-000000000000"), std::vector<double>(32, 0.0));
    const auto p = preset("Mío");
    almacen->fijarPresets({p});
    EXPECT_EQ(M::nombreDePerfil(*almacen, p.id.texto()), "Mío");
    EXPECT_EQ(M::gananciasDePerfil(*almacen, p.id.texto()), p.ganancias);
    EXPECT_EQ(M::nombreDePerfil(*almacen, "musica"), "Música");
}

TEST_F(ModeloDeReglasPrueba, PilaDeAppsConEntradasDeEscritorio) {
    std::vector<std::string> nueve;
    for (int i = 0; i < 9; ++i) nueve.push_back("org.pila.a" + std::to_string(i));
    for (int i = 0; i < 5; ++i) instalar(nueve[static_cast<std::size_t>(i)]);
    const struct {
        std::vector<std::string> paquetes;
        std::size_t iconos;
        int resto;
    } casos[] = {
        {{}, 0, 0},
        {{nueve.begin(), nueve.begin() + 4}, 4, 0},
        {{nueve.begin(), nueve.begin() + 5}, 3, 2},
        {{nueve[0], "org.falta.x", nueve[1], "org.falta.y", "", "org.falta.z", "a", "b", "c"}, 2, 7},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.paquetes.size());
        const auto pila = M::pilaDeApps(c.paquetes);
        EXPECT_EQ(pila.iconos.size(), c.iconos);
        EXPECT_EQ(pila.resto, c.resto);
        EXPECT_GE(pila.ancho, 26);
    }
    EXPECT_EQ(M::pilaDeApps({}).ancho, 26);
}

TEST(ModeloDeReglas, ElRielYLaBurbuja) {
    EXPECT_FALSE(M::hayRiel(0));
    EXPECT_FALSE(M::hayRiel(899.5));
    EXPECT_TRUE(M::hayRiel(900));
    EXPECT_EQ(M::posicionDeLaBurbuja(QRectF(300, 200, 22, 22)), QPointF(181, 144));
    EXPECT_EQ(M::posicionDeLaBurbuja(QRectF(20, 200, 22, 22)), QPointF(8, 144));
    EXPECT_EQ(M::textoDeAyuda("ayuda:noche"), "Es de noche entre esas horas. Va al final: no le gana a lo que suena.");
    EXPECT_TRUE(M::textoDeAyuda("ayuda:otra").isEmpty());
}

TEST_F(ModeloDeReglasPrueba, FilasDeGrupo) {
    std::vector<Almacen::Regla> cinco;
    for (const char* p : {"com.spotify.client", "com.apple.Music", "com.apple.iTunes", "org.videolan.vlc", "org.cuatro"})
        cinco.push_back(pruebas::reglaDeFabrica(p, "musica"));
    std::vector<Almacen::Regla> tres(cinco.begin(), cinco.begin() + 3);
    for (auto& r : tres) r.grupo = "pelicula";
    auto hoy = pruebas::reglaDelUsuario("org.mio", "Mío", "juego");
    auto futura = pruebas::reglaDelUsuario("org.mio", "Mío", "juego", Almacen::Fecha::ahora().mas(40 * 86400.0));
    const Almacen::GrupoDeReglas gCinco{"fabrica:musica", cinco}, gTres{"fabrica:pelicula", tres},
        gHoy{"regla:" + hoy.id.texto(), {hoy}}, gFutura{"regla:x", {futura}};
    const auto ahora = Almacen::Fecha::ahora();
    const struct {
        Almacen::GrupoDeReglas grupo;
        std::vector<M::Sonando> sonando;
        std::optional<std::string> manda;
        const char* nombres;
        const char* detalle;
        const char* estado;
    } casos[] = {
        {gCinco, {}, std::nullopt, "Spotify · Música · iTunes", "cuando suene · y 2 más", ""},
        {gTres, {}, std::nullopt, "Spotify · Música · iTunes", "cuando suene", ""},
        {gHoy, {}, std::nullopt, "Mío", "cuando suene · aprendida hoy", ""},
        {gFutura, {}, std::nullopt, "Mío", "cuando suene · aprendida hoy", ""},
        {gCinco, {{"COM.SPOTIFY.CLIENT", "Spotify"}}, "fabrica:musica", "Spotify · Música · iTunes", "cuando suene · y 2 más",
         "manda ahora"},
        {gCinco, {{"com.spotify.client", "Spotify"}}, "regla:otra", "Spotify · Música · iTunes", "cuando suene · y 2 más",
         "no manda"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.detalle);
        const auto v = M::vistaDeGrupo(c.grupo, c.sonando, c.manda, ahora);
        EXPECT_EQ(v.nombres, c.nombres);
        EXPECT_EQ(v.detalle, c.detalle);
        EXPECT_EQ(v.estado, c.estado);
        EXPECT_EQ(v.manda, c.manda == c.grupo.clave);
    }
    EXPECT_TRUE(M::vistaDeGrupo(gCinco, {}, {}, ahora).deFabrica);
    EXPECT_FALSE(M::vistaDeGrupo(gHoy, {}, {}, ahora).deFabrica);
    for (auto& r : cinco) r.activa = false;
    EXPECT_FALSE(M::vistaDeGrupo({"fabrica:musica", cinco}, {}, {}, ahora).activa);
    EXPECT_FALSE(M::vistaDeGrupo({"fabrica:vacio", {}}, {}, {}, ahora).activa);
    EXPECT_EQ(M::vistaDeGrupo({"fabrica:vacio", {}}, {}, {}, ahora).perfilId, "musica");
}

TEST_F(ModeloDeReglasPrueba, FilaDeNoche) {
    almacen->fijarReglas({pruebas::reglaDelUsuario("org.toca", "Toca", "juego")});
    const struct {
        bool activo;
        int h, m;
        bool tocando;
        const char* estado;
    } casos[] = {
        {true, 23, 30, false, "manda ahora"}, {true, 6, 59, false, "manda ahora"}, {true, 23, 30, true, "es de noche"},
        {true, 6, 59, true, "es de noche"},   {true, 7, 0, false, ""},             {false, 23, 30, false, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.h) + ":" + std::to_string(c.m) + (c.tocando ? " tocando" : ""));
        noche(22, 7, c.activo);
        const auto v = vivo(c.tocando ? std::vector<M::Sonando>{{"org.toca", "Toca"}} : std::vector<M::Sonando>{}, {},
                            pruebas::fechaALas(c.h, c.m));
        const auto n = M::vistaDeNoche(*almacen, M::decision(*almacen, v), v.ahora);
        EXPECT_EQ(n.estado, c.estado);
        EXPECT_EQ(n.manda, std::string(c.estado) == "manda ahora");
    }
}

TEST(ModeloDeReglas, ArrastrarUnGrupo) {
    std::vector<M::Fila> filas{M::Fila{M::Fila::Tipo::llamada, {}}};
    for (int i = 1; i <= 5; ++i) filas.push_back(M::Fila{M::Fila::Tipo::grupo, {"g" + std::to_string(i), {}}});
    filas.push_back(M::Fila{M::Fila::Tipo::noche, {}});
    const struct {
        const char* clave;
        double dy;
        int destino;
    } casos[] = {
        {"g2", 30, 2}, {"g2", 24, 1}, {"g2", 24.5, 2}, {"g2", -24.5, 0}, {"g1", -200, 0}, {"g5", 200, 4}, {"g2", -200, 0},
        {"g3", 100, 4},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.clave) + " " + std::to_string(c.dy));
        EXPECT_EQ(M::destino(filas, {c.clave, c.dy}), c.destino);
    }
    // The third group dragged 100: the fourth and fifth move up one pitch; call and night never move.
    const M::Arrastre a{"g3", 100};
    const std::pair<const char*, double> corrimientos[] = {{"llamada", 0}, {"g1", 0}, {"g2", 0}, {"g3", 100},
                                                            {"g4", -49},    {"g5", -49}, {"noche", 0}};
    for (const auto& [id, dy] : corrimientos) EXPECT_EQ(M::corrimiento(filas, a, id), dy) << id;
    EXPECT_EQ(M::corrimiento(filas, M::Arrastre{"g4", -60}, "g3"), 49);
    EXPECT_EQ(M::corrimiento(filas, std::nullopt, "g3"), 0);
    // A dragged row no longer listed shifts nothing and lands nowhere.
    EXPECT_EQ(M::corrimiento(filas, M::Arrastre{"quitado", 100}, "g4"), 0);
    EXPECT_EQ(M::destino(filas, {"quitado", 100}), std::nullopt);
}

TEST_F(ModeloDeReglasPrueba, BasesDeLasSalidas) {
    const auto ahora = Almacen::Fecha::ahora();
    almacen->fijarSalidasConocidas({
        Almacen::SalidaConocida{"uid-vieja", "Vieja", "", "spk", ahora.mas(-100)},
        Almacen::SalidaConocida{"uid-altavoces", "Altavoces integrados", "", "raro", ahora.mas(-50)},
        Almacen::SalidaConocida{"uid-ana", "AirPods de Ana", "", "hp", ahora},
        Almacen::SalidaConocida{"uid-curva", "Monitor", "", "spk", ahora.mas(-10)},
    });
    Almacen::CurvaDeAparato curva;
    curva.uid = "uid-curva";
    almacen->fijarCurvasPorAparato({{"uid-curva", curva}});
    Almacen::Audifono airpods, sony1, sony2;
    airpods.modelo = "AirPods";
    sony1.modelo = sony2.modelo = "Sony WH";
    almacen->fijarAudifonos({airpods, sony1, sony2});
    auto bases = M::bases(*almacen, "Altavoces integrados");
    std::vector<std::string> ids;
    for (const auto& b : bases) ids.push_back(b.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"uid-altavoces", "uid-ana", "uid-curva", "modelo:Sony WH"}));
    EXPECT_TRUE(bases[0].enUso);
    EXPECT_EQ(bases[0].icono, Icono::spk);  // unknown icon name
    EXPECT_EQ(bases[3].icono, Icono::hp);
    EXPECT_EQ(bases[3].uid, std::nullopt);
    // The old output shows once it is in use.
    bases = M::bases(*almacen, "Vieja");
    EXPECT_EQ(bases.front().id, "uid-vieja");
}

TEST_F(ModeloDeReglasPrueba, ElComboDeBaseYSuMenu) {
    using Modo = Almacen::BaseDeSalida::Modo;
    auto suya = preset("Medición", "Altavoces integrados", {}, true);
    auto otra = preset("Otra", "Cascos");
    auto audifonos = preset("Audífono", {}, "oratory1990");
    M::BaseVisible fila{"uid-a", "uid-a", "Altavoces integrados", Icono::spk, true, {}};
    const auto etiqueta = [&](Modo modo, std::optional<std::string> id) {
        fila.base.modo = modo;
        fila.base.perfilId = std::move(id);
        return M::etiquetaDeBase(*almacen, fila).titulo;
    };
    almacen->fijarPresets({suya, otra, audifonos});
    EXPECT_EQ(etiqueta(Modo::preset, "musica"), "Música");
    EXPECT_TRUE(M::etiquetaDeBase(*almacen, fila).curva);
    EXPECT_EQ(etiqueta(Modo::preset, suya.id.texto()), "Su curva");
    EXPECT_EQ(etiqueta(Modo::preset, otra.id.texto()), "Otra");
    EXPECT_EQ(etiqueta(Modo::preset, "borrado"), "El último que usé");
    EXPECT_FALSE(M::etiquetaDeBase(*almacen, fila).curva);
    EXPECT_EQ(etiqueta(Modo::noCambiar, std::nullopt), "No cambiar");
    EXPECT_EQ(etiqueta(Modo::ultimo, std::nullopt), "El último que usé");

    fila.base.modo = Modo::ultimo;
    auto menu = M::menuDeBase(*almacen, fila);
    EXPECT_EQ(menu.titulo, "Al conectar los ALTAVOC");
    EXPECT_EQ(menu.detalle, "punto de partida");
    std::vector<std::string> filas;
    for (const auto& f : menu.filas) filas.push_back(f.titulo + "|" + f.detalle);
    EXPECT_EQ(filas, (std::vector<std::string>{"El último que usé|lo que dejaste puesto con ellos",
                                               "No cambiar|se queda el preset que haya", "|", "Música|de fábrica",
                                               "Voz|de fábrica", "Película|de fábrica", "Juego|de fábrica",
                                               "Noche|de fábrica", "|", "Medición|medición · ALTAVOC", "Otra|propio",
                                               "Audífono|curva de audífonos · oratory1990"}));
    EXPECT_TRUE(menu.filas[0].activa);
    EXPECT_TRUE(menu.filas[9].medido);
    EXPECT_EQ(menu.estimado, 397);
    almacen->fijarPresets({});
    EXPECT_EQ(M::menuDeBase(*almacen, fila).estimado, 288);
}

TEST_F(ModeloDeReglasPrueba, ElMenuDePerfilDeCadaRegla) {
    almacen->fijarPresets({});
    almacen->fijarReglas({pruebas::reglaDeFabrica("com.spotify.client", "musica"), pruebas::reglaDeFabrica("com.apple.Music", "musica")});
    const struct {
        std::string clave;
        const char* detalle;
        const char* marcado;
    } casos[] = {
        {"noche", "de noche", "Noche"},
        {"llamada", "en una llamada", "Voz"},
        {"fabrica:musica", "cuando suene Spotify", "Música"},
        {"fabrica:nada", "", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.clave);
        const auto menu = M::menuDePerfil(*almacen, c.clave);
        EXPECT_EQ(menu.titulo, "Usar el perfil");
        EXPECT_EQ(menu.detalle, c.detalle);
        std::string marcado;
        for (const auto& f : menu.filas)
            if (f.activa) marcado += f.titulo;
        EXPECT_EQ(marcado, c.marcado);
        EXPECT_EQ(menu.estimado, 231);
        ASSERT_EQ(menu.filas.size(), 6U);
        EXPECT_EQ(menu.filas[0].titulo, "Plano");
        EXPECT_TRUE(menu.filas[0].apagada);
        EXPECT_EQ(menu.filas[0].detalle, "sin cambios");
        EXPECT_EQ(menu.filas[2].detalle, "de fábrica · corta graves");
    }
    // A stored call profile that no longer exists marks Voz.
    almacen->fijarPerfilDeLlamadaId("borrado");
    EXPECT_EQ(M::perfilActual(*almacen, "llamada"), "voz");
    almacen->fijarPresets({preset("A"), preset("B"), preset("C")});
    const auto menu = M::menuDePerfil(*almacen, "noche");
    EXPECT_EQ(menu.estimado, 340);
    EXPECT_EQ(menu.filas.size(), 10U);
}

TEST(ModeloDeReglas, ColocarElPanel) {
    const QRectF pantalla(0, 0, 1920, 1080);
    const auto derecha = MenuFlotante::Lado::derecha;
    // Room enough: the estimate, no list, 4 under the anchor; right-aligned.
    auto c = M::colocar(QRectF(1000, 100, 136, 28), pantalla, 288, derecha);
    EXPECT_EQ(c.panel, QRectF(836, 132, 300, 288));
    EXPECT_EQ(c.altoDeLaLista, std::nullopt);
    // Room 150 below (and less above): panel 150, list 111.
    c = M::colocar(QRectF(1000, 62, 136, 852), pantalla, 288, derecha);
    EXPECT_EQ(c.panel.height(), 150);
    EXPECT_EQ(c.altoDeLaLista, 111);
    // Near the bottom: above, bottom 4 over the anchor.
    c = M::colocar(QRectF(1000, 1000, 136, 28), pantalla, 288, derecha);
    EXPECT_FALSE(c.debajo);
    EXPECT_EQ(c.panel.bottom(), 996);
    // Under 120 of room: 120, list 81, kept 12 inside.
    c = M::colocar(QRectF(1000, 20, 136, 1040), pantalla, 288, derecha);
    EXPECT_EQ(c.panel.height(), 120);
    EXPECT_EQ(c.altoDeLaLista, 81);
    EXPECT_GE(c.panel.top(), 12);
    EXPECT_LE(c.panel.bottom(), 1068);
}

}  // namespace
}  // namespace zunar
