#include "editing/field_kinds.h"

#include <algorithm>

#include "editing/overloaded.h"

namespace vyk {

namespace {

constexpr std::size_t kGameCodeWidth = 4;

std::uint8_t ByteAt(ByteView bytes, std::size_t offset) { return offset < bytes.size() ? bytes[offset] : 0; }

void PutByte(ByteSpan bytes, std::size_t offset, std::uint8_t value) {
  if (offset < bytes.size()) bytes[offset] = value;
}

std::string CharactersAt(ByteView bytes, std::size_t offset, std::size_t count) {
  std::string text(count, '\0');
  for (std::size_t i = 0; i < count; ++i) text[i] = static_cast<char>(ByteAt(bytes, offset + i));
  return text;
}

void PutCharacters(ByteSpan bytes, std::size_t offset, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) PutByte(bytes, offset + i, static_cast<std::uint8_t>(text[i]));
}

std::uint32_t LittleEndian(ByteView bytes, std::size_t offset, std::size_t width) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < width; ++i) value |= static_cast<std::uint32_t>(ByteAt(bytes, offset + i)) << (8 * i);
  return value;
}

void PutLittleEndian(ByteSpan bytes, std::size_t offset, std::size_t width, std::uint32_t value) {
  for (std::size_t i = 0; i < width; ++i) PutByte(bytes, offset + i, static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

FieldExtent ExtentOf(const Field& field) {
  return std::visit(Overloaded{
                        [](BlockTextField f) { return FieldExtent{f.lengthOffset, 1 + f.capacity}; },
                        [](CharactersField f) { return FieldExtent{f.offset, f.size}; },
                        [](ByteField f) { return FieldExtent{f.offset, 1}; },
                        [](Int16Field f) { return FieldExtent{f.offset, 2}; },
                        [](Int32Field f) { return FieldExtent{f.offset, 4}; },
                        [](FixedTextField f) { return FieldExtent{f.offset, f.width}; },
                        [](CountedTextField f) { return FieldExtent{f.lengthOffset, 1 + f.capacity}; },
                        [](CountByteField f) { return FieldExtent{f.offset, 1}; },
                        [](GameCodeField f) { return FieldExtent{f.offset, kGameCodeWidth}; },
                    },
                    field);
}

std::string FitToWidth(std::string_view text, std::size_t width) {
  std::string result(text.substr(0, std::min(text.size(), width)));
  result.resize(width, ' ');
  return result;
}

std::uint8_t Get(ByteView bytes, ByteField field) { return ByteAt(bytes, field.offset); }
std::uint8_t Get(ByteView bytes, CountByteField field) { return ByteAt(bytes, field.offset); }

std::int16_t Get(ByteView bytes, Int16Field field) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(LittleEndian(bytes, field.offset, 2)));
}

std::int32_t Get(ByteView bytes, Int32Field field) {
  return static_cast<std::int32_t>(LittleEndian(bytes, field.offset, 4));
}

void Set(ByteSpan bytes, ByteField field, std::uint8_t value) { PutByte(bytes, field.offset, value); }
void Set(ByteSpan bytes, CountByteField field, std::uint8_t value) { PutByte(bytes, field.offset, value); }

void Set(ByteSpan bytes, Int16Field field, std::int16_t value) {
  PutLittleEndian(bytes, field.offset, 2, static_cast<std::uint16_t>(value));
}

void Set(ByteSpan bytes, Int32Field field, std::int32_t value) {
  PutLittleEndian(bytes, field.offset, 4, static_cast<std::uint32_t>(value));
}

long long IntegerValue(ByteView bytes, const Field& field) {
  return std::visit(Overloaded{
                        [&](ByteField f) -> long long { return Get(bytes, f); },
                        [&](CountByteField f) -> long long { return Get(bytes, f); },
                        [&](Int16Field f) -> long long { return Get(bytes, f); },
                        [&](Int32Field f) -> long long { return Get(bytes, f); },
                        [](auto) -> long long { return 0; },
                    },
                    field);
}

void SetInteger(ByteSpan bytes, const Field& field, long long value) {
  const auto bits = static_cast<std::uint64_t>(value);
  std::visit(Overloaded{
                 [&](ByteField f) { Set(bytes, f, static_cast<std::uint8_t>(bits)); },
                 [&](CountByteField f) { Set(bytes, f, static_cast<std::uint8_t>(bits)); },
                 [&](Int16Field f) { Set(bytes, f, static_cast<std::int16_t>(static_cast<std::uint16_t>(bits))); },
                 [&](Int32Field f) { Set(bytes, f, static_cast<std::int32_t>(static_cast<std::uint32_t>(bits))); },
                 [](auto) {},
             },
             field);
}

std::uint8_t LengthOf(ByteView bytes, BlockTextField field) { return ByteAt(bytes, field.lengthOffset); }

std::string BlockOf(ByteView bytes, BlockTextField field) {
  return CharactersAt(bytes, field.lengthOffset + 1, field.capacity);
}

std::string ValueOf(ByteView bytes, BlockTextField field) {
  return BlockOf(bytes, field).substr(0, std::min<std::size_t>(LengthOf(bytes, field), field.capacity));
}

void SetRaw(ByteSpan bytes, BlockTextField field, std::uint8_t length, std::string_view block) {
  PutByte(bytes, field.lengthOffset, length);
  PutCharacters(bytes, field.lengthOffset + 1, FitToWidth(block, field.capacity));
}

void WriteEdited(ByteSpan bytes, BlockTextField field, std::string_view text) {
  SetRaw(bytes, field, static_cast<std::uint8_t>(field.capacity), text);
}

std::string CharactersOf(ByteView bytes, CharactersField field) { return CharactersAt(bytes, field.offset, field.size); }

void WriteCharacters(ByteSpan bytes, CharactersField field, std::string_view text) {
  PutCharacters(bytes, field.offset, FitToWidth(text, field.size));
}

std::string ReadFixedText(ByteView bytes, FixedTextField field) { return CharactersAt(bytes, field.offset, field.width); }

void WriteFixedText(ByteSpan bytes, FixedTextField field, std::string_view text) {
  PutCharacters(bytes, field.offset, text.substr(0, std::min(text.size(), field.width)));
}

std::string ReadCountedText(ByteView bytes, CountedTextField field) {
  return CharactersAt(bytes, field.lengthOffset + 1, ByteAt(bytes, field.lengthOffset));
}

void WriteCountedText(ByteSpan bytes, CountedTextField field, std::string_view text) {
  const std::string_view cut = text.substr(0, std::min(text.size(), field.capacity));
  PutByte(bytes, field.lengthOffset, static_cast<std::uint8_t>(cut.size()));
  PutCharacters(bytes, field.lengthOffset + 1, cut);
}

std::string ReadGameCode(ByteView bytes, GameCodeField field) {
  return CharactersAt(bytes, field.offset, kGameCodeWidth);
}

std::string GameCodeOf(std::string_view text) {
  std::string code = FitToWidth(text, kGameCodeWidth);
  for (char& c : code) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return code;
}

void WriteGameCode(ByteSpan bytes, GameCodeField field, std::string_view text) {
  PutCharacters(bytes, field.offset, GameCodeOf(text));
}

}  // namespace vyk
