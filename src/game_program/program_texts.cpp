#include "game_program/program_texts.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

#include "game_program/patch_fields.h"
#include "game_program/patch_positions.h"
#include "game_program/looks_screen.h"
#include "game_program/secret_code_pages.h"

namespace vyk {

namespace {

namespace v = value_rules;
namespace c = code_texts;
namespace d = disease_texts;

// A row marked this way answers from the field itself, so the entry number beside it in these
// tables is just 0.
constexpr AnswerFrom kOwn = AnswerFrom::kField;
// A kept entry of the field's own, and one that several fields share.
constexpr AnswerFrom kKept = AnswerFrom::kKeptEntry;
constexpr AnswerFrom kShared = AnswerFrom::kSharedEntry;

constexpr TableField Row(std::string_view name, FixedTextField field, int page, Key key, std::string_view label,
                         const FieldRule& rule, AnswerFrom from, std::size_t entry, int row) {
  return TableRow(name, v::Text(field.width), page, {key, label, field, &rule, from, entry, row});
}

constexpr TableField Row(std::string_view name, CountedTextField field, int page, Key key, std::string_view label,
                         const FieldRule& rule, AnswerFrom from, std::size_t entry, int row) {
  return TableRow(name, v::Text(field.capacity), page, {key, label, field, &rule, from, entry, row});
}

// To add a field: its place in patch_positions.h, then one row in its
// part's table here, in file order (a test holds the rows to it): name,
// place, page, key, label, rule, where its answer comes from, screen row.

// Each chat, disease and dragon screen is one page; its rows follow the
// first one down the screen (row 0: where the cursor stands).
const auto kChat = std::to_array<TableField>({
    Row("Begin Chat", chat_texts::BeginChat, 0, 'B', "  `2(`5B`2)egin Chat: ", field_rules::kFixedText, kOwn, 0, 6),
    // The answer is the one-character Indenture text the editor keeps.
    TableRow("Indenture", v::Range(0, 2), 0,
             {'I', "  `2(`5I`2)ndenture : ;", chat_texts::Indenture, &kIndentureRule, kKept, 0, 0}),
    Row("Header", chat_texts::Header, 0, 'H', "  `2(`5H`2)eader    : ", field_rules::kFixedText, kOwn, 0, 0),
    Row("Exit Chat", chat_texts::ExitChat, 0, 'E', "  `2(`5E`2)xit Chat : ", field_rules::kFixedText, kOwn, 0, 0),
});

// Three pages; every text answers from the editor's one kept entry.
constexpr TableField Disease(std::string_view name, FixedTextField field, int page, Key key, std::string_view label,
                             int row) {
  return Row(name, field, page, key, label, field_rules::kFixedText, kShared, 0, row);
}
// The rows stand in file order, not page order: Sick at 51203 comes first but belongs to page 2,
// while Disease 1 at 51501 is on page 1. The keys 1 to 4 occur on all three pages, so a key names
// a field only together with its page.
const auto kDisease = std::to_array<TableField>({
    Disease("Sick", d::Sick, 2, '1', "`2(`51`2) Sick   : ", 6),
    Disease("Headto", d::Headto, 2, '2', "`2(`52`2) Headto : ", 7),
    Disease("Header1", d::Header1, 2, '3', "`2(`53`2) Header1: ", 8),
    Disease("Header2", d::Header2, 2, '4', "`2(`54`2) Header2: ", 9),
    Disease("Woah", d::Woah, 3, '1', "`2(`51`2) Woah   : ", 6),
    Disease("Disease 1", d::Diseases[0], 1, '1', "`2(`51`2) Disease: ", 6),
    Disease("Disease 2", d::Diseases[1], 1, '2', "`2(`52`2) Disease: ", 7),
    Disease("Disease 3", d::Diseases[2], 1, '3', "`2(`53`2) Disease: ", 8),
    Disease("Disease 4", d::Diseases[3], 1, '4', "`2(`54`2) Disease: ", 9),
    Disease("Disease 5", d::Diseases[4], 1, '5', "`2(`55`2) Disease: ", 10),
    Disease("Last1", d::Last1, 3, '2', "`2(`52`2) Last1  : ", 7),
    Disease("Last2", d::Last2, 3, '3', "`2(`53`2) Last2  : ", 8),
    Disease("Last3", d::Last3, 3, '4', "`2(`54`2) Last3  : ", 9),
});

// The secret code editor's pages count from 1 here: the header page, the
// wrong page, then code pages 1 to 11 (pages 3 to 13). A row's `row` is the
// screen row of its value.
constexpr int PageOf(int editorPage) { return editorPage + 1; }
// The table below writes its page numbers out as plain digits. This stops the build if the
// editor's page constants move away from them: CodePage(1) is 2, so code 1 must be on page 3 here.
static_assert(PageOf(kHeaderPage) == 1 && PageOf(kWrongPage) == 2 && PageOf(CodePage(1)) == 3);

// The K of a code page answers from the code itself, set just before the entry.
constexpr TableField Code(std::string_view name, GameCodeField field, int page) {
  return TableRow(name, v::GameCode(), page, {'K', kCodeLabel, field, &field_rules::kGameCode, kKept, kCodeEntry, 6});
}

// File order again, so each code is followed by its effect and, for codes 5 and 7, by the text
// under F. Code 11 has no K row because its code is not stored; only its effect texts are. The
// entry numbers index the array that the secret code editor fills before each change, so every E
// shares one kept text and four fields share the one of F.
const auto kCodes = std::to_array<TableField>({
    Row("Header 1", c::Header1, 1, '1', "  `2(`51`2)Header:", field_rules::kFixedText, kOwn, 0, 6),
    Row("Header 2", c::Header2, 1, '2', "  `2(`52`2)Header:", field_rules::kFixedText, kOwn, 0, 7),
    Code("Kode 1", c::Codes[0], 3),
    Row("Effect 1", c::Effects[0], 3, 'E', "  `2(`5E`2)ffect :", field_rules::kFixedText, kShared, kEffectEntry, 7),
    Code("Kode 2", c::Codes[1], 4),
    Row("Effect 2", c::Effects[1], 4, 'E', "  `2(`5E`2)ffect :", field_rules::kFixedText, kShared, kEffectEntry, 7),
    Code("Kode 3", c::Codes[2], 5),
    Row("Effect 3", c::Effects[2], 5, 'E', "  `2(`5E`2)ffect :", field_rules::kFixedText, kShared, kEffectEntry, 7),
    Code("Kode 4", c::Codes[3], 6),
    Row("Effect 4", c::Effects[3], 6, 'E', "  `2(`5E`2)ffect :", field_rules::kFixedText, kShared, kEffectEntry, 7),
    Code("Kode 5", c::Codes[4], 7),
    Row("Effect 5", c::Effects[4], 7, 'E', "  `2(`5E`2)ffect :", field_rules::kFixedText, kShared, kEffectEntry, 7),
    Row("Fx 2 (code 5)", c::Fx2Code5, 7, 'F', "  `2(`5F`2)x 2   :", field_rules::kFixedText, kShared, kFourFieldEntry, 8),
    Code("Kode 6", c::Codes[5], 8),
    Row("Effect 6", c::Effects[5], 8, 'E', "  `2(`5E`2)ffect :", field_rules::kFixedText, kShared, kEffectEntry, 7),
    Code("Kode 7", c::Codes[6], 9),
    Row("Effect 7", c::Effects[6], 9, 'E', "  `2(`5E`2)ffect :", field_rules::kFixedText, kShared, kEffectEntry, 7),
    Row("Female (code 7)", c::FemaleCode7, 9, 'F', "  `2(`5F`2)emale :", field_rules::kFixedText, kShared, kFourFieldEntry, 8),
    Code("Kode 8", c::Codes[7], 10),
    Row("Effect 8", c::Effects[7], 10, 'E', "  `2(`5E`2)ffect :", field_rules::kFixedText, kShared, kEffectEntry, 7),
    Code("Kode 9", c::Codes[8], 11),
    Row("Effect 9", c::Effects[8], 11, 'E', "  `2(`5E`2)ffect :", field_rules::kFixedText, kShared, kEffectEntry, 7),
    Code("Kode 10", c::Codes[9], 12),
    Row("Effect 10", c::Effects[9], 12, 'E', "  `2(`5E`2)ffect :", field_rules::kFixedText, kShared, kEffectEntry, 7),
    Row("Effect 11", c::Effects[10], 13, 'E', "  `2(`5E`2)ffect :", field_rules::kFixedText, kShared, kEffectEntry, 7),
    Row("Fx 2 (code 11)", c::Fx2Code11, 13, 'F', "  `2(`5F`2)x 2   :", field_rules::kFixedText, kShared, kFourFieldEntry, 8),
    Row("Wrong (M)", c::WrongMale, 2, 'M', "  `2(`5M`2)Wrong :", field_rules::kFixedText, kOwn, 0, 6),
    Row("Wrong (F)", c::WrongFemale, 2, 'F', "  `2(`5F`2)Wrong :", field_rules::kFixedText, kShared, kFourFieldEntry, 7),
});

constexpr TableField Dragon(std::string_view name, CountedTextField field, Key key, std::string_view label, int row = 0) {
  return Row(name, field, 0, key, label, field_rules::kCountedText, kOwn, 0, row);
}
// Strength and Hp each answer from a kept entry of their own.
constexpr TableField Dragon(std::string_view name, Int16Field field, Key key, std::string_view label) {
  return TableRow(name, v::kNumber16, 0, {key, label, field, &kPlainNumber16, kKept, 0, 0});
}
const auto kDragon = std::to_array<TableField>({
    Dragon("Encounter", dragon_texts::Encounter, 'E', "  `2(`5E`2)ncounter : ", 6),
    Dragon("Approach", dragon_texts::Approach, 'A', "  `2(`5A`2)pproach  : "),
    Dragon("Name", dragon_texts::Name, 'N', "  `2(`5N`2)ame      : "),
    Dragon("Weapon", dragon_texts::Weapon, 'W', "  `2(`5W`2)eapon    : "),
    Dragon("Death", dragon_texts::Death, 'D', "  `2(`5D`2)eath     : "),
    Dragon("Strength", dragon_texts::Strength, 'S', "  `2(`5S`2)trength  : ;"),
    Dragon("Hp", dragon_texts::Hp, 'H', "  `2(`5H`2)p        : ;"),
});

constexpr std::string_view kSaidLabel = "`2(`5S`2)aid : `0";

// The characters a looks text has room for: up to the next text's length
// byte, at most 75, whatever its own length byte says, so that no save of a
// text reaches into the next one's bytes.
std::size_t LooksTextRoom(std::size_t k) {
  const std::uint32_t start = kLooksTextOffsets[k] + 1;
  std::size_t room = kLongestLooksText;
  for (const std::uint32_t other : kLooksTextOffsets) {
    if (other >= start) room = std::min<std::size_t>(room, other - start);
  }
  return room;
}

// Named by their numbers; each as wide as its own length byte says, at most
// its room, and shown one at a time under the key S.
const std::array<TableField, kLooksTextCount>& LooksTable() {
  static const std::array<std::string, kLooksTextCount> names = [] {
    std::array<std::string, kLooksTextCount> numbers;
    for (int k = 0; k < kLooksTextCount; ++k) numbers[static_cast<std::size_t>(k)] = std::to_string(k);
    return numbers;
  }();
  static const std::array<TableField, kLooksTextCount> table = [] {
    std::array<TableField, kLooksTextCount> rows;
    for (std::size_t k = 0; k < rows.size(); ++k) {
      const std::size_t room = LooksTextRoom(k);
      const FixedTextField field{kLooksTextOffsets[k] + std::size_t{1}, room};
      rows[k] = TableRow(names[k], v::Text(room), 0, {'S', kSaidLabel, field, &field_rules::kFixedText},
                         true);
    }
    return rows;
  }();
  return table;
}

}  // namespace

std::span<const TextPart> ProgramTextParts() {
  // The parts only view their tables. Those and this array are static, so the spans and references
  // handed out stay valid after the call.
  static const std::array<TextPart, 5> parts = {{
      {ProgramEditor::kChat, "chat", false, kChat},
      {ProgramEditor::kDisease, "disease", false, kDisease},
      {ProgramEditor::kSecretCodes, "codes", false, kCodes},
      {ProgramEditor::kDragon, "dragon", false, kDragon},
      {ProgramEditor::kLooks, "looks", true, LooksTable()},
  }};
  return parts;
}

const TextPart& TextPartOf(ProgramEditor editor) {
  for (const TextPart& part : ProgramTextParts()) {
    if (part.editor == editor) return part;
  }
  // Each of the five editors has its part above, so only a value outside the enumeration gets
  // here.
  throw std::logic_error("no such text part");
}

const TableField& TextRowOf(ProgramEditor editor, const Field& field) {
  for (const TableField& row : TextPartOf(editor).fields) {
    // Fields are matched by the bytes they cover, offset and size both, so a field built anew from
    // the same position is found as well as the original. One with the right offset but another
    // width is not, and ends in the exception below.
    if (ExtentOf(row.screen.field) == ExtentOf(field)) return row;
  }
  throw std::logic_error("no such text field");
}

}  // namespace vyk
