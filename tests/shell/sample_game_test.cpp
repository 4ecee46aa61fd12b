/*
 * Checks the made-up game files byte by byte against the tables that describe them, so that a
 * generator and its offsets cannot drift apart. The first four tests build the program, overlay
 * and monster files in memory and compare lengths, length bytes, texts and some or all of the
 * filler between them. The last one writes a whole game to a temporary directory and reads it
 * back, comparing the settings exactly and the other files by size or opening bytes. Sizes are
 * asserted before contents, because the later lines index into the bytes without further range
 * checks.
 */
#include "tools/sample_game/sample_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "game_program/patch_positions.h"
#include "shell/game_release.h"
#include "support/temp_dir.h"
#include "tools/sample_game/sample_monsters.h"
#include "tools/sample_game/sample_overlay.h"
#include "tools/sample_game/sample_program.h"

namespace vyk::sample {
namespace {

using test::TempDir;

// The bytes a field occupies, its length byte included.
std::pair<std::uint32_t, std::uint32_t> Extent(const SampleProgramField& field) {
  // The ranges are half-open. A fixed text's offset names its first character, with the length
  // byte one before it: offset 100 and width 5 give 99 to 105. A counted text's offset names the
  // length byte itself, so the same numbers give 100 to 106.
  switch (field.kind) {
    case SampleFieldKind::kFixedText:
    case SampleFieldKind::kGameCode: return {field.offset - 1, field.offset + field.width};
    case SampleFieldKind::kCountedText: return {field.offset, field.offset + 1 + field.width};
    case SampleFieldKind::kCountByte: return {field.offset, field.offset + 1};
    case SampleFieldKind::kInteger16: return {field.offset, field.offset + 2};
  }
  // A kind not listed above gets an empty range, so it would mark no byte as used.
  return {0, 0};
}

TEST(SampleProgramTest, HoldsEveryFieldWhereTheEditorsLookAndFillerElsewhere) {
  const Bytes program = SampleProgramFile();
  ASSERT_EQ(program.size(), kReleaseProgramLength);
  std::vector<bool> used(program.size(), false);
  for (const SampleProgramField& field : SampleProgramFields()) {
    const auto [from, to] = Extent(field);
    // A count byte is the length byte of the text after it.
    if (field.kind == SampleFieldKind::kCountByte) {
      // The byte stays unmarked here because the text field that owns it marks it; marking it
      // twice would be reported as an overlap.
      EXPECT_EQ(program[from], field.number);
      continue;
    }
    for (std::uint32_t at = from; at < to; ++at) {
      EXPECT_FALSE(used[at]) << field.name << " overlaps at " << at;
      used[at] = true;
    }
    EXPECT_LE(field.text.size(), field.width) << field.name;
    // A fixed text's length byte holds the full width and blanks fill the rest: "abc" in width 5
    // is stored as 5, then "abc" and two blanks. A counted text's length byte holds the real text
    // length instead.
    if (field.kind == SampleFieldKind::kFixedText || field.kind == SampleFieldKind::kGameCode) {
      EXPECT_EQ(program[field.offset - 1], field.width) << field.name;
      std::string text(field.text);
      text.resize(field.width, ' ');
      EXPECT_EQ(std::string(program.begin() + field.offset, program.begin() + field.offset + field.width), text);
    }
    if (field.kind == SampleFieldKind::kCountedText) {
      EXPECT_EQ(program[field.offset], field.text.size()) << field.name;
    }
  }
  // The low byte comes first: 2400 is 96 + 9 * 256, so the bytes are 96 and 9.
  EXPECT_EQ(program[121105] | program[121106] << 8, 2400);
  // This pass needs the marks of every field, so it follows the whole loop above. It catches a
  // stray write outside the fields, and stops at the first wrong byte.
  for (std::size_t at = 0; at < program.size(); ++at) {
    if (!used[at]) {
      ASSERT_EQ(program[at], ProgramFillerByte(at)) << at;
    }
  }
}

TEST(SampleProgramTest, GameCodesAreUpperCase) {
  for (const SampleProgramField& field : SampleProgramFields()) {
    if (field.kind != SampleFieldKind::kGameCode) continue;
    // Only the letters a to z are refused; digits, blanks and punctuation pass.
    EXPECT_TRUE(std::all_of(field.text.begin(), field.text.end(), [](char c) { return c < 'a' || c > 'z'; }));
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
    if (k + 1 < kLooksTextCount) {
      // The text's last byte lies at offset + size, as the length byte takes the offset itself.
      // With offset 100 and 10 characters it is 110, so the next length byte may stand at 111 at
      // the earliest. The last text has no successor to compare with.
      EXPECT_LT(offset + text.size(), kLooksTextOffsets[static_cast<std::size_t>(k) + 1]);
    }
    EXPECT_EQ(std::string(overlay.begin() + offset + 1, overlay.begin() + offset + 1 + text.size()), text);
    texts.insert(text);
  }
  // The set drops repeats, so this asks for at least 51 different texts.
  EXPECT_GT(texts.size(), 50u);
  EXPECT_EQ(overlay[0], OverlayFillerByte(0));
}

TEST(SampleMonstersTest, HoldsOneHundredThirtyOneNamedRecords) {
  const Bytes monsters = SampleMonsterFile();
  ASSERT_EQ(monsters.size(), 131u * 239u);
  std::set<std::string> names;
  for (int n = 1; n <= kSampleMonsterCount; ++n) {
    // Monsters count from 1 and records from byte 0, so monster 2 starts at byte 239.
    const std::size_t at = static_cast<std::size_t>(n - 1) * 239;
    const std::string name = SampleMonsterName(n);
    ASSERT_EQ(monsters[at], name.size());
    EXPECT_EQ(std::string(monsters.begin() + at + 1, monsters.begin() + at + 1 + name.size()), name);
    // The first byte after the name must already be the record's pattern, indexed from the
    // record's start. For "Meadow Rat", 10 characters long, that is index 11.
    EXPECT_EQ(monsters[at + 1 + name.size()], SampleMonsterBlockByte(n, 1 + name.size()));
    names.insert(name);
  }
  EXPECT_EQ(names.size(), 131u);
  EXPECT_EQ(SampleMonsterName(1), "Meadow Rat");
  EXPECT_EQ(SampleMonsterName(131), "Elder Knight");
}

TEST(SampleGameTest, WritesTheSettingsTheScreensAndTheGame) {
  TempDir dir;
  // The name is appended without a slash, so the path has to end in one for the reads below to
  // find demo/.
  ASSERT_TRUE(WriteSampleGame(dir.Path() + "demo"));
  // The file is exactly 150 bytes: 100 blanks, then the game's directory padded to 50, with no
  // line end.
  EXPECT_EQ(dir.Read("demo/VYK.CFG"), std::string(100, ' ') + "game/" + std::string(45, ' '));
  for (const char* screen : {"VYK.ANS", "PLAYER.ANS", "MONSTER.ANS", "CHAT.ANS", "DRAGON.ANS", "REZEVO.ANS",
                             "DISEASE.ANS", "LOOKS.ANS"}) {
    const std::string bytes = dir.Read(std::string("demo/") + screen);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // attributes reset, then the screen cleared.
    EXPECT_EQ(bytes.rfind("\x1b[0m\x1b[2J", 0), 0u) << screen;
    EXPECT_LE(bytes.size(), 32767u) << screen;
  }
  EXPECT_EQ(dir.Read("demo/game/VORN.EXE").size(), kReleaseProgramLength);
  EXPECT_EQ(dir.Read("demo/game/VORN.OVR").size(), kReleaseOverlayLength);
  EXPECT_EQ(dir.Read("demo/game/VENEMY.DAT").size(), 131u * 239u);
  EXPECT_EQ(dir.Read("demo/game/PLAYER.DAT").size(), static_cast<std::size_t>(kSampleAccounts) * 236u);
}

}  // namespace
}  // namespace vyk::sample
