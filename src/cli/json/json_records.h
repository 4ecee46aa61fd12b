#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/json/byte_stream.h"
#include "cli/json/json_field.h"
#include "cli/kinds/import_report.h"

namespace vyk {

// Containers nested deeper than this are refused: no field is more than two
// levels down, and a bound keeps a hostile input from costing anything.
inline constexpr int kDeepestNesting = 64;

struct JsonMember {
  std::string name;
  // A scalar as given, a whole number written with a fraction or an exponent
  // ("5.0", "5e0") as that whole number; a list or an object as an empty one
  // of its kind, since no field takes either.
  Json value;
  // A number written with a fraction or an exponent, or too large for any
  // integer, as the input wrote it ("5.0", "18446744073709551616"), for
  // messages; empty otherwise.
  std::string written;

  // The value for a message, as the input wrote it, cut when long.
  std::string Quoted() const;
};

// One record of an import: an account, a monster, or one part of the texts.
struct JsonRecord {
  // Its JSON pointer ("/3", "/chat"); "" for a record that is a whole line.
  std::string where;
  // The line it starts on, in JSON Lines; 0 in a single document.
  std::size_t line = 0;
  // The member name it was given under (the part of the texts).
  std::string key;
  // Its members in input order; nothing when the record is not an object.
  std::optional<std::vector<JsonMember>> members;
  // What was given instead of an object, as a stand-in of its kind.
  Json notAnObject;

  // "/3/Gems", or "line 4: /Gems" in JSON Lines.
  std::string At(std::string_view member) const;
  // "/3", or "line 4".
  std::string Self() const;
};

enum class JsonLayout {
  kRecordList,    // [{...}, {...}], or one object per line
  kObjectOfParts, // {"part": {...}, ...}, or several such objects, one a line
};

struct JsonShape {
  JsonLayout layout;
  // For the message when the input is neither: "a list of accounts".
  std::string_view wanted;
};

// Reads the whole input as a stream, handing over each record as soon as it
// is complete; nothing else of the input is kept. Syntax errors, numbers out
// of any range, nesting deeper than kDeepestNesting, members given twice in
// one object, a NUL byte, a byte order mark, a text or number longer than
// kLongestJsonToken and anything but blanks after the document (after the
// last object of JSON Lines) are errors in `report`; a syntax error ends the
// reading.
// Plain records (see ScanPlainObject) of a list or of JSON Lines are read
// at once, any other record, and what follows it in a list, by the full
// reader; kFullOnly reads everything fully, to show that both give the same.
enum class JsonReading { kPlainAtOnce, kFullOnly };
void ReadJsonRecords(ByteStream& input, const JsonShape& shape, const std::function<void(const JsonRecord&)>& take,
                     ImportReport& report, JsonReading reading = JsonReading::kPlainAtOnce);

}  // namespace vyk
