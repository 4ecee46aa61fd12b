/*
 * Looks for a SAUCE record in the last 128 bytes and works backwards from it, past a comment block
 * if one checks out, to find where the art ends.
 */
#include "console/art/sauce.h"

#include <cstdint>

namespace vyk {

namespace {

constexpr std::size_t kRecordSize = 128;
constexpr std::string_view kRecordSignature = "SAUCE00";
constexpr std::size_t kDataTypeOffset = 94;
constexpr std::size_t kCommentLinesOffset = 104;
constexpr std::size_t kFlagsOffset = 105;
constexpr std::string_view kCommentSignature = "COMNT";
constexpr std::size_t kCommentLineSize = 64;
// Data types whose flags are those of text art: character (ASCII, ANSI, ...)
// and binary text.
constexpr std::uint8_t kCharacterData = 1;
constexpr std::uint8_t kBinaryTextData = 5;
constexpr std::uint8_t kNonBlinkFlag = 0x01;

// Unsigned, so that a count of 200 is not read as -56 where char is signed.
std::uint8_t ByteAt(std::string_view bytes, std::size_t offset) { return static_cast<std::uint8_t>(bytes[offset]); }

}  // namespace

std::optional<SauceRecord> FindSauceRecord(std::string_view bytes) {
  if (bytes.size() < kRecordSize) return std::nullopt;
  const std::size_t recordStart = bytes.size() - kRecordSize;
  const std::string_view record = bytes.substr(recordStart);
  if (!record.starts_with(kRecordSignature)) return std::nullopt;

  SauceRecord sauce;
  sauce.artLength = recordStart;
  const std::size_t commentBlockSize =
      kCommentSignature.size() + kCommentLineSize * ByteAt(record, kCommentLinesOffset);
  // The size test keeps the unsigned subtraction from wrapping. With 1000 bytes and 2 comment
  // lines, the record starts at 872, the block takes 5 + 2 * 64 = 133 and the art 739.
  if (ByteAt(record, kCommentLinesOffset) > 0 && commentBlockSize <= recordStart &&
      bytes.substr(recordStart - commentBlockSize).starts_with(kCommentSignature)) {
    sauce.artLength = recordStart - commentBlockSize;
  }
  const std::uint8_t dataType = ByteAt(record, kDataTypeOffset);
  // For other data types the flag bit is ignored.
  sauce.iceColours = (dataType == kCharacterData || dataType == kBinaryTextData) &&
                     (ByteAt(record, kFlagsOffset) & kNonBlinkFlag) != 0;
  return sauce;
}

}  // namespace vyk
