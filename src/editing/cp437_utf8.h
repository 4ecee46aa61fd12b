#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vyk {

// The game's texts as UTF-8 of their CP437 glyphs, so that they read naturally
// in JSON, and back byte for byte. The byte 0x00 travels as U+0000, since its
// glyph (a blank) is that of 0x20.
std::string Utf8OfCp437(std::string_view bytes);

// The CP437 bytes of a UTF-8 text; nothing, with `error` set, when the text is
// not valid UTF-8 or holds a character that CP437 has no glyph for.
std::optional<std::string> Cp437OfUtf8(std::string_view utf8, std::string& error);

// The texts Cp437OfUtf8 takes, as a regular expression that ECMA-262 and
// Python read alike ("^[...]*" and the end), for a JSON Schema's "pattern".
std::string Cp437TextPattern();

}  // namespace vyk
