// The player editor in a real terminal, on the sample game, while the game
// file is taken away and then put back from a backup: nothing is written
// while it is gone, and the save lands in the file that is back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "console/colours.h"
#include "cli/json/json_schema_validator.h"
#include "player_rig.h"
#include "players/player_record.h"
#include "support/pane_look.h"
#include "support/tmux_session.h"
#include "support/vyk_in_tmux.h"
#include "sample_game/sample_game.h"

namespace vyk {
namespace {

using test::PlayerRig;
using test::TempDir;
using test::TmuxSession;


// Deletes account 2 in the editor, then changes the file under it twice: first it is missing when
// the save is tried, then a different file stands in its place. The unsaved deletion has to
// survive the first attempt and be merged into the new file on the second.
TEST(PlayerEditorEndToEnd, ASaveWaitsForAGameFileTakenAwayAndGoesIntoTheOnePutBack) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  ASSERT_TRUE(sample::WriteSampleGame(dir.Path()));
  const std::string players = dir.File("game/PLAYER.DAT");
  // As the settings name it, relative to the directory VYK runs in.
  const std::string shown = "game/PLAYER.DAT";
  TmuxSession tmux(80, 25, {"LANG=C.UTF-8", "LC_ALL=C.UTF-8"});
  ASSERT_TRUE(test::StartVykAtMenu(tmux, dir.Path()));
  ASSERT_TRUE(test::OpenPastPicture(tmux, "p"));
  ASSERT_TRUE(tmux.WaitForRow(1, "Command (?/Help):")) << tmux.LastCapture();
  tmux.Type("d");
  ASSERT_TRUE(tmux.WaitForRow(2, "Number (0 - 7) :")) << tmux.LastCapture();
  tmux.Type("2");
  tmux.Press("Enter");
  // The deletion is so far in the editor alone; the file is written when the save prompt is
  // answered.
  ASSERT_TRUE(tmux.WaitForRow(4, "Deleted...")) << tmux.LastCapture();

  // The file is moved, not removed, so that the end of the test can show that its bytes were left
  // alone.
  std::filesystem::rename(players, dir.File("game/SAVED.DAT"));
  tmux.Type("q");
  ASSERT_TRUE(tmux.WaitFor(test::Showing("Save (Y/n):"))) << tmux.LastCapture();
  // Enter takes the capital Y of the prompt, so this is a real attempt to save.
  tmux.Press("Enter");
  ASSERT_TRUE(tmux.WaitForRow(22, shown + " is gone: nothing was written.")) << tmux.LastCapture();
  EXPECT_FALSE(std::filesystem::exists(players));
  tmux.Press("Space");
  // The prompt has to come back after the failure, or the deletion would be lost with no second
  // chance to save it.
  ASSERT_TRUE(tmux.WaitForRow(8, "Save (Y/n):")) << tmux.LastCapture();

  // The backup holds accounts of its own.
  const std::string backup = PlayerRig::SampleBytes(16).substr(8 * kPlayerRecordSize);
  // These are the sample's records from number 8 on, so the accounts differ from those the editor
  // loaded. Writing under another name and renaming puts the finished file in place in one step.
  dir.Write("game/BACKUP.DAT", backup);
  std::filesystem::rename(dir.File("game/BACKUP.DAT"), players);
  tmux.Press("Enter");
  // The path is the same but the file is another one, and the editor must say so before it reports
  // what it wrote over.
  ASSERT_TRUE(tmux.WaitForRow(22, shown + " was replaced since it was opened.")) << tmux.LastCapture();
  tmux.Press("Space");
  // The backup's account 2 has names of its own, which the save wrote over.
  ASSERT_TRUE(tmux.WaitForRow(22, "Saved over a change in the file: account 2 PlayerName, RealName. Press a key.")) << tmux.LastCapture();
  tmux.Press("Space");
  ASSERT_TRUE(test::QuitFromMenu(tmux));

