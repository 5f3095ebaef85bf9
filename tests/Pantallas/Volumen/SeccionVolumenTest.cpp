// The volume tab: the channel list from fake processes and desktop entries, the meters, the
// texts, the fader, the master strip and the reference, and the tab drawn in its states.
#include "Pantallas/Volumen/SeccionVolumen.h"

#include "Pantallas/Volumen/BotonDeSilencio.h"
#include "Pantallas/Volumen/CajaDeGrupo.h"
#include "Pantallas/Volumen/Fader.h"
#include "Pantallas/Volumen/TiraDeCanal.h"
#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "apoyo/ControladorDePrueba.h"
#include "apoyo/Esperas.h"
#include "apoyo/RelojYTapa.h"
#include "apoyo/Retrato.h"
#include "apoyo/SeccionVolumenDePrueba.h"
#include "apoyo/TextosPintados.h"

#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QPainter>
#include <QTest>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <set>

namespace zunar {

namespace {

using Estado = SeccionVolumen::Estado;
using Canal = SeccionVolumen::Canal;

// The name is set equal to the key, so a test can tell a channel by either. The date is in plain
// seconds and only its order against the other entries matters: a larger number means heard more
// recently.
Almacen::VolumenDeApp entradaDePrueba(const std::string& clave, double nivel, bool silenciada, double fecha) {
    Almacen::VolumenDeApp v;
    v.clave = clave;
    v.nombre = clave;
    v.nivel = nivel;
    v.silenciada = silenciada;
    v.ultimaVez = Almacen::Fecha{fecha};
    return v;
}

// Package and name both carry the key, which is how a process is matched to the stored entry of
// the same key. The remaining fields keep their defaults.
ProcesosDeAudio::Proceso procesoDePrueba(std::int32_t pid, const std::string& paquete) {
    ProcesosDeAudio::Proceso p;
    p.pid = pid;
    p.paquete = paquete;
    p.nombre = paquete;
    return p;
}

// Reduces the channels to their ids and keeps their order, so one comparison checks both which
// channels exist and how they are sorted.
std::vector<std::string> ids(const std::vector<Canal>& canales) {
    std::vector<std::string> r;
    for (const auto& c : canales) r.push_back(c.id);
    return r;
}

}  // namespace

TEST(CanalesDeVolumen, ClavesDeSistemaSegunSuFormaYSuEntrada) {
    const auto conEntrada = [](const std::string& id) { return id == "com.apple.Music"; };
    const std::vector<std::pair<std::string, bool>> casos{
        {"exec:pulseaudio", true},
        {"com.apple.Foo", true},
        {"com.apple.Music", false},
        {"org.mozilla.firefox", false},
        {"exec:a.b", true},
        // A binary's name is an application's key on Linux: its own strip.
        {"firefox", false},
        {"spotify", false},
        {"mpv", false},
    };
    for (const auto& [clave, sistema] : casos)
        EXPECT_EQ(SeccionVolumen::esClaveDeSistema(clave, conEntrada), sistema) << clave;
}

// Each row builds a snapshot and compares the resulting ids, order included. A strip needs a
// stored entry and a live process, while the system channel appears from its stored keys alone, as
// the first row shows with no process at all.
TEST(CanalesDeVolumen, UnaTablaDeEntradasYProcesos) {
    struct Caso {
        const char* nombre;
        std::vector<Almacen::VolumenDeApp> entradas;
        std::vector<std::string> enMarcha;  // keys with a live process
        std::vector<std::string> suenan;    // keys in the playing list (with a pid)
        // A key missing from this map counts as callada, so a row lists just the keys that are
        // playing or in a call.
        std::map<std::string, Estado> estados;
        std::vector<std::string> esperados;
    };
    // Sorting puts active channels first, then the newest date, then the stored order. In the
    // fifth row org.a.vieja (date 10) leads because it plays, and the silent ones follow as 500,
    // 300. In the last row a call ranks the same as playing, so date 50 falls behind the two 90s,
    // and those two keep the order in which they were stored.
    const std::vector<Caso> casos{
        {"solo claves de sistema: un canal Sistema",
         {entradaDePrueba("exec:pulse", 0.6, true, 100), entradaDePrueba("exec:otra", 0.3, true, 300),
          entradaDePrueba("com.apple.Foo", 0.5, true, 200)},
         {},
         {},
         {},
         {"sistema"}},
        {"Music con entrada: canal mientras corre",
         {entradaDePrueba("com.apple.Music", 0.5, false, 10)},
         {"com.apple.Music"},
         {},
         {},
         {"com.apple.Music"}},
        {"apps por su binario: una tira cada una mientras corren",
         {entradaDePrueba("firefox", 1, false, 30), entradaDePrueba("spotify", 0.5, false, 20),
          entradaDePrueba("mpv", 0.8, true, 10)},
         {"firefox", "spotify", "mpv"},
         {},
         {},
         {"firefox", "spotify", "mpv"}},
        {"Music sin correr: sin tira", {entradaDePrueba("com.apple.Music", 0.5, false, 10)}, {}, {}, {}, {}},
        {"la que suena antes aunque sea más vieja",
         {entradaDePrueba("org.a.vieja", 1, false, 10), entradaDePrueba("org.b.nueva", 1, false, 500),
          entradaDePrueba("org.c.media", 1, false, 300)},
         {"org.a.vieja", "org.b.nueva", "org.c.media"},
         {"org.a.vieja"},
         {{"org.a.vieja", Estado::sonando}},
         {"org.a.vieja", "org.b.nueva", "org.c.media"}},
        {"llamada y sonando no se distinguen: fecha; iguales, orden guardado",
         {entradaDePrueba("org.a.x", 1, false, 50), entradaDePrueba("org.b.y", 1, false, 90),
          entradaDePrueba("org.c.z", 1, false, 90)},
         {"org.a.x", "org.b.y", "org.c.z"},
         {},
         {{"org.a.x", Estado::enLlamada}, {"org.b.y", Estado::sonando}, {"org.c.z", Estado::sonando}},
         {"org.b.y", "org.c.z", "org.a.x"}},
    };
    for (const auto& caso : casos) {
        SeccionVolumen::Instantanea foto;
        foto.entradas = caso.entradas;
        std::int32_t pid = 100;
        // Live processes get distinct pids from 101 up, since the counter is raised before use.
        for (const auto& k : caso.enMarcha) foto.todos.push_back(procesoDePrueba(++pid, k));
        // A fixed pid is enough here because the table compares ids and not pids.
        for (const auto& k : caso.suenan) foto.procesos.push_back(procesoDePrueba(900, k));
        foto.hayEntrada = [](const std::string& id) { return id == "com.apple.Music"; };
        const auto estados = caso.estados;
        // The lambda owns a copy of the map, so the snapshot does not depend on the table row it
        // was built from. Its fallback is what makes unlisted keys silent.
        foto.estado = [estados](const std::string& k) {
            const auto it = estados.find(k);
            return it == estados.end() ? Estado::callada : it->second;
        };
        EXPECT_EQ(ids(SeccionVolumen::canales(foto)), caso.esperados) << caso.nombre;
    }
}

// Checks how several stored keys merge into one channel: the keys stay in stored order and are not
// sorted by date, the date is the newest of 100, 300 and 200, and the level 0.3 is that of
// exec:otra, the entry with that newest date.
TEST(CanalesDeVolumen, ElCanalDeSistemaJuntaSusClaves) {
    SeccionVolumen::Instantanea foto;
    foto.entradas = {entradaDePrueba("exec:pulse", 0.6, true, 100), entradaDePrueba("org.app.uno", 1, false, 500),
                     entradaDePrueba("exec:otra", 0.3, true, 300), entradaDePrueba("com.apple.Foo", 0.5, false, 200)};
    // Only the application is listed as running. The three system keys have no process and still
    // produce their channel.
    foto.todos = {procesoDePrueba(7, "org.app.uno")};
    const auto dormida = SeccionVolumen::canales(foto);
    ASSERT_EQ(ids(dormida), (std::vector<std::string>{"org.app.uno", "sistema"}));
    const Canal& s = dormida[1];
    EXPECT_EQ(s.claves, (std::vector<std::string>{"exec:pulse", "exec:otra", "com.apple.Foo"}));
    EXPECT_TRUE(s.sistema);
    EXPECT_DOUBLE_EQ(s.nivel, 0.3);
    EXPECT_FALSE(s.silenciada) << "muted only when all are";
    EXPECT_DOUBLE_EQ(s.ultimaVez.segundos, 300);
    EXPECT_EQ(s.nombre, "Sistema");
    EXPECT_TRUE(s.paquete.empty());
    // Running with no playing or recording process: no pid.
    EXPECT_EQ(dormida[0].pid, 0);

    // Index 3 is com.apple.Foo, the one system key that was not muted. With it muted all three
    // are, and the merged channel turns muted. The snapshot has to go through canales() again,
    // since the earlier result does not follow it.
    foto.entradas[3].silenciada = true;
    // The same application now has pid 7 in the running list and 4242 in the playing list. The
    // channel must take the second, and before this it had 0 even though 7 was known.
    foto.procesos = {procesoDePrueba(4242, "org.app.uno")};
    const auto todas = SeccionVolumen::canales(foto);
    EXPECT_TRUE(todas[1].silenciada);
    EXPECT_EQ(todas[0].pid, 4242);
}

// The most active state among a channel's keys wins, whatever their order: a call over playing,
// playing over silent. A channel with no keys is silent.
TEST(CanalesDeVolumen, EstadoCombinado) {
    const auto estados = [](const std::string& k) {
        return k == "llama" ? Estado::enLlamada : (k == "suena" ? Estado::sonando : Estado::callada);
    };
    EXPECT_EQ(SeccionVolumen::estadoDe({}, estados), Estado::callada);
    EXPECT_EQ(SeccionVolumen::estadoDe({"nada", "suena"}, estados), Estado::sonando);
    EXPECT_EQ(SeccionVolumen::estadoDe({"suena", "llama"}, estados), Estado::enLlamada);
}

// The position is linear in decibels over a 48 dB range. A peak of 0.5 is about −6.02 dB, so (48 −
// 6.02) / 48 gives 0.8745 within the tolerance; 0.0039811 is −48 dB and lands on 0. Zero and
// negative peaks also give 0 and must not reach the meter as an infinite or undefined value, and
// peaks above 1 stop at 1.
TEST(MedidoresDeVolumen, PosicionYBalistica) {
    const std::vector<std::pair<double, double>> casos{
        {1.0, 1.0}, {0.5, 0.8745}, {0.0039811, 0.0}, {0.0, 0.0}, {2.0, 1.0}, {-1.0, 0.0}};
    for (const auto& [pico, posicion] : casos) EXPECT_NEAR(SeccionVolumen::posicion(pico), posicion, 1e-3) << pico;
    // A rise is taken at once, from 0.2 straight to 0.9. A fall keeps nine tenths of the previous
    // value per tick, whatever the lower reading is: 0.8 goes to 0.72 and then to 0.648.
    EXPECT_DOUBLE_EQ(SeccionVolumen::balistica(0.2, 0.9), 0.9);
    double m = 0.8;
    m = SeccionVolumen::balistica(m, 0.1);
    EXPECT_NEAR(m, 0.72, 1e-12);
    m = SeccionVolumen::balistica(m, 0.0);
    EXPECT_NEAR(m, 0.648, 1e-12);
}

// The arguments are applications, how many of them play, and outputs. A playing count of zero is
// left out, and with more than one output the text names the outputs in place of the playing
// count.
TEST(TextosDeVolumen, Cuentas) {
    EXPECT_EQ(SeccionVolumen::cuentas(2, 0, 1), QStringLiteral("2 apps"));
    EXPECT_EQ(SeccionVolumen::cuentas(2, 1, 1), QStringLiteral("2 apps · 1 sonando"));
    EXPECT_EQ(SeccionVolumen::cuentas(3, 2, 2), QStringLiteral("2 salidas · 3 apps"));
}

// Halves round up, so 12.5 becomes 13. A stored reference that is not on offer selects the closest
// one: −20 is 3 away from −23 and 2 away from −18, which gives index 1.
TEST(TextosDeVolumen, PorcentajeYReferencias) {
    EXPECT_EQ(SeccionVolumen::porcentaje(0.125), QStringLiteral("13 %"));
    EXPECT_EQ(SeccionVolumen::porcentaje(0.62), QStringLiteral("62 %"));
    EXPECT_EQ(SeccionVolumen::porcentaje(0.0), QStringLiteral("0 %"));
    EXPECT_EQ(SeccionVolumen::referenciaElegida(-23), 0);
    EXPECT_EQ(SeccionVolumen::referenciaElegida(-14), 2);
    EXPECT_EQ(SeccionVolumen::referenciaElegida(-20), 1);
    std::vector<QString> rotulos;
    for (double r : SeccionVolumen::referencias()) rotulos.push_back(QString::asprintf("%.0f", r));
    EXPECT_EQ(rotulos, (std::vector<QString>{"-23", "-18", "-14"}));
}

// ---- Fader ------------------------------------------------------------------------------------

TEST(FaderDeVolumen, PulsarSaltaYFueraDelCarrilPasaDeLosExtremos) {
    // The fader is 200 pixels tall so that positions are easy to trace: the value is 1 − y / 200,
    // with the top at 1 and the bottom at 0.
    Fader fader;
    fader.resize(60, 200);
    std::vector<double> puestos;
    fader.poner = [&](double v) { puestos.push_back(v); };
    fader.fijar({0.62, false, 0.5, QStringLiteral("Maestro"), false});
    QTest::mousePress(&fader, Qt::LeftButton, {}, QPoint(30, 50));
    ASSERT_EQ(puestos.size(), 1U);
    EXPECT_DOUBLE_EQ(puestos[0], 1.0 - 50.0 / 200.0);
    // The move events are built by hand with the left button held, which makes them a drag. At y =
    // −40 the value is 1 + 40 / 200 = 1.2, and at y = 260 it is 1 − 260 / 200 = −0.3. The fader
    // reports these as they are, so whoever receives them has to limit them to the range.
    QMouseEvent arriba(QEvent::MouseMove, QPointF(30, -40), QPointF(30, -40), Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&fader, &arriba);
    QMouseEvent abajo(QEvent::MouseMove, QPointF(30, 260), QPointF(30, 260), Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&fader, &abajo);
    QTest::mouseRelease(&fader, Qt::LeftButton, {}, QPoint(30, 260));
    // One value for the press and one for each move; the release reports nothing more.
    ASSERT_EQ(puestos.size(), 3U);
    EXPECT_DOUBLE_EQ(puestos[1], 1.2);
    EXPECT_DOUBLE_EQ(puestos[2], -0.3);
    EXPECT_EQ(fader.accessibleName(), QStringLiteral("Volumen de Maestro"));
    // Still 62 % after the drag: the fader only reports through its callback, and the level it
    // shows changes when its owner calls fijar again.
    EXPECT_EQ(fader.valorAccesible(), QStringLiteral("62 %"));
}

// The plain scale is in percent and the centred one in decibels, with a true minus sign (U+2212)
// that a comparison with an ASCII hyphen would miss. The hover callback fires once on entering and
// once on leaving.
TEST(FaderDeVolumen, EscalasYHover) {
    EXPECT_EQ(Fader::escala(false), (std::vector<QString>{"100", "50", "0"}));
    EXPECT_EQ(Fader::escala(true), (std::vector<QString>{"+12", "0", QStringLiteral("\u221212")}));
    Fader fader;
    std::vector<bool> encimas;
    fader.encima = [&](bool si) { encimas.push_back(si); };
    QEnterEvent entra(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(&fader, &entra);
    EXPECT_TRUE(fader.encimaAhora());
    QEvent sale(QEvent::Leave);
    QCoreApplication::sendEvent(&fader, &sale);
    EXPECT_EQ(encimas, (std::vector<bool>{true, false}));
}

// The fader's pixels: the meter's column is drawn only with a meter, the fill in the muted colour.
TEST(FaderDeVolumen, MedidorYRellenoSegunSilencio) {
    // The parent widget fixes the dark look so the expected colours are known, and it owns the
    // fader. Both die when the lambda returns, so the picture and the track's centre are taken out
    // by value before that.
    const auto pintar = [](Fader::Campos campos, const QString& nombre) {
        QWidget marco;
        AspectoDeVentana::fijar(&marco, Aspecto::oscuro);
        auto* fader = new Fader(&marco);
        fader->setGeometry(0, 0, 60, 200);
        marco.resize(60, 200);
        fader->fijar(campos);
        return std::make_pair(pruebas::retratar(marco, nombre), fader->centroDelCarril());
    };
    const auto [conMedidor, cx] = pintar({0.5, false, 1.0, "A", false}, QStringLiteral("volumen-fader"));
    // Two pixels inside the meter's column: from the track's centre, half the track, then the gap.
    // The pixel at x = 59, on the fader's right edge, serves as the background to compare with.
    const int xMedidor = static_cast<int>(cx + Fader::kAnchoDelCarril / 2 + Fader::kHuecoDelMedidor + 2);
    const QColor fondo = conMedidor.pixelColor(59, 100);
    EXPECT_FALSE(pruebas::parecido(conMedidor.pixelColor(xMedidor, 100), fondo)) << "meter drawn";
    const auto [sinMedidor, cx2] = pintar({0.5, false, std::nullopt, "A", false}, QStringLiteral("volumen-fader-sin"));
    const int xSin = static_cast<int>(cx2 + Fader::kAnchoDelCarril / 2 + Fader::kHuecoDelMedidor + 2);
    EXPECT_TRUE(pruebas::parecido(sinMedidor.pixelColor(xSin, 100), sinMedidor.pixelColor(59, 100))) << "no track";
    // The fill below the thumb: accent when live, texto3 when muted (after the colour animation).
    const QColor vivo = conMedidor.pixelColor(static_cast<int>(cx), 180);
    // At level 0.5 the thumb sits near y = 100, so y = 180 is well inside the fill. The tolerance
    // of 12 allows for small differences in the drawn colour.
    EXPECT_TRUE(pruebas::parecido(vivo, Fichas::acento().en(Aspecto::oscuro), 12)) << vivo.name().toStdString();
    const auto [mudo, cxMudo] = pintar({0.5, true, 1.0, "A", false}, QStringLiteral("volumen-fader-silenciado"));
    const QColor apagado = mudo.pixelColor(static_cast<int>(cxMudo), 180);
    EXPECT_TRUE(pruebas::parecido(apagado, Fichas::texto3.en(Aspecto::oscuro), 12)) << apagado.name().toStdString();
    const auto [centrado, cx3] = pintar({0.5, false, 0.3, "A", true}, QStringLiteral("volumen-fader-centrado"));
    // Centred at the middle: no fill either way from the centre line.
    EXPECT_FALSE(pruebas::parecido(centrado.pixelColor(static_cast<int>(cx3), 40), Fichas::acento().en(Aspecto::oscuro), 12));
}

// ---- The tab without a coordinator ------------------------------------------------------------

class SeccionVolumenSinSistema : public pruebas::ConSeccionDeVolumen<> {
protected:
    // Only the controller is opened and no coordinator is started. In that state the tab lists its
    // sample channels, which the tests below rely on, for example when they look up the Firefox
    // strip by its id.
    void SetUp() override { abrirControladorDeLaPrueba("volumen-"); }
    SeccionVolumen& abrir() { return abrirSeccion(QSize(900, 520)); }
};

// The size check has to be fatal, because the loop below indexes two lists side by side. A tick
// with no coordinator has nothing to read, so the level map stays empty instead of filling with
// zeros.
TEST_F(SeccionVolumenSinSistema, SeisMuestrasEnSuOrdenYMedidoresVacios) {
    auto& s = abrir();
    const auto canales = s.canales();
    ASSERT_EQ(ids(canales), (std::vector<std::string>{"com.microsoft.teams2", "com.spotify.client", "org.mozilla.firefox",
                                                      "net.whatsapp.WhatsApp", "com.apple.Music", "sistema"}));
    const std::vector<double> niveles{1.0, 0.4, 0.7, 0.8, 0.55, 0.4};
    for (std::size_t i = 0; i < canales.size(); ++i) EXPECT_DOUBLE_EQ(canales[i].nivel, niveles[i]);
    EXPECT_EQ(canales[0].estado, Estado::enLlamada);
    EXPECT_EQ(canales[4].nombre, "Música");
    EXPECT_TRUE(canales[4].silenciada);
    EXPECT_TRUE(canales[5].sistema);
    s.latir();
    EXPECT_TRUE(s.niveles().empty());
    EXPECT_EQ(s.picoDeSalida(), 0.0);
    pruebas::retratar(s, QStringLiteral("volumen-muestra"));
}

// The tab's tick (meters, texts) runs only while the tab can be seen: hidden, minimised or covered
// whole by another window, the clock has nothing of it to run; seen again, it ticks again.
TEST_F(SeccionVolumenSinSistema, ElLatidoSoloCorreMientrasSeVe) {
    pruebas::RelojYTapa prueba;
    // The section is a fixture member and would outlive this local clock helper; the hook gives
    // the helper a way to destroy it first.
    prueba.antes = [&] { seccion.reset(); };
    auto& s = abrir();
    // Seen: its tick is on the clock and runs.
    const auto late = [&] {
        // The clock advances only once the tick is known to be scheduled. A single period must
        // then run at least one callback, which shows that the tick really fires and is not merely
        // marked as active.
        return pruebas::esperarEventos([&] { return s.latiendo(); }) &&
               prueba.reloj.avanzar(SeccionVolumen::kPeriodo) > 0;
    };
    // Unseen: none, after whatever was pending has run.
    const auto callada = [&] {
        // The condition never holds, so this simply processes events for 30 ms and its result is
        // ignored. Checking at once could catch a tick that was about to be cancelled.
        pruebas::esperarEventos([] { return false; }, std::chrono::milliseconds(30));
        return !s.latiendo();
    };
    ASSERT_TRUE(late()) << "a la vista late";
    struct Caso {
        const char* nombre;
        std::function<void()> ocultar, volver;
    };
    // The cases run one after another on the same window, so each one has to undo its own change;
    // a window left hidden would spoil the next case.
    const std::vector<Caso> casos{
        {"escondida", [&] { s.hide(); }, [&] { s.show(); }},
        {"minimizada", [&] { s.showMinimized(); }, [&] { s.showNormal(); }},
        {"tapada", [&] { prueba.tapar(true); }, [&] { prueba.tapar(false); }},
    };
    for (const Caso& c : casos) {
        c.ocultar();
        EXPECT_TRUE(callada()) << c.nombre;
        c.volver();
        EXPECT_TRUE(late()) << c.nombre << ": vuelta a la vista";
    }
}

// The click is checked with no wait in between, so the store, the texts and the selector must all
// change within the click itself. isVisibleTo asks whether the selector would show inside the tab,
// which does not depend on the window being on screen.
TEST_F(SeccionVolumenSinSistema, EmparejarCambiaSubtituloYPieAlMomento) {
    auto& s = abrir();
    EXPECT_TRUE(s.subtitulo().startsWith(QStringLiteral("Cada app a su nivel")));
    EXPECT_TRUE(s.textoDelPie().startsWith(QStringLiteral("Cada salida suena con su propia curva")));
    EXPECT_TRUE(s.textoDelPie().contains(QStringLiteral("El perfil es el de este equipo, salvo donde elijas otro.")));
    EXPECT_FALSE(s.selectorDeReferencia()->isVisibleTo(&s));
    QTest::mouseClick(s.interruptorDeEmparejar(), Qt::LeftButton);
    EXPECT_TRUE(almacen->emparejar());
    EXPECT_EQ(s.subtitulo(), QStringLiteral("Todas al mismo nivel percibido. El fader pasa a ser un desvío."));
    EXPECT_TRUE(s.textoDelPie().startsWith(QStringLiteral("Cada app se mide y se lleva a la referencia.")));
    EXPECT_TRUE(s.selectorDeReferencia()->isVisibleTo(&s));
    pruebas::retratar(s, QStringLiteral("volumen-emparejar"));
}

namespace {

// The region of each paint event a widget gets.
class ZonaPintada : public QObject {
public:
    explicit ZonaPintada(QWidget* w) { w->installEventFilter(this); }
    // Grows with every paint event the widget gets, including those caused by rendering it into an
    // image, so a reader must copy it before rendering again.
    QRegion zona;

protected:
    // Returning false lets the event through, so the widget still paints as usual while it is
    // watched.
    bool eventFilter(QObject*, QEvent* evento) override {
        if (evento->type() == QEvent::Paint) zona += static_cast<QPaintEvent*>(evento)->region();
        return false;
    }
};

// An empty region means the whole widget, and a null image means a new transparent one. Qt places
// the region's top left corner at the given offset, so the same corner is passed: a region
// starting at (40, 100) lands at (40, 100) and not at the origin. DrawChildren alone leaves out
// the window's background, which keeps unpainted pixels transparent.
QImage pintada(QWidget& w, const QRegion& zona = {}, QImage sobre = {}) {
    if (sobre.isNull()) {
        sobre = QImage(w.size(), QImage::Format_ARGB32_Premultiplied);
        sobre.fill(Qt::transparent);
    }
    w.render(&sobre, zona.boundingRect().topLeft(), zona, QWidget::DrawChildren);
    return sobre;
}

}  // namespace

// A meter's tick paints only the rows its bar moved through: what Qt paints there (the box and
// the strip under the fader included) is what a whole repaint puts there, while the fader lays
// out none of its scale's labels and builds no path but the meter's, and the box does not build
// its outline.
TEST_F(SeccionVolumenSinSistema, UnTicDelMedidorPintaLoMismoQueTodoDeNuevo) {
    struct Caso {
        bool emparejar;
        double desde, hasta;
    };
    // Up and down, through the middle label's rows, at the top and the bottom, plain and centred.
    const Caso casos[] = {{false, 0.0, 0.3},  {false, 0.3, 0.55}, {false, 0.56, 0.2}, {false, 0.9, 1.0},
                          {false, 0.05, 0.0}, {true, 0.4, 0.52},  {true, 1.0, 0.97},  {true, 0.1, 0.0}};
    auto& s = abrir();
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.emparejar << " " << c.desde << " → " << c.hasta);
        // Changing the matching switches the fader between plain and centred. Events are processed
        // before the strip is looked up, so that the pointers used below belong to the tab as it
        // stands after the change.
        facade->fijarEmparejar(c.emparejar);
        QCoreApplication::processEvents();
        auto* tira = dynamic_cast<TiraDeCanal*>(s.tira("org.mozilla.firefox"));
        ASSERT_NE(tira, nullptr);
        Fader* fader = tira->fader();
        ASSERT_TRUE(fader->campos().medidor.has_value()) << "a playing strip has a meter";
        ASSERT_EQ(fader->campos().centrado, c.emparejar);
        // The starting position must be fully painted before the picture is taken; otherwise its
        // pending repaint would be counted together with the one under test.
        fader->fijarMedidor(c.desde);
        QCoreApplication::processEvents();
        const QImage antes = pintada(s);

        // Installed only after the first picture, because rendering that picture also sends the
        // fader a paint event, one that covers all of it.
        ZonaPintada pintadaAhora(fader);
        fader->fijarMedidor(c.hasta);
        ASSERT_TRUE(pruebas::esperarEventos([&] { return !pintadaAhora.zona.isEmpty(); }));
        // A copy, since the renders further down reach the same event filter and would enlarge the
        // recorded region.
        const QRegion zona = pintadaAhora.zona;
        EXPECT_LE(zona.boundingRect().width(), Fader::kAnchoDelMedidor + 3) << "the meter's column only";

        // The rows cleared and painted again, as in the window's picture.
        const QRegion enLaSeccion = zona.translated(fader->mapTo(&s, QPoint()));
        QImage parcial = antes;
        {
            QPainter p(&parcial);
            // Source mode overwrites the pixels with transparent ones. With the default blending,
            // filling with a transparent colour would change nothing, and the old bar would remain
            // under the new one. The painter lives in its own block so that it has finished before
            // the image is used again.
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.setClipRegion(enLaSeccion);
            p.fillRect(parcial.rect(), Qt::transparent);
        }
        // Paints over the earlier picture in the cleared rows alone. If the strip or the box
        // failed to paint its part there, a transparent hole would remain and differ from the
        // whole repaint.
        parcial = pintada(s, enLaSeccion, parcial);
        // Compared within the rows alone: elsewhere a switch may still be moving.
        const QImage completa = pintada(s);
        for (const QRect& r : enLaSeccion)
            EXPECT_TRUE(parcial.copy(r) == completa.copy(r)) << "the partial repaint differs from a whole one";

        // Walks up the parents to the box that holds the strip, so that the render below goes
        // through the box's own painting as well as the fader's.
        QWidget* caja = fader;
        while (caja != nullptr && dynamic_cast<CajaDeGrupo*>(caja) == nullptr) caja = caja->parentWidget();
        ASSERT_NE(caja, nullptr);
        const QRegion enLaCaja = zona.translated(fader->mapTo(caja, QPoint()));
        pruebas::AnotadorDeTextos trazos(caja->size());
        // The same rows are drawn into a device that notes the texts and paths it is given. Any
        // text would mean a scale label was laid out, and a third path would mean that something
        // beyond the meter was built.
        caja->render(&trazos, enLaCaja.boundingRect().topLeft(), enLaCaja, QWidget::DrawChildren);
        EXPECT_TRUE(trazos.textos.empty());
        EXPECT_LE(trazos.caminos, 2) << "the meter's track and bar";
    }
}

