/*
 * Checks, from the terminal type and two flags about the surroundings, when
 * AbilitiesBeyondTheEntry reports erasing in colour. Each row of the table at the end becomes a
 * test of its own, run by the one parameterised body.
 */
#include "console/terminal/understated_terminals.h"

#include <gtest/gtest.h>

#include <string>

namespace vyk {
namespace {

struct SurroundingsCase {
  // Becomes the end of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  TerminalSurroundings surroundings;
  // A tmux type is enough alone; a screen type needs the first flag set and the second clear, so
  // {"screen", true, true} gives false.
  bool erasesInColour;
};

class UnderstatedTerminalTest : public ::testing::TestWithParam<SurroundingsCase> {};

TEST_P(UnderstatedTerminalTest, ErasesInColourOnlyWhereTheTerminalIsTmux) {
  const SurroundingsCase& c = GetParam();
  EXPECT_EQ(AbilitiesBeyondTheEntry(c.surroundings).erasesInColour, c.erasesInColour);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnderstatedTerminalTest,
    ::testing::Values(
        SurroundingsCase{"TmuxTypeInsideTmux", {"tmux-256color", true, false}, true},
        // Over ssh the variable stays behind, the type goes along.
        SurroundingsCase{"TmuxTypeOverSshWithoutTmuxSet", {"tmux-256color", false, false}, true},
        SurroundingsCase{"PlainTmuxType", {"tmux", false, false}, true},
        SurroundingsCase{"ScreenTypeInsideTmux", {"screen-256color", true, false}, true},
        SurroundingsCase{"PlainScreenTypeInsideTmux", {"screen", true, false}, true},
        SurroundingsCase{"GnuScreenAlone", {"screen-256color", false, true}, false},
        SurroundingsCase{"GnuScreenInsideTmux", {"screen", true, true}, false},
        SurroundingsCase{"ScreenTypeWithNeitherSet", {"screen-256color", false, false}, false},
        SurroundingsCase{"XtermInsideTmux", {"xterm-256color", true, false}, false},
        SurroundingsCase{"Xterm", {"xterm-256color", false, false}, false},
        SurroundingsCase{"AnOtherTypeNamedAfterTmux", {"xtmux", true, false}, false},
        SurroundingsCase{"NoType", {"", true, false}, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vyk
