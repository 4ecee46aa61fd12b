/*
 * Fabricates the practice overlay file: filler over its whole length, then the looks texts laid
 * over it at their fixed offsets. Each text is put together from small word tables by its number,
 * and loses its last part when there is no room for it before the next text.
 */
#include "sample_game/sample_overlay.h"

#include <string_view>

#include "application/game_release.h"
#include "game_program/looks_screen.h"
#include "game_program/patch_positions.h"

namespace vyk::sample {

namespace {

constexpr std::array<std::string_view, 13> kBuilds = {
    "tall", "stocky", "wiry", "broad", "slender", "hunched", "lanky",
    "short", "burly", "graceful", "gaunt", "sturdy", "nimble",
};

constexpr std::array<std::string_view, 17> kFeatures = {
    "with a scar across one cheek",
    "with braided copper hair",
    "with eyes like cold river stones",
    "with a crooked and friendly grin",
    "with ink-stained fingers",
    "with a nose broken more than once",
    "with a cloak that smells of pine smoke",
    "with silver rings in both ears",
    "with a limp from an old wound",
    "with freckles and a sunburnt neck",
    "with a beard full of crumbs",
    "with a voice like gravel",
    "with a tattoo of a coiled serpent",
    "with hands as big as shovels",
    "with a missing front tooth",
    "with a hood pulled low",
    "with a laugh heard across the square",
};

constexpr std::array<std::string_view, 4> kColours = {"`0", "`2", "`!", "`$"};

// The longest text that fits before the next one begins, and at most what
// the editor shows.
std::size_t RoomFor(int number) {
  // The last text has no following offset to measure against, so it gets a fixed limit.
  if (number + 1 >= kLooksTextCount) return 60;
  // The 1 taken off is the length byte in front of the text: offsets 100 and 140 leave 39
  // characters. The offsets must ascend, as a negative difference would become a huge unsigned
  // gap.
  const std::size_t gap = kLooksTextOffsets[number + 1] - kLooksTextOffsets[number] - 1;
  return gap < kLongestLooksText ? gap : kLongestLooksText;
}

}  // namespace

std::string SampleLooksText(int number) {
  const auto k = static_cast<std::size_t>(number);
  const std::string looks = std::string(kColours[k % kColours.size()]) + "looks " + std::string(kBuilds[k % kBuilds.size()]);
  // Steps of 7 through 17 features visit them all before repeating. Number 20 gives "`0looks short
  // with ink-stained fingers".
  const std::string full = looks + " " + std::string(kFeatures[(k * 7) % kFeatures.size()]);
  // The short form is not measured again. It has at most 16 characters, as in "`0looks graceful",
  // and a longer build word would need a larger gap.
  return full.size() <= RoomFor(number) ? full : looks;
}

std::uint8_t OverlayFillerByte(std::uint64_t offset) {
  // The shifted term moves the pattern on every 512 bytes: offsets 0 and 256 both give 5, offset
  // 512 gives 6.
  return static_cast<std::uint8_t>((offset * 53 + (offset >> 9) + 5) & 0xFF);
}

Bytes SampleOverlayFile() {
  Bytes file(kReleaseOverlayLength);
  for (std::size_t offset = 0; offset < file.size(); ++offset) file[offset] = OverlayFillerByte(offset);
  for (int number = 0; number < kLooksTextCount; ++number) {
    const std::string text = SampleLooksText(number);
    const std::uint32_t offset = kLooksTextOffsets[static_cast<std::size_t>(number)];
    file[offset] = static_cast<std::uint8_t>(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) file[offset + 1 + i] = static_cast<std::uint8_t>(text[i]);
  }
  return file;
}

}  // namespace vyk::sample
