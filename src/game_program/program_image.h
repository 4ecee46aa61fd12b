#pragma once

#include <optional>
#include <span>
#include <vector>

#include "editing/field_kinds.h"
#include "history/change_log.h"
#include "platform/files/file_slot.h"

namespace vyk {

// A game program file as an editor of its fixed places holds it during a
// visit: every byte, read afresh at the start of the visit, so that each
// field is read and changed at its offset in the file.
using ProgramImage = Bytes;

// The whole file, or nothing when the read failed (the slot has reported it),
// so that an editor never starts on bytes read in part.
std::optional<ProgramImage> ReadProgramImage(const FileSlot& file);

// The image's bytes of the extents, to be written into `file` at their offsets.
struct ProgramBytes {
  FileSlot* file = nullptr;
  ByteView image;
  std::span<const FieldExtent> extents;
};

// Writes the image's bytes of each extent at its offset, in the order given,
// as one save over all the files given: whole, or nothing at all when a write
// fails (the slot has reported it; false). No byte outside the extents is
// written, and nothing into a file that is no longer of its image's length
// (replaced by another release meanwhile): that is reported too.
// `record`, where given, goes to the change log once the save is whole.
bool WriteProgramBytes(std::span<const ProgramBytes> files, const SaveRecord* record = nullptr);
bool WriteProgramBytes(FileSlot& file, ByteView image, std::span<const FieldExtent> extents,
                       const SaveRecord* record = nullptr);

// Of the extents, in the order given, those whose bytes differ between what
// a visit loaded and its image now. A visit's save writes only these, so a
// field not edited keeps what the file holds at save time.
std::vector<FieldExtent> EditedExtents(ByteView loaded, ByteView image, std::span<const FieldExtent> extents);

}  // namespace vyk
