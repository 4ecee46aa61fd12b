#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vyk {

// One line of a log file as read: its text without the line end, valid
// only while it is being looked at.
struct LogLine {
  const std::string& path;
  std::size_t number = 0;  // from 1 in each file
  std::string_view text;
  // Longer than any line VYK writes: `text` is empty, the line passed over.
  bool tooLong = false;
};

// What reading the files found.
struct LogReading {
  bool anyFile = false;                  // at least one of them was there
  std::vector<std::string> unreadable;  // those a read failed in
};

// Gives every line of each file in turn, the oldest first as `paths` are
// given; a file that is not there is passed over. Files are read in blocks,
// and memory grows no further than the longest line VYK writes.
// With `anyOf` given, a whole line that holds none of those texts and no
// backslash is passed over ungiven, found by a search of the whole block.
LogReading ReadLogLines(std::span<const std::string> paths, const std::function<void(const LogLine& line)>& take,
                        std::span<const std::string> anyOf = {});

// The members of a line as they stand in its text: texts without their
// quotes, other values as written; a view of no data (nullptr) where a line
// lacks one.
struct LogLineKeys {
  std::string_view time;
  std::string_view user;
  std::string_view by;
  std::string_view save;
  std::string_view from;
  std::string_view copy;
  std::string_view file;
  std::string_view account;
  std::string_view record;
  std::string_view part;
  std::string_view name;
  std::string_view field;
  std::string_view old;
  std::string_view now;  // "new"
  bool oldIsText = false;
  bool nowIsText = false;
  // No value but texts, whole numbers, true, false and null.
  bool plain = false;
  // Plain, and its members are those VYK writes in the order it writes
  // them (a name only when there is one): with HasOnlyPlainBytes, the line
  // is, byte for byte, the one LogLineText makes of its entry.
  bool inWrittenOrder = false;
};

// The keys of a line of the form VYK writes: one JSON object without blanks
// or nested values, its members of the names above each at most once, texts
// where a text belongs, and those it is picked by (time, field, part) without
// escapes. Nothing for a line of any other form, which only the whole parse
// can judge.
std::optional<LogLineKeys> KeysOfLogLine(std::string_view line);

// No escape and no byte outside printable ASCII: with plain keys, the
// line's texts are its values as they stand.
bool HasOnlyPlainBytes(std::string_view line);

// A whole number as JSON writes it ("0", "42"), or nothing.
std::optional<std::uint64_t> WholeNumberOf(std::string_view text);

}  // namespace vyk
