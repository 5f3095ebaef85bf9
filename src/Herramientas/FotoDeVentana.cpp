// The window snapshot. The pointer is ours alone: moves and clicks are events sent to the widget
// under the point in our own window, as Qt's test events are, so no other program sees them.
#include "Herramientas/FotoDeVentana.h"

#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "Herramientas/Sonda+Interno.h"

namespace zunar {

namespace {

// Compares whole arguments, so an option with text glued to it does not count as present.
bool hayEnLaFoto(const std::vector<std::string>& argumentos, std::string_view opcion) {
    return std::find(argumentos.begin(), argumentos.end(), opcion) != argumentos.end();
}

// Reads the whole text as one finite number: "+3.5" gives 3.5, while "12px", "" and "nan" give
// nothing.
std::optional<double> numeroDeLaFoto(std::string_view texto) {
    // std::from_chars does not accept a leading plus sign, so it is taken off first.
    if (!texto.empty() && texto.front() == '+') texto.remove_prefix(1);
    double x = 0;
    const auto [fin, error] = std::from_chars(texto.data(), texto.data() + texto.size(), x);
    if (texto.empty() || error != std::errc() || fin != texto.data() + texto.size() || !std::isfinite(x))
        return std::nullopt;
    return x;
}

// Splits without copying: the pieces are views into `texto`, which must outlive them. Empty pieces
// are dropped, so "a;;b" gives "a" and "b".
std::vector<std::string_view> partirLaFoto(std::string_view texto, char separador) {
    std::vector<std::string_view> partes;
    std::size_t desde = 0;
    while (desde <= texto.size()) {
        // With no separator left, find returns npos and the minimum turns it into the end of the
        // text. `desde` then becomes size + 1, which ends the loop.
        const std::size_t fin = std::min(texto.find(separador, desde), texto.size());
        if (fin > desde) partes.push_back(texto.substr(desde, fin - desde));
        desde = fin + 1;
    }
    return partes;
}

std::vector<QWidget*> candidatasDeLaFoto() {
    std::vector<QWidget*> lista;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->width() > 200) lista.push_back(w);
    return lista;
}

std::string marcoDeLaFoto(const QWidget& w) {
    const QRect r = w.frameGeometry();
    return Sonda::formato("(%.1f, %.1f, %.1f, %.1f)", static_cast<double>(r.x()), static_cast<double>(r.y()),
                          static_cast<double>(r.width()), static_cast<double>(r.height()));
}

// A pointer event for the widget under `enVentana` (window coordinates), sent to it directly.
void mandarEnLaFoto(QWidget& ventana, QPointF enVentana, QEvent::Type tipo) {
    // childAt gives null where no child lies under the point; the window itself then takes the
    // event.
    QWidget* destino = ventana.childAt(enVentana.toPoint());
    if (destino == nullptr) destino = &ventana;
    const QPointF local = destino->mapFrom(&ventana, enVentana);
    const QPointF global = ventana.mapToGlobal(enVentana);
    // Entering has an event class of its own, without buttons, so it is sent before the mouse
    // event is put together.
    if (tipo == QEvent::Enter) {
        QEnterEvent entrada(local, local, global);
        QApplication::sendEvent(destino, &entrada);
        return;
    }
    const bool suelta = tipo == QEvent::MouseButtonRelease;
    // Qt tells apart the button that caused an event and the buttons held after it. A press
    // carries left and left, a release left and none, a move none and none.
    const Qt::MouseButton boton = tipo == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons apretados = tipo == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent evento(tipo, local, local, global, boton, suelta ? Qt::NoButton : apretados, Qt::NoModifier);
    // sendEvent delivers before it returns, so an event on the stack is enough and the widget has
    // already reacted when the next one is sent.
    QApplication::sendEvent(destino, &evento);
}

// Ends the process from inside a timer callback. std::exit does not unwind the stack, so the
// callers' locals are not destroyed.
[[noreturn]] void terminarLaFoto(int estado) {
    std::fflush(stdout);
    std::fflush(stderr);
    std::exit(estado);  // NOLINT(concurrency-mt-unsafe): the snapshot ends the program on the main thread
}

}  // namespace

