// What the settings pages write survives a restart of the store, and one damaged value falls back
// to its default while the others are kept.
#include "Negocio/Almacen/AlmacenDePrueba.h"

namespace zunar::pruebas {
namespace {

// Checks that twelve settings come back from disk through a store that never saw them set, and
// that damage to one key stays with that key. The class holds both halves: one method changes and
// saves the settings, the other opens a second store on the same file and turns each value into
// text. The test links them through the file alone, closing each writing store before a reading
// one opens. Comparing maps of text lets a single assertion cover values of different types.
class AjustesPersistentes : public EntornoDeAlmacen {
protected:
    // Everything the settings pages change, away from the defaults.
    void cambiarTodo(Almacen& a) {
        a.fijarCruceMs(400);
        a.fijarIdioma(std::string("en"));
        a.fijarSonoridadBaja(0.7);
        a.fijarCrossfeed(0.6);
        a.fijarCrossfeedSoloAudifonos(false);
        a.fijarIconoDeBarra("perfil");
        a.fijarAvisoAlCambiar(false);
        a.fijarTeclasDeVolumen(false);
        a.fijarAtajos({{"encender", Almacen::AtajoGuardado{96, 0}}});
        a.apariencia().fijarMuestra(4);
        a.apariencia().fijarTema(Apariencia::Tema::oscuro);
        a.apariencia().fijarCordillera(Apariencia::Cordillera::apagada);
        // Saves after the last change, so the document on disk also holds the three values that
        // went through apariencia().
        a.guardar();
    }
    // The value of every one of them, as text, in a fresh store on the same file.
    std::map<std::string, std::string> leido() {
        // A new Apariencia starts from its own defaults, so a 4 read from it can only have come
        // from the file by way of the store built below.
        Apariencia otra;
        Almacen a(*baul, otra);
        // Looks before it reads, since at() throws on a missing key; "-" stands for no stored
        // shortcut. Only the key code is compared, not the modifiers.
        const auto atajo = a.atajos().contains("encender") ? std::to_string(a.atajos().at("encender").codigo) : "-";
        return {{"cruceMs", std::to_string(a.cruceMs())},
                {"idioma", a.idioma().value_or("-")},
                {"sonoridadBaja", std::to_string(a.sonoridadBaja())},
                {"crossfeed", std::to_string(a.crossfeed())},
                {"crossfeedSoloAudifonos", std::to_string(a.crossfeedSoloAudifonos())},
                {"iconoDeBarra", a.iconoDeBarra()},
                {"avisoAlCambiar", std::to_string(a.avisoAlCambiar())},
                {"teclasDeVolumen", std::to_string(a.teclasDeVolumen())},
                {"atajos", atajo},
                {"muestra", std::to_string(otra.muestra())},
                {"tema", Apariencia::crudo(otra.tema())},
                {"cordillera", Apariencia::crudo(otra.cordillera())}};
    }
};

TEST_F(AjustesPersistentes, TodoSobreviveAlReinicioYUnValorDanadoVuelveAlDeOmision) {
    {
        auto a = abrir();
        cambiarTodo(*a);
    }
    const auto bien = leido();
    const std::map<std::string, std::string> esperado{{"cruceMs", "400"},
                                                      {"idioma", "en"},
                                                      {"sonoridadBaja", std::to_string(0.7)},
                                                      {"crossfeed", std::to_string(0.6)},
                                                      {"crossfeedSoloAudifonos", "0"},
                                                      {"iconoDeBarra", "perfil"},
                                                      {"avisoAlCambiar", "0"},
                                                      {"teclasDeVolumen", "0"},
                                                      {"atajos", "96"},
                                                      {"muestra", "4"},
                                                      {"tema", "oscuro"},
                                                      {"cordillera", "apagada"}};
    EXPECT_EQ(bien, esperado);

    // One key at a time given a value of another type: that one reads its default, the rest stay.
    const std::map<std::string, std::string> porOmision{{"cruceMs", "200"},
                                                        {"idioma", "-"},
                                                        {"sonoridadBaja", std::to_string(0.0)},
                                                        {"crossfeed", std::to_string(0.0)},
                                                        {"crossfeedSoloAudifonos", "1"},
                                                        {"iconoDeBarra", "marca"},
                                                        {"avisoAlCambiar", "1"},
                                                        {"teclasDeVolumen", "1"},
                                                        {"atajos", "-"},
                                                        {"muestra", "0"},
                                                        {"tema", "sistema"},
                                                        {"cordillera", "viva"}};
    for (const auto& [clave, defecto] : porOmision) {
        SCOPED_TRACE(clave);
        {
            // The previous round left its damaged key in the file, so all twelve values are set
            // again. Without this the damage would pile up and the whole-map comparison would fail
            // from the second round on.
            auto a = abrir();
            cambiarTodo(*a);
        }
        Json d = documentoGuardado();
        // Checked first because d[clave] below would add a missing key, and a misspelt or renamed
        // one would then look like damage that was handled.
        ASSERT_TRUE(d.contains(clave)) << d.dump();
        // An array fits none of the twelve, which are stored as numbers, booleans, strings or, for
        // atajos, an object.
        d[clave] = Json::array({"roto"});
        guardarDocumento(d);
        auto tras = leido();
        EXPECT_EQ(tras[clave], defecto);
        // Puts the good value back once the default is confirmed, so that one comparison shows the
        // other eleven unchanged.
        tras[clave] = esperado.at(clave);
        EXPECT_EQ(tras, esperado);
    }
}

}  // namespace
}  // namespace zunar::pruebas
