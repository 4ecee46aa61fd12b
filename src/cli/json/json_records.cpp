#include "cli/json/json_records.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <unordered_set>

#include "cli/json/json_input.h"
#include "cli/json/plain_json_object.h"

namespace vyk {

std::string JsonMember::Quoted() const { return QuotedInMessage(written.empty() ? value.dump() : written); }

std::string JsonRecord::At(std::string_view member) const {
  const std::string pointer = PointerOf(where, std::string(member));
  return line == 0 ? pointer : "line " + std::to_string(line) + ": " + pointer;
}

std::string JsonRecord::Self() const {
  if (line == 0) return where.empty() ? "/" : where;
  return "line " + std::to_string(line) + (where.empty() ? "" : ": " + where);
}

namespace {

// The names of one object's members, for telling a name given twice: a
// short object's in a small table of its own, found by a hash of the name
// and kept from object to object, a long one's in a set, so that no input
// costs quadratic time.
class MemberNames {
 public:
  // False when the name was there already.
  bool Add(const std::string& name) {
    if (count_ >= kInTable) return hashed_.insert(name).second;
    std::size_t slot = HashOf(name) & (kSlots - 1);
    for (; slots_[slot] != 0; slot = (slot + 1) & (kSlots - 1)) {
      if (names_[slots_[slot] - 1] == name) return false;
    }
    if (names_.size() == count_) names_.emplace_back();
    names_[count_++] = name;
    slots_[slot] = static_cast<std::uint8_t>(count_);
    if (count_ == kInTable) hashed_.insert(names_.begin(), names_.begin() + static_cast<std::ptrdiff_t>(count_));
    return true;
  }
  void Clear() {
    slots_.fill(0);
    count_ = 0;
    hashed_.clear();
  }

 private:
  static constexpr std::size_t kInTable = 64;
  static constexpr std::size_t kSlots = 2 * kInTable;

  static std::size_t HashOf(const std::string& name) {
    std::uint32_t hash = 2166136261u;
    for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
  }

  // 1 + the index in names_ of the name in each slot, 0 for none.
  std::array<std::uint8_t, kSlots> slots_{};
  // The first count_ are this object's; the rest keep their room for the next.
  std::vector<std::string> names_;
  std::size_t count_ = 0;
  std::unordered_set<std::string> hashed_;
};

class RecordReader {
 public:
  RecordReader(JsonInput& input, bool parts, bool lines, const std::function<void(const JsonRecord&)>& take,
               ImportReport& report)
      : input_(input), recordDepth_(parts || !lines ? 2 : 1), parts_(parts), lines_(lines && !parts), take_(take),
        report_(report) {}

