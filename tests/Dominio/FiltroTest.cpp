/*
 * Checks the filter's response in decibels, its texts, its type codes and its equality. The
 * response is compared with a separate biquad computed in complex arithmetic, and then with values
 * known in closed form at the centre, the corner, 0 Hz and half the sample rate. Further tests pin
 * the limits applied on the way: the frequency held at 45% of the sample rate, Q at no less than
 * 0.05 and the level at no less than -300 dB. The stored fields keep their values; the limits show
 * only in the response.
 */
#include "Dominio/Filtro.h"

#include "apoyo/FiltroDePrueba.h"
#include "apoyo/VigiaDeTiempoReal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <numbers>
#include <set>
#include <string>

using namespace zunar;
using Tipo = Filtro::Tipo;

namespace {

constexpr double pi = std::numbers::pi;

Filtro filtro(Tipo tipo, double hz, double dB, double q) { return pruebas::filtroDePrueba(tipo, hz, dB, q); }

// Reference: the Cookbook biquad, normalised by a0, evaluated as H(z) at z = e^{jw} with complex
// arithmetic (not the expanded squares of the code under test).
double referencia(Tipo tipo, double hz, double dB, double q, double en, double fs) {
    // A is the square root of the linear gain, hence 40 and not 20. The peak reaches A at the
    // centre from the numerator and again from the denominator: 6 dB gives A = 1.41 and a gain of
    // about 2.
    const double A = std::pow(10.0, dB / 40);
    // Follows the same limits as the filter, here and for Q below, so rows beyond them can still
    // be compared.
    const double f0 = std::min(hz, 0.45 * fs);
    const double w0 = 2 * pi * f0 / fs;
    const double qq = std::max(q, 0.05);
    const double al = std::sin(w0) / (2 * qq);
    const double c = std::cos(w0);
    double b[3]{1, 0, 0}, a[3]{1, 0, 0};
    // Only the shelves use this term. It enters b[0] and a[0] with a plus, and b[2] and a[2] with
    // a minus.
    const double k = 2 * std::sqrt(A) * al;
    switch (tipo) {
        case Tipo::pasoAltos:
            // Neither pass type uses A, so the gain of a row has no effect on them.
            b[0] = (1 + c) / 2, b[1] = -(1 + c), b[2] = (1 + c) / 2, a[0] = 1 + al, a[1] = -2 * c, a[2] = 1 - al;
            break;
        case Tipo::pasoBajos:
            b[0] = (1 - c) / 2, b[1] = 1 - c, b[2] = (1 - c) / 2, a[0] = 1 + al, a[1] = -2 * c, a[2] = 1 - al;
            break;
        case Tipo::pico:
            // With a gain of 0 dB A is 1, the numerator equals the denominator and the response is
            // flat.
            b[0] = 1 + al * A, b[1] = -2 * c, b[2] = 1 - al * A, a[0] = 1 + al / A, a[1] = -2 * c, a[2] = 1 - al / A;
            break;
        case Tipo::shelfBajo:
            b[0] = A * ((A + 1) - (A - 1) * c + k);
            b[1] = 2 * A * ((A - 1) - (A + 1) * c);
            b[2] = A * ((A + 1) - (A - 1) * c - k);
            a[0] = (A + 1) + (A - 1) * c + k;
            a[1] = -2 * ((A - 1) + (A + 1) * c);
            a[2] = (A + 1) + (A - 1) * c - k;
            break;
        case Tipo::shelfAlto:
            b[0] = A * ((A + 1) + (A - 1) * c + k);
            b[1] = -2 * A * ((A - 1) + (A + 1) * c);
            b[2] = A * ((A + 1) + (A - 1) * c - k);
            a[0] = (A + 1) - (A - 1) * c + k;
            a[1] = 2 * ((A - 1) - (A + 1) * c);
            a[2] = (A + 1) - (A - 1) * c - k;
            break;
    }
    // The negative angle gives z^-1 directly, so both polynomials are evaluated in increasing
    // powers of it.
    const std::complex<double> zi = std::polar(1.0, -2 * pi * en / fs);  // z^-1
    const auto num = (b[0] + b[1] * zi + b[2] * zi * zi) / a[0];
    const auto den = 1.0 + (a[1] / a[0]) * zi + (a[2] / a[0]) * zi * zi;
    // There is no lower limit here, so the test that uses it keeps away from 0 Hz and from half
    // the sample rate, where a pass filter can reach zero.
    return 20 * std::log10(std::abs(num / den));
}

}  // namespace

