/*
 * Ties the name of each account field listed here to its place in the record, which
 * player_record.h defines. The table is constant, and callers reach it through a span.
 */
#include "players/player_field_names.h"

#include <array>

#include "players/player_record.h"

namespace vyk {

namespace {

namespace f = player_fields;

// The names and their order are the same as in the table of player_fields.cpp, so a field added or
// renamed in one list needs the same change in the other to keep them in step. The array's length
// follows from the entries. Text fields such as PlayerName stand here as a plain Field, like the
// numbers.
const auto kNames = std::to_array<NamedPlayerField>({
    {"PlayerName", f::PlayerName},
    {"RealName", f::RealName},
    {"HitPoints", f::HitPoints},
    {"MaxHP", f::MaxHP},
    {"WeaponNumber", f::WeaponNumber},
    {"WeaponName", f::WeaponName},
    {"SeenMaster", f::SeenMaster},
    {"ForestFights", f::ForestFights},
    {"HumanFights", f::HumanFights},
    {"GoldOnHand", f::GoldOnHand},
    {"GoldInBank", f::GoldInBank},
    {"Defense", f::Defense},
    {"Strength", f::Strength},
    {"Charm", f::Charm},
    {"SeenDragon", f::SeenDragon},
    {"SeenVioletSeth", f::SeenVioletSeth},
    {"Level", f::Level},
    {"DayLastOn", f::DayLastOn},
    {"ArmorName", f::ArmorName},
    {"ArmorNumber", f::ArmorNumber},
    {"Dead", f::Dead},
    {"AtInn", f::AtInn},
    {"Gems", f::Gems},
    {"Experience", f::Experience},
    {"Sex", f::Sex},
    {"SeenBard", f::SeenBard},
    {"DayReincarnated", f::DayReincarnated},
    {"Lays", f::Lays},
    {"OnNow", f::OnNow},
    {"DayOnNowUsed", f::DayOnNowUsed},
    {"Time", f::Time},
    {"Class", f::Class},
    {"HasHorse", f::HasHorse},
    {"MarriedTo", f::MarriedTo},
    {"Kids", f::Kids},
    {"Won", f::Won},
    {"FighterPoints", f::FighterPoints},
    {"MagicalPoints", f::MagicalPoints},
    {"ThiefPoints", f::ThiefPoints},
    {"FighterUses", f::FighterUses},
    {"MagicalUses", f::MagicalUses},
    {"ThiefUses", f::ThiefUses},
    {"Kills", f::Kills},
    {"WeirdEvent", f::WeirdEvent},
    {"DoneSpecial", f::DoneSpecial},
    {"FlirtedWithPlayer", f::FlirtedWithPlayer},
});

}  // namespace

// The span points at static storage, so it stays valid for the whole run and copies nothing.
std::span<const NamedPlayerField> PlayerFieldNames() { return kNames; }

}  // namespace vyk
