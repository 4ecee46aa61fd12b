#include "game_program/program_image.h"

#include <algorithm>

#include "fields/game_file_writer.h"

namespace vyk {

std::optional<ProgramImage> ReadProgramImage(const FileSlot& file) {
  const std::optional<std::uint64_t> length = file.LengthChecked();
  if (!length) return std::nullopt;
  return file.ReadChecked(0, static_cast<std::size_t>(*length));
}

bool WriteProgramBytes(FileSlot& file, ByteView image, std::span<const FieldExtent> extents) {
  std::vector<FileRange> ranges;
  for (const FieldExtent& extent : extents) {
    if (extent.first >= image.size()) continue;
    const ByteView bytes = image.subspan(extent.first, std::min(extent.size, image.size() - extent.first));
    ranges.push_back({&file, extent.first, Bytes(bytes.begin(), bytes.end())});
  }
  return WriteGameFileRanges(ranges);
}

std::vector<FieldExtent> EditedExtents(ByteView loaded, ByteView image, std::span<const FieldExtent> extents) {
  std::vector<FieldExtent> edited;
  for (const FieldExtent& extent : extents) {
    for (std::size_t at = extent.first; at < extent.first + extent.size && at < image.size(); ++at) {
      if (at >= loaded.size() || loaded[at] != image[at]) {
        edited.push_back(extent);
        break;
      }
    }
  }
  return edited;
}

}  // namespace vyk
