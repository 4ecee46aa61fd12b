/*
 * Checks the generated sample game against the offsets and lengths used for the real game's files.
 * The first three tests build the program, the overlay and the monster file in memory and compare
 * their bytes with the expected texts, numbers and filler. The last one writes a whole game to
 * disk and checks mainly sizes and how the files begin. Texts in all three binary files are stored
 * as a length byte followed by the characters, which is why so many offsets are moved by one.
 */
#include "sample_game/sample_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "editing/field_kinds.h"
#include "editing/overloaded.h"
#include "game_program/patch_positions.h"
#include "game_program/program_texts.h"
#include "application/game_release.h"
#include "support/temp_dir.h"
#include "sample_game/sample_monsters.h"
#include "sample_game/sample_overlay.h"
#include "sample_game/sample_program.h"

namespace vyk::sample {
namespace {

using test::TempDir;

// The range is not checked, so from + count must not pass the end of the file.
std::string TextAt(const Bytes& file, std::size_t from, std::size_t count) {
  return std::string(file.begin() + static_cast<std::ptrdiff_t>(from),
                     file.begin() + static_cast<std::ptrdiff_t>(from + count));
}

// Works in three steps: collect the table rows that lie in the program, check each row's value
// while marking its bytes as used, then require filler in every byte left unmarked.
TEST(SampleProgramTest, HoldsAValueAtEveryPatchPositionAndFillerElsewhere) {
  const Bytes program = SampleProgramFile();
  ASSERT_EQ(program.size(), kReleaseProgramLength);
  // The pointers are used after the loop that collects them, so the tables must stay in place
  // beyond it.
  std::vector<const TableField*> rows;
  for (const TextPart& part : ProgramTextParts()) {
    if (part.inOverlay) continue;
    for (const TableField& row : part.fields) rows.push_back(&row);
  }
  ASSERT_EQ(SampleProgramValues().size(), rows.size());
  std::vector<bool> used(program.size(), false);
  // Marks bytes as taken. A byte claimed twice means that two rows overlap, and one sample value
  // would overwrite part of the other.
  const auto use = [&](std::size_t from, std::size_t count, std::string_view name) {
    for (std::size_t at = from; at < from + count; ++at) {
      EXPECT_FALSE(used[at]) << name << " overlaps at " << at;
      used[at] = true;
    }
  };
  for (const TableField* row : rows) {
    const SampleProgramValue& value = SampleProgramValueOf(row->screen.field);
    const std::string_view name = row->name;
    std::visit(Overloaded{
                   [&](FixedTextField f) {
                     // The offset is that of the first character, with the length byte just before
                     // it. A field of width 20 therefore takes 21 bytes, and its length byte says
                     // 20 however short the text is, because the text is fitted to the full width.
                     use(f.offset - 1, 1 + f.width, name);
                     EXPECT_EQ(program[f.offset - 1], f.width) << name;
                     EXPECT_LE(value.text.size(), f.width) << name;
                     EXPECT_EQ(TextAt(program, f.offset, f.width), FitToWidth(value.text, f.width)) << name;
                   },
                   [&](GameCodeField f) {
                     use(f.offset - 1, 5, name);
                     EXPECT_EQ(program[f.offset - 1], 4) << name;
                     EXPECT_EQ(TextAt(program, f.offset, 4), value.text) << name << " is stored as the game has it";
                   },
                   // The length byte of the text behind it, which counts it as used.
                   [&](CountByteField f) { EXPECT_EQ(program[f.offset], value.number) << name; },
                   // The slot's bytes behind the text stay filler.
                   [&](CountedTextField f) {
                     // Here the offset is that of the length byte, which holds the text's real
                     // length. A text of 7 in a slot of 20 marks 8 bytes, and the other 13 must
                     // still be filler.
                     use(f.lengthOffset, 1 + value.text.size(), name);
                     EXPECT_LE(value.text.size(), f.capacity) << name;
                     EXPECT_EQ(program[f.lengthOffset], value.text.size()) << name;
                     EXPECT_EQ(TextAt(program, f.lengthOffset + 1, value.text.size()), value.text) << name;
                   },
                   [&](Int16Field f) {
                     use(f.offset, 2, name);
                     EXPECT_EQ(Get(program, f), value.number) << name;
                   },
                   [&](auto) { ADD_FAILURE() << name << " is of a kind the game program does not use"; },
               },
               row->screen.field);
  }
  for (std::size_t at = 0; at < program.size(); ++at) {
    if (!used[at]) {
      // ASSERT stops at the first wrong byte; a shifted file would otherwise report nearly every
      // position.
      ASSERT_EQ(program[at], ProgramFillerByte(at)) << at;
    }
  }
}

TEST(SampleOverlayTest, EveryLooksTextEndsBeforeTheNextBegins) {
  const Bytes overlay = SampleOverlayFile();
  ASSERT_EQ(overlay.size(), kReleaseOverlayLength);
  std::set<std::string> texts;
  for (int k = 0; k < kLooksTextCount; ++k) {
    const std::uint32_t offset = kLooksTextOffsets[static_cast<std::size_t>(k)];
    const std::string text = SampleLooksText(k);
    EXPECT_EQ(overlay[offset], text.size()) << k;
    EXPECT_LE(text.size(), 75u) << k;
    // The last text has no successor to compare with.
    if (k + 1 < kLooksTextCount) {
      // offset + size is the text's last byte. A text of 75 at offset 100 fills bytes 101 to 175,
      // so the next length byte may come at 176 at the earliest.
      EXPECT_LT(offset + text.size(), kLooksTextOffsets[static_cast<std::size_t>(k) + 1]);
    }
    EXPECT_EQ(std::string(overlay.begin() + offset + 1, overlay.begin() + offset + 1 + text.size()), text);
    texts.insert(text);
  }
  // Some texts may repeat, but more than 50 must differ, so that one shown in the wrong place is
  // likely to be noticed.
  EXPECT_GT(texts.size(), 50u);
  EXPECT_EQ(overlay[0], OverlayFillerByte(0));
}

TEST(SampleMonstersTest, HoldsOneHundredThirtyOneNamedRecords) {
  const Bytes monsters = SampleMonsterFile();
  ASSERT_EQ(monsters.size(), 131u * 239u);
  std::set<std::string> names;
  for (int n = 1; n <= kSampleMonsterCount; ++n) {
    // Records are numbered from 1 and are 239 bytes long: record 1 begins at 0 and record 131 at
    // 31070, in a file of 31309 bytes.
    const std::size_t at = static_cast<std::size_t>(n - 1) * 239;
    const std::string name = SampleMonsterName(n);
    ASSERT_EQ(monsters[at], name.size());
    EXPECT_EQ(std::string(monsters.begin() + at + 1, monsters.begin() + at + 1 + name.size()), name);
    // The first byte behind the name must already be the record's own pattern, so the name is not
    // padded. The second argument counts from the start of the record, length byte included.
    EXPECT_EQ(monsters[at + 1 + name.size()], SampleMonsterBlockByte(n, 1 + name.size()));
    names.insert(name);
  }
  EXPECT_EQ(names.size(), 131u);
  EXPECT_EQ(SampleMonsterName(1), "Meadow Rat");
  EXPECT_EQ(SampleMonsterName(131), "Elder Knight");
}

TEST(SampleGameTest, WritesTheSettingsTheScreensAndTheGame) {
  TempDir dir;
  ASSERT_TRUE(WriteSampleGame(dir.Path() + "demo"));
  // 100 + 5 + 45 makes 150 bytes, with the path padded by spaces to its 50.
  EXPECT_EQ(dir.Read("demo/VYK.CFG"), std::string(100, ' ') + "game/" + std::string(45, ' '));
  for (const char* screen : {"VYK.ANS", "PLAYER.ANS", "MONSTER.ANS", "CHAT.ANS", "DRAGON.ANS", "REZEVO.ANS",
                             "DISEASE.ANS", "LOOKS.ANS", "BUILD.ANS"}) {
    const std::string bytes = dir.Read(std::string("demo/") + screen);
    // The colours are reset before the erase, so the screen is not cleared in a colour left over
    // from the one before.
    EXPECT_EQ(bytes.rfind("\x1b[0m\x1b[2J", 0), 0u) << screen;
    EXPECT_LE(bytes.size(), 32767u) << screen;
  }
  EXPECT_NE(dir.Read("demo/AREAS.TXT"), "");
  EXPECT_NE(dir.Read("demo/NEWINN.TXT"), "");
  EXPECT_EQ(dir.Read("demo/game/VORN.EXE").size(), kReleaseProgramLength);
  EXPECT_EQ(dir.Read("demo/game/VORN.OVR").size(), kReleaseOverlayLength);
  EXPECT_EQ(dir.Read("demo/game/VENEMY.DAT").size(), 131u * 239u);
  EXPECT_EQ(dir.Read("demo/game/PLAYER.DAT").size(), static_cast<std::size_t>(kSampleAccounts) * 236u);
}

}  // namespace
}  // namespace vyk::sample