  const std::string after = dir.Read("game/PLAYER.DAT");
  ASSERT_EQ(after.size(), backup.size());
  std::string expected = backup;
  // Only the two names changed: the rest of account 2 is the backup's too.
  PlayerRecord emptied(*reinterpret_cast<const PlayerRecord::Bytes*>(backup.data() + 2 * kPlayerRecordSize));
  // The expected record starts from the backup's account 2, not from the one the editor loaded.
  // Had the save written the whole loaded record, the other fields would differ here.
  MarkAccountEmpty(emptied);
  expected.replace(2 * kPlayerRecordSize, kPlayerRecordSize,
                   std::string(emptied.RawBytes().begin(), emptied.RawBytes().end()));
  EXPECT_EQ(after, expected) << "account 2's names emptied, every other byte the backup's";
  EXPECT_EQ(dir.Read("game/SAVED.DAT"), PlayerRig::SampleBytes(8)) << "the file taken away is left alone";
}

// Opens the field editor on `account` from the player editor's prompt.
::testing::AssertionResult OpenFieldEditor(TmuxSession& tmux, int account) {
  // The number follows the command letter at once, without waiting for the prompt that asks for
  // it.
  tmux.Type("e" + std::to_string(account));
  tmux.Press("Enter");
  // Waiting for the account number in the heading keeps a page of another account from passing.
  // The screen goes into the result, so the caller's ASSERT_TRUE prints it.
  if (!tmux.WaitForRow(1, "                                  Account: : " + std::to_string(account))) {
    return ::testing::AssertionFailure() << tmux.LastCapture();
  }
  return ::testing::AssertionSuccess();
}

// V lists what a save would write and gives the page back; U puts the
// account back as the file holds it, so that the save writes nothing.
TEST(PlayerEditorEndToEnd, UnsavedChangesAreListedAndPutBack) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  ASSERT_TRUE(sample::WriteSampleGame(dir.Path()));
  const std::string before = dir.Read("game/PLAYER.DAT");
  // Taken before VYK starts. Equal bytes alone would not reveal a save that rewrote the same
  // content; the time of the last write does.
  const auto written = std::filesystem::last_write_time(dir.File("game/PLAYER.DAT"));
  TmuxSession tmux(80, 25, {"LANG=C.UTF-8", "LC_ALL=C.UTF-8"});
  ASSERT_TRUE(test::StartVykAtMenu(tmux, dir.Path()));
  ASSERT_TRUE(test::OpenPastPicture(tmux, "p"));
  ASSERT_TRUE(tmux.WaitForRow(1, "Command (?/Help):")) << tmux.LastCapture();
  ASSERT_TRUE(OpenFieldEditor(tmux, 1));
  ASSERT_TRUE(tmux.WaitForRow(12, "  (0)Gold on Hand    : 7517")) << tmux.LastCapture();
  // Two looks are kept, before and after the edit, so that the later steps can compare the whole
  // screen, colours included, and not just one row.
  const test::PaneLook asInTheFile = test::SettledLookOfPane(tmux);
  // The first 0 picks the field by its label (0); the digits after it are the new value.
  tmux.Type("0");
  tmux.Type("424242");
  tmux.Press("Enter");
  ASSERT_TRUE(tmux.WaitForRow(12, "  (0)Gold on Hand    : 424242")) << tmux.LastCapture();
  const test::PaneLook changed = test::SettledLookOfPane(tmux);

  tmux.Type("v");
  ASSERT_TRUE(tmux.WaitForRow(1, "  What a save writes: the file's value -> the new value")) << tmux.LastCapture();
  // The name as the file holds it, colour codes and all.
  EXPECT_TRUE(tmux.WaitForRow(3, "  account 1 (`!Mirelle`% the Pale): GoldOnHand 7517 -> 424242")) << tmux.LastCapture();
  // Capture counts rows from 0 and WaitForRow from 1, so index 3 is row 4, just below the one
  // change listed.
  EXPECT_EQ(tmux.Capture().at(3), "") << "one change";
  EXPECT_EQ(tmux.Capture().at(23), "  A key goes back.");
  tmux.Press("Space");
  ASSERT_TRUE(test::WaitForTheSameScreen(tmux, changed)) << "the page comes back";

  tmux.Type("u");
  ASSERT_TRUE(tmux.WaitForRow(17, "  Put back as the file holds it.")) << tmux.LastCapture();
  // A key the page does not list takes the notice away.
  tmux.Type("x");
  // The gold must be back at 7517 and the notice gone, so the look from before the edit has to
  // match, not the changed one.
  ASSERT_TRUE(test::WaitForTheSameScreen(tmux, asInTheFile)) << "the page as the file holds it";
  tmux.Type("v");
  ASSERT_TRUE(tmux.WaitForRow(3, "  No unsaved changes.")) << tmux.LastCapture();
  tmux.Press("Space");
  ASSERT_TRUE(test::WaitForTheSameScreen(tmux, asInTheFile));

