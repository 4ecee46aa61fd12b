// What VYK really sends, rendered by a terminal emulator that is no part of
// it (libvterm), against the Screen the program drew: the real program in a
// pseudo-terminal walks every editor and every event that takes the terminal
// away or changes it (external programs, resizes, stops, Ctrl-L over
// garbage), and after each step every cell the emulator shows must be the
// Screen's, on each terminal type, with the frame writer and with curses'
// painting. The Screens come from the same walk run in this process.
#include <signal.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/screen.h"
#include "console/terminal/key_decoding.h"
#include "application/startup.h"
#include "support/emulated_terminal.h"
#include "support/scripted_keyboard.h"
#include "support/screen_watch.h"
#include "support/shell_in_pty.h"
#include "support/temp_dir.h"
#include "sample_game/sample_game.h"

namespace vyk {
namespace {

using test::Colours;
using test::EmulatedTerminal;
using test::Escaped;
using test::ShellInPty;
using test::TerminalType;
using test::Watch;

const TerminalType kTerminalTypes[] = {
    {"xterm-256color", Colours::kSixteen, true, true, false}, {"screen", Colours::kEight, true, true, false},
    {"tmux-256color", Colours::kSixteen, true, true, false},  {"linux", Colours::kEight, true, false, false},
    {"vt100", Colours::kNone, false, false, false},           {"vt220", Colours::kNone, true, false, false},
    {"ansi", Colours::kEight, false, false, true},
};

// What the external programs of menu keys E and I do in the walk: draw over
// the screen and leave colours and attributes set, as a careless program
// would. Silent in this process, where only the Screens are recorded.
constexpr const char* kExternalProgram =
    "#!/bin/sh\n"
    "[ -n \"$VYK_WALK_LIVE\" ] || exit 0\n"
    "printf '\\033[2J\\033[3;5HAn external program was here\\033[1;5;31;44m and left this\\n\\033[?25l'\n"
    "exit 0\n";

// What another program writes to the terminal while VYK waits.
constexpr const char* kGarbage = "\x1b[H\x1b[7;33;41mGARBAGE\x1b[12;40Hover the screen\x1b[25;1Hlast row\x1b[?25h";

enum class Act {
  kKeys,             // keys typed, one step of the program each
  kResize,           // to `columns` x `rows`
  kStopFromOutside,  // SIGTSTP sent to the program, then fg
  kCtrlZ,            // Ctrl-Z typed, then fg
  kStopAndContinue,  // garbage, SIGSTOP (cannot be caught), SIGCONT
  kCtrlL,            // garbage, then Ctrl-L
};

struct Step {
  std::string name;
  Act act;
  std::string keys;
  int columns = 80;
  int rows = 25;
};

Step Keys(std::string name, std::string keys) { return {std::move(name), Act::kKeys, std::move(keys)}; }
Step Resize(std::string name, int columns, int rows) { return {std::move(name), Act::kResize, "", columns, rows}; }
Step Event(std::string name, Act act) { return {std::move(name), act, ""}; }

// The events of a waiting screen, so that each is tried at the menu, in the
// editors and while a line is typed.
std::vector<Step> Events(const std::string& where, bool all) {
  const std::string at = where + ": ";
  std::vector<Step> steps = {
      Resize(at + "larger, 90x28", 90, 28),
      Resize(at + "back to 80x25", 80, 25),
      Event(at + "Ctrl-L over garbage", Act::kCtrlL),
  };
  if (!all) return steps;
  const std::vector<Step> more = {
      Resize(at + "the same size (a reattach)", 80, 25),
      Resize(at + "smaller, 70x20", 70, 20),
      Resize(at + "back from smaller", 80, 25),
      Event(at + "SIGTSTP from outside, fg", Act::kStopFromOutside),
      Event(at + "Ctrl-Z, fg", Act::kCtrlZ),
      Event(at + "garbage, SIGSTOP, SIGCONT", Act::kStopAndContinue),
  };
  steps.insert(steps.end(), more.begin(), more.end());
  return steps;
}

std::vector<Step> Walk() {
  std::vector<Step> walk = {Keys("the menu", "")};
  auto add = [&walk](const std::vector<Step>& steps) { walk.insert(walk.end(), steps.begin(), steps.end()); };
  add(Events("the menu", true));
  add({Keys("E, an external program", "e"), Keys("I, an external program", "i"), Keys("E again", "e")});
  add({Keys("the player editor's picture", "p"), Keys("the player editor", " ")});
  add(Events("the player editor", true));
  add({Keys("a line typed", "l0")});
  add(Events("the line entry", true));
  add({Keys("the list", "\r7\r"), Keys("the field editor", "e1\r"), Keys("a page flip", "\r")});
  add(Events("the field editor", false));
  add({Keys("out of the player editor", "qqn"), Keys("the monster editor", "m "), Keys("a name typed", "nOrc")});
  add(Events("the monster editor's line", true));
  add({Keys("the monster editor", "\r")});
  add(Events("the monster editor", true));
  add({Keys("the chat texts", "qnc "), Keys("a chat text", "bHi\r")});
  add(Events("the chat texts", false));
  add({Keys("the disease texts", "qnv "), Keys("a disease text", "1Pox\r]")});
  add(Events("the disease texts", false));
  add({Keys("the secret codes", "qnj "), Keys("a code", "]]kABCD\r")});
  add(Events("the secret codes", false));
  add({Keys("the dragon", "qnd "), Keys("the dragon's strength", "s99\r")});
  add(Events("the dragon", false));
  add({Keys("the looks texts", "qnl "), Keys("a look", "]sTall\r")});
  add(Events("the looks texts", false));
  add({Keys("the area builder", "qnb"), Keys("an area file loaded", "lAREAS.TXT\r"), Keys("a page turned", " ")});
  add(Events("the area builder", true));
  add({Keys("the settings", "\x1bo"), Keys("the path", "p")});
  add(Events("the settings' line", false));
  add({Keys("the path kept", "\r")});
  add(Events("the settings", false));
  add({Keys("back at the menu", "qn")});
  return walk;
}

// The Screen at each key wait of the walk's keys, run in this process.
std::vector<Screen> RecordedScreens(const std::string& directory, const std::vector<Step>& walk) {
  const test::ScopedCurrentDirectory inGame(directory);
  Screen screen;
  test::ScriptedKeyboard keyboard(screen);
  for (const Step& step : walk) {
    if (step.act != Act::kKeys) continue;
    for (char c : step.keys) keyboard.Press(DecodeCharacter(static_cast<unsigned char>(c)).key);
  }
  keyboard.Press(kKeyEscape);
  Console console{screen, keyboard};
  try {
    RunProgram(console, nullptr);
  } catch (const test::ScriptExhausted&) {
    // A walk that does not go back to the menu ends where it is.
  }
  return keyboard.Frames();
}

bool WriteGame(const std::string& directory) {
  if (!sample::WriteSampleGame(directory)) return false;
  for (const char* name : {"Export.exe", "Import.exe"}) {
    const std::string path = directory + "/" + name;
    FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr) return false;
    std::fputs(kExternalProgram, file);
    std::fclose(file);
    chmod(path.c_str(), 0755);
  }
  return true;
}

ShellInPty::Start VykStart(const std::string& directory, const char* terminalType, bool cursesPaints,
                          bool jobControl) {
  ShellInPty::Start start{{VYK_BINARY},
                          {std::string("TERM=") + terminalType, "LANG=C.UTF-8", "LC_ALL=C.UTF-8",
                           "PATH=/usr/bin:/bin", "HOME=" + directory, "VYK_WALK_LIVE=1",
                           // A sanitizer's report must not land on the screen.
                           "ASAN_OPTIONS=log_path=" + directory + "asan"},
                          directory};
  start.jobControl = jobControl;
  if (cursesPaints) start.environment.push_back("VYK_FRAMES=curses");
  return start;
}

class WholeScreen : public ::testing::TestWithParam<std::tuple<TerminalType, bool>> {
 protected:
  Watch watch{std::get<0>(GetParam()), std::get<1>(GetParam())};
};

TEST_P(WholeScreen, EveryStepOfTheWalkShowsTheWholeScreen) {
  const test::TempDir recorded;
  const test::TempDir live;
  ASSERT_TRUE(WriteGame(recorded.Path()) && WriteGame(live.Path()));
  const std::vector<Step> walk = Walk();
  const std::vector<Screen> screens = RecordedScreens(recorded.Path(), walk);
  ShellInPty program(VykStart(live.Path(), watch.Type().name, watch.CursesPaints(), true));
  ASSERT_TRUE(program.Started());
  EmulatedTerminal terminal(80, 25, watch.Type().wrapsAtOnce);

  std::size_t keysSent = 0;
  for (const Step& step : walk) {
    switch (step.act) {
      case Act::kKeys:
        for (std::size_t i = 0; i < step.keys.size(); ++i) {
          program.Send(step.keys.substr(i, 1));
          ++keysSent;
          ASSERT_LT(keysSent, screens.size()) << watch.Where(step.name) << ": more keys than the program took";
          // One key at a time: a key typed ahead would change what is drawn.
          if (i + 1 < step.keys.size()) watch.ExpectShown(program, terminal, screens.at(keysSent), step.name);
        }
        break;
      case Act::kResize:
        terminal.Resize(step.columns, step.rows);
        program.Resize(step.columns, step.rows);
        break;
      case Act::kStopFromOutside:
        kill(program.ProgramPid(), SIGTSTP);
        watch.StopAndGoOn(program, terminal, step.name);
        break;
      case Act::kCtrlZ:
        program.Send("\x1a");
        watch.StopAndGoOn(program, terminal, step.name);
        break;
      case Act::kStopAndContinue: {
        terminal.Feed(kGarbage);
        kill(program.ProgramPid(), SIGSTOP);
        std::string output;
        ASSERT_TRUE(program.WaitForStop(output, std::chrono::seconds(10))) << watch.Where(step.name);
        terminal.Feed(output);
        program.Continue();
        break;
      }
      case Act::kCtrlL:
        terminal.Feed(kGarbage);
        program.Send("\x0c");
        break;
    }
    watch.ExpectShown(program, terminal, screens.at(keysSent), step.name);
    if (HasFailure()) return;
  }
  ASSERT_EQ(keysSent + 1, screens.size()) << "the program waited for keys the walk does not have";

  program.Send("\x1b");
  std::string output;
  const std::optional<int> status = program.WaitForExit(output, std::chrono::seconds(10));
  terminal.Feed(output);
  ASSERT_EQ(status, 0) << watch.Where("Esc, leaving");
  watch.ExpectGivenBack(terminal, "Esc, leaving");
}

INSTANTIATE_TEST_SUITE_P(
    TerminalTypes, WholeScreen, ::testing::Combine(::testing::ValuesIn(kTerminalTypes), ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<TerminalType, bool>>& info) {
      std::string name = std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "_curses" : "_writer");
      for (char& c : name) {
        if (c == '-') c = '_';
      }
      return name;
    });

