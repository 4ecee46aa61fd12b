/*
 * Reads, writes and compares typed values inside a span of record bytes. The accessors for each
 * field kind pass through ByteAt and PutByte, which test every offset against the span, so a field
 * that runs past the end is read with zeros and written only in part. DifferingBytesOf alone works
 * on raw pointers, and only below the length both spans share. No state is kept: a field says
 * where to look, and the bytes hold the value.
 */
#include "editing/field_kinds.h"

#include <algorithm>
#include <cstring>

#include "editing/overloaded.h"

namespace vyk {

namespace {

std::uint8_t ByteAt(ByteView bytes, std::size_t offset) { return offset < bytes.size() ? bytes[offset] : 0; }

void PutByte(ByteSpan bytes, std::size_t offset, std::uint8_t value) {
  if (offset < bytes.size()) bytes[offset] = value;
}

// The result has exactly `count` characters whatever the span holds; positions past its end stay
// as NUL characters rather than shortening the text.
std::string CharactersAt(ByteView bytes, std::size_t offset, std::size_t count) {
  std::string text(count, '\0');
  for (std::size_t i = 0; i < count; ++i) text[i] = static_cast<char>(ByteAt(bytes, offset + i));
  return text;
}

void PutCharacters(ByteSpan bytes, std::size_t offset, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) PutByte(bytes, offset + i, static_cast<std::uint8_t>(text[i]));
}

// A value that straddles the span's end keeps the bytes that exist: a 2-byte read at the last byte
// gives that byte with a high byte of 0. The widening to 32 bits comes before the shift, and
// `width` must not exceed 4, since a shift by 32 or more is undefined.
std::uint32_t LittleEndian(ByteView bytes, std::size_t offset, std::size_t width) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < width; ++i) value |= static_cast<std::uint32_t>(ByteAt(bytes, offset + i)) << (8 * i);
  return value;
}

// The cast keeps the low 8 bits of each shifted value, so 65531 (0xFFFB) in 2 bytes is stored as
// FB FF.
void PutLittleEndian(ByteSpan bytes, std::size_t offset, std::size_t width, std::uint32_t value) {
  for (std::size_t i = 0; i < width; ++i) PutByte(bytes, offset + i, static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace


namespace {

// The first of `size` bytes that differ, or `size`: eight at a time, since
// records are compared by the hundred thousand.
std::size_t FirstDifference(const std::uint8_t* a, const std::uint8_t* b, std::size_t size) {
  // When a group of eight differs, the loop stops in front of it and the byte loop finds the exact
  // place, as it does for a tail shorter than eight. The copies through memcpy allow for addresses
  // that are not aligned to 8.
  std::size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    std::uint64_t x = 0;
    std::uint64_t y = 0;
    std::memcpy(&x, a + i, 8);
    std::memcpy(&y, b + i, 8);
    if (x != y) break;
  }
  while (i < size && a[i] == b[i]) ++i;
  return i;
}

// How many of `size` bytes are left before the last ones that are equal.
std::size_t EndOfDifference(const std::uint8_t* a, const std::uint8_t* b, std::size_t size) {
  // The same search from the back; the result is one past the last differing byte, or 0 when all
  // are equal.
  std::size_t end = size;
  for (; end >= 8; end -= 8) {
    std::uint64_t x = 0;
    std::uint64_t y = 0;
    std::memcpy(&x, a + end - 8, 8);
    std::memcpy(&y, b + end - 8, 8);
    if (x != y) break;
  }
  while (end > 0 && a[end - 1] == b[end - 1]) --end;
  return end;
}

}  // namespace

// Finds the start going forward and the end going backward, each in a fast part below `common` and
// a slow part beyond it. With a = 1 2 3, b = 1 9 and size 5, `common` is 2, the first difference
// is at 1, and the end drops from 5 to 3, where the 3 meets a lacking byte, so the result is {1,
// 3}.
DifferingBytes DifferingBytesOf(ByteView a, ByteView b, std::size_t size) {
  const auto at = [](ByteView bytes, std::size_t i) -> std::uint8_t { return i < bytes.size() ? bytes[i] : 0; };
  // Both hold the bytes below `common`; beyond it a lacking byte is a 0.
  const std::size_t common = std::min({size, a.size(), b.size()});
  // An empty span's data() may be null, so the pointers are left alone when nothing is shared.
  std::size_t first = common == 0 ? 0 : FirstDifference(a.data(), b.data(), common);
  while (first < size && at(a, first) == at(b, first)) ++first;
  // Past this return a difference is known to exist at `first`, which is what stops the backward
  // search above it.
  if (first == size) return {};
  std::size_t end = size;
  while (end > common && at(a, end - 1) == at(b, end - 1)) --end;
  // Reaching `common` means the bytes beyond it are equal, so the last difference lies in the
  // shared part.
  if (end == common) end = EndOfDifference(a.data(), b.data(), common);
  return {first, end};
}

std::string FitToWidth(std::string_view text, std::size_t width) {
  std::string result(text.substr(0, std::min(text.size(), width)));
  result.resize(width, ' ');
  return result;
}

std::uint8_t Get(ByteView bytes, ByteField field) { return ByteAt(bytes, field.offset); }
std::uint8_t Get(ByteView bytes, CountByteField field) { return ByteAt(bytes, field.offset); }

// The step through 16 bits makes bit 15 the sign: 65531 becomes -5, where a direct widening would
// leave it positive.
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

// A new integer kind has to be added here as well as in IntegerValue and SetInteger, whose
// catch-all branches would otherwise take it for a text without a compile error.
bool IsIntegerKind(const Field& field) {
  return std::holds_alternative<ByteField>(field) || std::holds_alternative<Int16Field>(field) ||
         std::holds_alternative<Int32Field>(field) || std::holds_alternative<CountByteField>(field);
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

// Nothing is clamped: 300 stored in a byte becomes 44, and -1 becomes 255. Callers that need a
// range apply it first. Going through unsigned bits keeps the narrowing the same for negative
// values.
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

// A length byte of 12 over a capacity of 10 gives the 10 characters of the block.
std::string ValueOf(ByteView bytes, BlockTextField field) {
  return BlockOf(bytes, field).substr(0, std::min<std::size_t>(LengthOf(bytes, field), field.capacity));
}

// The length byte is stored without being compared with the block, so a caller can put back a pair
// in which the two disagree.
void SetRaw(ByteSpan bytes, BlockTextField field, std::uint8_t length, std::string_view block) {
  PutByte(bytes, field.lengthOffset, length);
  PutCharacters(bytes, field.lengthOffset + 1, FitToWidth(block, field.capacity));
}

// Storing "AB" with a capacity of 5 gives a length byte of 5 and "AB" with three blanks, so
// ValueOf returns those blanks too.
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

// The cut comes first so that the length byte counts just the characters stored: "ABCDE" with a
// capacity of 3 is stored as 3 and "ABC".
void WriteCountedText(ByteSpan bytes, CountedTextField field, std::string_view text) {
  const std::string_view cut = text.substr(0, std::min(text.size(), field.capacity));
  PutByte(bytes, field.lengthOffset, static_cast<std::uint8_t>(cut.size()));
  PutCharacters(bytes, field.lengthOffset + 1, cut);
}

std::string ReadGameCode(ByteView bytes, GameCodeField field) {
  return CharactersAt(bytes, field.offset, kGameCodeWidth);
}

// Only the ASCII letters change, whatever the locale; "ab1" becomes "AB1" and a blank.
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