  // The first q leaves the field editor for the command prompt; the second, below, leaves the
  // player editor and brings up the save prompt.
  tmux.Type("q");
  ASSERT_TRUE(tmux.WaitFor(test::Showing("Command (?/Help):"))) << tmux.LastCapture();
  tmux.Type("q");
  ASSERT_TRUE(tmux.WaitFor(test::Showing("Save (Y/n):"))) << tmux.LastCapture();
  // This answers yes to the save, so the unchanged file is due to there being nothing to write and
  // not to a refusal.
  tmux.Press("Enter");
  ASSERT_TRUE(test::QuitFromMenu(tmux));
  EXPECT_EQ(dir.Read("game/PLAYER.DAT"), before);
  EXPECT_EQ(std::filesystem::last_write_time(dir.File("game/PLAYER.DAT")), written) << "not even written again";
}

// The file's OnNow says whether the player is in the game; the field editor
// says so on row 17, in light red, for that account only.
TEST(PlayerEditorEndToEnd, AnAccountInTheGameShowsItsNotice) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  constexpr const char* kNotice = "  In the game now (OnNow): the game may write its own copy over these changes.";
  struct Case {
    const char* keys;  // from the account before
    int account;
    bool inTheGame;
  };
  // The keys build on each other: account 2 is opened first, ] moves on to 3, and [ goes back to
  // 2. The return shows that the notice is taken away again and does not linger from account 3.
  const Case cases[] = {{"", 2, false}, {"]", 3, true}, {"[", 2, false}};
  TempDir dir;
  ASSERT_TRUE(sample::WriteSampleGame(dir.Path()));
  const std::string file = dir.Read("game/PLAYER.DAT");
  for (const Case& c : cases) {
    const PlayerRecord record(*reinterpret_cast<const PlayerRecord::Bytes*>(file.data() + c.account * kPlayerRecordSize));
    // Makes sure that the sample still has the OnNow values the cases rely on; otherwise a changed
    // sample would look like a fault in the editor.
    ASSERT_EQ(record.Get(player_fields::OnNow) != 0, c.inTheGame) << "the sample's account " << c.account;
  }
  TmuxSession tmux(80, 25, {"LANG=C.UTF-8", "LC_ALL=C.UTF-8"});
  ASSERT_TRUE(test::StartVykAtMenu(tmux, dir.Path()));
  ASSERT_TRUE(test::OpenPastPicture(tmux, "p"));
  ASSERT_TRUE(tmux.WaitForRow(1, "Command (?/Help):")) << tmux.LastCapture();
  ASSERT_TRUE(OpenFieldEditor(tmux, cases[0].account));
  for (const Case& c : cases) {
    SCOPED_TRACE("account " + std::to_string(c.account));
    // The first case has no keys, because its account is already open.
    tmux.Type(c.keys);
    ASSERT_TRUE(tmux.WaitForRow(1, "                                  Account: : " + std::to_string(c.account)))
        << tmux.LastCapture();
    // The whole page is in.
    test::SettledLookOfPane(tmux);
    const std::vector<std::string> rows = tmux.Capture();
    // Index 16 is row 17. Without a notice the row must be blank, while the prompt below it stays
    // where it is.
    EXPECT_EQ(rows.at(16), c.inTheGame ? kNotice : "");
    EXPECT_EQ(rows.at(17), "  Command (?/Help):");
    if (!c.inTheGame) continue;
    const auto cells = test::ParseStyledCapture(tmux.CaptureWithColours());
    // Guards the index 16 used below, which would otherwise read past the end of a short capture.
    ASSERT_GE(cells.size(), 17u);
    // The bright half of the sixteen ANSI colours lies 8 above the dark half, hence the added 8.
    // The 0 and the two false values are compared as well, so the other parts of the look must
    // match too.
    const test::CapturedLook lightRed{AnsiColourOfDos(kLightRed) + 8, 0, false, false};
    // The notice is 78 characters long with an indent of two, so columns 2 to 77 are its text.
    for (std::size_t column = 2; column < 78; ++column) EXPECT_EQ(cells[16].at(column).look, lightRed) << column;
  }
  // Leaves the field editor, then the player editor, and answers no to saving.
  tmux.Type("qqn");
  ASSERT_TRUE(test::QuitFromMenu(tmux));
}

