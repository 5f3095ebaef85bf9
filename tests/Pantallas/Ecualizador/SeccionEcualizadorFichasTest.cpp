// The chip footer of the equalizer tab: fitting in the drawn face, the caption's short output
// name, the chips' looks and clicks, the overflow chip and the own-preset menu from a chip.
#include "Pantallas/Comun/Menus/MenuChico.h"
#include "Pantallas/Comun/Menus/VistaDeMenu.h"
#include "Pantallas/Ecualizador/SeccionEcualizador.h"
#include "Pantallas/VentanaPrincipal/VentanaPrincipal.h"
#include "SistemaDeDiseno/EqCap.h"
#include "SistemaDeDiseno/Retratos.h"

#include "apoyo/Esperas.h"
#include "apoyo/MenuConControlador.h"
#include "apoyo/Puntero.h"
#include "apoyo/Retrato.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QTest>

#include <cmath>
#include <string>
#include <vector>

namespace zunar {
namespace {

using Ficha = SeccionEcualizador::Ficha;

Perfil perfil(const std::string& nombre, std::string id = {}) {
    return {id.empty() ? nombre : std::move(id), nombre, std::vector<double>(32, 0.0)};
}

double ancho(const char* nombre, bool led = false) { return Ficha::anchoDe(QString::fromUtf8(nombre), led); }

// The overflow chip's room, measured here on its own from the drawn face.
double reserva(int total) {
    const QFontMetricsF m(Fichas::Tipo::texto(11, Fichas::Tipo::Peso::semi));
    return std::ceil(m.horizontalAdvance(QStringLiteral("+%1 más").arg(total)) + 26) + 12;
}

int caben(const std::vector<Perfil>& tira, double en, int total, const std::string& medido = {}) {
    return SeccionEcualizador::fichasQueCaben(tira, en, total, [&](const Perfil& p) { return p.id() == medido; });
}

TEST(SeccionEcualizadorFichasCara, SeMideEnLaCaraEnQueSeDibuja) {
    ASSERT_TRUE(Fichas::Tipo::hayArchivo());
    const QFont f = Ficha::fuente();
    EXPECT_TRUE(QFontInfo(f).family().startsWith(QStringLiteral("Archivo"))) << QFontInfo(f).family().toStdString();
    EXPECT_NEAR(f.letterSpacing(), 0.22, 1.0 / 64);  // kept in 1/64 of a point
    EXPECT_EQ(f.letterSpacingType(), QFont::AbsoluteSpacing);
    // The tracking counts: a long name measured without it comes out narrower than drawn.
    const QString nombre = QStringLiteral("Película de acción");
    const double sinTracking =
        QFontMetricsF(Fichas::Tipo::texto(11, Fichas::Tipo::Peso::semi)).horizontalAdvance(nombre);
    EXPECT_GE(Ficha::anchoDe(nombre, false), std::ceil(sinTracking + 0.22 * (nombre.size() - 1) + 26));
    // The LED adds exactly 12.
    EXPECT_EQ(ancho("Sala", true), ancho("Sala") + 12);
}

// A chip's colours as drawn: the fill inside its border, over the window's solid backdrop.
QColor relleno(Ficha& f) {
    f.resize(f.sizeHint());
    QImage imagen(f.size(), QImage::Format_ARGB32_Premultiplied);
    imagen.fill(Fichas::ventanaSolida.en(&f));
    QPainter p(&imagen);
    f.render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
    p.end();
    return imagen.pixelColor(4, Ficha::kAlto / 2);
}

QColor sobreLaVentana(const Color& c, const QWidget* w) {
    QImage imagen(1, 1, QImage::Format_ARGB32_Premultiplied);
    imagen.fill(Fichas::ventanaSolida.en(w));
    QPainter p(&imagen);
    p.fillRect(0, 0, 1, 1, c.en(w));
    p.end();
    return imagen.pixelColor(0, 0);
}

TEST(SeccionEcualizadorFichasCara, EncendidaEnUsoOAlPasar) {
    Ficha apagada(QStringLiteral("Música"), false, false, {});
    Ficha activa(QStringLiteral("Voz"), true, false, {});
    EXPECT_TRUE(pruebas::parecido(relleno(apagada), sobreLaVentana(Fichas::control, &apagada)));
    EXPECT_TRUE(pruebas::parecido(relleno(activa), sobreLaVentana(Fichas::acentoTenue(), &activa)));
    EXPECT_FALSE(pruebas::parecido(relleno(apagada), relleno(activa)));
    EXPECT_EQ(apagada.width(), static_cast<int>(Ficha::anchoDe(QStringLiteral("Música"), false)) - Ficha::kHueco);
}

TEST(SeccionEcualizadorFichasCaben, Tabla) {
    const auto a = perfil("Música"), b = perfil("Voz"), c = perfil("Película");
    const auto largo = perfil("Un nombre de preset larguísimo de verdad");
    const char* kLargo = "Un nombre de preset larguísimo de verdad";
    ASSERT_GT(ancho(kLargo), reserva(3));
    struct Caso {
        const char* que;
        std::vector<Perfil> tira;
        double en;
        int total;
        std::string medido;
        int esperado;
    };
    const Caso casos[] = {
        {"tira vacía", {}, 1000, 9, {}, 0},
        {"la primera no cabe", {largo, a}, ancho(kLargo) - 1 + reserva(9), 9, {}, 0},
        // All of them: the last one needs no room for the overflow chip.
        {"justo todas, sin reserva", {b, largo}, ancho("Voz") + ancho(kLargo), 2, {}, 2},
        {"un punto menos", {b, largo}, ancho("Voz") + ancho(kLargo) - 1, 2, {}, 1},
        {"con reserva, justo", {a, b}, ancho("Música") + ancho("Voz") + reserva(9), 9, {}, 2},
        {"con reserva, un punto menos", {a, b}, ancho("Música") + ancho("Voz") + reserva(9) - 1, 9, {}, 1},
        // The reserve is measured with the total (3 digits) even though only 98 are left out.
        {"reserva del total", {a, b}, ancho("Música") + ancho("Voz") + reserva(98), 100, {}, 1},
        {"reserva del total, justo", {a, b}, ancho("Música") + ancho("Voz") + reserva(100), 100, {}, 2},
        // A measured preset is 12 wider.
        {"medida justa", {a}, ancho("Música") + 12, 1, "Música", 1},
        {"medida un punto menos", {a}, ancho("Música") + 11, 1, "Música", 0},
        // Once one does not fit, a shorter one after it is not tried.
        {"sin saltos", {a, largo, b}, ancho("Música") + ancho("Voz") + reserva(3) + 4, 3, {}, 1},
        {"sin saltos, todas", {a, c, b}, ancho("Música") + ancho("Película") + ancho("Voz") + reserva(4), 4, {}, 3},
    };
    for (const auto& k : casos) EXPECT_EQ(caben(k.tira, k.en, k.total, k.medido), k.esperado) << k.que;
}

TEST(SeccionEcualizadorFichasSalida, Corta) {
    const std::pair<const char*, const char*> casos[] = {
        {"Bocinas", "Bocinas"},
        {"Audífonos de estudio", "Audífonos de …"},
        {"Sony WH-1000XM4", "WH-1000XM4"},
        {"Altavozsuperextendido", "Altavozsupere…"},
        {"Catorce letras", "Catorce letras"},            // 14: whole
        {"Quince letrasXX", "Quince letras…"},           // 15 with no digit: cut
        {"Altavoz2000Extendido", "Altavoz2000Ex…"},      // one word: only by length
        {"Mis altavoces de mesa 2", "2"},                // the last word, whatever its length
        {"  Bocinas   grandes  ", "  Bocinas   g…"},     // spaces only split; the name is cut as it is
        // Characters as seen: a decomposed accent and flags are never cut in half.
        {"Audi\u0301fonos de estudio", "Audi\u0301fonos de …"},
        {"\U0001F1EA\U0001F1F8\U0001F1EA\U0001F1F8\U0001F1EA\U0001F1F8\U0001F1EA\U0001F1F8\U0001F1EA\U0001F1F8"
         "\U0001F1EA\U0001F1F8\U0001F1EA\U0001F1F8",
         "\U0001F1EA\U0001F1F8\U0001F1EA\U0001F1F8\U0001F1EA\U0001F1F8\U0001F1EA\U0001F1F8\U0001F1EA\U0001F1F8"
         "\U0001F1EA\U0001F1F8\U0001F1EA\U0001F1F8"},
        {"Bocina grande \U0001F1EA\U0001F1F8\U0001F1EA\U0001F1F8", "Bocina grande…"},
    };
    for (const auto& [nombre, corta] : casos)
        EXPECT_EQ(SeccionEcualizador::salidaCorta(QString::fromUtf8(nombre)), QString::fromUtf8(corta)) << nombre;
}

// A tab on a store of its own; the menus it asks for are written down, or opened for real.
class SeccionEcualizadorFichas : public pruebas::MenuConControlador {
protected:
    void SetUp() override {
        MenuConControlador::SetUp();
        Retratos::fijarEnCurso(false);
        Preferencias::estandar().fijarBooleano(SeccionEcualizador::kRielPlegado, true);
    }
    void TearDown() override {
        MenuFlotante::compartido().cerrar();
        seccion.reset();
        Preferencias::estandar().quitar(SeccionEcualizador::kRielPlegado);
        Retratos::fijarEnCurso(false);
        MenuConControlador::TearDown();
    }
    SeccionEcualizador::Operaciones ops(bool deVerdad = false) {
        SeccionEcualizador::Operaciones o;
        if (deVerdad) {
            o.abrirMenu = [](Menu::Cual c, const QRectF& r, ZunarFacade& f, MenuFlotante::Lado l, bool g) {
                MenuChico::abrir(c, r, f, l, g);
            };
            return o;
        }
        o.abrirMenu = [this](Menu::Cual c, const QRectF& r, ZunarFacade& f, MenuFlotante::Lado, bool) {
            f.fijarMenu(c);
            menus.emplace_back(c, r);
        };
        return o;
    }
    SeccionEcualizador& crear(int ancho = 980, bool deVerdad = false) {
        seccion = std::make_unique<SeccionEcualizador>(*facade, 0, 22, ops(deVerdad));
        seccion->resize(ancho, 600);
        seccion->show();
        asentar();
        return *seccion;
    }
    static void asentar() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    template <class T = QWidget>
    T* hijo(const QString& nombre) const {
        return seccion->findChild<T*>(nombre);
    }
    // The chip has no meta-object of its own: it is told apart by its dynamic type.
    Ficha* ficha(const std::string& id) const {
        return dynamic_cast<Ficha*>(hijo<QAbstractButton>(QStringLiteral("ficha-") + QString::fromStdString(id)));
    }
    // The chips shown, left to right.
    std::vector<Ficha*> fichas() const {
        std::vector<Ficha*> r;
        for (auto* b : seccion->pie()->findChildren<QAbstractButton*>())
            if (auto* w = dynamic_cast<Ficha*>(b); w != nullptr && w->isVisible()) r.push_back(w);
        std::sort(r.begin(), r.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
        return r;
    }
    std::vector<QString> nombres() const {
        std::vector<QString> r;
        for (auto* f : fichas()) r.push_back(f->nombre());
        return r;
    }
    QAbstractButton* mas() const { return hijo<QAbstractButton>(QStringLiteral("mas")); }

    std::unique_ptr<SeccionEcualizador> seccion;
    std::vector<std::pair<Menu::Cual, QRectF>> menus;
};

TEST_F(SeccionEcualizadorFichas, PieLeyendaYFichas) {
    facade->fijarSalida("Audífonos de estudio");
    auto sala = pruebas::presetDeMenu("Sala", std::nullopt, 3);
    almacen->fijarPresets({sala});
    crear();
    auto* pie = seccion->pie();
    ASSERT_NE(pie, nullptr);
    EXPECT_EQ(pie->height(), 26);
    auto* leyenda = pie->findChild<EqCap*>(QStringLiteral("leyenda"));
    ASSERT_NE(leyenda, nullptr);
    EXPECT_EQ(leyenda->accessibleName(), QStringLiteral("Audífonos de …"));
    EXPECT_EQ(leyenda->sizeHint(), EqCap::modelo({QStringLiteral("CON AUDÍFONOS DE …")}).tamano());
    // The five built-ins of the strip and the preset; the total (9 + 1) leaves "+4 más".
    EXPECT_EQ(nombres(), (std::vector<QString>{"Música", "Voz", "Película", "Juego", "Noche", "Sala"}));
    ASSERT_NE(mas(), nullptr);
    EXPECT_EQ(mas()->text(), QStringLiteral("+4 más"));
    for (auto* f : fichas()) EXPECT_EQ(f->height(), 26);
    // "Voz" is in use and not edited: lit and selected; the measured preset carries the LED.
    EXPECT_TRUE(ficha("voz")->activa());
    EXPECT_TRUE(ficha("voz")->isChecked());
    EXPECT_FALSE(ficha("musica")->activa());
    auto* chipSala = ficha(sala.id.texto());
    ASSERT_NE(chipSala, nullptr);
    EXPECT_TRUE(chipSala->medida());
    EXPECT_NE(chipSala->findChild<QWidget*>(QStringLiteral("led")), nullptr);
    EXPECT_EQ(ficha("musica")->findChild<QWidget*>(QStringLiteral("led")), nullptr);
    // Hovering lights any chip; leaving puts it out.
    pruebas::entrar(ficha("musica"));
    EXPECT_TRUE(ficha("musica")->encendida());
    pruebas::salir(ficha("musica"));
    EXPECT_FALSE(ficha("musica")->encendida());
    // A click chooses the profile.
    QTest::mouseClick(ficha("juego"), Qt::LeftButton);
    asentar();
    EXPECT_EQ(facade->perfil().id(), "juego");
    EXPECT_TRUE(ficha("juego")->activa());
    EXPECT_FALSE(ficha("voz")->activa());
    // Editing turns the highlight off until undone.
    facade->mover(4, 3);
    asentar();
    EXPECT_FALSE(ficha("juego")->activa());
    facade->mover(4, Perfil::juego().ganancias()[4]);
    asentar();
    EXPECT_TRUE(ficha("juego")->activa());
    // Another output: the caption follows.
    facade->fijarSalida("Sony WH-1000XM4");
    asentar();
    leyenda = pie->findChild<EqCap*>(QStringLiteral("leyenda"));
    EXPECT_EQ(leyenda->accessibleName(), QStringLiteral("WH-1000XM4"));
    EXPECT_EQ(leyenda->sizeHint(), EqCap::modelo({QStringLiteral("CON WH-1000XM4")}).tamano());
}

TEST_F(SeccionEcualizadorFichas, LasQueCabenNoSeSalenDeLaTira) {
    std::vector<Almacen::Preset> presets;
    for (const char* n : {"Sala de estar", "Estudio con eco", "Cocina", "Oficina nueva del piso", "Terraza"})
        presets.push_back(pruebas::presetDeMenu(n, std::nullopt));
    presets[1].medido = pruebas::ahoraDeMenu();
    almacen->fijarPresets(presets);
    for (int ancho : {980, 900, 820, 760, 700, 640}) {
        crear(ancho);
        auto* tira = hijo(QStringLiteral("tira"));
        ASSERT_NE(tira, nullptr);
        const auto shown = fichas();
        EXPECT_EQ(static_cast<int>(shown.size()),
                  seccion->fichasQueCaben(facade->perfilesDeLaTira(), tira->width(), seccion->totalDePerfiles()));
        int derecha = 0;
        for (auto* f : shown) {
            // The name is drawn whole: the chip holds its text in the drawn face plus the padding.
            const double texto = QFontMetricsF(Ficha::fuente()).horizontalAdvance(f->nombre());
            EXPECT_GE(f->width(), texto + 20 + (f->medida() ? 12 : 0)) << f->nombre().toStdString();
            derecha = f->geometry().right() + 1;
        }
        ASSERT_NE(mas(), nullptr);
        EXPECT_LE(mas()->geometry().right() + 1, tira->width()) << ancho;
        EXPECT_LE(derecha, tira->width()) << ancho;
        EXPECT_EQ(mas()->text(), QStringLiteral("+%1 más").arg(seccion->totalDePerfiles() - int(shown.size())));
    }
}

TEST_F(SeccionEcualizadorFichas, DemasiadoAngostaSoloElConteo) {
    crear(340);
    // The tab keeps room for its header, so the strip is narrowed by itself.
    auto* tira = hijo(QStringLiteral("tira"));
    tira->resize(static_cast<int>(Ficha::anchoDe(QStringLiteral("Música"), false) + reserva(9)) - 1, 26);
    EXPECT_TRUE(fichas().empty());
    ASSERT_NE(mas(), nullptr);
    EXPECT_EQ(mas()->text(), QStringLiteral("+9 más"));
}

TEST_F(SeccionEcualizadorFichas, ClicDerechoYMas) {
    auto sala = pruebas::presetDeMenu("Sala", std::nullopt);
    almacen->fijarPresets({sala});
    crear();
    const QString clave = QStringLiteral("ficha-") + QString::fromStdString(sala.id.texto());
    ASSERT_TRUE(pruebas::esperarEventos([&] { return seccion->anclas().count(clave) == 1; }, std::chrono::seconds(10)));
    // Built-in chips record no anchor and open nothing on a right click.
    EXPECT_EQ(seccion->anclas().count(QStringLiteral("ficha-musica")), 0u);
    QTest::mouseClick(ficha("musica"), Qt::RightButton);
    EXPECT_TRUE(menus.empty());
    EXPECT_EQ(facade->presetEnMenu(), std::nullopt);
    // A stored preset's chip: the preset goes in the menu, then its menu opens at the chip.
    QTest::mouseClick(ficha(sala.id.texto()), Qt::RightButton);
    EXPECT_EQ(facade->presetEnMenu(), sala.id);
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0].first, Menu::Cual::presetPropio);
    EXPECT_EQ(menus[0].second, seccion->anclas().at(clave));
    EXPECT_EQ(facade->perfil().id(), "voz");  // a right click chooses nothing
    // The overflow chip opens the preset search at itself.
    ASSERT_TRUE(pruebas::esperarEventos([&] { return seccion->anclas().count(QStringLiteral("mas")) == 1; },
                                        std::chrono::seconds(10)));
    mas()->click();
    ASSERT_EQ(menus.size(), 2u);
    EXPECT_EQ(menus[1].first, Menu::Cual::buscarPreset);
    EXPECT_EQ(menus[1].second, seccion->anclas().at(QStringLiteral("mas")));
}

// The chip of a preset made from a saved headphone curve opens that curve's menu (the menu has no
// other opener); a plain preset beside it keeps its own menu.
TEST_F(SeccionEcualizadorFichas, LaFichaDeUnaCurvaDeAudifonosAbreSuMenu) {
    Almacen::Audifono curva;
    curva.modelo = "Modelo X";
    curva.fuente = "S";
    curva.ganancias = std::vector<double>(32, 1.0);
    curva.preamp = -2.8;
    auto suyo = pruebas::presetDeMenu("Modelo X", std::string("Modelo X"));
    suyo.fuente = "S";
    auto sala = pruebas::presetDeMenu("Sala", std::nullopt);
    almacen->fijarAudifonos({curva});
    almacen->fijarPresets({suyo, sala});
    facade->fijarSalida("Modelo X");  // a headphone preset's chip shows on its own headphones
    crear();
    const QString clave = QStringLiteral("ficha-") + QString::fromStdString(suyo.id.texto());
    ASSERT_TRUE(pruebas::esperarEventos([&] { return seccion->anclas().count(clave) == 1; }, std::chrono::seconds(10)));
    QTest::mouseClick(ficha(suyo.id.texto()), Qt::RightButton);
    EXPECT_EQ(facade->audifonoEnMenu(), curva.id);
    EXPECT_EQ(facade->presetEnMenu(), std::nullopt);
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0].first, Menu::Cual::audifono);
    EXPECT_EQ(menus[0].second, seccion->anclas().at(clave));
    QTest::mouseClick(ficha(sala.id.texto()), Qt::RightButton);
    ASSERT_EQ(menus.size(), 2u);
    EXPECT_EQ(menus[1].first, Menu::Cual::presetPropio);
    EXPECT_EQ(facade->presetEnMenu(), sala.id);
    // Once the curve is forgotten its preset's chip (if still shown) opens the preset menu again.
    almacen->fijarAudifonos({});
    QTest::mouseClick(ficha(suyo.id.texto()), Qt::RightButton);
    ASSERT_EQ(menus.size(), 3u);
    EXPECT_EQ(menus[2].first, Menu::Cual::presetPropio);
    EXPECT_EQ(facade->perfil().id(), "voz");  // a right click chooses nothing
}

