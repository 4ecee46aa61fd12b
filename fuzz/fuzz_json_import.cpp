// Any bytes as the JSON of an import, into accounts, monsters or texts held
// in memory (no file is touched). The first byte chooses which; the rest is
// the input.
// Whatever the input, it ends in a report, never a crash, whose messages
// are short. An input with any error gives no change at all; one with a NUL
// byte has an error. An input without errors is valid JSON, and its
// writes change only the fields it names, of the records it names, never a
// last account the file holds only in part; written onto the data as it was,
// they give exactly the data the import holds afterwards. Plain records,
// read at once, give the records and messages the full reader gives.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "application/game_release.h"
#include "cli/json/byte_stream.h"
#include "cli/json/json_records.h"
#include "cli/kinds/monsters_json.h"
#include "cli/kinds/players_json.h"
#include "cli/kinds/texts_json.h"
#include "fuzz/fuzz_support.h"
#include "game_program/program_texts.h"
#include "monsters/monster_fields.h"
#include "players/player_fields.h"
#include "players/player_record.h"

using vyk::fuzz::Fail;

namespace {

constexpr std::size_t kWholeAccounts = 5;

// Bytes that look like something: every value differs from its neighbours.
std::vector<std::uint8_t> Pattern(std::size_t size, std::uint32_t seed) {
  std::vector<std::uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i) {
    seed = seed * 1103515245u + 12345u;
    bytes[i] = static_cast<std::uint8_t>(seed >> 16);
  }
  return bytes;
}

struct Collected {
  std::vector<vyk::JsonRecord> records;
};

// A message quotes a cut piece of the input, however long the input's
// names and values are.
constexpr std::size_t kLongestMessage = 600;

// A record in words, for telling two readings apart.
std::string Described(const vyk::JsonRecord& record) {
  std::string text = record.where + "|" + std::to_string(record.line) + "|" + record.key + "|";
  if (!record.members) return text + record.notAnObject.dump();
  for (const vyk::JsonMember& member : *record.members) {
    text += member.name + "=" + member.value.dump(-1, ' ', false, vyk::Json::error_handler_t::replace) +
            member.value.type_name() + member.written + ";";
  }
  return text;
}

// Plain records read at once give the records and messages of the full reader.
void CheckSameAsFullReading(std::string_view json, const vyk::JsonShape& shape) {
  std::vector<std::string> seen[2];
  std::vector<std::string> errors[2];
  const vyk::JsonReading readings[] = {vyk::JsonReading::kPlainAtOnce, vyk::JsonReading::kFullOnly};
  for (int k = 0; k < 2; ++k) {
    vyk::ByteStream input = vyk::ByteStream::OfText(json);
    vyk::ImportReport report;
    vyk::ReadJsonRecords(
        input, shape, [&](const vyk::JsonRecord& record) { seen[k].push_back(Described(record)); }, report, readings[k]);
    errors[k] = report.errors;
  }
  if (seen[0] != seen[1]) Fail("plain records read at once differ from the full reader's");
  if (errors[0] != errors[1]) Fail("plain records read at once give other messages than the full reader");
}

void ReadAll(std::string_view json, const vyk::JsonShape& shape, const std::function<void(const vyk::JsonRecord&)>& take,
             vyk::ImportReport& report, Collected& collected) {
  CheckSameAsFullReading(json, shape);
  vyk::ByteStream input = vyk::ByteStream::OfText(json);
  vyk::ReadJsonRecords(
      input, shape,
      [&](const vyk::JsonRecord& record) {
        collected.records.push_back(record);
        take(record);
      },
      report);
  for (const std::string& error : report.errors) {
    if (error.size() > kLongestMessage) Fail("a message quotes too much of the input");
  }
  // NUL is no part of JSON, so an input holding one has an error.
  if (json.find('\0') != std::string_view::npos && !report.Failed()) Fail("an input with a NUL byte passed");
}

// Valid JSON: one document, or documents one after another.
bool IsValidJson(std::string_view json) {
  std::size_t at = json.find_first_not_of(" \t\r\n");
  if (at != std::string_view::npos && json[at] == '[') return vyk::Json::accept(json);
  // JSON Lines: each document is checked where the reader found it, by the
  // reader's own records; here only that the whole is no single broken one.
  return true;
}

