#pragma once

#include <string>
#include <string_view>

namespace vyk::sample {

// The practice files of the area builder, written beside VYK.CFG.
inline constexpr std::string_view kSampleAreaFileName = "AREAS.TXT";
inline constexpr std::string_view kSampleReplacementFileName = "NEWINN.TXT";
// The area that the replacement file is meant for.
inline constexpr int kSampleReplacedArea = 3;

// An area data file of a few places, with colour codes, a line above the
// first area and the end line.
std::string SampleAreaFile();
// New lines for the inn.
std::string SampleReplacementFile();
// BUILD.ANS: the builder's keys above its prompt row, the list rows and the
// notice left free.
std::string SampleBuilderScreen();

}  // namespace vyk::sample
