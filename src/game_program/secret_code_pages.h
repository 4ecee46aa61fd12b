#pragma once

#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "editing/field_kinds.h"
#include "editing/field_row.h"

namespace vyk {

// The secret code editor's pages in their cycle: the header page, the wrong
// page, then code pages 1 to 11.
inline constexpr int kSecretCodePageCount = 13;
inline constexpr int kHeaderPage = 0;
inline constexpr int kWrongPage = 1;
constexpr int CodePage(int code) { return kWrongPage + code; }
inline constexpr int kPermanentCodePage = CodePage(11);

// The kept entries a row may answer from (FieldRow::keptEntry).
enum SecretCodeEntry : std::size_t {
  kEffectEntry,     // E: every effect text
  kFourFieldEntry,  // F: Wrong (F), the two Fx 2 texts and Female
  kCodeEntry,       // K: set to the page's code just before the entry
  kSecretCodeEntryCount,
};

// One page: its keyed fields in the order of their labels, and its purpose.
// A row's `row` is the screen row of its value, which stands at column 14; a
// game code stands right behind its label instead.
struct SecretCodePage {
  std::vector<FieldRow> rows;
  std::string_view purpose;
  // Code page 11: the permanent code, shown from a constant, never stored.
  bool permanentCode = false;
};

const std::array<SecretCodePage, kSecretCodePageCount>& SecretCodePages();

// The label of every code page's first row, whether or not a code follows.
inline constexpr std::string_view kCodeLabel = "  `2(`5K`2)ode   : ";
// Shown in place of a stored code on the permanent code's page.
inline constexpr std::string_view kPermanentCodeText = "WUFF  -  Permanent Kode";

// The bytes of the 28 fields, in the order a save writes them: both headers,
// codes 1 to 10, the effect texts with the texts of the key F after their
// code's effect, then both wrong texts.
std::span<const FieldExtent> SecretCodeSaveOrder();

}  // namespace vyk
