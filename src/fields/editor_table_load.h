#pragma once

#include <new>
#include <optional>
#include <utility>

#include "console/console.h"
#include "platform/file_slot.h"
#include "platform/result.h"

namespace vyk {

// Says on the screen that `file` does not fit into the memory VYK may use,
// and that nothing was changed; waits for a key.
void ShowTooLargeToLoad(Console& console, const FileSlot& file);

// The table an editor works on, loaded from its game file by `load`; a
// failure has been shown already: the slot says why a read failed, and a
// file too large for memory (the loader throws std::bad_alloc) is said here.
template <class Table>
Result<Table> LoadForEditor(Console& console, const FileSlot& file, std::optional<Table> (*load)(const FileSlot&)) {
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
