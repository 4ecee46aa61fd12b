/*
 * Reads a whole program file into memory and writes chosen parts of an image back. EditedExtents
 * narrows the extents to those that changed. WriteProgramBytes checks each file's length and
 * gathers the ranges of all files before the one call that writes, so a refusal for one file
 * leaves the others untouched.
 */
#include "game_program/program_image.h"

#include <algorithm>
#include <string>

#include "save/game_file_writer.h"

namespace vyk {

std::optional<ProgramImage> ReadProgramImage(const FileSlot& file) {
  const std::optional<std::uint64_t> length = file.LengthChecked();
  if (!length) return std::nullopt;
  return file.ReadChecked(0, static_cast<std::size_t>(*length));
}

bool WriteProgramBytes(std::span<const ProgramBytes> files, const SaveRecord* record) {
  std::vector<FileRange> ranges;
  for (const ProgramBytes& program : files) {
    // Its fixed offsets hold other things in a file of another length.
    const std::optional<std::uint64_t> length = program.file->LengthChecked();
    if (!length) return false;
    if (*length != program.image.size()) {
      program.file->ReportWriteFailure("it is " + std::to_string(*length) + " bytes long now, not " +
                                       std::to_string(program.image.size()));
      return false;
    }
    for (const FieldExtent& extent : program.extents) {
      // An extent that starts past the end is dropped and one that crosses it is cut: first 10,
      // size 4 in a 12-byte image writes bytes 10 and 11.
      if (extent.first >= program.image.size()) continue;
      const ByteView bytes = program.image.subspan(extent.first, std::min(extent.size, program.image.size() - extent.first));
      ranges.push_back({program.file, extent.first, Bytes(bytes.begin(), bytes.end())});
    }
  }
  return WriteGameFileRanges(ranges, record);
}

bool WriteProgramBytes(FileSlot& file, ByteView image, std::span<const FieldExtent> extents, const SaveRecord* record) {
  const ProgramBytes program{&file, image, extents};
  return WriteProgramBytes(std::span(&program, 1), record);
}

std::vector<FieldExtent> EditedExtents(ByteView loaded, ByteView image, std::span<const FieldExtent> extents) {
  std::vector<FieldExtent> edited;
  for (const FieldExtent& extent : extents) {
    for (std::size_t at = extent.first; at < extent.first + extent.size && at < image.size(); ++at) {
      // A byte that `loaded` does not reach counts as changed. One differing byte takes in the
      // whole extent, and the break keeps it from being added twice.
      if (at >= loaded.size() || loaded[at] != image[at]) {
        edited.push_back(extent);
        break;
      }
    }
  }
  return edited;
}

}  // namespace vyk
