#pragma once
#include "Dominio/Icono.h"
#include "Negocio/Aviso.h"
#include "SistemaDeDiseno/EqBoton.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace zunar {

// The floating notice's card: a mark, a title with its badge, a detail and one button, 380 wide.
// The kind decides the mark, the button, the default badge and how many lines the detail takes;
// built without texts, each kind shows its design sample.
class TarjetaDeAviso : public QWidget {
public:
    static constexpr int ancho = 380;

    struct Modelo {
        enum class Marca { iconoDeApp, curva, tesela };
        Marca marca = Marca::tesela;
        std::vector<double> curva;  // the two call kinds
        Icono tesela = Icono::info;
        bool acentuada = false;
        QString titulo;
        QString detalle;
        int lineasDelDetalle = 1;
        QString insignia;
        QString boton;
        std::optional<Icono> iconoDelBoton;
        EqBoton::Estilo estilo = EqBoton::Estilo::normal;
    };
    static Modelo modelo(const Aviso::Cual& cual, const std::optional<QString>& insignia,
                         const std::optional<QString>& titulo, const std::optional<QString>& detalle);

    // The sample names of the design texts.
    static QString musicaDeMuestra() { return QStringLiteral("Spotify"); }
    static QString reunionDeMuestra() { return QStringLiteral("Zoom"); }
    static QString altavozDeMuestra() { return QStringLiteral("Bose SoundLink Mini"); }
    static QString audifonosDeMuestra() { return QStringLiteral("Sony WH-1000XM5"); }

    TarjetaDeAviso(const Aviso::Cual& cual, const std::optional<QString>& insignia, const std::optional<QString>& titulo,
                   const std::optional<QString>& detalle, std::function<void()> accion, QWidget* padre = nullptr);
    const Modelo& modeloActual() const { return modelo_; }
    // The lines the detail shows at this width (a long detail cut after the kind's lines).
    QStringList lineasVisibles() const;

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    Modelo modelo_;
};

}  // namespace zunar
