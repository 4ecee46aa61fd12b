// Any bytes as VENEMY.DAT: the monster editor loads it, one field of one
// monster is edited, and Q and Y save. The input: a byte choosing the
// monster, one the field, the answer typed (up to the first line end), then
// the file's bytes.
// The save changes no byte outside the edited field of that monster; the
// file grows only to the end of an edited record that lies beyond it, and
// bytes behind record 131 are never touched. Loading the saved file gives
// the edited record.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "monsters/monster_editor.h"
#include "monsters/monster_table.h"

using vyk::fuzz::Fail;

namespace {

constexpr const char* kFileName = "VENEMY.DAT";
constexpr std::size_t kChoices = 2;

// The keys that step from monster 1 to monster `number`.
void StepTo(vyk::fuzz::PlayedKeys& keys, int number) {
  for (int level = 1; level < vyk::LevelOfRecord(number); ++level) keys.Add('+');
  for (int monster = 1; monster < vyk::MonsterOnLevel(number); ++monster) keys.Add(']');
}

vyk::MonsterRecord RecordIn(const std::string& file, int number) {
  vyk::MonsterRecord record{};
  const std::size_t first = vyk::MonsterRecordOffset(number);
  for (std::size_t i = 0; i < record.size() && first + i < file.size(); ++i) record[i] = static_cast<std::uint8_t>(file[first + i]);
  return record;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < kChoices) return -1;
  const std::string_view input(reinterpret_cast<const char*>(data) + kChoices, size - kChoices);
  const auto [answer, before] = vyk::fuzz::SplitAnswerThenFile(input);

  const int number = 1 + data[0] % vyk::kMonsterCount;
  const std::span<const vyk::FieldRow> rows = vyk::MonsterFieldRows();
  const vyk::FieldRow& row = rows[data[1] % rows.size()];
  vyk::fuzz::PlayedKeys keys("");
  StepTo(keys, number);
  vyk::fuzz::AddFieldEdit(keys, row, answer);
  keys.Add('Q');
  keys.Add('Y');

  vyk::FileSlot file = vyk::fuzz::FileInMemory(kFileName, before);
  vyk::Screen screen;
  vyk::Console console{screen, keys};
  vyk::MonsterEditorMemory memory;
  try {
    vyk::MonsterEditor(console, file, memory);
  } catch (const vyk::fuzz::KeysRanOut&) {
    Fail("the monster editor did not leave after Q and Y");
  }

  const std::string after = vyk::fuzz::WholeFileOf(file);
  const vyk::FieldExtent extent = vyk::ExtentOf(row.field);
  const std::size_t recordStart = vyk::MonsterRecordOffset(number);
  const std::size_t recordEnd = recordStart + vyk::kMonsterRecordSize;
  const bool changed = !(RecordIn(after, number) == RecordIn(before, number));
  if (after.size() != (changed ? std::max(before.size(), recordEnd) : before.size())) {
    Fail("the save gave the file another length");
  }
  for (std::size_t at = 0; at < after.size(); ++at) {
    if (at >= recordStart + extent.first && at < recordStart + extent.first + extent.size) continue;
    const char expected = at < before.size() ? before[at] : '\0';
    if (after[at] != expected) Fail("the save changed a byte outside the edited field");
  }
  const std::optional<vyk::MonsterTable> saved = vyk::LoadMonsterTable(file);
  if (!saved) Fail("the saved file does not load");
  if (!(saved->Record(number) == RecordIn(after, number))) Fail("the saved record does not load as written");
  return 0;
}
