/*
 * Stores one JSON value in the bytes of one field, or says in words why it does not fit.
 * ApplyJsonToField asks for the field's stored range: a field that has one goes through
 * ApplyNumber, any other is taken as text, turned into CP437 and measured. On both paths the
 * checks come ahead of the write, so a refused value leaves the bytes as they were.
 */
#include "cli/json_field.h"


#include "fields/cp437_utf8.h"
#include "fields/field_rules.h"
#include "fields/field_table.h"

namespace vyk {

namespace {

struct Range {
  long long lowest;
  long long highest;
};

// The numbers or the text length the field's bytes can hold.
std::optional<Range> RangeOf(const Field& field) {
  const ValueRule stored = StoredValuesOf(field);
  if (stored.kind != ValueRule::Kind::kRange) return std::nullopt;
  return Range{stored.lowest, stored.highest};
}

std::size_t CapacityOf(const Field& field) { return StoredValuesOf(field).maxLength; }

std::optional<std::string> ApplyNumber(ByteSpan bytes, const Field& field, const Range& range, const Json& value) {
  if (!value.is_number_integer()) return "a whole number is wanted, not " + JsonTypeName(value);
  // A whole number too large for long long is held unsigned and would wrap if read as signed:
  // 18446744073709551615 would come out as -1 and pass for a field of -1 to 100. Hence the
  // unsigned comparison.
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
  // The loop ends with the shorter view, so a difference in length alone does not count.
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
    // The library types 5.0 as a float, so ApplyNumber refuses it although its value is whole.
    case Json::value_t::number_float: return "a number with a fraction";
    default: return "a number";
  }
}

std::optional<std::string> ApplyJsonToField(ByteSpan bytes, const Field& field, const Json& value) {
  if (const std::optional<Range> range = RangeOf(field)) return ApplyNumber(bytes, field, *range, value);
  if (!value.is_string()) return "a text is wanted, not " + JsonTypeName(value);
  std::string error;
  const std::optional<std::string> text = Cp437OfUtf8(value.get<std::string>(), error);
  if (!text) return error;
  const std::size_t capacity = CapacityOf(field);
  // Measured after the conversion, when a character is one byte: "é" is two bytes in UTF-8 but
  // counts as one here.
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
