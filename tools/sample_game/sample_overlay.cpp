/*
 * Builds an overlay file for tests: a computable filler pattern with short descriptions written
 * over it at fixed offsets. Each description is put together from its number and shortened where
 * the next one would begin too soon. The filler left between the texts lets a test tell whether
 * bytes around them changed.
 */
#include "tools/sample_game/sample_overlay.h"

#include <string_view>

#include "shell/game_release.h"

namespace vyk::sample {

// Each offset is that of a text's length byte, with the characters right after it. RoomFor
// subtracts neighbours, so the list must stay in rising order.
const std::array<std::uint32_t, kSampleLooksCount> kSampleLooksOffsets = {
    143395, 143439, 143479, 143516, 143553, 143583, 143627, 143679,
    143704, 143749, 143792, 143829, 143882, 143915, 143953, 143993,
    144043, 144098, 144139, 144191, 144250, 144293, 144323, 144374,
    144405, 144470, 144509, 144566, 144606, 144630, 144667, 144709,
    144744, 144780, 144812, 144860, 144904, 144957, 144987, 145039,
    145079, 145124, 145164, 145192, 145233, 145265, 145293, 145321,
    145347, 145382, 145429, 145470, 145506, 145541, 145563, 145587,
    145630, 145648, 145676, 145726, 145763, 145809, 145851, 145882,
    145914, 145963, 145996, 146019, 146068, 146102, 146143, 146192,
    146238, 146264, 146295, 146333, 146386, 146418, 146474, 146517,
    146559, 146597, 146632, 146667, 146711, 146760, 146812, 146852,
    146874, 146921, 146954, 147002, 147027, 147074, 147113, 147145,
    147169, 147202, 147231, 147261, 147305,};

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
  constexpr std::size_t kLongestShown = 75;
  if (number + 1 >= kSampleLooksCount) return 60;
  // One byte of the distance goes to the length byte: the first two offsets are 44 apart and leave
  // 43. The last text has no neighbour and gets a fixed room above.
  const std::size_t gap = kSampleLooksOffsets[number + 1] - kSampleLooksOffsets[number] - 1;
  return gap < kLongestShown ? gap : kLongestShown;
}

}  // namespace

std::string SampleLooksText(int number) {
  const auto k = static_cast<std::size_t>(number);
  const std::string looks = std::string(kColours[k % kColours.size()]) + "looks " + std::string(kBuilds[k % kBuilds.size()]);
  const std::string full = looks + " " + std::string(kFeatures[(k * 7) % kFeatures.size()]);
  // Number 0 needs 41 bytes of 43 and keeps its feature; number 1 would need 45 of 39 and becomes
  // "`2looks stocky". The short form is not measured: its longest is 16 bytes, and the narrowest
  // room is 17.
  return full.size() <= RoomFor(number) ? full : looks;
}

std::uint8_t OverlayFillerByte(std::uint64_t offset) {
  // The shifted term keeps the pattern from repeating every 256 bytes: offset 0 gives 5, offset
  // 512 gives 6.
  return static_cast<std::uint8_t>((offset * 53 + (offset >> 9) + 5) & 0xFF);
}

Bytes SampleOverlayFile() {
  Bytes file(kReleaseOverlayLength);
  // The filler must come first, as it covers the whole file and would wipe out the texts. The file
  // must reach past the end of the last text.
  for (std::size_t offset = 0; offset < file.size(); ++offset) file[offset] = OverlayFillerByte(offset);
  for (int number = 0; number < kSampleLooksCount; ++number) {
    const std::string text = SampleLooksText(number);
    const std::uint32_t offset = kSampleLooksOffsets[static_cast<std::size_t>(number)];
    file[offset] = static_cast<std::uint8_t>(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) file[offset + 1 + i] = static_cast<std::uint8_t>(text[i]);
  }
  return file;
}

}  // namespace vyk::sample
