/*
 * Hands out lines as views into one buffer, which Next searches and Refill tops up from the file.
 * Throughout, begin_ <= scanned_ <= end_, and unread bytes move to the front before more are read.
 */
#include "platform/text_line_reader.h"

#include <algorithm>
#include <cstring>

namespace vyk {

namespace {
constexpr std::size_t kChunk = 256 * 1024;
}  // namespace

TextLineReader::TextLineReader(FileSlot file) : file_(std::move(file)), buffer_(kChunk) {}

bool TextLineReader::Refill() {
  if (atEnd_) return false;
  if (begin_ > 0) {
    std::copy(buffer_.begin() + static_cast<std::ptrdiff_t>(begin_), buffer_.begin() + static_cast<std::ptrdiff_t>(end_),
              buffer_.begin());
    end_ -= begin_;
    // offset_ is a position in the file, not in the buffer, so it does not shift with these.
    scanned_ -= begin_;
    begin_ = 0;
  }
  // Only a line longer than the buffer makes it grow.
  if (end_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);
  const std::optional<std::size_t> got =
      file_.ReadSome(offset_, std::span(buffer_).subspan(end_, buffer_.size() - end_));
  if (!got || *got == 0) {
    atEnd_ = true;
    failed_ = !got;
    return false;
  }
  end_ += *got;
  offset_ += *got;
  return true;
}

std::optional<std::string_view> TextLineReader::Next() {
  for (;;) {
    const void* found = std::memchr(buffer_.data() + scanned_, '\n', end_ - scanned_);
    std::size_t lineEnd = end_;
    std::size_t next = end_;
    if (found != nullptr) {
      lineEnd = static_cast<std::size_t>(static_cast<const std::uint8_t*>(found) - buffer_.data());
      next = lineEnd + 1;
    } else {
      // What was searched once is not searched again after the refill.
      scanned_ = end_;
      if (Refill()) continue;
      // For "ab\r\ncd" the second call gives "cd" and the third ends here. After a failed read the
      // unfinished line is withheld.
      if (begin_ == end_ || failed_) return std::nullopt;
    }
    std::string_view line(reinterpret_cast<const char*>(buffer_.data()) + begin_, lineEnd - begin_);
    if (line.ends_with('\r')) line.remove_suffix(1);
    begin_ = next;
    scanned_ = next;
    return line;
  }
}

}  // namespace vyk
