#pragma once

#include <cstddef>
#include <map>
#include <string>

#include "console/screen.h"
#include "editing/field_row.h"
#include "game_program/program_image.h"
#include "game_program/secret_code_pages.h"

namespace vyk {

// One visit of the secret code editor: the program's bytes with the visit's
// changes, and the page shown.
struct SecretCodeVisit {
  // What the visit read, and its copy as edited.
  ProgramImage loaded;
  ProgramImage image;
  int page = kHeaderPage;
  // Each text as the renderer left it when it was last shown, by the offset
  // of its first byte. The renderer drops a final ";" from what it shows and
  // the next drawing starts from what it left, so a text ending in ";;" shows
  // one ";" less at every drawing. The field's bytes keep every ";": they
  // hold what was read or typed, and that is what a save writes.
  std::map<std::size_t, std::string> shown{};

  const SecretCodePage& Page() const { return SecretCodePages()[static_cast<std::size_t>(page)]; }
  // After a change the field is shown afresh from its bytes.
  void Changed(const FieldRow& row) { shown.erase(ExtentOf(row.field).first); }
};

// The page of the visit, whole: frame, labels, values, purpose and keys. The
// cursor is left at row 11, column 1, where the keys' messages appear.
void DrawSecretCodeScreen(Screen& screen, SecretCodeVisit& visit);

}  // namespace vyk
