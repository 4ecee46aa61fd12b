#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "editing/field_kinds.h"

namespace vyk {

inline constexpr std::size_t kPlayerRecordSize = 236;

// The fields of an account, at their offsets in the record.
namespace player_fields {
inline constexpr BlockTextField PlayerName{0, 20};
inline constexpr BlockTextField RealName{21, 50};
inline constexpr Int16Field HitPoints{72};
inline constexpr Int16Field MaxHP{78};
inline constexpr Int16Field WeaponNumber{80};
inline constexpr BlockTextField WeaponName{82, 20};
inline constexpr Int16Field SeenMaster{103};
inline constexpr Int16Field ForestFights{105};
inline constexpr Int16Field HumanFights{107};
inline constexpr Int32Field GoldOnHand{109};
inline constexpr Int32Field GoldInBank{113};
inline constexpr Int16Field Defense{117};
inline constexpr Int16Field Strength{119};
inline constexpr Int16Field Charm{121};
inline constexpr Int16Field SeenDragon{123};
inline constexpr Int16Field SeenVioletSeth{125};
inline constexpr Int16Field Level{127};
inline constexpr Int16Field DayLastOn{129};
inline constexpr BlockTextField ArmorName{131, 20};
inline constexpr Int16Field ArmorNumber{152};
inline constexpr ByteField Dead{154};
inline constexpr ByteField AtInn{155};
inline constexpr Int16Field Gems{156};
inline constexpr Int32Field Experience{158};
inline constexpr ByteField Sex{162};
inline constexpr ByteField SeenBard{163};
inline constexpr Int16Field DayReincarnated{164};
inline constexpr Int16Field Lays{166};
inline constexpr ByteField OnNow{170};
inline constexpr Int16Field DayOnNowUsed{171};
inline constexpr CharactersField Time{174, 5};
inline constexpr ByteField Class{179};
inline constexpr Int16Field HasHorse{180};
inline constexpr Int16Field MarriedTo{208};
inline constexpr Int16Field Kids{210};
inline constexpr Int16Field Won{212};
inline constexpr ByteField FighterPoints{214};
inline constexpr ByteField MagicalPoints{215};
inline constexpr ByteField ThiefPoints{216};
inline constexpr ByteField FighterUses{217};
inline constexpr ByteField MagicalUses{218};
inline constexpr ByteField ThiefUses{219};
inline constexpr Int16Field Kills{227};
inline constexpr Int16Field WeirdEvent{229};
inline constexpr ByteField DoneSpecial{231};
inline constexpr ByteField FlirtedWithPlayer{232};
}  // namespace player_fields

// The 5 characters of `Time` in a record's bytes with leading blanks removed,
// as the editor shows them.
std::string TimeShown(ByteView record);

// One account of PLAYER.DAT, held byte for byte as in the file, so that
// writing it back reproduces every byte that was not edited.
class PlayerRecord {
 public:
  using Bytes = std::array<std::uint8_t, kPlayerRecordSize>;

  PlayerRecord() = default;
  explicit PlayerRecord(const Bytes& bytes) : bytes_(bytes) {}

  const Bytes& RawBytes() const { return bytes_; }
  Bytes& RawBytes() { return bytes_; }

  std::uint8_t Get(ByteField field) const { return vyk::Get(bytes_, field); }
  std::int16_t Get(Int16Field field) const { return vyk::Get(bytes_, field); }
  std::int32_t Get(Int32Field field) const { return vyk::Get(bytes_, field); }
  void Set(ByteField field, std::uint8_t value) { vyk::Set(bytes_, field, value); }
  void Set(Int16Field field, std::int16_t value) { vyk::Set(bytes_, field, value); }
  void Set(Int32Field field, std::int32_t value) { vyk::Set(bytes_, field, value); }

  // The text's value: the first length-byte characters of the block, the
  // whole block when the length byte is larger than the capacity.
  std::string Value(BlockTextField field) const { return ValueOf(bytes_, field); }
  // All the block's characters, also those behind the value.
  std::string Block(BlockTextField field) const { return BlockOf(bytes_, field); }
  std::uint8_t Length(BlockTextField field) const { return LengthOf(bytes_, field); }
  // An edited text: cut or padded with spaces to the capacity, and the length
  // byte set to the capacity itself.
  void WriteEdited(BlockTextField field, std::string_view text) { vyk::WriteEdited(bytes_, field, text); }
  // Sets the length byte and the block exactly as given (the block cut or
  // space-padded to the capacity); for the empty-account marker and fixtures.
  void SetRaw(BlockTextField field, std::uint8_t length, std::string_view block) {
    vyk::SetRaw(bytes_, field, length, block);
  }

  std::string Characters(CharactersField field) const { return CharactersOf(bytes_, field); }
  // Cut or padded with spaces to the field's size.
  void WriteCharacters(CharactersField field, std::string_view text) { vyk::WriteCharacters(bytes_, field, text); }

  // The 5 characters of `Time` with leading blanks removed, as shown.
  std::string Time() const { return TimeShown(bytes_); }
  void SetTime(std::string_view text) { WriteCharacters(player_fields::Time, text); }

  bool operator==(const PlayerRecord&) const = default;

 private:
  Bytes bytes_{};
};

// "X" and 19 spaces as the player name, "X" and 49 spaces as the real name,
// both with length 1; every other byte stays.
void MarkAccountEmpty(PlayerRecord& record);
// True exactly when the name's value is the single character "X".
bool IsEmptyAccount(const PlayerRecord& record);
// The player's name as a change line names the account; "" for an empty one.
std::string AccountNameText(ByteView record);

}  // namespace vyk
