#include "cli/data_command.h"

#include <functional>
#include <iostream>
#include <iterator>
#include <sstream>

#include "cli/game_directory.h"
#include "fields/game_file_journal.h"
#include "cli/json_schema.h"
#include "cli/monsters_json.h"
#include "cli/players_json.h"
#include "cli/texts_json.h"
#include "shell/game_release.h"

namespace vyk {

namespace {

struct Request {
  bool import = false;
  std::string what;  // players, monsters, texts
  std::string input;  // the file to import, "-" for standard input
  bool dryRun = false;
  std::optional<std::string> game;
};

constexpr std::string_view kUsage =
    "usage: vyk export players|monsters|texts [--game DIR]\n"
    "       vyk import players|monsters|texts FILE|- [--dry-run] [--game DIR]\n"
    "       vyk schema players|monsters|texts\n";

std::optional<Request> ParseRequest(std::span<const std::string> arguments, std::string& error) {
  Request request;
  request.import = arguments[0] == "import";
  std::vector<std::string> plain;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--game") {
      if (i + 1 == arguments.size()) {
        error = "--game needs a directory";
        return std::nullopt;
      }
      request.game = arguments[++i];
    } else if (argument.starts_with("--game=")) {
      request.game = argument.substr(7);
    } else if (argument == "--dry-run" && request.import) {
      request.dryRun = true;
    } else if (argument.starts_with("--")) {
      error = "unknown option " + argument;
      return std::nullopt;
    } else {
      plain.push_back(argument);
    }
  }
  const std::size_t wanted = request.import ? 2 : 1;
  if (plain.size() != wanted) {
    error = request.import ? "import needs what to import and a file (or - for standard input)"
                           : "export needs what to export";
    return std::nullopt;
  }
  request.what = plain[0];
  if (request.what != "players" && request.what != "monsters" && request.what != "texts") {
    error = "nothing called \"" + request.what + "\" to " + arguments[0] + " (players, monsters or texts)";
    return std::nullopt;
  }
  if (request.import) request.input = plain[1];
  return request;
}

// Tells the failures of a game file on `err`, so that none passes silently.
void ReportOn(FileSlot& slot, std::ostream& err, bool& failed) {
  slot.SetWriteFailureHandler([&err, &failed](const FileSlot& file, const std::string& reason) {
    err << "vyk: could not write " << file.Path() << ": " << reason << "\n";
    failed = true;
  });
  slot.SetReadFailureHandler([&err, &failed](const FileSlot& file, const std::string& reason) {
    err << "vyk: could not read " << file.Path() << ": " << reason << "\n";
    failed = true;
  });
}

class DataCommand {
 public:
  DataCommand(Request request, std::string directory, std::istream& in, std::ostream& out, std::ostream& err)
      : request_(std::move(request)), directory_(std::move(directory)), in_(in), out_(out), err_(err) {}

  int Run() {
    if (request_.import) {
      std::optional<Json> input = ReadInput();
      if (!input) return 1;
      input_ = std::move(*input);
    }
    if (request_.what == "players") return Players();
    if (request_.what == "texts") return Texts();
    return Monsters();
  }

 private:
  int Fail(const std::string& message) {
    err_ << "vyk: " << message << "\n";
    return 1;
  }

  // A game file that must exist; writable only for a real import.
  std::optional<FileSlot> OpenGameFile(std::string_view name) {
    const std::string path = directory_ + std::string(name);
    if (!IsRegularDosFile(path)) {
      Fail("no " + std::string(name) + " in " + directory_);
      return std::nullopt;
    }
    std::string why;
    FileSlot slot = request_.import && !request_.dryRun ? FileSlot::Open(path, &why) : FileSlot::OpenForReading(path, &why);
    if (!slot.IsOpen()) {
      Fail("cannot open " + path + ": " + why);
      return std::nullopt;
    }
    ReportOn(slot, err_, failed_);
    return slot;
  }

  std::optional<Json> ReadInput() {
    std::string text;
    if (request_.input == "-") {
      text.assign(std::istreambuf_iterator<char>(in_), std::istreambuf_iterator<char>());
    } else {
      std::string why;
      FileSlot file = FileSlot::OpenForReading(request_.input, &why);
      if (!file.IsOpen()) {
        Fail("cannot open " + request_.input + ": " + why);
        return std::nullopt;
      }
      ReportOn(file, err_, failed_);
      const std::optional<std::uint64_t> length = file.LengthChecked();
      const std::optional<Bytes> bytes = length ? file.ReadChecked(0, static_cast<std::size_t>(*length)) : std::nullopt;
      if (!bytes) return std::nullopt;
      text.assign(bytes->begin(), bytes->end());
    }
    try {
      return Json::parse(text);
    } catch (const Json::parse_error& error) {
      Fail(InputName() + ": " + PlaceOf(text, error.byte) + ": not valid JSON (" + Reason(error) + ")");
      Fail("nothing was written");
      return std::nullopt;
    }
  }

  std::string InputName() const { return request_.input == "-" ? "standard input" : request_.input; }

