/*
 * Answers three lookups from one constant table that ties a key code to an X keysym and, where the
 * key prints, to a character. Lookups by code go through porCodigo(), while codigoDe() scans the
 * same rows by keysym after folding upper-case letters. Both scans are linear and take the first
 * match, so codes and keysyms must each stay unique across rows. Nothing here changes after
 * compilation, so the functions may be called from any thread and in any order.
 */
#include "Plataforma/TablaDeTeclas.h"

namespace zunar::TablaDeTeclas {
namespace {

struct Fila {
    std::uint16_t codigo;
    std::uint32_t keysym;
    const char* caracter;  // null: the key prints nothing
};

// Letters use their lower-case keysym; the printed name is upper case.
constexpr Fila kFilas[] = {
    {0, 0x61, "A"},         {1, 0x73, "S"},         {2, 0x64, "D"},         {3, 0x66, "F"},
    {4, 0x68, "H"},         {5, 0x67, "G"},         {6, 0x7a, "Z"},         {7, 0x78, "X"},
    {8, 0x63, "C"},         {9, 0x76, "V"},         {11, 0x62, "B"},        {12, 0x71, "Q"},
    {13, 0x77, "W"},        {14, 0x65, "E"},        {15, 0x72, "R"},        {16, 0x79, "Y"},
    {17, 0x74, "T"},        {18, 0x31, "1"},        {19, 0x32, "2"},        {20, 0x33, "3"},
    {21, 0x34, "4"},        {22, 0x36, "6"},        {23, 0x35, "5"},        {24, 0x3d, "="},
    {25, 0x39, "9"},        {26, 0x37, "7"},        {27, 0x2d, "-"},        {28, 0x38, "8"},
    {29, 0x30, "0"},        {30, 0x5d, "]"},        {31, 0x6f, "O"},        {32, 0x75, "U"},
    {33, 0x5b, "["},        {34, 0x69, "I"},        {35, 0x70, "P"},        {37, 0x6c, "L"},
    {38, 0x6a, "J"},        {39, 0x27, "'"},        {40, 0x6b, "K"},        {41, 0x3b, ";"},
    {42, 0x5c, "\\"},       {43, 0x2c, ","},        {44, 0x2f, "/"},        {45, 0x6e, "N"},
    {46, 0x6d, "M"},        {47, 0x2e, "."},        {50, 0x60, "`"},        {65, 0xffae, "."},
    {67, 0xffaa, "*"},      {69, 0xffab, "+"},      {71, 0xff0b, nullptr},  {75, 0xffaf, "/"},
    {78, 0xffad, "-"},      {81, 0xffbd, "="},      {82, 0xffb0, "0"},      {83, 0xffb1, "1"},
    {84, 0xffb2, "2"},      {85, 0xffb3, "3"},      {86, 0xffb4, "4"},      {87, 0xffb5, "5"},
    {88, 0xffb6, "6"},      {89, 0xffb7, "7"},      {91, 0xffb8, "8"},      {92, 0xffb9, "9"},
    {36, 0xff0d, nullptr},  {48, 0xff09, nullptr},  {49, 0x20, " "},        {51, 0xff08, nullptr},
    {53, 0xff1b, nullptr},  {117, 0xffff, nullptr}, {115, 0xff50, nullptr}, {119, 0xff57, nullptr},
    {116, 0xff55, nullptr}, {121, 0xff56, nullptr}, {123, 0xff51, nullptr}, {124, 0xff53, nullptr},
    {125, 0xff54, nullptr}, {126, 0xff52, nullptr}, {76, 0xff8d, nullptr},  {122, 0xffbe, nullptr},
    {120, 0xffbf, nullptr}, {99, 0xffc0, nullptr},  {118, 0xffc1, nullptr}, {96, 0xffc2, nullptr},
    {97, 0xffc3, nullptr},  {98, 0xffc4, nullptr},  {100, 0xffc5, nullptr}, {101, 0xffc6, nullptr},
    {109, 0xffc7, nullptr}, {103, 0xffc8, nullptr}, {111, 0xffc9, nullptr}, {114, 0xff6a, nullptr},
    {105, 0xffca, nullptr}, {107, 0xffcb, nullptr}, {113, 0xffcc, nullptr},
};

// The pointer leads into the constant table, so it stays valid for the whole run and nobody frees
// it. A code without a row, such as 10, gives null, which both callers turn into an empty
// optional.
const Fila* porCodigo(std::uint16_t codigo) {
    for (const auto& f : kFilas)
        if (f.codigo == codigo) return &f;
    return nullptr;
}

}  // namespace

std::optional<std::uint32_t> keysymDe(std::uint16_t codigo) {
    if (const auto* f = porCodigo(codigo)) return f->keysym;
    return std::nullopt;
}

std::optional<std::uint16_t> codigoDe(std::uint32_t keysym) {
    // The rows hold only lower-case letter keysyms, so without this step 0x45 would match nothing;
    // with it, 0x45 becomes 0x65 and gives code 14.
    if (keysym >= 0x41 && keysym <= 0x5a) keysym += 0x20;  // an upper-case letter: the same key
    for (const auto& f : kFilas)
        if (f.keysym == keysym) return f.codigo;
    return std::nullopt;
}

std::optional<std::string> caracterDe(std::uint16_t codigo) {
    const auto* f = porCodigo(codigo);
    // Both cases must be ruled out before the string is built, since std::string cannot be made
    // from null: code 10 has no row, and code 36 has a row without a character. Different keys may
    // share a character (18 and 83 both give "1"), so the result does not identify the key.
    if (!f || !f->caracter) return std::nullopt;
    return std::string(f->caracter);
}

}  // namespace zunar::TablaDeTeclas
