/*
 * Picks the interface language, finds its compiled catalogue, checks the bytes and puts the
 * translators into the Qt application. cargar() reads the file with a size limit and hands it to
 * QTranslator only after defecto() has walked its sections, index, messages and context table.
 * instalar() drives this and keeps the installed pair in one process-wide holder, which has no
 * lock of its own. A damaged catalogue leads to Spanish, while a missing one simply leaves the
 * source texts in place.
 */
#include "Plataforma/Traductor.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>
#include <utility>

#include "Plataforma/LecturaAcotada.h"

namespace zunar {

namespace {

// Far above any catalogue of ours.
constexpr std::size_t kTopeDelCatalogo = 16u << 20U;

// Big-endian: bytes 00 00 01 02 give 258. The caller must have checked that i + 3 is inside the
// view. Going through unsigned char keeps bytes from 0x80 up from being sign-extended into the
// higher bits.
std::uint32_t leer32(std::string_view b, std::size_t i) {
    return (std::uint32_t{static_cast<unsigned char>(b[i])} << 24U) |
           (std::uint32_t{static_cast<unsigned char>(b[i + 1])} << 16U) |
           (std::uint32_t{static_cast<unsigned char>(b[i + 2])} << 8U) | static_cast<unsigned char>(b[i + 3]);
}

std::uint32_t leer16(std::string_view b, std::size_t i) {
    return (std::uint32_t{static_cast<unsigned char>(b[i])} << 8U) | static_cast<unsigned char>(b[i + 1]);
}

// One message from `desde`, read as QTranslator reads it: tags until the end tag, each length
// within the messages. False when one goes past them.
bool mensajeEntero(std::string_view mensajes, std::size_t desde) {
    enum : unsigned char { fin = 1, traduccion = 3, obsoleto = 5, fuente = 6, contexto = 7, comentario = 8 };
    std::size_t m = desde;
    while (m < mensajes.size()) {
        const auto etiqueta = static_cast<unsigned char>(mensajes[m++]);
        if (etiqueta == fin) return true;
        // This tag carries four fixed bytes and no length, so it is skipped before the length is
        // read.
        if (etiqueta == obsoleto) {
            m += 4;
            continue;
        }
        if (etiqueta != traduccion && etiqueta != fuente && etiqueta != contexto && etiqueta != comentario)
            return true;  // Qt stops reading there
        // m is at most the size here, so the subtraction cannot wrap; it also guarantees the four
        // bytes leer32() needs.
        if (mensajes.size() - m < 4) return false;
        const std::uint32_t largo = leer32(mensajes, m);
        if (etiqueta == traduccion && (largo & 1U) != 0) return true;  // no translation: Qt stops there
        m += 4;
        // Compared with what remains instead of adding to m, so that a huge length cannot overflow
        // the sum.
        if (largo > mensajes.size() - m) return false;
        m += largo;
    }
    return true;
}

// The contexts' hash table: every chain of names within the section.
bool contextosEnteros(std::string_view c) {
    // The section starts with a two-byte bucket count, followed by one two-byte offset per bucket,
    // then the names. Both sizes are checked before any offset is read.
    if (c.size() < 2) return false;
    const std::uint32_t cubetas = leer16(c, 0);
    if (cubetas == 0 || c.size() < 2 + 2 * std::size_t{cubetas}) return false;
    for (std::uint32_t g = 0; g < cubetas; ++g) {
        const std::uint32_t desde = leer16(c, 2 + 2 * std::size_t{g});
        if (desde == 0) continue;
        // Offsets count two-byte units from the end of the bucket table: with 3 buckets, offset 1
        // lands on byte 2 + 6 + 2 = 10. Offset 0 marks an empty bucket.
        std::size_t i = 2 + 2 * std::size_t{cubetas} + 2 * std::size_t{desde};
        // A chain is a run of names, each preceded by a one-byte length, and ends at length 0.
        // Reaching the end of the section before that zero counts as damage.
        for (;;) {
            if (i >= c.size()) return false;
            const auto largo = static_cast<unsigned char>(c[i++]);
            if (largo == 0) break;
            if (largo > c.size() - i) return false;
            i += largo;
        }
    }
    return true;
}

// Says once per file, for the life of the process, that a catalogue is damaged.
void decirQueEstaDanado(const QString& ruta, const std::string& motivo) {
    static std::mutex candado;
    static std::set<QString> dichos;
    const std::lock_guard g(candado);
    // Only the path is the key, so a later fault in the same file is not reported even when its
    // reason differs.
    if (!dichos.insert(ruta).second) return;
    QString programa = QCoreApplication::applicationName();
    if (programa.isEmpty()) programa = QStringLiteral("Zunar");
    std::fprintf(stderr, "%s: el catálogo de traducción %s está dañado (%s); se muestra en español\n",
                 programa.toLocal8Bit().constData(), ruta.toLocal8Bit().constData(), motivo.c_str());
    std::fflush(stderr);
}

// Owns the installed translators: Qt keeps only plain pointers to them, so they must live as long
// as they are installed.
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
    // The exact suffix is tried first, then the language part alone: "de-AT" becomes "de_AT" and
    // then "de", and "pt-PT" ends as "pt_BR" because no plain "pt" exists. "fr-FR" gives empty.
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
    // An override that matches none of the languages is not an error; the choice falls through to
    // the system's list, where order decides: "fr-FR", "ja-JP", "en" gives "ja".
    if (preferido && !preferido->empty())
        if (QString s = suSufijo(QString::fromStdString(*preferido)); !s.isEmpty()) return s;
    for (const QString& codigo : delSistema)
        if (QString s = suSufijo(codigo); !s.isEmpty()) return s;
    return QStringLiteral("en");
}

QString Traductor::carpeta() {
    const QString dir = QCoreApplication::applicationDirPath();
    const QString instalada = dir + QStringLiteral("/../share/zunar/traducciones");
    // The build-tree path is returned without checking that it exists; a wrong folder shows up
    // later as a missing catalogue.
    return QDir(instalada).exists() ? QDir::cleanPath(instalada) : dir + QStringLiteral("/traducciones");
}

std::string Traductor::defecto(std::string_view b) {
    static constexpr unsigned char kMagia[16] = {0x3c, 0xb8, 0x64, 0x18, 0xca, 0xef, 0x9c, 0x95,
                                                 0xcd, 0x21, 0x1c, 0xbf, 0x60, 0xa1, 0xbd, 0xdd};
    if (b.size() < sizeof kMagia || std::memcmp(b.data(), kMagia, sizeof kMagia) != 0) return "no es un catálogo";
    enum : unsigned char { contextos = 0x2f, indice = 0x42, mensajes = 0x69, plurales = 0x88, lengua = 0xa7 };
    std::string_view tablaDeContextos, tablaDeTextos, textos;
    // Each section is a tag byte, a four-byte length and its data. i never passes the size, so the
    // subtraction cannot wrap. A first section of length 10 has its header at 16, its data at 21
    // and the next header at 31.
    for (std::size_t i = sizeof kMagia; b.size() - i >= 5;) {
        const auto etiqueta = static_cast<unsigned char>(b[i]);
        const std::uint32_t largo = leer32(b, i + 1);
        i += 5;
        if (etiqueta == 0 || largo == 0) break;  // where Qt stops reading
        if (largo > b.size() - i) return "una sección se sale del archivo";
        const std::string_view seccion = b.substr(i, largo);
        i += largo;
        switch (etiqueta) {
            case contextos: tablaDeContextos = seccion; break;
            case indice: tablaDeTextos = seccion; break;
            case mensajes: textos = seccion; break;
            case plurales:
            case lengua: break;
            // Dependencies would have Qt load other files unchecked; ours name none.
            default: return "una sección desconocida";
        }
    }
    // Checked after the loop because the index may come before the messages it points into.
    // Entries are eight bytes, and the last four hold the message's offset.
    if (tablaDeTextos.size() % 8 != 0) return "el índice de textos está cortado";
    for (std::size_t i = 0; i < tablaDeTextos.size(); i += 8) {
        const std::uint32_t desde = leer32(tablaDeTextos, i + 4);
        if (desde >= textos.size() || !mensajeEntero(textos, desde)) return "un texto se sale del archivo";
    }
    if (!tablaDeContextos.empty() && !contextosEnteros(tablaDeContextos)) return "un contexto se sale del archivo";
    return {};
}

bool Traductor::cargar(const QString& idioma, const QString& carpeta) {
    danado_ = false;
    const QString dir = carpeta.isEmpty() ? Traductor::carpeta() : carpeta;
    // "de_AT" is read from "zunar_de_AT.qm", else from "zunar_de.qm".
    QString codigo = idioma;
    QString ruta;
    LecturaAcotada leido;
    for (;;) {
        ruta = dir + QStringLiteral("/zunar_") + codigo + QStringLiteral(".qm");
        leido = LecturaAcotada::leer(ruta.toStdString(), kTopeDelCatalogo, {.enlaces = LecturaAcotada::Enlaces::seguir});
        const auto corte = codigo.lastIndexOf(QLatin1Char('_'));
        // Only a missing file leads to a shorter name; one that exists but cannot be used stops
        // the search, so damage is reported and not hidden by a fallback. The corte test ends the
        // loop once no language part would remain.
        if (leido.estado != LecturaAcotada::Estado::falta || corte <= 0) break;
        codigo.truncate(corte);
    }
    if (leido.estado == LecturaAcotada::Estado::falta) {
        (void)load(nullptr, 0);
        return false;
    }
    std::string motivo = leido.bien() ? defecto(leido.bytes) : leido.motivo();
    if (motivo.empty()) {
        // The previous bytes stay alive in antes until load() has let go of them, since the
        // translator may still point into that buffer.
        const std::string antes = std::exchange(bytes_, std::move(leido.bytes));
        if (load(reinterpret_cast<const uchar*>(bytes_.data()), static_cast<int>(bytes_.size()))) return true;
        motivo = "Qt no lo lee";
    }
    (void)load(nullptr, 0);
    // Set for unreadable files too, not only for malformed ones; instalar() relies on it to tell
    // damage from absence.
    danado_ = true;
    decirQueEstaDanado(ruta, motivo);
    return false;
}

void Traductor::instalar(const QString& idioma, const QString& carpeta) {
    auto& t = instalados();
    // Removed from the application before being destroyed, so Qt is never left with a pointer to a
    // dead translator.
    if (t.propio) QCoreApplication::removeTranslator(t.propio.get());
    if (t.deQt) QCoreApplication::removeTranslator(t.deQt.get());
    t.propio.reset();
    t.deQt.reset();
    t.idioma = idioma;
    auto propio = std::make_unique<Traductor>();
    bool cargado = propio->cargar(idioma, carpeta);
    // A damaged catalogue: the source language, Qt's dialogs too.
    if (propio->danado() && idioma != QLatin1String("es")) {
        t.idioma = QStringLiteral("es");
        cargado = propio->cargar(t.idioma, carpeta);
    }
    // Qt asks the translator installed last first, so Qt's own goes in before Zunar's. It uses
    // t.idioma, not idioma, to follow a fallback to Spanish.
    auto deQt = std::make_unique<QTranslator>();
    if (deQt->load(QStringLiteral("qtbase_") + t.idioma, QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(deQt.get()))
        t.deQt = std::move(deQt);
    // Moving the unique_ptr keeps the object's address, so the pointer Qt has just received stays
    // valid. If nothing was loaded, the translator is dropped here and t.idioma still names the
    // language.
    if (cargado && QCoreApplication::installTranslator(propio.get())) t.propio = std::move(propio);
}

QString Traductor::instalado() { return instalados().idioma; }

// The caller's context is ignored and kContexto takes its place; the disambiguation and the plural
// count n pass through unchanged.
QString Traductor::translate(const char*, const char* fuente, const char* desambiguacion, int n) const {
    return QTranslator::translate(kContexto, fuente, desambiguacion, n);
}

}  // namespace zunar
