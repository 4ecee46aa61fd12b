#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "console/console.h"
#include "editing/field_kinds.h"
#include "platform/files/file_slot.h"
#include "platform/write_faults.h"
#include "support/scripted_keyboard.h"

namespace vyk::test {

// While it lives, write number `number` from now on fails as on a full disk
// (0: none does).
class FailingWrite {
 public:
  explicit FailingWrite(int number) { write_faults::FailWrite(number); }
  ~FailingWrite() { write_faults::Disarm(); }
  FailingWrite(const FailingWrite&) = delete;
  FailingWrite& operator=(const FailingWrite&) = delete;
};

// What one visit saw whose save met a failing write.
struct FaultedSave {
  bool struck = false;      // the failing write was among the save's writes
  std::string file;         // the file's name as its slot has it
  std::string message;      // row 22 at the failure's key wait, "" when none came
  Bytes atFailure;          // the file as the failure left it
  Bytes after;              // the file when the visit had ended
  std::size_t keysLeft = 0;  // keys of the script the editor did not use
};

// Passes the script's keys on; at the first key wait that shows a write
// failure on row 22 it keeps that row and the file's bytes as they are then.
class FailureWatchingKeyboard : public Keyboard {
 public:
  FailureWatchingKeyboard(const Screen& screen, Keyboard& keys, std::function<Bytes()> readFile)
      : screen_(screen), keys_(keys), readFile_(std::move(readFile)) {}
  Key WaitKey() override;
  std::optional<Key> PollKey() override { return WaitKey(); }
  // Takes what was kept into `save`.
  void Report(FaultedSave& save) const;

 private:
  const Screen& screen_;
  Keyboard& keys_;
  std::function<Bytes()> readFile_;
  bool seen_ = false;
  std::string message_;
  Bytes atFailure_;
};

// Runs `editor` on the screen with `keys` (its script queued already), write
// number `failing` failing, and every failed write of `file` reported as the
// shell reports it.
FaultedSave VisitWithFailingWrite(Screen& screen, ScriptedKeyboard& keys, FileSlot& file,
                                  const std::function<Bytes()>& readFile, int failing,
                                  const std::function<void(Console&)>& editor);

// Fails the first, then the second, ... write of a save, each in a visit of
// its own on a fresh file that held `before`: `visit(n)` runs one visit with
// the edits, Q and Y, and after the failure message a key and Y again (n = 0:
// nothing fails). `units` are the pieces the save writes, one write each
// after the journal's, in file offsets; the edits change every one of them.
// Each time the failure must be reported with the file's name while the file
// is byte for byte as before the save, and the second Y must write the whole
// save. The last write is `units.size() + 1`; one more finds nothing left to
// fail.
void ExpectEachFailedWriteToLeaveTheFileAsItWas(const Bytes& before, std::span<const FieldExtent> units,
                                                const std::function<FaultedSave(int)>& visit);

// The keys that a visit's save needs after its edits: Q, Y, and when a write
// is to fail, a key for the failure message and Y again.
std::string SaveKeys(int failing, const std::string& quit = "Q", const std::string& yes = "Y");

}  // namespace vyk::test
