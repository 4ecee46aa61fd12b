// Any bytes as PLAYER.DAT: loaded, one field of one account edited through
// the account field editor, and saved. The input: a byte choosing the
// account, one the page, one the field, the answer typed (up to the first
// line end), then the file's bytes.
// The save changes no byte outside the edited field of that account; a last
// record that the file holds only in part is written whole (the bytes it
// lacked as zero), and the file is never shortened. Loading the saved file
// gives the table that was saved. A field that held a value its key can give
// holds one after the edit too.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "fuzz/fuzz_support.h"
#include "players/player_field_editor.h"
#include "players/player_fields.h"
#include "players/player_table.h"

using vyk::fuzz::Fail;

namespace {

constexpr const char* kFileName = "PLAYER.DAT";
constexpr std::size_t kChoices = 3;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < kChoices) return -1;
  const vyk::fuzz::InOwnDirectory inOwnDirectory;
  vyk::fuzz::EmptyCurrentDirectory();
  const std::string_view input(reinterpret_cast<const char*>(data) + kChoices, size - kChoices);
  const auto [answer, before] = vyk::fuzz::SplitAnswerThenFile(input);
  vyk::fuzz::WriteWholeFile(kFileName, before);

  vyk::FileSlot file = vyk::FileSlot::Open(kFileName);
  if (!file.IsOpen()) Fail("the player file did not open");
  std::optional<vyk::PlayerTable> table = vyk::LoadPlayerTable(file);
  if (!table) Fail("a readable file did not load");
  if (table->Count() != vyk::AccountCountForLength(before.size())) Fail("the number of accounts is not the rounded one");

  const std::size_t account = table->Empty() ? 0 : data[0] % table->Count();
  const int page = 1 + data[1] % vyk::kPlayerFieldPages;
  const std::span<const vyk::FieldRow> rows = vyk::PlayerFieldRows(page);
  const vyk::FieldRow& row = rows[data[2] % rows.size()];

  const vyk::TableField* described = nullptr;
  for (const vyk::TableField& field : vyk::PlayerFieldTable()) {
    if (vyk::ExtentOf(field.screen.field) == vyk::ExtentOf(row.field)) described = &field;
  }
  if (!described) Fail("a row of the editor is not in the field table");
  const bool allowedBefore = !table->Empty() && described->Allows(described->Read(std::as_const(*table).Record(account).RawBytes()));

  vyk::fuzz::PlayedKeys keys("");
  for (int p = 1; p < page; ++p) keys.Add(vyk::kKeyEnter);
  vyk::fuzz::AddFieldEdit(keys, row, answer);
  keys.Add('Q');
  vyk::Screen screen;
  vyk::Console console{screen, keys};
  std::string sharedNumberText;
  try {
    vyk::PlayerFieldEditor(console, *table, account, sharedNumberText);
  } catch (const vyk::fuzz::KeysRanOut&) {
    if (!table->Empty()) Fail("the field editor did not leave after Q");
  }
  if (allowedBefore && !described->Allows(described->Read(std::as_const(*table).Record(account).RawBytes()))) {
    Fail("the edit gave the field a value no key of the editor gives");
  }
  if (!vyk::SavePlayerTable(*table, file)) Fail("the save failed");

  const std::string after = vyk::fuzz::ReadWholeFile(kFileName).value_or("");
  const std::size_t records = table->Count() * vyk::kPlayerRecordSize;
  if (after.size() != std::max(before.size(), records)) Fail("the save gave the file another length");
  const vyk::FieldExtent extent = vyk::ExtentOf(row.field);
  const std::size_t fieldStart = account * vyk::kPlayerRecordSize + extent.first;
  for (std::size_t at = 0; at < after.size(); ++at) {
    if (!table->Empty() && at >= fieldStart && at < fieldStart + extent.size) continue;
    const char expected = at < before.size() ? before[at] : '\0';
    if (after[at] != expected) Fail("the save changed a byte outside the edited field");
  }
  const std::optional<vyk::PlayerTable> saved = vyk::LoadPlayerTable(file);
  if (!saved || saved->Count() != table->Count()) Fail("the saved file does not load as the table");
  for (std::size_t k = 0; k < table->Count(); ++k) {
    if (!(saved->Record(k) == table->Record(k))) Fail("the saved file does not hold the table");
  }
  return 0;
}