// Muting remembers the current volume and sets 0; a second click restores it and forgets it.
// Moving the fader while muted drops the memory, so the next mute remembers 0.3 and not 0.8. When
// the volume is down with nothing remembered, the click goes to 0.5.
TEST_F(SeccionVolumenSinSistema, MaestroSilencioYMemoria) {
    auto& s = abrir();
    struct Paso {
        const char* que;
        double valor;  // for "mover" and "fijar"
        double volumen;
        // What the tab should remember after the step; empty means that nothing is remembered.
        std::optional<double> recordado;
    };
    // The moves also cover the limits: −0.4 ends at 0 and 1.7 at 1.0. In the last sequence 0.0004
    // is kept as it is but already counts as muted, so the click brings the sound back at 0.5 and
    // does not store 0.0004.
    const std::vector<std::vector<Paso>> secuencias{
        {{"fijar", 0.8, 0.8, {}}, {"silencio", 0, 0, 0.8}, {"silencio", 0, 0.8, {}}},
        {{"fijar", 0.8, 0.8, {}}, {"silencio", 0, 0, 0.8}, {"mover", 0.3, 0.3, {}}, {"silencio", 0, 0, 0.3}},
        {{"fijar", 0.6, 0.6, {}}, {"mover", -0.4, 0, {}}, {"silencio", 0, 0.5, {}}},
        {{"mover", 1.7, 1.0, {}}, {"mover", 0.0004, 0.0004, {}}, {"silencio", 0, 0.5, {}}},
    };
    for (const auto& secuencia : secuencias) {
        // All sequences share one tab, and the second ends with 0.3 remembered. Without this reset
        // that value would leak into the third, whose first step expects nothing remembered.
        s.olvidarElVolumenAntesDelSilencio();
        for (const auto& paso : secuencia) {
            const std::string que = paso.que;
            if (que == "fijar") facade->fijarVolumen(paso.valor);
            if (que == "mover") s.moverMaestro(paso.valor);
            if (que == "silencio") QTest::mouseClick(s.silencioDelMaestro(), Qt::LeftButton);
            EXPECT_NEAR(facade->volumen(), paso.volumen, 1e-9) << que;
            EXPECT_EQ(s.volumenAntesDelSilencio(), paso.recordado) << que;
        }
    }
}