// A value that does not parse counts as absent: "--espera abc --conaudio" gives 6.0. A negative
// number is returned as it is; siSePidio raises it to zero.
double FotoDeVentana::espera(const std::vector<std::string>& argumentos) {
    const auto it = std::find(argumentos.begin(), argumentos.end(), "--espera");
    if (it != argumentos.end() && std::next(it) != argumentos.end())
        if (const auto n = numeroDeLaFoto(*std::next(it))) return *n;
    return hayEnLaFoto(argumentos, "--conaudio") ? 6.0 : 2.5;
}

// Parts that are not numbers are dropped before counting. "10,20;30;40,50" gives (10,20) and
// (40,50), since "30" leaves one number.
std::vector<QPointF> FotoDeVentana::puntos(const std::string& texto) {
    std::vector<QPointF> lista;
    for (const auto pieza : partirLaFoto(texto, ';')) {
        std::vector<double> numeros;
        for (const auto parte : partirLaFoto(pieza, ','))
            if (const auto n = numeroDeLaFoto(parte)) numeros.push_back(*n);
        if (numeros.size() == 2) lista.emplace_back(numeros[0], numeros[1]);
    }
    return lista;
}

// Returns null when there is no candidate. The strict comparisons keep the earlier window when
// widths are equal.
QWidget* FotoDeVentana::ventana(const std::vector<std::string>& argumentos) {
    const bool estrecha = hayEnLaFoto(argumentos, "--popover");
    QWidget* elegida = nullptr;
    for (QWidget* w : candidatasDeLaFoto()) {
        if (elegida == nullptr || (estrecha ? w->width() < elegida->width() : w->width() > elegida->width()))
            elegida = w;
    }
    return elegida;
}

// Unlike `ventana`, this sets no minimum width, so small popups are listed too.
std::vector<std::string> FotoDeVentana::ventanasVisibles() {
    std::vector<std::string> lineas;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible()) continue;
        std::string clase = w->metaObject()->className();
        // Keeps what follows the last "::", so "zunar::Popover" is shown as "Popover".
        if (const auto dos = clase.rfind("::"); dos != std::string::npos) clase = clase.substr(dos + 2);
        const QRect r = w->frameGeometry();
        lineas.push_back(clase + "  " + std::to_string(r.width()) + "×" + std::to_string(r.height()) + " en " +
                         std::to_string(r.x()) + "," + std::to_string(r.y()));
    }
    return lineas;
}

void FotoDeVentana::siSePidio() {
    const auto argumentos = Sonda::argumentos();
    const auto it = std::find(argumentos.begin(), argumentos.end(), "--foto");
    if (it == argumentos.end() || std::next(it) == argumentos.end()) return;
    // Made absolute now, so a later change of the working directory does not move the output.
    const std::string destino = QDir::current().absoluteFilePath(QString::fromStdString(*std::next(it))).toStdString();
    // Seconds to whole milliseconds: 2.5 gives 2500, and a negative delay gives 0.
    const int ms = static_cast<int>(std::lround(std::max(0.0, espera(argumentos)) * 1000));
    // The lambda holds copies because this function returns long before the timer fires. With the
    // application as context object, the call is dropped if the application goes first.
    QTimer::singleShot(ms, QCoreApplication::instance(), [argumentos, destino] { colocarRaton(argumentos, destino); });
}

// Without the option, a window or a readable point there is nothing to move, and each of those
// cases goes straight to the capture.
void FotoDeVentana::colocarRaton(const std::vector<std::string>& argumentos, const std::string& destino) {
    const auto it = std::find(argumentos.begin(), argumentos.end(), "--raton");
    if (it == argumentos.end() || std::next(it) == argumentos.end()) return capturar(argumentos, destino);
    QWidget* w = ventana(argumentos);
    if (w == nullptr) return capturar(argumentos, destino);
    const auto lista = puntos(*std::next(it));
    if (lista.empty()) return capturar(argumentos, destino);
    if (hayEnLaFoto(argumentos, "--activa")) w->activateWindow();
    // Lets the event loop run for 400 ms before the first point, so that an activation can take
    // effect.
    QTimer::singleShot(400, QCoreApplication::instance(),
                       [argumentos, destino, lista] { seguir(argumentos, destino, lista, 0); });
}