TEST_F(SeccionEcualizadorFichas, SinAnclaSoloElMenu) {
    Retratos::fijarEnCurso(true);
    auto sala = pruebas::presetDeMenu("Sala", std::nullopt);
    almacen->fijarPresets({sala});
    crear();
    // In the picture renderer nothing records an anchor and a right click does nothing.
    QTest::mouseClick(ficha(sala.id.texto()), Qt::RightButton);
    EXPECT_EQ(facade->presetEnMenu(), std::nullopt);
    mas()->click();
    EXPECT_EQ(facade->menu(), Menu::Cual::buscarPreset);
    EXPECT_TRUE(menus.empty());
}

TEST_F(SeccionEcualizadorFichas, MenuPropioDeVerdadYDuplicar) {
    auto sala = pruebas::presetDeMenu("Sala", std::nullopt);
    almacen->fijarPresets({sala});
    crear(980, true);
    const QString clave = QStringLiteral("ficha-") + QString::fromStdString(sala.id.texto());
    ASSERT_TRUE(pruebas::esperarEventos([&] { return seccion->anclas().count(clave) == 1; }, std::chrono::seconds(10)));
    QTest::mouseClick(ficha(sala.id.texto()), Qt::RightButton);
    QWidget* panel = MenuFlotante::compartido().panel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(pruebas::esperarEventos([&] { return panel->isVisible(); }, std::chrono::seconds(10)));
    EXPECT_EQ(panel->width(), 300);
    EXPECT_EQ(facade->menu(), Menu::Cual::presetPropio);
    auto* vista = panel->findChild<VistaDeMenu*>();
    ASSERT_NE(vista, nullptr);
    const auto& elementos = vista->modelo().elementos;
    auto duplicar = std::find_if(elementos.begin(), elementos.end(), [](const auto& e) {
        return std::any_of(e.textos.begin(), e.textos.end(), [](const auto& t) { return t.texto == "Duplicar"; });
    });
    ASSERT_NE(duplicar, elementos.end());
    QTest::mouseClick(vista, Qt::LeftButton, {}, duplicar->marco.center().toPoint());
    asentar();
    ASSERT_EQ(almacen->presets().size(), 2u);
    EXPECT_EQ(almacen->presets()[1].nombre, "Sala copia");
    EXPECT_EQ(facade->menu(), std::nullopt);
    // The copy is in the footer: as a chip, or counted by the overflow chip.
    const auto copia = almacen->presets()[1].id.texto();
    EXPECT_NE(ficha(copia), nullptr);
    EXPECT_EQ(mas()->text(), QStringLiteral("+4 más"));
}

