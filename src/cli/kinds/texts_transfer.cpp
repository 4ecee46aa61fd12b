#include "application/game_release.h"
#include "cli/commands/export_command.h"
#include "cli/kinds/data_transfer.h"
#include "cli/kinds/kind_transfers.h"
#include "cli/kinds/texts_json.h"
#include "cli/readied_game_files.h"
#include "save/game_file_names.h"

namespace vyk {

namespace {

// The image of a game program file when it passes its version gate. An
// export says that a file's texts are left out; an import that names them
// says so itself.
std::optional<ProgramImage> GatedImage(CommandCall& call, FileSlot& file, std::uint64_t release, bool exporting) {
  const std::optional<std::uint64_t> length = file.LengthChecked();
  if (!length) return std::nullopt;
  if (*length != release) {
    if (exporting) {
      call.games.Note(file.Path() + " is " + std::to_string(*length) + " bytes long, not the " +
                      std::to_string(release) + " of VORN 3.26a: its texts are left out");
    }
    return std::nullopt;
  }
  return ReadProgramImage(file);
}

// Both program files, which every command on texts needs.
struct TextFiles {
  FileSlot& program;
  FileSlot& overlay;
  GameTexts texts;
};

TextFiles ReadTexts(CommandCall& call, ReadiedGameFiles& game, bool exporting) {
  FileSlot& program = game.Named(kProgramFileName);
  FileSlot& overlay = game.Named(kOverlayFileName);
  GameTexts texts{GatedImage(call, program, kReleaseProgramLength, exporting),
                  GatedImage(call, overlay, kReleaseOverlayLength, exporting)};
  return TextFiles{program, overlay, std::move(texts)};
}

}  // namespace

Status ExportTextData(CommandCall& call, ReadiedGameFiles& game) {
  const TextFiles files = ReadTexts(call, game, true);
  if (!files.texts.program && !files.texts.overlay) {
    return Failure{"no texts to export"};
  }
  WriteTexts(files.texts, call.streams.out, call.Has(kLinesOption));
  return Succeeded();
}

Status ImportTextData(CommandCall& call, ReadiedGameFiles& game, ByteStream& input) {
  TextFiles files = ReadTexts(call, game, false);
  if (call.games.AnyFailed()) return CommandCall::Noted();
  TextsImport import(files.texts);
  ImportReport report;
  ReadInto(call, input, import, report);
  if (!report.Failed()) import.NoteChanges(report);
  return FinishImport(call, report, "part",
                      report.Failed() ? std::vector<FileRange>{} : import.Ranges(&files.program, &files.overlay));
}

}  // namespace vyk
