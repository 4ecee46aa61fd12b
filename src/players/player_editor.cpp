#include "players/player_editor.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

#include "console/blanks.h"
#include "console/colour_text.h"
#include "console/colours.h"
#include "console/number_entry.h"
#include "fields/save_question.h"
#include "players/player_field_editor.h"
#include "players/player_list.h"
#include "players/player_table.h"

namespace vyk {

namespace {

constexpr std::string_view kCommandPrompt = "`8C`7o`%mma`7n`8d (`%?`7/Help`8): ;";
constexpr SaveQuestion kSaveQuestion{.row = 0, .column = 1, .colour = kLightGreen, .text = "`%S`7a`8ve (`%Y`8/n): ;"};
constexpr int kRefusalColour = kLightRed;

struct EditorState {
  Console& console;
  PlayerTable table;
  PlayerEditorMemory& memory;
};

// "Number (0 - 5) : " and its kin: the highest account number with one blank
// before it and none behind.
void PrintAccountPrompt(Screen& screen, std::string_view start, std::size_t highest) {
  RenderColourText(screen, std::string(start) + " (`00 `2-`0 " + std::to_string(highest) + "`8) : ;");
}

// A plain line typed at the cursor; blanks around it do not count.
std::string ReadAnswer(Console& console) {
  return WithoutSurroundingBlanks(ReadLineWithEcho(console.screen, console.keyboard));
}

// A message between two empty lines, as "Added..." is shown.
void PrintMessage(Screen& screen, std::string_view colourText) {
  screen.LineEnd();
  RenderColourText(screen, colourText);
  screen.LineEnd();
}

void PrintRefusal(Screen& screen, std::string_view text) {
  screen.LineEnd();
  screen.SetColour(kRefusalColour);
  screen.PrintLine(text);
  screen.LineEnd();
}

// The account number a 16-bit answer names, clamped to the table.
std::size_t ClampedAccount(std::int16_t number, std::size_t highest) {
  if (number < 0) return 0;
  return std::min(static_cast<std::size_t>(number), highest);
}

void Help(Screen& screen) {
  // Plain, in the prompt's dark grey.
  screen.LineEnd();
  for (std::string_view line :
       {"A - Add new Player", "D - Delete Player", "E - Edit Player", "L - List Players", "Q - Quit"}) {
    screen.PrintLine(line);
  }
  screen.LineEnd();
}

void Add(EditorState& state, const FileSlot& playerFile) {
  if (!GrowPlayerTable(state.table, playerFile)) return;
  PrintMessage(state.console.screen, "`%A`7d`8ded...");
}

void Delete(EditorState& state) {
  Screen& screen = state.console.screen;
  PrintAccountPrompt(screen, "`8N`7u`%mb`7e`8r", state.table.Highest());
  std::string& answer = state.memory.sharedNumberText;
  answer = ReadAnswer(state.console);
  if (answer.empty()) return;
  const std::int16_t number = ApplyNumberRule16(answer);
  if (number < 0 || static_cast<std::size_t>(number) > state.table.Highest()) {
    PrintRefusal(screen, "No such account.");
    return;
  }
  MarkAccountEmpty(state.table.Record(static_cast<std::size_t>(number)));
  PrintMessage(screen, "`%D`7e`8leted...");
}

void Edit(EditorState& state) {
  PrintAccountPrompt(state.console.screen, "`8N`7u`%mb`7e`8r", state.table.Highest());
  std::string answer = ReadAnswer(state.console);
  const std::size_t account = ClampedAccount(ApplyNumberRule16(answer), state.table.Highest());
  PlayerFieldEditor(state.console, state.table, account, state.memory.sharedNumberText);
}

void List(EditorState& state) {
  Screen& screen = state.console.screen;
  const std::size_t highest = state.table.Highest();
  PrintAccountPrompt(screen, "`8S`7t`%arti`7n`8g", highest);
  std::string startAnswer = ReadAnswer(state.console);
  const std::size_t start = ClampedAccount(ApplyNumberRule16(startAnswer), highest);
  PrintAccountPrompt(screen, "`8E`7n`%di`7n`8g", highest);
  std::string endAnswer = ReadAnswer(state.console);
  const std::size_t end = std::max(start, ClampedAccount(ApplyNumberRule16(endAnswer), highest));
  screen.LineEnd();
  ListAccounts(screen, state.table, start, end);
  screen.LineEnd();
}

void Quit(EditorState& state, FileSlot& playerFile) {
  // A failed write is reported by the slot itself, with a key wait; the
  // question then comes again, and a retry writes what is still unsaved.
  AskToSave(state.console, kSaveQuestion, [&] { return SavePlayerTable(state.table, playerFile); });
}

}  // namespace

void PlayerEditor(Console& console, FileSlot& playerFile, PlayerEditorMemory& memory) {
  Screen& screen = console.screen;
  screen.Clear();
  // A file that cannot be read is never edited, so it is never written back.
  std::optional<PlayerTable> table = LoadPlayerTable(playerFile);
  if (!table) return;
  EditorState state{console, std::move(*table), memory};
  for (;;) {
    RenderColourText(screen, kCommandPrompt);
    const Key key = UpperKey(console.keyboard.WaitKey());
    screen.LineEnd();
    const bool needsAccounts = key == 'D' || key == 'E' || key == 'L';
    if (needsAccounts && state.table.Empty()) {
      PrintRefusal(screen, "No accounts.");
      continue;
    }
    switch (key) {
      case '?': Help(screen); break;
      case 'A': Add(state, playerFile); break;
      case 'D': Delete(state); break;
      case 'E': Edit(state); break;
      case 'L': List(state); break;
      case 'Q': Quit(state, playerFile); return;
      default: break;
    }
  }
}

}  // namespace vyk
