// The area builder in a real terminal, on the practice game's area files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "support/tmux_session.h"
#include "sample_game/sample_areas.h"
#include "sample_game/sample_game.h"

namespace vyk {
namespace {

using test::Showing;
using test::TmuxSession;

TEST(AreaBuilderEndToEnd, LoadReplaceViewAndSaveOnThePracticeFiles) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  test::TempDir dir;
  ASSERT_TRUE(sample::WriteSampleGame(dir.Path()));
  TmuxSession tmux(80, 25, {"LANG=C.UTF-8", "LC_ALL=C.UTF-8"});
  // The shell prints the exit status behind vyk-exit-. The command line itself shows "$?" there,
  // so waiting for vyk-exit-0 cannot be satisfied by the echo of the typed command.
  tmux.Type("cd '" + dir.Path() + "' && '" + VYK_BINARY + "'; echo vyk-exit-$?");
  tmux.Press("Enter");
  ASSERT_TRUE(tmux.WaitFor(Showing("(B) Area builder"))) << tmux.LastCapture();

  tmux.Press("b");
  ASSERT_TRUE(tmux.WaitFor(Showing("VYK - Area Builder"))) << tmux.LastCapture();
  tmux.Press("l");
  tmux.Type("areas.txt");
  ASSERT_TRUE(tmux.WaitForRow(11, "  File Name : areas.txt")) << tmux.LastCapture();
  tmux.Press("Enter");
  ASSERT_TRUE(tmux.WaitForRow(15, "   1  Town Gate   2  Forest      3  Inn         4  Temple      5  Market"))
      << tmux.LastCapture();

  tmux.Press("i");
  tmux.Type(std::string(sample::kSampleReplacementFileName));
  tmux.Press("Enter");
  tmux.Type(std::to_string(sample::kSampleReplacedArea));
  tmux.Press("Enter");
  tmux.Press("v");
  tmux.Type(std::to_string(sample::kSampleReplacedArea));
  tmux.Press("Enter");
  ASSERT_TRUE(tmux.WaitFor(Showing("has a new landlord: Mirelle."))) << tmux.LastCapture();
  // The view was drawn over rows 12 to 14; the key draws the builder again.
  tmux.Press("Space");
  // The rows count from 0 here: rows[11] is screen row 12, where the view began, and rows[14] is
  // row 15, the first row of the list.
  ASSERT_TRUE(tmux.WaitFor([](const std::vector<std::string>& rows) {
    return rows.size() > 14 && rows[11].empty() && rows[14].find("Town Gate") != std::string::npos;
  })) << tmux.LastCapture();

  tmux.Press("s");
  tmux.Type("rebuilt.txt");
  tmux.Press("Enter");
  // The row of dots returns once the prompt is done, so the next S cannot run into the name still
  // being typed.
  ASSERT_TRUE(tmux.WaitForRow(11, "  " + std::string(76, '.'))) << tmux.LastCapture();
  tmux.Press("s");
  tmux.Type("REBUILT.TXT");
  tmux.Press("Enter");
  ASSERT_TRUE(tmux.WaitFor(Showing("File Already Exists! Overwrite (Y/n)"))) << tmux.LastCapture();
  tmux.Press("n");
  // The first Escape leaves the builder for the menu, the second one ends the program.
  tmux.Press("Escape");
  ASSERT_TRUE(tmux.WaitFor(Showing("(P) Player accounts"))) << tmux.LastCapture();
  tmux.Press("Escape");
  ASSERT_TRUE(tmux.WaitFor(Showing("vyk-exit-0"))) << tmux.LastCapture();

  // The output keeps the name as typed; the second S found it in any case.
  EXPECT_FALSE(dir.Exists("REBUILT.TXT"));
  const std::string rebuilt = dir.Read("rebuilt.txt");
  // The headings on both sides pin the replacement down as the whole text of the Inn, with nothing
  // of the old text left before or behind it.
  EXPECT_NE(rebuilt.find("@#Inn\r\n" + sample::SampleReplacementFile() + "@#Temple\r\n"), std::string::npos)
      << rebuilt;
  EXPECT_TRUE(rebuilt.ends_with("\r\n@#\r\n"));
}

}  // namespace
}  // namespace vyk
