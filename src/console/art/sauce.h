#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace vyk {

// The SAUCE record that art editors append to an art file: 128 bytes that
// begin "SAUCE00", with an optional comment block ("COMNT" and 64 bytes a
// line) in front of it, and mostly a SUB in front of both. Some editors leave
// the SUB out, so the record is found by its signature.
struct SauceRecord {
  // The bytes of the art: everything before the comment block or the record.
  std::size_t artLength = 0;
  // The artist asked for iCE colours ("non-blink mode"): the blink bit of an
  // attribute means a bright background.
  bool iceColours = false;
};

// The record at the end of `bytes`, if they end in one.
std::optional<SauceRecord> FindSauceRecord(std::string_view bytes);

}  // namespace vyk
