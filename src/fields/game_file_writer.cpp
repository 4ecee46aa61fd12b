#include "fields/game_file_writer.h"

#include "fields/first_write_backup.h"

namespace vyk {

bool WriteGameFileRanges(std::span<const FileRange> ranges) {
  BackUpBeforeFirstWrite(ranges);
  for (const FileRange& range : ranges) {
    if (!range.file->Write(range.offset, range.bytes)) return false;
  }
  return true;
}

}  // namespace vyk
