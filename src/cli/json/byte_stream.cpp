/*
 * Hands out an input from a text, a stream, a file or a descriptor through one window of bytes,
 * data_ from at_ up to end_, which a reader function refills. Peek() and Advance() go byte by
 * byte, while Held(), HoldMore() and Take() let a caller work on many bytes at once; both ways
 * move the same line and column. Once done_ is set the reader is not called again, though bytes
 * still in the window can be taken.
 */
#include "cli/json/byte_stream.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <istream>
#include <memory>
#include <span>

namespace vyk {

namespace {
constexpr std::size_t kChunkSize = 1 << 20;
}  // namespace

ByteStream::ByteStream(ChunkReader reader) : reader_(std::move(reader)), buffer_(kChunkSize), data_(buffer_.data()) {}

// done_ is set from the start, so the missing reader_ and the empty buffer_ are never used.
ByteStream ByteStream::OfText(std::string_view text) {
  ByteStream stream;
  stream.data_ = text.data();
  stream.end_ = text.size();
  stream.done_ = true;
  return stream;
}

ByteStream ByteStream::OfStream(std::istream& in) {
  return ByteStream([&in](std::span<char> into, std::string& reason) -> std::optional<std::size_t> {
    const std::streamsize count = in.rdbuf()->sgetn(into.data(), static_cast<std::streamsize>(into.size()));
    if (count < 0) {
      reason = "the read failed";
      return std::nullopt;
    }
    return static_cast<std::size_t>(count);
  });
}

ByteStream ByteStream::OfFile(const FileSlot& file) {
  // The position lies outside the lambda because its captures are const when it is called; copies
  // of the reader then go on from one position.
  auto offset = std::make_shared<std::uint64_t>(0);
  return ByteStream([&file, offset](std::span<char> into, std::string& reason) -> std::optional<std::size_t> {
    const std::optional<std::size_t> count =
        file.ReadSome(*offset, std::span<std::uint8_t>(reinterpret_cast<std::uint8_t*>(into.data()), into.size()));
    if (!count) {
      reason = "the read failed";
      return std::nullopt;
    }
    *offset += *count;
    return count;
  });
}

ByteStream ByteStream::OfDescriptor(int fd) {
  return ByteStream([fd](std::span<char> into, std::string& reason) -> std::optional<std::size_t> {
    for (;;) {
      const ssize_t count = ::read(fd, into.data(), into.size());
      // A short count is passed on as it is, since a pipe may give less than was asked for; only 0
      // means the end.
      if (count >= 0) return static_cast<std::size_t>(count);
      if (errno == EINTR) continue;
      reason = std::strerror(errno);
      return std::nullopt;
    }
  });
}

bool ByteStream::Refill() {
  if (done_) return false;
  std::string reason;
  const std::optional<std::size_t> count = reader_(std::span<char>(buffer_), reason);
  at_ = 0;
  end_ = count.value_or(0);
  if (!count) failure_ = reason.empty() ? "the read failed" : reason;
  if (end_ == 0) done_ = true;
  // When the first byte read is the end byte this leaves nothing, so the answer below is taken
  // from end_ after the cut.
  CutAtEndByte();
  return end_ > 0;
}

bool ByteStream::HoldMore(std::size_t most) {
  const std::size_t held = end_ - at_;
  if (done_ || held >= most) return false;
  // The held bytes move to the front; the buffer grows only for a held
  // piece longer than half of it.
  if (buffer_.size() < 2 * held) buffer_.resize(2 * held);
  std::memmove(buffer_.data(), data_ + at_, held);
  data_ = buffer_.data();
  at_ = 0;
  end_ = held;
  std::string reason;
  const std::optional<std::size_t> count =
      reader_(std::span<char>(buffer_.data() + held, buffer_.size() - held), reason);
  if (!count) failure_ = reason.empty() ? "the read failed" : reason;
  // The bytes already held stay in the window at the end or after a failed read, so a false here
  // does not mean that Held() is empty.
  if (count.value_or(0) == 0) {
    done_ = true;
    return false;
  }
  end_ = held + *count;
  CutAtEndByte();
  return true;
}

void ByteStream::Take(std::size_t count) {
  const char* from = data_ + at_;
  const char* const to = from + count;
  const char* lastLineFeed = nullptr;
  while (from < to) {
    const void* found = std::memchr(from, '\n', static_cast<std::size_t>(to - from));
    if (found == nullptr) break;
    lastLineFeed = static_cast<const char*>(found);
    ++line_;
    from = lastLineFeed + 1;
  }
  // The column counts from the last line feed passed. Taking the four bytes a, line feed, b, c
  // puts `to` at 4 and the line feed at 1, so the next byte is in column 3.
  column_ = lastLineFeed == nullptr ? column_ + count : static_cast<std::size_t>(to - lastLineFeed);
  at_ += count;
}

void ByteStream::EndAtByte(char byte) {
  endByte_ = static_cast<unsigned char>(byte);
  CutAtEndByte();
}

void ByteStream::CutAtEndByte() {
  if (endByte_ < 0 || at_ >= end_) return;
  const void* found = std::memchr(data_ + at_, endByte_, end_ - at_);
  if (found == nullptr) return;
  // end_ stops on the end byte, which is thus not handed out, and done_ keeps Refill() from
  // reading on behind it.
  end_ = static_cast<std::size_t>(static_cast<const char*>(found) - data_);
  done_ = true;
  endedAtByte_ = true;
}

}  // namespace vyk
