/*
 * Generates a practice player file in which each account follows from its index alone.
 * SamplePlayerFile joins the records that SampleRecord makes in layers: pattern bytes in the
 * game's own areas, then an allowed value in each field of the field table, then the names, gear
 * and stats of an invented character. Later layers overwrite earlier ones, so their order decides
 * what a field holds in the end.
 */
#include "sample_game/sample_players.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "editing/field_rules.h"
#include "players/player_fields.h"
#include "players/player_record.h"

namespace vyk::sample {

namespace {

namespace f = player_fields;

// A block and its value are kept apart so that a record can hold leftovers behind a shorter value.
// Colour codes count towards the length, two characters each: "`@Red Vask" has 10.
struct SampleText {
  std::string_view block;  // everything in the block, value first
  std::uint8_t length;     // how much of it is the value
};

struct SampleAccount {
  SampleText name;
  SampleText realName;
  SampleText weapon;
  SampleText armor;
  std::string_view time;
  std::uint8_t characterClass;
  std::uint8_t sex;
};

// Invented characters of an invented board. "Bram" still has the rest of an
// earlier "Bramblewick" behind it; one account is the game's empty marker.
constexpr std::array<SampleAccount, 12> kAccounts = {{
    {{"Thalrik Emberfist", 17}, {"Jonas Pellworth", 15}, {"Broad Axe", 9}, {"Chain Mail", 10}, "21:40", 1, 0},
    {{"`!Mirelle`% the Pale", 20}, {"Anke Sollmer", 12}, {"Ashwood Staff", 13}, {"Silk Robe", 9}, " 9:05", 2, 5},
    {{"Bramblewick", 4}, {"Piet van Oord", 13}, {"Dagger", 6}, {"Leather", 7}, "13:12", 3, 0},
    {{"`@Red Vask", 10}, {"Marta Kiel", 10}, {"Long Sword", 10}, {"Plate", 5}, " 0:30", 1, 5},
    {{"X", 1}, {"X", 1}, {"Stick", 5}, {"Coat", 4}, "", 0, 0},
    {{"Quillon Dusk", 12}, {"Henrik Brall", 12}, {"Rapier", 6}, {"Studded Hide", 12}, "23:59", 3, 0},
    {{"Sefa Dunmere", 12}, {"Lotte Ahrens", 12}, {"Mace of Dawn", 12}, {"Scale Mail", 10}, " 7:45", 1, 5},
    {{"`#Ilyra`0 Moonwell", 18}, {"Greta Vinkel", 12}, {"Wand", 4}, {"Cloak", 5}, "18:00", 2, 5},
    {{"Borric Ashfell", 14}, {"Ulf Sandahl", 11}, {"War Hammer", 10}, {"Banded Mail", 11}, "10:10", 1, 0},
    {{"Wenna Tallow", 12}, {"Ida Markow", 10}, {"Short Bow", 9}, {"Hide", 4}, "12:00", 3, 5},
    {{"Korvash", 7}, {"Bernd Oltmann", 13}, {"Flail", 5}, {"Ring Mail", 9}, " 1:15", 1, 0},
    {{"Nim`$Goldtooth", 14}, {"Eike Rasmus", 11}, {"Sling", 5}, {"Padded Vest", 11}, "16:20", 3, 0},
}};

// Characters behind a text's value: the rest of the block as given, then a
// mark of the account, so that no two blocks look alike.
std::string BlockOf(const SampleText& text, std::size_t capacity, int account) {
  std::string block(text.block);
  // "Bramblewick" of account 2 becomes "Bramblewick~2" before the blanks. A block that already
  // fills the capacity gets no mark.
  if (block.size() < capacity) block += "~" + std::to_string(account);
  // Fills with blanks up to the capacity, or cuts off what goes past it, which can include part of
  // the mark.
  block.resize(capacity, ' ');
  return block.substr(0, capacity);
}

// A value the field's editor allows, different from account to account.
void SetSomeAllowedValue(PlayerRecord& record, const TableField& row, int account) {
  const ValueRule& allowed = row.allowed;
  if (allowed.kind == ValueRule::Kind::kChoices) {
    // The index wraps round the list: with three choices, account 4 takes the second. The list
    // must not be empty, since its size is the divisor.
    SetInteger(record.RawBytes(), row.screen.field,
               allowed.choices[static_cast<std::size_t>(account) % allowed.choices.size()].value);
  } else if (allowed.kind == ValueRule::Kind::kRange) {
    // At most 100 different values are used, however wide the range. Long long arithmetic keeps
    // the size of a full 32-bit range from overflowing.
    const long long span = std::min(allowed.highest - allowed.lowest + 1, 100LL);
    // Counting starts at 0 when the range reaches below it. For 1 to 15, account 20 gets 1 + 20 %
    // 15 = 6.
    const long long value = std::max(allowed.lowest, 0LL) + account % span;
    // The clamp matters for ranges that begin below 0: -5 to 3 has a span of 9, so account 8 would
    // get 8 and is brought back to 3.
    SetInteger(record.RawBytes(), row.screen.field, std::clamp(value, allowed.lowest, allowed.highest));
  } else {
    // A text field takes the name of its own table row, cut to the longest text its rule allows.
    std::string text(row.name.substr(0, allowed.maxLength));
    StoredAsText(record.RawBytes(), row.screen.field, text);
  }
}

PlayerRecord SampleRecord(int account) {
  const SampleAccount& sample = kAccounts[static_cast<std::size_t>(account) % kAccounts.size()];
  // Counts how often the character table has been used up. Account 14 is row 2 in round 1.
  const int round = account / static_cast<int>(kAccounts.size());
  PlayerRecord record;
  for (const FieldExtent& area : PlayerGameAreas()) {
    // The index is the offset within the whole record, not within the area, so SampleGameByte
    // gives the expected byte for any position in these areas.
    for (std::size_t i = area.first; i < area.first + area.size; ++i) record.RawBytes()[i] = SampleGameByte(account, i);
  }
  // Every field first holds some value its editor allows; the invented
  // characters below then give most of them a story.
  for (const TableField& row : PlayerFieldTable()) SetSomeAllowedValue(record, row, account);
  // The table marks its empty account by this block, so the comparison is with the row and not
  // with the record. Only the two names are treated differently; gear, time and stats are set
  // below for both cases.
  if (sample.name.block == "X") {
    // Emptied by an earlier Delete: the marker, and stats left from before.
    MarkAccountEmpty(record);
  } else {
    // SetRaw gets the length and the full block separately, which is how the characters behind the
    // value reach the file.
    record.SetRaw(f::PlayerName, sample.name.length, BlockOf(sample.name, f::PlayerName.capacity, account));
    record.SetRaw(f::RealName, sample.realName.length, BlockOf(sample.realName, f::RealName.capacity, account));
  }
  record.SetRaw(f::WeaponName, sample.weapon.length, BlockOf(sample.weapon, f::WeaponName.capacity, account));
  record.SetRaw(f::ArmorName, sample.armor.length, BlockOf(sample.armor, f::ArmorName.capacity, account));
  record.SetTime(sample.time);

  // Stays within 1 to 12. Steps of 5 give twelve accounts in a row of one round twelve different
  // levels, and `round` keeps the next round from repeating them: account 2 is level 11, account
  // 14 is level 12.
  const int level = 1 + (account * 5 + round) % 12;
  record.Set(f::Level, static_cast<std::int16_t>(level));
  record.Set(f::MaxHP, static_cast<std::int16_t>(level * 45 + account % 7));
  // Stays below MaxHP for each account: even at level 1 the highest value here is 44, against at
  // least 45 there.
  record.Set(f::HitPoints, static_cast<std::int16_t>(level * 40 + account % 5));
  record.Set(f::WeaponNumber, static_cast<std::int16_t>(1 + account % 15));
  // Steps of 3 through 15 reach only 1, 4, 7, 10 and 13.
  record.Set(f::ArmorNumber, static_cast<std::int16_t>(1 + (account * 3) % 15));
  // Set and unset are not coded alike in all fields: this one uses 5 and 0, as do SeenDragon and
  // Dead, while OnNow, HasHorse, Won and DoneSpecial use 1 and 0.
  record.Set(f::SeenMaster, static_cast<std::int16_t>(account % 3 == 0 ? 5 : 0));
  record.Set(f::ForestFights, static_cast<std::int16_t>(10 + account % 20));
  record.Set(f::HumanFights, static_cast<std::int16_t>(account % 4));
  record.Set(f::GoldOnHand, static_cast<std::int32_t>(level * 1250 + account * 17));
  // Needs the 32-bit field: level 12 gives 144 * 9000 = 1296000 before the account is added.
  record.Set(f::GoldInBank, static_cast<std::int32_t>(level * level * 9000 + account));
  record.Set(f::Defense, static_cast<std::int16_t>(level * 6));
  record.Set(f::Strength, static_cast<std::int16_t>(level * 8 + 2));
  record.Set(f::Charm, static_cast<std::int16_t>(account % 30));
  record.Set(f::SeenDragon, static_cast<std::int16_t>(level == 12 ? 5 : 0));
  record.Set(f::SeenVioletSeth, static_cast<std::int16_t>(account % 2 == 0 ? 5 : 0));
  record.Set(f::DayLastOn, static_cast<std::int16_t>(100 + account % 50));
  record.Set(f::Dead, static_cast<std::uint8_t>(account % 7 == 6 ? 5 : 0));
  record.Set(f::AtInn, static_cast<std::uint8_t>(account % 5 == 1 ? 5 : 0));
  record.Set(f::Gems, static_cast<std::int16_t>(account % 9));
  record.Set(f::Experience, static_cast<std::int32_t>(level * level * 1700 + account * 3));
  record.Set(f::Sex, sample.sex);
  record.Set(f::SeenBard, static_cast<std::uint8_t>(account % 4 == 2 ? 5 : 0));
  record.Set(f::DayReincarnated, static_cast<std::int16_t>(account % 3));
  record.Set(f::Lays, static_cast<std::int16_t>(account % 6));
  record.Set(f::OnNow, static_cast<std::uint8_t>(account % 8 == 3 ? 1 : 0));
  record.Set(f::DayOnNowUsed, static_cast<std::int16_t>(100 + account % 50));
  record.Set(f::Class, sample.characterClass);
  record.Set(f::HasHorse, static_cast<std::int16_t>(account % 3 == 1 ? 1 : 0));
  // Accounts 0, 6, 12 and so on get -1. The others get a number from 0 to 5: account 5 gets 0,
  // account 8 gets 3.
  record.Set(f::MarriedTo, static_cast<std::int16_t>(account % 6 == 0 ? -1 : (account + 1) % 6));
  record.Set(f::Kids, static_cast<std::int16_t>(account % 4));
  record.Set(f::Won, static_cast<std::int16_t>(level == 12 ? 1 : 0));
  // The three point fields stay within 0 to 40, and their different factors keep them apart:
  // account 20 gets 19, 17 and 15.
  record.Set(f::FighterPoints, static_cast<std::uint8_t>((account * 3) % 41));
  record.Set(f::MagicalPoints, static_cast<std::uint8_t>((account * 7) % 41));
  record.Set(f::ThiefPoints, static_cast<std::uint8_t>((account * 11) % 41));
  record.Set(f::FighterUses, static_cast<std::uint8_t>(account % 5));
  record.Set(f::MagicalUses, static_cast<std::uint8_t>(account % 4));
  record.Set(f::ThiefUses, static_cast<std::uint8_t>(account % 3));
  record.Set(f::Kills, static_cast<std::int16_t>(account % 13));
  record.Set(f::WeirdEvent, static_cast<std::int16_t>(account % 5 == 0 ? 5 : 0));
  record.Set(f::DoneSpecial, static_cast<std::uint8_t>(account % 6 == 4 ? 1 : 0));
  record.Set(f::FlirtedWithPlayer, static_cast<std::uint8_t>(account % 7 == 2 ? 5 : 0));
  return record;
}

}  // namespace

std::uint8_t SampleGameByte(int account, std::size_t offset) {
  // The sum is cut to its low byte: account 1 at offset 2 gives 31 + 14 + 90 = 135.
  return static_cast<std::uint8_t>((account * 31 + static_cast<int>(offset) * 7 + 0x5A) & 0xFF);
}

Bytes SamplePlayerFile(int accounts) {
  Bytes bytes;
  // Without the max, a negative count would turn into an enormous unsigned size and the reserve
  // would throw. The loop below already does nothing for such a count.
  bytes.reserve(static_cast<std::size_t>(std::max(accounts, 0)) * kPlayerRecordSize);
  for (int account = 0; account < accounts; ++account) {
    const PlayerRecord record = SampleRecord(account);
    bytes.insert(bytes.end(), record.RawBytes().begin(), record.RawBytes().end());
  }
  return bytes;
}

}  // namespace vyk::sample
