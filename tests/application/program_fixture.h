#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "console/console.h"
#include "application/startup.h"
#include "support/scripted_keyboard.h"
#include "support/temp_dir.h"
#include "sample_game/sample_game.h"

namespace vyk::test {

// The whole program, run in-process in a directory of its own.
class ProgramTest : public ::testing::Test {
 protected:
  // The sample game's files in `directory` under the test's directory.
  void WriteGame(const std::string& directory = "game/") {
    std::filesystem::create_directories(dir.File(directory));
    ASSERT_TRUE(sample::WriteSampleGameFiles(dir.File(directory)));
  }
  void WriteSettings(const std::string& gamePath) { dir.Write("VYK.CFG", sample::SampleSettingsFile(gamePath)); }
  // Makes a file one byte shorter or longer.
  void ChangeLength(const std::string& name, int delta) {
    const auto length = std::filesystem::file_size(dir.File(name));
    std::filesystem::resize_file(dir.File(name), static_cast<std::uintmax_t>(static_cast<long long>(length) + delta));
  }
  // A stand-in for Export.exe or Import.exe that records its arguments.
  void WriteStandIn(const std::string& name) {
    dir.Write(name, "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > " + name + ".ran\n");
    ::chmod(dir.File(name).c_str(), 0755);
  }

  // Every directory and file under the test's directory open to all users,
  // so that a test can run as an unprivileged user.
  void OpenToEveryone() {
    namespace fs = std::filesystem;
    fs::permissions(dir.Path(), fs::perms::all);
    for (const auto& entry : fs::recursive_directory_iterator(dir.Path())) {
      fs::permissions(entry.path(), entry.is_directory() ? fs::perms::all
                                                          : fs::perms::owner_read | fs::perms::owner_write |
                                                                fs::perms::group_read | fs::perms::group_write |
                                                                fs::perms::others_read | fs::perms::others_write);
    }
  }

  void Run() {
    try {
      exitStatus = RunProgram(console, nullptr);
    } catch (const ScriptExhausted& exhausted) {
      FAIL() << exhausted.what();
    }
    EXPECT_EQ(keys.Remaining(), 0u) << "the program ended before the script did";
  }

  const Screen& Frame(std::size_t index) const { return keys.Frames().at(index); }

  TempDir dir;
  ScopedCurrentDirectory inDir{dir.Path()};
  Screen screen;
  ScriptedKeyboard keys{screen};
  Console console{screen, keys};
  int exitStatus = -1;
};

}  // namespace vyk::test
