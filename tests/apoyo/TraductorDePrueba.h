#pragma once
// A catalogue of a few texts, installed for the test's life: what a real one would answer for
// those sources (a long Japanese text, say), and nothing for the others.
#include <QCoreApplication>
#include <QString>
#include <QTranslator>

#include <map>
#include <utility>

namespace zunar::pruebas {

class TraductorDePrueba : public QTranslator {
public:
    explicit TraductorDePrueba(std::map<QString, QString> textos) : textos_(std::move(textos)) {
        QCoreApplication::installTranslator(this);
    }
    ~TraductorDePrueba() override { QCoreApplication::removeTranslator(this); }
    TraductorDePrueba(const TraductorDePrueba&) = delete;
    TraductorDePrueba& operator=(const TraductorDePrueba&) = delete;

    const std::map<QString, QString>& textos() const { return textos_; }
    bool isEmpty() const override { return false; }
    QString translate(const char*, const char* fuente, const char*, int) const override {
        const auto it = textos_.find(QString::fromUtf8(fuente));
        return it == textos_.end() ? QString() : it->second;
    }

private:
    std::map<QString, QString> textos_;
};

}  // namespace zunar::pruebas