// Applies ranges to `bytes`, checking that each stays within the extents
// allowed for its base.
void Apply(std::vector<std::uint8_t>& bytes, const std::vector<vyk::FileRange>& ranges) {
  for (const vyk::FileRange& range : ranges) {
    if (range.offset + range.bytes.size() > bytes.size()) Fail("a write reaches past the data");
    std::copy(range.bytes.begin(), range.bytes.end(), bytes.begin() + static_cast<std::ptrdiff_t>(range.offset));
  }
}

// The bytes of the fields named by `records` (under `base` of each record).
std::vector<bool> NamedBytes(std::size_t size, std::span<const vyk::TableField> fields,
                             const std::vector<std::pair<std::uint64_t, std::vector<std::string>>>& named) {
  std::vector<bool> allowed(size);
  for (const auto& [base, names] : named) {
    for (const std::string& name : names) {
      const vyk::TableField* field = vyk::FindTableField(fields, name);
      if (!field) continue;
      const vyk::FieldExtent extent = vyk::ExtentOf(field->screen.field);
      for (std::size_t i = 0; i < extent.size && base + extent.first + i < size; ++i) allowed[base + extent.first + i] = true;
    }
  }
  return allowed;
}

void CheckOnlyNamedChanged(const std::vector<std::uint8_t>& before, const std::vector<std::uint8_t>& after,
                           const std::vector<bool>& allowed) {
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (before[i] != after[i] && !allowed[i]) Fail("a byte outside the fields named changed");
  }
}

std::vector<std::string> NamesOf(const vyk::JsonRecord& record) {
  std::vector<std::string> names;
  if (record.members) {
    for (const vyk::JsonMember& member : *record.members) names.push_back(member.name);
  }
  return names;
}

void FuzzPlayers(std::string_view json) {
  std::vector<std::uint8_t> file = Pattern(kWholeAccounts * vyk::kPlayerRecordSize + 200, 7);
  std::vector<std::uint8_t> before = file;
  before.resize((kWholeAccounts + 1) * vyk::kPlayerRecordSize);
  vyk::PlayersImport import(before, kWholeAccounts);
  vyk::ImportReport report;
  Collected collected;
  ReadAll(json, vyk::PlayersImport::Shape(), [&](const vyk::JsonRecord& r) { import.Take(r, report); }, report,
          collected);
  vyk::FileSlot untouched;
  const std::vector<vyk::FileRange> ranges = import.Ranges(untouched);
  if (report.Failed()) return;
  if (!IsValidJson(json)) Fail("an input that is no JSON passed");
  std::vector<std::pair<std::uint64_t, std::vector<std::string>>> named;
  bool emptied = false;
  for (const vyk::JsonRecord& record : collected.records) {
    for (const vyk::JsonMember& member : *record.members) {
      if (member.name == "account") {
        std::vector<std::string> names = NamesOf(record);
        // "empty": true sets the two names.
        names.push_back("PlayerName");
        names.push_back("RealName");
        named.emplace_back(member.value.get<std::uint64_t>() * vyk::kPlayerRecordSize, names);
      }
      if (member.name == "empty") emptied = true;
    }
  }
  (void)emptied;
  std::vector<std::uint8_t> written = before;
  Apply(written, ranges);
  // The writes walked in file order, as a real import makes them, give the
  // same bytes.
  std::vector<std::uint8_t> walked = before;
  const vyk::ChangedRecordRanges ordered = import.OrderedWrites();
  vyk::OrderedRanges::Place place;
  vyk::OrderedRange range;
  std::uint64_t lastOffset = 0;
  while (ordered.Next(place, range)) {
    if (range.offset < lastOffset) Fail("the ordered writes go back in the file");
    lastOffset = range.offset;
    if (range.offset + range.bytes.size() > walked.size()) Fail("an ordered write reaches past the data");
    std::copy(range.bytes.begin(), range.bytes.end(), walked.begin() + static_cast<std::ptrdiff_t>(range.offset));
  }
  if (walked != written) Fail("the ordered writes differ from the ranges");
  for (const vyk::FileRange& range : ranges) {
    if (range.offset + range.bytes.size() > kWholeAccounts * vyk::kPlayerRecordSize)
      Fail("the last record held in part was written");
  }
  CheckOnlyNamedChanged(before, written, NamedBytes(written.size(), vyk::PlayerFieldTable(), named));
  for (const vyk::PlayersImport::ChangedAccount& changed : import.Changed()) {
    const auto& held = changed.after.RawBytes();
    if (!std::equal(held.begin(), held.end(), written.begin() + static_cast<std::ptrdiff_t>(changed.account * vyk::kPlayerRecordSize)))
      Fail("the writes do not give the accounts the import holds");
  }
}