TEST(Filtro, LaRespuestaCoincideConElBiquadEnMuchasFrecuenciasYMuestreos) {
    struct Caso {
        Tipo tipo;
        double hz, dB, q;
    };
    // Two pass filters carry a gain other than zero, 6 and -5 dB, to show that it leaves their
    // response alone.
    const Caso casos[] = {
        {Tipo::pasoAltos, 62, 0, 0.71},    {Tipo::pasoAltos, 500, 6, 2.0},  {Tipo::pico, 240, 3, 1.4},
        {Tipo::pico, 1100, -2, 2.2},       {Tipo::pico, 8000, 12, 0.3},     {Tipo::shelfBajo, 100, 6, 0.71},
        {Tipo::shelfBajo, 300, -9, 1.2},   {Tipo::shelfAlto, 4000, 4, 0.9}, {Tipo::shelfAlto, 10000, -6, 0.5},
        {Tipo::pasoBajos, 12000, 0, 0.71}, {Tipo::pasoBajos, 200, -5, 4.0},
    };
    for (double fs : {44100.0, 48000.0, 96000.0}) {
        for (const auto& c : casos) {
            const Filtro f = filtro(c.tipo, c.hz, c.dB, c.q);
            for (double en : {20.0, 55.0, 240.0, 1000.0, 3333.0, 9000.0, 15000.0, 20000.0}) {
                EXPECT_NEAR(f.respuesta(en, fs), referencia(c.tipo, c.hz, c.dB, c.q, en, fs), 1e-6)
                    << Filtro::crudo(c.tipo) << " " << c.hz << " Hz at " << en << " Hz, fs " << fs;
            }
        }
    }
}

TEST(Filtro, LaRespuestaTieneLosValoresAnaliticosDelBiquad) {
    const double fs = 48000;
    // Peaking: full gain at the centre, flat at DC and Nyquist.
    const Filtro pico = filtro(Tipo::pico, 1000, 7.5, 1.3);
    // The Q of 1.3 sets only the width of the peak; the gain at the centre does not depend on it.
    EXPECT_NEAR(pico.respuesta(1000, fs), 7.5, 1e-9);
    EXPECT_NEAR(pico.respuesta(0, fs), 0, 1e-9);
    EXPECT_NEAR(pico.respuesta(fs / 2, fs), 0, 1e-9);
    // Shelves: full gain on their side, none on the other, half at the corner.
    const Filtro bajo = filtro(Tipo::shelfBajo, 200, -8, 0.8);
    EXPECT_NEAR(bajo.respuesta(0, fs), -8, 1e-9);
    EXPECT_NEAR(bajo.respuesta(fs / 2, fs), 0, 1e-9);
    // At the corner a shelf reaches half its gain in decibels, so -8 gives -4 whatever the Q.
    EXPECT_NEAR(bajo.respuesta(200, fs), -4, 1e-9);
    const Filtro alto = filtro(Tipo::shelfAlto, 5000, 5, 0.8);
    EXPECT_NEAR(alto.respuesta(0, fs), 0, 1e-9);
    EXPECT_NEAR(alto.respuesta(fs / 2, fs), 5, 1e-9);
    EXPECT_NEAR(alto.respuesta(5000, fs), 2.5, 1e-9);
    // Pass filters: unity in the pass band, Q (as a level) at the corner.
    const Filtro pa = filtro(Tipo::pasoAltos, 80, 0, 2.0);
    EXPECT_NEAR(pa.respuesta(fs / 2, fs), 0, 1e-9);
    // A Q of 2 lifts the corner by 6.02 dB, and the Q of 0.5 further down lowers it by as much.
    EXPECT_NEAR(pa.respuesta(80, fs), 20 * std::log10(2.0), 1e-9);
    const Filtro pb = filtro(Tipo::pasoBajos, 3000, 0, 0.5);
    EXPECT_NEAR(pb.respuesta(0, fs), 0, 1e-9);
    EXPECT_NEAR(pb.respuesta(3000, fs), 20 * std::log10(0.5), 1e-9);
    EXPECT_EQ(pb.respuesta(fs / 2, fs), -300);  // the zero at Nyquist, floored
}

TEST(Filtro, UnPicoConGananciaCeroEsPlano) {
    for (double fs : {44100.0, 96000.0})
        for (double en = 0; en <= fs / 2; en += 517)
            EXPECT_NEAR(filtro(Tipo::pico, 700, 0, 3).respuesta(en, fs), 0, 1e-12) << en;
}

