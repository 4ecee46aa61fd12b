#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "console/screen.h"

namespace vyk {

// The DOS console device with its ANSI driver, writing into a Screen through
// the raw cell operations. It shares the Screen's cursor with the program but
// keeps its own colour state for the whole run, as ANSI.SYS does, and never
// touches the program's colour.
//
// DOS rules: a character at column 80 moves the cursor to column 1 of the
// next row at once; a line feed or such a wrap on row 25 scrolls the screen.
// A write ends at its first SUB (0x1A), where the SAUCE record of an art file
// begins, and before a SAUCE record at its end that has no SUB in front. A
// sequence may be split across writes.
//
// Beyond DOS, for art of today: iCE colours, asked for by the SAUCE record's
// flag or by ESC[?33h (ESC[?33l goes back), set the Screen's mode; and the
// 24-bit colours ESC[0;R;G;Bt (background) and ESC[1;R;G;Bt (foreground) take
// the nearest colour of the VGA palette.
class ConsoleDevice {
 public:
  explicit ConsoleDevice(Screen& screen) : screen_(screen) {}

  void Write(std::string_view bytes);
  // A picture starts with blink as blink, whatever the one before asked for.
  void BeginPicture() { screen_.SetIceColours(false); }

  // The attribute the next character is written in.
  Attribute CurrentAttribute() const;
  bool WrapEnabled() const { return wrap_; }

 private:
  enum class ParserState : std::uint8_t { kText, kEscape, kEscapeIntermediate, kControlSequence };

  void TextByte(std::uint8_t byte);
  void EscapeByte(std::uint8_t byte);
  void EscapeIntermediateByte(std::uint8_t byte);
  void ControlSequenceByte(std::uint8_t byte);
  void StartControlSequence();
  void RunControlSequence(char final);

  void PutGlyph(std::uint8_t glyph);
  void LineFeed();
  void Tab();
  void MoveCursorBy(int rows, int columns);
  void EraseInDisplay(int mode);
  void EraseInLine(int mode);
  void SelectGraphicRendition();
  void SelectTrueColour();
  void SetMode(bool on);

  // The n-th parameter, `fallback` when absent or (for counts) zero.
  int Parameter(std::size_t index, int fallback) const;
  int CountParameter(std::size_t index) const;

  Screen& screen_;

  // Colour state: ANSI colour numbers 0-7 (red = 1), as the sequences set them.
  int foreground_ = 7;
  int background_ = 0;
  bool bold_ = false;
  bool blink_ = false;
  bool reverse_ = false;
  bool conceal_ = false;
  bool wrap_ = true;
  int savedRow_ = 1;
  int savedColumn_ = 1;

  // Parser state, kept between writes and bounded whatever comes in.
  static constexpr std::size_t kMaxParameters = 16;
  static constexpr int kMaxParameterValue = 9999;
  ParserState state_ = ParserState::kText;
  std::array<int, kMaxParameters> parameters_{};
  std::array<bool, kMaxParameters> given_{};
  std::size_t parameterCount_ = 0;  // parameters begun, at most kMaxParameters
  char privateMarker_ = 0;          // '?', '=', '<' or '>' before the parameters
  bool malformed_ = false;          // swallowed without effect
};

}  // namespace vyk
