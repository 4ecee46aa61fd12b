#include "console/screen_files.h"

#include "platform/file_slot.h"

namespace vyk {

bool IsFilePresent(const std::string& name) {
  if (name.empty() || !IsRegularDosFile(name)) return false;
  FileSlot slot = FileSlot::Open(name);
  if (!slot.IsOpen()) return false;
  if (slot.Length() > 0) return true;
  slot.Close();
  DeleteDosFile(name);
  return false;
}

}  // namespace vyk
