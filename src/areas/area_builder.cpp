/*
 * Runs the area builder as a loop that looks each key up in a table and calls the command found
 * there. The commands share one Builder, which holds the area table, the page shown and the
 * background screen for a single visit. A command typically asks through Prompt, checks the
 * answer, and then either changes the table or turns the answer down through Refuse, which ends in
 * a full Draw. Changes stay in memory until Save rebuilds the areas into a file, so leaving with
 * Esc drops what was not saved.
 */
#include "areas/area_builder.h"

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "areas/area_file.h"
#include "areas/area_lines.h"
#include "areas/area_list.h"
#include "areas/area_rebuild.h"
#include "areas/area_table.h"
#include "areas/builder_screen.h"
#include "areas/rebuild_checks.h"
#include "console/art/ansi_conversion.h"
#include "console/art/screen_files.h"
#include "console/blanks.h"
#include "console/colour_text.h"
#include "console/colours.h"
#include "console/number_entry.h"
#include "editing/failure_message.h"
#include "platform/files/file_slot.h"
#include "platform/files/replacing_file.h"
#include "platform/files/same_file.h"
#include "platform/files/temporary_files.h"

namespace vyk {

namespace {

constexpr int kPromptColour = kWhite;
constexpr int kMessageColour = kDarkGrey;
constexpr int kNotFoundColour = kWhite;

constexpr std::string_view kFileNotFound = "File Not Found!";
constexpr std::string_view kSameAsDataFile = "File cannot be same as Datafile!";
constexpr std::string_view kOverwriteQuestion = "File Already Exists! Overwrite (Y/n)";
constexpr std::string_view kInvalidArea = "Invalid Area!";
constexpr std::string_view kTooManyAreas = "Too many areas: at most 100.";

// The state of one visit, created by AreaBuilder and passed by reference to each command. The page
// counts from 1, and screenFile holds the screen to draw, not a file name.
struct Builder {
  Console& console;
  ConsoleDevice& device;
  std::string screenFile;
  AreaTable table{};
  int page = 1;

