#pragma once
#include <QObject>
#include <QString>

#include <memory>
#include <set>
#include <vector>

#include "Plataforma/FuenteDeTeclas.h"

class QSocketNotifier;

namespace zunar {

// Keys on X11: passive grabs on the root window through a display connection of its own (also
// with Caps Lock and Num Lock held), and an application event filter for the program's windows.
// Without a display it grabs nothing and says so through puedeTomar().
class FuenteDeTeclasX11 : public FuenteDeTeclas {
    Q_OBJECT
public:
    // Opens the display named (empty: $DISPLAY).
    explicit FuenteDeTeclasX11(const QString& pantalla = {});
    ~FuenteDeTeclasX11() override;

    bool puedeTomar() const override;
    void tomarAtajos(std::vector<Combinacion> combinaciones) override;
    bool tomarVolumen(bool tomar) override;
    void ponerFiltroLocal(FiltroDeTeclas* filtro) override;

    // X modifier masks of the stored bits, and back (Caps Lock and Num Lock included).
    static unsigned int aX(std::uint64_t modificadores);
    static std::uint64_t desdeX(unsigned int estado);

    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    struct Agarre {
        unsigned int keycode;
        unsigned int mascara;
        friend auto operator<=>(const Agarre&, const Agarre&) = default;
    };
    // Grabs the set with every lock variant; false when any grab was refused.
    bool agarrar(const std::set<Agarre>& nuevos, std::set<Agarre>& actuales);
    void leer();

    struct Impl;
    std::unique_ptr<Impl> impl_;
    FiltroDeTeclas* filtro_ = nullptr;
};

}  // namespace zunar
