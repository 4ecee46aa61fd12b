#include "players/player_field_editor.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>
#include <variant>

#include "console/colour_text.h"
#include "console/line_entry.h"
#include "console/number_entry.h"

namespace vyk {

namespace {

namespace f = player_fields;

enum class FieldKind {
  Text,           // a block text, edited by the block-text rule
  TimeText,       // the 5 characters of Time
  Int16,          // the 16-bit rule
  Int16By32,      // the 32-bit rule, its low 16 bits stored
  Int32,          // the 32-bit rule
  FlagFive,       // yes is 5
  FlagOne,        // yes is 1
  FlagNotZero,    // no is 0
  SexFemaleFive,  // female is 5
  ClassCycle,     // 1, 2, 3 in a ring
  StepTo40,       // grows by one, back to 0 after 40
};

using FieldPlace = std::variant<BlockTextField, CharactersField, ByteField, Int16Field, Int32Field>;

struct FieldRow {
  std::string_view label;
  FieldKind kind;
  FieldPlace place;
};

// The keys of a page's rows, in row order.
constexpr std::string_view kFieldKeys = "1234567890!@#$";

const std::array<FieldRow, 14> kPage1 = {{
    {"  `2(`51`2)Player Name     : `0", FieldKind::Text, f::PlayerName},
    {"  `2(`52`2)Real Name       : `0", FieldKind::Text, f::RealName},
    {"  `2(`53`2)Hit Points      : `0", FieldKind::Int16By32, f::HitPoints},
    {"  `2(`54`2)Max HP          : `0", FieldKind::Int16By32, f::MaxHP},
    {"  `2(`55`2)Weapon #        : `0", FieldKind::Int16, f::WeaponNumber},
    {"  `2(`56`2)Weapon Name     : `0", FieldKind::Text, f::WeaponName},
    {"  `2(`57`2)Seen Master     : `0", FieldKind::FlagFive, f::SeenMaster},
    {"  `2(`58`2)Forest Fights   : `0", FieldKind::Int16, f::ForestFights},
    {"  `2(`59`2)Human Fights    : `0", FieldKind::Int16, f::HumanFights},
    {"  `2(`50`2)Gold on Hand    : `0", FieldKind::Int32, f::GoldOnHand},
    {"  `2(`5!`2)Gold in Bank    : `0", FieldKind::Int32, f::GoldInBank},
    {"  `2(`5@`2)Defense         : `0", FieldKind::Int16, f::Defense},
    {"  `2(`5#`2)Strength        : `0", FieldKind::Int16, f::Strength},
    {"  `2(`5$`2)Charm           : `0", FieldKind::Int16, f::Charm},
}};

const std::array<FieldRow, 14> kPage2 = {{
    {"  `2(`51`2)Seen Dragon     : `0", FieldKind::FlagFive, f::SeenDragon},
    {"  `2(`52`2)Seen Violet/Seth: `0", FieldKind::FlagFive, f::SeenVioletSeth},
    {"  `2(`53`2)Level           : `0", FieldKind::Int16, f::Level},
    {"  `2(`54`2)Day # Last On   : `0", FieldKind::Int16, f::DayLastOn},
    {"  `2(`55`2)Armor Name      : `0", FieldKind::Text, f::ArmorName},
    {"  `2(`56`2)Armor #         : `0", FieldKind::Int16, f::ArmorNumber},
    {"  `2(`57`2)Dead            : `0", FieldKind::FlagFive, f::Dead},
    {"  `2(`58`2)At Inn          : `0", FieldKind::FlagFive, f::AtInn},
    {"  `2(`59`2)Gems            : `0", FieldKind::Int16, f::Gems},
    {"  `2(`50`2)Experience      : `0", FieldKind::Int32, f::Experience},
    {"  `2(`5!`2)Sex             : `0", FieldKind::SexFemaleFive, f::Sex},
    {"  `2(`5@`2)Seen Bard       : `0", FieldKind::FlagFive, f::SeenBard},
    {"  `2(`5#`2)Day Reincarnated: `0", FieldKind::Int16, f::DayReincarnated},
    {"  `2(`5$`2)Lays            : `0", FieldKind::Int16, f::Lays},
}};

const std::array<FieldRow, 14> kPage3 = {{
    {"  `2(`51`2)OnNow?          : `0", FieldKind::FlagNotZero, f::OnNow},
    {"  `2(`52`2)Day OnNow Used  : `0", FieldKind::Int16, f::DayOnNowUsed},
    {"  `2(`53`2)Time            : `0", FieldKind::TimeText, f::Time},
    // Ends in ";": the class name follows on the same row.
    {"  `2(`54`2)Class           : `0;", FieldKind::ClassCycle, f::Class},
    {"  `2(`55`2)Has Horse?      : `0", FieldKind::FlagOne, f::HasHorse},
    {"  `2(`56`2)Married to      : `0", FieldKind::Int16, f::MarriedTo},
    {"  `2(`57`2)Kids            : `0", FieldKind::Int16, f::Kids},
    {"  `2(`58`2)Won             : `0", FieldKind::Int16, f::Won},
    {"  `2(`59`2)Fighter Points  : `0", FieldKind::StepTo40, f::FighterPoints},
    {"  `2(`50`2)Magical Points  : `0", FieldKind::StepTo40, f::MagicalPoints},
    {"  `2(`5!`2)Thief Points    : `0", FieldKind::StepTo40, f::ThiefPoints},
    {"  `2(`5@`2)Fighter Uses    : `0", FieldKind::StepTo40, f::FighterUses},
    {"  `2(`5#`2)Magical Uses    : `0", FieldKind::StepTo40, f::MagicalUses},
    {"  `2(`5$`2)Thief Uses      : `0", FieldKind::StepTo40, f::ThiefUses},
}};

const std::array<FieldRow, 4> kPage4 = {{
    {"  `2(`51`2)Kills           : `0", FieldKind::Int16, f::Kills},
    {"  `2(`52`2)Weird Event?    : `0", FieldKind::FlagFive, f::WeirdEvent},
    {"  `2(`53`2)Done Special?   : `0", FieldKind::FlagNotZero, f::DoneSpecial},
    {"  `2(`54`2)Flirted w/Player: `0", FieldKind::FlagFive, f::FlirtedWithPlayer},
}};

constexpr int kPageCount = 4;

std::span<const FieldRow> RowsOfPage(int page) {
  switch (page) {
    case 1: return kPage1;
    case 2: return kPage2;
    case 3: return kPage3;
    default: return kPage4;
  }
}

constexpr std::array<std::string_view, 6> kHelpLines = {
    "  `2(`01`2-`0$`2) - `0Edit Option",     "  `0ENTER `2- `0Next Options", "  `0]     `2- `0Next Player",
    "  `0[     `2- `0Previous Player", "  `0?     `2- `0Help",          "  `0Q     `2- `0Quit",
};

// An integer field of any width, as a plain number.
long long IntegerOf(const PlayerRecord& record, const FieldPlace& place) {
  if (const auto* byte = std::get_if<ByteField>(&place)) return record.Get(*byte);
  if (const auto* int16 = std::get_if<Int16Field>(&place)) return record.Get(*int16);
  if (const auto* int32 = std::get_if<Int32Field>(&place)) return record.Get(*int32);
  return 0;
}

// Stores a value in the field's own width; callers only pass values that fit.
void SetInteger(PlayerRecord& record, const FieldPlace& place, long long value) {
  if (const auto* byte = std::get_if<ByteField>(&place)) record.Set(*byte, static_cast<std::uint8_t>(value));
  if (const auto* int16 = std::get_if<Int16Field>(&place)) record.Set(*int16, static_cast<std::int16_t>(value));
  if (const auto* int32 = std::get_if<Int32Field>(&place)) record.Set(*int32, static_cast<std::int32_t>(value));
}

std::string_view ClassName(long long value) {
  switch (value) {
    case 1: return "Death Knight";
    case 2: return "Magic User";
    case 3: return "Thief";
    default: return "";
  }
}

std::string ShownValue(const PlayerRecord& record, const FieldRow& row) {
  const long long value = IntegerOf(record, row.place);
  switch (row.kind) {
    case FieldKind::Text: return record.Value(std::get<BlockTextField>(row.place));
    case FieldKind::TimeText: return record.Time();
    case FieldKind::Int16:
    case FieldKind::Int16By32:
    case FieldKind::Int32:
    case FieldKind::StepTo40: return std::to_string(value);
    case FieldKind::FlagFive: return value == 5 ? "Yes" : "No";
    case FieldKind::FlagOne: return value == 1 ? "Yes" : "No";
    case FieldKind::FlagNotZero: return value == 0 ? "No" : "Yes";
    case FieldKind::SexFemaleFive: return value == 5 ? "Female" : "Male";
    case FieldKind::ClassCycle: return std::string(ClassName(value));
  }
  return {};
}

// Renders a text and ends its row, also when the text ends in ";" (a value
// from the file may), so that every field keeps its own row.
void RenderRow(Screen& screen, std::string text) {
  const std::size_t before = text.size();
  RenderColourCodes(screen, text);
  if (text.size() != before) screen.LineEnd();
}

void DrawPage(Screen& screen, const PlayerRecord& record, std::size_t account, int page) {
  screen.Clear();
  screen.MoveTo(18, 1);
  RenderColourText(screen, "  `2Co`0mma`2nd (`5?`0/Help`2): ");
  screen.MoveTo(1, 35);
  RenderColourText(screen, "`2Account: `0: " + std::to_string(account));
  screen.LineEnd();
  for (const FieldRow& row : RowsOfPage(page)) {
    if (row.kind == FieldKind::ClassCycle) {
      RenderColourText(screen, row.label);
      RenderRow(screen, ShownValue(record, row));
      continue;
    }
    RenderRow(screen, std::string(row.label) + ShownValue(record, row));
  }
}

void ShowHelp(Console& console) {
  console.screen.MoveTo(20, 1);
  for (std::size_t i = 0; i < kHelpLines.size(); ++i) {
    std::string line(kHelpLines[i]);
    // The last line sits on row 25; its line end would scroll the page away.
    if (i + 1 == kHelpLines.size()) line += ';';
    RenderColourCodes(console.screen, line);
  }
  console.keyboard.WaitKey();
}

void EditText(Console& console, PlayerRecord& record, const FieldRow& row) {
  // Starting from nothing tells an empty answer (which leaves the field as it
  // was, characters behind the value and length byte included) apart from a
  // typed one; the line entry shows no old value either way.
  std::string answer;
  LineEntry(console, answer);
  if (answer.empty()) return;
  if (row.kind == FieldKind::TimeText) {
    record.WriteCharacters(std::get<CharactersField>(row.place), answer);
  } else {
    record.WriteEdited(std::get<BlockTextField>(row.place), answer);
  }
}

void EditNumber(Console& console, PlayerRecord& record, const FieldRow& row, std::string& sharedNumberText) {
  LineEntry(console, sharedNumberText);
  switch (row.kind) {
    case FieldKind::Int16: SetInteger(record, row.place, ApplyNumberRule16(sharedNumberText)); break;
    case FieldKind::Int16By32: {
      // Only the low 16 bits are kept: 40000 becomes -25536.
      const auto low = static_cast<std::uint16_t>(static_cast<std::uint32_t>(ApplyNumberRule32(sharedNumberText)));
      SetInteger(record, row.place, static_cast<std::int16_t>(low));
      break;
    }
    default: SetInteger(record, row.place, ApplyNumberRule32(sharedNumberText)); break;
  }
}

long long Toggled(long long value, long long yes) { return value == 0 ? yes : 0; }

void ChangeField(Console& console, PlayerRecord& record, const FieldRow& row, std::string& sharedNumberText) {
  const long long value = IntegerOf(record, row.place);
  switch (row.kind) {
    case FieldKind::Text:
    case FieldKind::TimeText: EditText(console, record, row); break;
    case FieldKind::Int16:
    case FieldKind::Int16By32:
    case FieldKind::Int32: EditNumber(console, record, row, sharedNumberText); break;
    case FieldKind::FlagFive:
    case FieldKind::SexFemaleFive: SetInteger(record, row.place, Toggled(value, 5)); break;
    case FieldKind::FlagOne:
    case FieldKind::FlagNotZero: SetInteger(record, row.place, Toggled(value, 1)); break;
    case FieldKind::ClassCycle:
      if (value >= 1 && value <= 3) SetInteger(record, row.place, value % 3 + 1);
      break;
    case FieldKind::StepTo40: SetInteger(record, row.place, value + 1 > 40 ? 0 : value + 1); break;
  }
}

}  // namespace

void PlayerFieldEditor(Console& console, PlayerTable& table, std::size_t account, std::string& sharedNumberText) {
  Screen& screen = console.screen;
  if (table.Empty()) {
    screen.Clear();
    return;
  }
  std::size_t k = std::min(account, table.Highest());
  int page = 1;
  for (;;) {
    DrawPage(screen, table.Record(k), k, page);
    const Key key = UpperKey(console.keyboard.WaitKey());
    const std::size_t field = key >= 0 && key < 256 ? kFieldKeys.find(static_cast<char>(key)) : std::string_view::npos;
    const std::span<const FieldRow> rows = RowsOfPage(page);
    if (field != std::string_view::npos) {
      if (field < rows.size()) ChangeField(console, table.Record(k), rows[field], sharedNumberText);
    } else if (key == kKeyEnter) {
      page = page % kPageCount + 1;
    } else if (key == '[') {
      if (k > 0) --k;
    } else if (key == ']') {
      if (k < table.Highest()) ++k;
    } else if (key == '?') {
      ShowHelp(console);
    } else if (key == 'Q') {
      screen.Clear();
      return;
    }
  }
}

}  // namespace vyk