  Screen& screen() { return console.screen; }
};

void Draw(Builder& builder) {
  // The background goes first, because the notice line and the area list are drawn on top of it.
  ShowScreenFile(builder.device, builder.screenFile);
  PrintNoticeLine(builder.screen(), kNoticeRow, kNoticeColumn);
  builder.screen().MoveTo(1, 1);
  DrawAreaList(builder.screen(), builder.table, builder.page);
}

// The label and " : " in bright white on row 11, the typing behind it, then
// the row's dots in dark grey.
std::string Prompt(Builder& builder, std::string_view label) {
  Screen& screen = builder.screen();
  screen.MoveTo(kBuilderPromptRow, kBuilderPromptColumn);
  screen.SetColour(kPromptColour);
  screen.Print(std::string(label) + " : ");
  std::string typed = ReadLineWithEcho(screen, builder.console.keyboard);
  screen.MoveTo(kBuilderPromptRow, kBuilderPromptColumn);
  // This colour stays set after the return. Messages refused with colour -1 rely on it.
  screen.SetColour(kMessageColour);
  screen.PrintLine(std::string(kBuilderDotLineLength, '.'));
  return typed;
}

void PrintMessage(Builder& builder, std::string_view message) {
  Screen& screen = builder.screen();
  screen.MoveTo(kBuilderPromptRow, kBuilderPromptColumn);
  screen.PrintLine(message);
}

// A message over the prompt's row, a key, and the whole screen drawn again.
void Refuse(Builder& builder, std::string_view message, int colour, bool beep) {
  if (beep) builder.screen().Beep();
  // A negative colour means that the current one is kept.
  if (colour >= 0) builder.screen().SetColour(colour);
  PrintMessage(builder, message);
  builder.console.keyboard.WaitKey();
  Draw(builder);
}

void RefuseNotFound(Builder& builder) { Refuse(builder, kFileNotFound, kNotFoundColour, true); }
void RefuseTooMany(Builder& builder) { Refuse(builder, kTooManyAreas, kNotFoundColour, true); }
// In the dark grey the prompt left.
void RefuseInvalidArea(Builder& builder) { Refuse(builder, kInvalidArea, -1, true); }

// An area number as typed: the number at the start, rounded half to even.
long long AreaNumberOf(std::string_view typed) { return RoundedNumberAtStart(typed, -1, kMostAreas + 1); }

void Load(Builder& builder) {
  const std::string name = Prompt(builder, "File Name");
  if (name.empty()) return Draw(builder);
  if (!IsFilePresent(name)) return RefuseNotFound(builder);
  // Only kLoaded goes on. After the other two outcomes the table is unchanged, so the redraw shows
  // the areas that were there before.
  switch (LoadAreaNames(builder.table, name)) {
    case LoadOutcome::kNotFound: return RefuseNotFound(builder);
    case LoadOutcome::kTooManyAreas: return RefuseTooMany(builder);
    case LoadOutcome::kLoaded: break;
  }
  // The page left from the old list may lie beyond the end of the new one.
  builder.page = 1;
  // The list alone is enough here, since Prompt has already put the dots back on its row.
  DrawAreaList(builder.screen(), builder.table, builder.page);
}

// Serves both the check made before a rebuild and a rebuild that failed. The message covers part
// of the screen, hence the full redraw.
void RefuseWrite(Builder& builder, const std::string& file, const std::string& reason) {
  ShowFailureMessage(builder.console, "Could not write " + file + ": " + reason,
                     "Nothing was written; the file is as it was. Press a key.");
  Draw(builder);
}

void Save(Builder& builder) {
  const std::string name = Prompt(builder, "Save File Name");
  if (DenoteSameFile(name, builder.table.dataFileName)) return Refuse(builder, kSameAsDataFile, -1, true);
  if (name.empty()) return Draw(builder);
  // Checked before the overwrite question, so that the user is not asked about a rebuild that
  // lacks one of its sources.
  if (MissingAreaSource(builder.table)) return RefuseNotFound(builder);
  // Refused before the question, which it would only make pointless.
  if (const std::string why = WhyNotReplaceable(name); !why.empty()) return RefuseWrite(builder, ResolveTypedName(name), why);
  if (HoldsSomething(name)) {
    PrintMessage(builder, kOverwriteQuestion);
    // Any key but N agrees to overwrite, as the capital Y in the question suggests.
    if (UpperKey(builder.console.keyboard.WaitKey()) == 'N') return Draw(builder);
  }
  const RebuildOutcome outcome = RebuildAreaFile(builder.table, name);
  switch (outcome.kind) {
    case RebuildOutcome::Kind::kWritten: return;
    case RebuildOutcome::Kind::kSourceNotFound: return RefuseNotFound(builder);
    case RebuildOutcome::Kind::kWriteFailed: return RefuseWrite(builder, outcome.file, outcome.reason);
    // Only a rebuild of a data file as it is finds these; the table is checked.
    case RebuildOutcome::Kind::kTooManyAreas: return RefuseTooMany(builder);
    case RebuildOutcome::Kind::kNoSuchArea: return RefuseInvalidArea(builder);
  }
}

void Add(Builder& builder) {
  const std::string name = Prompt(builder, "Name of Area");
  // A name of blanks alone would be written as the end line.
  if (WithoutSurroundingBlanks(name).empty()) return Draw(builder);
  if (!AddArea(builder.table, name)) return RefuseTooMany(builder);
  // The page does not change, so an area added to another page comes into view only when Space
  // reaches it.
  DrawAreaList(builder.screen(), builder.table, builder.page);
}

void Replace(Builder& builder) {
  const std::string name = Prompt(builder, "File Name");
  if (name.empty()) return Draw(builder);
  // Checked before the area is asked for, so a mistyped file name costs only one question.
  if (!IsFilePresent(name)) return RefuseNotFound(builder);
  const long long area = AreaNumberOf(Prompt(builder, "Area"));
  if (!IsAreaNumber(area)) return RefuseInvalidArea(builder);
  // Only the name is stored here; the file's text is read later, when the area is viewed or
  // rebuilt. The range check above must come first, because it keeps the narrowing to int from
  // changing the number.
  SetReplacement(builder.table, static_cast<int>(area), name);
}

void View(Builder& builder) {
  const std::string typed = Prompt(builder, "Data Area");
  if (typed.empty()) return Draw(builder);
  const long long area = AreaNumberOf(typed);
  if (!IsAreaNumber(area)) return RefuseInvalidArea(builder);
  std::optional<AreaText> text = AreaText::Open(builder.table, static_cast<int>(area));
  if (!text) return RefuseNotFound(builder);
  // Text from the data file starts on a cleared screen, while a replacement file's text is written
  // over what is there.
  if (!text->FromReplacement()) builder.screen().Clear();
  while (const std::optional<std::string_view> line = text->NextLine()) {
    // The line is a view that the next NextLine call invalidates, so it is converted and written
    // before another is asked for. It goes to the device as ANSI text rather than through the
    // Screen's print calls.
    builder.device.Write(ColourCodesToAnsi(*line));
    builder.device.Write(kAreaLineEnd);
  }
  builder.console.keyboard.WaitKey();
  // The text has overwritten the builder's screen, so all of it is drawn again.
  Draw(builder);
}


void NextPage(Builder& builder) {
  // Steps forward and wraps: on the last page the remainder is 0, which gives page 1 again.
  builder.page = builder.page % kAreaPages + 1;
  DrawAreaList(builder.screen(), builder.table, builder.page);
}

// The builder's keys, in the order its own screen lists them; Esc, without a
// command, goes back to the menu.
struct BuilderKey {
  // Letters must be given in upper case, because the typed key is folded with UpperKey before it
  // is compared.
  Key key;
  ArtKey listed;
  void (*command)(Builder&);
};

// This one table drives both the key loop and the list of keys on the screen, so a key added here
// appears in both. The array size has to grow with it.
constexpr std::array<BuilderKey, 7> kBuilderKeys = {{
    {'L', {"L", "Load an area data file"}, Load},
    {'I', {"I", "Give an area a replacement file"}, Replace},
    {'A', {"A", "Add an area"}, Add},
    {'V', {"V", "View an area's text"}, View},
    {'S', {"S", "Save: rebuild into a new file"}, Save},
    {' ', {"Space", "Next page of areas"}, NextPage},
    {kKeyEscape, {"Esc", "Back to the menu"}, nullptr},
}};

}  // namespace

std::vector<ArtKey> BuilderKeysAsListed() {
  std::vector<ArtKey> keys;
  for (const BuilderKey& entry : kBuilderKeys) keys.push_back(entry.listed);
  return keys;
}

void AreaBuilder(Console& console, ConsoleDevice& device) {
  RemoveLeftoverTemporaryFiles("");
  // The table and the page take their defaults, so each visit starts with no areas loaded and on
  // page 1.
  Builder builder{console, device, LoadScreenFile(kBuilderScreenFile)};
  // A sysop's own screen always wins; without one, VYK shows its own.
  if (builder.screenFile.empty()) builder.screenFile = OwnBuilderScreen();
  Draw(builder);
  for (;;) {
    const Key key = UpperKey(console.keyboard.WaitKey());
    for (const BuilderKey& entry : kBuilderKeys) {
      if (entry.key != key) continue;
      // An entry without a command ends the visit; this is the only way out of the loop.
      if (!entry.command) return;
      entry.command(builder);
      // Leaves only the search through the table; the outer loop then waits for the next key. A
      // key that is not in the table does nothing.
      break;
    }
  }
}

}  // namespace vyk
