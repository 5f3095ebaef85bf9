/*
 * Checks, repairs and simplifies text by passing it through Qt's decoder and Unicode tables.
 */
#include "Plataforma/Utf8.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QStringDecoder>

namespace zunar {

bool Utf8::valido(std::string_view bytes) {
    // Stateless makes a sequence cut short at the end an error; otherwise the decoder would hold
    // it, waiting for more bytes.
    QStringDecoder decodificador(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoding happens in this conversion to QString, so it must come before hasError()
    // although the text itself is not used.
    const QString texto = decodificador(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return !decodificador.hasError();
}

std::string Utf8::reparado(std::string bytes) {
    if (valido(bytes)) return bytes;
    // The decoder turns every invalid sequence into U+FFFD.
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())).toStdString();
}

std::string Utf8::normalizado(std::string_view texto) {
    const QString bajo = QString::fromUtf8(texto.data(), static_cast<qsizetype>(texto.size())).toLower();
    QString r;
    bool anteriorGuardado = false;
    // Going by UCS-4 judges a character above U+FFFF whole, not as two surrogates. "Wi-Fi 6" comes
    // out as "wifi6".
    for (const uint u : bajo.toUcs4()) {
        const auto c = static_cast<char32_t>(u);
        const auto categoria = QChar::category(c);
        const bool marca = categoria == QChar::Mark_NonSpacing || categoria == QChar::Mark_SpacingCombining ||
                           categoria == QChar::Mark_Enclosing;
        // A combining mark stays with the letter it decorates, as one character would.
        const bool guardar = QChar::isLetterOrNumber(c) || (marca && anteriorGuardado);
        if (guardar) r.append(QString::fromUcs4(&c, 1));
        // Marks leave the flag alone, so several in a row share the fate of their base character.
        if (!marca) anteriorGuardado = guardar;
    }
    return r.toStdString();
}

}  // namespace zunar
