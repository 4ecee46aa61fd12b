#include "players/player_fields.h"

#include <algorithm>
#include <array>
#include <string>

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
// The caption's room on the label: "  (1)Player Name     : ".
constexpr std::size_t kCaptionWidth = 16;
// A page's rows run from row 3 to row 17, above the command row.
constexpr long kMostRowsOnAPage = 15;

// One field as it is written down once: the label is made from the key and
// the caption, the JSON name from the caption's words unless it is given.
struct AccountField {
  std::string_view caption;
  ValueRule allowed;
  int page;
  Key key;
  Field field;
  const FieldRule* rule;
  AnswerFrom answerFrom;
  std::string_view name{};
  // The value follows on the label's own row (the label ends in ";").
  bool valueOnLabelRow = false;
};

// A row whose answer starts from the shared number text.
constexpr AccountField Number(std::string_view caption, ValueRule allowed, int page, Key key, Field field,
                              const FieldRule& rule) {
  return {caption, allowed, page, key, field, &rule, AnswerFrom::kSharedEntry};
}

// A row answered from nothing or changed by its key alone.
constexpr AccountField Plain(std::string_view caption, ValueRule allowed, int page, Key key, Field field,
                             const FieldRule& rule) {
  return {caption, allowed, page, key, field, &rule, AnswerFrom::kField};
}

// A JSON name that is not the caption's words run together ("Weapon #").
constexpr AccountField Named(std::string_view name, AccountField row) {
  row.name = name;
  return row;
}

constexpr AccountField ValueOnLabelRow(AccountField row) {
  row.valueOnLabelRow = true;
  return row;
}

// The limit is the capacity that the field itself declares, so it cannot drift from the record's
// layout. Time is no block text and gives its size directly in its row.
constexpr ValueRule TextOf(BlockTextField field) { return v::Text(field.capacity); }

// To add a field: its place in player_record.h, then one row here, in file
// order (a test holds the rows to it): caption, the values its key gives,
// page, key, place, rule. Export, import, the schema and the manual follow.
constexpr auto kAccountFields = std::to_array<AccountField>({
    Plain("Player Name", TextOf(f::PlayerName), 1, '1', f::PlayerName, rules::kBlockText),
    Plain("Real Name", TextOf(f::RealName), 1, '2', f::RealName, rules::kBlockText),
    Number("Hit Points", v::kNumber16, 1, '3', f::HitPoints, rules::kNumber32Low16),
    Number("Max HP", v::kNumber16, 1, '4', f::MaxHP, rules::kNumber32Low16),
    Named("WeaponNumber", Number("Weapon #", v::kNumber16, 1, '5', f::WeaponNumber, rules::kNumber16)),
    Plain("Weapon Name", TextOf(f::WeaponName), 1, '6', f::WeaponName, rules::kBlockText),
    Plain("Seen Master", v::Choices(kFlagFive), 1, '7', f::SeenMaster, r::kFlagFive),
    Number("Forest Fights", v::kNumber16, 1, '8', f::ForestFights, rules::kNumber16),
    Number("Human Fights", v::kNumber16, 1, '9', f::HumanFights, rules::kNumber16),
    Number("Gold on Hand", v::kNumber32, 1, '0', f::GoldOnHand, rules::kNumber32),
    Number("Gold in Bank", v::kNumber32, 1, '!', f::GoldInBank, rules::kNumber32),
    Number("Defense", v::kNumber16, 1, '@', f::Defense, rules::kNumber16),
    Number("Strength", v::kNumber16, 1, '#', f::Strength, rules::kNumber16),
    Number("Charm", v::kNumber16, 1, '$', f::Charm, rules::kNumber16),

    Plain("Seen Dragon", v::Choices(kFlagFive), 2, '1', f::SeenDragon, r::kFlagFive),
    Plain("Seen Violet/Seth", v::Choices(kFlagFive), 2, '2', f::SeenVioletSeth, r::kFlagFive),
    Number("Level", v::kNumber16, 2, '3', f::Level, rules::kNumber16),
    Number("Day # Last On", v::kNumber16, 2, '4', f::DayLastOn, rules::kNumber16),
    Plain("Armor Name", TextOf(f::ArmorName), 2, '5', f::ArmorName, rules::kBlockText),
    Named("ArmorNumber", Number("Armor #", v::kNumber16, 2, '6', f::ArmorNumber, rules::kNumber16)),
    Plain("Dead", v::Choices(kFlagFive), 2, '7', f::Dead, r::kFlagFive),
    Plain("At Inn", v::Choices(kFlagFive), 2, '8', f::AtInn, r::kFlagFive),
    Number("Gems", v::kNumber16, 2, '9', f::Gems, rules::kNumber16),
    Number("Experience", v::kNumber32, 2, '0', f::Experience, rules::kNumber32),
    Plain("Sex", v::Choices(kSex), 2, '!', f::Sex, r::kSexFemaleFive),
    Plain("Seen Bard", v::Choices(kFlagFive), 2, '@', f::SeenBard, r::kFlagFive),
    Number("Day Reincarnated", v::kNumber16, 2, '#', f::DayReincarnated, rules::kNumber16),
    Number("Lays", v::kNumber16, 2, '$', f::Lays, rules::kNumber16),

    Plain("OnNow?", v::Choices(kFlagOne), 3, '1', f::OnNow, r::kFlagNotZero),
    Number("Day OnNow Used", v::kNumber16, 3, '2', f::DayOnNowUsed, rules::kNumber16),
    Plain("Time", v::Text(f::Time.size), 3, '3', f::Time, r::kTime),
    ValueOnLabelRow(Plain("Class", v::Choices(kClasses), 3, '4', f::Class, r::kClassCycle)),
    Plain("Has Horse?", v::Choices(kFlagOne), 3, '5', f::HasHorse, r::kFlagOne),
    Number("Married to", v::kNumber16, 3, '6', f::MarriedTo, rules::kNumber16),
    Number("Kids", v::kNumber16, 3, '7', f::Kids, rules::kNumber16),
    Number("Won", v::kNumber16, 3, '8', f::Won, rules::kNumber16),
    Plain("Fighter Points", kStepTo40, 3, '9', f::FighterPoints, r::kStepTo40),
    Plain("Magical Points", kStepTo40, 3, '0', f::MagicalPoints, r::kStepTo40),
    Plain("Thief Points", kStepTo40, 3, '!', f::ThiefPoints, r::kStepTo40),
    Plain("Fighter Uses", kStepTo40, 3, '@', f::FighterUses, r::kStepTo40),
    Plain("Magical Uses", kStepTo40, 3, '#', f::MagicalUses, r::kStepTo40),
    Plain("Thief Uses", kStepTo40, 3, '$', f::ThiefUses, r::kStepTo40),

    Number("Kills", v::kNumber16, 4, '1', f::Kills, rules::kNumber16),
    Plain("Weird Event?", v::Choices(kFlagFive), 4, '2', f::WeirdEvent, r::kFlagFive),
    Plain("Done Special?", v::Choices(kFlagOne), 4, '3', f::DoneSpecial, r::kFlagNotZero),
    Named("FlirtedWithPlayer",
          Plain("Flirted w/Player", v::Choices(kFlagFive), 4, '4', f::FlirtedWithPlayer, r::kFlagFive)),
});

