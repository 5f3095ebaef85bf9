#pragma once
#include "Pantallas/Reglas/ModeloDeReglas.h"
#include "Plataforma/Reloj.h"

#include <QLabel>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

class QHBoxLayout;

namespace zunar {

class Acciones;
class CurvaDeLaLlamada;
class DesplazadorDeTira;
class ZunarFacade;

// The rules tab: one card (header, base of each output, the rule list, footer) and, when the row
// is wide enough, the rail beside it. It paints what ModeloDeReglas builds from the store, the
// controller and what plays now, rebuilt on every change and on its one-second tick; every write
// goes through the screen actions.
class SeccionReglas : public QWidget {
public:
    static constexpr const char* kRegla1Abierta = "zunar.regla1Abierta";
    static constexpr const char* kBaseAbierta = "zunar.baseAbierta";

    // The program's form: the controller's actions, what its coordinator plays.
    SeccionReglas(ZunarFacade& facade, double canaleta, QWidget* padre = nullptr);
    // Given actions and live state (tests).
    SeccionReglas(ZunarFacade& facade, double canaleta, Acciones& acciones,
                  std::function<ModeloDeReglas::Vivo()> vivo, QWidget* padre = nullptr);
    ~SeccionReglas() override;

    double canaleta() const { return canaleta_; }
    // The two fold preferences, true when never written.
    static bool regla1Abierta();
    static bool baseAbierta();

    // ---- State the tests read ----
    int latido() const { return latido_; }
    double anchoDeLaSeccion() const { return anchoDeLaSeccion_; }
    bool hayRiel() const;
    const std::optional<std::string>& desplegable() const { return desplegable_; }
    const std::optional<ModeloDeReglas::Arrastre>& arrastre() const { return arrastre_; }
    const std::map<QString, QRectF>& anclas() const { return anclas_; }
    void fijarAncla(const QString& clave, const QRectF& r) { anclas_[clave] = r; }
    ModeloDeReglas::Vivo vivo() const;
    std::optional<ReglasDeCambio::Decision> decision() const;
    QWidget* tarjeta() const { return tarjeta_; }
    QWidget* riel() const { return riel_; }
    QWidget* burbuja() const { return burbuja_; }
    // The row of that id ("llamada", "noche" or a group key), while built.
    QWidget* fila(const std::string& id) const;

    // ---- What the controls do ----
    void abrirMenuDeBase(const std::string& idDeFila);
    void abrirMenuDePerfil(const std::string& clave);
    void poner(Almacen::BaseDeSalida::Modo modo, const std::optional<std::string>& perfilId, const std::string& idDeFila);
    void elegir(const std::string& perfilId, const std::string& clave);
    // A combo pressed: closes its open menu, or opens it.
    void pulsarCombo(const std::string& clave);
    void empezarArrastre(const std::string& clave);
    void arrastrar(double dy);
    void soltar();
    void fijarAyudaEncima(bool encima);
    // The call row's fold, kept in the user defaults.
    void plegarRegla1();
    // The call block's menus: where the meeting plays, and which applications count as meetings.
    void abrirMenuDeSalidaDeReunion();
    void abrirMenuDeReuniones();
    // A meeting application ticked or unticked in its menu.
    void contarComoReunion(const std::string& paquete, bool cuenta);
    // The shortcuts folder, made (owner only) when missing; where it is. Empty when it cannot be made.
    static std::filesystem::path crearCarpetaDeAtajos();
    double anchoDelDetalle() const { return anchoDelDetalle_; }
    // The rail: who decides now, and the what-if case (read only).
    ModeloDeReglas::Controlador controlador() const;
    std::vector<ModeloDeReglas::Traza> trazas() const;
    std::vector<ModeloDeReglas::Condicion> condiciones() const;
    bool encendida(const ModeloDeReglas::Condicion& condicion) const;
    ModeloDeReglas::Veredicto veredicto() const;
    const ModeloDeReglas::Caso& caso() const { return caso_; }
    // A simulator switch flipped: kept for the case only.
    void fijarEnElCaso(const std::string& id, bool encendida);
    QWidget* bloque() const;
    // Rebuilds the body from the store and the clock now (the tick does it every second).
    void refrescar();

protected:
    void resizeEvent(QResizeEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void hideEvent(QHideEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    class Lista;
    void construir();
    void construirCuerpo();
    QWidget* cabecera();
    QWidget* pie();
    QWidget* seccion(const QString& titulo, const QString& subtitulo, const char* pliegue);
    QWidget* filaDeBase(const ModeloDeReglas::BaseVisible& b, bool hayDecision);
    QWidget* notaDeBase();
    QWidget* filaDeRegla(const ModeloDeReglas::Fila& f, int numero);
    QWidget* combo(const std::string& clave, const std::string& perfilId, const std::string& titulo,
                   std::optional<std::vector<double>> curva);
    void filaDeLlamada(bool manda, QHBoxLayout* fila);
    QWidget* bloqueDeLaLlamada();
    QWidget* comboDeSalidaDeReunion();
    void construirRiel();
    QWidget* traza(const ModeloDeReglas::Traza& t);
    QWidget* simulador();
    QWidget* selectorHora(std::int64_t hora, std::function<void(std::int64_t)> elegir);
    void mostrarMenu(const std::string& clave, const ModeloDeReglas::Menu& menu, bool marcaDesplegable,
                     std::function<void(const ModeloDeReglas::FilaDeMenu&)> accion);
    void escribirNoche(const std::function<void(Almacen::HorarioNoche&)>& cambio);
    void colocarBurbuja();
    // A widget's frame on the screen as "x y w h", for the trace.
    static std::string enPantalla(const QWidget* w);
    void latir();

    ZunarFacade& facade_;
    const double canaleta_;
    std::unique_ptr<Acciones> propias_;
    Acciones& acciones_;
    std::function<ModeloDeReglas::Vivo()> vivo_;
    // The one scroller of the tab's long menu lists.
    std::unique_ptr<DesplazadorDeTira> desplazadorDelMenu_;

    std::optional<std::string> desplegable_;
    double anchoDeLaSeccion_ = 0;
    double anchoDelDetalle_ = 0;
    std::map<QString, QRectF> anclas_;
    bool ayudaEncima_ = false;
    std::optional<ModeloDeReglas::Arrastre> arrastre_;
    int latido_ = 0;
    Reloj::Id reloj_ = 0;
    QString firma_;
    ModeloDeReglas::Caso caso_;
    QString firmaDelRiel_;
    std::optional<double> presionEnY_;
    std::string asaPresionada_;

    QWidget* tarjeta_ = nullptr;
    QWidget* riel_ = nullptr;
    QWidget* contenidoDelRiel_ = nullptr;
    QPointer<QWidget> cuerpoDelRiel_;
    QWidget* marcoDelCuerpo_ = nullptr;
    QPointer<QWidget> cuerpo_;
    QPointer<QWidget> ayuda_;
    Lista* lista_ = nullptr;
    QWidget* burbuja_ = nullptr;
    QLabel* resumen_ = nullptr;
    std::map<std::string, QPointer<QWidget>> filas_;
    QPointer<CurvaDeLaLlamada> curvaDeLaLlamada_;
};

}  // namespace zunar
