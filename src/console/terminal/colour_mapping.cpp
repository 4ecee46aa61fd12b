/*
 * Turns a DOS attribute into ANSI colour indexes plus bold and blink, according to how many
 * colours the terminal has.
 */
#include "console/terminal/colour_mapping.h"

namespace vyk {

TerminalLook LookOf(Attribute attribute, ColourDepth depth, bool iceColours) {
  TerminalLook look;
  look.blink = BlinkOf(attribute);
  if (depth == ColourDepth::kMonochrome) return look;
  const int foreground = ForegroundOf(attribute);
  const bool bright = foreground >= 8;
  look.foreground = AnsiColourOfDos(foreground);
  look.background = AnsiColourOfDos(BackgroundOf(attribute));
  // DOS colour 12 is 4 plus the bright bit: it maps to ANSI 1, then becomes 9 with sixteen
  // colours, or stays 1 with bold at eight.
  if (bright && depth == ColourDepth::kSixteen) look.foreground = static_cast<short>(look.foreground + 8);
  look.bold = bright && depth == ColourDepth::kEight;
  if (iceColours && look.blink && depth == ColourDepth::kSixteen) {
    look.background = static_cast<short>(look.background + 8);
    look.blink = false;
  }
  return look;
}

}  // namespace vyk
