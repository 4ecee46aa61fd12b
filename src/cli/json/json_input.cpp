/*
 * Follows the bytes a parser takes just closely enough to know when a text or a number grows too
 * long, and ends the stream there. Advance() deals with the common bytes itself and calls Follow()
 * for those that may change the token's state. To the parser a stop looks like the end of the
 * input, so a caller has to ask Stopped() to tell the two apart.
 */
#include "cli/json/json_input.h"

namespace vyk {

namespace {

std::string PlaceOf(std::size_t line, std::size_t column) {
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

bool InNumber(int c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'; }

}  // namespace

std::string JsonInput::Place() const {
  return PlaceOf(stream_.Line(), stream_.Column());
}

void JsonInput::StopAtNul() { Stop(stream_.Line(), stream_.Column(), "a NUL byte, which JSON does not allow"); }

int JsonInput::SkipBlanks() {
  for (;;) {
    const int c = Peek();
    if (c < 0 || !IsJsonBlank(static_cast<char>(c))) return c;
    Advance();
  }
}

void JsonInput::Follow(int c) {
  switch (token_) {
    case Token::kNone:
      if (c == '"') {
        token_ = Token::kText;
        length_ = 0;
      } else if (c == '-' || (c >= '0' && c <= '9')) {
        token_ = Token::kNumber;
        length_ = 1;
      } else {
        return;
      }
      // The byte taken starts the token, on the line it was on.
      tokenLine_ = stream_.Line();
      // The byte has been taken already and was no line feed, so its own column is one back.
      tokenColumn_ = stream_.Column() - 1;
      return;
    case Token::kEscape:
      token_ = Token::kText;
      ++length_;
      break;
    case Token::kText:
      if (c == '"') {
        token_ = Token::kNone;
        return;
      }
      if (c == '\\') {
        token_ = Token::kEscape;
        ++length_;
      }
      // Any other byte was counted as it was taken.
      break;
    case Token::kNumber:
      if (!InNumber(c)) {
        // The byte that ends a number may start the next token.
        token_ = Token::kNone;
        // In the state kNone this goes one level deep at most, since that branch returns without
        // another call.
        Follow(c);
        return;
      }
      ++length_;
      break;
  }
  if (length_ > longest_) {
    Stop(tokenLine_, tokenColumn_, std::string(token_ == Token::kNumber ? "a number" : "a text") + " longer than " +
                          std::to_string(longest_) + " bytes, more than any field could use");
  }
}

void JsonInput::Stop(std::size_t line, std::size_t column, const std::string& why) {
  stoppedAt_ = PlaceOf(line, column);
  stopped_ = why;
  stream_.EndHere();
}

}  // namespace vyk
