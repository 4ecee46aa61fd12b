/*
 * Asks the save question while the file's name leads to the opened file, to another file, to
 * nothing or to a directory, and checks what is told and which file gets the bytes. Keys are
 * scripted in advance, and a frame of the screen is kept for each wait for a key, so frame 0 is
 * the question and frame 1 the message after it. A second name for the opened file shows whether
 * that one was touched.
 */
#include "save/file_at_its_name.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "editing/save_question.h"
#include "support/interrupted_keyboard.h"
#include "support/scripted_keyboard.h"
#include "support/temp_dir.h"

namespace vyk {
namespace {

// A game file held in a slot, and a save question whose save writes "SAVED"
// at the start of it.
struct SaveRig {
  Screen screen;
  // Members are built in the order they are declared, so the screen must come before the keyboard
  // and both before the console.
  test::ScriptedKeyboard keyboard{screen};
  Console console{screen, keyboard};
  test::TempDir dir;
  FileSlot file;
  // Counts the calls of the save itself, so 0 means it was not even begun.
  int writes = 0;

  SaveRig() {
    dir.Write("MONSTER.DAT", "the file as opened");
    file = FileSlot::Open(dir.File("MONSTER.DAT"));
    // Kept under a second name, to see what the held file holds in the end.
    std::filesystem::create_hard_link(dir.File("MONSTER.DAT"), dir.File("HELD.DAT"));
  }
  bool Ask() { return Ask(console); }
  // Takes the console to ask on, so that a test can put another keyboard in front of the scripted
  // one.
  bool Ask(Console& asking) {
    return AskToSave(asking, {20, 1}, file, [&] {
      ++writes;
      return file.Write(0, "SAVED");
    });
  }
  // The rename puts a different file under the name, whether or not one is there. The slot's open
  // file lives on as HELD.DAT.
  void Replace(const std::string& bytes) {
    dir.Write("NEW.TMP", bytes);
    std::filesystem::rename(dir.File("NEW.TMP"), dir.File("MONSTER.DAT"));
  }
};

TEST(SaveIntoTheFileAtItsName, TheSameFileIsWrittenWithoutAWord) {
  SaveRig rig;
  rig.keyboard.Press('y');
  EXPECT_TRUE(rig.Ask());
  EXPECT_EQ(rig.keyboard.Remaining(), 0u);
  EXPECT_EQ(rig.keyboard.Frames().size(), 1u) << "only the question waited for a key";
  // The five letters replace "the f" and the rest stays, as the save writes at offset 0 without
  // cutting the file.
  EXPECT_EQ(rig.dir.Read("MONSTER.DAT"), "SAVEDile as opened");
}

TEST(SaveIntoTheFileAtItsName, AReplacedFileIsToldAndTheSaveGoesIntoTheNewOne) {
  SaveRig rig;
  rig.Replace("a backup put back");
  // The second key answers the message; the save goes on after it without asking again.
  rig.keyboard.Press('y').Press(' ');
  EXPECT_TRUE(rig.Ask());
  EXPECT_EQ(rig.keyboard.Remaining(), 0u);
  const Screen& message = rig.keyboard.Frames().at(1);
  EXPECT_EQ(message.Row(22), rig.file.Path() + " was replaced since it was opened.");
  EXPECT_EQ(message.Row(23), "The changes are saved into the file now there. Press a key.");
  EXPECT_EQ(rig.dir.Read("MONSTER.DAT"), "SAVEDkup put back");
  EXPECT_EQ(rig.dir.Read("HELD.DAT"), "the file as opened") << "the file no longer named is left alone";
}

TEST(SaveIntoTheFileAtItsName, AFileGoneIsToldNothingIsWrittenAndTheQuestionComesAgain) {
  SaveRig rig;
  std::filesystem::remove(rig.dir.File("MONSTER.DAT"));
  // The n is needed to get out: after the message the question returns, and a script without it
  // would run out of keys.
  rig.keyboard.Press('y').Press(' ').Press('n');
  EXPECT_FALSE(rig.Ask());
  EXPECT_EQ(rig.keyboard.Remaining(), 0u);
  const Screen& message = rig.keyboard.Frames().at(1);
  EXPECT_EQ(message.Row(22), rig.file.Path() + " is gone: nothing was written.");
  EXPECT_EQ(message.Row(23), "The changes are kept; put the file back to save them. Press a key.");
  EXPECT_EQ(rig.keyboard.Frames().at(2).Row(20), "Save (Y/n):") << "asked again";
  EXPECT_EQ(rig.writes, 0);
  EXPECT_FALSE(rig.dir.Exists("MONSTER.DAT")) << "not created";
  EXPECT_EQ(rig.dir.Read("HELD.DAT"), "the file as opened");
}

TEST(SaveIntoTheFileAtItsName, AFilePutBackBeforeTheNextTryIsSaved) {
  SaveRig rig;
  std::filesystem::remove(rig.dir.File("MONSTER.DAT"));
  rig.keyboard.Press('y').Press(' ');
  // The file put back is not the one opened, so this second yes brings the message about a
  // replaced file, and the space answers that.
  rig.keyboard.Press('y').Press(' ');
  // Key waits: the question, the message, then the question again.
  test::KeyboardWithInterruption keyboard(rig.keyboard, 2, [&] { rig.Replace("put back"); });
  Console console{rig.screen, keyboard};
  EXPECT_TRUE(rig.Ask(console));
  EXPECT_EQ(rig.keyboard.Remaining(), 0u);
  // The first yes found no file and did not get as far as the save.
  EXPECT_EQ(rig.writes, 1);
  EXPECT_EQ(rig.dir.Read("MONSTER.DAT"), "SAVEDack");
}

TEST(SaveIntoTheFileAtItsName, WhatCannotBeOpenedUnderTheNameIsToldAndNothingWritten) {
  SaveRig rig;
  std::filesystem::remove(rig.dir.File("MONSTER.DAT"));
  // A directory under the name exists but cannot be opened for writing, so the message gives the
  // system's reason instead of saying that the file is gone.
  std::filesystem::create_directory(rig.dir.File("MONSTER.DAT"));
  rig.keyboard.Press('y').Press(' ').Press('n');
  EXPECT_FALSE(rig.Ask());
  const Screen& message = rig.keyboard.Frames().at(1);
  EXPECT_EQ(message.Row(22), "Could not open " + rig.file.Path() + ": Is a directory");
  EXPECT_EQ(rig.writes, 0);
  EXPECT_EQ(rig.dir.Read("HELD.DAT"), "the file as opened");
}

}  // namespace
}  // namespace vyk
