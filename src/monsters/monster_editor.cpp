#include "monsters/monster_editor.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/colour_text.h"
#include "console/colours.h"
#include "console/line_entry.h"
#include "console/text_search.h"
#include "editing/aside_line.h"
#include "editing/change_list_screen.h"
#include "editing/editor_frame.h"
#include "editing/editor_table_load.h"
#include "editing/failure_message.h"
#include "editing/field_row.h"
#include "editing/save_question.h"
#include "monsters/monster_fields.h"
#include "monsters/monster_table.h"

namespace vyk {

namespace {

constexpr int kSecondRuleRow = 16;
constexpr int kValueColumn = 14;
// A text shows this many characters on its row; the rest go to the next row.
constexpr std::size_t kTextWidthOnRow = 60;
// Behind a number, to wipe out what is left of a longer earlier value.
constexpr int kBlanksBehindNumber = 30;
constexpr int kHeaderRow = 2;
constexpr int kMonsterHeaderColumn = 50;
constexpr std::size_t kHeaderNumberWidth = 10;

// The rows of the screen that belong to no field: the second row of Death,
// an empty row, and the keys of the whole screen.
constexpr std::array<std::string_view, 3> kRowsAfterFields = {
    "            :",
    "",
    "                       `2(`5Q`2)uit & Save         `2(`5?`2)Help",
};

struct HelpLine {
  int row;
  std::string_view text;
};
constexpr int kHelpColumn = 30;
constexpr auto kHelpLines = std::to_array<HelpLine>({
    {11, "`2(`5-`2)Down a Level"},
    {12, "`2(`5+`2)Up a Level"},
    {13, "`2(`5[`2)Previous Monster"},
    {14, "`2(`5]`2)Next Monster"},
    {15, "`2(`5F`2)ind a Monster by Name"},
    {16, "`2(`5V`2)iew Unsaved Changes"},
    {17, "`2(`5U`2)ndo This Monster's Changes"},
});

constexpr SaveQuestion kSaveQuestion{20, 3, 10, "Save (Y/n): "};

std::span<std::string> KeptEntryOf(MonsterEditorMemory& memory, Key key) {
  switch (key) {
    case 'S': return {&memory.strengthEntry, 1};
    case 'G': return {&memory.goldEntry, 1};
    case 'E': return {&memory.expEntry, 1};
    case 'H': return {&memory.hpEntry, 1};
    default: return {};
  }
}

void DrawEditorScreen(Screen& screen) {
  DrawEditorFrame(screen, kSecondRuleRow);
  screen.MoveTo(MonsterFieldRows().front().row, 1);
  for (const FieldRow& row : MonsterFieldRows()) RenderColourText(screen, row.label);
  for (std::string_view text : kRowsAfterFields) RenderColourText(screen, text);
}

std::string HeaderNumber(int value) {
  std::string digits = std::to_string(value);
  digits.resize(kHeaderNumberWidth, ' ');
  return digits;
}

void DrawHeader(Screen& screen, int number) {
  screen.MoveTo(kHeaderRow, 1);
  RenderColourText(screen, "                `2Level: `%" + HeaderNumber(LevelOfRecord(number)));
  screen.MoveTo(kHeaderRow, kMonsterHeaderColumn);
  RenderColourText(screen, "`2Monster: `%" + HeaderNumber(MonsterOnLevel(number)));
}

// Through the colour-code renderer, so a monster's own colour codes show.
// The colour codes take no cell, so the text's cells are blanked first: a
// shorter text shown leaves nothing of the monster shown before.
void DrawTextValue(Screen& screen, int row, std::string_view characters) {
  screen.MoveTo(row, kValueColumn);
  screen.Print(std::string(1 + kTextWidthOnRow, ' '));
  screen.MoveTo(row, kValueColumn);
  RenderColourText(screen, " `2" + std::string(characters));
}

void DrawValues(Screen& screen, const MonsterRecord& record) {
  for (const FieldRow& row : MonsterFieldRows()) {
    screen.SetColour(kGreen);
    if (const auto* text = std::get_if<BlockTextField>(&row.field)) {
      const std::string shown = FitToWidth(ValueOf(record, *text), text->capacity);
      DrawTextValue(screen, row.row, std::string_view(shown).substr(0, kTextWidthOnRow));
      if (shown.size() > kTextWidthOnRow) DrawTextValue(screen, row.row + 1, std::string_view(shown).substr(kTextWidthOnRow));
      continue;
    }
    screen.MoveTo(row.row, kValueColumn);
    screen.PrintNumber(IntegerValue(record, row.field));
    screen.Print(std::string(kBlanksBehindNumber, ' '));
    screen.LineEnd();
  }
}

void ShowHelp(Console& console) {
  Screen& screen = console.screen;
  screen.Clear();
  for (const HelpLine& line : kHelpLines) {
    screen.MoveTo(line.row, kHelpColumn);
    RenderColourText(screen, line.text);
  }
  console.keyboard.WaitKey();
  DrawEditorScreen(screen);
}

// The next monster after `number` whose name holds `part`, letter case and
// colour codes aside, going round past 131 to 1 and ending on `number` itself.
std::optional<int> NextMonsterNamed(const MonsterTable& table, int number, std::string_view part) {
  for (int step = 1; step <= kMonsterCount; ++step) {
    const int candidate = (number - 1 + step) % kMonsterCount + 1;
    if (ShownTextHolds(ValueOf(table.Record(candidate), monster_fields::Name), part)) return candidate;
  }
  return std::nullopt;
}

// F: a part of a name on row 20; Enter alone looks for the last one again,
// from the monster found.
void Find(Console& console, const MonsterTable& table, int& number, std::string& part) {
  LineEntry(console, part,
            {.name = "Find", .takes = "a part of a monster's name; Enter alone finds the last one again"});
  if (part.empty()) return;
  if (const std::optional<int> found = NextMonsterNamed(table, number, part)) {
    number = *found;
    return;
  }
  Screen& screen = console.screen;
  screen.MoveTo(kPromptRow, 3);
  screen.SetColour(kLightRed);
  screen.Print("No monster has that in its name.");
  console.keyboard.WaitKey();
  screen.MoveTo(kPromptRow, 1);
  screen.PrintLine(std::string(kScreenColumns, ' '));
}

// The prompt row blank again, as the screen has it.
void ErasePromptRow(Screen& screen) { screen.FillRow(kPromptRow, 1, kScreenColumns, screen.CurrentAttribute()); }

int Stepped(int number, int step) {
  const int next = number + step;
  return next >= 1 && next <= kMonsterCount ? next : number;
}

}  // namespace

std::span<const FieldRow> MonsterFieldRows() {
  static const std::vector<FieldRow> rows = ScreenRowsOfPage(MonsterFieldTable(), 0);
  return rows;
}

void MonsterEditor(Console& console, FileSlot& monsterFile, MonsterEditorMemory& memory) {
  Result<MonsterTable> table = LoadForEditor(console, monsterFile, LoadMonsterTable);
  if (!table) return;
  const OpenVisit visit([&table] { return UnsavedChangesOf(*table); });
  Screen& screen = console.screen;
  int number = 1;
  std::string findText;
  bool putBack = false;
  DrawEditorScreen(screen);
  for (;;) {
    DrawHeader(screen, number);
    DrawValues(screen, table->Record(number));
    if (putBack) PrintAside(screen, kPromptRow, kLightGreen, kPutBackNotice);
    const Key key = UpperKey(console.keyboard.WaitKey());
    if (putBack) {
      ErasePromptRow(screen);
      putBack = false;
    }
    if (const FieldRow* row = FindFieldRow(MonsterFieldRows(), key)) {
      ChangeField(console, *row, table->Record(number), KeptEntryOf(memory, key));
      continue;
    }
    switch (key) {
      case '[': number = Stepped(number, -1); break;
      case ']': number = Stepped(number, +1); break;
      case '+': number = Stepped(number, +kMonstersPerLevel); break;
      case '-': number = Stepped(number, -kMonstersPerLevel); break;
      case '?': ShowHelp(console); break;
      case 'F': Find(console, *table, number, findText); break;
      case 'U':
        table->PutBack(number);
        putBack = true;
        break;
      case 'V': ShowUnsavedChanges(console, UnsavedChangesOf(*table)); break;
      case 'Q':
      {
        std::vector<OverwrittenField> overwritten;
        AskToSave(console, kSaveQuestion, monsterFile, [&] { return SaveMonsterTable(*table, monsterFile, &overwritten); });
        ShowOverwrittenFields(console, overwritten, "record");
        return;
      }
      default: break;
    }
  }
}

}  // namespace vyk
