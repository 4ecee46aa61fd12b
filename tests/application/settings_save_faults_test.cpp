// Every write of a save of the settings editor fails in turn, on a first run
// (no question; the reserved bytes, then the path) and on a later one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "application/settings.h"
#include "support/save_faults.h"
#include "support/scripted_keyboard.h"
#include "support/temp_dir.h"

namespace vyk {
namespace {

struct SettingsCase {
  std::string name;
  std::string file;  // VYK.CFG before the visit
  std::string quitKeys;  // Q and what a save without a failure needs
  std::vector<FieldExtent> writes;
};

class SettingsSaveFaults : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(SettingsSaveFaults, EachFailedWriteLeavesTheFileAsItWasAndAsksAgain) {
  const SettingsCase& settingsCase = GetParam();
  const auto visit = [&](int failing) {
    test::TempDir dir;
    dir.Write(kSettingsFileName, settingsCase.file);
    FileSlot slot = FileSlot::Open(dir.File(kSettingsFileName));
    Screen screen;
    test::ScriptedKeyboard keys{screen};
    // After the failure message, the save question: Y writes the rest.
    keys.Type("P").Line("/games/faulty").Type(settingsCase.quitKeys + (failing > 0 ? " Y" : ""));
    const auto file = [&dir] {
      const std::string bytes = dir.Read(kSettingsFileName);
      return Bytes(bytes.begin(), bytes.end());
    };
    std::string path = BlankGamePath();
    return test::VisitWithFailingWrite(screen, keys, slot, file, failing,
                                       [&](Console& console) { SettingsEditor(console, slot, path); });
  };
  test::ExpectEachFailedWriteToLeaveTheFileAsItWas(Bytes(settingsCase.file.begin(), settingsCase.file.end()),
                                           settingsCase.writes, visit);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, SettingsSaveFaults,
    ::testing::Values(SettingsCase{"FirstRun", "", "Q", {{0, kSettingsReservedLength}, {kGamePathOffset, kGamePathWidth}}},
                      SettingsCase{"LaterRun", std::string(100, 'r') + std::string(50, ' '), "QY",
                                   {{kGamePathOffset, kGamePathWidth}}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace vyk