TEST(PlayerEditorEndToEnd, AFileLargerThanMemoryIsNamedAndTheMenuComesBack) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  ASSERT_TRUE(sample::WriteSampleGame(dir.Path()));
  // A file with a hole: twice the machine's memory long, and no disk used.
  const std::uint64_t memory = static_cast<std::uint64_t>(::sysconf(_SC_PHYS_PAGES)) *
                               static_cast<std::uint64_t>(::sysconf(_SC_PAGE_SIZE));
  // Dividing and multiplying again rounds down to whole records: with records of 100 bytes, 1050
  // would become 1000. The length is then out of the ordinary in its size alone, not by a partial
  // record at the end.
  const std::uint64_t length = memory * 2 / kPlayerRecordSize * kPlayerRecordSize;
  std::error_code error;
  std::filesystem::resize_file(dir.File("game/PLAYER.DAT"), length, error);
  // A file system may refuse a file this long, which says nothing about VYK, so the test is
  // skipped and not failed.
  if (error) GTEST_SKIP() << "no file of " << length << " bytes can be made here: " << error.message();
  TmuxSession tmux(80, 25, {"LANG=C.UTF-8", "LC_ALL=C.UTF-8"});
  ASSERT_TRUE(test::StartVykAtMenu(tmux, dir.Path()));
  ASSERT_TRUE(test::OpenPastPicture(tmux, "p"));
  ASSERT_TRUE(tmux.WaitForRow(22, "game/PLAYER.DAT is too large to load into memory.")) << tmux.LastCapture();
  EXPECT_TRUE(tmux.WaitForRow(23, std::to_string(length) + " bytes. Nothing was changed. Press a key."))
      << tmux.LastCapture();
  tmux.Press("Space");
  ASSERT_TRUE(test::QuitFromMenu(tmux));
  // The size is asked for and the file not read back, since reading it would need the very memory
  // that is lacking.
  EXPECT_EQ(std::filesystem::file_size(dir.File("game/PLAYER.DAT")), length);
}

}  // namespace
}  // namespace vyk

namespace vyk {
namespace {

// The game writes an account's bytes in place, as another node would.
void WriteInPlace(const std::string& path, std::uint64_t offset, const std::string& bytes) {
  // Opening for both reading and writing keeps the existing content; with out alone the file would
  // be cut to nothing first.
  std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
  file.seekp(static_cast<std::streamoff>(offset));
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // ASSERT_TRUE needs a function that returns void, and on failure it leaves this helper, not the
  // test that called it.
  ASSERT_TRUE(file.good());
}

// Gives the bytes a field takes up in the file, by setting it in a fresh record and cutting out
// its extent. The test thus needs no knowledge of its own about byte order or layout.
template <typename Field, typename Value>
std::string BytesOf(Field field, Value value) {
  PlayerRecord record;
  record.Set(field, value);
  const FieldExtent extent = ExtentOf(Field(field));
  return std::string(record.RawBytes().begin() + static_cast<std::ptrdiff_t>(extent.first),
                     record.RawBytes().begin() + static_cast<std::ptrdiff_t>(extent.first + extent.size));
}

// The sysop changes account 0's Gems; meanwhile the game changes the same
// account's gold and its gems. The save keeps the game's gold, writes the
// sysop's gems and says so.
TEST(PlayerEditorEndToEnd, ASaveKeepsWhatTheGameChangedInAnotherFieldOfTheSameAccount) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  namespace f = player_fields;
  TempDir dir;
  ASSERT_TRUE(sample::WriteSampleGame(dir.Path()));
  const std::string players = dir.File("game/PLAYER.DAT");
  const std::string before = dir.Read("game/PLAYER.DAT");
  TmuxSession tmux(80, 25, {"LANG=C.UTF-8", "LC_ALL=C.UTF-8"});
  ASSERT_TRUE(test::StartVykAtMenu(tmux, dir.Path()));
  ASSERT_TRUE(test::OpenPastPicture(tmux, "p"));
  ASSERT_TRUE(tmux.WaitForRow(1, "Command (?/Help):")) << tmux.LastCapture();
  tmux.Type("e");
  ASSERT_TRUE(tmux.WaitForRow(2, "Number (0 - 7) :")) << tmux.LastCapture();
  tmux.Type("0");
  tmux.Press("Enter");
  ASSERT_TRUE(tmux.WaitFor(test::Showing("(0)Gold on Hand"))) << tmux.LastCapture();
  // Enter turns to the page that lists Gems, which has to be on the screen before 9 can pick it.
  tmux.Press("Enter");
  ASSERT_TRUE(tmux.WaitFor(test::Showing("(9)Gems"))) << tmux.LastCapture();
  tmux.Type("9");
  tmux.Type("321");
  tmux.Press("Enter");
  ASSERT_TRUE(tmux.WaitFor(test::Showing("(9)Gems            : 321"))) << tmux.LastCapture();