// A signal that ends VYK gives the terminal back as leaving does: no
// padding of the terminal's description ("$<2>" of a VT100) is printed, the
// last row is empty, the pen plain.
TEST(WholeScreenAtAnEndingSignal, TheTerminalIsGivenBackClean) {
  struct Case {
    const TerminalType& type;
    int signalNumber;
  };
  const Case cases[] = {
      {kTerminalTypes[4], SIGTERM},  // vt100
      {kTerminalTypes[4], SIGHUP},
      {kTerminalTypes[3], SIGTERM},  // linux
      {kTerminalTypes[0], SIGHUP},   // xterm-256color
  };
  const test::TempDir recorded;
  ASSERT_TRUE(WriteGame(recorded.Path()));
  const std::vector<Screen> screens = RecordedScreens(recorded.Path(), {});
  for (const Case& c : cases) {
    const std::string step = std::string("signal ") + std::to_string(c.signalNumber);
    const test::TempDir live;
    ASSERT_TRUE(WriteGame(live.Path()));
    const Watch watch(c.type, false);
    ShellInPty program(VykStart(live.Path(), c.type.name, false, true));
    ASSERT_TRUE(program.Started());
    EmulatedTerminal terminal(80, 25, c.type.wrapsAtOnce);
    watch.ExpectShown(program, terminal, screens.at(0), "the menu");
    kill(program.ProgramPid(), c.signalNumber);
    std::string output;
    EXPECT_EQ(program.WaitForExit(output, std::chrono::seconds(10)), 128 + c.signalNumber) << watch.Where(step);
    terminal.Feed(output);
    EXPECT_EQ(output.find("$<"), std::string::npos) << watch.Where(step) << ": " << Escaped(output);
    watch.ExpectGivenBack(terminal, step);
  }
}

