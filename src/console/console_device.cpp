#include "console/console_device.h"

#include <algorithm>
#include <optional>

#include "console/art/sauce.h"
#include "console/art/vga_palette.h"

namespace vyk {

namespace {

constexpr std::uint8_t kBell = 0x07;
constexpr std::uint8_t kBackspace = 0x08;
constexpr std::uint8_t kTab = 0x09;
constexpr std::uint8_t kLineFeed = 0x0A;
constexpr std::uint8_t kCarriageReturn = 0x0D;
constexpr std::uint8_t kSubstitute = 0x1A;
constexpr std::uint8_t kEscape = 0x1B;
constexpr int kTabWidth = 8;
constexpr int kWrapMode = 7;
constexpr int kIceColoursMode = 33;
constexpr int kTrueColourParameters = 4;
constexpr int kBackgroundSelector = 0;
constexpr int kForegroundSelector = 1;
constexpr int kLargestLevel = 255;
constexpr int kAllColours = 16;
// The DOS backgrounds; the other eight colours are their bright halves.
constexpr int kDarkColours = 8;

bool IsParameterDigit(std::uint8_t b) { return b >= '0' && b <= '9'; }
bool IsPrivateMarker(std::uint8_t b) { return b >= 0x3C && b <= 0x3F; }
bool IsIntermediate(std::uint8_t b) { return b >= 0x20 && b <= 0x2F; }
bool IsFinal(std::uint8_t b) { return b >= 0x40 && b <= 0x7E; }

}  // namespace

void ConsoleDevice::Write(std::string_view bytes) {
  // A write that ends in a SAUCE record is a whole art file: the record says
  // how the art is meant to be shown and is never shown itself.
  std::size_t artLength = bytes.size();
  if (const std::optional<SauceRecord> sauce = FindSauceRecord(bytes)) {
    screen_.SetIceColours(sauce->iceColours);
    artLength = sauce->artLength;
  }
  const std::string_view art = bytes.substr(0, std::min(artLength, bytes.find(static_cast<char>(kSubstitute))));
  for (char c : art) {
    const auto byte = static_cast<std::uint8_t>(c);
    switch (state_) {
      case ParserState::kText:
        TextByte(byte);
        break;
      case ParserState::kEscape:
        EscapeByte(byte);
        break;
      case ParserState::kEscapeIntermediate:
        EscapeIntermediateByte(byte);
        break;
      case ParserState::kControlSequence:
        ControlSequenceByte(byte);
        break;
    }
  }
  // At the end of the art a sequence left open is abandoned.
  if (art.size() < bytes.size()) state_ = ParserState::kText;
}

Attribute ConsoleDevice::CurrentAttribute() const {
  const int bright = bold_ ? 8 : 0;
  int foreground = DosColourOfAnsi(foreground_) | bright;
  int background = DosColourOfAnsi(background_);
  if (reverse_) {
    foreground = DosColourOfAnsi(background_) | bright;
    background = DosColourOfAnsi(foreground_);
  }
  if (conceal_) foreground = background;
  return MakeAttribute(foreground, background, blink_);
}

void ConsoleDevice::TextByte(std::uint8_t byte) {
  switch (byte) {
    case kBell:
      break;
    case kBackspace:
      screen_.SetCursor(screen_.CursorRow(), screen_.CursorColumn() - 1);
      break;
    case kTab:
      Tab();
      break;
    case kLineFeed:
      LineFeed();
      break;
    case kCarriageReturn:
      screen_.SetCursor(screen_.CursorRow(), 1);
      break;
    case kEscape:
      state_ = ParserState::kEscape;
      break;
    default:
      // Every other byte, control bytes included, shows as its CP437 glyph,
      // as on a DOS screen.
      PutGlyph(byte);
      break;
  }
}

void ConsoleDevice::EscapeByte(std::uint8_t byte) {
  if (byte == '[') {
    StartControlSequence();
  } else if (byte == kEscape) {
    // A second escape starts afresh.
  } else if (IsIntermediate(byte)) {
    state_ = ParserState::kEscapeIntermediate;  // e.g. ESC ( B: swallowed whole
  } else if (byte < 0x20) {
    // A control byte is no part of an escape: the escape alone is dropped,
    // so the line end after a screen file that ends in ESC still holds.
    state_ = ParserState::kText;
    TextByte(byte);
  } else {
    // Any other escape is dropped with the byte after it.
    state_ = ParserState::kText;
  }
}

void ConsoleDevice::EscapeIntermediateByte(std::uint8_t byte) {
  if (IsIntermediate(byte)) return;
  if (byte >= 0x30 && byte <= 0x7E) {
    state_ = ParserState::kText;
    return;
  }
  // Broken off: the byte counts as text.
  state_ = ParserState::kText;
  TextByte(byte);
}

void ConsoleDevice::StartControlSequence() {
  state_ = ParserState::kControlSequence;
  parameters_.fill(0);
  given_.fill(false);
  parameterCount_ = 0;
  privateMarker_ = 0;
  malformed_ = false;
}

void ConsoleDevice::ControlSequenceByte(std::uint8_t byte) {
  if (IsParameterDigit(byte)) {
    if (malformed_) return;
    if (parameterCount_ == 0) parameterCount_ = 1;
    if (parameterCount_ > kMaxParameters) return;  // beyond the kept ones
    int& value = parameters_[parameterCount_ - 1];
    value = std::min(value * 10 + (byte - '0'), kMaxParameterValue);
    given_[parameterCount_ - 1] = true;
    return;
  }
  if (byte == ';') {
    if (parameterCount_ == 0) parameterCount_ = 1;
    if (parameterCount_ <= kMaxParameters) ++parameterCount_;
    return;
  }
  if (IsPrivateMarker(byte)) {
    if (parameterCount_ == 0 && privateMarker_ == 0) {
      privateMarker_ = static_cast<char>(byte);
    } else {
      malformed_ = true;
    }
    return;
  }
  if (byte == ':' || IsIntermediate(byte)) {
    // Sub-parameters and intermediates belong to sequences DOS never knew.
    malformed_ = true;
    return;
  }
  if (IsFinal(byte)) {
    state_ = ParserState::kText;
    parameterCount_ = std::min(parameterCount_, kMaxParameters);
    if (!malformed_) RunControlSequence(static_cast<char>(byte));
    return;
  }
  // Any other byte breaks the sequence off and counts as text, so that a
  // broken sequence does not eat the art after it.
  state_ = byte == kEscape ? ParserState::kEscape : ParserState::kText;
  if (byte != kEscape) TextByte(byte);
}

int ConsoleDevice::Parameter(std::size_t index, int fallback) const {
  if (index >= parameterCount_ || !given_[index]) return fallback;
  return parameters_[index];
}

int ConsoleDevice::CountParameter(std::size_t index) const {
  const int value = Parameter(index, 1);
  return value == 0 ? 1 : value;
}

void ConsoleDevice::RunControlSequence(char final) {
  if (final == 'h' || final == 'l') {
    SetMode(final == 'h');
    return;
  }
  if (privateMarker_ != 0) return;
  switch (final) {
    case 'A': MoveCursorBy(-CountParameter(0), 0); break;
    case 'B': MoveCursorBy(CountParameter(0), 0); break;
    case 'C': MoveCursorBy(0, CountParameter(0)); break;
    case 'D': MoveCursorBy(0, -CountParameter(0)); break;
    case 'H':
    case 'f': screen_.SetCursor(CountParameter(0), CountParameter(1)); break;
    case 'J': EraseInDisplay(Parameter(0, 0)); break;
    case 'K': EraseInLine(Parameter(0, 0)); break;
    case 'm': SelectGraphicRendition(); break;
    case 't': SelectTrueColour(); break;
    case 's':
      savedRow_ = screen_.CursorRow();
      savedColumn_ = screen_.CursorColumn();
      break;
    case 'u': screen_.SetCursor(savedRow_, savedColumn_); break;
    default: break;  // swallowed
  }
}

void ConsoleDevice::PutGlyph(std::uint8_t glyph) {
  const int row = screen_.CursorRow();
  const int column = screen_.CursorColumn();
  screen_.PutCell(row, column, glyph, CurrentAttribute());
  if (column < kScreenColumns) {
    screen_.SetCursor(row, column + 1);
  } else if (wrap_) {
    screen_.SetCursor(row, 1);
    LineFeed();
  }
  // With wrap off, characters at column 80 overwrite it.
}

void ConsoleDevice::LineFeed() {
  const int row = screen_.CursorRow();
  const int column = screen_.CursorColumn();
  if (row == kScreenRows) {
    screen_.ScrollUp(CurrentAttribute());
    screen_.SetCursor(row, column);
  } else {
    screen_.SetCursor(row + 1, column);
  }
}

void ConsoleDevice::Tab() {
  // DOS expands a tab into blanks up to the next multiple of 8.
  const int blanks = kTabWidth - (screen_.CursorColumn() - 1) % kTabWidth;
  for (int i = 0; i < blanks; ++i) PutGlyph(' ');
}

void ConsoleDevice::MoveCursorBy(int rows, int columns) {
  screen_.SetCursor(screen_.CursorRow() + rows, screen_.CursorColumn() + columns);
}

void ConsoleDevice::EraseInDisplay(int mode) {
  const Attribute fill = CurrentAttribute();
  const int row = screen_.CursorRow();
  const int column = screen_.CursorColumn();
  switch (mode) {
    case 0:
      screen_.FillRow(row, column, kScreenColumns, fill);
      for (int r = row + 1; r <= kScreenRows; ++r) screen_.FillRow(r, 1, kScreenColumns, fill);
      break;
    case 1:
      for (int r = 1; r < row; ++r) screen_.FillRow(r, 1, kScreenColumns, fill);
      screen_.FillRow(row, 1, column, fill);
      break;
    case 2:
      screen_.FillAll(fill);
      screen_.SetCursor(1, 1);
      break;
    default:
      break;
  }
}

void ConsoleDevice::EraseInLine(int mode) {
  const Attribute fill = CurrentAttribute();
  const int row = screen_.CursorRow();
  const int column = screen_.CursorColumn();
  switch (mode) {
    case 0: screen_.FillRow(row, column, kScreenColumns, fill); break;
    case 1: screen_.FillRow(row, 1, column, fill); break;
    case 2: screen_.FillRow(row, 1, kScreenColumns, fill); break;
    default: break;
  }
}

void ConsoleDevice::SelectGraphicRendition() {
  if (parameterCount_ == 0) {
    parameterCount_ = 1;  // ESC[m is ESC[0m
  }
  for (std::size_t i = 0; i < parameterCount_; ++i) {
    const int value = Parameter(i, 0);
    if (value >= 30 && value <= 37) {
      foreground_ = value - 30;
    } else if (value >= 40 && value <= 47) {
      background_ = value - 40;
    } else {
      switch (value) {
        case 0:
          foreground_ = 7;
          background_ = 0;
          bold_ = blink_ = reverse_ = conceal_ = false;
          break;
        case 1: bold_ = true; break;
        case 5: blink_ = true; break;
        case 7: reverse_ = true; break;
        case 8: conceal_ = true; break;
        case 22: bold_ = false; break;
        case 25: blink_ = false; break;
        case 27: reverse_ = false; break;
        case 28: conceal_ = false; break;
        case 39: foreground_ = 7; break;
        case 49: background_ = 0; break;
        default: break;
      }
    }
  }
}

void ConsoleDevice::SelectTrueColour() {
  // Any other t sequence, such as a terminal's window operations, is swallowed.
  if (parameterCount_ != kTrueColourParameters) return;
  const int red = Parameter(1, 0);
  const int green = Parameter(2, 0);
  const int blue = Parameter(3, 0);
  if (red > kLargestLevel || green > kLargestLevel || blue > kLargestLevel) return;
  const Rgb colour{static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green), static_cast<std::uint8_t>(blue)};
  // Taken as the SGR of the nearest colour would be taken.
  switch (Parameter(0, 0)) {
    case kForegroundSelector: {
      const int nearest = NearestPaletteColour(colour, kAllColours);
      foreground_ = AnsiColourOfDos(nearest);
      bold_ = nearest >= kDarkColours;
      break;
    }
    case kBackgroundSelector:
      if (screen_.IceColours()) {
        // The blink bit is the bright half of the background.
        const int nearest = NearestPaletteColour(colour, kAllColours);
        background_ = AnsiColourOfDos(nearest);
        blink_ = nearest >= kDarkColours;
      } else {
        background_ = AnsiColourOfDos(NearestPaletteColour(colour, kDarkColours));
      }
      break;
    default:
      break;
  }
}

void ConsoleDevice::SetMode(bool on) {
  // ANSI.SYS knows mode 7 (wrap) as ESC[=7h; art writes ESC[?7h and ESC[7h too.
  if (privateMarker_ != 0 && privateMarker_ != '?' && privateMarker_ != '=') return;
  for (std::size_t i = 0; i < parameterCount_; ++i) {
    const int mode = Parameter(i, -1);
    if (mode == kWrapMode) wrap_ = on;
    if (mode == kIceColoursMode && privateMarker_ == '?') screen_.SetIceColours(on);
  }
}

}  // namespace vyk