  // The parser's events.
  bool null() { return Scalar(nullptr); }
  bool boolean(bool value) { return Scalar(value); }
  bool number_integer(std::int64_t value) { return Scalar(value); }
  bool number_unsigned(std::uint64_t value) { return Scalar(value); }
  bool number_float(double value, const std::string& written) { return Scalar(WholeIfWhole(value), written); }
  bool string(std::string& value) { return Scalar(std::move(value)); }
  bool binary(Json::binary_t&) { return Scalar(Json::array()); }
  bool start_object(std::size_t) { return Open(Json::object()); }
  bool start_array(std::size_t) { return Open(Json::array()); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  bool key(std::string& name) {
    if (skipFrom_ >= 0) return true;
    if (depth_ == recordDepth_) {
      if (!recordNames_.Add(name)) report_.Error(record_.At(name), "given twice in this object");
      key_ = std::move(name);
    } else if (depth_ == recordDepth_ - 1) {
      if (!partNames_.Add(name)) report_.Error(PlaceOf(PointerOf("", name)), "given twice in this object");
      partKey_ = std::move(name);
    }
    return true;
  }
  bool parse_error(std::size_t, const std::string& token, const nlohmann::detail::exception& error) {
    if (!input_.Stopped().empty()) {
      // The parser saw the input end where it was stopped; the reason is ours.
      ReportStop();
    } else if (error.id == 406) {
      report_.Error(CurrentPointer(), QuotedInMessage(token) + " is out of range of any field");
    } else {
      // The parser has read the byte it stopped at.
      const ByteStream& stream = input_.Stream();
      const std::size_t column = stream.Column() > 1 ? stream.Column() - 1 : 1;
      report_.Error("line " + std::to_string(stream.Line()) + ", column " + std::to_string(column),
                    "not valid JSON (" + ReasonOf(error) + ")");
    }
    return false;
  }

  // Tells once why the input was stopped, if it was.
  void ReportStop() {
    if (input_.Stopped().empty() || stopReported_) return;
    stopReported_ = true;
    report_.Error(input_.StoppedAt(), input_.Stopped());
  }

  // The list goes on at its record `index`, read so far by a quicker
  // reader. The parser is given a stand-in for the record before first,
  // passed over here, so that it reads on as it would have.
  void ContinueList(std::size_t index) {
    index_ = index;
    standIn_ = true;
  }

  // A new line of JSON Lines starts.
  void StartLine() {
    lineStart_ = input_.Stream().Line();
    partNames_.Clear();
  }

 private:
  // JSON has one kind of number: a whole value written with a fraction or an
  // exponent is that whole number wherever it fits one.
  static Json WholeIfWhole(double value) {
    constexpr double kBeyondLongest = 9223372036854775808.0;  // 2^63
    if (!std::isfinite(value) || std::trunc(value) != value || value < -kBeyondLongest || value >= kBeyondLongest) {
      return value;
    }
    return static_cast<std::int64_t>(value);
  }

  static std::string ReasonOf(const nlohmann::detail::exception& error) {
    // The library's message without its own "[json.exception...] parse error at ...:" prefix.
    const std::string message = error.what();
    const std::size_t colon = message.find(": ", message.find("parse error"));
    std::string reason = colon == std::string::npos ? message : message.substr(colon + 2);
    // The token it quotes ("; last read: '...'") may be as long as the bound.
    constexpr std::string_view kLastRead = "; last read: '";
    const std::size_t quote = reason.find(kLastRead);
    if (quote != std::string::npos && reason.size() >= quote + kLastRead.size() + 1) {
      const std::size_t first = quote + kLastRead.size();
      const std::string_view token = std::string_view(reason).substr(first, reason.size() - first - 1);
      reason = reason.substr(0, first) + QuotedInMessage(token) + "'";
    }
    return reason;
  }

  std::string PlaceOf(const std::string& pointer) const {
    return lines_ ? "line " + std::to_string(lineStart_) + ": " + pointer : pointer;
  }

  std::string CurrentPointer() const {
    if (inRecord_ && skipFrom_ >= 0) return record_.At(skippedName_);
    if (inRecord_ && !key_.empty()) return record_.At(key_);
    if (inRecord_) return record_.Self();
    return lines_ ? "line " + std::to_string(lineStart_) : "/";
  }

  // A record opens at depth recordDepth_ - 1.
  void BeginRecord() {
    record_ = JsonRecord{};
    if (recordDepth_ == 2 && !parts_) {
      record_.where = "/" + std::to_string(index_++);
    } else if (parts_) {
      record_.where = PointerOf("", partKey_);
      record_.key = partKey_;
    }
    record_.line = lines_ ? lineStart_ : 0;
    key_.clear();
    recordNames_.Clear();
  }

  void Deliver() {
    inRecord_ = false;
    take_(record_);
    record_ = JsonRecord{};
  }

  bool Scalar(Json value, const std::string& written = {}) {
    if (skipFrom_ >= 0) return true;
    if (depth_ == recordDepth_) {
      record_.members->push_back({std::move(key_), std::move(value), written});
      key_.clear();
    } else if (depth_ == recordDepth_ - 1) {
      BeginRecord();
      record_.notAnObject = std::move(value);
      Deliver();
    }
    return true;
  }

  bool Open(Json kind) {
    if (depth_ + 1 > kDeepestNesting) {
      report_.Error(CurrentPointer(), "nested deeper than " + std::to_string(kDeepestNesting) + " levels");
      return false;
    }
    if (skipFrom_ < 0 && standIn_ && depth_ == recordDepth_ - 1) {
      standIn_ = false;
      skipFrom_ = depth_;
    } else if (skipFrom_ < 0) {
      if (depth_ == recordDepth_) {
        // A list or object as a field's value: kept as its kind only.
        skippedName_ = key_;
        record_.members->push_back({std::move(key_), std::move(kind), {}});
        key_.clear();
        skipFrom_ = depth_;
      } else if (depth_ == recordDepth_ - 1) {
        BeginRecord();
        if (kind.is_object()) {
          record_.members.emplace();
          inRecord_ = true;
        } else {
          record_.notAnObject = std::move(kind);
          skipFrom_ = depth_;
          skippedRecord_ = true;
        }
      }
    }
    ++depth_;
    return true;
  }

  bool Close() {
    --depth_;
    if (skipFrom_ >= 0) {
      if (depth_ == skipFrom_) {
        skipFrom_ = -1;
        if (skippedRecord_) {
          skippedRecord_ = false;
          Deliver();
        }
      }
      return true;
    }
    if (depth_ == recordDepth_ - 1 && inRecord_) Deliver();
    if (depth_ == recordDepth_ - 2) partKey_.clear();
    return true;
  }

  JsonInput& input_;
  const int recordDepth_;
  const bool parts_;
  // Records are whole lines, and places are told by line.
  const bool lines_;
  const std::function<void(const JsonRecord&)>& take_;
  ImportReport& report_;

  int depth_ = 0;
  // The depth of the container being passed over, or -1.
  int skipFrom_ = -1;
  bool skippedRecord_ = false;
  bool inRecord_ = false;
  std::size_t index_ = 0;
  bool standIn_ = false;
  std::size_t lineStart_ = 1;
  JsonRecord record_;
  std::string key_;
  std::string partKey_;
  // The member whose value is being passed over.
  std::string skippedName_;
  MemberNames recordNames_;
  MemberNames partNames_;
  bool stopReported_ = false;
};

// What a value starting with this byte is, in words; nothing for a byte
// that starts no JSON value.
std::optional<std::string> TypeOfByte(int c) {
  if (c == '[') return "a list";
  if (c == '{') return "an object";
  if (c == '"') return "a text";
  if (c == 't' || c == 'f') return "true or false";
  if (c == 'n') return "null";
  if (c == '-' || (c >= '0' && c <= '9')) return "a number";
  return std::nullopt;
}

// "the character 'g'", "the byte 0xEF": a byte that starts no value.
std::string ByteInWords(int c) {
  if (c > ' ' && c < 0x7F) return std::string("the character '") + static_cast<char>(c) + "'";
  char hex[8];
  std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned>(c));
  return std::string("the byte ") + hex;
}

// A value of the wrong kind, or no value at all, where `wanted` is wanted.
void ReportWrongStart(JsonInput& input, int c, const std::string& where, std::string_view wanted,
                      ImportReport& report) {
  if (const std::optional<std::string> type = TypeOfByte(c)) {
    report.Error(where, std::string(wanted) + " is wanted, not " + *type);
  } else {
    report.Error(input.Place(), "not valid JSON (" + ByteInWords(c) + ")");
  }
}

// Whether the input, which starts with 0xEF, starts with the UTF-8 byte
// order mark; it is refused by name, as jq and JSON's own rules refuse it,
// rather than as a stray byte.
bool IsByteOrderMark(JsonInput& input) {
  input.Advance();
  if (input.Peek() != 0xBB) return false;
  input.Advance();
  return input.Peek() == 0xBF;
}

// A record longer than this is read as a stream, by the full reader: a plain
// one is shorter (64 members of at most two bounded tokens).
constexpr std::size_t kLongestHeld = 512 * 1024;

// The plain object that starts `at` in the held bytes, read whole (more is
// read onto them as it needs); false where there is none, and the full
// reader must read what is there. `length`: the bytes it took.
bool HoldPlainObject(ByteStream& stream, std::size_t at, std::vector<JsonMember>& members, std::size_t& length,
                     std::size_t& lastToken) {
  for (;;) {
    switch (ScanPlainObject(stream.Held().substr(at), kLongestJsonToken, members, length, lastToken)) {
      case PlainObjectScan::kRead:
        return true;
      case PlainObjectScan::kNotPlain:
        return false;
      case PlainObjectScan::kNeedMore:
        if (!stream.HoldMore(kLongestHeld)) return false;
        break;
    }
  }
}

// The first byte from `at` in the held bytes that is no blank, reading more
// as it needs; npos at the end.
std::size_t PastHeldBlanks(ByteStream& stream, std::size_t at) {
  for (;;) {
    const std::string_view held = stream.Held();
    while (at < held.size() && IsJsonBlank(held[at])) ++at;
    if (at < held.size()) return at;
    if (!stream.HoldMore(kLongestHeld)) return std::string_view::npos;
  }
}

// A record of JSON Lines that is plain, read at once and handed over; false
// for any other, which the full reader then reads from where it starts.
bool TakePlainRecord(ByteStream& stream, JsonRecord& record, const std::function<void(const JsonRecord&)>& take) {
  std::size_t length = 0;
  std::size_t lastToken = 0;
  if (!HoldPlainObject(stream, 0, *record.members, length, lastToken)) return false;
  record.line = stream.Line();
  stream.Take(length);
  take(record);
  return true;
}

// A record as the full reader is to be given it in place of one read here:
// one that ends as it did from its last text or number on (`tail`), since
// the parser's messages quote what it read from there.
std::string StandInFor(std::string_view tail) {
  // A last text followed by a colon is a name, of a value that is no token
  // of its own (true, false, null).
  bool name = false;
  if (tail.front() == '"') {
    std::size_t after = tail.find('"', 1) + 1;
    while (after < tail.size() && IsJsonBlank(tail[after])) ++after;
    name = after < tail.size() && tail[after] == ':';
  }
  return (name ? "[{" : "[{\"x\":") + std::string(tail);
}

// Reads the records of a list, which the held bytes start with, at once
// while they are plain, up to the end of the last one (what follows it is
// taken only with the next). Nothing when the list is read to its end;
// otherwise what the full reader must be given ahead of the bytes left:
// empty when it reads from the '[', a stand-in for the last record read
// here otherwise, so that it reads on as if it had read from the start.
std::optional<std::string> TakePlainList(ByteStream& stream, JsonRecord& record, std::size_t& index,
                                         const std::function<void(const JsonRecord&)>& take) {
  std::string tail;
  std::size_t from = 1;  // past the '['
  for (index = 0;; ++index) {
    std::size_t at = PastHeldBlanks(stream, from);
    if (at != std::string_view::npos && stream.Held()[at] == ']') {
      stream.Take(at + 1);
      return std::nullopt;
    }
    if (index > 0) {
      if (at == std::string_view::npos || stream.Held()[at] != ',') return StandInFor(tail);
      at = PastHeldBlanks(stream, at + 1);
    }
    std::size_t length = 0;
    std::size_t lastToken = 0;
    // An empty object has no text or number to end a stand-in the same way.
    if (at == std::string_view::npos || !HoldPlainObject(stream, at, *record.members, length, lastToken) ||
        record.members->empty()) {
      return index == 0 ? std::string() : StandInFor(tail);
    }
    record.where = "/" + std::to_string(index);
    take(record);
    tail.assign(stream.Held().substr(at + lastToken, length - lastToken));
    stream.Take(at + length);
    from = 0;
  }
}

}  // namespace

void ReadJsonRecords(ByteStream& stream, const JsonShape& shape, const std::function<void(const JsonRecord&)>& take,
                     ImportReport& report, JsonReading reading) {
  JsonInput input(stream);
  if (input.Peek() == 0xEF) {
    report.Error("line 1, column 1", IsByteOrderMark(input) ? "a byte order mark (EF BB BF), which JSON does not "
                                                              "allow; save the input as UTF-8 without one"
                                                            : "not valid JSON (the byte 0xEF)");
    return;
  }
  const int first = input.SkipBlanks();
  const bool parts = shape.layout == JsonLayout::kObjectOfParts;
  RecordReader reader(input, parts, parts || first == '{', take, report);
  if (first < 0) {
    if (!input.Stopped().empty()) {
      reader.ReportStop();
    } else if (!stream.Failure().empty()) {
      report.Error("the input", stream.Failure());
    } else {
      report.Error("/", std::string(shape.wanted) + " is wanted, not an empty input");
    }
    return;
  }
  // A list of records is one document; objects one after another are JSON
  // Lines (any blanks between them do).
  const bool lines = parts || first == '{';
  if ((!parts && first != '[' && first != '{') || (parts && first != '{')) {
    ReportWrongStart(input, first, "/", shape.wanted, report);
    return;
  }
  if (!lines) {
    JsonRecord plain;
    plain.members.emplace();
    std::size_t index = 0;
    const std::optional<std::string> rest =
        reading == JsonReading::kPlainAtOnce ? TakePlainList(stream, plain, index, take) : std::string();
    if (rest && !rest->empty()) {
      reader.ContinueList(index);
      input.Prefix(*rest);
    }
    if (!rest || Json::sax_parse(JsonInputIterator(input), JsonInputIterator(), &reader,
                                 nlohmann::json::input_format_t::json, false)) {
      if (input.SkipBlanks() >= 0) {
        report.Error(input.Place(), "more after the end of the list (only blanks may follow it)");
      }
    }
  } else {
    JsonRecord plain;
    plain.members.emplace();
    const bool plainAtOnce = !parts && reading == JsonReading::kPlainAtOnce;
    for (int next = first; next >= 0; next = input.SkipBlanks()) {
      if (next != '{') {
        ReportWrongStart(input, next, "line " + std::to_string(stream.Line()),
                         parts ? "an object of parts" : "an object", report);
        break;
      }
      reader.StartLine();
      if (plainAtOnce && TakePlainRecord(stream, plain, take)) continue;
      if (!Json::sax_parse(JsonInputIterator(input), JsonInputIterator(), &reader, nlohmann::json::input_format_t::json,
                           false))
        break;
    }
  }
  reader.ReportStop();
  if (!stream.Failure().empty()) report.Error("the input", stream.Failure());
}

}  // namespace vyk
