#pragma once
#include <optional>
#include <string>
#include <utility>

namespace zunar {

// Why the current profile is on.
class OrigenDelPerfil {
public:
    enum class Cual { automatico, aMano, recienGuardado, guardado };

    static OrigenDelPerfil automatico(std::string razon) { return {Cual::automatico, std::move(razon)}; }
    static OrigenDelPerfil aMano() { return {Cual::aMano, {}}; }
    static OrigenDelPerfil recienGuardado() { return {Cual::recienGuardado, {}}; }
    static OrigenDelPerfil guardado() { return {Cual::guardado, {}}; }

    Cual cual() const { return cual_; }
    // The rule's short reason; empty for every case but automatico.
    const std::string& razon() const { return razon_; }

    // Badge beside the profile name: "AUTO", "A MANO", or none when restored as it was left.
    std::optional<std::string> insignia() const;

    friend bool operator==(const OrigenDelPerfil&, const OrigenDelPerfil&) = default;

private:
    OrigenDelPerfil(Cual cual, std::string razon) : cual_(cual), razon_(std::move(razon)) {}
    Cual cual_;
    std::string razon_;
};

}  // namespace zunar
