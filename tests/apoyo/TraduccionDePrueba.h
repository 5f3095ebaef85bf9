#pragma once
// Writes a Qt translation file (.qm) from a table, so tests need no lrelease: the hash table and
// the messages, each with its context, source text and translation.
#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace zunar::pruebas {

inline void escribirTraduccion(const std::filesystem::path& archivo, const std::string& contexto,
                               const std::vector<std::pair<std::string, QString>>& textos) {
    auto be32 = [](QByteArray& b, std::uint32_t v) {
        for (int s = 24; s >= 0; s -= 8) b.append(static_cast<char>((v >> s) & 0xFF));
    };
    auto hashElf = [](const std::string& t) {
        std::uint32_t h = 0;
        for (const unsigned char c : t) {
            h = (h << 4) + c;
            const std::uint32_t g = h & 0xF0000000U;
            if (g != 0) h ^= g >> 24;
            h &= ~g;
        }
        return h == 0 ? 1U : h;
    };
    QByteArray mensajes;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> hashes;
    for (const auto& [fuente, traduccion] : textos) {
        hashes.emplace_back(hashElf(fuente), static_cast<std::uint32_t>(mensajes.size()));
        mensajes.append(char(0x03));  // the translation, UTF-16 big-endian
        be32(mensajes, static_cast<std::uint32_t>(traduccion.size() * 2));
        for (const QChar c : traduccion) {
            mensajes.append(static_cast<char>(c.unicode() >> 8));
            mensajes.append(static_cast<char>(c.unicode() & 0xFF));
        }
        mensajes.append(char(0x06));  // the source text
        be32(mensajes, static_cast<std::uint32_t>(fuente.size()));
        mensajes.append(fuente.data(), static_cast<qsizetype>(fuente.size()));
        mensajes.append(char(0x07));  // the context
        be32(mensajes, static_cast<std::uint32_t>(contexto.size()));
        mensajes.append(contexto.data(), static_cast<qsizetype>(contexto.size()));
        mensajes.append(char(0x01));  // end
    }
    std::sort(hashes.begin(), hashes.end());
    QByteArray tabla;
    for (const auto& [h, o] : hashes) be32(tabla, h), be32(tabla, o);
    QByteArray todo = QByteArray::fromHex("3cb86418caef9c95cd211cbf60a1bddd");
    todo.append(char(0x42));
    be32(todo, static_cast<std::uint32_t>(tabla.size()));
    todo.append(tabla);
    todo.append(char(0x69));
    be32(todo, static_cast<std::uint32_t>(mensajes.size()));
    todo.append(mensajes);
    std::ofstream(archivo, std::ios::binary).write(todo.constData(), todo.size());
}

}  // namespace zunar::pruebas
