#pragma once
#include "Negocio/Dialogo.h"
#include "Negocio/Navegacion.h"
#include "Pantallas/Autoajuste/SeccionAutoajuste.h"
#include "Pantallas/Comun/ServiciosDelPrograma.h"
#include "SistemaDeDiseno/Color.h"

#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <optional>

namespace zunar {

class AnclaDePantalla;
class MiraLaVentana;
class ZunarFacade;

// The main window's root view: from the window's size one of three forms (the four tabs under the
// full title bar, or the console or the strip under the compact one), the sheet or dialog the
// controller asks for laid over everything, the answers to the permission dialogs and the jumps
// into the auto-adjust tab.
class VentanaPrincipal : public QWidget {
    Q_OBJECT
public:
    enum class Seccion { ecualizador, reglas, volumen, autoajuste };
    static constexpr Seccion kSecciones[] = {Seccion::ecualizador, Seccion::reglas, Seccion::volumen,
                                             Seccion::autoajuste};
    // The tab's title, and its key for the tab: "Ecualizador", "Reglas", "Volumen", "Autoajuste".
    static QString crudo(Seccion s);
    static std::optional<Seccion> seccionDe(const QString& crudo);
    // The title as shown (translated).
    static QString nombre(Seccion s);

    enum class Forma { completa, consola, regleta };
    // By the window frame's size: strictly below 240 high the strip, below 560 high or 860 wide
    // the console, else the complete form.
    static Forma formaPara(QSize marco);


    // The tab label's colour token.
    static Color colorDePestana(Seccion s, Seccion seleccionada, std::optional<Seccion> encima);
    // The compact bar's title: "Zunar" on the strip, "Zunar · " and the profile on the console.
    static QString tituloChico(Forma forma, const QString& nombreVisible);

    // What the layers show.
    enum class Capa { ninguna, hoja, dialogo };

    explicit VentanaPrincipal(ZunarFacade& facade, QWidget* padre = nullptr);
    VentanaPrincipal(ZunarFacade& facade, Seccion seccion, SeccionAutoajuste::Paso pasoDeAutoajuste,
                     int vistaDelEcualizador, double canaleta, ServiciosDelPrograma servicios, QWidget* padre = nullptr);
    ~VentanaPrincipal() override;

    QSize sizeHint() const override;

    ZunarFacade& facade() const { return facade_; }
    Seccion seccion() const { return seccion_; }
    void fijarSeccion(Seccion s);
    Forma forma() const { return forma_; }
    // The form selection for a reported frame size; true when the form changed.
    bool elegirForma(QSize marco);
    std::optional<Seccion> pestanaEncima() const { return pestanaEncima_; }
    void fijarPestanaEncima(std::optional<Seccion> s);
    // The pointer left tab s: the highlight goes only if it is still on s.
    void salirDePestana(Seccion s);
    const QRectF& anclaDeLaSalida() const { return anclaDeLaSalida_; }
    void fijarAnclaDeLaSalida(const QRectF& r) { anclaDeLaSalida_ = r; }
    std::optional<SeccionAutoajuste::Paso> pasoDeEntrada() const { return pasoDeEntrada_; }
    // "normal", or the entry step's name: a change rebuilds the auto-adjust tab.
    QString identidadDelAutoajuste() const;
    Capa capa() const;
    QWidget* cuerpo() const { return cuerpo_; }
    QWidget* barra() const { return barra_; }
    QWidget* capas() const { return capas_; }

    // The continue action of a dialog.
    void atender(Dialogo::Cual cual);
    // Follows the controller's requests to jump into the auto-adjust tab.
    void seguirLosAtajos();
    // The title bar's actions.
    void reintentar();
    void tocarLaSalida();
    void abrirAjustes();

signals:
    void formaCambiada(zunar::VentanaPrincipal::Forma forma);

protected:
    void resizeEvent(QResizeEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    void alCambiar(int campo);
    void construirBarra();
    void construirContenido();
    void construirCapas();
    QWidget* barraDeTitulo();
    QWidget* barraDeTituloChica();
    QWidget* hueco();
    QWidget* pildoraDeFalla(bool conAyuda);
    QWidget* pildoraDeSalida();
    QWidget* botonDeAjustes();

    ZunarFacade& facade_;
    Seccion seccion_;
    SeccionAutoajuste::Paso pasoDeAutoajuste_;
    int vistaDelEcualizador_;
    const double canaleta_;
    Forma forma_ = Forma::completa;
    QRectF anclaDeLaSalida_;
    std::optional<Seccion> pestanaEncima_;
    std::optional<SeccionAutoajuste::Paso> pasoDeEntrada_;
    ServiciosDelPrograma servicios_;
    bool siguiendo_ = false;

    QWidget* pila_;
    QPointer<QWidget> barra_;
    QPointer<QWidget> contenido_;
    // The auto-adjust tab left while its measurement waits or runs, hidden until it comes back.
    QPointer<SeccionAutoajuste> autoajusteEnCurso_;
    QPointer<QWidget> cuerpo_;
    QPointer<QWidget> capas_;
    QPointer<QWidget> abridor_;  // where the focus was when the first sheet or dialog opened
    MiraLaVentana* mira_;
    QPointer<AnclaDePantalla> anclaDeSalida_;
};

}  // namespace zunar