// Handles point `i` and schedules itself for the next one. A plain loop would block the event
// loop, and the window could not repaint or open anything between points. An index past the end
// leads to the capture.
void FotoDeVentana::seguir(const std::vector<std::string>& argumentos, const std::string& destino,
                           const std::vector<QPointF>& lista, std::size_t i) {
    if (i >= lista.size()) {
        QTimer::singleShot(400, QCoreApplication::instance(), [argumentos, destino] {
            if (hayEnLaFoto(argumentos, "--clic"))
                for (const auto& l : ventanasVisibles()) Sonda::decir("  " + l);
            capturar(argumentos, destino);
        });
        return;
    }
    const QPointF p = lista[i];
    // Looked up again at each point, because an earlier click may have closed the window or opened
    // another that now fits better.
    QWidget* w = ventana(argumentos);
    if (w != nullptr) {
        // Entering comes before moving, the order in which a real pointer reaches a widget. With
        // three points and no "--clic", the first two are also clicked and the third is only
        // hovered.
        mandarEnLaFoto(*w, p, QEvent::Enter);
        mandarEnLaFoto(*w, p, QEvent::MouseMove);
        Sonda::decir("ratón en " + std::to_string(static_cast<long long>(p.x())) + "," +
                     std::to_string(static_cast<long long>(p.y())) + " de la ventana " + marcoDeLaFoto(*w));
        // The last point is only hovered, unless every point is to be clicked.
        if (hayEnLaFoto(argumentos, "--clic") || i + 1 < lista.size()) {
            // The press may close the window.
            const QPointer<QWidget> sigue(w);
            mandarEnLaFoto(*w, p, QEvent::MouseButtonPress);
            // The release is looked up again under the same point, so it may reach another widget
            // if the press changed the layout.
            if (sigue) mandarEnLaFoto(*sigue, p, QEvent::MouseButtonRelease);
        }
    }
    // 600 ms for the window to react before the next point; after the last one 0, as the final
    // call adds its own 400 ms.
    QTimer::singleShot(i + 1 < lista.size() ? 600 : 0, QCoreApplication::instance(),
                       [argumentos, destino, lista, i] { seguir(argumentos, destino, lista, i + 1); });
}

// The last step of each route through the snapshot; it ends the process with status 0 once the
// file is written, else 1.
void FotoDeVentana::capturar(const std::vector<std::string>& argumentos, const std::string& destino) {
    QWidget* w = ventana(argumentos);
    if (w == nullptr) {
        Sonda::decir("sin ventana que fotografiar");
        // Does not return, so `w` is not null from here on.
        terminarLaFoto(1);
    }
    const QPixmap foto = w->grab();
    if (foto.isNull()) terminarLaFoto(1);
    // The format is given by name, so the file is a PNG whatever extension the path has.
    if (!foto.save(QString::fromStdString(destino), "PNG")) {
        std::fprintf(stderr, "no se pudo escribir %s\n", Sonda::limpio(destino).c_str());
        terminarLaFoto(1);
    }
    Sonda::decir("  ojo: la foto sale de la ventana misma: la sombra que pone el gestor de ventanas no sale.");
    // The pixmap counts device pixels. Dividing by the ratio gives the window's own units: 1960
    // pixels at ratio 2 print as 980.
    const double escala = foto.devicePixelRatio() > 0 ? foto.devicePixelRatio() : 1.0;
    Sonda::decir("foto " + std::to_string(std::lround(foto.width() / escala)) + "×" +
                 std::to_string(std::lround(foto.height() / escala)) + " → " + destino);
    const QRect marco = w->frameGeometry();
    Sonda::decir("ventana " + std::to_string(marco.width()) + "×" + std::to_string(marco.height()) + " · contenido " +
                 std::to_string(w->contentsRect().height()) + " de alto");
    terminarLaFoto(0);
}

}  // namespace zunar
