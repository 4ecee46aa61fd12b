#pragma once

#include "console/console.h"
#include "history/unsaved_changes.h"

namespace vyk {

// What a save would write, shown before the save question is asked: the
// unsaved changes of the visit, one line each in the form of the import's
// dry run, a page at a time (a key for the next, Esc to stop), on a screen of
// their own.
// Afterwards the screen is given back as it was, cursor and colour too.
void ShowUnsavedChanges(Console& console, const UnsavedChanges& changes);

}  // namespace vyk