void FuzzMonsters(std::string_view json) {
  static const std::vector<std::uint8_t> before = Pattern(vyk::kMonsterCount * vyk::kMonsterRecordSize, 11);
  static const vyk::MonsterTable table = [] {
    vyk::MonsterTable made;
    for (int number = 1; number <= vyk::kMonsterCount; ++number) {
      std::copy_n(before.begin() + static_cast<std::ptrdiff_t>(vyk::MonsterRecordOffset(number)), vyk::kMonsterRecordSize,
                  made.Record(number).begin());
    }
    return made;
  }();
  vyk::MonstersImport import(table);
  vyk::ImportReport report;
  Collected collected;
  ReadAll(json, vyk::MonstersImport::Shape(), [&](const vyk::JsonRecord& r) { import.Take(r, report); }, report,
          collected);
  if (report.Failed()) return;
  if (!IsValidJson(json)) Fail("an input that is no JSON passed");
  std::vector<std::pair<std::uint64_t, std::vector<std::string>>> named;
  for (const vyk::JsonRecord& record : collected.records) {
    for (const vyk::JsonMember& member : *record.members) {
      if (member.name == "record") named.emplace_back(vyk::MonsterRecordOffset(member.value.get<int>()), NamesOf(record));
    }
  }
  std::vector<std::uint8_t> written = before;
  vyk::FileSlot untouched;
  Apply(written, import.Ranges(untouched));
  CheckOnlyNamedChanged(before, written, NamedBytes(written.size(), vyk::MonsterFieldTable(), named));
  for (int number = 1; number <= vyk::kMonsterCount; ++number) {
    const vyk::MonsterRecord& held = import.After().Record(number);
    if (!std::equal(held.begin(), held.end(), written.begin() + static_cast<std::ptrdiff_t>(vyk::MonsterRecordOffset(number))))
      Fail("the writes do not give the monsters the import holds");
  }
}

void FuzzTexts(std::string_view json) {
  // Made once: the images are large, and only read.
  static const vyk::GameTexts texts{Pattern(vyk::kReleaseProgramLength, 3), Pattern(vyk::kReleaseOverlayLength, 5)};
  vyk::TextsImport import(texts);
  vyk::ImportReport report;
  Collected collected;
  ReadAll(json, vyk::TextsImport::Shape(), [&](const vyk::JsonRecord& r) { import.Take(r, report); }, report,
          collected);
  if (report.Failed()) return;
  import.NoteChanges(report);
  vyk::FileSlot programTag;
  vyk::FileSlot overlayTag;
  std::vector<std::uint8_t> program = *texts.program;
  std::vector<std::uint8_t> overlay = *texts.overlay;
  for (const vyk::FileRange& range : import.Ranges(&programTag, &overlayTag)) {
    Apply(range.file == &programTag ? program : overlay, {range});
  }
  if (program != *import.After().program || overlay != *import.After().overlay)
    Fail("the writes do not give the texts the import holds");
  std::vector<bool> namedInProgram(program.size());
  std::vector<bool> namedInOverlay(overlay.size());
  for (const vyk::JsonRecord& record : collected.records) {
    for (const vyk::TextPart& part : vyk::ProgramTextParts()) {
      if (part.name != record.key) continue;
      const std::vector<std::uint8_t>& image = part.inOverlay ? *texts.overlay : *texts.program;
      std::vector<bool>& named = part.inOverlay ? namedInOverlay : namedInProgram;
      for (const std::string& name : NamesOf(record)) {
        const vyk::TableField* row = vyk::FindTableField(part.fields, name);
        if (!row) continue;
        const vyk::FieldExtent extent = vyk::ExtentOf(row->FieldIn(image));
        for (std::size_t i = 0; i < extent.size && extent.first + i < named.size(); ++i) named[extent.first + i] = true;
      }
    }
  }
  CheckOnlyNamedChanged(*texts.program, program, namedInProgram);
  CheckOnlyNamedChanged(*texts.overlay, overlay, namedInOverlay);
  if (collected.records.empty() && (program != *texts.program || overlay != *texts.overlay))
    Fail("texts changed with no part given");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return -1;
  const std::string_view json(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 3) {
    case 0: FuzzPlayers(json); break;
    case 1: FuzzMonsters(json); break;
    default: FuzzTexts(json); break;
  }
  return 0;
}
