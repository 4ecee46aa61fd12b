#include "fields/game_file_writer.h"

namespace vyk {

bool WriteGameFileRanges(std::span<const FileRange> ranges) {
  for (const FileRange& range : ranges) {
    if (!range.file->Write(range.offset, range.bytes)) return false;
  }
  return true;
}

}  // namespace vyk
