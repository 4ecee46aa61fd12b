#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"

namespace vyk {

inline constexpr int kPromptRow = 20;
// How much of a file "%%name" brings in.
inline constexpr std::size_t kIncludedBytes = 1000;

// What a line entry tells about the field it changes, and what Up brings.
// While the entry is open, a row the screen does not use says it in dark
// grey: "Player Name: up to 20 characters; Up: the stored text".
struct EntryField {
  // Empty: nothing is shown.
  std::string name{};
  // What a text field holds, said before its width ("the directory with
  // VORN.EXE"); empty: nothing is said.
  std::string holds{};
  // How many characters the field keeps; 0 for an entry that is no text.
  std::size_t width = 0;
  // What the entry takes when it is no text of `width` ("a number, 0 to 9").
  std::string takes{};
  // What Up puts into the line, and what that is called on the row; Up is
  // not offered when it would bring nothing.
  std::optional<std::string> recalled{};
  std::string_view recalledIs{};
};

// The one-line entry on row 20: ": " in light green at column 3, typing in
// bright white from column 5. The typed text replaces `entry`; an entry
// "%%name" takes the first 1,000 bytes of that file instead (trailing blanks
// removed). Nothing typed, or nothing included, keeps the old value. Row 20 is
// blank afterwards, so is the row that told about the field, and the colour
// is left at bright white.
void LineEntry(Console& console, std::string& entry, const EntryField& field = {});

// The text of a "%%" inclusion, or nothing when the file is absent or empty,
// or lies outside the folders inclusions are limited to.
std::string IncludedText(const std::string& fileName);

// From now on "%%" takes only files inside `folder` (after links are
// followed) and the folders allowed next: a caller at a board's keys must
// not read the machine's files through a field.
void LimitInclusionsTo(const std::string& folder);
// Where inclusions are limited, files inside `folder` too; else nothing.
void AllowInclusionsFrom(const std::string& folder);

}  // namespace vyk
