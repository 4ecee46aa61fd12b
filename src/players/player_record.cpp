#include "players/player_record.h"

#include <algorithm>

#include "console/blanks.h"

namespace vyk {

namespace {
std::string CutOrPad(std::string_view text, std::size_t size) {
  std::string result(text.substr(0, std::min(text.size(), size)));
  result.resize(size, ' ');
  return result;
}
}  // namespace

std::uint8_t PlayerRecord::Get(ByteField field) const { return bytes_[field.offset]; }

std::int16_t PlayerRecord::Get(Int16Field field) const {
  const auto low = static_cast<std::uint16_t>(bytes_[field.offset]);
  const auto high = static_cast<std::uint16_t>(bytes_[field.offset + 1]);
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
}

std::int32_t PlayerRecord::Get(Int32Field field) const {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(bytes_[field.offset + i]) << (8 * i);
  return static_cast<std::int32_t>(value);
}

void PlayerRecord::Set(ByteField field, std::uint8_t value) { bytes_[field.offset] = value; }

void PlayerRecord::Set(Int16Field field, std::int16_t value) {
  const auto bits = static_cast<std::uint16_t>(value);
  bytes_[field.offset] = static_cast<std::uint8_t>(bits & 0xFF);
  bytes_[field.offset + 1] = static_cast<std::uint8_t>(bits >> 8);
}

void PlayerRecord::Set(Int32Field field, std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  for (std::size_t i = 0; i < 4; ++i) bytes_[field.offset + i] = static_cast<std::uint8_t>((bits >> (8 * i)) & 0xFF);
}

std::string PlayerRecord::Block(BlockTextField field) const {
  const auto* start = bytes_.data() + field.lengthOffset + 1;
  return std::string(start, start + field.capacity);
}

std::string PlayerRecord::Value(BlockTextField field) const {
  return Block(field).substr(0, std::min<std::size_t>(Length(field), field.capacity));
}

void PlayerRecord::SetRaw(BlockTextField field, std::uint8_t length, std::string_view block) {
  bytes_[field.lengthOffset] = length;
  const std::string characters = CutOrPad(block, field.capacity);
  std::copy(characters.begin(), characters.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(field.lengthOffset + 1));
}

void PlayerRecord::WriteEdited(BlockTextField field, std::string_view text) {
  SetRaw(field, static_cast<std::uint8_t>(field.capacity), text);
}

std::string PlayerRecord::Characters(CharactersField field) const {
  const auto* start = bytes_.data() + field.offset;
  return std::string(start, start + field.size);
}

void PlayerRecord::WriteCharacters(CharactersField field, std::string_view text) {
  const std::string characters = CutOrPad(text, field.size);
  std::copy(characters.begin(), characters.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(field.offset));
}

std::string PlayerRecord::Time() const {
  return WithoutLeadingBlanks(Characters(player_fields::Time));
}

void MarkAccountEmpty(PlayerRecord& record) {
  record.SetRaw(player_fields::PlayerName, 1, "X");
  record.SetRaw(player_fields::RealName, 1, "X");
}

bool IsEmptyAccount(const PlayerRecord& record) { return record.Value(player_fields::PlayerName) == "X"; }

}  // namespace vyk
