#pragma once
#include "Dominio/Perfil.h"
#include "Negocio/Navegacion.h"
#include "Pantallas/Comun/Menus/MenuFlotante.h"
#include "Pantallas/Graficas/GraficaDeBandas.h"

#include <QPointer>
#include <QRectF>
#include <QShortcut>
#include <QWidget>

#include <functional>
#include <map>
#include <vector>

namespace zunar {

class ZunarFacade;

// The main window's middle form: the profile in use with its reason, save and compare; the compact
// band graph; the output, the volume, the room figure and a row of profile chips.
class ConsolaChica : public QWidget {
public:
    using AbrirMenu = std::function<void(Menu::Cual, const QRectF&, ZunarFacade&, MenuFlotante::Lado, bool)>;

    explicit ConsolaChica(ZunarFacade& facade, QWidget* padre = nullptr);
    ConsolaChica(ZunarFacade& facade, AbrirMenu abridor, QWidget* padre = nullptr);

    // How many chips of `perfiles` fit in `ancho`, 46 kept for the overflow chip while some of
    // the `total` would stay hidden; `medir` gives a name's width (the chip face by default).
    static int cuantasCaben(const std::vector<Perfil>& perfiles, double ancho, int total);
    static int cuantasCaben(const std::vector<Perfil>& perfiles, double ancho, int total,
                            const std::function<double(const QString&)>& medir);
    static QFont fuenteDeFicha();
    // "63 %" for 0.625: halves away from zero.
    static QString textoDeVolumen(double volumen);
    static constexpr double kReserva = 46;
    static constexpr int kAltoMinimoDeLaGrafica = 80;

    const std::map<QString, QRectF>& anclas() const { return anclas_; }
    void fijarAncla(const QString& clave, const QRectF& r) { anclas_[clave] = r; }
    // Opens a menu beside the anchor of that key; nothing without it.
    void abrirMenu(Menu::Cual cual, const QString& clave);
    GraficaDeBandas::Campos camposDeBandas();
    GraficaDeBandas* grafica() const { return grafica_; }
    QShortcut* teclaDeBusqueda() const { return buscar_; }

private:
    void construirCabecera();
    void construirPie();
    void llenarFichas();
    void ancla(QWidget* control, const QString& clave);

    ZunarFacade& facade_;
    AbrirMenu abrirMenu_;
    std::map<QString, QRectF> anclas_;
    QPointer<QWidget> cabecera_;
    QPointer<QWidget> pie_;
    QPointer<QWidget> fichas_;
    GraficaDeBandas* grafica_ = nullptr;
    QShortcut* buscar_ = nullptr;
};

}  // namespace zunar
