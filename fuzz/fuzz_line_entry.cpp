// The line entry of row 20 with any keys, and "%%" inclusion of a file with
// any bytes. The input: one byte of choices, the keys up to the first line
// feed, then the file's bytes. Choices: bit 0 types "%%INC.TXT" (in any
// case) before the keys, bit 1 holds the file open in a slot as the game
// files are held, bit 2 starts from an empty entry text.
// The entry text must become what was typed (Backspace deletes, Esc clears)
// or, for "%%name", the first 1,000 bytes of that file without trailing
// blanks; nothing typed or included keeps the old text. An empty file is
// deleted unless a slot holds it; no other file appears or goes. Row 20 is
// blank afterwards.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "console/blanks.h"
#include "console/line_entry.h"
#include "fuzz/fuzz_support.h"
#include "platform/files/file_slot.h"

using vyk::fuzz::Fail;

namespace {

constexpr const char* kFileName = "INC.TXT";

// The line the keys type, by the editing keys of the line reading.
std::string TypedLine(std::string_view keys) {
  std::string line;
  for (const char c : keys) {
    const auto key = static_cast<unsigned char>(c);
    if (key == vyk::kKeyEnter) break;
    if (key == vyk::kKeyBackspace) {
      if (!line.empty()) line.pop_back();
    } else if (key == vyk::kKeyEscape) {
      line.clear();
    } else if (key >= 32 && key != 127 && line.size() < vyk::kLongestTypedLine) {
      line.push_back(static_cast<char>(key));
    }
  }
  return line;
}

bool NamesTheFile(std::string_view name) {
  const std::string_view file(kFileName);
  return name.size() == file.size() && std::equal(name.begin(), name.end(), file.begin(), [](char a, char b) {
           return (a >= 'a' && a <= 'z' ? a - 'a' + 'A' : a) == b;
         });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const vyk::fuzz::InOwnDirectory inOwnDirectory;
  if (size == 0) return -1;
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::uint8_t choices = data[0];
  const std::size_t lineFeed = std::min(input.find('\n'), input.size());
  std::string keys(input.substr(0, lineFeed));
  const std::string_view contents = input.substr(std::min(lineFeed + 1, input.size()));
  if (choices & 1) keys = ((choices & 8) ? "%%inc.txt" : "%%INC.TXT") + keys;
  keys += static_cast<char>(vyk::kKeyEnter);
  const std::string typed = TypedLine(keys);
  // Names in other directories are no business of this directory's run.
  if (typed.starts_with("%%") && typed.find('/') != std::string::npos) return -1;

  vyk::fuzz::EmptyCurrentDirectory();
  vyk::fuzz::WriteWholeFile(kFileName, contents);
  vyk::FileSlot held;
  if (choices & 2) held = vyk::FileSlot::Open(kFileName);

  const std::string old = (choices & 4) ? std::string() : std::string("old text");
  std::string expected = typed;
  bool fileStays = true;
  if (typed.starts_with("%%")) {
    expected.clear();
    if (NamesTheFile(typed.substr(2))) {
      expected = vyk::WithoutTrailingBlanks(contents.substr(0, vyk::kIncludedBytes));
      fileStays = !contents.empty() || held.IsOpen();
    }
  }
  if (expected.empty()) expected = old;

  vyk::Screen screen;
  vyk::fuzz::PlayedKeys played(keys);
  vyk::Console console{screen, played};
  std::string entry = old;
  try {
    vyk::LineEntry(console, entry);
  } catch (const vyk::fuzz::KeysRanOut&) {
    Fail("the line entry did not end at Enter");
  }
  if (entry != expected) Fail("the entry text is not what was typed or included");
  if (screen.Row(vyk::kPromptRow) != "") Fail("row 20 is not blank afterwards");
  if (vyk::fuzz::CurrentDirectoryEntries() != (fileStays ? std::vector<std::string>{kFileName} : std::vector<std::string>{})) {
    Fail("a file appeared, or went that should have stayed");
  }
  return 0;
}
