// The result screen's reading and what it says: headline, sentence, the three cards, the chart's
// marks and the footer, for measured rooms against the target; and where the reading comes from.
#include "Pantallas/Autoajuste/SeccionAutoajuste.h"

#include "Dominio/Banda.h"
#include "Herramientas/Sonda+Interno.h"
#include "SistemaDeDiseno/Fichas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <numbers>
#include <vector>

namespace zunar {
namespace {

using LecturaDelResultado = SeccionAutoajuste::Lectura;

// Turns a colour back into a token name, so a failed comparison prints a word instead of raw
// channels. A colour outside the three tokens comes back as "otro", which no row below expects.
std::string tonoDelResultado(const Color& c) {
    if (c == Fichas::acento()) return "acento";
    if (c == Fichas::ambar) return "ambar";
    if (c == Fichas::texto2) return "texto2";
    return "otro";
}

// A measured room right on the target, nothing corrected.
LecturaDelResultado lecturaSobreElObjetivo() {
    LecturaDelResultado l;
    // Starting from objetivo() itself makes the deviation 0 in each band, so what a case edits is
    // the whole of what the screen can report. The target is 2 dB in the lowest bands and 0 higher
    // up: medido[6] = 11 therefore means 9 dB too much, while medido[14] = 9 also means 9.
    for (const double hz : Banda::frecuencias()) l.medido.push_back(SeccionAutoajuste::objetivo(hz));
    l.correccion = std::vector<double>(Banda::cuantas, 0.0);
    l.antes = 6.2;
    l.despues = 2.1;
    l.posiciones = 3;
    // Marks the reading as measured; muestra() carries false and brings fixed texts of its own.
    // pasoAltosHz and sinMedir stay at their defaults, under which the cards report neither a
    // speaker limit nor a silent band.
    l.real = true;
    return l;
}

const std::array<double, Banda::cuantas>& hzDelResultado() { return Banda::frecuencias(); }

TEST(SeccionAutoajusteResultado, ElObjetivo) {
    // The target is 2 dB at 80 Hz and 0 at 200 Hz, and between them it falls evenly over the
    // logarithm of frequency. That is why the 1 dB point is looked for at √(80 × 200) ≈ 126.5 Hz,
    // the geometric middle, and not at 140 Hz.
    EXPECT_DOUBLE_EQ(SeccionAutoajuste::objetivo(1000), 0);
    EXPECT_DOUBLE_EQ(SeccionAutoajuste::objetivo(200), 0);
    EXPECT_DOUBLE_EQ(SeccionAutoajuste::objetivo(80), 2);
    EXPECT_DOUBLE_EQ(SeccionAutoajuste::objetivo(40), 2);
    EXPECT_NEAR(SeccionAutoajuste::objetivo(std::sqrt(80.0 * 200.0)), 1, 1e-12);
    // zona() takes a band index, not hertz. The borders tested are 12 to 13 (250 to 316 Hz) and 24
    // to 25 (about 4 to 5 kHz).
    EXPECT_EQ(SeccionAutoajuste::zona(12).toStdString(), "los graves");
    EXPECT_EQ(SeccionAutoajuste::zona(13).toStdString(), "los medios");
    EXPECT_EQ(SeccionAutoajuste::zona(24).toStdString(), "los medios");
    EXPECT_EQ(SeccionAutoajuste::zona(25).toStdString(), "los agudos");
}

// Every measured case: nullptr leaves a text unchecked.
TEST(SeccionAutoajusteResultado, LoQueDiceDeCadaCuarto) {
    const char* resto =
        " Lo que tus bocinas no pueden dar, no se lo pedí. Encima de esto va tu perfil: si quieres más graves, súbelos "
        "en Música, no aquí.";
    struct Tarjeta {
        const char* cap;
        const char* titulo;
        const char* detalle;
    };
    struct Marca {
        int banda;
        const char* tono;
    };
    // cuarto edits an on-target reading in place, and extremos holds the band indexes expected for
    // the worst peak and the worst dip, empty when nothing leaves the ±2 dB margin. The cards go
    // by position: peak, dip, then speaker limit or silent bands. An empty marcas is a real
    // expectation, because the count is compared, unlike a null text.
    struct Caso {
        const char* nombre;
        std::function<void(LecturaDelResultado&)> cuarto;
        SeccionAutoajuste::Extremos extremos;
        const char* titulo;
        const char* apertura;  // the sentence's own start, before the fixed part
        std::array<Tarjeta, 3> tarjetas;
        std::vector<Marca> marcas;
        const char* informacion;
    };
    const Tarjeta sinPicos{"Corregido", "Sin picos que corregir", "Nada se salía más de 2 dB del objetivo."};
    const Tarjeta sinHoyos{"Sin hoyos", "Nada se hundía", "Ninguna banda quedó más de 2 dB por debajo."};
    const Tarjeta hastaAbajo{"Límite medido", "Tus bocinas llegan hasta abajo", "No hizo falta cortar nada."};
    const Tarjeta nada{nullptr, nullptr, nullptr};
    const char* cancelacion = "Es cancelación, no falta de graves: realzarlo no lo llena.";
    const char* callado = "No se corrigen: lo que se midió ahí es el cuarto callado.";
    const Caso casos[] = {
        {"todo dentro de ±2 dB",
         [](auto& l) {
             l.medido[5] += 1.9;
             l.medido[14] += 2;  // exactly on the edge
             l.medido[22] -= 2;
             // Neither correction is big enough for the sentence to speak of it: a boost of
             // exactly 0.5 dB still counts as nothing, while the −0.6 of a later row becomes
             // "Corté 1 dB."
             l.correccion[5] = -0.4;
             l.correccion[20] = 0.5;
         },
         {},
         "Tu cuarto ya estaba bastante parejo",
         "Casi no hubo que tocar nada.",
         {sinPicos, sinHoyos, hastaAbajo},
         {},
         "3 posiciones · todas las bandas con señal"},
        {"un modo en 63 Hz y un hoyo en 125 Hz",
         [](auto& l) {
             // The target at 63 Hz is 2, so 11 reads as 9 dB too much; at 125 Hz it is about 1, so
             // −6 is a dip of about 7. The sentence quotes the deepest cut and the highest boost
             // of the whole curve, wherever they fall: −10.6 at band 7 rounds to 11 and +4 sits at
             // band 13. The peak's own card quotes the 8 dB cut at band 6.
             l.medido[6] = 11;
             l.correccion[6] = -8;
             l.medido[9] = -6;
             l.correccion[9] = 0;
             l.correccion[13] = 4;
             l.correccion[7] = -10.6;
         },
         {6, 9},
         "Tu cuarto estaba metiendo 9 dB de más en los graves",
         "Corté 11 dB y realcé 4.",
         {Tarjeta{"Corregido", "Modo del cuarto en 63 Hz", "Sube 9 dB ahí. Lo bajé 8."},
          Tarjeta{"No se toca", "Hoyo en 125 Hz", cancelacion}, hastaAbajo},
         {{6, "acento"}, {9, "texto2"}},
         nullptr},
        {"solo un hoyo de 4.4 dB en 2 kHz",
         [](auto& l) { l.medido[21] = -4.4; },
         {std::nullopt, 21},
         "A tu cuarto le faltaban 4 dB en los medios",
         nullptr,
         {sinPicos, Tarjeta{"No se toca", "Hoyo en 2kHz", "Le di 0 dB; más sería forzar la bocina."}, nada},
         {{21, "texto2"}},
         nullptr},
        {"empates: gana la banda más baja",
         [](auto& l) {
             // Both peaks are 5 dB over and both dips 5 dB under, so the outcome rests on how
             // equals are treated: the first band found going up has to keep its place. Letting a
             // later equal replace it would name 20 and 22.
             l.medido[14] = 5;
             l.medido[20] = 5;
             l.medido[15] = -5;
             l.medido[22] = -5;
         },
         {14, 15},
         "Tu cuarto estaba metiendo 5 dB de más en los medios",
         nullptr,
         {nada, nada, nada},
         {{14, "acento"}, {15, "texto2"}},
         nullptr},
        {"bandas sin señal o bajo el paso altos no cuentan",
         [](auto& l) {
             // The 50 Hz limit takes out bands 3 and 4, and sinMedir takes out 14, although their
             // deviations are larger than those left. The dip of 2.5 is rounded to 3, and a boost
             // of 2 leaves half a dB, near enough for the card to call it filled. With both a
             // limit and a silent band, the third card goes to the limit and the footer counts the
             // silent one.
             l.pasoAltosHz = 50;
             l.medido[3] = 15;     // 31.6 Hz, under the speakers' limit
             l.medido[4] = -15;    // 39.8 Hz, the same
             l.medido[14] = 9;     // silent
             l.sinMedir = {14};
             l.medido[7] = 6;      // 79.4 Hz: 4 over a target of 2
             l.medido[26] = -2.5;  // the only dip left
             l.correccion[26] = 2;
         },
         {7, 26},
         "Tu cuarto estaba metiendo 4 dB de más en los graves",
         nullptr,
         {nada, Tarjeta{"Rellenado", "Hoyo en 6.3kHz", "Faltaban 3 dB; los puse."},
          Tarjeta{"Límite medido", "Tus Altavoces integrados se rinden en 50 Hz", "Puse un filtro, no un realce."}},
         {{7, "acento"}, {26, "texto2"}, {5, "ambar"}},
         "3 posiciones · 1 sin señal suficiente, sin tocar"},
        {"hoyo en 250 Hz sin tocar: cancelación",
         [](auto& l) {
             // Cancellation explains an untouched dip in the low zone, whose last band is this
             // one. From band 13 up, a dip left alone gets the text about not forcing the speaker
             // instead.
             l.medido[12] = -4;
             l.correccion[12] = 0;
         },
         {std::nullopt, 12},
         nullptr,
         nullptr,
         {nada, Tarjeta{"No se toca", "Hoyo en 250 Hz", cancelacion}, nada},
         {{12, "texto2"}},
         nullptr},
        // The curve is raised there: the card says by how much, never that it is left alone.
        {"hoyo en 250 Hz rellenado en parte",
         [](auto& l) {
             l.medido[12] = -4;
             l.correccion[12] = 2;
         },
         {std::nullopt, 12},
         nullptr,
         nullptr,
         {nada, Tarjeta{"Rellenado", "Hoyo en 250 Hz", "Le di 2 dB; más sería forzar la bocina."}, nada},
         {{12, "texto2"}},
         nullptr},
        {"un pico en 1 kHz no es un modo del cuarto",
         [](auto& l) {
             l.medido[18] = 5;
             l.correccion[18] = -4;
         },
         {18, std::nullopt},
         nullptr,
         nullptr,
         {Tarjeta{"Corregido", "Pico en 1kHz", "Sube 5 dB ahí. Lo bajé 4."}, sinHoyos, nada},
         {{18, "acento"}},
         nullptr},
        {"un pico en 250 Hz sí lo es",
         [](auto& l) { l.medido[12] = 5; },
         {12, std::nullopt},
         nullptr,
         nullptr,
         {Tarjeta{"Corregido", "Modo del cuarto en 250 Hz", nullptr}, sinHoyos, nada},
         {{12, "acento"}},
         nullptr},
        {"hoyo en 316 Hz con un corte: no se fuerza",
         [](auto& l) {
             // A cut on top of a dip is told as 0 dB given, not as −0.5, and the card still reads
             // "No se toca".
             l.medido[13] = -4;
             l.correccion[13] = -0.5;
         },
         {std::nullopt, 13},
         nullptr,
         "Casi no hubo que tocar nada.",
         {nada, Tarjeta{"No se toca", "Hoyo en 315 Hz", "Le di 0 dB; más sería forzar la bocina."}, nada},
         {{13, "texto2"}},
         nullptr},
        {"hoyo en 316 Hz rellenado",
         [](auto& l) {
             l.medido[13] = -3;
             l.correccion[13] = 3;
         },
         {std::nullopt, 13},
         nullptr,
         "realcé 3.",
         {nada, Tarjeta{"Rellenado", "Hoyo en 315 Hz", "Faltaban 3 dB; los puse."}, nada},
         {{13, "texto2"}},
         nullptr},
        {"límite en 62.9 Hz",
         [](auto& l) {
             // The limit is cut down to whole hertz for the title, 62.9 becoming 62, whereas the
             // dB figures are rounded, 0.6 becoming 1. The amber mark lands on band 6, at 63.1 Hz.
             l.pasoAltosHz = 62.9;
             l.correccion[10] = -0.6;
         },
         {},
         nullptr,
         "Corté 1 dB.",
         {sinPicos, sinHoyos,
          Tarjeta{"Límite medido", "Tus Altavoces integrados se rinden en 62 Hz", "Puse un filtro, no un realce."}},
         {{6, "ambar"}},
         nullptr},
        {"dos bandas sin señal",
         [](auto& l) { l.sinMedir = {30, 31}; },
         {},
         nullptr,
         nullptr,
         {nada, nada, Tarjeta{"Sin señal", "2 bandas no se levantaron sobre el ruido", callado}},
         {},
         "3 posiciones · 2 sin señal suficiente, sin tocar"},
        {"una banda sin señal; 20 Hz no es un límite",
         [](auto& l) {
             // A high-pass of 20 Hz neither takes the third card nor draws an amber mark, which
             // leaves the card free for the silent band.
             l.sinMedir = {31};
             l.pasoAltosHz = 20;
         },
         {},
         nullptr,
         nullptr,
         {nada, nada, Tarjeta{"Sin señal", "1 banda no se levantó sobre el ruido", callado}},
         {},
         nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Built anew for each row because cuarto edits it in place; a shared reading would carry
        // one room's peaks into the next.
        LecturaDelResultado l = lecturaSobreElObjetivo();
        c.cuarto(l);
        EXPECT_EQ(SeccionAutoajuste::extremos(l), c.extremos)
            << SeccionAutoajuste::extremos(l).sube.value_or(-1) << " " << SeccionAutoajuste::extremos(l).hoyo.value_or(-1);
        if (c.titulo) {
            EXPECT_EQ(SeccionAutoajuste::titulo(l).toStdString(), c.titulo);
        }
        if (c.apertura) {
            EXPECT_EQ(SeccionAutoajuste::subtitulo(l).toStdString(), std::string(c.apertura) + resto);
        }
        const auto h = SeccionAutoajuste::hallazgos(l, QStringLiteral("Altavoces integrados"));
        const char* tonos[] = {"acento", "texto2", "ambar"};
        for (std::size_t i = 0; i < 3; ++i) {
            // The tone belongs to the card's position and not to its text: the first card stays in
            // the accent even when it says that there was nothing to correct.
            EXPECT_EQ(tonoDelResultado(h[i].tono), tonos[i]) << i;
            if (c.tarjetas[i].cap) {
                EXPECT_EQ(h[i].cap.toStdString(), c.tarjetas[i].cap) << i;
            }
            if (c.tarjetas[i].titulo) {
                EXPECT_EQ(h[i].titulo.toStdString(), c.tarjetas[i].titulo) << i;
            }
            if (c.tarjetas[i].detalle) {
                EXPECT_EQ(h[i].detalle.toStdString(), c.tarjetas[i].detalle) << i;
            }
        }
        const auto m = SeccionAutoajuste::marcas(l);
        // The loop below indexes both lists by the same number, so a different count has to stop
        // here. It ends the test, and the remaining rows with it.
        ASSERT_EQ(m.size(), c.marcas.size());
        for (std::size_t i = 0; i < m.size(); ++i) {
            const auto b = static_cast<std::size_t>(c.marcas[i].banda);
            EXPECT_DOUBLE_EQ(m[i].hz, hzDelResultado()[b]) << i;
            // A mark rides on the measured curve, not on the corrected one: the 63 Hz mode is
            // marked at 11 and not at 11 − 8 = 3.
            EXPECT_DOUBLE_EQ(m[i].db, l.medido[b]) << i;
            EXPECT_EQ(tonoDelResultado(m[i].color), c.marcas[i].tono) << i;
        }
        if (c.informacion) {
            EXPECT_EQ(SeccionAutoajuste::informacion(l).toStdString(), c.informacion);
        }
    }
}

// What the microphone's bands read of pink noise through a room with one mode: each band sums
// the power between its centre / 1.414 and its centre × 1.414, pink noise giving 1/f per hertz.
std::vector<double> bandasConUnModo(double hz, double dB, double q) {
    const double fs = 48000;
    // A second-order peaking filter. The dB are divided by 40 because a enters through both
    // numerator and denominator: at the centre the amplitude gain is a², so 9 dB in gives 9 dB
    // out. A larger q makes alfa smaller and the mode narrower.
    const double a = std::pow(10.0, dB / 40);
    const double w0 = 2 * std::numbers::pi * hz / fs;
    const double alfa = std::sin(w0) / (2 * q);
    const double b0 = 1 + alfa * a, b1 = -2 * std::cos(w0), b2 = 1 - alfa * a;
    const double a0 = 1 + alfa / a, a1 = -2 * std::cos(w0), a2 = 1 - alfa / a;
    auto potencia = [&](double f) {
        // Here z stands for one sample of delay, hence the negative angle. std::norm is the
        // squared magnitude, so the value is already a power and is turned into dB with 10 × log10
        // below, not 20.
        const std::complex<double> z = std::polar(1.0, -2 * std::numbers::pi * f / fs);
        return std::norm((b0 + b1 * z + b2 * z * z) / (a0 + a1 * z + a2 * z * z));
    };
    std::vector<double> bandas;
    for (const double f : Banda::frecuencias()) {
        // Pink noise has equal power in equal ratios of frequency, so equal steps of the logarithm
        // can be averaged with no 1/f weight. The 20000 cap keeps the top bands below half of fs,
        // past which the response would repeat itself mirrored. Dividing by 400 whatever the span
        // keeps a capped band at the same level, and a flat room reads −30 throughout.
        const double desde = std::log(f / 1.414), hasta = std::log(std::min(f * 1.414, 20000.0));
        double suma = 0;
        for (int k = 0; k < 400; ++k) suma += potencia(std::exp(desde + (k + 0.5) / 400 * (hasta - desde)));
        bandas.push_back(10 * std::log10(suma / 400) - 30);
    }
    return bandas;
}

// A room flat but for a +9 dB mode at 60 Hz: its peak is found and corrected.
TEST(SeccionAutoajusteResultado, UnModoDe9dBEn60HzEsUnPico) {
    // 60 Hz falls between two band centres and each band spans an octave, so the mode spreads over
    // its neighbours and reads lower than 9 dB. The checks therefore ask for the band and for a
    // cut deeper than 2 dB, not for exact figures. The noise lies 60 dB under the flat level.
    const auto bandas = bandasConUnModo(60, 9, 2);
    const auto r = Medicion::calcular({bandas, bandas, bandas}, std::vector<double>(32, -90));
    const auto l = SeccionAutoajuste::lecturaDe(r, std::nullopt);
    ASSERT_TRUE(l.real);
    const auto e = SeccionAutoajuste::extremos(l);
    ASSERT_TRUE(e.sube.has_value());
    EXPECT_EQ(*e.sube, 6);  // 63 Hz
    const auto cartas = SeccionAutoajuste::hallazgos(l, QStringLiteral("Altavoces"));
    EXPECT_EQ(cartas[0].titulo.toStdString(), "Modo del cuarto en " + Banda::rotuloLargo(6));
    EXPECT_NE(SeccionAutoajuste::titulo(l).toStdString(), "Tu cuarto ya estaba bastante parejo");
    EXPECT_LT(r.correccion[6], -2.0);
}

// What the screen says of a result against what its curve does, band by band: a dip left alone
// is not raised, a filled one is, the sentence boosts only when the curve does, and a measured
// limit is a filter with no boost in the roll-off above it.
void laPantallaDiceLoQueHaceLaCurva(const Medicion::Resultado& r) {
    const auto l = SeccionAutoajuste::lecturaDe(r, std::nullopt);
    const auto c = SeccionAutoajuste::curvas(l);
    const auto h = SeccionAutoajuste::hallazgos(l, QStringLiteral("Bocinas"));
    const auto e = SeccionAutoajuste::extremos(l);
    // sube() below indexes both curves with one number. A failure here leaves this helper but not
    // the test that called it.
    ASSERT_EQ(c.con.size(), c.medido.size());
    // The gain as drawn, taken from the two lines of the chart and not from l.correccion, so the
    // texts are held against what the reader of the screen sees.
    const auto sube = [&](std::size_t i) { return c.con[i].second - c.medido[i].second; };
    if (e.hoyo) {
        const auto i = static_cast<std::size_t>(*e.hoyo);
        if (h[1].cap == QStringLiteral("No se toca"))
            EXPECT_LE(sube(i), 0.0) << h[1].titulo.toStdString();
        else
            EXPECT_GT(sube(i), 0.0) << h[1].titulo.toStdString();
    }
    // Starting from 0 makes a curve made of cuts yield 0. The 0.5 below is the sentence's own
    // threshold: a largest boost of 0.5 dB or less must go unmentioned.
    double mayor = 0;
    for (std::size_t i = 0; i < c.con.size(); ++i) mayor = std::max(mayor, sube(i));
    EXPECT_EQ(SeccionAutoajuste::subtitulo(l).contains(QStringLiteral("realcé")), mayor > 0.5)
        << SeccionAutoajuste::subtitulo(l).toStdString();
    if (h[2].detalle == QStringLiteral("Puse un filtro, no un realce.")) {
        const auto& hz = Banda::frecuencias();
        // Walks up from the lowest band and stops at the first one that is neither below the limit
        // nor more than 6 dB down. A deep dip further up is thus not taken for part of the
        // roll-off.
        for (std::size_t i = 0; i < l.medido.size() && (hz[i] < l.pasoAltosHz || l.medido[i] < -6); ++i)
            EXPECT_LE(sube(i), 0.0) << hz[i] << " Hz";
    }
}

TEST(SeccionAutoajusteResultado, LaPantallaYLaCurvaDicenLoMismo) {
    // These are absolute levels, not deviations from the target. The band at −50 is 20 dB under
    // its neighbours but still 10 dB over the noise, so it has to come out as a dip and not as a
    // band without signal.
    std::vector<double> nulo(32, -30), ruido(32, -60);
    nulo[9] = -50;  // −20 dB at 125 Hz
    const auto r = Medicion::calcular({nulo, nulo, nulo}, ruido);
    {
        SCOPED_TRACE("nulo a 125 Hz");
        laPantallaDiceLoQueHaceLaCurva(r);
        const auto h = SeccionAutoajuste::hallazgos(SeccionAutoajuste::lecturaDe(r, std::nullopt), QStringLiteral("B"));
        EXPECT_EQ(h[1].cap.toStdString(), "No se toca");
        EXPECT_EQ(h[1].titulo.toStdString(), "Hoyo en " + Banda::rotuloLargo(9));
        EXPECT_EQ(h[1].detalle.toStdString(), "Es cancelación, no falta de graves: realzarlo no lo llena.");
    }
    std::vector<double> chica(32, -30);
    // The low end falls away in steps: bands 0 to 7 are 25 dB under the flat −30, and bands 8 to
    // 11 are 9, 8, 6.5 and 3 dB under it. Band 11 is the first one less than 6 dB down.
    for (std::size_t i = 0; i <= 7; ++i) chica[i] = -55;
    chica[8] = -39;
    chica[9] = -38;
    chica[10] = -36.5;
    chica[11] = -33;
    const auto c = Medicion::calcular({chica, chica, chica}, ruido);
    {
        SCOPED_TRACE("bocina chica");
        laPantallaDiceLoQueHaceLaCurva(c);
        const auto l = SeccionAutoajuste::lecturaDe(c, std::nullopt);
        const auto h = SeccionAutoajuste::hallazgos(l, QStringLiteral("Bocinas"));
        EXPECT_EQ(h[2].titulo.toStdString(), "Tus Bocinas se rinden en 80 Hz");
        EXPECT_EQ(h[2].detalle.toStdString(), "Puse un filtro, no un realce.");
        // The roll-off below 200 Hz is the limit's, not a hole: the dip named is the first band
        // within 6 dB, raised part of the way.
        EXPECT_EQ(SeccionAutoajuste::extremos(l).hoyo, std::optional<int>(11));
        EXPECT_EQ(h[1].cap.toStdString(), "Rellenado");
    }
    // The six simulated rooms of the probe, each as its screen would read it.
    for (const auto& cuarto : Sonda::cuartosSimulados()) {
        SCOPED_TRACE(cuarto.nombre);
        laPantallaDiceLoQueHaceLaCurva(Sonda::medirCuartoSimulado(cuarto));
    }
}

TEST(SeccionAutoajusteResultado, LasCurvasDeLaGrafica) {
    LecturaDelResultado l = lecturaSobreElObjetivo();
    l.medido[6] = 11;
    l.correccion[6] = -8;
    const auto c = SeccionAutoajuste::curvas(l);
    ASSERT_EQ(c.medido.size(), 32U);
    ASSERT_EQ(c.con.size(), 32U);
    ASSERT_EQ(c.objetivo.size(), 32U);
    EXPECT_DOUBLE_EQ(c.medido[6].first, hzDelResultado()[6]);
    EXPECT_DOUBLE_EQ(c.medido[6].second, 11);
    EXPECT_DOUBLE_EQ(c.con[6].second, 3);
    EXPECT_DOUBLE_EQ(c.objetivo[0].second, 2);
    EXPECT_DOUBLE_EQ(c.objetivo[31].second, 0);
    // A shorter stored reading: its own length, nothing past it.
    l.medido.resize(10);
    l.correccion.resize(10);
    const auto corta = SeccionAutoajuste::curvas(l);
    EXPECT_EQ(corta.medido.size(), 10U);
    EXPECT_EQ(corta.con.size(), 10U);
    EXPECT_EQ(corta.objetivo.size(), 32U);
    // The speaker-limit mark lies past it: left out.
    l.pasoAltosHz = 500;
    // Band 6 is still 9 dB over the target, yet it gets no mark either: with the limit at 500 Hz
    // the ten bands left, which end at 125 Hz, lie below it and don't count as peaks or dips.
    EXPECT_TRUE(SeccionAutoajuste::marcas(l).empty());
    // The sample's fixed curves.
    const auto muestra = SeccionAutoajuste::curvas(LecturaDelResultado::muestra());
    // The sample's curves are fixed points and not the 32 bands, so these indexes are places in
    // its own list: place 4 is 80 Hz, while band 4 is 39.8 Hz.
    ASSERT_EQ(muestra.medido.size(), 20U);
    EXPECT_EQ(muestra.medido[4], (EqMedicion::Punto{80, 9}));
    // Its dip at 125 Hz is left alone, as its card says: the curve is not raised there.
    EXPECT_EQ(muestra.con[6], (EqMedicion::Punto{125, -7}));
    EXPECT_EQ(muestra.con[6], muestra.medido[6]);
    EXPECT_EQ(muestra.objetivo, (std::vector<EqMedicion::Punto>{{20, 2.5}, {200, 1.4}, {1000, 0}, {5000, -1.6}, {20000, -4.5}}));
}

TEST(SeccionAutoajusteResultado, LaMuestra) {
    const auto l = LecturaDelResultado::muestra();
    EXPECT_FALSE(l.real);
    EXPECT_EQ(l.despues, 3.1);
    EXPECT_EQ(l.antes, 9.4);
    EXPECT_EQ(SeccionAutoajuste::titulo(l).toStdString(), "Tu cuarto estaba metiendo 9 dB de más en los graves");
    EXPECT_EQ(SeccionAutoajuste::subtitulo(l).toStdString(),
              "Corté 11 dB y realcé 4. Lo que tus bocinas no pueden dar, no se lo pedí. Encima de esto va tu perfil: si "
              "quieres más graves, súbelos en Música, no aquí.");
    const auto h = SeccionAutoajuste::hallazgos(l, QStringLiteral("Altavoces integrados"));
    EXPECT_EQ(h[0], (SeccionAutoajuste::Hallazgo{Fichas::acento(), "Corregido", "Modo del cuarto en 63 Hz",
                                                 "Sube 9 dB ahí. Lo bajé 8."}));
    EXPECT_EQ(h[1], (SeccionAutoajuste::Hallazgo{Fichas::texto2, "No se toca", "Hoyo en 125 Hz",
                                                 "Es cancelación, no falta de graves: realzarlo no lo llena."}));
    // The speaker name passed in above doesn't appear: the sample brings its own. In a measured
    // reading that argument is what fills this title.
    EXPECT_EQ(h[2], (SeccionAutoajuste::Hallazgo{Fichas::ambar, "Límite medido",
                                                 "Tus Bocinas de prueba se rinden en 62 Hz",
                                                 "Puse un filtro, no un realce."}));
    const auto m = SeccionAutoajuste::marcas(l);
    ASSERT_EQ(m.size(), 3U);
    EXPECT_EQ(m[0].hz, 80);
    EXPECT_EQ(m[1].db, -7);
    EXPECT_EQ(tonoDelResultado(m[2].color), "ambar");
    EXPECT_EQ(SeccionAutoajuste::informacion(l).toStdString(),
              "La distorsión sube arriba de 84 dB — el volumen se topa ahí solo.");
}

TEST(SeccionAutoajusteResultado, DeDondeSaleLaLectura) {
    // The run's result and the stored curve differ in the fields compared, medido 1 against 4 and
    // despues 2 against 3.1, so the reading itself shows which of them it came from.
    Medicion::Resultado r;
    r.medido = std::vector<double>(32, 1.0);
    r.correccion = std::vector<double>(32, -1.0);
    r.pasoAltosHz = 50.48;
    r.antes = 8;
    r.despues = 2;
    r.posiciones = 3;
    r.sinMedir = {0, 1};
    Almacen::CurvaDeAparato g;
    g.ganancias = std::vector<double>(32, -3.0);
    g.respuestaMedida = std::vector<double>(32, 4.0);
    g.antes = 9.4;
    g.despues = 3.1;
    g.posiciones = 2;
    // 99 is not a band index and is dropped from the reading, which is why the rows that use this
    // curve expect {5} alone.
    g.bandasMudas = {5, 99};
    // Takes the curve by value, so a row alters its own copy and g stays whole for the next one.
    auto con = [](Almacen::CurvaDeAparato c, const std::function<void(Almacen::CurvaDeAparato&)>& f) {
        f(c);
        return c;
    };
    struct Caso {
        const char* nombre;
        std::optional<Medicion::Resultado> resultado;
        std::optional<Almacen::CurvaDeAparato> guardada;
        bool real;
        std::size_t bandas;
        double medido0, pasoAltos, despues;
        std::vector<int> sinMedir;
    };
    // The order of preference is the run's result, then a stored curve whose response and gains
    // have the same length, then the sample. The sample shows by real being false and by having no
    // bands; its despues equals the stored curve's, so that column can't tell them apart. A stored
    // curve with no high-pass reads as 0.
    const Caso casos[] = {
        {"el resultado de la corrida, aunque haya curva", r, g, true, 32, 1, 50.48, 2, {0, 1}},
        {"la curva guardada con su respuesta", std::nullopt, g, true, 32, 4, 0, 3.1, {5}},
        {"la curva guardada con su paso altos", std::nullopt,
         con(g, [](auto& c) { c.pasoAltosHz = 41.0; }), true, 32, 4, 41, 3.1, {5}},
        {"una curva sin respuesta medida: la muestra", std::nullopt,
         con(g, [](auto& c) { c.respuestaMedida.reset(); }), false, 0, 0, 62, 3.1, {}},
        {"respuesta y ganancias de largos distintos: la muestra", std::nullopt,
         con(g, [](auto& c) { c.respuestaMedida->resize(31); }), false, 0, 0, 62, 3.1, {}},
        {"nada: la muestra", std::nullopt, std::nullopt, false, 0, 0, 62, 3.1, {}},
        {"más de 32 valores: se corta", std::nullopt,
         con(g,
             [](auto& c) {
                 c.ganancias.resize(40, -3.0);
                 c.respuestaMedida->resize(40, 4.0);
             }),
         true, 32, 4, 0, 3.1, {5}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const auto l = SeccionAutoajuste::lecturaDe(c.resultado, c.guardada);
        EXPECT_EQ(l.real, c.real);
        EXPECT_EQ(l.medido.size(), c.bandas);
        EXPECT_EQ(l.correccion.size(), c.bandas);
        if (!l.medido.empty()) {
            EXPECT_EQ(l.medido[0], c.medido0);
        }
        EXPECT_EQ(l.pasoAltosHz, c.pasoAltos);
        EXPECT_EQ(l.despues, c.despues);
        EXPECT_EQ(l.sinMedir, c.sinMedir);
    }
    // A result short of corrections is cut to them and never read past.
    Medicion::Resultado corto = r;
    // Twenty corrections leave bands 0 to 19, so the 30 dB at band 25 falls outside and no peak is
    // found. What stays is 1 dB against a target between 0 and 2, inside the margin.
    corto.correccion.resize(20);
    corto.medido[25] = 30;
    const auto l = SeccionAutoajuste::lecturaDe(corto, std::nullopt);
    EXPECT_EQ(l.medido.size(), 20U);
    EXPECT_FALSE(SeccionAutoajuste::extremos(l).sube);
    EXPECT_EQ(SeccionAutoajuste::curvas(l).con.size(), 20U);
}

}  // namespace
}  // namespace zunar
