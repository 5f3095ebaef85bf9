#pragma once
#include <QObject>
#include <QStringList>

#include <iosfwd>
#include <memory>
#include <vector>

#include "Plataforma/LineaDeOrdenes.h"
#include "Plataforma/Reloj.h"

class QFileSystemWatcher;

namespace zunar {

class VentanaDeWidget;

// The widget program: its windows, stacked at the top right unless moved before, and the timeline
// that feeds them, rebuilt at start, 900 s after each build, on `estadoCambiado` and, without a
// session bus, when "estado.json" changes.
class ProgramaDeWidgets : public QObject {
    Q_OBJECT
public:
    static constexpr int kSeparacion = 16;
    static constexpr const char* kSuiteDeLugares = "com.zunar.mac.widgets";

    // The kinds named (all four when none); false with a message for a kind it does not offer.
    bool preparar(const QStringList& kinds, std::ostream& errores);
    ~ProgramaDeWidgets() override;

    // Reads the state and shows it in every window.
    void recargar();
    const std::vector<VentanaDeWidget*>& ventanas() const { return ventanas_; }

    // `--intento NAME ARGS…`: runs one intent and returns the exit code (0, or 2 with a usage line
    // on `errores` for a malformed call, which writes nothing).
    static int intentoDeLinea(const QStringList& argumentos, std::ostream& errores);
    static const char* const kUso;
    // The program's command line, checked before the QApplication is made.
    static const LineaDeOrdenes& linea();

private slots:
    void alCambiarElEstado();

private:
    void colocar();

    std::vector<VentanaDeWidget*> ventanas_;
    Reloj::Id recarga_ = 0;
    bool enElBus_ = false;
    QFileSystemWatcher* vigia_ = nullptr;
};

}  // namespace zunar
