/*
 * Checks that a save survives a failure of any one of its writes. VisitWithFailingWrite runs an
 * editor once with a chosen write failing, while FailureWatchingKeyboard keeps the message and the
 * file's bytes from the moment the failure is shown. ExpectEachFailedWriteToLeaveTheFileAsItWas
 * repeats such visits, failing a later write each time, and compares them with a first visit in
 * which nothing failed.
 */
#include "support/save_faults.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "editing/failure_message.h"
#include "support/game_file_rig.h"

namespace vyk::test {

namespace {

constexpr int kFailureRow = 22;

// The bytes of `piece` in a file, as far as the file reaches.
Bytes PieceOf(const Bytes& file, const FieldExtent& piece) {
  // Also keeps the subtraction below from wrapping round. In a file of 10 bytes, a piece of 4 at 8
  // gives 2 bytes and a piece at 10 gives none.
  if (piece.first >= file.size()) return {};
  const auto first = file.begin() + static_cast<std::ptrdiff_t>(piece.first);
  return Bytes(first, first + static_cast<std::ptrdiff_t>(std::min(piece.size, file.size() - piece.first)));
}

// For each byte of a file of `size` bytes: whether a piece holds it.
std::vector<bool> InAPiece(std::size_t size, std::span<const FieldExtent> units) {
  std::vector<bool> inAPiece(size, false);
  for (const FieldExtent& unit : units) {
    for (std::size_t at = unit.first; at < std::min(size, unit.first + unit.size); ++at) inAPiece[at] = true;
  }
  return inAPiece;
}

}  // namespace

Key FailureWatchingKeyboard::WaitKey() {
  // Looks before the key is passed on, because that key lets the editor go on and save again. Only
  // the first failure is kept.
  if (!seen_ && screen_.Row(kFailureRow).starts_with("Could not write")) {
    seen_ = true;
    message_ = screen_.Row(kFailureRow);
    atFailure_ = readFile_();
  }
  return keys_.WaitKey();
}

void FailureWatchingKeyboard::Report(FaultedSave& save) const {
  save.message = message_;
  save.atFailure = atFailure_;
}

FaultedSave VisitWithFailingWrite(Screen& screen, ScriptedKeyboard& keys, FileSlot& file,
                                  const std::function<Bytes()>& readFile, int failing,
                                  const std::function<void(Console&)>& editor) {
  FailureWatchingKeyboard watching(screen, keys, readFile);
  Console console{screen, watching};
  ReportFileFailures(file, console);
  FaultedSave save;
  save.file = file.Path();
  {
    const FailingWrite failingWrite(failing);
    try {
      editor(console);
    } catch (const ScriptExhausted& exhausted) {
      ADD_FAILURE() << "write " << failing << ": " << exhausted.what();
    }
    // Asked before failingWrite goes out of scope and disarms the fault.
    save.struck = write_faults::Struck();
  }
  watching.Report(save);
  save.after = readFile();
  save.keysLeft = keys.Remaining();
  return save;
}

std::string SaveKeys(int failing, const std::string& quit, const std::string& yes) {
  // The space answers the failure message, so a failing visit types "QY Y" by default.
  return failing > 0 ? quit + yes + " " + yes : quit + yes;
}

void ExpectEachFailedWriteToLeaveTheFileAsItWas(const Bytes& before, std::span<const FieldExtent> units,
                                                const std::function<FaultedSave(int)>& visit) {
  const FaultedSave clean = visit(0);
  const Bytes& expected = clean.after;
  ASSERT_EQ(clean.message, "") << "a save without a failing write reported one";
  ASSERT_EQ(clean.keysLeft, 0u) << "the editor ended before its script did";
  for (const FieldExtent& unit : units) {
    // A piece with the same bytes before and after would hide a write that was lost or not undone.
    ASSERT_TRUE(PieceOf(expected, unit) != PieceOf(before, unit)) << "the edits leave the piece at " << unit.first
                                                              << " as it was, so its write cannot be told";
  }
  const std::vector<bool> inAPiece = InAPiece(expected.size(), units);
  for (std::size_t at = 0; at < expected.size(); ++at) {
    if (!inAPiece[at]) {
      // Where the save made the file longer, new bytes outside the pieces must be 0.
      ASSERT_EQ(expected[at], at < before.size() ? before[at] : 0) << "the save changed a byte outside every piece at " << at;
    }
  }
  // The journal is written first, then each piece.
  const std::size_t writes = units.size() + 1;
  // With two pieces there are three writes: visits 1 to 3 are struck, and visit 4 finds nothing to
  // fail, which proves the count and ends the loop.
  for (int failing = 1;; ++failing) {
    SCOPED_TRACE("write " + std::to_string(failing) + " fails");
    const FaultedSave save = visit(failing);
    if (!save.struck) {
      EXPECT_EQ(static_cast<std::size_t>(failing - 1), writes) << "the save's number of writes";
      EXPECT_EQ(Differences(save.after, expected), "");
      return;
    }
    // Also ends the loop if saves keep being struck, since a failed ASSERT returns from the
    // function.
    ASSERT_LE(static_cast<std::size_t>(failing), writes) << "more writes than the journal and the pieces";
    EXPECT_EQ(save.message, "Could not write " + save.file + ": " + std::strerror(ENOSPC));
    EXPECT_EQ(save.keysLeft, 0u) << "the save question did not come again, or came once too often";
    EXPECT_EQ(Differences(save.atFailure, before), "") << "the failed save was not undone";
    EXPECT_EQ(Differences(save.after, expected), "") << "the second Y did not write the whole save";
  }
}

}  // namespace vyk::test
