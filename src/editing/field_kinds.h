#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "editing/overloaded.h"

namespace vyk {

// Where a value lives in a span of bytes (a record, or the image of a game
// program), and how its bytes are read. Offsets count from the span's start.
// Reads past the span's end give zero bytes and writes there are dropped, so
// no input can reach outside it.

// A length byte, then a block of `capacity` characters (the record files).
struct BlockTextField {
  std::size_t lengthOffset;
  std::size_t capacity;
};
// Plain characters, no length byte.
struct CharactersField {
  std::size_t offset;
  std::size_t size;
};
struct ByteField {
  std::size_t offset;
};
// Little-endian two's complement.
struct Int16Field {
  std::size_t offset;
};
struct Int32Field {
  std::size_t offset;
};
// The `width` characters behind a length byte that is never read or written
// (the game program's fixed texts); `offset` is that of the first character.
struct FixedTextField {
  std::size_t offset;
  std::size_t width;
};
// A length byte at `lengthOffset`, then its characters in a slot of
// `capacity` bytes; the slot's bytes behind the text are kept on a write.
struct CountedTextField {
  std::size_t lengthOffset;
  std::size_t capacity;
};
// The length byte of a fixed text, edited as a number.
struct CountByteField {
  std::size_t offset;
};
// The 4 characters of a secret code behind a length byte that is never touched.
inline constexpr std::size_t kGameCodeWidth = 4;
struct GameCodeField {
  std::size_t offset;
};

using Field = std::variant<BlockTextField, CharactersField, ByteField, Int16Field, Int32Field, FixedTextField,
                           CountedTextField, CountByteField, GameCodeField>;

using ByteView = std::span<const std::uint8_t>;
using ByteSpan = std::span<std::uint8_t>;

// The bytes a field may read or write: from `first`, `size` of them.
struct FieldExtent {
  std::size_t first;
  std::size_t size;
  bool operator==(const FieldExtent&) const = default;
};
constexpr FieldExtent ExtentOf(const Field& field) {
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

// Where two records differ, within their first `size` bytes (a byte one of
// them lacks counts as 0): from the first byte that differs to past the
// last; empty when none does. Most changes are a field or two, so only the
// fields that meet it need a closer look.
struct DifferingBytes {
  std::size_t first = 0;
  std::size_t end = 0;
  bool Empty() const { return first == end; }
  bool Meets(std::size_t from, std::size_t to) const { return from < end && first < to; }
};
DifferingBytes DifferingBytesOf(ByteView a, ByteView b, std::size_t size);

// The text cut to `width` characters or padded with spaces to exactly `width`.
std::string FitToWidth(std::string_view text, std::size_t width);

// --- integers ---
std::uint8_t Get(ByteView bytes, ByteField field);
std::int16_t Get(ByteView bytes, Int16Field field);
std::int32_t Get(ByteView bytes, Int32Field field);
std::uint8_t Get(ByteView bytes, CountByteField field);
void Set(ByteSpan bytes, ByteField field, std::uint8_t value);
void Set(ByteSpan bytes, Int16Field field, std::int16_t value);
void Set(ByteSpan bytes, Int32Field field, std::int32_t value);
void Set(ByteSpan bytes, CountByteField field, std::uint8_t value);
// A kind that holds a whole number (the others hold texts).
bool IsIntegerKind(const Field& field);
// Any integer field's value as a plain number; 0 for a text field.
long long IntegerValue(ByteView bytes, const Field& field);
// Stores `value` in the field's own width (the low bytes of it).
void SetInteger(ByteSpan bytes, const Field& field, long long value);

// --- block texts ---
std::uint8_t LengthOf(ByteView bytes, BlockTextField field);
// The first length-byte characters of the block; the whole block when the
// length byte is larger than the capacity.
std::string ValueOf(ByteView bytes, BlockTextField field);
// Every character of the block, also those behind the value.
std::string BlockOf(ByteView bytes, BlockTextField field);
// An edited text: the block cut or padded with spaces to the capacity, and the
// length byte set to the capacity itself.
void WriteEdited(ByteSpan bytes, BlockTextField field, std::string_view text);
// The length byte and the block exactly as given (the block cut or padded
// with spaces to the capacity).
void SetRaw(ByteSpan bytes, BlockTextField field, std::uint8_t length, std::string_view block);

// --- plain characters ---
std::string CharactersOf(ByteView bytes, CharactersField field);
// Cut or padded with spaces to the field's size.
void WriteCharacters(ByteSpan bytes, CharactersField field, std::string_view text);

// --- the game program's kinds ---
// Exactly `width` characters.
std::string ReadFixedText(ByteView bytes, FixedTextField field);
// The text's own bytes from the field's offset, at most `width` of them; a
// shorter text leaves the rest of the field as it was. Callers that want the
// whole field written hand in FitToWidth(text, width).
void WriteFixedText(ByteSpan bytes, FixedTextField field, std::string_view text);
// As many characters as the length byte says (the length byte may exceed the
// capacity in a damaged file; the text is then read as stored).
std::string ReadCountedText(ByteView bytes, CountedTextField field);
// The length byte, then the text cut to the capacity; the slot's bytes behind
// the new text keep their values.
void WriteCountedText(ByteSpan bytes, CountedTextField field, std::string_view text);
std::string ReadGameCode(ByteView bytes, GameCodeField field);
// A game code as it is stored: cut or padded to 4, letters a-z in upper case.
std::string GameCodeOf(std::string_view text);
void WriteGameCode(ByteSpan bytes, GameCodeField field, std::string_view text);

}  // namespace vyk
