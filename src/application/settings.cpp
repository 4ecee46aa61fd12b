#include "application/settings.h"

#include "console/blanks.h"
#include "console/colour_text.h"
#include "console/colours.h"
#include "console/keys.h"
#include "console/line_entry.h"
#include "editing/save_question.h"
#include "save/game_file_writer.h"

namespace vyk {

namespace {

constexpr int kCtrlCNoteRow = 13;
// Where the first start says what to type: below the rule, above the entry.
constexpr int kFirstStartHelpRow = 15;
constexpr SaveQuestion kSaveQuestion{20, 3, kGreen, "`2Save (`0Y`2/n): "};

void DrawSettingsScreen(Screen& screen, const std::string& gamePath, SettingsVisit visit) {
  screen.Clear();
  screen.SetColour(kDarkGrey);
  screen.MoveToRow(4);
  PrintRule(screen);
  screen.MoveToRow(11);
  PrintRule(screen);
  PrintNoticeLine(screen, kNoticeRow, kNoticeColumn);
  screen.MoveTo(8, 1);
  RenderColourText(screen, "  `2(`5P`2)ath       : `%" + gamePath);
  screen.MoveTo(9, 1);
  RenderColourText(screen, "  `2(`5Q`2)uit & Save:");
  if (visit == SettingsVisit::kAtStartUp) {
    screen.MoveTo(kCtrlCNoteRow, 1);
    RenderColourText(screen, "  `2(`5Ctrl-C`2) ends VYK: no game file is open yet.");
  }
  // A first start, with no game directory yet: what to type, and where a
  // game to practise on comes from.
  if (visit == SettingsVisit::kAtStartUp && TrimmedGamePath(gamePath).empty()) {
    screen.MoveTo(kFirstStartHelpRow, 1);
    RenderColourText(screen, "  `2Press `5P`2 and type the directory that holds `%VORN.EXE`2, such as `%/home/bbs/vorn/`2.");
    screen.MoveTo(kFirstStartHelpRow + 1, 1);
    RenderColourText(screen, "  `2No game yet? `5Ctrl-C`2, then `%vyk sample DIR`2 writes one to practise on.");
  }
}

std::string FitToPathWidth(std::string path) {
  path.resize(kGamePathWidth, ' ');
  return path;
}

// Writes the path, and before it the reserved bytes when they are not
// written yet. A failed write has been reported by the slot.
bool WriteSettingsFile(FileSlot& settingsFile, const std::string& gamePath, bool withReserved) {
  std::vector<FileRange> ranges;
  if (withReserved) ranges.push_back({&settingsFile, 0, Bytes(kSettingsReservedLength, ' ')});
  ranges.push_back({&settingsFile, kGamePathOffset, Bytes(gamePath.begin(), gamePath.end())});
  return WriteGameFileRanges(ranges);
}

// True when the editor may be left.
bool QuitStep(Console& console, FileSlot& settingsFile, const std::string& gamePath, SettingsVisit visit) {
  Screen& screen = console.screen;
  screen.MoveTo(20, 3);
  if (TrimmedGamePath(gamePath).empty()) {
    RenderColourText(screen, "`0You need to fill something out!!!");
    console.keyboard.WaitKey();
    return false;
  }
  // A file that could not be opened at all is written as on a first run (and
  // that write is reported); one whose length cannot be read is left alone.
  const std::optional<std::uint64_t> length = settingsFile.IsOpen() ? settingsFile.LengthChecked() : 0;
  if (!length) return true;
  const bool firstWrite = *length == 0;
  // On the first run start-up stores the path once the game check has found
  // the game there, so that a wrong one is never stored.
  if (firstWrite && visit == SettingsVisit::kAtStartUp) return true;
  bool reservedWritten = !firstWrite;
  // Writes what is not written yet. After a failed write the handler has
  // spoken; writing on would only repeat it.
  const auto write = [&] {
    if (!WriteSettingsFile(settingsFile, gamePath, !reservedWritten)) return false;
    reservedWritten = true;
    return true;
  };
  if (firstWrite && write()) return true;
  // Asked also after a failed first write, so that the path typed is not
  // lost unless the user answers N.
  AskToSave(console, kSaveQuestion, write);
  return true;
}

}  // namespace

Status StoreFirstRunGamePath(FileSlot& settingsFile, const std::string& gamePath) {
  const std::optional<std::uint64_t> length = settingsFile.IsOpen() ? settingsFile.LengthChecked() : 0;
  if (length != std::uint64_t{0}) return Succeeded();
  if (!WriteSettingsFile(settingsFile, gamePath, true)) {
    return Failure{std::string(kSettingsFileName) + " was not written"};
  }
  return Succeeded();
}

void EraseCtrlCNote(Screen& screen) { screen.FillRow(kCtrlCNoteRow, 1, kScreenColumns, screen.CurrentAttribute()); }

std::string BlankGamePath() { return std::string(kGamePathWidth, ' '); }

std::optional<std::string> ReadGamePath(const FileSlot& settingsFile) {
  const std::optional<std::uint64_t> length = settingsFile.LengthChecked();
  if (!length) return std::nullopt;
  const std::optional<Bytes> bytes = settingsFile.ReadChecked(kGamePathOffset, kGamePathWidth);
  if (!bytes) return std::nullopt;
  std::string path(bytes->begin(), bytes->end());
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (kGamePathOffset + i >= *length) path[i] = ' ';
  }
  return path;
}

std::string TrimmedGamePath(const std::string& gamePath) {
  return WithoutTrailingBlanks(gamePath);
}

std::string HeldGamePath(const std::string& entered) {
  std::string path = TrimmedGamePath(entered);
  if (path.empty() || path.back() != kPathSeparator) path += kPathSeparator;
  return FitToPathWidth(WithoutLeadingBlanks(path));
}

void SettingsEditor(Console& console, FileSlot& settingsFile, std::string& gamePath, SettingsVisit visit) {
  gamePath = FitToPathWidth(gamePath);
  while (true) {
    DrawSettingsScreen(console.screen, gamePath, visit);
    bool redraw = false;
    while (!redraw) {
      switch (UpperKey(console.keyboard.WaitKey())) {
        case 'P':
          LineEntry(console, gamePath,
                    {.name = "Path", .holds = "the directory with VORN.EXE", .width = kGamePathWidth,
                     .recalled = TrimmedGamePath(gamePath), .recalledIs = "the stored text"});
          gamePath = HeldGamePath(gamePath);
          redraw = true;
          break;
        case 'Q':
          if (QuitStep(console, settingsFile, gamePath, visit)) return;
          redraw = true;
          break;
        default:
          break;
      }
    }
  }
}

}  // namespace vyk
