// A redraw inside tmux, whose terminal types declare no background-colour
// erase though tmux erases in colour: VYK runs in a tmux pane on each type
// tmux sets, and after garbage and Ctrl-L each cell, as a terminal attached
// to the session shows it, must be the Screen's in its colours: black where
// the Screen is black, not the terminal's own background.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "application/startup.h"
#include "console/console.h"
#include "console/screen.h"
#include "support/pane_look.h"
#include "support/scripted_keyboard.h"
#include "support/temp_dir.h"
#include "support/tmux_session.h"
#include "support/vyk_in_tmux.h"
#include "sample_game/sample_game.h"

namespace vyk {
namespace {

using test::TempDir;
using test::TmuxSession;

// What another program leaves on the terminal: the terminal's own colours
// erased over everything, and text in colour.
constexpr const char* kGarbage = "\x1b[0m\x1b[2J\x1b[5;5H\x1b[1;31;44mGARBAGE\x1b[0m\x1b[20;60Hmore garbage";

// The Screen VYK waits at after `keys` from the start, drawn in this process.
Screen ScreenAfter(const std::string& directory, std::string_view keys) {
  const test::ScopedCurrentDirectory inGame(directory);
  Screen screen;
  test::ScriptedKeyboard keyboard(screen);
  keyboard.Type(keys);
  Console console{screen, keyboard};
  try {
    RunProgram(console, nullptr);
  } catch (const test::ScriptExhausted&) {
    // The program waits for the next key: that is the Screen.
  }
  return keyboard.LastFrame();
}

// Waits until the pane, as a terminal attached to it shows it, is `screen`.
::testing::AssertionResult ShowsTheScreen(TmuxSession& tmux, const Screen& screen) {
  std::string difference;
  const bool same = tmux.WaitFor([&](const std::vector<std::string>&) {
    difference = test::DifferenceFromScreen(test::LookOfPane(tmux), screen);
    return difference.empty();
  });
  if (same) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << difference << "\n" << tmux.LastCapture();
}

struct Place {
  const char* name;
  const char* keys;   // from the menu
  const char* shown;  // text that shows the place is up
};

struct Terminal {
  const char* name;
  std::vector<std::string> environment;  // beside what tmux sets (TMUX)
};

void PrintTo(const Place& place, std::ostream* out) { *out << place.name; }
void PrintTo(const Terminal& terminal, std::ostream* out) { *out << terminal.name; }

class RedrawInTmux : public ::testing::TestWithParam<std::tuple<Terminal, Place>> {};

TEST_P(RedrawInTmux, EveryCellIsTheScreensBeforeAndAfterCtrlL) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  const auto& [terminal, place] = GetParam();
  TempDir recorded;
  TempDir live;
  ASSERT_TRUE(sample::WriteSampleGame(recorded.Path()) && sample::WriteSampleGame(live.Path()));
  const Screen screen = ScreenAfter(recorded.Path(), place.keys);

  std::vector<std::string> environment = {"LANG=C.UTF-8", "LC_ALL=C.UTF-8"};
  environment.insert(environment.end(), terminal.environment.begin(), terminal.environment.end());
  TmuxSession tmux(80, 25, environment);
  ASSERT_TRUE(test::StartVykAtMenu(tmux, live.Path()));
  tmux.Type(place.keys);
  ASSERT_TRUE(tmux.WaitFor(test::Showing(place.shown))) << tmux.LastCapture();
  // As drawn on the way there, then as redrawn.
  ASSERT_TRUE(ShowsTheScreen(tmux, screen));
  tmux.WriteToPane(kGarbage);
  ASSERT_TRUE(tmux.WaitFor(test::Showing("GARBAGE"))) << tmux.LastCapture();
  tmux.SendBytes({0x0c});
  EXPECT_TRUE(ShowsTheScreen(tmux, screen));
}

INSTANTIATE_TEST_SUITE_P(
    TypesAndPlaces, RedrawInTmux,
    ::testing::Combine(::testing::Values(Terminal{"TmuxType", {"TERM=tmux-256color"}},
                                         // An empty STY: no GNU screen around, whatever ran the tests.
                                         Terminal{"ScreenTypeInsideTmux", {"TERM=screen-256color", "STY="}}),
                       ::testing::Values(Place{"Menu", "", test::kMenuShown},
                                         // The way there erases rows' ends.
                                         Place{"PlayerFieldsPageTwo", "p e1\r\r", "(1)Seen Dragon"})),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

}  // namespace
}  // namespace vyk
