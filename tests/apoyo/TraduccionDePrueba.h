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

// Ways a compiled catalogue is damaged, each where Qt reads without checking.
enum class Dano {
    seccionLarga,      // the messages' section says it is longer than the file
    indiceFuera,       // an index entry points past the messages
    traduccionLarga,   // the first message's translation is longer than the messages
    cincoMilBytes,     // 5000 bytes after the header changed (a fixed sequence)
};

// `qm` (a catalogue lrelease made) damaged that way.
inline std::string danarCatalogo(std::string qm, Dano dano) {
    auto leer = [&](std::size_t i) {
        std::uint32_t v = 0;
        for (int k = 0; k < 4; ++k) v = (v << 8) | static_cast<unsigned char>(qm[i + static_cast<std::size_t>(k)]);
        return v;
    };
    auto poner = [&](std::size_t i, std::uint32_t v) {
        for (int k = 3; k >= 0; --k, v >>= 8) qm[i + static_cast<std::size_t>(k)] = static_cast<char>(v & 0xFF);
    };
    std::size_t indice = 0, mensajes = 0, largoDeMensajes = 0;  // where each section's length lies
    for (std::size_t i = 16; i + 5 <= qm.size();) {
        const auto etiqueta = static_cast<unsigned char>(qm[i]);
        const std::uint32_t largo = leer(i + 1);
        if (etiqueta == 0x42) indice = i + 1;
        if (etiqueta == 0x69) {
            mensajes = i + 1;
            largoDeMensajes = largo;
        }
        i += 5 + largo;
    }
    switch (dano) {
        case Dano::seccionLarga: poner(mensajes, static_cast<std::uint32_t>(qm.size())); break;
        case Dano::indiceFuera: poner(indice + 4 + 4, static_cast<std::uint32_t>(largoDeMensajes + 64)); break;
        case Dano::traduccionLarga: {
            // The first entry's message starts with its translation (tag 3, then its length).
            const std::size_t mensaje = mensajes + 4 + leer(indice + 4 + 4);
            if (qm[mensaje] == 0x03) poner(mensaje + 1, 0x7ffffff0U);
            break;
        }
        case Dano::cincoMilBytes: {
            std::uint32_t x = 158;
            for (int k = 0; k < 5000; ++k) {
                x = x * 1664525U + 1013904223U;
                qm[16 + (x >> 8) % (qm.size() - 16)] = static_cast<char>(x >> 24);
            }
            break;
        }
    }
    return qm;
}

}  // namespace zunar::pruebas
