#include "players/player_editor.h"

#include <algorithm>
#include <new>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "console/blanks.h"
#include "console/colour_text.h"
#include "console/colours.h"
#include "console/number_entry.h"
#include "console/text_search.h"
#include "editing/change_list_screen.h"
#include "editing/editor_table_load.h"
#include "editing/failure_message.h"
#include "editing/save_question.h"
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

// Up to this many accounts, account numbers are read by the 16-bit rule;
// larger files need the 32-bit rule to reach every account.
constexpr std::size_t kAccountsFor16BitNumbers = 32768;

// The account number an answer names by the rule the table's size calls for;
// the rule may rewrite the answer.
std::int64_t AccountNumber(std::string& answer, const PlayerTable& table) {
  if (table.Count() <= kAccountsFor16BitNumbers) return ApplyNumberRule16(answer);
  return ApplyNumberRule32(answer);
}

// The account number an answer names, clamped to the table.
std::size_t ClampedAccount(std::string& answer, const PlayerTable& table) {
  const std::int64_t number = AccountNumber(answer, table);
  if (number < 0) return 0;
  return std::min(static_cast<std::size_t>(number), table.Highest());
}

void Help(Screen& screen) {
  // Plain, in the prompt's dark grey.
  screen.LineEnd();
  for (std::string_view line :
       {"A - Add new Player", "D - Delete Player", "E - Edit Player", "F - Find Player", "L - List Players",
        "V - View Unsaved Changes", "Q - Quit"}) {
    screen.PrintLine(line);
  }
  screen.LineEnd();
}

void Add(EditorState& state, const FileSlot& playerFile) {
  try {
    if (!GrowPlayerTable(state.table, playerFile)) return;
  } catch (const std::bad_alloc&) {
    ShowFailureMessage(state.console, "No memory is left for another account.", "Nothing was added. Press a key.");
    return;
  }
  PrintMessage(state.console.screen, "`%A`7d`8ded...");
}

void Delete(EditorState& state) {
  Screen& screen = state.console.screen;
  PrintAccountPrompt(screen, "`8N`7u`%mb`7e`8r", state.table.Highest());
  std::string& answer = state.memory.sharedNumberText;
  answer = ReadAnswer(state.console);
  if (answer.empty()) return;
  // A rewritten answer names another account than the one typed.
  const std::string typed = answer;
  const std::int64_t number = AccountNumber(answer, state.table);
  if (answer != typed || number < 0 || static_cast<std::size_t>(number) > state.table.Highest()) {
    PrintRefusal(screen, "No such account.");
    return;
  }
  PlayerRecord record = state.table.Record(static_cast<std::size_t>(number));
  MarkAccountEmpty(record);
  state.table.Change(static_cast<std::size_t>(number), record);
  PrintMessage(screen, "`%D`7e`8leted...");
}

void Edit(EditorState& state) {
  PrintAccountPrompt(state.console.screen, "`8N`7u`%mb`7e`8r", state.table.Highest());
  std::string answer = ReadAnswer(state.console);
  const std::size_t account = ClampedAccount(answer, state.table);
  PlayerFieldEditor(state.console, state.table, account, state.memory.sharedNumberText);
}

void List(EditorState& state) {
  Screen& screen = state.console.screen;
  const std::size_t highest = state.table.Highest();
  PrintAccountPrompt(screen, "`8S`7t`%arti`7n`8g", highest);
  std::string startAnswer = ReadAnswer(state.console);
  const std::size_t start = ClampedAccount(startAnswer, state.table);
  PrintAccountPrompt(screen, "`8E`7n`%di`7n`8g", highest);
  std::string endAnswer = ReadAnswer(state.console);
  const std::size_t end = std::max(start, ClampedAccount(endAnswer, state.table));
  screen.LineEnd();
  ListAccounts(screen, state.table, start, end);
  screen.LineEnd();
}

// The accounts whose names hold a part typed, listed as L lists them.
void Find(EditorState& state) {
  Screen& screen = state.console.screen;
  RenderColourText(screen, "`8F`7i`%n`7d`8 (`0a part of a name`8) : ;");
  const std::string part = ReadAnswer(state.console);
  if (part.empty()) return;
  const std::vector<std::size_t> found = AccountsNamedWith(state.table, part);
  if (found.empty()) {
    PrintRefusal(screen, "No account has that in its name.");
    return;
  }
  screen.LineEnd();
  for (std::size_t k : found) ListAccount(screen, state.table, k);
  screen.LineEnd();
}

void Quit(EditorState& state, FileSlot& playerFile) {
  // A failed write is reported by the slot itself, with a key wait; the
  // question then comes again, and a retry writes what is still unsaved.
  std::vector<OverwrittenField> overwritten;
  AskToSave(state.console, kSaveQuestion, playerFile,
            [&] { return SavePlayerTable(state.table, playerFile, &overwritten); });
  ShowOverwrittenFields(state.console, overwritten, "account");
}

}  // namespace

void PlayerEditor(Console& console, FileSlot& playerFile, PlayerEditorMemory& memory) {
  Screen& screen = console.screen;
  screen.Clear();
  // A file that cannot be read is never edited, so it is never written back.
  Result<PlayerTable> table = LoadForEditor(console, playerFile, LoadPlayerTable);
  if (!table) return;
  EditorState state{console, std::move(table).value(), memory};
  const OpenVisit visit([&state] { return UnsavedChangesOf(state.table); });
  for (;;) {
    RenderColourText(screen, kCommandPrompt);
    const Key key = UpperKey(console.keyboard.WaitKey());
    screen.LineEnd();
    const bool needsAccounts = key == 'D' || key == 'E' || key == 'F' || key == 'L';
    if (needsAccounts && state.table.Empty()) {
      PrintRefusal(screen, "No accounts.");
      continue;
    }
    switch (key) {
      case '?': Help(screen); break;
      case 'A': Add(state, playerFile); break;
      case 'D': Delete(state); break;
      case 'E': Edit(state); break;
      case 'F': Find(state); break;
      case 'L': List(state); break;
      case 'V': ShowUnsavedChanges(state.console, UnsavedChangesOf(state.table)); break;
      case 'Q': Quit(state, playerFile); return;
      default: break;
    }
  }
}

}  // namespace vyk
