#include "players/player_field_editor.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>
#include <utility>

#include "console/colour_text.h"
#include "fields/field_row.h"
#include "players/player_field_rules.h"

namespace vyk {

namespace {

namespace f = player_fields;
namespace r = player_rules;
namespace rules = field_rules;

// Every numeric field answers through the one shared number text.
constexpr std::size_t kSharedNumber = 0;

// A row whose answer starts from the shared number text.
constexpr FieldRow Number(Key key, std::string_view label, Field field, const FieldRule& rule) {
  return {key, label, field, &rule, AnswerFrom::kSharedEntry, kSharedNumber};
}

// A row answered from nothing or changed by its key alone.
constexpr FieldRow Plain(Key key, std::string_view label, Field field, const FieldRule& rule) {
  return {key, label, field, &rule};
}

const std::array<FieldRow, 14> kPage1 = {
    Plain('1', "  `2(`51`2)Player Name     : `0", f::PlayerName, rules::kBlockText),
    Plain('2', "  `2(`52`2)Real Name       : `0", f::RealName, rules::kBlockText),
    Number('3', "  `2(`53`2)Hit Points      : `0", f::HitPoints, rules::kNumber32Low16),
    Number('4', "  `2(`54`2)Max HP          : `0", f::MaxHP, rules::kNumber32Low16),
    Number('5', "  `2(`55`2)Weapon #        : `0", f::WeaponNumber, rules::kNumber16),
    Plain('6', "  `2(`56`2)Weapon Name     : `0", f::WeaponName, rules::kBlockText),
    Plain('7', "  `2(`57`2)Seen Master     : `0", f::SeenMaster, r::kFlagFive),
    Number('8', "  `2(`58`2)Forest Fights   : `0", f::ForestFights, rules::kNumber16),
    Number('9', "  `2(`59`2)Human Fights    : `0", f::HumanFights, rules::kNumber16),
    Number('0', "  `2(`50`2)Gold on Hand    : `0", f::GoldOnHand, rules::kNumber32),
    Number('!', "  `2(`5!`2)Gold in Bank    : `0", f::GoldInBank, rules::kNumber32),
    Number('@', "  `2(`5@`2)Defense         : `0", f::Defense, rules::kNumber16),
    Number('#', "  `2(`5#`2)Strength        : `0", f::Strength, rules::kNumber16),
    Number('$', "  `2(`5$`2)Charm           : `0", f::Charm, rules::kNumber16),
};

const std::array<FieldRow, 14> kPage2 = {
    Plain('1', "  `2(`51`2)Seen Dragon     : `0", f::SeenDragon, r::kFlagFive),
    Plain('2', "  `2(`52`2)Seen Violet/Seth: `0", f::SeenVioletSeth, r::kFlagFive),
    Number('3', "  `2(`53`2)Level           : `0", f::Level, rules::kNumber16),
    Number('4', "  `2(`54`2)Day # Last On   : `0", f::DayLastOn, rules::kNumber16),
    Plain('5', "  `2(`55`2)Armor Name      : `0", f::ArmorName, rules::kBlockText),
    Number('6', "  `2(`56`2)Armor #         : `0", f::ArmorNumber, rules::kNumber16),
    Plain('7', "  `2(`57`2)Dead            : `0", f::Dead, r::kFlagFive),
    Plain('8', "  `2(`58`2)At Inn          : `0", f::AtInn, r::kFlagFive),
    Number('9', "  `2(`59`2)Gems            : `0", f::Gems, rules::kNumber16),
    Number('0', "  `2(`50`2)Experience      : `0", f::Experience, rules::kNumber32),
    Plain('!', "  `2(`5!`2)Sex             : `0", f::Sex, r::kSexFemaleFive),
    Plain('@', "  `2(`5@`2)Seen Bard       : `0", f::SeenBard, r::kFlagFive),
    Number('#', "  `2(`5#`2)Day Reincarnated: `0", f::DayReincarnated, rules::kNumber16),
    Number('$', "  `2(`5$`2)Lays            : `0", f::Lays, rules::kNumber16),
};

const std::array<FieldRow, 14> kPage3 = {
    Plain('1', "  `2(`51`2)OnNow?          : `0", f::OnNow, r::kFlagNotZero),
    Number('2', "  `2(`52`2)Day OnNow Used  : `0", f::DayOnNowUsed, rules::kNumber16),
    Plain('3', "  `2(`53`2)Time            : `0", f::Time, r::kTime),
    // Ends in ";": the class name follows on the same row.
    Plain('4', "  `2(`54`2)Class           : `0;", f::Class, r::kClassCycle),
    Plain('5', "  `2(`55`2)Has Horse?      : `0", f::HasHorse, r::kFlagOne),
    Number('6', "  `2(`56`2)Married to      : `0", f::MarriedTo, rules::kNumber16),
    Number('7', "  `2(`57`2)Kids            : `0", f::Kids, rules::kNumber16),
    Number('8', "  `2(`58`2)Won             : `0", f::Won, rules::kNumber16),
    Plain('9', "  `2(`59`2)Fighter Points  : `0", f::FighterPoints, r::kStepTo40),
    Plain('0', "  `2(`50`2)Magical Points  : `0", f::MagicalPoints, r::kStepTo40),
    Plain('!', "  `2(`5!`2)Thief Points    : `0", f::ThiefPoints, r::kStepTo40),
    Plain('@', "  `2(`5@`2)Fighter Uses    : `0", f::FighterUses, r::kStepTo40),
    Plain('#', "  `2(`5#`2)Magical Uses    : `0", f::MagicalUses, r::kStepTo40),
    Plain('$', "  `2(`5$`2)Thief Uses      : `0", f::ThiefUses, r::kStepTo40),
};

const std::array<FieldRow, 4> kPage4 = {
    Number('1', "  `2(`51`2)Kills           : `0", f::Kills, rules::kNumber16),
    Plain('2', "  `2(`52`2)Weird Event?    : `0", f::WeirdEvent, r::kFlagFive),
    Plain('3', "  `2(`53`2)Done Special?   : `0", f::DoneSpecial, r::kFlagNotZero),
    Plain('4', "  `2(`54`2)Flirted w/Player: `0", f::FlirtedWithPlayer, r::kFlagFive),
};


constexpr std::array<std::string_view, 6> kHelpLines = {
    "  `2(`01`2-`0$`2) - `0Edit Option",     "  `0ENTER `2- `0Next Options", "  `0]     `2- `0Next Player",
    "  `0[     `2- `0Previous Player", "  `0?     `2- `0Help",          "  `0Q     `2- `0Quit",
};

void DrawPage(Screen& screen, const PlayerRecord& record, std::size_t account, int page) {
  screen.Clear();
  screen.MoveTo(18, 1);
  RenderColourText(screen, "  `2Co`0mma`2nd (`5?`0/Help`2): ");
  screen.MoveTo(1, 35);
  RenderColourText(screen, "`2Account: `0: " + std::to_string(account));
  screen.LineEnd();
  // A value from the file may end in ";"; every field keeps its own row.
  DrawFieldRows(screen, PlayerFieldRows(page), record.RawBytes(), ValueEnd::kEndsRow);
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

}  // namespace

std::span<const FieldRow> PlayerFieldRows(int page) {
  switch (page) {
    case 1: return kPage1;
    case 2: return kPage2;
    case 3: return kPage3;
    default: return kPage4;
  }
}

void PlayerFieldEditor(Console& console, PlayerTable& table, std::size_t account, std::string& sharedNumberText) {
  Screen& screen = console.screen;
  if (table.Empty()) {
    screen.Clear();
    return;
  }
  std::size_t k = std::min(account, table.Highest());
  int page = 1;
  for (;;) {
    DrawPage(screen, std::as_const(table).Record(k), k, page);
    const Key key = UpperKey(console.keyboard.WaitKey());
    if (const FieldRow* row = FindFieldRow(PlayerFieldRows(page), key)) {
      ChangeField(console, *row, table.Record(k).RawBytes(), std::span(&sharedNumberText, 1));
    } else if (key == kKeyEnter) {
      page = page % kPlayerFieldPages + 1;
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
