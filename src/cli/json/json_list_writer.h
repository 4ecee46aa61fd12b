#pragma once

#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

namespace vyk {

// Writes a list of flat objects as it goes: the list as one document (two
// blanks of indent per level, as `jq .` would), or one compact object per
// line (JSON Lines). Output is handed on in large pieces; a failed write
// stops the output and is told by Good().
class JsonListWriter {
 public:
  JsonListWriter(std::ostream& out, bool lines);

  void BeginObject();
  void Integer(std::string_view name, long long value);
  void Boolean(std::string_view name, bool value);
  // `utf8` is valid UTF-8.
  void Text(std::string_view name, std::string_view utf8);
  // A text of the game's character set, as the UTF-8 of its glyphs.
  void Cp437Text(std::string_view name, std::span<const std::uint8_t> bytes);
  void EndObject();
  // Ends the list and hands on the rest; false when any write failed.
  bool Finish();
  bool Good() const;

 private:
  void Name(std::string_view name);
  void FlushIfFull();

  std::ostream& out_;
  const bool lines_;
  std::string buffer_;
  bool anyObject_ = false;
  bool anyMember_ = false;
};

// A text as a JSON string, quotes included, escaped as JSON serializers
// commonly do (", \, and the control characters).
void AppendJsonString(std::string& out, std::string_view utf8);

}  // namespace vyk
