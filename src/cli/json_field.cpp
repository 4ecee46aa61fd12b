#include "cli/json_field.h"

#include <limits>

#include "cli/cp437_utf8.h"
#include "fields/field_rules.h"
#include "fields/overloaded.h"

namespace vyk {

namespace {

struct Range {
  long long lowest;
  long long highest;
};

std::optional<Range> RangeOf(const Field& field) {
  return std::visit(Overloaded{
                        [](ByteField) -> std::optional<Range> { return Range{0, 255}; },
                        [](CountByteField) -> std::optional<Range> { return Range{0, 255}; },
                        [](Int16Field) -> std::optional<Range> { return Range{-32768, 32767}; },
                        [](Int32Field) -> std::optional<Range> {
                          return Range{std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()};
                        },
                        [](auto) -> std::optional<Range> { return std::nullopt; },
                    },
                    field);
}

// How many characters a text field holds.
std::size_t CapacityOf(const Field& field) {
  return std::visit(Overloaded{
                        [](BlockTextField f) { return f.capacity; },
                        [](CharactersField f) { return f.size; },
                        [](FixedTextField f) { return f.width; },
                        [](CountedTextField f) { return f.capacity; },
                        [](GameCodeField) { return std::size_t{4}; },
                        [](auto) { return std::size_t{0}; },
                    },
                    field);
}

std::optional<std::string> ApplyNumber(ByteSpan bytes, const Field& field, const Range& range, const Json& value) {
  if (!value.is_number_integer()) return "a whole number is wanted, not " + JsonTypeName(value);
  const bool tooHigh = value.is_number_unsigned()
                           ? value.get<std::uint64_t>() > static_cast<std::uint64_t>(range.highest)
                           : value.get<long long>() > range.highest;
  const bool tooLow = !value.is_number_unsigned() && value.get<long long>() < range.lowest;
  if (tooHigh || tooLow) {
    return value.dump() + " is out of range (" + std::to_string(range.lowest) + " to " + std::to_string(range.highest) +
           ")";
  }
  SetInteger(bytes, field, value.get<long long>());
  return std::nullopt;
}

}  // namespace

bool ExtentDiffers(ByteView before, ByteView after, const FieldExtent& extent) {
  for (std::size_t i = extent.first; i < extent.first + extent.size && i < before.size() && i < after.size(); ++i) {
    if (before[i] != after[i]) return true;
  }
  return false;
}

std::string JsonTypeName(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "true or false";
    case Json::value_t::string: return "a text";
    case Json::value_t::array: return "a list";
    case Json::value_t::object: return "an object";
    case Json::value_t::number_float: return "a number with a fraction";
    default: return "a number";
  }
}

Json JsonOfField(ByteView bytes, const Field& field) {
  if (RangeOf(field)) return IntegerValue(bytes, field);
  return Utf8OfCp437(ShownAsText(bytes, field));
}

std::optional<std::string> ApplyJsonToField(ByteSpan bytes, const Field& field, const Json& value) {
  if (const std::optional<Range> range = RangeOf(field)) return ApplyNumber(bytes, field, *range, value);
  if (!value.is_string()) return "a text is wanted, not " + JsonTypeName(value);
  std::string error;
  const std::optional<std::string> text = Cp437OfUtf8(value.get<std::string>(), error);
  if (!text) return error;
  const std::size_t capacity = CapacityOf(field);
  if (text->size() > capacity) {
    return "the text is " + std::to_string(text->size()) + " characters long; the field holds at most " +
           std::to_string(capacity);
  }
  // The text as export wrote it is no change, even where the editors' rule
  // would store it otherwise (a block text's length byte, a lower-case code).
  if (*text != ShownAsText(bytes, field)) {
    std::string answer = *text;
    StoredAsText(bytes, field, answer);
  }
  return std::nullopt;
}

}  // namespace vyk
