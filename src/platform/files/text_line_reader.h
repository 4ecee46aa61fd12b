#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/files/file_slot.h"

namespace vyk {

// Reads a text file line by line through a buffer, from its start, so that a
// file of any size is read in memory that grows only with its longest line.
// Lines end in CR LF or LF; a last line without an end counts too. A Ctrl-Z
// (0x1A) as the file's last byte, which DOS editors put behind the text, is
// no part of it.
class TextLineReader {
 public:
  // Takes bytes to be written out; called with blocks of the file and with
  // the pieces of converted lines.
  using Sink = std::function<void(std::string_view bytes)>;
  // Tells the line at which a copy stops.
  using StopLine = bool (*)(std::string_view line);

  explicit TextLineReader(FileSlot file);

  // The next line without its line end, valid until the next call; nothing
  // at the end of the file or once a read has failed.
  std::optional<std::string_view> Next();
  // Gives every line up to the first for which `stop` holds to `out`, each
  // ended by CR LF, and returns that line as Next would (nothing at the end of
  // the file). Lines already ended by CR LF go out as they are in the file, in
  // blocks as large as the buffer; only the others are converted.
  // With `everyStopLineHolds`, a text found in every line `stop` holds for,
  // runs of lines without it are handed over without looking at each line.
  std::optional<std::string_view> CopyLinesUntil(StopLine stop, const Sink& out,
                                                 std::string_view everyStopLineHolds = {});
  // Gives every line to the end to `out` as CopyLinesUntil does, in blocks.
  void CopyToEnd(const Sink& out);
  // True when a read failed, so that the lines given were not the whole file.
  bool Failed() const { return failed_; }

 private:
  struct Line {
    std::string_view text;
    bool endedByCrLf = false;
  };
  std::optional<Line> NextLine();
  // More of the file behind the bytes not yet given out; false when nothing
  // more came.
  bool Refill();
  // Hands the lines of the copy in progress, up to `end`, to its sink.
  void HandOverCopiedRun(std::size_t end);
  // Passes over the whole lines from begin_ that end in CR LF and cannot be
  // stop lines (none can without the text), as they lie in the buffer.
  void PassOverPlainLines(std::string_view everyStopLineHolds);
  // CopyLinesUntil; without `stop` no line stops, and with `plain` runs of
  // lines are passed over as PassOverPlainLines finds them.
  std::optional<std::string_view> CopyLines(StopLine stop, const Sink& out, std::optional<std::string_view> plain);

  FileSlot file_;
  std::vector<std::uint8_t> buffer_;
  std::size_t begin_ = 0;    // first byte not yet given out
  std::size_t end_ = 0;      // end of the bytes read
  std::size_t scanned_ = 0;  // searched for a line end up to here
  std::uint64_t offset_ = 0;
  bool atEnd_ = false;
  bool failed_ = false;
  // While CopyLinesUntil runs: where its lines not yet handed over begin.
  const Sink* copySink_ = nullptr;
  std::size_t copyBegin_ = 0;
};

}  // namespace vyk
