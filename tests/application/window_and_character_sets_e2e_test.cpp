// The terminals users have: a window one row short of VYK's screen (the
// default of most terminal windows and of tmux), and a terminal whose
// character set a program or noise on the line left switched to line drawing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "support/tmux_session.h"
#include "support/vyk_in_tmux.h"
#include "sample_game/sample_game.h"

namespace vyk {
namespace {

using test::Showing;
using test::TempDir;
using test::TmuxSession;

const std::vector<std::string> kUtf8 = {"LANG=C.UTF-8", "LC_ALL=C.UTF-8"};
const std::string kHowOn = "Make the window at least 80x25, or press Esc to leave.";

#define REQUIRE_TMUX()                                                  \
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed"

void StartVyk(TmuxSession& tmux, const std::string& directory) {
  tmux.Type("cd '" + directory + "' && '" + VYK_BINARY + "'; echo vyk-exit-$?");
  tmux.Press("Enter");
}

struct SmallStart {
  const char* name;
  std::vector<int> leavingBytes;  // Esc, or Ctrl-C
};

void PrintTo(const SmallStart& start, std::ostream* out) { *out << start.name; }

class SmallWindowAtStart : public ::testing::TestWithParam<SmallStart> {};

// No key is needed for the notice to show, and the way out it names works.
TEST_P(SmallWindowAtStart, ShowsTheNoticeAtOnceAndLeaves) {
  REQUIRE_TMUX();
  TempDir dir;
  ASSERT_TRUE(sample::WriteSampleGame(dir.Path()));
  TmuxSession tmux(80, 24, kUtf8);
  StartVyk(tmux, dir.Path());
  ASSERT_TRUE(tmux.WaitForRow(1, "VYK needs a terminal of at least 80x25; this one is 80x24.")) << tmux.LastCapture();
  EXPECT_TRUE(tmux.WaitForRow(2, kHowOn)) << tmux.LastCapture();
  EXPECT_EQ(tmux.Property("alternate_on"), "1");
  if (GetParam().leavingBytes.size() == 1) {
    tmux.SendBytes({GetParam().leavingBytes[0]});
  }
  ASSERT_TRUE(tmux.WaitForAnyRow("vyk-exit-130")) << tmux.LastCapture();
  EXPECT_EQ(tmux.Property("alternate_on"), "0");
  EXPECT_EQ(tmux.Property("cursor_flag"), "1");
  // Nothing was open for long enough to be changed: nothing is kept.
  EXPECT_FALSE(std::filesystem::exists(dir.File("BACKUP"))) << "a folder of kept changes was made";
}

INSTANTIATE_TEST_SUITE_P(Keys, SmallWindowAtStart,
                         ::testing::Values(SmallStart{"Esc", {0x1b}}, SmallStart{"CtrlC", {3}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each resize that leaves the window too small says the new size; one that
// makes it large enough goes on to the menu without a key.
TEST(SmallWindow, EachResizeSaysTheSizeAndTheMenuComesWhenItGrows) {
  REQUIRE_TMUX();
  TempDir dir;
  ASSERT_TRUE(sample::WriteSampleGame(dir.Path()));
  TmuxSession tmux(80, 24, kUtf8);
  StartVyk(tmux, dir.Path());
  ASSERT_TRUE(tmux.WaitForRow(1, "VYK needs a terminal of at least 80x25; this one is 80x24.")) << tmux.LastCapture();
  tmux.Resize(75, 22);
  ASSERT_TRUE(tmux.WaitForRow(1, "VYK needs a terminal of at least 80x25; this one is 75x22.")) << tmux.LastCapture();
  EXPECT_TRUE(tmux.WaitForRow(2, kHowOn)) << tmux.LastCapture();
  tmux.Resize(80, 25);
  ASSERT_TRUE(tmux.WaitFor(Showing(test::kMenuShown))) << tmux.LastCapture();
  EXPECT_TRUE(test::QuitFromMenu(tmux));
}

// A program that leaves G0 as line drawing and G1 as line drawing shifted in,
// as a crashed full-screen program or a stray byte from the line would.
void WriteSwitchingProgram(const TempDir& dir) {
  const std::string path = dir.File("Export.exe");
  std::ofstream(path) << "#!/bin/sh\nprintf '\\033(0\\033)0\\016'\ntouch ran\n";
  std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

// Text that a switched character set would turn into line drawing.
constexpr const char* kPlainWords = "plain-text-after-vyk";

// tmux marks the cells it shows as line drawing with SO in a capture with
// attributes.
bool ShowsLineDrawing(const TmuxSession& tmux) { return tmux.CaptureWithColours().find('\x0e') != std::string::npos; }

TEST(SwitchedCharacterSet, TheMenuAndTheShellAfterwardsArePlain) {
  REQUIRE_TMUX();
  TempDir dir;
  ASSERT_TRUE(sample::WriteSampleGame(dir.Path()));
  WriteSwitchingProgram(dir);
  TmuxSession tmux(80, 25, kUtf8);
  ASSERT_TRUE(test::StartVykAtMenu(tmux, dir.Path()));
  tmux.Press("e");
  // The menu after the program, in its own letters.
  ASSERT_TRUE(tmux.WaitFor([&](const std::vector<std::string>&) { return std::filesystem::exists(dir.File("ran")); }));
  ASSERT_TRUE(tmux.WaitFor(Showing(test::kMenuShown))) << tmux.LastCapture();
  EXPECT_FALSE(ShowsLineDrawing(tmux)) << tmux.CaptureWithColours();
  // Noise on the line while the menu waits, then Ctrl-L.
  tmux.WriteToPane("\x1b(0\x1b)0\x0eNOISE");
  ASSERT_TRUE(tmux.WaitFor(Showing("NOISE"))) << tmux.LastCapture();
  tmux.SendBytes({0x0c});
  ASSERT_TRUE(tmux.WaitFor([](const std::vector<std::string>& rows) {
    return !Showing("NOISE")(rows) && Showing(test::kMenuShown)(rows);
  })) << tmux.LastCapture();
  EXPECT_FALSE(ShowsLineDrawing(tmux)) << tmux.CaptureWithColours();
  // And once more left switched at the end.
  tmux.WriteToPane("\x1b(0\x1b)0\x0e");
  ASSERT_TRUE(test::QuitFromMenu(tmux));
  tmux.Type(std::string("echo ") + kPlainWords);
  tmux.Press("Enter");
  EXPECT_TRUE(tmux.WaitForAnyRow(kPlainWords)) << tmux.LastCapture();
  EXPECT_FALSE(ShowsLineDrawing(tmux)) << tmux.CaptureWithColours();
}

}  // namespace
}  // namespace vyk
