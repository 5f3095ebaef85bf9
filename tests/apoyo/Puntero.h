#pragma once
// The pointer entering and leaving a widget, sent straight to it, and a fixture that runs the
// program's clock by hand, for tests of controls that animate.
#include "Plataforma/RelojManual.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QEnterEvent>
#include <QWidget>

namespace zunar::pruebas {

inline void entrar(QWidget* w, QPointF donde = QPointF(1, 1)) {
    QEnterEvent e(donde, donde, donde);
    QApplication::sendEvent(w, &e);
}

inline void salir(QWidget* w) {
    QEvent e(QEvent::Leave);
    QApplication::sendEvent(w, &e);
}

class ConRelojManual : public ::testing::Test {
protected:
    void SetUp() override { Reloj::usar(&reloj); }
    void TearDown() override { Reloj::usar(nullptr); }
    RelojManual reloj;
};

}  // namespace zunar::pruebas
