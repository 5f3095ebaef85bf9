#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zunar {

// Where one channel group takes its curve from: the global curve, a profile, or gains set by hand.
// In stored data: an object with one member named after the case ("global", "perfil", "aMano")
// whose value is an object holding the payload under "_0" (empty for global).
class FuenteDeGrupo {
public:
    enum class Cual { global, perfil, aMano };

    FuenteDeGrupo() = default;  // global
    static FuenteDeGrupo global() { return {}; }
    static FuenteDeGrupo perfil(std::string id) { return FuenteDeGrupo(Cual::perfil, std::move(id), {}); }
    static FuenteDeGrupo aMano(std::vector<double> ganancias) {
        return FuenteDeGrupo(Cual::aMano, {}, std::move(ganancias));
    }

    Cual cual() const { return cual_; }
    // Payload of perfil (a profile id); empty otherwise.
    const std::string& perfilId() const { return perfilId_; }
    // Payload of aMano, whatever its length; empty otherwise.
    const std::vector<double>& ganancias() const { return ganancias_; }

    // Raw text of a case, which is also the member name in stored data.
    static std::string crudo(Cual cual);
    static std::optional<Cual> cualDesdeCrudo(std::string_view texto);

    // The member name under which the payload sits.
    static constexpr std::string_view clavePayload = "_0";
    // Decoding fails with this text unless exactly one case name is among the object's members.
    static constexpr std::string_view errorDeClaves = "Invalid number of keys found, expected one.";
    // The one case among an object's member names (others ignored); nothing when there are none or several.
    static std::optional<Cual> casoUnico(const std::vector<std::string>& miembros);

    friend bool operator==(const FuenteDeGrupo&, const FuenteDeGrupo&) = default;

private:
    FuenteDeGrupo(Cual cual, std::string id, std::vector<double> ganancias)
        : cual_(cual), perfilId_(std::move(id)), ganancias_(std::move(ganancias)) {}
    Cual cual_ = Cual::global;
    std::string perfilId_;
    std::vector<double> ganancias_;
};

}  // namespace zunar
