#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/file_slot.h"

namespace vyk {

// An input read in chunks, a byte at a time for the JSON reader, with the
// line and column of the next byte, so that nothing needs the whole input in
// memory at once.
class ByteStream {
 public:
  // Fills `into` with up to its size; 0 at the end, nothing when the read
  // failed (with the reason set).
  using ChunkReader = std::function<std::optional<std::size_t>(std::span<char> into, std::string& reason)>;

  explicit ByteStream(ChunkReader reader);
  // Moves keep the buffer where it is; a copy would read another's.
  ByteStream(ByteStream&&) = default;
  ByteStream(const ByteStream&) = delete;
  ByteStream& operator=(const ByteStream&) = delete;
  // The text must outlive the stream; it is read where it is.
  static ByteStream OfText(std::string_view text);
  static ByteStream OfStream(std::istream& in);
  // The slot must outlive the stream.
  static ByteStream OfFile(const FileSlot& file);
  // An open descriptor, such as a pipe; it must outlive the stream.
  static ByteStream OfDescriptor(int fd);

  // The next byte, or -1 at the end (or after a failed read).
  int Peek() {
    if (at_ == end_ && !Refill()) return -1;
    return static_cast<unsigned char>(data_[at_]);
  }
  void Advance() {
    if (data_[at_++] == '\n') {
      ++line_;
      column_ = 1;
    } else {
      ++column_;
    }
  }
  bool AtEnd() { return Peek() < 0; }
  // From here on the input ends before the first `byte`; EndedAtByte()
  // tells when it did. Looked for a chunk at a time, not at every byte.
  void EndAtByte(char byte);
  bool EndedAtByte() const { return endedAtByte_; }
  // Nothing more is read: the input ends where it is.
  void EndHere() {
    end_ = at_;
    done_ = true;
  }

  // The bytes read and not yet taken, for a reader that takes many at once.
  std::string_view Held() const { return {data_ + at_, end_ - at_}; }
  // Reads more onto the bytes held, keeping them where Held() shows them;
  // false at the end, after a failed read, or when `most` bytes are held.
  bool HoldMore(std::size_t most);
  // Takes the first `count` bytes held, as `count` Advance() would.
  void Take(std::size_t count);

  std::size_t Line() const { return line_; }
  std::size_t Column() const { return column_; }
  // Why the input could not be read to its end; empty when it could.
  const std::string& Failure() const { return failure_; }

 private:
  ByteStream() = default;
  bool Refill();
  // Ends the bytes held before the end byte, if they hold it.
  void CutAtEndByte();

  ChunkReader reader_;
  std::vector<char> buffer_;
  const char* data_ = nullptr;
  std::size_t at_ = 0;
  std::size_t end_ = 0;
  std::size_t line_ = 1;
  std::size_t column_ = 1;
  bool done_ = false;
  int endByte_ = -1;
  bool endedAtByte_ = false;
  std::string failure_;
};

}  // namespace vyk
