/*
 * Shows failures and save notices on two fixed rows and waits for a key. The other functions word
 * their messages and end in ShowFailureMessage, which puts back cursor and colour but not what
 * stood on the two rows. ReportFileFailures installs handlers on a slot, so that its failures take
 * the same path without the caller asking.
 */
#include "editing/failure_message.h"

#include <string>

#include "console/colours.h"

namespace vyk {

namespace {

constexpr int kFirstMessageRow = 22;
constexpr int kMessageColour = kLightRed;

void PrintMessageRow(Screen& screen, int row, std::string_view text) {
  screen.FillRow(row, 1, kScreenColumns, MakeAttribute(kLightGrey, kBlack, false));
  screen.MoveTo(row, 1);
  screen.Print(text.substr(0, kScreenColumns - 1));
}

}  // namespace

void ShowFailureMessage(Console& console, std::string_view first, std::string_view second) {
  Screen& screen = console.screen;
  const int row = screen.CursorRow();
  const int column = screen.CursorColumn();
  const int colour = screen.Colour();
  screen.SetColour(kMessageColour);
  PrintMessageRow(screen, kFirstMessageRow, first);
  PrintMessageRow(screen, kFirstMessageRow + 1, second);
  console.keyboard.WaitKey();
  screen.SetColour(colour);
  screen.MoveTo(row, column);
}

void ShowReadFailure(Console& console, const std::string& path, const std::string& reason) {
  ShowFailureMessage(console, "Could not read " + path + ": " + reason, "Nothing was changed. Press a key.");
}

void ShowOverwrittenFields(Console& console, std::span<const OverwrittenField> overwritten,
                           std::string_view recordWord) {
  if (overwritten.empty()) return;
  constexpr std::string_view kStart = "Saved over a change in the file: ";
  constexpr std::string_view kEnd = ". Press a key.";
  // The fixed words take 33 and 14 characters, and PrintMessageRow cuts a text one column short of
  // the row; the field names get what remains, so that the request for a key is not cut off.
  const std::size_t room = kScreenColumns - 1 - kStart.size() - kEnd.size();
  ShowFailureMessage(console, std::string(kStart) + OverwrittenFieldsText(overwritten, recordWord, room) + std::string(kEnd),
                     "");
}

void ReportFileFailures(FileSlot& slot, Console& console) {
  // Both handlers hold a reference to the console, which must therefore live as long as the slot
  // may call them.
  slot.SetWriteFailureHandler([&console](const FileSlot& failed, const std::string& reason) {
    ShowFailureMessage(console, "Could not write " + failed.Path() + ": " + reason,
                       "Nothing was saved: the file is as it was. The changes are kept. Press a key.");
  });
  slot.SetReadFailureHandler([&console](const FileSlot& failed, const std::string& reason) {
    ShowReadFailure(console, failed.Path(), reason);
  });
}

}  // namespace vyk