TEST_F(SeccionVolumenSinSistema, MaestroSilenciadoSeVeYSePinta) {
    auto& s = abrir();
    // Not zero, yet low enough to count as muted. The light, the button and the fader must all
    // agree on it right after the write, with no explicit refresh.
    facade->fijarVolumen(0.0004);
    EXPECT_TRUE(s.maestroSilenciado());
    EXPECT_EQ(s.ledDelMaestro()->tono(), EqLed::Tono::ambar);
    EXPECT_TRUE(s.silencioDelMaestro()->silenciada());
    EXPECT_TRUE(s.faderDelMaestro()->campos().silenciada);
    pruebas::retratar(s, QStringLiteral("volumen-maestro-silenciado"));
    facade->fijarVolumen(0.125);
    EXPECT_FALSE(s.maestroSilenciado());
    // Engine stopped (no coordinator): led off and no meter beside the master fader.
    EXPECT_EQ(s.ledDelMaestro()->tono(), EqLed::Tono::apagado);
    EXPECT_FALSE(s.faderDelMaestro()->campos().medidor.has_value());
    EXPECT_EQ(s.faderDelMaestro()->valorAccesible(), QStringLiteral("13 %"));
}

TEST_F(SeccionVolumenSinSistema, ReferenciaGuardaLaElegida) {
    auto& s = abrir();
    almacen->fijarReferenciaLUFS(-20);
    // The selector shows the nearest option for −20, but that is only how it is displayed.
    EXPECT_EQ(SeccionVolumen::referenciaElegida(facade->referenciaLUFS()), 1);
    s.elegirReferencia(2);
    EXPECT_DOUBLE_EQ(almacen->referenciaLUFS(), -14);
    // There are three references, so index 7 is out of range. It is ignored and the stored value
    // stays at −14.
    s.elegirReferencia(7);
    EXPECT_DOUBLE_EQ(almacen->referenciaLUFS(), -14);
}

}  // namespace zunar
