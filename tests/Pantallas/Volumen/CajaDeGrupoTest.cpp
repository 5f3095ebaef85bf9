// The output boxes: which boxes the row holds, the strips' height, the header's tag, and the
// box under a drag drawn as the drop target.
#include "Pantallas/Volumen/CajaDeGrupo.h"

#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "apoyo/ControladorDePrueba.h"
#include "apoyo/Retrato.h"
#include "apoyo/SeccionVolumenDePrueba.h"

#include <gtest/gtest.h>

#include <QTest>

namespace zunar {

namespace {

using Canal = SeccionVolumen::Canal;
using Grupo = ZunarFacade::GrupoDeSalida;
using Salida = ZunarFacade::SalidaVisible;

// The channel's single key is its own id, so "a", "b" and "c" are enough to tell the channels
// apart in the expected strings.
Canal cajaCanal(const std::string& id) {
    Canal c;
    c.id = id;
    c.claves = {id};
    return c;
}

Salida cajaSalida(const std::string& uid, const std::string& nombre, bool virtual_ = false) {
    return {0, nombre, "USB", Icono::hp, uid, virtual_};
}

// "M:mac[a,b]" for a group box, "L:uid" for a free box.
std::vector<std::string> resumen(const std::vector<SeccionVolumen::Caja>& cajas) {
    std::vector<std::string> r;
    for (const auto& c : cajas) {
        if (c.libre) {
            r.push_back("L:" + c.uid());
            continue;
        }
        // The Mac's mark wins over the virtual one, and each id brings its own comma: channels a
        // and b give "M:mac[a,b,]", a group box with no channels "G:usb[]".
        std::string s = (c.grupo.esLaMac ? "M:" : (c.grupo.esVirtual ? "V:" : "G:")) + c.uid() + "[";
        for (const auto& canal : c.canales) s += canal.id + ",";
        r.push_back(s + "]");
    }
    return r;
}

}  // namespace

// Checks the static box builder on plain data, with no widgets: the groups, the free outputs, the
// list of outputs present and a callback giving each channel's output go in, and the boxes come
// out in row order.
TEST(CajasDeVolumen, QueCajasTieneLaFila) {
    const std::vector<Canal> canales{cajaCanal("a"), cajaCanal("b"), cajaCanal("c")};
    const std::vector<Salida> lista{cajaSalida("usb", "Audífonos USB"), cajaSalida("tv", "Tele"),
                                    cajaSalida("virt", "Mezcla", true)};
    struct Caso {
        const char* nombre;
        std::vector<Grupo> grupos;
        std::vector<Salida> libres;
        std::map<std::string, std::string> salidas;  // channel → output (else "mac")
        std::vector<std::string> esperado;
    };
    const Grupo mac{"mac", "Altavoces", Icono::spk, true, false};
    const Grupo usb{"usb", "Audífonos USB", Icono::hp, false, false};
    const Grupo tv{"tv", "Tele", Icono::mon, false, false};
    const Grupo virt{"virt", "Mezcla", Icono::spk, false, true};
    // A group without channels turns into a free box when its uid is in lista and it is not
    // virtual: usb gives "L:usb" even with libres empty, while virt and the absent "ido" leave no
    // box.
    const std::vector<Caso> casos{
        {"nada ruteado", {mac}, {lista[0], lista[1]}, {}, {"M:mac[a,b,c,]", "L:usb", "L:tv"}},
        {"una app a una salida conectada", {mac, usb}, {lista[1]}, {{"b", "usb"}}, {"M:mac[a,c,]", "G:usb[b,]", "L:tv"}},
        {"grupo sin canal en marcha: caja libre", {mac, usb}, {}, {}, {"M:mac[a,b,c,]", "L:usb"}},
        {"grupo virtual sin canal: nada", {mac, virt}, {}, {}, {"M:mac[a,b,c,]"}},
        {"grupo intacto con su app", {mac, virt}, {}, {{"c", "virt"}}, {"M:mac[a,b,]", "V:virt[c,]"}},
        {"grupo de una salida que ya no está: nada", {mac, {"ido", "Ido", Icono::hp, false, false}}, {}, {}, {"M:mac[a,b,c,]"}},
    };
    for (const auto& caso : casos) {
        const auto salidas = caso.salidas;
        // A channel missing from the case's map falls back to the Mac. With {"b", "usb"}, a and c
        // resolve to "mac" and b to "usb", hence "M:mac[a,c,]" and "G:usb[b,]".
        const auto cajas = SeccionVolumen::cajas(canales, caso.grupos, caso.libres, lista, [&](const Canal& c) {
            const auto it = salidas.find(c.id);
            return it == salidas.end() ? std::string("mac") : it->second;
        });
        EXPECT_EQ(resumen(cajas), caso.esperado) << caso.nombre;
    }
}

TEST(CajasDeVolumen, AlturasEtiquetasYNombreCorto) {
    // 300 less 76 gives 224, but 200 less 76 would be 124, so the result stops at a floor of 180.
    // With the flag set just 42 comes off: 300 gives 258.
    EXPECT_DOUBLE_EQ(SeccionVolumen::altoDeTira(300, false), 224);
    EXPECT_DOUBLE_EQ(SeccionVolumen::altoDeTira(200, false), 180);
    EXPECT_DOUBLE_EQ(SeccionVolumen::altoDeTira(300, true), 258);
    const Grupo mac{"mac", "Altavoces", Icono::spk, true, false};
    const Grupo virt{"virt", "Mezcla", Icono::spk, false, true};
    // nullopt means no tag at all, as opposed to an empty text; the Mac's box has none with a
    // count of 1 and gets one with 2.
    EXPECT_EQ(SeccionVolumen::etiqueta(mac, false, 1), std::nullopt);
    EXPECT_EQ(SeccionVolumen::etiqueta(mac, false, 2), QStringLiteral("Este equipo"));
    EXPECT_EQ(SeccionVolumen::etiqueta(mac, true, 2), QStringLiteral("Suelta aquí"));
    EXPECT_EQ(SeccionVolumen::etiqueta(virt, false, 2), QStringLiteral("Sin tocar"));
    EXPECT_EQ(SeccionVolumen::etiqueta(virt, true, 2), QStringLiteral("Sin tocar")) << "never highlighted";
    EXPECT_EQ(SeccionVolumen::primeraPalabra("Altavoz USB"), QStringLiteral("Altavoz"));
    EXPECT_EQ(SeccionVolumen::primeraPalabra("  Audífonos   USB"), QStringLiteral("Audífonos"));
    // A name made just of spaces has no first word and comes back whole, not empty.
    EXPECT_EQ(SeccionVolumen::primeraPalabra("   "), QStringLiteral("   "));
}

// ---- The sample boxes (no coordinator) ------------------------------------------------------------

class CajasSinSistema : public pruebas::ConSeccionDeVolumen<> {
protected:
    void SetUp() override {
        abrirControladorDeLaPrueba("cajas-");
        abrirSeccion(QSize(1100, 560));
    }
};

TEST_F(CajasSinSistema, LasCajasDeMuestraYSusMaestrosDeRuta) {
    // caja returns a plain widget, so the cast yields null both for a missing box and for one of
    // another type; the asserts below cover the two at once.
    auto* mac = dynamic_cast<CajaDeGrupo*>(seccion->caja("mac"));
    auto* macbook = dynamic_cast<CajaDeGrupo*>(seccion->caja("macbook"));
    ASSERT_NE(mac, nullptr);
    ASSERT_NE(macbook, nullptr);
    ASSERT_NE(seccion->caja("lg"), nullptr) << "the free output";
    EXPECT_EQ(mac->textoDeLaEtiqueta(), QStringLiteral("Este equipo"));
    EXPECT_EQ(macbook->textoDeLaEtiqueta(), QString());
    EXPECT_NE(mac->filaDePerfil(), nullptr);
    EXPECT_EQ(mac->maestroDeRuta(), nullptr);
    // The Mac's box holds the section's own master and has no route fader. isVisibleTo asks about
    // visibility relative to the box, so the answer does not depend on the window being on screen.
    EXPECT_TRUE(seccion->maestro()->isVisibleTo(mac));
    auto* ruta = dynamic_cast<MaestroDeRuta*>(macbook->maestroDeRuta());
    ASSERT_NE(ruta, nullptr);
    EXPECT_EQ(ruta->nombreCorto(), QStringLiteral("ThinkPad"));
    EXPECT_EQ(ruta->estado(), QStringLiteral("volumen"));
    EXPECT_EQ(ruta->cifra(), QStringLiteral("45 %"));
    // Without a coordinator the route fader writes nothing.
    QTest::mousePress(ruta->fader(), Qt::LeftButton, {}, QPoint(10, 0));
    EXPECT_EQ(facade->volumen("macbook"), 0.45);
    // The strips of an ordinary box: the row's height less header, profile row and outline.
    const double alto = seccion->mezcladora()->height() - 24.0;
    EXPECT_EQ(seccion->tira("org.mozilla.firefox")->height(), static_cast<int>(SeccionVolumen::altoDeTira(alto, false)));
    pruebas::retratar(*seccion, QStringLiteral("volumen-canales"));
}

TEST_F(CajasSinSistema, UnaCajaBajoElArrastreSeMarca) {
    QWidget* macbook = seccion->caja("macbook");
    QWidget* libre = seccion->caja("lg");
    ASSERT_NE(macbook, nullptr);
    // The point in the visible mixer's space: the box's centre, the mixer not scrolled.
    const QPointF centro = QRectF(macbook->geometry()).center();
    // The drag holds the id of what is being moved and the pointer's position; the section works
    // out from the position which box is the target.
    seccion->fijarArrastre(SeccionVolumen::Arrastre{"org.mozilla.firefox", centro});
    EXPECT_EQ(seccion->metaAhora(), std::optional<std::string>("macbook"));
    EXPECT_TRUE(dynamic_cast<CajaDeGrupo*>(macbook)->meta());
    EXPECT_EQ(dynamic_cast<CajaDeGrupo*>(macbook)->textoDeLaEtiqueta(), QStringLiteral("Suelta aquí"));
    EXPECT_FALSE(dynamic_cast<CajaDeGrupo*>(seccion->caja("mac"))->meta());
    // The picture is taken while the drag is still set; once it is cleared the mark is gone.
    pruebas::retratar(*seccion, QStringLiteral("volumen-suelta-aqui"));
    if (libre != nullptr) {
        // A new drag position replaces the previous one without ending the drag in between. Free
        // boxes are a type of their own, hence the other cast.
        seccion->fijarArrastre(SeccionVolumen::Arrastre{"org.mozilla.firefox", QRectF(libre->geometry()).center()});
        EXPECT_TRUE(dynamic_cast<CajaLibre*>(libre)->meta());
    }
    seccion->fijarArrastre(std::nullopt);
    EXPECT_FALSE(dynamic_cast<CajaDeGrupo*>(macbook)->meta());
}

}  // namespace zunar
