/*
 * Builds the editor's pages and its save order on first use and keeps them for the rest of the
 * run, so the reference and the span handed out stay valid. The rows of a page are picked from the
 * text table, but the save order is put together separately from the field places, so a new field
 * has to be entered in both.
 */
#include "game_program/secret_code_pages.h"

#include <string>

#include "editing/field_rules.h"
#include "game_program/patch_positions.h"
#include "game_program/program_texts.h"

namespace vyk {

namespace {

// Indexed by the code's number less one.
constexpr std::array<std::string_view, 11> kCodePurposes = {
    "+1 Forest Fight",
    "+1 User Fight",
    "+1000*Level Gold",
    "None",
    "None",
    "None",
    "Get turned into a frog!",
    "+1 Gem",
    "None",
    "Get knocked down to 1 HP and kicked out of the game!",
    "+1/5 Temporary HP",
};

// A page's rows from the text table, where the pages count from 1.
std::vector<FieldRow> RowsOfPage(int page) {
  // Page 0 here is page 1 in the table, and the last page, 12, is its page 13.
  return ScreenRowsOfPage(TextPartOf(ProgramEditor::kSecretCodes).fields, page + 1);
}

std::array<SecretCodePage, kSecretCodePageCount> BuildPages() {
  std::array<SecretCodePage, kSecretCodePageCount> pages;
  pages[kHeaderPage] = {RowsOfPage(kHeaderPage), "Showed before it asks for the code."};
  pages[kWrongPage] = {RowsOfPage(kWrongPage), "Showed if the code wasn't valid."};
  // Codes 1 to 11 fill pages 2 to 12, behind the two set above.
  for (int code = 1; code <= 11; ++code) {
    const int page = CodePage(code);
    pages[static_cast<std::size_t>(page)] = {RowsOfPage(page), kCodePurposes[static_cast<std::size_t>(code - 1)],
                                             page == kPermanentCodePage};
  }
  return pages;
}

std::vector<FieldExtent> BuildSaveOrder() {
  namespace c = code_texts;
  std::vector<Field> fields = {c::Header1, c::Header2};
  fields.insert(fields.end(), c::Codes.begin(), c::Codes.end());
  // `k` counts from 0, so k + 1 is the code's number: at k = 4 effect 5 goes in, then its second
  // text. The sum is 2 headers, 10 codes, 11 effects, 3 texts of F and 2 wrong texts, 28 in all.
  for (std::size_t k = 0; k < c::Effects.size(); ++k) {
    fields.push_back(c::Effects[k]);
    if (k + 1 == 5) fields.push_back(c::Fx2Code5);
    if (k + 1 == 7) fields.push_back(c::FemaleCode7);
    if (k + 1 == 11) fields.push_back(c::Fx2Code11);
  }
  fields.insert(fields.end(), {c::WrongMale, c::WrongFemale});
  std::vector<FieldExtent> extents;
  for (const Field& field : fields) extents.push_back(ExtentOf(field));
  return extents;
}

}  // namespace

const std::array<SecretCodePage, kSecretCodePageCount>& SecretCodePages() {
  static const std::array<SecretCodePage, kSecretCodePageCount> pages = BuildPages();
  return pages;
}

std::span<const FieldExtent> SecretCodeSaveOrder() {
  static const std::vector<FieldExtent> order = BuildSaveOrder();
  return order;
}

}  // namespace vyk
