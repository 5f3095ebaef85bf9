#pragma once
// A settings view over a store, a controller and (once arrancar() runs) a coordinator on the
// simulated audio system, with finders for the pages' pieces.
#include "Negocio/EscenarioDelSistema.h"
#include "Pantallas/Ajustes/VistaDeAjustes.h"
#include "SistemaDeDiseno/EqSegmento.h"
#include "apoyo/Llamados.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

namespace zunar::pruebas {

class PaginaConSistema : public EscenarioDelSistema {
protected:
    void TearDown() override {
        vista.reset();
        EscenarioDelSistema::TearDown();
    }
    VistaDeAjustes& abrir(VentanaAjustes::Seccion s) {
        vista = std::make_unique<VistaDeAjustes>(*facade, nullptr, s);
        vista->resize(800, 700);
        vista->show();
        QCoreApplication::processEvents();
        return *vista;
    }
    QWidget* en(const char* nombre) const {
        auto l = llamados(vista->pagina(), QString::fromUtf8(nombre));
        return l.empty() ? nullptr : l.front();
    }
    QWidget* fila(const char* titulo, int cual = 0) const {
        for (QWidget* f : llamados(vista->pagina(), QStringLiteral("filaDeAjustes")))
            if (f->accessibleName() == QString::fromUtf8(titulo) && cual-- == 0) return f;
        return nullptr;
    }
    QString detalle(const char* titulo) const {
        auto l = llamados(fila(titulo), QStringLiteral("detalleDeLaFila"));
        return l.empty() ? QString() : static_cast<QLabel*>(l.front())->text();
    }
    bool filaVisible(const char* titulo, int cual = 0) const {
        QWidget* f = fila(titulo, cual);
        return f != nullptr && f->isVisibleTo(vista.get());
    }
    void clic(const char* nombre) { QTest::mouseClick(en(nombre), Qt::LeftButton); }
    // A push since the last call: the engine's crossfade holds a mark until the controls are pushed.
    bool empujado() {
        const bool hubo = motor().mandos().cruce.load() != -1.0f;
        motor().mandos().cruce.store(-1.0f);
        return hubo;
    }
    // The store's document as it is on disk.
    nlohmann::json documento() const {
        const auto j = nlohmann::json::parse(leerArchivo(baul->archivo()), nullptr, false);
        if (j.is_discarded() || !j.contains(Almacen::llave)) return {};
        return j[Almacen::llave].value("$documento", nlohmann::json::object());
    }
    void segmento(const char* nombre, int i) {
        QTest::mouseClick(static_cast<EqSegmento*>(en(nombre))->segmento(i), Qt::LeftButton);
    }
    std::unique_ptr<VistaDeAjustes> vista;
};

}  // namespace zunar::pruebas