// Every command of a chip's menu closes the menu, before the sheet it asks for opens under it.
TEST_F(SeccionEcualizadorFichas, CadaOrdenDelMenuDeUnaFichaLoCierra) {
    struct Caso {
        const char* orden;
        std::optional<Hoja::Cual::Tipo> hoja;
    };
    const Caso casos[] = {{"Usar ahora", std::nullopt},
                          {"Renombrar…", Hoja::Cual::Tipo::renombrarPreset},
                          {"Duplicar", std::nullopt},
                          {"Borrar…", Hoja::Cual::Tipo::borrarPreset}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.orden);
        auto sala = pruebas::presetDeMenu("Sala", std::nullopt);
        almacen->fijarPresets({sala});
        facade->fijarHoja(std::nullopt);
        crear(980, true);
        const QString clave = QStringLiteral("ficha-") + QString::fromStdString(sala.id.texto());
        ASSERT_TRUE(
            pruebas::esperarEventos([&] { return seccion->anclas().count(clave) == 1; }, std::chrono::seconds(10)));
        QTest::mouseClick(ficha(sala.id.texto()), Qt::RightButton);
        QWidget* panel = MenuFlotante::compartido().panel();
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(pruebas::esperarEventos([&] { return panel->isVisible(); }, std::chrono::seconds(10)));
        auto* vista = panel->findChild<VistaDeMenu*>();
        ASSERT_NE(vista, nullptr);
        const auto& elementos = vista->modelo().elementos;
        const auto elemento = std::find_if(elementos.begin(), elementos.end(), [&](const auto& e) {
            return std::any_of(e.textos.begin(), e.textos.end(),
                               [&](const auto& t) { return t.texto == QString::fromUtf8(caso.orden); });
        });
        ASSERT_NE(elemento, elementos.end());
        QTest::mouseClick(vista, Qt::LeftButton, {}, elemento->marco.center().toPoint());
        asentar();
        EXPECT_EQ(MenuFlotante::compartido().panel(), nullptr);
        EXPECT_EQ(facade->menu(), std::nullopt);
        if (caso.hoja) {
            ASSERT_TRUE(facade->hoja().has_value());
            EXPECT_EQ(facade->hoja()->tipo, *caso.hoja);
            EXPECT_EQ(facade->hoja()->id, sala.id);
        } else {
            EXPECT_EQ(facade->hoja(), std::nullopt);
        }
    }
}

TEST_F(SeccionEcualizadorFichas, Retratos) {
    Retratos::fijarEnCurso(true);
    Preferencias::estandar().quitar(SeccionEcualizador::kRielPlegado);
    facade->fijarSalida("Edifier R1280DB");
    auto sala = pruebas::presetDeMenu("Sala de estar", std::nullopt, 3);
    auto estudio = pruebas::presetDeMenu("Estudio", std::nullopt);
    almacen->fijarPresets({sala, estudio});
    auto tomar = [&](const char* nombre, int ancho) {
        VentanaPrincipal ventana(*facade);
        ventana.resize(ancho, 660);
        pruebas::retratar(ventana, QString::fromLatin1(nombre));
    };
    tomar("fichas", 980);
    tomar("fichas-angosto", 760);
    facade->mover(8, 5);
    tomar("fichas-editado", 980);
}

}  // namespace
}  // namespace zunar
