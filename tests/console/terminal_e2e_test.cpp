// The terminal front end in a real terminal: terminal_probe runs in a tmux
// pane, started from a shell that first prints a marker line, so that the
// user's screen can be seen coming back.
#include <signal.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "console/colours.h"
#include "support/tmux_session.h"

namespace vyk {
namespace {

using test::CapturedLook;
using test::ParseStyledCapture;
using test::TmuxSession;

const std::string kTitle = "VYK terminal probe: q quits";
const std::string kMarker = "VYK-MARKER-LINE";
const std::vector<std::string> kUtf8 = {"LANG=C.UTF-8", "LC_ALL=C.UTF-8"};

// A shell in tmux with the probe started from it; the shell prints the
// probe's exit status when the probe ends.
class ProbeInTmux {
 public:
  // `redirection` follows the probe on the command line.
  explicit ProbeInTmux(const std::vector<std::string>& environment = kUtf8, const std::string& redirection = "")
      : tmux(80, 25, environment) {
    // The quotes split the marker in the typed command, so that only the
    // shell's output reads as the marker. The status comes from a shell of
    // its own: an interactive one drops the rest of the line after a SIGINT.
    tmux.Type("echo VYK-MARK''ER-LINE; sh -c '\"$0\"; echo probe-exit-$?' '" + std::string(VYK_TERMINAL_PROBE) + "'" +
              redirection);
    tmux.Press("Enter");
    // A probe without its keyboard ends at once; nothing to wait for.
    started = redirection.empty() && tmux.WaitForRow(1, kTitle);
  }

  std::string KeysRow() { return tmux.Capture().at(10); }
  // Sends one key and waits for the probe to show the codes received so far.
  bool PressAndSee(const std::function<void(TmuxSession&)>& press, const std::string& keysRow) {
    press(tmux);
    return tmux.WaitForRow(11, keysRow);
  }
  int ProbePid() { return std::stoi(tmux.Capture().at(1).substr(4)); }

