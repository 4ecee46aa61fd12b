#include "console/line_entry.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "console/blanks.h"
#include "console/colours.h"
#include "console/screen_files.h"
#include "platform/file_slot.h"

namespace vyk {

std::string IncludedText(const std::string& fileName) {
  if (!IsFilePresent(fileName)) return {};
  const FileSlot slot = FileSlot::OpenForReading(fileName);
  if (!slot.IsOpen()) return {};
  // A file that cannot be read gives nothing, never bytes that are not its own.
  const std::optional<std::uint64_t> length = slot.LengthChecked();
  if (!length) return {};
  const std::optional<Bytes> bytes =
      slot.ReadChecked(0, static_cast<std::size_t>(std::min<std::uint64_t>(*length, kIncludedBytes)));
  if (!bytes) return {};
  return WithoutTrailingBlanks(std::string(bytes->begin(), bytes->end()));
}

void LineEntry(Console& console, std::string& entry) {
  Screen& screen = console.screen;
  const std::string old = entry;
  screen.MoveTo(kPromptRow, 3);
  screen.SetColour(kLightGreen);
  screen.Print(": ");
  screen.SetColour(kWhite);
  entry = ReadLineWithEcho(screen, console.keyboard);
  if (entry.starts_with("%%")) entry = IncludedText(entry.substr(2));
  if (entry.empty()) entry = old;
  screen.MoveTo(kPromptRow, 1);
  screen.PrintLine(std::string(kScreenColumns, ' '));
}

}  // namespace vyk
