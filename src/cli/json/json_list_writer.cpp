/*
 * Writes JSON objects one after another to a stream, either as one indented list or as one object
 * to a line. The calls go BeginObject(), the members, EndObject(), and at the very end Finish();
 * anyObject_ and anyMember_ decide which separators are due. The output gathers in buffer_ and
 * goes out in pieces between objects, so an object is held whole until it ends. A failed stream
 * shows in Good() and in the result of Finish().
 */
#include "cli/json/json_list_writer.h"

#include <array>
#include <charconv>
#include <ostream>

#include "editing/cp437_utf8.h"

namespace vyk {

namespace {

constexpr std::size_t kPieceSize = 1 << 16;

// Each byte of the game's character set as it stands in a JSON string.
const std::array<std::string, 256>& JsonOfCp437Bytes() {
  static const std::array<std::string, 256> table = [] {
    std::array<std::string, 256> all;
    for (int byte = 0; byte < 256; ++byte) {
      const char c = static_cast<char>(byte);
      std::string quoted;
      AppendJsonString(quoted, Utf8OfCp437(std::string_view(&c, 1)));
      // AppendJsonString puts quotes around the character; they are cut off so that entries can be
      // joined inside one string.
      all[static_cast<std::size_t>(byte)] = quoted.substr(1, quoted.size() - 2);
    }
    return all;
  }();
  return table;
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view utf8) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  // Where the run of bytes not yet copied starts. For a"b, the quote at 1 copies the a and moves
  // this to 2, and the append after the loop copies the b.
  std::size_t plain = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if (c >= 0x20 && c != '"' && c != '\\') continue;
    out.append(utf8.substr(plain, i - plain));
    plain = i + 1;
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        out += "\\u00";
        out += kHex[c >> 4];
        out += kHex[c & 0xF];
    }
  }
  out.append(utf8.substr(plain));
  out += '"';
}

JsonListWriter::JsonListWriter(std::ostream& out, bool lines) : out_(out), lines_(lines) { buffer_.reserve(kPieceSize * 2); }

void JsonListWriter::BeginObject() {
  if (lines_) {
    buffer_ += '{';
  } else {
    // The first object opens the list's bracket, which is why Finish() writes both brackets when
    // there was no object.
    buffer_ += anyObject_ ? ",\n  {\n" : "[\n  {\n";
  }
  anyObject_ = true;
  anyMember_ = false;
}

// Leaves the buffer right behind the colon, so exactly one value has to follow.
void JsonListWriter::Name(std::string_view name) {
  if (lines_) {
    if (anyMember_) buffer_ += ',';
    AppendJsonString(buffer_, name);
    buffer_ += ':';
  } else {
    buffer_ += anyMember_ ? ",\n    " : "    ";
    AppendJsonString(buffer_, name);
    buffer_ += ": ";
  }
  anyMember_ = true;
}

void JsonListWriter::Integer(std::string_view name, long long value) {
  Name(name);
  // The longest value, -9223372036854775808, takes 20 characters, and to_chars adds no terminating
  // NUL.
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  buffer_.append(digits, end);
}

void JsonListWriter::Boolean(std::string_view name, bool value) {
  Name(name);
  buffer_ += value ? "true" : "false";
}

void JsonListWriter::Text(std::string_view name, std::string_view utf8) {
  Name(name);
  AppendJsonString(buffer_, utf8);
}

void JsonListWriter::Cp437Text(std::string_view name, std::span<const std::uint8_t> bytes) {
  Name(name);
  const std::array<std::string, 256>& table = JsonOfCp437Bytes();
  buffer_ += '"';
  for (const std::uint8_t byte : bytes) buffer_ += table[byte];
  buffer_ += '"';
}

void JsonListWriter::EndObject() {
  if (lines_) {
    buffer_ += "}\n";
  } else {
    // BeginObject() has already ended its line, so an object without members needs no line feed
    // before its brace.
    buffer_ += anyMember_ ? "\n  }" : "  }";
  }
  FlushIfFull();
}

void JsonListWriter::FlushIfFull() {
  if (buffer_.size() < kPieceSize) return;
  // After a failure the text is dropped, so that the buffer does not go on growing; the stream's
  // state keeps the failure.
  if (out_) out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
  buffer_.clear();
}

bool JsonListWriter::Good() const { return static_cast<bool>(out_); }

bool JsonListWriter::Finish() {
  if (!lines_) buffer_ += anyObject_ ? "\n]\n" : "[]\n";
  if (out_) out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
  buffer_.clear();
  out_.flush();
  // Asked after the flush, so that a write that fails only then is reported too.
  return static_cast<bool>(out_);
}

}  // namespace vyk