  // "line 3, column 7" of the byte the parser stopped at (counted from 1).
  static std::string PlaceOf(const std::string& text, std::size_t byte) {
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
      if (text[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
  }

  static std::string Reason(const Json::parse_error& error) {
    // The library's message, without its own "[json.exception...] parse error at ...:" prefix.
    const std::string message = error.what();
    const std::size_t colon = message.find(": ", message.find("parse error"));
    return colon == std::string::npos ? message : message.substr(colon + 2);
  }

  // Fields that the file changed between the load and the save, which the
  // import wrote over.
  void NoteOverwritten(std::span<const OverwrittenField> overwritten, std::string_view recordWord) {
    if (overwritten.empty()) return;
    err_ << "vyk: saved over a change in the file: " << OverwrittenFieldsText(overwritten, recordWord) << "\n";
  }

  // Errors, or the changes and (unless a dry run) the write; the status.
  int Finish(const ImportReport& report, const std::function<bool()>& write) {
    if (!report.errors.empty()) {
      for (const std::string& error : report.errors) err_ << "vyk: " << InputName() << ": " << error << "\n";
      err_ << "vyk: nothing was written\n";
      return 1;
    }
    if (request_.dryRun) {
      for (const std::string& change : report.changes) out_ << change << "\n";
      if (report.changes.empty()) out_ << "no changes\n";
      return 0;
    }
    if (report.changes.empty()) return 0;
    return write() && !failed_ ? 0 : 1;
  }

  int Players() {
    std::optional<FileSlot> file = OpenGameFile("PLAYER.DAT");
    if (!file) return 1;
    std::optional<PlayerTable> table = LoadPlayerTable(*file);
    if (!table) return 1;
    if (!request_.import) {
      out_ << ExportPlayers(*table).dump(2) << "\n";
      return 0;
    }
    const ImportReport report = ImportPlayers(*table, input_);
    std::vector<OverwrittenField> overwritten;
    const int status = Finish(report, [&] { return SavePlayerTable(*table, *file, &overwritten); });
    NoteOverwritten(overwritten, "account");
    return status;
  }

  int Monsters() {
    std::optional<FileSlot> file = OpenGameFile("VENEMY.DAT");
    if (!file) return 1;
    std::optional<MonsterTable> table = LoadMonsterTable(*file);
    if (!table) return 1;
    if (!request_.import) {
      out_ << ExportMonsters(*table).dump(2) << "\n";
      return 0;
    }
    const ImportReport report = ImportMonsters(*table, input_);
    std::vector<OverwrittenField> overwritten;
    const int status = Finish(report, [&] { return SaveMonsterTable(*table, *file, &overwritten); });
    NoteOverwritten(overwritten, "record");
    return status;
  }

  // The image of a game program file when it passes its version gate.
  std::optional<ProgramImage> GatedImage(std::optional<FileSlot>& file, std::string_view name, std::uint64_t release) {
    file = OpenGameFile(name);
    if (!file) return std::nullopt;
    const std::optional<std::uint64_t> length = file->LengthChecked();
    if (!length) return std::nullopt;
    if (*length != release) {
      // An import that names the file's texts says so itself.
      if (!request_.import) {
        err_ << "vyk: " << file->Path() << " is " << *length << " bytes long, not the " << release
             << " of VORN 3.26a: its texts are left out\n";
      }
      return std::nullopt;
    }
    return ReadProgramImage(*file);
  }

  int Texts() {
    std::optional<FileSlot> programFile;
    std::optional<FileSlot> overlayFile;
    GameTexts texts{GatedImage(programFile, "VORN.EXE", kReleaseProgramLength),
                    GatedImage(overlayFile, "VORN.OVR", kReleaseOverlayLength)};
    if (failed_) return 1;
    if (!request_.import) {
      if (!texts.program && !texts.overlay) return Fail("no texts to export");
      out_ << ExportTexts(texts).dump(2) << "\n";
      return 0;
    }
    const GameTexts before = texts;
    const ImportReport report = ImportTexts(texts, input_);
    return Finish(report, [&] {
      // One save over both files: both change or neither.
      std::vector<FieldExtent> programExtents;
      std::vector<FieldExtent> overlayExtents;
      std::vector<ProgramBytes> files;
      if (texts.program) {
        programExtents = ChangedProgramExtents(*before.program, *texts.program);
        files.push_back({&*programFile, *texts.program, programExtents});
      }
      if (texts.overlay) {
        overlayExtents = ChangedOverlayExtents(*before.overlay, *texts.overlay);
        files.push_back({&*overlayFile, *texts.overlay, overlayExtents});
      }
      return WriteProgramBytes(files);
    });
  }

  Request request_;
  std::string directory_;
  std::istream& in_;
  std::ostream& out_;
  std::ostream& err_;
  Json input_;
  bool failed_ = false;
};

}  // namespace

bool IsDataCommand(std::string_view first) { return first == "export" || first == "import" || first == "schema"; }

int RunDataCommand(std::span<const std::string> arguments, std::istream& in, std::ostream& out, std::ostream& err) {
  if (arguments[0] == "schema") {
    const std::optional<std::string> schema = arguments.size() == 2 ? JsonSchemaText(arguments[1]) : std::nullopt;
    if (!schema) {
      err << "vyk: schema needs what to describe (players, monsters or texts)\n" << kUsage;
      return 1;
    }
    out << *schema << "\n";
    return 0;
  }
  std::string error;
  std::optional<Request> request = ParseRequest(arguments, error);
  if (!request) {
    err << "vyk: " << error << "\n" << kUsage;
    return 1;
  }
  std::optional<std::string> directory = GameDirectory(request->game, error);
  if (!directory) {
    err << "vyk: " << error << "\n";
    return 1;
  }
  for (const std::string& line : RollBackInterruptedSaves(*directory)) err << "vyk: " << line << "\n";
  return DataCommand(std::move(*request), std::move(*directory), in, out, err).Run();
}

}  // namespace vyk
