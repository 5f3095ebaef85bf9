#include "Plataforma/Utf8.h"

#include <QString>
#include <QStringDecoder>

namespace zunar {

bool Utf8::valido(std::string_view bytes) {
    QStringDecoder decodificador(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString texto = decodificador(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return !decodificador.hasError();
}

std::string Utf8::reparado(std::string bytes) {
    if (valido(bytes)) return bytes;
    // The decoder turns every invalid sequence into U+FFFD.
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())).toStdString();
}

}  // namespace zunar
