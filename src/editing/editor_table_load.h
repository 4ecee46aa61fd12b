#pragma once

#include <new>
#include <optional>
#include <string>
#include <utility>

#include "console/console.h"
#include "platform/files/file_slot.h"
#include "platform/result.h"

namespace vyk {

// Says on the screen that `file` does not fit into the memory VYK may use,
// and that nothing was changed; waits for a key.
void ShowTooLargeToLoad(Console& console, const FileSlot& file);

// How long an editor waits for another VYK's save into its file to end.
inline constexpr int kSavePatienceMilliseconds = 3000;

// Says on the screen why the file could not be read now; waits for a key.
void ShowNotReadable(Console& console, const std::string& why);

// The table an editor works on, loaded from its game file by `load` while
// no save into it runs, so that no editor shows a file half-written; a
// failure has been shown already: the slot says why a read failed, and a
// save that does not end in time, or a file too large for memory (the
// loader throws std::bad_alloc), is said here.
template <class Table>
Result<Table> LoadForEditor(Console& console, FileSlot& file, std::optional<Table> (*load)(const FileSlot&)) {
  // A slot that holds no file says so as the load reads it.
  if (const Status locked = file.IsOpen() ? file.LockForReading(kSavePatienceMilliseconds) : Succeeded(); !locked) {
    ShowNotReadable(console, locked.message());
    return Failure{locked.message()};
  }
  struct Unlocked {
    FileSlot& file;
    ~Unlocked() { file.Unlock(); }
  } unlocked{file};
  try {
    std::optional<Table> table = load(file);
    if (!table) return Failure{file.Path() + " could not be read"};
    return std::move(*table);
  } catch (const std::bad_alloc&) {
    ShowTooLargeToLoad(console, file);
    return Failure{file.Path() + " is too large to load into memory"};
  }
}

}  // namespace vyk
