/*
 * Pairs, for each kind of special field, a function that turns the stored bytes into the text
 * shown with one that changes them when the field's key is pressed. The words come from the value
 * arrays in the header, while the numbers compared and stored are written out here, so the two
 * must agree.
 */
#include "players/player_field_rules.h"

#include <string>
#include <string_view>

#include "console/blanks.h"

namespace vyk::player_rules {

namespace {

// Anything but 0 goes to 0 first: with yes as 5, a stored 3 becomes 0 and the next press makes it
// 5.
long long Toggled(long long value, long long yes) { return value == 0 ? yes : 0; }

// The second value's word when `yes`, else the first's.
std::string OneOfTwo(const std::array<NamedValue, 2>& values, bool second) {
  return std::string(values[second ? 1 : 0].name);
}

// Just 5 reads "Yes"; a stored 1 shows "No".
std::string ShownFlagFive(ByteView bytes, const Field& field) {
  return OneOfTwo(kFlagFiveValues, IntegerValue(bytes, field) == 5);
}
std::string ShownFlagOne(ByteView bytes, const Field& field) {
  return OneOfTwo(kFlagOneValues, IntegerValue(bytes, field) == 1);
}
// Here a stored 2 shows "Yes", where ShownFlagOne would show "No".
std::string ShownFlagNotZero(ByteView bytes, const Field& field) {
  return OneOfTwo(kFlagOneValues, IntegerValue(bytes, field) != 0);
}
std::string ShownSex(ByteView bytes, const Field& field) { return OneOfTwo(kSexValues, IntegerValue(bytes, field) == 5); }

// No word for a value outside the three.
std::string ShownClass(ByteView bytes, const Field& field) {
  const long long value = IntegerValue(bytes, field);
  for (const NamedValue& named : kClassValues) {
    if (named.value == value) return std::string(named.name);
  }
  return "";
}

std::string ShownTime(ByteView bytes, const Field& field) { return WithoutLeadingBlanks(ShownAsText(bytes, field)); }

void ToggleFive(ByteSpan bytes, const Field& field, std::string&) {
  SetInteger(bytes, field, Toggled(IntegerValue(bytes, field), 5));
}

void ToggleOne(ByteSpan bytes, const Field& field, std::string&) {
  SetInteger(bytes, field, Toggled(IntegerValue(bytes, field), 1));
}

void NextClass(ByteSpan bytes, const Field& field, std::string&) {
  const long long value = IntegerValue(bytes, field);
  // 1 gives 2, 2 gives 3, and 3 gives 3 % 3 + 1 = 1.
  if (value >= 1 && value <= 3) SetInteger(bytes, field, value % 3 + 1);
}

void StepTo40(ByteSpan bytes, const Field& field, std::string&) {
  const long long value = IntegerValue(bytes, field);
  // 39 gives 40 and 40 gives 0; a stored value above 40, such as 100, also drops to 0.
  SetInteger(bytes, field, value + 1 > 40 ? 0 : value + 1);
}

}  // namespace

const FieldRule kFlagFive{ShownFlagFive, false, ToggleFive};
const FieldRule kFlagOne{ShownFlagOne, false, ToggleOne};
const FieldRule kFlagNotZero{ShownFlagNotZero, false, ToggleOne};
const FieldRule kSexFemaleFive{ShownSex, false, ToggleFive};
const FieldRule kClassCycle{ShownClass, false, NextClass};
const FieldRule kStepTo40{ShownAsDigits, false, StepTo40};
// Unlike the actions above, which ignore their string argument and work from the stored value,
// this field is filled from text.
const FieldRule kTime{ShownTime, true, StoredAsText};

}  // namespace vyk::player_rules