// Where no shell with job control waits (VYK is the session's only
// program), Ctrl-Z does nothing: the next key acts as ever.
TEST(WholeScreenWithoutJobControl, CtrlZDoesNothing) {
  const test::TempDir recorded;
  const test::TempDir live;
  ASSERT_TRUE(WriteGame(recorded.Path()) && WriteGame(live.Path()));
  const std::vector<Screen> screens = RecordedScreens(recorded.Path(), {Keys("the player editor's picture", "p")});
  const Watch watch(kTerminalTypes[0], false);
  ShellInPty program(VykStart(live.Path(), watch.Type().name, false, false));
  ASSERT_TRUE(program.Started());
  EmulatedTerminal terminal(80, 25);
  watch.ExpectShown(program, terminal, screens.at(0), "the menu");
  program.Send("\x1a");
  watch.ExpectShown(program, terminal, screens.at(0), "Ctrl-Z");
  program.Send("p");
  watch.ExpectShown(program, terminal, screens.at(1), "a key after Ctrl-Z");
}

// Reads what VYK sends onto `output` until it holds `wanted`, within a bound.
std::string ReadUntil(ShellInPty& program, std::string& output, const std::string& wanted) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (output.find(wanted) == std::string::npos && std::chrono::steady_clock::now() < end) output += program.Read(50);
  return output;
}

