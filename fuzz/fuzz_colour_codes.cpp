// Any colour-coded text goes through the renderer, and through the conversion
// to escape sequences and the console device, without a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "console/art/ansi_conversion.h"
#include "console/colour_text.h"
#include "console/console_device.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  vyk::Screen rendered;
  std::string caller = text;
  vyk::RenderColourCodes(rendered, caller);
  // The renderer takes at most the final ";" from the caller's text.
  if (caller != text && !(caller.size() + 1 == text.size() && text.back() == ';')) std::abort();

  const std::string converted = vyk::ColourCodesToAnsi(text);
  // No pair grows beyond the longest sequence, that of "`c".
  if (converted.size() > text.size() * 5 + 1) std::abort();
  vyk::Screen shown;
  vyk::ConsoleDevice device(shown);
  device.Write(converted);
  return 0;
}
