// The placeholder sheets and dialogs: each reads as a title a person can read, never the kind's
// identifier, until its own form is built.
#include "Negocio/Almacen/Almacen.h"
#include "Negocio/Apariencia.h"
#include "Negocio/ZunarFacade/ZunarFacade.h"
#include "Pantallas/Dialogos/VistaDeDialogo.h"
#include "Pantallas/Hojas/VistaDeHoja.h"
#include "Plataforma/Preferencias.h"
#include "apoyo/Retrato.h"
#include "apoyo/ControladorDePrueba.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QRegularExpression>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace zunar {
namespace {

// The words every label of the view shows; an identifier ("guardarPreset", "Privacy_Microphone")
// is one word with a capital after a small letter, or an underscore.
QStringList rotulos(const QWidget& vista) {
    QStringList r;
    for (const QLabel* l : vista.findChildren<QLabel*>()) r << l->text();
    return r;
}

bool pareceIdentificador(const QString& texto) {
    static const QRegularExpression id(QStringLiteral("[a-z][A-Z]|_"));
    return id.match(texto).hasMatch();
}

class Capas : public pruebas::ConControlador<> {
protected:
    void SetUp() override { abrirControlador("capas.json", Controlador::delPrograma); }
};

TEST_F(Capas, CadaHojaMuestraSuTitulo) {
    using T = Hoja::Cual::Tipo;
    for (int i = 0; i <= static_cast<int>(T::nombrarMedicion); ++i) {
        const Hoja::Cual cual = Hoja::Cual::de(static_cast<T>(i));
        VistaDeHoja hoja(cual, *facade, [] {}, [] {});
        SCOPED_TRACE(i);
        EXPECT_FALSE(VistaDeHoja::nombre(cual).isEmpty());
        ASSERT_TRUE(rotulos(hoja).contains(VistaDeHoja::nombre(cual)));
        for (const QString& r : rotulos(hoja)) EXPECT_FALSE(pareceIdentificador(r)) << r.toStdString();
    }
    VistaDeHoja guardar(Hoja::Cual::de(T::guardarPreset), *facade, [] {}, [] {});
    EXPECT_EQ(VistaDeHoja::nombre(guardar.cual()), "Guardar preset");
    pruebas::retratar(guardar, QStringLiteral("hoja-guardarPreset"));
}

TEST_F(Capas, CadaDialogoMuestraSuTituloEnPalabras) {
    using C = Dialogo::Cual;
    for (int i = 0; i <= static_cast<int>(C::presencia); ++i) {
        for (auto panel : {Permisos::Panel::audio, Permisos::Panel::microfono, Permisos::Panel::accesibilidad}) {
            VistaDeDialogo dialogo(static_cast<C>(i), panel, [] {}, [] {}, facade.get());
            SCOPED_TRACE(i);
            const QString titulo = VistaDeDialogo::modelo(dialogo.cual()).titulo;
            EXPECT_FALSE(titulo.isEmpty());
            EXPECT_TRUE(rotulos(dialogo).contains(titulo));
            for (const QString& r : rotulos(dialogo)) EXPECT_FALSE(pareceIdentificador(r)) << r.toStdString();
        }
    }
}

}  // namespace
}  // namespace zunar
