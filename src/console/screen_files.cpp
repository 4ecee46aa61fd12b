/*
 * Loads small screen files whole, sends their bytes to the console, and tests whether a file has
 * content. An empty result from loading covers a failed open, a zero length and an oversized file
 * alike, so callers cannot tell them apart.
 */
#include "console/screen_files.h"

#include "console/console_device.h"
#include "platform/file_slot.h"

namespace vyk {

std::string LoadScreenFile(const std::string& name) {
  // A missing screen file is created empty, as the menu's screen always was.
  FileSlot slot = FileSlot::OpenWritableOrForReading(name);
  if (!slot.IsOpen()) return {};
  const std::uint64_t length = slot.Length();
  if (length == 0 || length > kLargestScreenFile) return {};
  const Bytes bytes = slot.Read(0, static_cast<std::size_t>(length));
  return std::string(bytes.begin(), bytes.end());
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
  if (slot.Length() > 0) return true;
  // Closed before the delete, so that this function holds no open slot on the file it removes.
  slot.Close();
  DeleteDosFile(name);
  return false;
}

}  // namespace vyk