// The user's palette and xterm's meta mode are the user's: neither the
// start, the return from an external program nor the end touches them.
TEST(WholeScreenOnXterm, ThePaletteAndTheMetaModeAreLeftAlone) {
  const test::TempDir live;
  ASSERT_TRUE(WriteGame(live.Path()));
  ShellInPty program(VykStart(live.Path(), "xterm-256color", false, true));
  ASSERT_TRUE(program.Started());
  std::string output;
  ReadUntil(program, output, "VYK");
  program.Send("e");
  ReadUntil(program, output, "An external program was here");
  // Back from the program: the alternate screen again, twice in all.
  const auto enteredTwice = [&output] {
    const std::size_t first = output.find("\x1b[?1049h");
    return first != std::string::npos && output.find("\x1b[?1049h", first + 1) != std::string::npos;
  };
  for (int tries = 0; tries < 200 && !enteredTwice(); ++tries) output += program.Read(50);
  ASSERT_TRUE(enteredTwice()) << Escaped(output);
  program.Send("\x1b");
  std::string rest;
  EXPECT_EQ(program.WaitForExit(rest, std::chrono::seconds(10)), 0);
  output += rest;
  EXPECT_EQ(output.find("\x1b]104"), std::string::npos) << Escaped(output);
  EXPECT_EQ(output.find("\x1b[?1034h"), std::string::npos) << Escaped(output);
  EXPECT_EQ(output.find("\x1b[?1034l"), std::string::npos) << Escaped(output);
}

}  // namespace
}  // namespace vyk
