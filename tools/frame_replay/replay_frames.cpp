/*
 * Converts screen frames to and from a flat byte format with a fixed size per frame. Both
 * directions must keep the same field order and sizes.
 */
#include "tools/frame_replay/replay_frames.h"

namespace vyk::replay {

namespace {

// Four bytes of glyph, one for each colour and one of flags.
constexpr std::size_t kCellBytes = 7;
// The 3 are cursor visibility, row and column, one byte each.
constexpr std::size_t kFrameBytes = 3 + kScreenRows * kScreenColumns * kCellBytes;

}  // namespace

std::string EncodeFrames(const std::vector<ReplayFrame>& frames) {
  std::string bytes;
  bytes.reserve(frames.size() * kFrameBytes);
  for (const ReplayFrame& frame : frames) {
    bytes.push_back(frame.cursorVisible ? 1 : 0);
    bytes.push_back(static_cast<char>(frame.cursorRow));
    bytes.push_back(static_cast<char>(frame.cursorColumn));
    for (const ReplayCell& cell : frame.cells) {
      // Lowest byte first: glyph 0x2551 is written as 51 25 00 00.
      for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>((cell.glyph >> shift) & 0xFF));
      bytes.push_back(static_cast<char>(cell.foreground));
      bytes.push_back(static_cast<char>(cell.background));
      bytes.push_back(static_cast<char>((cell.bold ? 1 : 0) | (cell.blink ? 2 : 0)));
    }
  }
  return bytes;
}

std::optional<std::vector<ReplayFrame>> DecodeFrames(std::string_view bytes) {
  // Rejects a partial frame, so the reads below stay in range. Empty input passes and gives an
  // empty vector, not nullopt.
  if (bytes.size() % kFrameBytes != 0) return std::nullopt;
  auto byte = [&bytes](std::size_t at) { return static_cast<std::uint8_t>(bytes[at]); };
  std::vector<ReplayFrame> frames(bytes.size() / kFrameBytes);
  std::size_t at = 0;
  for (ReplayFrame& frame : frames) {
    frame.cursorVisible = byte(at) != 0;
    frame.cursorRow = byte(at + 1);
    frame.cursorColumn = byte(at + 2);
    at += 3;
    for (ReplayCell& cell : frame.cells) {
      cell.glyph = static_cast<char32_t>(byte(at) | byte(at + 1) << 8 | byte(at + 2) << 16 | byte(at + 3) << 24);
      // Through a signed byte, so a stored 0xFF comes back as -1 and not 255.
      cell.foreground = static_cast<std::int8_t>(byte(at + 4));
      cell.background = static_cast<std::int8_t>(byte(at + 5));
      cell.bold = (byte(at + 6) & 1) != 0;
      cell.blink = (byte(at + 6) & 2) != 0;
      at += kCellBytes;
    }
  }
  return frames;
}

}  // namespace vyk::replay