  TmuxSession tmux;
  bool started = false;
};

#define REQUIRE_TMUX()                                                  \
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed"

TEST(TerminalEndToEnd, CpGlyphsGoOutAsUnicodeInAUtf8Locale) {
  REQUIRE_TMUX();
  ProbeInTmux probe;
  ASSERT_TRUE(probe.started) << probe.tmux.LastCapture();
  const std::vector<std::string> rows = probe.tmux.Capture();
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(rows[2], " ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼⌂");
  EXPECT_EQ(rows[3],
            "ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧");
  EXPECT_EQ(rows[4], "╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0");
  // The bottom right cell is drawn too.
  EXPECT_EQ(rows[24], std::string(79, ' ') + "*");
}

TEST(TerminalEndToEnd, CpGlyphsGoOutAsCloseAsciiInAnyOtherLocale) {
  REQUIRE_TMUX();
  ProbeInTmux probe({"LANG=C", "LC_ALL=C"});
  ASSERT_TRUE(probe.started) << probe.tmux.LastCapture();
  const std::vector<std::string> rows = probe.tmux.Capture();
  EXPECT_EQ(rows[2], " oO****.#o#mfdd*><|!PS-|^v><L-^v^");
  EXPECT_EQ(rows[3], "CueaaaaceeeiiiAAEaAooouuyOUcLYPfaiounNao?--//!<>:%#|++++++|+++++++++-++++++++=++");
  EXPECT_EQ(rows[4], "+++++++++++#####aBGpSsutFOOd8fen=+><()/~o..vn2#");
}

// The ANSI colour index of DOS colour 0-15 on a terminal of 16 colours: the
// bright ones are 8 above their base colour in both orders.
int AnsiOfDos(int colour) { return AnsiColourOfDos(colour) + (colour & 8); }

TEST(TerminalEndToEnd, DosColoursBecomeTheMatchingTerminalColours) {
  REQUIRE_TMUX();
  ProbeInTmux probe;
  ASSERT_TRUE(probe.started) << probe.tmux.LastCapture();
  const auto cells = ParseStyledCapture(probe.tmux.CaptureWithColours());
  ASSERT_GE(cells.size(), 9u);
  for (int colour = 0; colour < 16; ++colour) {
    SCOPED_TRACE("foreground " + std::to_string(colour));
    EXPECT_EQ(cells[6].at(colour).look, (CapturedLook{AnsiOfDos(colour), 0, false, false}));
  }
  for (int background = 0; background < 8; ++background) {
    SCOPED_TRACE("background " + std::to_string(background));
    EXPECT_EQ(cells[7].at(background).look, (CapturedLook{15, AnsiOfDos(background), false, false}));
  }
  for (int column = 0; column < 5; ++column) {
    EXPECT_EQ(cells[8].at(column).look, (CapturedLook{AnsiOfDos(kLightRed), 0, false, true}));
  }
}

// Terminals with fewer colours: eight plus bold for the bright ones, or plain
// text with blink only.
TEST(TerminalEndToEnd, ColoursFallBackToEightWithBoldAndToPlainText) {
  REQUIRE_TMUX();
  struct Case {
    const char* terminalType;
    CapturedLook lightBlue;     // DOS 9 on black
    CapturedLook whiteOnBlue;   // DOS 15 on 1
    CapturedLook blinkingRed;   // DOS 12, blinking
  };
  const Case cases[] = {
      {"screen", {4, 0, true, false}, {7, 4, true, false}, {1, 0, true, true}},
      {"vt100", {-1, -1, false, false}, {-1, -1, false, false}, {-1, -1, false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.terminalType);
    std::vector<std::string> environment = kUtf8;
    environment.push_back(std::string("TERM=") + c.terminalType);
    ProbeInTmux probe(environment);
    ASSERT_TRUE(probe.started) << probe.tmux.LastCapture();
    const auto cells = ParseStyledCapture(probe.tmux.CaptureWithColours());
    ASSERT_GE(cells.size(), 9u);
    EXPECT_EQ(cells[6].at(9).look, c.lightBlue);
    EXPECT_EQ(cells[7].at(1).look, c.whiteOnBlue);
    EXPECT_EQ(cells[8].at(0).look, c.blinkingRed);
  }
}

TEST(TerminalEndToEnd, AnEightColourTerminalShowsAllSixtyFourCombinations) {
  REQUIRE_TMUX();
  std::vector<std::string> environment = kUtf8;
  environment.push_back("TERM=screen");  // 8 colours, 64 pairs
  ProbeInTmux probe(environment);
  ASSERT_TRUE(probe.started) << probe.tmux.LastCapture();
  const auto cells = ParseStyledCapture(probe.tmux.CaptureWithColours());
  ASSERT_GE(cells.size(), 13u);
  for (int cell = 0; cell < 64; ++cell) {
    const CapturedLook look = cells[12].at(static_cast<std::size_t>(cell)).look;
    SCOPED_TRACE(cell);
    EXPECT_EQ(look.foreground, AnsiColourOfDos(cell / 8));
    EXPECT_EQ(look.background, AnsiColourOfDos(cell % 8));
  }
}

// A picture that asks for iCE colours: the blinking light red of row 9 turns
// into light red on dark grey where the terminal has sixteen colours, and
// blinks on where it has eight; i switches the mode.
TEST(TerminalEndToEnd, IceColoursShowBlinkAsABrightBackgroundWhereTheTerminalHasSixteen) {
  REQUIRE_TMUX();
  struct Case {
    const char* terminalType;  // nullptr: the pane's own, of 256 colours
    CapturedLook blinkingRed;
  };
  const Case cases[] = {
      {nullptr, {AnsiOfDos(kLightRed), AnsiOfDos(kDarkGrey), false, false}},
      {"screen", {1, 0, true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.terminalType != nullptr ? c.terminalType : "default");
    std::vector<std::string> environment = kUtf8;
    if (c.terminalType != nullptr) environment.push_back(std::string("TERM=") + c.terminalType);
    ProbeInTmux probe(environment);
    ASSERT_TRUE(probe.started) << probe.tmux.LastCapture();
    const auto before = ParseStyledCapture(probe.tmux.CaptureWithColours());
    ASSERT_TRUE(probe.PressAndSee([](TmuxSession& t) { t.Type("i"); }, "Keys: 105")) << probe.tmux.LastCapture();
    const auto ice = ParseStyledCapture(probe.tmux.CaptureWithColours());
    ASSERT_GE(ice.size(), 9u);
    for (int column = 0; column < 5; ++column) EXPECT_EQ(ice[8].at(column).look, c.blinkingRed) << column;
    // Cells without the blink bit look as before.
    for (int column = 0; column < 16; ++column) EXPECT_EQ(ice[6].at(column).look, before[6].at(column).look);
    for (int column = 0; column < 8; ++column) EXPECT_EQ(ice[7].at(column).look, before[7].at(column).look);

    ASSERT_TRUE(probe.PressAndSee([](TmuxSession& t) { t.Type("i"); }, "Keys: 105 105")) << probe.tmux.LastCapture();
    const auto after = ParseStyledCapture(probe.tmux.CaptureWithColours());
    ASSERT_GE(after.size(), 9u);
    EXPECT_EQ(after[8].at(0).look, before[8].at(0).look);
  }
}

TEST(TerminalEndToEnd, KeysAreDecodedOneCodeEach) {
  REQUIRE_TMUX();
  ProbeInTmux probe;
  ASSERT_TRUE(probe.started) << probe.tmux.LastCapture();
  struct Case {
    const char* what;
    std::function<void(TmuxSession&)> press;
    const char* code;
  };
  const std::vector<Case> cases = {
      {"Enter", [](TmuxSession& t) { t.Press("Enter"); }, "13"},
      {"Esc alone", [](TmuxSession& t) { t.Press("Escape"); }, "27"},
      {"cursor up", [](TmuxSession& t) { t.Press("Up"); }, "257"},
      {"cursor left", [](TmuxSession& t) { t.Press("Left"); }, "259"},
      {"cursor right", [](TmuxSession& t) { t.Press("Right"); }, "260"},
      {"Home", [](TmuxSession& t) { t.Press("Home"); }, "261"},
      {"End", [](TmuxSession& t) { t.Press("End"); }, "262"},
      {"Delete", [](TmuxSession& t) { t.Press("DC"); }, "263"},
      {"a sequence curses does not know", [](TmuxSession& t) { t.SendBytes({0x1b, '[', '9', '9', '~'}); }, "256"},
      {"Home as another terminal sends it", [](TmuxSession& t) { t.SendBytes({0x1b, '[', 'H'}); }, "261"},
      {"End as another terminal sends it", [](TmuxSession& t) { t.SendBytes({0x1b, '[', '8', '~'}); }, "262"},
      {"Ctrl+Up", [](TmuxSession& t) { t.SendBytes({0x1b, '[', '1', ';', '5', 'A'}); }, "256"},
      {"Alt+x", [](TmuxSession& t) { t.SendBytes({0x1b, 'x'}); }, "256"},
      {"F1", [](TmuxSession& t) { t.Press("F1"); }, "256"},
      {"typed e acute", [](TmuxSession& t) { t.SendBytes({0xc3, 0xa9}); }, "130"},
      {"DEL", [](TmuxSession& t) { t.SendBytes({0x7f}); }, "8"},
      {"Ctrl+H", [](TmuxSession& t) { t.SendBytes({0x08}); }, "8"},
      {"line feed", [](TmuxSession& t) { t.SendBytes({0x0a}); }, "13"},
      {"a letter", [](TmuxSession& t) { t.Type("x"); }, "120"},
  };
  std::string expected = "Keys:";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    expected += std::string(" ") + c.code;
    ASSERT_TRUE(probe.PressAndSee(c.press, expected)) << probe.tmux.LastCapture();
  }
}

// On a slow link the rest of a key's bytes may come late; ESCDELAY says how
// long a lone Esc waits for them, as in every curses program.
TEST(TerminalEndToEnd, EscDelayFromTheEnvironmentWaitsForTheRestOfAKey) {
  REQUIRE_TMUX();
  std::vector<std::string> environment = kUtf8;
  environment.push_back("ESCDELAY=5000");
  ProbeInTmux probe(environment);
  ASSERT_TRUE(probe.started) << probe.tmux.LastCapture();
  probe.tmux.SendBytes({0x1b});
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  probe.tmux.Type("x");
  EXPECT_TRUE(probe.tmux.WaitForRow(11, "Keys: 256")) << probe.tmux.LastCapture();
}

TEST(TerminalEndToEnd, AByteThatIsNoCharacterDoesNotStopTheKeyboard) {
  REQUIRE_TMUX();
  ProbeInTmux probe;
  ASSERT_TRUE(probe.started) << probe.tmux.LastCapture();
  // A lone UTF-8 lead byte, as a Latin-1 terminal sends for a typed letter.
  // The byte after it may be taken for its continuation, so keep typing.
  probe.tmux.SendBytes({0xe9});
  bool seen = false;
  for (int tries = 0; tries < 3 && !seen; ++tries) {
    probe.tmux.Type("z");
    seen = probe.tmux.WaitFor(
        [](const std::vector<std::string>& rows) { return rows.size() >= 11 && rows[10].ends_with(" 122"); },
        std::chrono::seconds(3));
  }
  EXPECT_TRUE(seen) << probe.tmux.LastCapture();
}

TEST(TerminalEndToEnd, ASmallTerminalShowsANoticeUntilItGrows) {
  REQUIRE_TMUX();
  ProbeInTmux probe;
  ASSERT_TRUE(probe.started) << probe.tmux.LastCapture();
  const std::vector<std::string> before = probe.tmux.Capture();

  probe.tmux.Resize(60, 20);
  ASSERT_TRUE(probe.tmux.WaitForRow(1, "VYK needs a terminal of at least 80x25; this one is 60x20."))
      << probe.tmux.LastCapture();
  // A key the user pressed without seeing the screen is not passed on.
  probe.tmux.Type("x");
  probe.tmux.Resize(80, 25);
  ASSERT_TRUE(probe.tmux.WaitForRow(1, kTitle)) << probe.tmux.LastCapture();
  EXPECT_EQ(probe.tmux.Capture(), before);
  EXPECT_TRUE(probe.PressAndSee([](TmuxSession& t) { t.Press("Enter"); }, "Keys: 13")) << probe.tmux.LastCapture();
}

struct Ending {
  const char* name;
  const char* key;  // pressed, or nullptr to send `signalNumber`
  int signalNumber;
  int exitStatus;
};

void PrintTo(const Ending& ending, std::ostream* out) { *out << ending.name; }

class TerminalGivenBack : public ::testing::TestWithParam<Ending> {};

TEST_P(TerminalGivenBack, TheUsersScreenComesBackWithTheCursor) {
  REQUIRE_TMUX();
  const Ending& ending = GetParam();
  ProbeInTmux probe;
  ASSERT_TRUE(probe.started) << probe.tmux.LastCapture();
  EXPECT_EQ(probe.tmux.Property("alternate_on"), "1");
  if (ending.key != nullptr) {
    probe.tmux.Type(ending.key);
  } else {
    ASSERT_EQ(kill(probe.ProbePid(), ending.signalNumber), 0);
  }
  const std::string status = "probe-exit-" + std::to_string(ending.exitStatus);
  ASSERT_TRUE(probe.tmux.WaitForAnyRow(status)) << probe.tmux.LastCapture();
  const std::vector<std::string> rows = probe.tmux.Capture();
  EXPECT_NE(std::find(rows.begin(), rows.end(), kMarker), rows.end()) << probe.tmux.LastCapture();
  EXPECT_EQ(std::find(rows.begin(), rows.end(), kTitle), rows.end()) << probe.tmux.LastCapture();
  EXPECT_EQ(probe.tmux.Property("alternate_on"), "0");
  EXPECT_EQ(probe.tmux.Property("cursor_flag"), "1");
}

INSTANTIATE_TEST_SUITE_P(
    Endings, TerminalGivenBack,
    ::testing::Values(Ending{"QuitKey", "q", 0, 0}, Ending{"Sigterm", nullptr, SIGTERM, 128 + SIGTERM},
                      Ending{"Sighup", nullptr, SIGHUP, 128 + SIGHUP}, Ending{"Sigint", nullptr, SIGINT, 128 + SIGINT},
                      Ending{"Terminate", "t", 0, 128 + SIGABRT}),
    [](const ::testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });

TEST(TerminalEndToEnd, TheTerminalIsLentToAnotherProgramAndTakenBack) {
  REQUIRE_TMUX();
  ProbeInTmux probe;
  ASSERT_TRUE(probe.started) << probe.tmux.LastCapture();
  const std::vector<std::string> before = probe.tmux.Capture();
  probe.tmux.Type("r");
  // The user's screen with the program's own prompt, in the user's terminal
  // mode: what is typed echoes.
  ASSERT_TRUE(probe.tmux.WaitForAnyRow("Released; type a line:")) << probe.tmux.LastCapture();
  EXPECT_EQ(probe.tmux.Property("alternate_on"), "0");
  EXPECT_EQ(probe.tmux.Property("cursor_flag"), "1");
  probe.tmux.Type("hello");
  ASSERT_TRUE(probe.tmux.WaitForAnyRow("Released; type a line: hello")) << probe.tmux.LastCapture();
  probe.tmux.Press("Enter");
  ASSERT_TRUE(probe.tmux.WaitForRow(1, kTitle)) << probe.tmux.LastCapture();
  EXPECT_EQ(probe.tmux.Capture(), before);
  EXPECT_TRUE(probe.PressAndSee([](TmuxSession& t) { t.Press("Escape"); }, "Keys: 27")) << probe.tmux.LastCapture();
  probe.tmux.Type("q");
  ASSERT_TRUE(probe.tmux.WaitForAnyRow("probe-exit-0")) << probe.tmux.LastCapture();
  EXPECT_TRUE(probe.tmux.WaitForAnyRow("Read: hello")) << probe.tmux.LastCapture();
}

// Input that ends (a closed connection) must not leave a key wait spinning.
TEST(TerminalEndToEnd, InputThatEndsEndsTheProgramAsAHangUp) {
  REQUIRE_TMUX();
  ProbeInTmux probe(kUtf8, " </dev/null");
  ASSERT_TRUE(probe.tmux.WaitForAnyRow("probe-exit-" + std::to_string(128 + SIGHUP))) << probe.tmux.LastCapture();
  EXPECT_EQ(probe.tmux.Property("alternate_on"), "0");
  EXPECT_EQ(probe.tmux.Property("cursor_flag"), "1");
}

}  // namespace
}  // namespace vyk
