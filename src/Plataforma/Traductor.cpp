#include "Plataforma/Traductor.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>

#include <memory>

namespace zunar {

namespace {

struct TraductoresInstalados {
    std::unique_ptr<Traductor> propio;
    std::unique_ptr<QTranslator> deQt;
    QString idioma;
};

TraductoresInstalados& instalados() {
    static TraductoresInstalados t;
    return t;
}

// "pt-BR", "de_DE", "ja" to the catalogue's suffix, or empty when none of ours.
QString suSufijo(QString codigo) {
    codigo.replace(QLatin1Char('-'), QLatin1Char('_'));
    if (Traductor::idiomas().contains(codigo)) return codigo;
    const QString lengua = codigo.section(QLatin1Char('_'), 0, 0).toLower();
    if (lengua == QLatin1String("pt")) return QStringLiteral("pt_BR");
    return Traductor::idiomas().contains(lengua) ? lengua : QString();
}

}  // namespace

const QStringList& Traductor::idiomas() {
    static const QStringList lista{QStringLiteral("es"), QStringLiteral("en"), QStringLiteral("pt_BR"),
                                   QStringLiteral("de"), QStringLiteral("ja"), QStringLiteral("ko")};
    return lista;
}

QString Traductor::elegir(const std::optional<std::string>& preferido, const QStringList& delSistema) {
    if (preferido && !preferido->empty())
        if (QString s = suSufijo(QString::fromStdString(*preferido)); !s.isEmpty()) return s;
    for (const QString& codigo : delSistema)
        if (QString s = suSufijo(codigo); !s.isEmpty()) return s;
    return QStringLiteral("en");
}

QString Traductor::carpeta() {
    const QString dir = QCoreApplication::applicationDirPath();
    const QString instalada = dir + QStringLiteral("/../share/zunar/traducciones");
    return QDir(instalada).exists() ? QDir::cleanPath(instalada) : dir + QStringLiteral("/traducciones");
}

bool Traductor::cargar(const QString& idioma, const QString& carpeta) {
    return load(QStringLiteral("zunar_") + idioma, carpeta.isEmpty() ? Traductor::carpeta() : carpeta);
}

void Traductor::instalar(const QString& idioma, const QString& carpeta) {
    auto& t = instalados();
    if (t.propio) QCoreApplication::removeTranslator(t.propio.get());
    if (t.deQt) QCoreApplication::removeTranslator(t.deQt.get());
    t.propio.reset();
    t.deQt.reset();
    t.idioma = idioma;
    auto deQt = std::make_unique<QTranslator>();
    if (deQt->load(QStringLiteral("qtbase_") + idioma, QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(deQt.get()))
        t.deQt = std::move(deQt);
    if (idioma == QLatin1String("es")) return;
    auto propio = std::make_unique<Traductor>();
    if (propio->cargar(idioma, carpeta) && QCoreApplication::installTranslator(propio.get()))
        t.propio = std::move(propio);
}

QString Traductor::instalado() { return instalados().idioma; }

QString Traductor::translate(const char*, const char* fuente, const char* desambiguacion, int n) const {
    return QTranslator::translate(kContexto, fuente, desambiguacion, n);
}

}  // namespace zunar
