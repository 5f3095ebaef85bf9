// A label's token colours follow its window's appearance: when the appearance flips, when the label
// is first placed in a window, and when it is shown.
#include "SistemaDeDiseno/AspectoDeVentana.h"
#include "SistemaDeDiseno/Fichas.h"
#include "SistemaDeDiseno/RotuloDeFichas.h"
#include "apoyo/Retrato.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QVBoxLayout>

namespace zunar::pruebas {
namespace {

using Aspecto = Apariencia::Aspecto;

QString marcado(const QWidget& w) {
    return QStringLiteral("uno <b style='color:%1'>dos</b>").arg(Fichas::acento().en(&w).name());
}

struct Caso {
    const char* nombre;
    bool rico;
};

class RotuloDeFichasPrueba : public ::testing::TestWithParam<Caso> {
protected:
    void SetUp() override { ASSERT_TRUE(QApplication::topLevelWidgets().isEmpty()) << "a test left a window behind"; }
    RotuloDeFichas* nuevo() const {
        return GetParam().rico ? new RotuloDeFichas(marcado, Fichas::texto2)
                               : new RotuloDeFichas(QStringLiteral("uno dos"), Fichas::texto2);
    }
    // What the label shows is in the colours of `aspecto`.
    static void sigue(const RotuloDeFichas& r, Aspecto aspecto) {
        EXPECT_EQ(r.palette().color(QPalette::WindowText), Fichas::texto2.en(aspecto));
        if (GetParam().rico)
            EXPECT_TRUE(r.text().contains(Fichas::acento().en(aspecto).name())) << r.text().toStdString();
        else
            EXPECT_EQ(r.text(), QStringLiteral("uno dos"));
    }
};

TEST_P(RotuloDeFichasPrueba, ElAspectoQueCambiaSeEscribeDeNuevo) {
    QWidget ventana;
    auto* rotulo = nuevo();
    (new QVBoxLayout(&ventana))->addWidget(rotulo);
    for (const auto aspecto : {Aspecto::oscuro, Aspecto::claro, Aspecto::oscuro, Aspecto::claro}) {
        AspectoDeVentana::fijar(&ventana, aspecto);
        sigue(*rotulo, aspecto);
    }
    // The text is drawn in the new colour, not only stored.
    const QImage claro = retratar(ventana, QStringLiteral("rotulo-de-fichas-claro-") + GetParam().nombre);
    AspectoDeVentana::fijar(&ventana, Aspecto::oscuro);
    const QImage oscuro = retratar(ventana, QStringLiteral("rotulo-de-fichas-oscuro-") + GetParam().nombre);
    EXPECT_NE(claro, oscuro);
}

TEST_P(RotuloDeFichasPrueba, HechoAntesDeSuVentanaTomaElAspectoAlEntrar) {
    for (const auto aspecto : {Aspecto::claro, Aspecto::oscuro}) {
        QWidget ventana;
        AspectoDeVentana::fijar(&ventana, aspecto);
        // Built without a window it takes the system's appearance; the window it enters decides.
        auto* rotulo = nuevo();
        rotulo->setParent(&ventana);
        sigue(*rotulo, aspecto);
    }
}

INSTANTIATE_TEST_SUITE_P(Textos, RotuloDeFichasPrueba,
                         ::testing::Values(Caso{"plano", false}, Caso{"rico", true}),
                         [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
}  // namespace zunar::pruebas
