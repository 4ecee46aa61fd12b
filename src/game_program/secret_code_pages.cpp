#include "game_program/secret_code_pages.h"

#include <string>

#include "fields/field_rules.h"
#include "game_program/patch_fields.h"
#include "game_program/patch_positions.h"

namespace vyk {

namespace {

constexpr int kValueRow1 = 6;
constexpr int kValueRow2 = 7;
constexpr int kValueRow3 = 8;

Field PositionOf(const std::string& name) { return PatchFieldOf(ProgramEditor::kSecretCodes, name); }

// Edited on the field itself: an empty entry keeps it.
FieldRow OwnText(Key key, std::string_view label, const std::string& name, int row) {
  return {key, label, PositionOf(name), &field_rules::kFixedText, AnswerFrom::kField, 0, row};
}

// Edited on a kept entry that the texts of several pages share.
FieldRow KeptText(Key key, std::string_view label, const std::string& name, SecretCodeEntry entry, int row) {
  return {key, label, PositionOf(name), &field_rules::kFixedText, AnswerFrom::kSharedEntry, entry, row};
}

// The key F of code pages 5, 7 and 11: its label and its field.
struct SecondText {
  int code;
  std::string_view label;
  std::string_view name;
};
constexpr std::array<SecondText, 3> kSecondTexts = {{
    {5, "  `2(`5F`2)x 2   :", "Fx 2 (code 5)"},
    {7, "  `2(`5F`2)emale :", "Female (code 7)"},
    {11, "  `2(`5F`2)x 2   :", "Fx 2 (code 11)"},
}};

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

SecretCodePage BuildCodePage(int code) {
  SecretCodePage page;
  page.purpose = kCodePurposes[static_cast<std::size_t>(code - 1)];
  page.permanentCode = CodePage(code) == kPermanentCodePage;
  const std::string number = std::to_string(code);
  if (!page.permanentCode) {
    page.rows.push_back({'K', kCodeLabel, PositionOf("Kode " + number), &field_rules::kGameCode,
                         AnswerFrom::kKeptEntry, kCodeEntry, kValueRow1});
  }
  page.rows.push_back(KeptText('E', "  `2(`5E`2)ffect :", "Effect " + number, kEffectEntry, kValueRow2));
  for (const SecondText& second : kSecondTexts) {
    if (second.code == code) {
      page.rows.push_back(KeptText('F', second.label, std::string(second.name), kFourFieldEntry, kValueRow3));
    }
  }
  return page;
}

std::array<SecretCodePage, kSecretCodePageCount> BuildPages() {
  std::array<SecretCodePage, kSecretCodePageCount> pages;
  pages[kHeaderPage] = {{OwnText('1', "  `2(`51`2)Header:", "Header 1", kValueRow1),
                         OwnText('2', "  `2(`52`2)Header:", "Header 2", kValueRow2)},
                        "Showed before it asks for the code."};
  pages[kWrongPage] = {{OwnText('M', "  `2(`5M`2)Wrong :", "Wrong (M)", kValueRow1),
                        KeptText('F', "  `2(`5F`2)Wrong :", "Wrong (F)", kFourFieldEntry, kValueRow2)},
                       "Showed if the code wasn't valid."};
  for (int code = 1; code <= 11; ++code) pages[static_cast<std::size_t>(CodePage(code))] = BuildCodePage(code);
  return pages;
}

std::vector<FieldExtent> BuildSaveOrder() {
  std::vector<std::string> names = {"Header 1", "Header 2"};
  for (int code = 1; code <= 10; ++code) names.push_back("Kode " + std::to_string(code));
  for (int code = 1; code <= 11; ++code) {
    names.push_back("Effect " + std::to_string(code));
    for (const SecondText& second : kSecondTexts) {
      if (second.code == code) names.emplace_back(second.name);
    }
  }
  names.insert(names.end(), {"Wrong (M)", "Wrong (F)"});
  std::vector<FieldExtent> extents;
  for (const std::string& name : names) extents.push_back(ExtentOf(PositionOf(name)));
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
