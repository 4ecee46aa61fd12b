/*
 * Checks a JSON value against a field of a game record and stores it in the record's bytes. The
 * field's rule for stored values picks the way: a range means a number, anything else a text. A
 * refusal comes back as its reason and an empty optional means success, so the checks stand before
 * the one write that ends each way. A text equal to what export gives for the current bytes is not
 * written at all.
 */
#include "cli/json/json_field.h"

#include <cmath>
#include <cstdint>
#include <variant>

#include "editing/cp437_utf8.h"
#include "editing/field_rules.h"
#include "editing/field_table.h"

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

// A double counts as whole when cutting off its fraction changes nothing: 3.0 does, 3.5 does not.
// Infinity also passes trunc unchanged, so isfinite has to rule it out.
bool IsWholeNumber(const Json& value) {
  if (value.is_number_integer()) return true;
  if (!value.is_number_float()) return false;
  const double number = value.get<double>();
  return std::isfinite(number) && std::trunc(number) == number;
}

std::optional<std::string> ApplyNumber(ByteSpan bytes, const Field& field, const Range& range, const Json& value,
                                       const std::function<std::string()>& quoted) {
  if (!IsWholeNumber(value)) return "a whole number is wanted, not " + JsonTypeName(value);
  bool tooHigh = false;
  bool tooLow = false;
  if (value.is_number_float()) {
    // A whole number still held as a double lies beyond every 64-bit integer.
    tooHigh = value.get<double>() > 0;
    tooLow = !tooHigh;
  } else if (value.is_number_unsigned()) {
    // Compared as unsigned, because 18446744073709551615 turned into a long long would be -1 and
    // no longer look too high.
    tooHigh = value.get<std::uint64_t>() > static_cast<std::uint64_t>(range.highest);
  } else {
    tooHigh = value.get<long long>() > range.highest;
    tooLow = value.get<long long>() < range.lowest;
  }
  if (tooHigh || tooLow) {
    return quoted() + " is out of range (" + std::to_string(range.lowest) + " to " + std::to_string(range.highest) + ")";
  }
  SetInteger(bytes, field, value.get<long long>());
  return std::nullopt;
}

}  // namespace

bool ExtentDiffers(ByteView before, ByteView after, const FieldExtent& extent) {
  // Bytes past the end of either view are not compared: for an extent at 10 of size 4 and a view
  // of 12 bytes, only bytes 10 and 11 are looked at.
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
    case Json::value_t::number_float: return IsWholeNumber(value) ? "a number" : "a number with a fraction";
    default: return "a number";
  }
}

std::optional<std::string> ApplyJsonToField(ByteSpan bytes, const Field& field, const Json& value,
                                            const std::function<std::string()>& quoted) {
  if (const std::optional<Range> range = RangeOf(field)) return ApplyNumber(bytes, field, *range, value, quoted);
  if (!value.is_string()) return "a text is wanted, not " + JsonTypeName(value);
  std::string error;
  const std::optional<std::string> text = Cp437OfUtf8(value.get<std::string>(), error);
  if (!text) return error;
  const std::size_t capacity = CapacityOf(field);
  // CP437 has one byte for each character, so size() is the count the user sees: é is two bytes in
  // UTF-8 but one here. Trailing blanks count too, as they are stripped only further down.
  if (text->size() > capacity) {
    return "the text is " + std::to_string(text->size()) + " characters long; the field holds at most " +
           std::to_string(capacity);
  }
  // The text as export wrote it is no change, even where the editors' rule
  // would store it otherwise (a block text's length byte, its padding, a
  // lower-case code).
  std::string given = *text;
  if (PaddedByRule(field)) {
    given.resize(UnpaddedSize(ByteView(reinterpret_cast<const std::uint8_t*>(given.data()), given.size())));
  }
  if (given != ExportedText(bytes, field)) {
    // The text is stored from what was given, blanks included; the stripped copy serves only the
    // comparison.
    std::string answer = *text;
    StoredAsText(bytes, field, answer);
  }
  return std::nullopt;
}

}  // namespace vyk
