/*
 * Pins down how one line of an area file is sorted into header, end line or text, and which name a
 * header yields. A list of cases drives one test that puts the same line to three functions, so
 * their answers have to agree. A second test covers matching a header against a given name.
 */
#include "areas/area_lines.h"

#include <gtest/gtest.h>

namespace vyk {
namespace {

struct LineCase {
  const char* testName;
  std::string_view line;
  AreaLineKind kind;
  // Empty for end lines and text lines, which yield no name.
  std::string_view name;
};

class AreaLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(AreaLineTest, KindAndName) {
  const LineCase& c = GetParam();
  EXPECT_EQ(KindOfAreaLine(c.line), c.kind);
  EXPECT_EQ(IsMarkerLine(c.line), c.kind != AreaLineKind::kText);
  EXPECT_EQ(AreaNameOfHeader(c.line), c.name);
}

// Nothing but blanks may stand before the marker; a tab there makes the line text. Trailing blanks
// are cut, but those right after the marker stay in the name, so "@#  Old Inn " gives "  Old Inn".
INSTANTIATE_TEST_SUITE_P(
    Lines, AreaLineTest,
    ::testing::Values(LineCase{"Header", "@#Forest", AreaLineKind::kHeader, "Forest"},
                      LineCase{"IndentedAndTrailingBlanks", "   @#Forest   ", AreaLineKind::kHeader, "Forest"},
                      LineCase{"BlanksAfterTheMarkerBelongToTheName", "@#  Old Inn ", AreaLineKind::kHeader, "  Old Inn"},
                      LineCase{"OneCharacterName", "@#x", AreaLineKind::kHeader, "x"},
                      LineCase{"EndLine", "@#", AreaLineKind::kEnd, ""},
                      LineCase{"EndLineWithBlanks", "  @#    ", AreaLineKind::kEnd, ""},
                      LineCase{"MarkerLaterInTheLine", "a @#Forest", AreaLineKind::kText, ""},
                      LineCase{"HalfAMarker", "@Forest", AreaLineKind::kText, ""},
                      LineCase{"ColourCodedText", "`%@#", AreaLineKind::kText, ""},
                      LineCase{"TabIsNoBlank", "\t@#Forest", AreaLineKind::kText, ""},
                      LineCase{"Empty", "", AreaLineKind::kText, ""},
                      LineCase{"Blanks", "    ", AreaLineKind::kText, ""}),
    [](const auto& info) { return info.param.testName; });

TEST(AreaLines, TheHeaderOfANameMatchesItExactly) {
  EXPECT_TRUE(IsHeaderOf(" @#Forest ", "Forest"));
  EXPECT_FALSE(IsHeaderOf("@#forest", "Forest"));
  EXPECT_FALSE(IsHeaderOf("@#Forest", " Forest"));
  EXPECT_TRUE(IsHeaderOf("@# Forest", " Forest"));
  // An end line is no header, not even of the empty name.
  EXPECT_FALSE(IsHeaderOf("@#", ""));
  EXPECT_FALSE(IsHeaderOf("Forest", "Forest"));
}

}  // namespace
}  // namespace vyk
