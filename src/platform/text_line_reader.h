#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/file_slot.h"

namespace vyk {

// Reads a text file line by line through a buffer, from its start, so that a
// file of any size is read in memory that grows only with its longest line.
// Lines end in CR LF or LF; a last line without an end counts too.
class TextLineReader {
 public:
  explicit TextLineReader(FileSlot file);

  // The next line without its line end, valid until the next call; nothing
  // at the end of the file or once a read has failed.
  std::optional<std::string_view> Next();
  // True when a read failed, so that the lines given were not the whole file.
  bool Failed() const { return failed_; }

 private:
  // More of the file behind the bytes not yet given out; false when nothing
  // more came.
  bool Refill();

  FileSlot file_;
  std::vector<std::uint8_t> buffer_;
  std::size_t begin_ = 0;    // first byte not yet given out
  std::size_t end_ = 0;      // end of the bytes read
  std::size_t scanned_ = 0;  // searched for a line end up to here
  std::uint64_t offset_ = 0;
  bool atEnd_ = false;
  bool failed_ = false;
};

}  // namespace vyk
