#pragma once
// A private desktop for tests that use the built program as a person would: Xvfb with its screen
// readable as a picture, a window manager, optionally a tray, and the pointer and keys driven
// with xdotool (a press and its release as separate events, some milliseconds apart).
#include "apoyo/Esperas.h"
#include "apoyo/ServidorX.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace zunar::pruebas {

class EscritorioEnX {
public:
    // `tamano` as "1920x1080"; `conBandeja` starts a tray at the top right. `guarda`: how long each
    // part of the desktop (the manager's check, its first window shown, the tray) may take to come.
    explicit EscritorioEnX(const QString& tamano = QStringLiteral("1920x1080"), bool conBandeja = false,
                           std::chrono::milliseconds guarda = std::chrono::seconds(30))
        : x(tamano + QStringLiteral("x24"), {QStringLiteral("-fbdir"), fb_.path()}) {
        for (const char* programa : {"Xvfb", "xwininfo", "xdotool", "openbox", "xprop", "xmessage"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(programa)).isEmpty())
                falta_ = QString::fromLatin1(programa);
        if (conBandeja && QStandardPaths::findExecutable(QStringLiteral("trayer")).isEmpty())
            falta_ = QStringLiteral("trayer");
        sinPrograma_ = !falta_.isEmpty();
        // Installed but not started: no reason to skip.
        if (falta_.isEmpty() && x.nombre.isEmpty()) falta_ = QStringLiteral("Xvfb");
        if (!falta_.isEmpty()) return;
        // The manager reads its settings from the system's folders, which the tests otherwise hide.
        auto deGestor = x.entorno();
        deGestor.insert(QStringLiteral("XDG_CONFIG_DIRS"), QStringLiteral("/etc/xdg"));
        deGestor.insert(QStringLiteral("XDG_DATA_DIRS"), QStringLiteral("/usr/local/share:/usr/share"));
        lanzar(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")}, deGestor);
        if (!esperarEventos(
                [&] {
                    return leerX(QStringLiteral("xprop"),
                                 {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                        .contains(QStringLiteral("window id"));
                },
                guarda)) {
            falta_ = QStringLiteral("el gestor de ventanas (no puso _NET_SUPPORTING_WM_CHECK)");
            return;
        }
        if (!muestraUnaVentana(guarda)) {
            falta_ = QStringLiteral(
                "el gestor de ventanas (puso _NET_SUPPORTING_WM_CHECK pero no muestra una ventana "
                "nueva en su marco)");
            return;
        }
        if (!conBandeja) return;
        lanzar(QStringLiteral("trayer"),
               {QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--align"), QStringLiteral("right"),
                QStringLiteral("--widthtype"), QStringLiteral("pixel"), QStringLiteral("--width"),
                QStringLiteral("200"), QStringLiteral("--height"), QStringLiteral("32")});
        if (!esperarEventos([&] { return !x.ventanas(QStringLiteral("panel")).isEmpty(); }, guarda))
            falta_ = QStringLiteral("la bandeja (trayer no mostró su panel)");
    }
    ~EscritorioEnX() {
        for (auto it = procesos_.rbegin(); it != procesos_.rend(); ++it) ServidorX::terminar(**it);
    }
    EscritorioEnX(const EscritorioEnX&) = delete;
    EscritorioEnX& operator=(const EscritorioEnX&) = delete;

    // What is missing for the desktop, empty when it is ready; `sinPrograma`: a program is not
    // installed (a reason to skip), else one did not start.
    const QString& falta() const { return falta_; }
    bool sinPrograma() const { return sinPrograma_; }

    // The screen as it is now, or only its part `parte`: only that part's rows are read (the
    // whole screen is 8 MB, and waits look at a part many times).
    QImage captura(const QRect& parte = {}) const {
        QFile fb(fb_.path() + QStringLiteral("/Xvfb_screen0"));
        if (!fb.open(QIODevice::ReadOnly)) return {};
        const QByteArray h = fb.read(80);
        auto campo = [&](int i) {
            quint32 v = 0;
            if (h.size() >= 4 * (i + 1)) std::memcpy(&v, h.constData() + 4 * i, 4);
            return static_cast<int>(qFromBigEndian(v));
        };
        // An XWD dump: header (its size first), the colour map (12 bytes a colour), the pixels.
        const int cabecera = campo(0), ancho = campo(4), alto = campo(5), bits = campo(11), linea = campo(12);
        const int colores = campo(19);
        const qint64 inicio = static_cast<qint64>(cabecera) + 12 * static_cast<qint64>(colores);
        if (bits != 32 || ancho <= 0 || alto <= 0 || linea < ancho * 4 ||
            fb.size() < inicio + static_cast<qint64>(linea) * alto)
            return {};
        const QRect pantalla(0, 0, ancho, alto);
        // A part reaching past the screen is cut from the whole one, as QImage::copy pads it.
        if (!parte.isNull() && !pantalla.contains(parte)) return captura().copy(parte);
        const QRect r = parte.isNull() ? pantalla : parte;
        if (!fb.seek(inicio + static_cast<qint64>(linea) * r.top())) return {};
        const QByteArray filas = fb.read(static_cast<qint64>(linea) * r.height());
        if (filas.size() < static_cast<qint64>(linea) * r.height()) return {};
        QImage imagen(r.size(), QImage::Format_RGB32);
        for (int y = 0; y < r.height(); ++y)
            std::memcpy(imagen.scanLine(y), filas.constData() + static_cast<qsizetype>(y) * linea + 4 * r.left(),
                        static_cast<std::size_t>(r.width()) * 4);
        return imagen;
    }
    // A part of the screen once it has stopped changing (animations over). Over live content (the
    // spectrum behind a control) a pixel whose grey moves by at most `tono` counts as still: without
    // it such a part never holds still and every call would last the whole guard time.
    QImage quieta(const QRect& parte, std::chrono::milliseconds guarda = std::chrono::seconds(5), int tono = 0) const {
        QImage antes = captura(parte), ahora;
        esperarEventos(
            [&] {
                esperarEventos([] { return false; }, std::chrono::milliseconds(120));
                ahora = captura(parte);
                const bool igual = tono == 0 ? ahora == antes : parecidas(ahora, antes, tono);
                antes = ahora;
                return igual;
            },
            guarda);
        return ahora;
    }
    // Same size, and no pixel's grey apart by more than `tono`.
    static bool parecidas(const QImage& a, const QImage& b, int tono) {
        if (a.size() != b.size()) return false;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > tono) return false;
        return true;
    }

    // A left click at a point of the screen: the press, `entre` later the release.
    bool clic(QPoint donde, std::chrono::milliseconds entre, int boton = 1) const {
        const QString b = QString::number(boton);
        return x.correr(QStringLiteral("xdotool"),
                        {QStringLiteral("mousemove"), QString::number(donde.x()), QString::number(donde.y()),
                         QStringLiteral("sleep"), QStringLiteral("0.05"), QStringLiteral("mousedown"), b,
                         QStringLiteral("sleep"), QString::number(entre.count() / 1000.0, 'f', 3),
                         QStringLiteral("mouseup"), b});
    }
    bool mover(QPoint donde) const {
        return x.correr(QStringLiteral("xdotool"),
                        {QStringLiteral("mousemove"), QString::number(donde.x()), QString::number(donde.y())});
    }
    // Keys as xdotool names them ("ctrl+k", "Escape", "Down"), to the window that has the focus.
    bool teclas(const QStringList& nombres) const {
        return x.correr(QStringLiteral("xdotool"), QStringList{QStringLiteral("key"), QStringLiteral("--delay"),
                                                               QStringLiteral("60")} +
                                                       nombres);
    }
    bool escribir(const QString& texto) const {
        return x.correr(QStringLiteral("xdotool"),
                        {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), texto});
    }
    // The name of the active window, empty when none.
    QString activa() const {
        return leerX(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow"), QStringLiteral("getwindowname")})
            .trimmed();
    }
    // The program's windows (titled "Zunar") other than the tray's icon, in root coordinates.
    QList<QRect> ventanasDeZunar() const {
        QList<QRect> r;
        for (const QRect& v : x.ventanas(QStringLiteral("Zunar")))
            if (v.width() >= 64 || v.height() >= 64) r << v;
        return r;
    }
    // What an X client prints, asked again when another window going away ended it (ServidorX::leer).
    QString leerX(const QString& programa, const QStringList& argumentos) const { return x.leer(programa, argumentos); }

private:
    QTemporaryDir fb_;

public:
    ServidorX x;

private:
    void lanzar(const QString& programa, const QStringList& argumentos, const QProcessEnvironment& entorno = {}) {
        auto p = std::make_unique<QProcess>();
        x.preparar(*p, entorno);
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(programa, argumentos);
        p->waitForStarted();
        procesos_.push_back(std::move(p));
    }

    void terminarElUltimo() {
        ServidorX::terminar(*procesos_.back());
        procesos_.pop_back();
    }

    // openbox sets its check as soon as it holds the screen, before it reads its settings and
    // theme. A window mapped meanwhile can stay in the queue it has already read, unmapped until
    // some other event reaches it (for minutes, on a loaded machine), so the check alone does not
    // say a client's window will show. Ready once a window of ours shows in the manager's frame; a
    // property changed on the root window between looks is such an event. The window goes before
    // the test starts.
    bool muestraUnaVentana(std::chrono::milliseconds guarda) {
        const QString sonda = QStringLiteral("zunar-sonda-del-gestor");
        lanzar(QStringLiteral("xmessage"), {QStringLiteral("-name"), sonda, sonda});
        // "Parent window id" is the frame's once the manager has taken the window, the root's before.
        const QRegularExpression enLaRaiz(QStringLiteral("Parent window id: 0x[0-9a-f]+ \\(the root window\\)"));
        const bool mostrada = esperarEventos(
            [&] {
                const QString w =
                    leerX(QStringLiteral("xwininfo"),
                          {QStringLiteral("-name"), sonda, QStringLiteral("-children"), QStringLiteral("-stats")});
                if (w.contains(QStringLiteral("IsViewable")) && !w.contains(enLaRaiz)) return true;
                x.correr(QStringLiteral("xprop"),
                         {QStringLiteral("-root"), QStringLiteral("-f"), QStringLiteral("_ZUNAR_DESPIERTA"),
                          QStringLiteral("32c"), QStringLiteral("-set"), QStringLiteral("_ZUNAR_DESPIERTA"),
                          QStringLiteral("1")});
                return false;
            },
            guarda);
        terminarElUltimo();
        esperarEventos([&] { return leerX(QStringLiteral("xwininfo"), {QStringLiteral("-name"), sonda}).isEmpty(); });
        return mostrada;
    }

    QString falta_;
    bool sinPrograma_ = false;
    std::vector<std::unique_ptr<QProcess>> procesos_;
};

}  // namespace zunar::pruebas
