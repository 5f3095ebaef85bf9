#pragma once
// A published state to show and what to look for in a widget view built from it.
#include <QAbstractButton>
#include <QApplication>
#include <QLayout>
#include <QWidget>

#include <string>
#include <vector>

#include "Compartido/EstadoParaWidgets.h"
#include "Plataforma/Reloj.h"
#include "ZunarWidgets/Texto.h"

namespace zunar::pruebas {

// A fresh state with every field the views read filled.
inline EstadoParaWidgets estadoDeEjemplo() {
    EstadoParaWidgets e;
    e.perfil = "Película";
    e.razon = "Netflix está sonando";
    e.curva = {4, 3, 2, 1, 0, -1, -2, -1, 0, 1, 2, 3, 4};
    e.salida = "Altavoces integrados";
    e.cuartoAhora = 2.26;
    e.cuartoAntes = 7.04;
    e.medidoHace = "Medido hoy · 3 posiciones";
    e.salidasSinMedir = 3;
    e.perfiles = {{"musica", "Música", {2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3}, false},
                  {"pelicula", "Película", {4, 3, 2, 1, 0, -1, -2, -1, 0, 1, 2, 3, 4}, true},
                  {"voz", "Voz", {-3, -2, -1, 0, 2, 4, 4, 2, 0, -1, -2, -3, -4}, false},
                  {"plano", "Plano", std::vector<double>(13, 0.0), false}};
    e.apps = {{"com.spotify.client", "Spotify", 0.5, false, true},
              {"org.videolan.vlc", "VLC", 0.125, false, false},
              {"exec:mpv", "mpv", 1.0, true, true}};
    e.dejaCambiar = true;
    e.acento = 0xF2B34C;
    e.cuando = Reloj::actual().ahora();
    return e;
}

// A view laid out and shown (offscreen), so its buttons take clicks.
template <class V>
inline void mostrarVista(V& vista, const std::optional<EstadoParaWidgets>& e) {
    vista.mostrar(e);
    vista.show();
    vista.layout()->activate();
    QApplication::processEvents();
}

// The text of a named piece of the view; empty when there is none.
inline QString textoDe(const QWidget& raiz, const char* nombre) {
    const auto* t = dynamic_cast<const Texto*>(raiz.findChild<QWidget*>(QString::fromLatin1(nombre)));
    return t ? t->texto() : QString();
}
inline const Texto* piezaDeTexto(const QWidget& raiz, const char* nombre) {
    return dynamic_cast<const Texto*>(raiz.findChild<QWidget*>(QString::fromLatin1(nombre)));
}

// The buttons with this object name, in order.
inline std::vector<QAbstractButton*> botones(const QWidget& raiz, const char* nombre) {
    std::vector<QAbstractButton*> r;
    for (auto* b : raiz.findChildren<QAbstractButton*>(QString::fromLatin1(nombre))) r.push_back(b);
    return r;
}

}  // namespace zunar::pruebas
