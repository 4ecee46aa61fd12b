#pragma once

#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>

#include "cli/json/byte_stream.h"

namespace vyk {

// JSON's blanks: space, tab, CR, LF. Every byte above the space is none, so
// most bytes are told by one test.
inline bool IsJsonBlank(char c) {
  return static_cast<unsigned char>(c) <= ' ' && (c == ' ' || c == '\n' || c == '\r' || c == '\t');
}

// No field holds a text, a name or a number this long as JSON writes it: the
// longest text of any field, every character escaped as \uXXXX, fits many
// times over. A longer one is refused before it is read whole, so that a
// hostile input costs no more memory than this.
inline constexpr std::size_t kLongestJsonToken = 4096;

// The bytes of a ByteStream as the JSON parser takes them, watched on the
// way: a NUL byte, or a text or a number that grows longer than the bound,
// stops the reading where it is (the parser then sees the input end), and
// Stopped() says why. The parser itself would keep a whole token however
// long, and takes a NUL for the end of its input.
class JsonInput {
 public:
  JsonInput(ByteStream& stream, std::size_t longestToken = kLongestJsonToken)
      : stream_(stream), longest_(longestToken) {
    stream_.EndAtByte('\0');
  }

  // The next byte, or -1 at the end, after a failed read, or once stopped.
  // Called several times for every byte of the input, so kept here, where
  // the parser's loop can take it in.
  int Peek() {
    if (!prefix_.empty()) return static_cast<unsigned char>(prefix_.front());
    const int c = stream_.Peek();
    if (c < 0 && stream_.EndedAtByte() && stopped_.empty()) StopAtNul();
    return c;
  }
  void Advance() {
    if (!prefix_.empty()) {
      prefix_.remove_prefix(1);
      return;
    }
    const int c = Peek();
    if (c < 0) return;
    stream_.Advance();
    // Most bytes are inside a text, or blanks and marks between tokens.
    if (token_ == Token::kText) {
      if (c != '"' && c != '\\' && ++length_ <= longest_) return;
    } else if (token_ == Token::kNone) {
      if (c != '"' && c != '-' && (c < '0' || c > '9')) return;
    }
    Follow(c);
  }
  // Moves past blanks (space, tab, CR, LF); the next byte, or -1.
  int SkipBlanks();
  // Bytes the parser is given ahead of the stream's, which neither count
  // nor move the place, so that it goes on where a quicker reader stopped.
  // They must outlive their reading.
  void Prefix(std::string_view bytes) { prefix_ = bytes; }

  // "line 3, column 14": the place of the next byte.
  std::string Place() const;
  // Why the reading was stopped, and where; empty when it was not.
  const std::string& Stopped() const { return stopped_; }
  const std::string& StoppedAt() const { return stoppedAt_; }
  ByteStream& Stream() { return stream_; }

 private:
  enum class Token { kNone, kText, kEscape, kNumber };
  void StopAtNul();
  // A byte of the input taken: where it leaves the token being read. A byte
  // of text already counted in `length_` past the bound stops the reading.
  void Follow(int c);
  void Stop(std::size_t line, std::size_t column, const std::string& why);

  ByteStream& stream_;
  const std::size_t longest_;
  Token token_ = Token::kNone;
  std::size_t length_ = 0;
  // Where the token being read starts.
  std::size_t tokenLine_ = 0;
  std::size_t tokenColumn_ = 0;
  std::string stopped_;
  std::string stoppedAt_;
  std::string_view prefix_;
};

// An input iterator over a JsonInput, for the JSON parser; the end iterator
// is the default-constructed one.
class JsonInputIterator {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = char;

  JsonInputIterator() = default;
  explicit JsonInputIterator(JsonInput& input) : input_(&input) {}

  char operator*() const { return static_cast<char>(input_->Peek()); }
  JsonInputIterator& operator++() {
    input_->Advance();
    return *this;
  }
  JsonInputIterator operator++(int) {
    JsonInputIterator before = *this;
    ++*this;
    return before;
  }
  bool operator==(const JsonInputIterator& other) const { return AtEnd() == other.AtEnd(); }
  bool operator!=(const JsonInputIterator& other) const { return !(*this == other); }

 private:
  bool AtEnd() const { return input_ == nullptr || input_->Peek() < 0; }
  JsonInput* input_ = nullptr;
};

}  // namespace vyk
