#pragma once
#include <QString>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace zunar {

// What one shortcut row does with the keys while it records: a usable combination that no other
// action holds is stored, Escape alone stops, anything else is refused with a warning that lasts
// 2.5 s from the key that caused it. Time comes from the program's clock. Main thread only.
class GrabadorDeAtajo {
public:
    enum class Respuesta { guardado, avisado, parado };
    static constexpr auto kDuracionDelAviso = std::chrono::milliseconds(2500);
    static constexpr std::uint16_t kEscape = 53;

    explicit GrabadorDeAtajo(std::string id) : id_(std::move(id)) {}
    const std::string& id() const { return id_; }

    bool grabando() const { return grabando_; }
    void empezar();
    void parar() { grabando_ = false; }
    // One key-down with the event's modifier bits (anything beyond Shift, Ctrl, Alt and Super is dropped).
    Respuesta tecla(std::uint16_t codigo, std::uint64_t modificadores);

    // The warning in force now, if any.
    std::optional<QString> aviso() const;
    // When the warning in force ends.
    std::chrono::steady_clock::time_point finDelAviso() const { return hasta_; }
    void avisar(const QString& texto);

    // The action's name as the clash warning gives it.
    static QString nombre(const std::string& id);

private:
    std::string id_;
    bool grabando_ = false;
    QString aviso_;
    std::chrono::steady_clock::time_point hasta_{};
};

}  // namespace zunar
