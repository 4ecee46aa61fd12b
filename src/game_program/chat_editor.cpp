/*
 * Runs one visit to the chat texts as a loop: draw, wait for a key, act. The file's bytes are held
 * twice: `loaded` stays as read, while the image in ChatVisit takes the edits, and the save, the V
 * list and the open visit all compare the two. Header and Indenture depend on each other, so
 * ChatVisit also tracks how many Header characters count, and drawing and saving take their rows
 * from Rows() rather than ChatRows().
 */
#include "game_program/chat_editor.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "console/colour_text.h"
#include "console/line_entry.h"
#include "editing/editor_frame.h"
#include "editing/editor_table_load.h"
#include "game_program/patch_fields.h"
#include "game_program/patch_positions.h"
#include "game_program/program_texts.h"

namespace vyk {

namespace {

constexpr int kSecondRuleRow = 12;
constexpr SaveQuestion kSaveQuestion{15, 3};
constexpr std::string_view kQuitLine = "  `2(`5Q`2)uit & Save";
constexpr std::size_t kHeaderWidth = 2;

// These index ChatRows, so they must keep the order of its initialiser; kRowCount stays last
// because it sizes the arrays.
enum Row : std::size_t { kBeginChat, kExitChat, kIndenture, kHeader, kRowCount };

FieldRow ChatRow(const Field& field) { return TextRowOf(ProgramEditor::kChat, field).screen; }

// In the order they are drawn and written.
const std::array<FieldRow, kRowCount>& ChatRows() {
  static const std::array<FieldRow, kRowCount> rows = {
      ChatRow(chat_texts::BeginChat),
      ChatRow(chat_texts::ExitChat),
      ChatRow(chat_texts::Indenture),
      ChatRow(chat_texts::Header),
  };
  return rows;
}

struct ChatVisit {
  ProgramImage image;
  // The Indenture text, for the whole visit: the stored byte as a character
  // until the first I.
  std::array<std::string, 1> indentureText;
  // How many of the Header's characters are held, shown and written.
  std::size_t headerLength = kHeaderWidth;

  std::size_t Indenture() const {
    return static_cast<std::size_t>(IntegerValue(image, ChatRows()[kIndenture].field));
  }
  FixedTextField HeaderField() const { return std::get<FixedTextField>(ChatRows()[kHeader].field); }
  // Shorter than the Header's two bytes once Indenture was lowered; a save then leaves the bytes
  // behind it alone.
  FixedTextField HeldHeader() const { return {HeaderField().offset, headerLength}; }
  // The rows with the Header as held.
  std::array<FieldRow, kRowCount> Rows() const {
    std::array<FieldRow, kRowCount> rows = ChatRows();
    rows[kHeader].field = HeldHeader();
    return rows;
  }
};

void DrawChatScreen(Screen& screen, const ChatVisit& visit) {
  DrawEditorFrame(screen, kSecondRuleRow);
  DrawFieldRows(screen, visit.Rows(), visit.image, ValueEnd::kAsRendered);
  RenderColourText(screen, kQuitLine);
}

void ChangeIndenture(Console& console, ChatVisit& visit) {
  ChangeField(console, ChatRows()[kIndenture], visit.image, visit.indentureText);
  // This only shrinks: from 2, typing 1 and then 2 leaves one character held, until H sets it back
  // to 2.
  visit.headerLength = std::min(visit.headerLength, visit.Indenture());
}

// The answer starts from the Header as held; the game uses only the first
// Indenture characters of it, and the rest of the two become blanks.
void ChangeHeader(Console& console, ChatVisit& visit) {
  std::string answer = ReadFixedText(visit.image, visit.HeldHeader());
  LineEntry(console, answer,
            {.name = FieldNameOf(ChatRows()[kHeader]), .width = std::min(visit.Indenture(), kHeaderWidth),
             .takes = "no character of it is used while Indenture is 0", .recalled = answer,
             .recalledIs = "the stored text"});
  const std::string used = answer.substr(0, std::min(answer.size(), visit.Indenture()));
  // Both bytes are written whatever Indenture is: with Indenture 1, "AB" is stored as "A" and a
  // blank. The held length goes back to 2 so that the blank is saved too.
  WriteFixedText(visit.image, visit.HeaderField(), FitToWidth(used, kHeaderWidth));
  visit.headerLength = kHeaderWidth;
}

}  // namespace

void ChatEditor(Console& console, FileSlot& programFile, const std::function<void()>& openSettings) {
  Result<ProgramImage> image = LoadForEditor(console, programFile, ReadProgramImage);
  if (!image) return;
  // Copied before the image is moved into the visit; `*image` must not be relied on after that.
  const ProgramImage loaded = *image;
  ChatVisit visit{std::move(*image), {}, kHeaderWidth};
  visit.indentureText[0].assign(1, static_cast<char>(visit.Indenture()));
  // Declared after what the lambda refers to, so it is destroyed before them.
  const OpenVisit unsaved([&] { return UnsavedTextsOf(ProgramEditor::kChat, loaded, visit.image); });
  while (true) {
    DrawChatScreen(console.screen, visit);
    const Key key = UpperKey(console.keyboard.WaitKey());
    if (key == 'Q') {
      SaveProgramFields(console, ProgramEditor::kChat, programFile, kSaveQuestion, loaded, visit.image, visit.Rows());
      return;
    }
    if (key == 'V') {
      ShowUnsavedChanges(console, UnsavedTextsOf(ProgramEditor::kChat, loaded, visit.image));
    } else if (key == 'C') {
      openSettings();
    } else if (key == 'I') {
      ChangeIndenture(console, visit);
    } else if (key == 'H') {
      ChangeHeader(console, visit);
    } else if (const FieldRow* row = FindFieldRow(ChatRows(), key)) {
      ChangeField(console, *row, visit.image, {});
    }
  }
}

}  // namespace vyk
