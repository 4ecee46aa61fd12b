// Saves of ranges given in file order: the journal they leave is the one a
// save of the same ranges through WriteGameFileRanges leaves, and the file
// gets the new bytes while what the game changed meanwhile between them
// stays.
#include "save/ordered_save.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editing/field_kinds.h"
#include "platform/write_faults.h"
#include "players/player_fields.h"
#include "support/byte_patterns.h"
#include "support/killed_process.h"
#include "support/temp_dir.h"

namespace vyk {
namespace {

constexpr std::size_t kRecord = 236;

using test::BytesOf;
using test::Pattern;

struct HeldRange {
  std::uint64_t offset;
  Bytes bytes;
  Bytes loaded{};  // the whole record as loaded; empty: no field
  std::uint64_t record = 0;
  const TableField* field = nullptr;
};

class HeldRanges : public OrderedRanges {
 public:
  explicit HeldRanges(std::vector<HeldRange> ranges) : ranges_(std::move(ranges)) {}
  bool Next(Place& place, OrderedRange& range) const override {
    if (place.item >= ranges_.size()) return false;
    const HeldRange& held = ranges_[place.item++];
    range = {held.offset, held.bytes, {"account", held.record, held.record * kRecord, kRecord}, {held.loaded, held.field}};
    return true;
  }
  std::vector<FileRange> AsFileRanges(FileSlot& file) const {
    std::vector<FileRange> ranges;
    for (const HeldRange& held : ranges_) ranges.push_back({&file, held.offset, held.bytes});
    return ranges;
  }

 private:
  std::vector<HeldRange> ranges_;
};

// Separate, adjoining and overlapping ranges, one past the file's end.
const HeldRanges kMixed({
    {10, BytesOf("first")},
    {kRecord, BytesOf("adjoining")},
    {kRecord + 9, BytesOf("next")},
    {kRecord + 11, BytesOf("over")},
    {3 * kRecord + 100, BytesOf("alone")},
    {5 * kRecord - 3, BytesOf("beyond the end")},
});

// The journal a save leaves when the process ends at its first write into
// the file, the journal's own being written whole.
std::string JournalLeftBy(const std::function<bool(FileSlot&)>& save) {
  test::TempDir dir;
  dir.Write("PLAYER.DAT", Pattern(5 * kRecord, 'a'));
  const int status = test::ExitStatusOfChild([&] {
    FileSlot file = FileSlot::Open(dir.File("PLAYER.DAT"));
    write_faults::EndProcessAtWrite(2, test::kEndedMidSave);
    save(file);
  });
  EXPECT_EQ(status, test::kEndedMidSave);
  std::string journal = dir.Read("PLAYER.DAT-journal");
  // The inode differs from one directory to the next: it is set aside,
  // and so is the check, which covers it.
  const std::size_t inode = 8 + 4 + 4 + 4 + std::string("PLAYER.DAT").size();
  if (journal.size() > inode + 8) journal.replace(inode, 8, 8, '\0');
  if (journal.size() > 4) journal.replace(journal.size() - 4, 4, 4, '\0');
  return journal;
}

const TableField& Gems() { return *FindTableField(PlayerFieldTable(), "Gems"); }

TEST(OrderedSave, LeavesTheJournalThatASaveOfTheSameRangesLeaves) {
  const std::string streamed = JournalLeftBy([](FileSlot& file) { return WriteOrderedRanges(file, kMixed); });
  const std::string held = JournalLeftBy([](FileSlot& file) { return WriteGameFileRanges(kMixed.AsFileRanges(file)); });
  EXPECT_GT(streamed.size(), 100u);
  EXPECT_EQ(streamed, held);
}

TEST(OrderedSave, WritesTheRangesKeepsTheGamesChangesBetweenThemAndNamesTheFieldsItWroteOver) {
  for (const bool inMemory : {false, true}) {
    SCOPED_TRACE(inMemory ? "in memory" : "on the disk");
    test::TempDir dir;
    const std::string loaded = Pattern(8 * kRecord, 'a');
    const std::size_t gems = ExtentOf(Gems().FieldIn(BytesOf(loaded.substr(0, kRecord)))).first;
    std::string game = loaded;
    // The game writes account 4, between the two saved, and the Gems of
    // account 6, which the save changes too.
    game.replace(4 * kRecord + 20, 6, "game 4");
    game.replace(6 * kRecord + gems, 2, "gg");
    dir.Write("PLAYER.DAT", game);
    const Bytes bytes = BytesOf(game);
    FileSlot file = inMemory ? FileSlot::InMemory("PLAYER.DAT", bytes) : FileSlot::Open(dir.File("PLAYER.DAT"));
    const auto loadedRecord = [&](std::size_t record) { return BytesOf(loaded.substr(record * kRecord, kRecord)); };
    const HeldRanges ranges({
        {2 * kRecord + gems, BytesOf("22"), loadedRecord(2), 2, &Gems()},
        {6 * kRecord + gems, BytesOf("66"), loadedRecord(6), 6, &Gems()},
        {6 * kRecord + gems + 10, BytesOf("x"), {}, 6, nullptr},
    });
    SaveFindings findings;
    ASSERT_TRUE(WriteOrderedRanges(file, ranges, nullptr, &findings));
    const std::vector<OverwrittenField>& overwritten = findings.overwritten;
    std::string expected = game;
    expected.replace(2 * kRecord + gems, 2, "22");
    expected.replace(6 * kRecord + gems, 2, "66");
    expected.replace(6 * kRecord + gems + 10, 1, "x");
    const Bytes held = file.Read(0, expected.size());
    EXPECT_EQ(std::string(held.begin(), held.end()), expected);
    ASSERT_EQ(overwritten.size(), 1u);
    EXPECT_EQ(overwritten[0].record, 6u);
    EXPECT_EQ(overwritten[0].name, "Gems");
    EXPECT_FALSE(dir.Exists("PLAYER.DAT-journal"));
  }
}

}  // namespace
}  // namespace vyk