// Each row fits the editor; a fault stops the build with its own message.
constexpr bool CaptionFits(const AccountField& row) { return row.caption.size() <= kCaptionWidth; }
constexpr bool PageIsTheEditors(const AccountField& row) { return row.page >= 1 && row.page <= kPlayerFieldPages; }
// Its page holds no more rows than fit above the command row.
constexpr bool PageFits(const AccountField& row) {
  return std::ranges::count(kAccountFields, row.page, &AccountField::page) <= kMostRowsOnAPage;
}
constexpr bool KeyIsItsPagesOnly(const AccountField& row) {
  return std::ranges::count_if(kAccountFields, [&](const AccountField& other) {
           return other.page == row.page && other.key == row.key;
         }) == 1;
}
static_assert(std::ranges::all_of(kAccountFields, CaptionFits), "a caption too wide for its label");
static_assert(std::ranges::all_of(kAccountFields, PageIsTheEditors), "a page the player field editor does not have");
static_assert(std::ranges::all_of(kAccountFields, PageFits), "a page too long for the rows above the command row");
static_assert(std::ranges::all_of(kAccountFields, KeyIsItsPagesOnly), "a key twice on one page");

// "  `2(`51`2)Player Name     : `0": the key in magenta, the caption in green.
std::string LabelOf(const AccountField& row) {
  std::string caption(row.caption);
  caption.resize(kCaptionWidth, ' ');
  return "  `2(`5" + std::string(1, static_cast<char>(row.key)) + "`2)" + caption + ": `0" +
         (row.valueOnLabelRow ? ";" : "");
}

// "Gold on Hand" is GoldOnHand, "Seen Violet/Seth" SeenVioletSeth.
std::string JoinedWords(std::string_view caption) {
  std::string name;
  bool wordStarts = true;
  for (const char c : caption) {
    const bool letterOrDigit = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (!letterOrDigit) {
      wordStarts = true;
      continue;
    }
    name.push_back(wordStarts && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
    wordStarts = false;
  }
  return name;
}

struct BuiltTable {
  std::array<std::string, kAccountFields.size()> labels;
  std::array<std::string, kAccountFields.size()> names;
  std::array<TableField, kAccountFields.size()> rows;
};

const BuiltTable& Built() {
  static const BuiltTable table = [] {
    BuiltTable built;
    for (std::size_t k = 0; k < kAccountFields.size(); ++k) {
      const AccountField& field = kAccountFields[k];
      built.labels[k] = LabelOf(field);
      built.names[k] = field.name.empty() ? JoinedWords(field.caption) : std::string(field.name);
      built.rows[k] = TableRow(built.names[k], field.allowed, field.page,
                               {field.key, built.labels[k], field.field, field.rule, field.answerFrom, kSharedNumber});
    }
    return built;
  }();
  return table;
}

}  // namespace

std::span<const TableField> PlayerFieldTable() { return Built().rows; }

std::vector<FieldExtent> PlayerGameAreas() {
  std::array<bool, kPlayerRecordSize> covered{};
  for (const TableField& row : PlayerFieldTable()) {
    const FieldExtent extent = ExtentOf(row.screen.field);
    for (std::size_t i = extent.first; i < extent.first + extent.size && i < covered.size(); ++i) covered[i] = true;
  }
  std::vector<FieldExtent> areas;
  for (std::size_t i = 0; i < covered.size(); ++i) {
    if (covered[i]) continue;
    if (!areas.empty() && areas.back().first + areas.back().size == i) {
      ++areas.back().size;
    } else {
      areas.push_back({i, 1});
    }
  }
  return areas;
}

}  // namespace vyk
