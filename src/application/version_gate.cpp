/*
 * Compares a game file's length with the one release the editors know, and holds the text shown to
 * the user when it differs.
 */
#include "application/version_gate.h"

#include <array>
#include <string_view>

#include "application/game_release.h"
#include "console/colours.h"

namespace vyk {

namespace {

constexpr std::array<std::string_view, 6> kVersionMessage = {
    "Sorry, but this function only works in VORN 3.26a.",
    "Call and get it, or, if you have a new version of",
    "VORN, then there is probably a new version of VYK",
    "that knows it. See the README of the VYK project",
    "for where to get the newest version of this",
    "editor.",
};

}  // namespace

bool PassesVersionGate(VersionGate gate, const FileSlot& programFile, const FileSlot& overlayFile) {
  switch (gate) {
    // The match is exact: a file one byte longer or shorter closes the gate.
    case VersionGate::kProgramFile: return programFile.Length() == kReleaseProgramLength;
    case VersionGate::kOverlayFile: return overlayFile.Length() == kReleaseOverlayLength;
    case VersionGate::kNone: break;
  }
  // Reached for kNone, as the other two gates return above.
  return true;
}

void ShowVersionMessage(Console& console) {
  Screen& screen = console.screen;
  screen.SetColour(kDarkGrey);
  screen.MoveToRow(10);
  for (std::string_view line : kVersionMessage) {
    // Set again for every line, so that the whole text keeps its left edge at column 16.
    screen.MoveToColumn(16);
    screen.PrintLine(line);
  }
  console.keyboard.WaitKey();
}

}  // namespace vyk
