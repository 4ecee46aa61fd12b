#pragma once

#include <array>

#include "editing/field_rules.h"
#include "editing/field_table.h"

namespace vyk::player_rules {

// The values each key below can give, with the word it shows for them.
inline constexpr std::array<NamedValue, 2> kFlagFiveValues = {{{0, "No"}, {5, "Yes"}}};
inline constexpr std::array<NamedValue, 2> kFlagOneValues = {{{0, "No"}, {1, "Yes"}}};
inline constexpr std::array<NamedValue, 2> kSexValues = {{{0, "Male"}, {5, "Female"}}};
inline constexpr std::array<NamedValue, 3> kClassValues = {{{1, "Death Knight"}, {2, "Magic User"}, {3, "Thief"}}};

// Flags, shown "Yes" or "No" and toggled by their key: yes is 5, yes is 1, or
// anything but 0 (toggled to 1).
extern const FieldRule kFlagFive;
extern const FieldRule kFlagOne;
extern const FieldRule kFlagNotZero;
// "Female" at 5, "Male" otherwise; toggled between 0 and 5.
extern const FieldRule kSexFemaleFive;
// The class name; 1, 2 and 3 go round, any other value stays.
extern const FieldRule kClassCycle;
// Grows by one, back to 0 after 40.
extern const FieldRule kStepTo40;
// The 5 characters of Time: shown without leading blanks, cut or padded.
extern const FieldRule kTime;

}  // namespace vyk::player_rules
