#pragma once
#include <QPointF>

#include <string>
#include <vector>

class QWidget;

namespace zunar {

// The window snapshot mode ("--foto" and a path): after a delay, optionally moves a pointer of
// its own over points of our window and clicks them, writes the window to a PNG file and ends the
// process. The pointer events go to our window only; the desktop's pointer is never touched.
class FotoDeVentana {
public:
    // Schedules the snapshot when "--foto" is followed by a path and returns at once; the normal
    // start goes on. Needs the QApplication.
    static void siSePidio();

    // The start delay: the number after the first "--espera", else 6 s with "--conaudio", else 2.5 s.
    static double espera(const std::vector<std::string>& argumentos);
    // The points of "--raton": pieces split at ";", numbers at ","; a piece counts only with
    // exactly two numbers.
    static std::vector<QPointF> puntos(const std::string& texto);
    // The candidates are our visible top-level windows wider than 200 px, in the application's
    // order; "--popover" takes the narrowest, else the widest (the earlier one on a tie).
    static QWidget* ventana(const std::vector<std::string>& argumentos);
    // "Clase  980×660 en 470,210" for every visible top-level window.
    static std::vector<std::string> ventanasVisibles();

private:
    static void colocarRaton(const std::vector<std::string>& argumentos, const std::string& destino);
    static void seguir(const std::vector<std::string>& argumentos, const std::string& destino,
                       const std::vector<QPointF>& puntos, std::size_t i);
    static void capturar(const std::vector<std::string>& argumentos, const std::string& destino);
};

}  // namespace zunar
