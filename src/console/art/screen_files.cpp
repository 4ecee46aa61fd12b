#include "console/art/screen_files.h"

#include <cstdint>
#include <optional>

#include "console/console_device.h"
#include "platform/files/file_slot.h"

namespace vyk {

std::string LoadScreenFile(const std::string& name) {
  // A missing screen file is created empty, as the menu's screen always was.
  FileSlot slot = FileSlot::OpenWritableOrForReading(name);
  if (!slot.IsOpen()) return {};
  const std::optional<std::uint64_t> length = slot.LengthChecked();
  if (!length || *length == 0 || *length > kLargestScreenFile) return {};
  const std::optional<Bytes> bytes = slot.ReadChecked(0, static_cast<std::size_t>(*length));
  if (!bytes) return {};
  return std::string(bytes->begin(), bytes->end());
}

void ShowScreenFile(ConsoleDevice& device, const std::string& bytes) {
  device.BeginPicture();
  device.Write(bytes);
  device.Write("\r\n");
}

bool IsFilePresent(const std::string& name) {
  if (name.empty() || !IsRegularDosFile(name)) return false;
  FileSlot slot = FileSlot::OpenForReading(name);
  if (!slot.IsOpen()) return false;
  // Only a length known to be 0 deletes the file.
  const std::optional<std::uint64_t> length = slot.LengthChecked();
  if (length != std::uint64_t{0}) return length.has_value();
  slot.Close();
  DeleteDosFile(name);
  return false;
}

}  // namespace vyk
