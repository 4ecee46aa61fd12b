#pragma once

#include <vector>

#include "console/screen.h"
#include "editing/field_kinds.h"
#include "editing/field_row.h"

namespace vyk {

// The longest looks text the editor shows and writes; a longer length byte
// counts as this.
inline constexpr std::size_t kLongestLooksText = 75;

// The looks texts 0 to 100 of an overlay's bytes, each under the key S: its
// characters behind its length byte, as many as the length byte says (at
// most 75). The length byte itself is never written.
std::vector<FieldRow> LooksTextRows(ByteView overlay);

// The screen of looks text `number`.
void DrawLooksScreen(Screen& screen, const FieldRow& text, ByteView overlay, int number);

}  // namespace vyk
