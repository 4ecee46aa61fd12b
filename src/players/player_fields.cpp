/*
 * Describes every row of the account editor as data: its name, the values allowed in it, its page
 * and key, the label drawn, the record field behind it and the rule that shows and changes it.
 * Number and Plain build the rows and differ in where a typed answer starts. PlayerFieldRows takes
 * the table from PlayerFieldTable and splits it by page, so a field is added or moved to another
 * page by editing its row here, with no change to the editor's loop.
 */
#include "players/player_fields.h"

#include <array>

#include "players/player_field_rules.h"
#include "players/player_record.h"

namespace vyk {

namespace {

namespace f = player_fields;
namespace r = player_rules;
namespace rules = field_rules;
namespace v = value_rules;

// These are references, not copies: the choices a row allows come from the same arrays that supply
// the words on the screen.
constexpr auto& kFlagFive = r::kFlagFiveValues;
constexpr auto& kFlagOne = r::kFlagOneValues;
constexpr auto& kSex = r::kSexValues;
constexpr auto& kClasses = r::kClassValues;
// The limits match the step rule of the same name in player_rules, which returns to 0 after 40. If
// one changes, the other has to follow, or the key could produce a value this range does not
// allow.
constexpr ValueRule kStepTo40 = v::Range(0, 40);

// Every numeric field answers through the one shared number text.
constexpr std::size_t kSharedNumber = 0;

// A row whose answer starts from the shared number text.
constexpr TableField Number(std::string_view name, ValueRule allowed, int page, Key key, std::string_view label,
                            Field field, const FieldRule& rule) {
  // The index picks a string from the span given to ChangeField. PlayerFieldEditor passes a span
  // of exactly one string, so 0 is the one index that fits. The row keeps the address of the rule,
  // not a copy, so the rule must live as long as the table; those used below are objects at
  // namespace scope.
  return {name, allowed, page, {key, label, field, &rule, AnswerFrom::kSharedEntry, kSharedNumber}};
}

// A row answered from nothing or changed by its key alone.
constexpr TableField Plain(std::string_view name, ValueRule allowed, int page, Key key, std::string_view label,
                           Field field, const FieldRule& rule) {
  // The last two members are left out and take their defaults, so such a row names no shared
  // string. Text fields, flags, the class and the fields that step to 40 are built this way.
  return {name, allowed, page, {key, label, field, &rule}};
}

// The limit is the capacity that the field itself declares, so it cannot drift from the record's
// layout. Time is no block text and gives its size directly in its row.
constexpr ValueRule TextOf(BlockTextField field) { return v::Text(field.capacity); }

// A key has to be unique within its page but may return on another: '1' is PlayerName on page 1
// and SeenDragon on page 2. It must not be Enter, '[', ']', '?' or 'Q', since the editor looks for
// a field before it tries its commands. The allowed values stand beside the FieldRow, not in it,
// so a key press in the editor follows the row's rule alone, and the two have to be kept in
// agreement by hand. OnNow, for example, allows 0 and 1, yet its rule shows "Yes" for any other
// stored number too.
const auto kTable = std::to_array<TableField>({
    Plain("PlayerName", TextOf(f::PlayerName), 1, '1', "  `2(`51`2)Player Name     : `0", f::PlayerName, rules::kBlockText),
    Plain("RealName", TextOf(f::RealName), 1, '2', "  `2(`52`2)Real Name       : `0", f::RealName, rules::kBlockText),
    // The 32-bit rule into a 16-bit field keeps the low 16 bits: any 16-bit value.
    Number("HitPoints", v::kNumber16, 1, '3', "  `2(`53`2)Hit Points      : `0", f::HitPoints, rules::kNumber32Low16),
    Number("MaxHP", v::kNumber16, 1, '4', "  `2(`54`2)Max HP          : `0", f::MaxHP, rules::kNumber32Low16),
    Number("WeaponNumber", v::kNumber16, 1, '5', "  `2(`55`2)Weapon #        : `0", f::WeaponNumber, rules::kNumber16),
    Plain("WeaponName", TextOf(f::WeaponName), 1, '6', "  `2(`56`2)Weapon Name     : `0", f::WeaponName, rules::kBlockText),
    Plain("SeenMaster", v::Choices(kFlagFive), 1, '7', "  `2(`57`2)Seen Master     : `0", f::SeenMaster, r::kFlagFive),
    Number("ForestFights", v::kNumber16, 1, '8', "  `2(`58`2)Forest Fights   : `0", f::ForestFights, rules::kNumber16),
    Number("HumanFights", v::kNumber16, 1, '9', "  `2(`59`2)Human Fights    : `0", f::HumanFights, rules::kNumber16),
    Number("GoldOnHand", v::kNumber32, 1, '0', "  `2(`50`2)Gold on Hand    : `0", f::GoldOnHand, rules::kNumber32),
    Number("GoldInBank", v::kNumber32, 1, '!', "  `2(`5!`2)Gold in Bank    : `0", f::GoldInBank, rules::kNumber32),
    Number("Defense", v::kNumber16, 1, '@', "  `2(`5@`2)Defense         : `0", f::Defense, rules::kNumber16),
    Number("Strength", v::kNumber16, 1, '#', "  `2(`5#`2)Strength        : `0", f::Strength, rules::kNumber16),
    Number("Charm", v::kNumber16, 1, '$', "  `2(`5$`2)Charm           : `0", f::Charm, rules::kNumber16),

    Plain("SeenDragon", v::Choices(kFlagFive), 2, '1', "  `2(`51`2)Seen Dragon     : `0", f::SeenDragon, r::kFlagFive),
    Plain("SeenVioletSeth", v::Choices(kFlagFive), 2, '2', "  `2(`52`2)Seen Violet/Seth: `0", f::SeenVioletSeth,
          r::kFlagFive),
    Number("Level", v::kNumber16, 2, '3', "  `2(`53`2)Level           : `0", f::Level, rules::kNumber16),
    Number("DayLastOn", v::kNumber16, 2, '4', "  `2(`54`2)Day # Last On   : `0", f::DayLastOn, rules::kNumber16),
    Plain("ArmorName", TextOf(f::ArmorName), 2, '5', "  `2(`55`2)Armor Name      : `0", f::ArmorName, rules::kBlockText),
    Number("ArmorNumber", v::kNumber16, 2, '6', "  `2(`56`2)Armor #         : `0", f::ArmorNumber, rules::kNumber16),
    Plain("Dead", v::Choices(kFlagFive), 2, '7', "  `2(`57`2)Dead            : `0", f::Dead, r::kFlagFive),
    Plain("AtInn", v::Choices(kFlagFive), 2, '8', "  `2(`58`2)At Inn          : `0", f::AtInn, r::kFlagFive),
    Number("Gems", v::kNumber16, 2, '9', "  `2(`59`2)Gems            : `0", f::Gems, rules::kNumber16),
    Number("Experience", v::kNumber32, 2, '0', "  `2(`50`2)Experience      : `0", f::Experience, rules::kNumber32),
    Plain("Sex", v::Choices(kSex), 2, '!', "  `2(`5!`2)Sex             : `0", f::Sex, r::kSexFemaleFive),
    Plain("SeenBard", v::Choices(kFlagFive), 2, '@', "  `2(`5@`2)Seen Bard       : `0", f::SeenBard, r::kFlagFive),
    Number("DayReincarnated", v::kNumber16, 2, '#', "  `2(`5#`2)Day Reincarnated: `0", f::DayReincarnated,
           rules::kNumber16),
    Number("Lays", v::kNumber16, 2, '$', "  `2(`5$`2)Lays            : `0", f::Lays, rules::kNumber16),

    Plain("OnNow", v::Choices(kFlagOne), 3, '1', "  `2(`51`2)OnNow?          : `0", f::OnNow, r::kFlagNotZero),
    Number("DayOnNowUsed", v::kNumber16, 3, '2', "  `2(`52`2)Day OnNow Used  : `0", f::DayOnNowUsed, rules::kNumber16),
    Plain("Time", v::Text(f::Time.size), 3, '3', "  `2(`53`2)Time            : `0", f::Time, r::kTime),
    // Ends in ";": the class name follows on the same row.
    Plain("Class", v::Choices(kClasses), 3, '4', "  `2(`54`2)Class           : `0;", f::Class, r::kClassCycle),
    Plain("HasHorse", v::Choices(kFlagOne), 3, '5', "  `2(`55`2)Has Horse?      : `0", f::HasHorse, r::kFlagOne),
    Number("MarriedTo", v::kNumber16, 3, '6', "  `2(`56`2)Married to      : `0", f::MarriedTo, rules::kNumber16),
    Number("Kids", v::kNumber16, 3, '7', "  `2(`57`2)Kids            : `0", f::Kids, rules::kNumber16),
    Number("Won", v::kNumber16, 3, '8', "  `2(`58`2)Won             : `0", f::Won, rules::kNumber16),
    Plain("FighterPoints", kStepTo40, 3, '9', "  `2(`59`2)Fighter Points  : `0", f::FighterPoints, r::kStepTo40),
    Plain("MagicalPoints", kStepTo40, 3, '0', "  `2(`50`2)Magical Points  : `0", f::MagicalPoints, r::kStepTo40),
    Plain("ThiefPoints", kStepTo40, 3, '!', "  `2(`5!`2)Thief Points    : `0", f::ThiefPoints, r::kStepTo40),
    Plain("FighterUses", kStepTo40, 3, '@', "  `2(`5@`2)Fighter Uses    : `0", f::FighterUses, r::kStepTo40),
    Plain("MagicalUses", kStepTo40, 3, '#', "  `2(`5#`2)Magical Uses    : `0", f::MagicalUses, r::kStepTo40),
    Plain("ThiefUses", kStepTo40, 3, '$', "  `2(`5$`2)Thief Uses      : `0", f::ThiefUses, r::kStepTo40),

    Number("Kills", v::kNumber16, 4, '1', "  `2(`51`2)Kills           : `0", f::Kills, rules::kNumber16),
    Plain("WeirdEvent", v::Choices(kFlagFive), 4, '2', "  `2(`52`2)Weird Event?    : `0", f::WeirdEvent, r::kFlagFive),
    Plain("DoneSpecial", v::Choices(kFlagOne), 4, '3', "  `2(`53`2)Done Special?   : `0", f::DoneSpecial,
          r::kFlagNotZero),
    Plain("FlirtedWithPlayer", v::Choices(kFlagFive), 4, '4', "  `2(`54`2)Flirted w/Player: `0", f::FlirtedWithPlayer,
          r::kFlagFive),
});

}  // namespace

// Gives a view of the constant table. The editor copies its rows out by page on first use, so they
// are not gathered again for each redraw.
std::span<const TableField> PlayerFieldTable() { return kTable; }

}  // namespace vyk
