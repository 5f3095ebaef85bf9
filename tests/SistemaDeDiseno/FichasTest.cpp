// The colour tokens, the accent shades, the motion curves and the font rules.
#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "SistemaDeDiseno/Fichas.h"
#include "apoyo/Retrato.h"

#include <gtest/gtest.h>
#include <QFontDatabase>
#include <QFontInfo>

namespace zunar::pruebas {
namespace {

using Aspecto = Apariencia::Aspecto;

// QColor::rgb() reports alpha as 255, so the mask leaves the bare 0xRRGGBB that the literals use;
// opacity has to be checked apart, through alphaF().
std::uint32_t rgb(const QColor& c) { return static_cast<std::uint32_t>(c.rgb() & 0xFFFFFF); }

// The chosen sample lives in the shared Apariencia and outlasts a test, so each test here goes
// back to sample 0 when it ends, and the next one doesn't inherit its colours.
class ConMuestra : public ::testing::Test {
protected:
    void TearDown() override { Apariencia::compartida().fijarMuestra(0); }
    static void usar(std::int64_t muestra) { Apariencia::compartida().fijarMuestra(muestra); }
};

TEST_F(ConMuestra, LosTonosDelAcentoDeLasSeisMuestras) {
    struct Caso {
        const char* nombre;
        // The word is the shade (acentoOscuro or acentoClaro) and the last letter the aspect it is
        // read in: O for oscuro, C for claro.
        std::uint32_t oscuroO, oscuroC, claroO, claroC;
    };
    // The shades agree with keeping 0.9 of the accent for the dark one and going 0.45 of the way
    // to white for the light one. Violeta in claro is 0x6D4BC7: its green, 75, gives 67.5 -> 68
    // (0x44) and 75 + 180 * 0.45 = 156 (0x9C). A change to an accent therefore means new numbers
    // here too.
    const Caso casos[] = {
        {"Verde", 0x53CD8B, 0x1B8E58, 0xA5F0C7, 0x83CAA9},   {"Ámbar", 0xDAA144, 0xA66709, 0xF8D59D, 0xD8B178},
        {"Naranja", 0xD84D29, 0xB23817, 0xF7A28C, 0xE09581}, {"Terracota", 0xBD7E48, 0x955C2A, 0xE6C09F, 0xCEAB8D},
        {"Azul", 0x5697DD, 0x1C64A6, 0xA7CFFA, 0x84B0D8},    {"Violeta", 0x967DE1, 0x6244B3, 0xCFBFFC, 0xAF9CE0},
    };
    for (std::int64_t i = 0; i < 6; ++i) {
        usar(i);
        const Caso& c = casos[i];
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(Apariencia::muestras[static_cast<std::size_t>(i)].nombre, c.nombre);
        EXPECT_EQ(rgb(Fichas::acentoOscuro().en(Aspecto::oscuro)), c.oscuroO);
        EXPECT_EQ(rgb(Fichas::acentoOscuro().en(Aspecto::claro)), c.oscuroC);
        EXPECT_EQ(rgb(Fichas::acentoClaro().en(Aspecto::oscuro)), c.claroO);
        EXPECT_EQ(rgb(Fichas::acentoClaro().en(Aspecto::claro)), c.claroC);
        EXPECT_EQ(rgb(Fichas::acento().en(Aspecto::oscuro)), Apariencia::muestras[static_cast<std::size_t>(i)].oscuro);
        EXPECT_NEAR(Fichas::acentoTenue().en(Aspecto::claro).alphaF(), 0.12, 0.003);
        EXPECT_NEAR(Fichas::acentoLinea().en(Aspecto::oscuro).alphaF(), 0.38, 0.003);
    }
}

TEST_F(ConMuestra, LaTintaOscuraSoloParaElVerdeEnOscuro) {
    for (std::int64_t i = 0; i < 6; ++i) {
        usar(i);
        for (Aspecto a : {Aspecto::oscuro, Aspecto::claro}) {
            // Of the twelve pairs of sample and aspect, one alone takes the dark ink; the other
            // eleven take white.
            const bool oscura = i == 0 && a == Aspecto::oscuro;
            EXPECT_EQ(rgb(Fichas::acentoTinta().en(a)), oscura ? 0x0B1F15u : 0xFFFFFFu) << i;
        }
    }
    // The first colour is sample 0's accent in oscuro, the one that gets dark ink. The second is
    // lighter than mid-scale too, so a cut at 0.5 would not tell them apart.
    EXPECT_NEAR(Fichas::luminancia(0x5CE49A), 0.601, 0.001);
    EXPECT_NEAR(Fichas::luminancia(0xF2B34C), 0.516, 0.001);
}

TEST_F(ConMuestra, LaTintaSigueAlAcentoAlPintarse) {
    // Taken once, before any sample is chosen: the token must look the accent up in each call to
    // en(), because a colour fixed here would give the same ink for samples 0 and 4.
    const Color tinta = Fichas::acentoTinta();
    usar(0);
    EXPECT_EQ(rgb(tinta.en(Aspecto::oscuro)), 0x0B1F15u);
    usar(4);
    EXPECT_EQ(rgb(tinta.en(Aspecto::oscuro)), 0xFFFFFFu);
}

TEST_F(ConMuestra, UnaMuestraFueraDeLaPaletaSeRecorta) {
    // The valid samples are 0 to 5: 7 is read as 5 and -1 as 0, and the derived shades follow the
    // clamped sample as well.
    usar(7);
    EXPECT_EQ(rgb(Fichas::acento().en(Aspecto::oscuro)), 0xA78BFAu);
    EXPECT_EQ(rgb(Fichas::acento().en(Aspecto::claro)), 0x6D4BC7u);
    usar(-1);
    EXPECT_EQ(rgb(Fichas::acento().en(Aspecto::oscuro)), 0x5CE49Au);
    EXPECT_EQ(rgb(Fichas::acentoClaro().en(Aspecto::claro)), 0x83CAA9u);
}

TEST(Fichas, LasMezclasRedondeanLasMitadesHaciaArriba) {
    // The factor is the share of the colour that is kept, 5 * 0.9 = 4.5. This case tells the
    // rounding rules apart: half to even would give 4 here, yet 128 for the 127.5 below.
    EXPECT_EQ(Fichas::mezclarConNegro(0x050505, 0.9), 0x050505u);  // 4.5 -> 5
    EXPECT_EQ(Fichas::mezclarConNegro(0xFFFFFF, 0.5), 0x808080u);  // 127.5 -> 128
    EXPECT_EQ(Fichas::aclarar(0x000000, 0.5), 0x808080u);
    EXPECT_EQ(Fichas::aclarar(0x123456, 0), 0x123456u);
}

TEST(Fichas, LosTokensFijosYLosDeGrupo) {
    EXPECT_EQ(Fichas::rojo.en(Aspecto::claro), Fichas::rojo.en(Aspecto::oscuro));
    EXPECT_EQ(rgb(Fichas::rojo.en(Aspecto::claro)), 0xFF5F57u);
    EXPECT_EQ(rgb(Fichas::tonoDeGrupo(GrupoDeCanales::sub).en(Aspecto::claro)), 0xC63E1Au);
    EXPECT_EQ(rgb(Fichas::tonoDeGrupo(GrupoDeCanales::traseros).en(Aspecto::oscuro)), 0x5CE49Au);
    const QColor v = Fichas::ventana.en(Aspecto::claro);
    EXPECT_EQ(rgb(v), 0xF6F7F9u);
    EXPECT_NEAR(v.alphaF(), 0.78, 0.003);
    // The margin leaves room for alpha held in 255 steps: 0.045 * 255 = 11.475 -> 11, which reads
    // back as 0.0431, off by 0.0019.
    EXPECT_NEAR(Fichas::rejillaEje.en(Aspecto::claro).alphaF(), 0.045, 0.003);
    EXPECT_NEAR(Fichas::ambar.conOpacidad(0.35).en(Aspecto::oscuro).alphaF(), 0.35, 0.003);
}

TEST(Movimiento, ElResorteYLaSalida) {
    // The peak is found by sampling the spring every 0.0001; the strict comparison keeps the first
    // time at which the highest value is reached.
    double pico = 0, cuando = 0;
    for (double t = 0; t < 1; t += 0.0001) {
        const double v = Fichas::Movimiento::pulgar.progreso(t);
        if (v > pico) pico = v, cuando = t;
    }
    EXPECT_NEAR(pico, 1.054, 0.002);
    EXPECT_NEAR(cuando, 0.218, 0.005);
    // Halfway through its 0.22 the curve is already at 0.685, well ahead of a linear 0.5, so it
    // starts fast and settles slowly.
    EXPECT_NEAR(Fichas::Movimiento::color.progreso(0.11), 0.685, 0.005);
    EXPECT_NEAR(Fichas::Movimiento::hundido.progreso(0.06), 0.685, 0.005);
    EXPECT_EQ(Fichas::Movimiento::color.progreso(0), 0);
    EXPECT_EQ(Fichas::Movimiento::color.progreso(0.22), 1);
    EXPECT_EQ(Fichas::Movimiento::pulgar.progreso(0), 0);
    // The end is exactly 1, and the value 0.001 earlier must already be within 0.002 of it, so
    // that cutting the spring off there makes no visible jump.
    EXPECT_EQ(Fichas::Movimiento::pulgar.progreso(Fichas::Movimiento::pulgar.duracion()), 1);
    EXPECT_NEAR(Fichas::Movimiento::pulgar.progreso(Fichas::Movimiento::pulgar.duracion() - 0.001), 1, 0.002);
}

TEST(Tipo, LasCarasDeCadaPeso) {
    // Without the bundled fonts the names below would be those of a substitute, so the test stops
    // here.
    ASSERT_TRUE(Fichas::Tipo::hayArchivo());
    ASSERT_TRUE(Fichas::Tipo::hayGeist());
    // QFontInfo tells which font was really matched, where QFont would only repeat the request.
    // Semi and medio are families of their own, while negrita and regular are styles of "Archivo".
    const QFontInfo semi(Fichas::Tipo::texto(12, Fichas::Tipo::Peso::semi));
    EXPECT_EQ(semi.family(), "Archivo SemiBold");
    const QFontInfo medio(Fichas::Tipo::texto(12, Fichas::Tipo::Peso::medio));
    EXPECT_EQ(medio.family(), "Archivo Medium");
    const QFontInfo negrita(Fichas::Tipo::texto(12, Fichas::Tipo::Peso::negrita));
    EXPECT_EQ(negrita.family(), "Archivo");
    EXPECT_EQ(negrita.styleName(), "Bold");
    const QFontInfo regular(Fichas::Tipo::texto(12));
    EXPECT_EQ(regular.styleName(), "Regular");
    const QFontInfo cifras(Fichas::Tipo::cifras(11, Fichas::Tipo::Peso::semi));
    EXPECT_TRUE(cifras.family().startsWith("Geist Mono")) << cifras.family().toStdString();
    EXPECT_TRUE(cifras.fixedPitch());
    EXPECT_DOUBLE_EQ(Fichas::Tipo::tamano(Fichas::Tipo::texto(11.5)), 11.5);
}

TEST(Tipo, SinLosArchivosSeUsanLasDelSistema) {
    using Fichas::Tipo::Cara;
    using Fichas::Tipo::Peso;
    // The final false asks for the system's fonts even though the bundled ones are loaded, so the
    // fallback can be tried in the same process.
    const QFont texto = Fichas::Tipo::fuente(Cara::texto, 13, Peso::semi, false);
    const QFont cifras = Fichas::Tipo::fuente(Cara::cifras, 9.5, Peso::negrita, false);
    EXPECT_EQ(texto.family(), QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    EXPECT_EQ(cifras.family(), QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
    EXPECT_TRUE(QFontInfo(cifras).fixedPitch());
    // Changing family must not change the size: the fallback text measures the same as the bundled
    // one.
    EXPECT_DOUBLE_EQ(Fichas::Tipo::tamano(texto), Fichas::Tipo::tamano(Fichas::Tipo::texto(13, Peso::semi)));
    EXPECT_DOUBLE_EQ(Fichas::Tipo::tamano(cifras), 9.5);
    EXPECT_EQ(texto.weight(), QFont::DemiBold);
    EXPECT_EQ(cifras.weight(), QFont::Bold);
    // An empty folder registers nothing.
    EXPECT_EQ(Fichas::Tipo::registrarFuentes(QString::fromUtf8(std::getenv("ZUNAR_RAIZ_DE_PRUEBA"))), 0);
}

}  // namespace
}  // namespace zunar::pruebas
