/*
 * Spells a text as a test name made only of ASCII letters, digits and underscores, the characters
 * GoogleTest accepts. Each character is handled by itself, so "a b;" becomes "a_b_semi_".
 */
#include "support/test_names.h"

#include <array>
#include <cstdio>
#include <utility>

namespace vyk::test {

namespace {

constexpr std::array<std::pair<char, std::string_view>, 27> kCharacterNames = {{
    {'`', "bq"},    {'\x1b', "esc"}, {'/', "slash"},   {'\\', "backslash"}, {'.', "dot"},   {'-', "minus"},
    {'+', "plus"},  {';', "semi"},   {':', "colon"},   {'[', "lbr"},        {']', "rbr"},   {'(', "lp"},
    {')', "rp"},    {'%', "pct"},    {'!', "bang"},    {'@', "at"},         {'#', "hash"},  {'$', "dollar"},
    {'=', "eq"},    {'?', "query"},  {'&', "amp"},     {'*', "star"},       {'_', "us"},    {',', "comma"},
    {'\r', "cr"},   {'\n', "lf"},    {'\t', "tab"},
}};

// Plain ASCII ranges keep the answer independent of the locale; bytes of a UTF-8 sequence fail
// them and end up as hex.
bool IsLetterOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

}  // namespace

std::string NameFromText(std::string_view text) {
  if (text.empty()) return "Empty";
  std::string name;
  for (const char c : text) {
    if (IsLetterOrDigit(c)) {
      name += c;
      continue;
    }
    if (c == ' ') {
      name += '_';
      continue;
    }
    std::string spelled;
    for (const auto& [character, word] : kCharacterNames) {
      // No early exit is needed, since no character is in the table twice.
      if (character == c) spelled = word;
    }
    if (spelled.empty()) {
      char hex[8];
      // The cast keeps a negative char to two digits: byte 0xE9 gives "xE9", not a sign-extended
      // number.
      std::snprintf(hex, sizeof hex, "x%02X", static_cast<unsigned char>(c));
      spelled = hex;
    }
    name += "_" + spelled + "_";
  }
  return name;
}

}  // namespace vyk::test