TEST(Filtro, LaFrecuenciaSeTopaAlCuarentaYCincoPorCientoDelMuestreo) {
    const Filtro arriba = filtro(Tipo::pico, 30000, 6, 1);
    // 45% of 48000 is 21600, so a centre of 30000 Hz must behave exactly like this one. At 96 kHz
    // the limit rises to 43200 and 30000 fits.
    const Filtro tope = filtro(Tipo::pico, 21600, 6, 1);
    for (double en : {1000.0, 15000.0, 21600.0, 23000.0})
        EXPECT_DOUBLE_EQ(arriba.respuesta(en, 48000), tope.respuesta(en, 48000)) << en;
    EXPECT_NEAR(arriba.respuesta(21600, 48000), 6, 1e-9);
    // At 96 kHz the same filter is not held.
    EXPECT_NEAR(arriba.respuesta(30000, 96000), 6, 1e-9);
}

TEST(Filtro, UnaQDiminutaONegativaSeTomaComo005) {
    for (Tipo t : Filtro::tipos) {
        const Filtro base = filtro(t, 1000, 4, 0.05);
        // A Q of zero would divide by zero in the bandwidth term, and a negative one would turn
        // its sign around.
        for (double q : {0.0, -1.0, 0.01}) {
            const Filtro f = filtro(t, 1000, 4, q);
            for (double en : {100.0, 1000.0, 5000.0})
                EXPECT_DOUBLE_EQ(f.respuesta(en, 48000), base.respuesta(en, 48000));
        }
    }
}

TEST(Filtro, PasoAltosEnCeroHercioSeAcotaAbajo) {
    // At 0 Hz a high-pass lets nothing through and the logarithm would be minus infinity; the
    // limit keeps the result finite.
    EXPECT_EQ(filtro(Tipo::pasoAltos, 62, 0, 0.71).respuesta(0, 48000), -300);
    EXPECT_GE(filtro(Tipo::pasoAltos, 62, 0, 0.71).respuesta(0.001, 48000), -300);
}

TEST(Filtro, LosTiposDePasoIgnoranLaGanancia) {
    for (Tipo t : {Tipo::pasoAltos, Tipo::pasoBajos}) {
        Filtro sin = filtro(t, 500, 0, 0.9);
        Filtro con = sin;
        // Changes only the gain of a copy, so a difference in response or text could come from
        // nothing else.
        con.dB = -7.5;
        for (double en : {50.0, 500.0, 5000.0}) EXPECT_EQ(sin.respuesta(en, 48000), con.respuesta(en, 48000));
        EXPECT_EQ(sin.resumen(), con.resumen());
        // A pass filter reports -3 here whatever its stored gain, while a type with gain reports
        // its own value, as the shelf below does.
        EXPECT_EQ(con.dBDelTirador(), -3);
        EXPECT_FALSE(Filtro::conGanancia(t));
    }
    Filtro p = filtro(Tipo::shelfBajo, 100, -4.5, 1);
    EXPECT_EQ(p.dBDelTirador(), -4.5);
}

TEST(Filtro, TextoDeFrecuencia) {
    // The unit is chosen before rounding, so 999.6 reads "1000 Hz" and not "1 kHz". Whole
    // kilohertz drop the decimal, and 62.5 goes up to 63 while 1250 stays at "1.2 kHz". A value
    // that rounds to zero from below loses its minus sign.
    struct {
        double hz;
        const char* texto;
    } casos[] = {{1500, "1.5 kHz"}, {2000, "2 kHz"}, {999.6, "1000 Hz"}, {62.5, "63 Hz"},
                 {62.4, "62 Hz"},   {1000, "1 kHz"}, {1250, "1.2 kHz"},  {12345, "12.3 kHz"},
                 {20000, "20 kHz"}, {0.2, "0 Hz"},   {-0.2, "0 Hz"}};
    for (const auto& c : casos) EXPECT_EQ(filtro(Tipo::pico, c.hz, 0, 1).hzTexto(), c.texto) << c.hz;
}

TEST(Filtro, Resumen) {
    // The gain always carries a sign and one decimal and Q has two decimals; the pass types leave
    // the gain out.
    EXPECT_EQ(filtro(Tipo::pico, 240, 3, 1.4).resumen(), "240 Hz · +3.0 dB · Q 1.40");
    EXPECT_EQ(filtro(Tipo::pasoAltos, 62, 0, 0.71).resumen(), "62 Hz · Q 0.71");
    EXPECT_EQ(filtro(Tipo::shelfAlto, 4000, -2.5, 0.9).resumen(), "4 kHz · \u22122.5 dB · Q 0.90");
    EXPECT_EQ(filtro(Tipo::shelfBajo, 80, 0, 0.7).resumen(), "80 Hz · +0.0 dB · Q 0.70");
    // -0 is exactly 0 too (a sign flip of a zero gain leaves one behind).
    EXPECT_EQ(filtro(Tipo::shelfBajo, 80, -0.0, 0.7).resumen(), "80 Hz · +0.0 dB · Q 0.70");
    EXPECT_EQ(filtro(Tipo::pasoBajos, 15000, 3, 2).resumen(), "15 kHz · Q 2.00");
    // The minus is U+2212, not a hyphen.
    EXPECT_EQ(filtro(Tipo::pico, 100, -1, 1).resumen().find('-'), std::string::npos);
}

