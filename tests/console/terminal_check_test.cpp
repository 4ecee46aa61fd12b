/*
 * Checks the one-line reason TerminalRefusal gives for not starting, or its silence when the
 * terminal will do. A table feeds it whether input and output are terminals and the value of TERM.
 * The xterm and dumb cases need both types to be known on the machine that runs the tests.
 */
#include "console/terminal/terminal_check.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace vyk {
namespace {

struct RefusalCase {
  const char* name;
  bool input;
  bool output;
  // A null pointer means the variable is unset; an empty string must give the same refusal.
  const char* term;
  // Without a value the terminal is accepted, and an empty message would not compare equal to
  // that.
  std::optional<std::string> refusal;
};

class TerminalRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(TerminalRefusalTest, SaysWhyInOneLine) {
  const RefusalCase& c = GetParam();
  EXPECT_EQ(TerminalRefusal(c.input, c.output, c.term), c.refusal);
}

// Each refused case has a single fault, so the table does not fix which reason wins when several
// apply.
INSTANTIATE_TEST_SUITE_P(
    Cases, TerminalRefusalTest,
    ::testing::Values(
        RefusalCase{"UsableTerminal", true, true, "xterm", std::nullopt},
        RefusalCase{"InputNotATerminal", false, true, "xterm",
                    "standard input is not a terminal; run VYK in a terminal of its own"},
        RefusalCase{"OutputNotATerminal", true, false, "xterm",
                    "standard output is not a terminal; run VYK in a terminal of its own"},
        RefusalCase{"TermNotSet", true, true, nullptr, "TERM is not set; set it to your terminal's type, e.g. xterm"},
        RefusalCase{"TermEmpty", true, true, "", "TERM is not set; set it to your terminal's type, e.g. xterm"},
        RefusalCase{"UnknownTerm", true, true, "no-such-type",
                    "the terminal type no-such-type (TERM) is unknown here; set TERM to your terminal's type, e.g. "
                    "xterm"},
        RefusalCase{"TermWithoutCursorAddressing", true, true, "dumb",
                    "the terminal type dumb (TERM) cannot place the cursor; VYK needs a full-screen terminal"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vyk
