#pragma once

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli/command_line.h"
#include "cli/command_table.h"
#include "support/temp_dir.h"
#include "sample_game/sample_game.h"

namespace vyk {

// The sample game in a fresh directory, and the commands run on it in-process.
struct CliRig {
  test::TempDir dir;
  std::string game = dir.File("game/");
  std::string out;
  std::string err;
  // As the program runs them: copies into BACKUP/ and lines into VYK.LOG of
  // the current directory.
  bool asTheProgram = false;

  CliRig() { EXPECT_TRUE(sample::WriteSampleGame(dir.Path())); }

  int Run(std::vector<std::string> arguments, const std::string& input = {}) {
    arguments.push_back("--game");
    arguments.push_back(game);
    return RunPlain(arguments, input);
  }

  // Without --game.
  int RunPlain(const std::vector<std::string>& arguments, const std::string& input = {}) {
    std::istringstream in(input);
    std::ostringstream outStream;
    std::ostringstream errStream;
    const int status = RunCommandLine(arguments, in, outStream, errStream, asTheProgram);
    out = outStream.str();
    err = errStream.str();
    return status;
  }

  // Joins the files in a fixed order, so comparing two results shows a change in any of the four.
  std::string GameFiles() const {
    std::string all;
    for (const char* name : {"PLAYER.DAT", "VENEMY.DAT", "VORN.EXE", "VORN.OVR"}) all += dir.Read(std::string("game/") + name);
    return all;
  }
};

}  // namespace vyk