TEST(Filtro, TiposCodigosNombresYTextosCrudos) {
    const char* crudos[] = {"pasoAltos", "pico", "shelfBajo", "shelfAlto", "pasoBajos"};
    const char* nombres[] = {"Paso-altos", "Pico", "Shelf bajo", "Shelf alto", "Paso-bajos"};
    const bool ganancias[] = {false, true, true, true, false};
    // The position in tipos is also the numeric code, so reordering that list would break this
    // loop.
    for (int i = 0; i < 5; ++i) {
        const Tipo t = Filtro::tipos[i];
        EXPECT_EQ(Filtro::codigo(t), i);
        EXPECT_EQ(Filtro::crudo(t), crudos[i]);
        EXPECT_EQ(Filtro::tipoDesdeCrudo(crudos[i]), t);
        EXPECT_EQ(Filtro::nombre(t), nombres[i]);
        EXPECT_EQ(Filtro::conGanancia(t), ganancias[i]);
    }
    // Only the exact raw text is accepted: other capitals, the display name, a partial name or
    // empty text give no type.
    for (const char* malo : {"Pico", "PICO", "", "paso-altos", "shelf", "peak"})
        EXPECT_FALSE(Filtro::tipoDesdeCrudo(malo)) << malo;
}

TEST(Filtro, ConjuntoDeDemostracion) {
    const auto& d = Filtro::deDiseno();
    ASSERT_EQ(d.size(), 4u);
    // The same address on both calls shows that the set is built once and handed out by reference.
    EXPECT_EQ(&d, &Filtro::deDiseno());
    EXPECT_EQ(d[0].tipo, Tipo::pasoAltos);
    EXPECT_EQ(d[0].hz, 62);
    EXPECT_EQ(d[0].q, 0.71);
    EXPECT_TRUE(d[0].medido);
    EXPECT_EQ(d[1].resumen(), "240 Hz · +3.0 dB · Q 1.40");
    EXPECT_EQ(d[2].resumen(), "1.1 kHz · \u22122.0 dB · Q 2.20");
    EXPECT_EQ(d[3].resumen(), "4 kHz · +4.0 dB · Q 0.90");
    std::set<std::string> ids;
    for (const auto& f : d) {
        ids.insert(f.id.texto());
        // Compares addresses to single out the first filter, the only one marked as measured.
        if (&f != &d[0]) {
            EXPECT_FALSE(f.medido);
        }
    }
    // The set drops repeated texts, so four entries mean four different ids.
    EXPECT_EQ(ids.size(), 4u);
}

TEST(Filtro, IgualdadYHash) {
    const Filtro a = filtro(Tipo::pico, 100, 0.0, 1);
    Filtro b = a;
    EXPECT_EQ(a, b);
    // 0.0 and -0.0 compare equal but differ in their bits. The hash has to treat them alike, or
    // equal filters could land in different buckets of an unordered container.
    b.dB = -0.0;
    EXPECT_EQ(a, b);
    EXPECT_EQ(std::hash<Filtro>{}(a), std::hash<Filtro>{}(b));
    b.medido = true;
    EXPECT_NE(a, b);
    // Goes back to the original before each change, so every inequality rests on a single field.
    b = a;
    b.id = Uuid::aleatorio();
    EXPECT_NE(a, b);
    b = a;
    b.tipo = Tipo::shelfAlto;
    EXPECT_NE(a, b);
}

TEST(Filtro, LaRespuestaNoReserva) {
    const Filtro f = filtro(Tipo::shelfBajo, 120, 4, 0.8);
    double suma = 0;
    // Counts from here on, so whatever building the filter needs stays out of it.
    pruebas::VigiaDeTiempoReal vigia;
    // Steps of 10% cover 10 Hz to 20 kHz in about 80 calls. The sum is checked at the end, so the
    // calls cannot be dropped as unused.
    for (double en = 10; en < 20000; en *= 1.1) suma += f.respuesta(en, 48000);
    EXPECT_EQ(vigia.reservas(), 0u);
    EXPECT_EQ(vigia.candados(), 0u);
    EXPECT_GT(suma, 0);
}
