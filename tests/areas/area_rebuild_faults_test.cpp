// Every write of a rebuild fails in turn: the whole rebuild fails, the old
// output stays as it was and nothing is left behind; the table is still
// there, and the next save writes it whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "area_fixture.h"
#include "areas/area_builder.h"
#include "console/console_device.h"
#include "support/save_faults.h"
#include "support/scripted_keyboard.h"

namespace vyk {
namespace {

using test::CrLf;

std::vector<std::string> Entries(const std::string& directory) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

struct RebuildVisit {
  test::FaultedSave save;
  std::vector<std::string> entriesAtFailure;
  std::vector<std::string> entriesAfter;
};

// The builder on a table with a replacement and an added area, saved over an
// old OUT.TXT with write `failing` failing (0: none); with `again`, the same
// save once more after the failure message.
RebuildVisit Rebuild(int failing, bool again) {
  test::AreaDir area;
  const test::TempDir& dir = area.dir;
  dir.Write("BUILD.ANS", "BUILD");
  dir.Write("AREAS.TXT", test::ForestAndInn());
  dir.Write("INN.NEW", CrLf({"New inn 1", "New inn 2"}));
  dir.Write("OUT.TXT", "old output");
  Screen screen;
  test::ScriptedKeyboard keys{screen};
  ConsoleDevice device{screen};
  keys.Type("L").Line("AREAS.TXT").Type("I").Line("INN.NEW").Line("2").Type("A").Line("Tower");
  keys.Type("S").Line("OUT.TXT").Type("y");
  // A key for the failure message (or the next page, when none came).
  keys.Type(" ");
  if (again) keys.Type("S").Line("OUT.TXT").Type("y");
  keys.Press(kKeyEscape);
  RebuildVisit visit;
  FileSlot noSlot;
  const auto output = [&] {
    visit.entriesAtFailure = Entries(dir.Path());
    const std::string bytes = dir.Read("OUT.TXT");
    return Bytes(bytes.begin(), bytes.end());
  };
  visit.save = test::VisitWithFailingWrite(screen, keys, noSlot, output, failing,
                                           [&](Console& console) { AreaBuilder(console, device); });
  visit.entriesAfter = Entries(dir.Path());
  return visit;
}

TEST(AreaRebuildFaults, EachFailedWriteFailsTheWholeRebuildAndLeavesTheOldOutput) {
  const std::string written = CrLf({"@#Forest", "Tall trees.", "`2A path.", "@#Inn", "New inn 1", "New inn 2", "@#Tower", "@#"});
  const Bytes expected(written.begin(), written.end());
  const Bytes old = {'o', 'l', 'd', ' ', 'o', 'u', 't', 'p', 'u', 't'};
  const RebuildVisit clean = Rebuild(0, false);
  ASSERT_TRUE(clean.save.after == expected);
  ASSERT_FALSE(clean.save.struck);
  const std::vector<std::string> files = clean.entriesAfter;
  int writes = 0;
  while (Rebuild(writes + 1, false).save.struck) ++writes;
  EXPECT_GE(writes, 8) << "a rebuild of eight lines wrote them in fewer writes";
  for (int failing = 1; failing <= writes; ++failing) {
    SCOPED_TRACE("write " + std::to_string(failing) + " fails");
    const RebuildVisit visit = Rebuild(failing, true);
    EXPECT_EQ(visit.save.message, std::string("Could not write OUT.TXT: ") + std::strerror(ENOSPC));
    EXPECT_TRUE(visit.save.atFailure == old) << "the old output changed";
    EXPECT_EQ(visit.entriesAtFailure, files) << "a file was left behind";
    EXPECT_EQ(visit.save.keysLeft, 0u);
    EXPECT_TRUE(visit.save.after == expected) << "the second save did not write the table whole";
    EXPECT_EQ(visit.entriesAfter, files);
  }
}

}  // namespace
}  // namespace vyk