  // The order matters: the editor has already loaded the account and holds the edit, and the save
  // is still to come. An extent counts from the start of a record, which for account 0 is also the
  // offset in the file.
  WriteInPlace(players, ExtentOf(f::GoldOnHand).first, BytesOf(f::GoldOnHand, std::int32_t{777777}));
  WriteInPlace(players, ExtentOf(f::Gems).first, BytesOf(f::Gems, std::int16_t{5}));
  tmux.Type("q");
  ASSERT_TRUE(tmux.WaitFor(test::Showing("Command (?/Help):"))) << tmux.LastCapture();
  tmux.Type("q");
  ASSERT_TRUE(tmux.WaitFor(test::Showing("Save (Y/n):"))) << tmux.LastCapture();
  tmux.Press("Enter");
  // Gems is named because both sides changed it: the save puts 321 over the game's 5. The gold is
  // not named, as the sysop never touched it.
  ASSERT_TRUE(tmux.WaitForRow(22, "Saved over a change in the file: account 0 Gems. Press a key.")) << tmux.LastCapture();
  tmux.Press("Space");
  ASSERT_TRUE(test::QuitFromMenu(tmux));

  std::string expected = before;
  // The lengths are those of the stored values: four bytes for the 32-bit gold, two for the 16-bit
  // gems.
  expected.replace(ExtentOf(f::GoldOnHand).first, 4, BytesOf(f::GoldOnHand, std::int32_t{777777}));
  expected.replace(ExtentOf(f::Gems).first, 2, BytesOf(f::Gems, std::int16_t{321}));
  EXPECT_EQ(dir.Read("game/PLAYER.DAT"), expected) << "the game's gold and the sysop's gems, nothing else changed";
}

// The ways a run ends while an edit is unsaved: told to by a signal with the
// terminal still there, or the terminal itself gone.
struct Ending {
  // Becomes the last part of the test's name, so it has to be unique and made of letters, digits
  // or underscores.
  const char* name;
  int signal;  // sent to VYK; 0: the pane is closed
};

class UnsavedChangesEndToEnd : public ::testing::TestWithParam<Ending> {};

bool ProcessIsGone(pid_t pid) {
  for (int i = 0; i < 300; ++i) {
    // Signal 0 sends nothing and merely asks whether the process exists. Other errors do not count
    // as gone: EPERM, for one, means that it is there.
    if (kill(pid, 0) != 0 && errno == ESRCH) return true;
    // 300 rounds of 100 ms allow about 30 seconds before giving up.
    usleep(100 * 1000);
  }
  return false;
}

// What `vyk COMMAND ...` prints, run in-process in `directory`.
std::string CommandOutput(const std::string& directory, const std::vector<std::string>& arguments, int& status) {
  // Relative paths in the arguments resolve in the given directory until this object goes out of
  // scope at the return.
  const test::ScopedCurrentDirectory here(directory);
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  status = RunCommandLine(arguments, in, out, err);
  // Errors are appended to the output, so a test that prints the result on failure shows the
  // reason too.
  return out.str() + err.str();
}

// Edits account 1, ends VYK by the given means before any save, and then follows the edit: it must
// be in a file under BACKUP, import must accept that file, and the next start must point to it
// once.
TEST_P(UnsavedChangesEndToEnd, AreKeptForImportAndTheNextStartSaysSo) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  ASSERT_TRUE(sample::WriteSampleGame(dir.Path()));
  const std::string game = dir.Read("game/PLAYER.DAT");
  {
    TmuxSession tmux(80, 25, {"LANG=C.UTF-8", "LC_ALL=C.UTF-8"});
    // The shell's own process becomes VYK, so its number is VYK's.
    tmux.Type("cd '" + dir.Path() + "' && sh -c 'echo $$ > vyk.pid; exec \"$0\"' '" + VYK_BINARY + "'");
    tmux.Press("Enter");
    ASSERT_TRUE(tmux.WaitFor(test::Showing(test::kMenuShown))) << tmux.LastCapture();
    ASSERT_TRUE(test::OpenPastPicture(tmux, "p"));
    ASSERT_TRUE(tmux.WaitForRow(1, "Command (?/Help):")) << tmux.LastCapture();
    tmux.Type("e");
    tmux.Type("1");
    tmux.Press("Enter");
    ASSERT_TRUE(tmux.WaitFor(test::Showing("(0)Gold on Hand"))) << tmux.LastCapture();
    tmux.Type("0");
    tmux.Type("424242");
    tmux.Press("Enter");
    ASSERT_TRUE(tmux.WaitFor(test::Showing("(0)Gold on Hand    : 424242"))) << tmux.LastCapture();
    // The file is complete by now: the number is written before exec, and the menu has already
    // been on the screen. stol stops at the line end that echo adds.
    const pid_t vyk = static_cast<pid_t>(std::stol(dir.Read("vyk.pid")));
    if (GetParam().signal != 0) {
      ASSERT_EQ(kill(vyk, GetParam().signal), 0);
    } else {
      tmux.HangUp();
    }
    // The kept file is looked for only after the process has ended, so a slow exit is not mistaken
    // for a lost edit.
    ASSERT_TRUE(ProcessIsGone(vyk));
  }
  EXPECT_EQ(dir.Read("game/PLAYER.DAT"), game) << "nothing goes into the game's files";

