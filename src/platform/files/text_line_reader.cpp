#include "platform/files/text_line_reader.h"

#include <algorithm>
#include <cstring>

namespace vyk {

namespace {
constexpr std::size_t kChunk = 1024 * 1024;
constexpr char kEndOfText = '\x1A';
constexpr std::string_view kCrLf = "\r\n";

// Where the first LF without a CR before it lies in `text`, or its size; an
// LF at the start has none. Looked for a block at a time, without a branch
// per byte, since nearly every line of a large file ends in CR LF and a
// search line by line would cost more than reading the file.
std::size_t FirstBareLineFeed(std::string_view text) {
  constexpr std::size_t kBlock = 64;
  if (text.empty()) return 0;
  if (text[0] == '\n') return 0;
  std::size_t at = 1;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  for (; at + kBlock <= text.size(); at += kBlock) {
    unsigned char bare = 0;
    for (std::size_t k = 0; k < kBlock; ++k) {
      bare |= static_cast<unsigned char>((bytes[at + k] == '\n') & (bytes[at + k - 1] != '\r'));
    }
    if (bare != 0) break;
  }
  for (; at < text.size(); ++at) {
    if (bytes[at] == '\n' && bytes[at - 1] != '\r') return at;
  }
  return text.size();
}
}  // namespace

// A small file gets a buffer of its own size: a reader is opened for every
// area's text, and a chunk zeroed each time would cost more than the reading.
// One byte more than the file, so that its end is seen without growing.
TextLineReader::TextLineReader(FileSlot file)
    : file_(std::move(file)), buffer_(static_cast<std::size_t>(std::min<std::uint64_t>(kChunk, file_.Length() + 1))) {}

bool TextLineReader::Refill() {
  if (atEnd_) return false;
  // The bytes before begin_ are about to be overwritten.
  if (copySink_ != nullptr) HandOverCopiedRun(begin_);
  if (begin_ > 0) {
    std::copy(buffer_.begin() + static_cast<std::ptrdiff_t>(begin_), buffer_.begin() + static_cast<std::ptrdiff_t>(end_),
              buffer_.begin());
    end_ -= begin_;
    scanned_ -= begin_;
    copyBegin_ -= std::min(copyBegin_, begin_);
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

std::optional<TextLineReader::Line> TextLineReader::NextLine() {
  const std::uint8_t* found = nullptr;
  while (!(found = static_cast<const std::uint8_t*>(std::memchr(buffer_.data() + scanned_, '\n', end_ - scanned_)))) {
    scanned_ = end_;
    if (!Refill()) break;
  }
  // Without a line end the rest of the file is the last line.
  const std::size_t lineEnd = found ? static_cast<std::size_t>(found - buffer_.data()) : end_;
  if (!found && (begin_ == end_ || failed_)) return std::nullopt;
  Line line{std::string_view(reinterpret_cast<const char*>(buffer_.data()) + begin_, lineEnd - begin_)};
  if (!found && line.text.ends_with(kEndOfText)) {
    line.text.remove_suffix(1);
    // Left unread: it is no line, and nothing copies it.
    if (line.text.empty()) return std::nullopt;
  }
  begin_ = found ? lineEnd + 1 : end_;
  scanned_ = begin_;
  if (line.text.ends_with('\r')) {
    line.text.remove_suffix(1);
    line.endedByCrLf = found != nullptr;
  }
  return line;
}

std::optional<std::string_view> TextLineReader::Next() {
  const std::optional<Line> line = NextLine();
  if (!line) return std::nullopt;
  return line->text;
}

void TextLineReader::HandOverCopiedRun(std::size_t end) {
  if (end > copyBegin_) {
    (*copySink_)(std::string_view(reinterpret_cast<const char*>(buffer_.data()) + copyBegin_, end - copyBegin_));
  }
  copyBegin_ = end;
}

void TextLineReader::PassOverPlainLines(std::string_view everyStopLineHolds) {
  const std::string_view unread(reinterpret_cast<const char*>(buffer_.data()) + begin_, end_ - begin_);
  std::size_t end = unread.rfind('\n') + 1;  // 0 without a whole line
  // The line that holds the text is looked at on its own.
  const std::size_t found = everyStopLineHolds.empty() ? std::string_view::npos : unread.substr(0, end).find(everyStopLineHolds);
  if (found != std::string_view::npos) end = unread.substr(0, found).rfind('\n') + 1;
  // So is a line ended by LF alone, which is converted.
  if (const std::size_t bare = FirstBareLineFeed(unread.substr(0, end)); bare < end) {
    end = unread.substr(0, bare).rfind('\n') + 1;
  }
  begin_ += end;
  scanned_ = begin_;
}

std::optional<std::string_view> TextLineReader::CopyLinesUntil(StopLine stop, const Sink& out,
                                                               std::string_view everyStopLineHolds) {
  return CopyLines(stop, out, everyStopLineHolds.empty() ? std::nullopt : std::optional(everyStopLineHolds));
}

void TextLineReader::CopyToEnd(const Sink& out) { CopyLines(nullptr, out, std::string_view()); }

std::optional<std::string_view> TextLineReader::CopyLines(StopLine stop, const Sink& out,
                                                          std::optional<std::string_view> plain) {
  copySink_ = &out;
  copyBegin_ = begin_;
  std::optional<std::string_view> stoppedAt;
  for (;;) {
    if (plain) PassOverPlainLines(*plain);
    const std::optional<Line> line = NextLine();
    if (!line) break;
    const bool stops = stop && stop(line->text);
    if (line->endedByCrLf && !stops) continue;
    const std::size_t start = static_cast<std::size_t>(reinterpret_cast<const std::uint8_t*>(line->text.data()) -
                                                       buffer_.data());
    HandOverCopiedRun(start);
    if (stops) {
      stoppedAt = line->text;
      break;
    }
    out(line->text);
    out(kCrLf);
    copyBegin_ = begin_;
  }
  if (!stoppedAt) HandOverCopiedRun(begin_);
  copySink_ = nullptr;
  return stoppedAt;
}

}  // namespace vyk
