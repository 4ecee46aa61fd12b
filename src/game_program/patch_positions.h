#pragma once

#include <array>
#include <cstdint>

#include "editing/field_kinds.h"

namespace vyk {

// Where release 3.26a's VORN.EXE keeps the values its editors change
// (offsets from the start of the file; a counted text's is that of its
// length byte), in file order within each editor. The one place of these
// offsets: the text table, the editors and the sample game take them from
// here by name.

namespace chat_texts {
inline constexpr FixedTextField BeginChat{214955, 64};
// The Header's length byte: how many of its characters the game uses.
inline constexpr CountByteField Indenture{215019};
inline constexpr FixedTextField Header{215020, 2};
inline constexpr FixedTextField ExitChat{215040, 45};
}  // namespace chat_texts

namespace disease_texts {
inline constexpr FixedTextField Sick{51203, 41};
inline constexpr FixedTextField Headto{51308, 54};
inline constexpr FixedTextField Header1{51363, 9};
inline constexpr FixedTextField Header2{51373, 75};
inline constexpr FixedTextField Woah{51449, 48};
inline constexpr std::array<FixedTextField, 5> Diseases = {{
    {51501, 30}, {51532, 32}, {51565, 34}, {51600, 35}, {51636, 39},
}};
inline constexpr FixedTextField Last1{51676, 60};
inline constexpr FixedTextField Last2{51737, 62};
inline constexpr FixedTextField Last3{51800, 57};
}  // namespace disease_texts

namespace code_texts {
inline constexpr FixedTextField Header1{132461, 26};
inline constexpr FixedTextField Header2{132488, 16};
// Codes 1 to 10; code 11 is built into the game and has no place here.
inline constexpr std::array<GameCodeField, 10> Codes = {{
    {132505}, {132570}, {132626}, {132670}, {132741}, {132841}, {132912}, {133326}, {133376}, {133418},
}};
// The effect texts of codes 1 to 11.
inline constexpr std::array<FixedTextField, 11> Effects = {{
    {132510, 59}, {132575, 50}, {132631, 38}, {132675, 65}, {132746, 48}, {132846, 65},
    {132917, 56}, {133331, 44}, {133381, 36}, {133423, 55}, {133479, 66},
}};
inline constexpr FixedTextField Fx2Code5{132795, 45};
inline constexpr FixedTextField FemaleCode7{132974, 58};
inline constexpr FixedTextField Fx2Code11{133546, 25};
inline constexpr FixedTextField WrongMale{133572, 36};
inline constexpr FixedTextField WrongFemale{133609, 55};
}  // namespace code_texts

namespace dragon_texts {
inline constexpr CountedTextField Encounter{119404, 28};
inline constexpr CountedTextField Approach{119433, 30};
inline constexpr CountedTextField Name{119464, 18};
inline constexpr CountedTextField Weapon{119483, 19};
inline constexpr CountedTextField Death{119503, 45};
inline constexpr Int16Field Strength{121105};
inline constexpr Int16Field Hp{121117};
}  // namespace dragon_texts

// The looks texts of VORN.OVR, numbered 0 to 100: the offset of each one's
// length byte; its characters follow.
inline constexpr int kLooksTextCount = 101;
extern const std::array<std::uint32_t, kLooksTextCount> kLooksTextOffsets;

}  // namespace vyk