  std::vector<std::string> kept;
  for (const auto& entry : std::filesystem::directory_iterator(dir.File("BACKUP"))) {
    const std::string name = entry.path().filename().string();
    // Filters by name, so other files in BACKUP do not count; exactly one kept file must remain.
    if (name.starts_with("UNSAVED-") && name.ends_with(".json")) kept.push_back(name);
  }
  ASSERT_EQ(kept.size(), 1u);
  const std::string file = "BACKUP/" + kept[0];
  int status = 0;
  // The schema comes from the program itself, so the kept file is held to the format that VYK
  // declares for players.
  const Json schema = Json::parse(CommandOutput(dir.Path(), {"schema", "players"}, status));
  ASSERT_EQ(status, 0);
  test::SchemaValidator validator;
  EXPECT_EQ(validator.Errors(schema, Json::parse(dir.Read(file))), std::vector<std::string>{});
  // A dry run shows what the import would change. It has to find 7517 as the old value, which also
  // confirms that the game's file still holds it.
  const std::string dryRun = CommandOutput(dir.Path(), {"import", "players", file, "--dry-run", "--game", "game/"}, status);
  EXPECT_EQ(status, 0) << dryRun;
  EXPECT_NE(dryRun.find("account 1 (`!Mirelle`% the Pale): GoldOnHand 7517 -> 424242"), std::string::npos) << dryRun;

  // The next start says where they are, once.
  TmuxSession again(80, 25, {"LANG=C.UTF-8", "LC_ALL=C.UTF-8"});
  // The typed line shows $? as it stands, so "vyk-exit-0" appears on the screen only when the
  // shell has run echo after a clean exit.
  again.Type("cd '" + dir.Path() + "' && '" + VYK_BINARY + "'; echo vyk-exit-$?");
  again.Press("Enter");
  ASSERT_TRUE(again.WaitForRow(22, "Kept unsaved changes: vyk import players " + file)) << again.LastCapture();
  ASSERT_TRUE(again.WaitForRow(23, "The last run ended before they were saved. Press a key.")) << again.LastCapture();
  again.Press("Space");
  ASSERT_TRUE(again.WaitFor(test::Showing(test::kMenuShown))) << again.LastCapture();
  again.Press("Escape");
  ASSERT_TRUE(again.WaitForAnyRow("vyk-exit-0")) << again.LastCapture();
  // The same shell is still in the game's directory, so this second start needs no cd.
  again.Type("'" + std::string(VYK_BINARY) + "'; echo vyk-exit-$?");
  again.Press("Enter");
  ASSERT_TRUE(again.WaitFor(test::Showing(test::kMenuShown))) << again.LastCapture();
  // The notice is expected to stay away, so the wait is cut to 300 ms; a passing run uses up that
  // time in full.
  EXPECT_FALSE(again.WaitForAnyRow("Kept unsaved changes: vyk import players " + file, std::chrono::milliseconds(300)));
  again.Press("Escape");
  ASSERT_TRUE(again.WaitFor(test::Showing("vyk-exit-0"))) << again.LastCapture();
}

// A signal of 0 selects the branch that closes the terminal. The last argument names the tests
// after the ending, in place of a running number.
INSTANTIATE_TEST_SUITE_P(Endings, UnsavedChangesEndToEnd,
                         ::testing::Values(Ending{"Sighup", SIGHUP}, Ending{"Sigterm", SIGTERM},
                                           Ending{"TerminalClosed", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vyk
