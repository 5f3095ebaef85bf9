/*
 * Converts icons to and from their raw text and lists them all, with one constant table behind
 * every direction. Both lookups scan that table linearly, and the list of icons is derived from
 * its first column at compile time. A new icon therefore needs its enumerator, its row here and a
 * higher kNumeroDeIconos.
 */
#include "Dominio/Icono.h"

#include <utility>

namespace zunar {

namespace {

constexpr std::pair<Icono, std::string_view> kNombres[] = {
    {Icono::zunar, "zunar"},     {Icono::mic, "mic"},           {Icono::spk, "spk"},
    {Icono::hp, "hp"},           {Icono::lap, "lap"},           {Icono::mon, "mon"},
    {Icono::chev, "chev"},       {Icono::check, "check"},       {Icono::x, "x"},
    {Icono::plus, "plus"},       {Icono::gear, "gear"},         {Icono::vol, "vol"},
    {Icono::mute, "mute"},       {Icono::clock, "clock"},       {Icono::power, "power"},
    {Icono::shield, "shield"},   {Icono::lock, "lock"},         {Icono::key, "key"},
    {Icono::info, "info"},       {Icono::sliders, "sliders"},   {Icono::grid, "grid"},
    {Icono::play, "play"},       {Icono::pausa, "pausa"},       {Icono::undo, "undo"},
    {Icono::kbd, "kbd"},         {Icono::wifi, "wifi"},         {Icono::batt, "batt"},
    {Icono::search, "search"},   {Icono::importar, "importar"}, {Icono::sun, "sun"},
    {Icono::paleta, "paleta"},   {Icono::tono, "tono"},         {Icono::sonoridad, "sonoridad"},
    {Icono::salidas, "salidas"}, {Icono::elipsis, "elipsis"},   {Icono::moon, "moon"},
    {Icono::dots, "dots"},       {Icono::edit, "edit"},         {Icono::copy, "copy"},
    {Icono::export_, "export"},  {Icono::trash, "trash"},       {Icono::chevr, "chevr"},
    {Icono::bars, "bars"},       {Icono::curve, "curve"},       {Icono::rec, "rec"},
};
// Catches a forgotten row or count, but not a repeated or misplaced one, since only the sizes are
// compared.
static_assert(std::size(kNombres) == kNumeroDeIconos);

constexpr std::array<Icono, kNumeroDeIconos> todos() {
    std::array<Icono, kNumeroDeIconos> lista{};
    for (std::size_t i = 0; i < kNumeroDeIconos; ++i) lista[i] = kNombres[i].first;
    return lista;
}
constexpr auto kTodos = todos();

}  // namespace

const std::array<Icono, kNumeroDeIconos>& todosLosIconos() { return kTodos; }

// The view points into a string literal, so it stays valid for the whole run.
std::string_view crudo(Icono icono) {
    for (const auto& [cual, texto] : kNombres) {
        if (cual == icono) return texto;
    }
    // Reached only by a value with no row, such as one cast from an integer.
    return {};
}

std::optional<Icono> iconoDesdeCrudo(std::string_view texto) {
    for (const auto& [cual, nombre] : kNombres) {
        if (nombre == texto) return cual;
    }
    return std::nullopt;
}

}  // namespace zunar
