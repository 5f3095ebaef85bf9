#pragma once
// Widgets found by object name, the way the screens' tests look for their pieces.
#include <QString>
#include <QWidget>

#include <vector>

namespace zunar::pruebas {

// Every widget under `raiz` with that object name.
inline std::vector<QWidget*> llamados(const QWidget* raiz, const QString& nombre) {
    std::vector<QWidget*> hallados;
    for (QWidget* w : raiz->findChildren<QWidget*>())
        if (w->objectName() == nombre) hallados.push_back(w);
    return hallados;
}

}  // namespace zunar::pruebas
