/*
 * Turns the arguments of export and import into a DataRequest, then runs it through a DataCommand,
 * which opens the game files, moves JSON between them and the streams, and ends in an exit status.
 * An import gathers its changes and errors in an ImportReport while the input is read; Finish then
 * decides between refusing, listing and writing, so an error in the input leaves the game files
 * untouched. Failures inside a FileSlot come back through handlers that set failed_.
 * RunCommandLine picks the command from the first argument and turns exceptions into a message and
 * a failure status.
 */
#include "cli/data_command.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <functional>
#include <iostream>
#include <new>
#include <optional>
#include <variant>

#include "cli/byte_stream.h"
#include "cli/command_arguments.h"
#include "cli/command_messages.h"
#include "cli/game_directory.h"
#include "cli/json_records.h"
#include "cli/monsters_json.h"
#include "cli/players_json.h"
#include "cli/texts_json.h"
#include "fields/game_file_writer.h"
#include "fields/ordered_save.h"
#include "platform/memory_budget.h"
#include "shell/game_release.h"
#include "version.h"

namespace vyk {

namespace {

// What one export or import was asked to do. kind is never null in a request that ParseDataRequest
// hands out, and input stays empty for an export.
struct DataRequest {
  const DataKind* kind = nullptr;
  std::string input;  // the file to import, "-" for standard input
  bool dryRun = false;
  bool quiet = false;
  bool lines = false;
  std::string directory;
};

constexpr OptionSpec kExportOptions[] = {{"lines", 0, false}, {"game", 'g', true}};
constexpr OptionSpec kImportOptions[] = {
    // --no-backup is taken by main, which makes the copies; it is known here
    // too, so that it may stand anywhere.
    {"dry-run", 'n', false}, {"quiet", 'q', false}, {"no-backup", 0, false}, {"game", 'g', true}};

int UsageError(CommandStreams& streams, std::string_view command, const std::string& error) {
  SayError(streams.err, error);
  streams.err << "Try 'vyk " << command << " --help'.\n";
  return kUsageError;
}

// The request, or the exit status of a command line that asks for none.
std::variant<DataRequest, int> ParseDataRequest(std::string_view command, std::span<const std::string> arguments,
                                                CommandStreams& streams) {
  const bool import = command == "import";
  std::string error;
  // The call stands in both arms because the tables differ in length: choosing between the arrays
  // themselves would leave a bare pointer with no length.
  const std::optional<CommandArguments> parsed =
      import ? ParseCommandArguments(arguments, kImportOptions, error) : ParseCommandArguments(arguments, kExportOptions, error);
  if (!parsed) return UsageError(streams, command, error);
  // Help comes before the operand checks, so that 'vyk import --help' is answered though it names
  // no kind and no file.
  if (parsed->Has("help")) {
    streams.out << CommandHelp(*FindCommand(command));
    return StandardOutputWritten(streams.out, streams.err) ? 0 : kFailed;
  }
  const std::size_t wanted = import ? 2 : 1;
  if (parsed->operands.size() != wanted) {
    return UsageError(streams, command,
                      import ? "import needs what to import and a file (or - for standard input)"
                             : "export needs what to export");
  }
  DataRequest request;
  request.kind = FindDataKind(parsed->operands[0]);
  if (!request.kind || !(import ? request.kind->imports : request.kind->exports)) {
    return UsageError(streams, command,
                      "nothing called \"" + parsed->operands[0] + "\" to " + std::string(command) + " (" +
                          KindNames(import ? &DataKind::imports : &DataKind::exports) + ")");
  }
  if (import) request.input = parsed->operands[1];
  request.dryRun = parsed->Has("dry-run");
  request.quiet = parsed->Has("quiet");
  request.lines = parsed->Has("lines");
  // Having no game directory is a plain failure, not a usage error, so no hint about --help
  // follows. What PrepareGameDirectory returns is told but does not stop the command.
  std::optional<std::string> directory = GameDirectory(parsed->Value("game"), error);
  if (!directory) {
    SayError(streams.err, error);
    return kFailed;
  }
  for (const std::string& line : PrepareGameDirectory(*directory)) SayError(streams.err, line);
  request.directory = std::move(*directory);
  return request;
}

// A named pipe or a character device as the input, such as the /dev/fd/63
// of a shell's process substitution: read as it comes.
bool IsPipe(const std::string& path) {
  // stat follows links, so a /dev/fd entry is judged by what it points to. A path that cannot be
  // examined gives false; Import then tries it as an ordinary file and reports why it does not
  // open.
  struct stat status {};
  return path != "-" && ::stat(path.c_str(), &status) == 0 && (S_ISFIFO(status.st_mode) || S_ISCHR(status.st_mode));
}

// Owns the descriptor for as long as the input is read. fd is -1 when the open failed, which the
// caller must check. Copying is barred because two owners would close the same descriptor twice.
struct PipeInput {
  explicit PipeInput(const std::string& path) : fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
  ~PipeInput() {
    if (fd >= 0) ::close(fd);
  }
  PipeInput(const PipeInput&) = delete;
  PipeInput& operator=(const PipeInput&) = delete;
  int fd;
};

// Carries out one request. The handlers it puts on game files hold its address, so it must stay in
// place while a slot is open.
class DataCommand {
 public:
  DataCommand(DataRequest request, CommandStreams& streams, bool import)
      : request_(std::move(request)), streams_(streams), import_(import) {}

  int Export() {
    // A kind other than players and monsters is taken as texts, here and in Import, so a new kind
    // needs a branch in both.
    if (request_.kind->name == "players") return ExportPlayerFile();
    if (request_.kind->name == "monsters") return ExportMonsterFile();
    return ExportTextFiles();
  }

  int Import() {
    // Both owners are declared before the stream that reads through them, and so outlive it:
    // locals are destroyed in reverse order. At most one is filled, and neither for standard
    // input.
    std::optional<FileSlot> inputFile;
    std::optional<PipeInput> pipe;
    if (IsPipe(request_.input)) {
      pipe.emplace(request_.input);
      if (pipe->fd < 0) return Fail("cannot open " + request_.input + ": " + std::strerror(errno));
    } else if (request_.input != "-") {
      std::string why;
      inputFile = FileSlot::OpenForReading(request_.input, &why);
      if (!inputFile->IsOpen()) return Fail("cannot open " + request_.input + ": " + why);
    }
    ByteStream input = pipe        ? ByteStream::OfDescriptor(pipe->fd)
                       : inputFile ? ByteStream::OfFile(*inputFile)
                                   : ByteStream::OfStream(streams_.in);
    if (request_.kind->name == "players") return ImportPlayerFile(input);
    if (request_.kind->name == "monsters") return ImportMonsterFile(input);
    return ImportTextFiles(input);
  }

 private:
  int Fail(const std::string& message) {
    SayError(streams_.err, message);
    return kFailed;
  }

  bool Writes() const { return import_ && !request_.dryRun; }

  // Tells the failures of a game file, so that none passes silently.
  void ReportOn(FileSlot& slot) {
    slot.SetWriteFailureHandler([this](const FileSlot& file, const std::string& reason) {
      SayError(streams_.err, "could not write " + file.Path() + ": " + reason);
      failed_ = true;
    });
    slot.SetReadFailureHandler([this](const FileSlot& file, const std::string& reason) {
      SayError(streams_.err, "could not read " + file.Path() + ": " + reason);
      failed_ = true;
    });
  }

  // A game file that must exist; writable only for a real import.
  std::optional<FileSlot> OpenGameFile(std::string_view name) {
    // The name is joined on with no separator, so the directory must already end in one.
    const std::string path = request_.directory + std::string(name);
    if (!IsRegularDosFile(path)) {
      Fail("no " + std::string(name) + " in " + request_.directory);
      return std::nullopt;
    }
    std::string why;
    // A dry run asks for reading only, so it also works on a file the user may not write.
    FileSlot slot = Writes() ? FileSlot::Open(path, &why) : FileSlot::OpenForReading(path, &why);
    if (!slot.IsOpen()) {
      Fail("cannot open " + path + ": " + why);
      return std::nullopt;
    }
    ReportOn(slot);
    return slot;
  }

  // Where the fields a real import writes over a change in the file are noted.
  std::vector<OverwrittenField>* Overwritten(std::vector<OverwrittenField>& list) const { return Writes() ? &list : nullptr; }

  // Told even with --quiet, and without a change to the exit status.
  void NoteOverwritten(std::span<const OverwrittenField> overwritten, std::string_view recordWord) {
    if (overwritten.empty()) return;
    SayError(streams_.err, "saved over a change in the file: " + OverwrittenFieldsText(overwritten, recordWord));
  }

  std::string InputName() const { return request_.input == "-" ? "standard input" : request_.input; }

  template <typename Import>
  void ReadInto(ByteStream& input, Import& import, ImportReport& report) {
    // Only a dry run prints the single changes, so only then is the report asked to list them.
    // Import can be any type with a static Shape() and a Take(record, report).
    report.listChanges = request_.dryRun;
    ReadJsonRecords(input, Import::Shape(), [&](const JsonRecord& record) { import.Take(record, report); }, report);
  }

  // Errors, or the changes and (unless a dry run) the one write; the status.
  int Finish(const ImportReport& report, std::string_view records, const std::vector<FileRange>& ranges) {
    // No ranges counts as a write that succeeded: the file is left alone and the summary still
    // follows.
    return Finish(report, records, [&] { return ranges.empty() || WriteGameFileRanges(ranges); }, nullptr);
  }
  // The same with the write, and the changes listed by `list` before those
  // the report holds.
  int Finish(const ImportReport& report, std::string_view records, const std::function<bool()>& write,
             const std::function<void(std::ostream&)>* list) {
    // Errors are looked at before the dry run, so nothing is listed from a faulty input either.
    // The report holds the text of some errors and may only count others: with errorsNotKept at 5,
    // a further line says "and 5 more errors".
    if (report.Failed()) {
      for (const std::string& error : report.errors) SayError(streams_.err, InputName() + ": " + error);
      if (report.errorsNotKept > 0) {
        SayError(streams_.err, InputName() + ": and " + std::to_string(report.errorsNotKept) + " more errors");
      }
      SayError(streams_.err, "nothing was written");
      return kFailed;
    }
    if (request_.dryRun) {
      if (list) (*list)(streams_.out);
      for (const std::string& change : report.changes) streams_.out << change << "\n";
      // recordsChanged is asked as well because what list printed is not in report.changes;
      // without it such a listing could end in "no changes".
      if (report.changes.empty() && report.recordsChanged == 0) streams_.out << "no changes\n";
      return StandardOutputWritten(streams_.out, streams_.err) ? 0 : kFailed;
    }
    if (!write()) return kFailed;
    if (failed_) return kFailed;
    if (!request_.quiet) {
      // The summary goes to the error stream. For accounts, 1 record and 3 fields read "1 account
      // changed, 3 fields"; 2 records and 1 field read "2 accounts changed, 1 field".
      if (report.recordsChanged == 0) {
        streams_.err << "no changes\n";
      } else {
        streams_.err << report.recordsChanged << " " << records << (report.recordsChanged == 1 ? "" : "s")
                     << " changed, " << report.fieldsChanged << " field" << (report.fieldsChanged == 1 ? "" : "s")
                     << "\n";
      }
    }
    return 0;
  }

  int ExportPlayerFile() {
    std::optional<FileSlot> file = OpenGameFile("PLAYER.DAT");
    if (!file) return kFailed;
    // Both results are taken before they are weighed, so standard output is checked even when the
    // export broke off.
    const bool written = ExportPlayers(*file, streams_.out, request_.lines);
    const bool flushed = StandardOutputWritten(streams_.out, streams_.err);
    return written && flushed && !failed_ ? 0 : kFailed;
  }

  int ImportPlayerFile(ByteStream& input) {
    std::optional<FileSlot> file = OpenGameFile("PLAYER.DAT");
    if (!file) return kFailed;
    std::optional<PlayersImport> import;
    // Memory can run out in two places, each with its own message: loading names the file's size,
    // reading the changes names the budget. Both come before the write, which lets them say that
    // nothing was written.
    try {
      import = PlayersImport::Load(*file);
    } catch (const std::bad_alloc&) {
      return Fail(file->Path() + " (" + std::to_string(file->Length()) +
                  " bytes) is too large for the memory VYK may use; nothing was written");
    }
    if (!import) return kFailed;
    ImportReport report;
    try {
      ReadInto(input, *import, report);
    } catch (const std::bad_alloc&) {
      return Fail("the changes to " + file->Path() + " do not fit in the memory VYK may use (" +
                  std::to_string(MemoryBudget() / (1024 * 1024)) + " MiB); nothing was written");
    }
    std::vector<OverwrittenField> overwritten;
    // Empty after an error and in a dry run. The write callback may still dereference it, because
    // Finish returns before calling write() in just those two cases; a new path to write() must
    // keep to this.
    const std::optional<ChangedRecordRanges> writes =
        report.Failed() || request_.dryRun ? std::nullopt : std::optional(import->OrderedWrites());
    const std::function<void(std::ostream&)> list = [&](std::ostream& out) { import->ListChanges(out); };
    const int status = Finish(
        report, "account", [&] { return WriteOrderedRanges(*file, *writes, Overwritten(overwritten)); }, &list);
    // The list is filled by the write inside Finish, so it can only be told afterwards.
    NoteOverwritten(overwritten, "account");
    return status;
  }

  int ExportMonsterFile() {
    std::optional<FileSlot> file = OpenGameFile("VENEMY.DAT");
    if (!file) return kFailed;
    std::optional<MonsterTable> table = LoadMonsterTable(*file);
    if (!table) return kFailed;
    ExportMonsters(*table, streams_.out, request_.lines);
    return StandardOutputWritten(streams_.out, streams_.err) ? 0 : kFailed;
  }

  int ImportMonsterFile(ByteStream& input) {
    std::optional<FileSlot> file = OpenGameFile("VENEMY.DAT");
    if (!file) return kFailed;
    std::optional<MonsterTable> table = LoadMonsterTable(*file);
    if (!table) return kFailed;
    MonstersImport import(*table);
    ImportReport report;
    ReadInto(input, import, report);
    std::vector<OverwrittenField> overwritten;
    const std::vector<FileRange> ranges = report.Failed() ? std::vector<FileRange>{} : import.Ranges(*file, Overwritten(overwritten));
    const int status = Finish(report, "monster", ranges);
    NoteOverwritten(overwritten, "record");
    return status;
  }

  // The image of a game program file when it passes its version gate.
  std::optional<ProgramImage> GatedImage(FileSlot& file, std::uint64_t release) {
    // No image can mean two things, and OpenTexts tells them apart by failed_, which only the
    // handlers set. A failure they told stops the command, while a file of another length just has
    // no image, and the other file can still be used.
    const std::optional<std::uint64_t> length = file.LengthChecked();
    if (!length) return std::nullopt;
    if (*length != release) {
      // An import that names the file's texts says so itself.
      if (!import_) {
        Fail(file.Path() + " is " + std::to_string(*length) + " bytes long, not the " + std::to_string(release) +
             " of VORN 3.26a: its texts are left out");
        gateFailed_ = true;
      }
      return std::nullopt;
    }
    return ReadProgramImage(file);
  }

  // Both program files, which every command on texts needs.
  std::optional<GameTexts> OpenTexts(std::optional<FileSlot>& program, std::optional<FileSlot>& overlay) {
    // Both opens are tried before the test, so that a directory lacking both files gets a message
    // for each.
    program = OpenGameFile("VORN.EXE");
    overlay = OpenGameFile("VORN.OVR");
    if (!program || !overlay) return std::nullopt;
    GameTexts texts{GatedImage(*program, kReleaseProgramLength), GatedImage(*overlay, kReleaseOverlayLength)};
    if (failed_) return std::nullopt;
    return texts;
  }

  int ExportTextFiles() {
    std::optional<FileSlot> program;
    std::optional<FileSlot> overlay;
    const std::optional<GameTexts> texts = OpenTexts(program, overlay);
    if (!texts) return kFailed;
    if (!texts->program && !texts->overlay) return Fail("no texts to export");
    WriteTexts(*texts, streams_.out, request_.lines);
    const bool written = StandardOutputWritten(streams_.out, streams_.err);
    // With the program accepted and the overlay of another length, the program's texts are written
    // and the status is still kFailed, through gateFailed_.
    return written && !gateFailed_ ? 0 : kFailed;
  }

  int ImportTextFiles(ByteStream& input) {
    std::optional<FileSlot> program;
    std::optional<FileSlot> overlay;
    const std::optional<GameTexts> texts = OpenTexts(program, overlay);
    if (!texts) return kFailed;
    TextsImport import(*texts);
    ImportReport report;
    ReadInto(input, import, report);
    // Runs only once the whole input is read without an error, and before Finish, which prints
    // what the report holds.
    if (!report.Failed()) import.NoteChanges(report);
    return Finish(report, "part", report.Failed() ? std::vector<FileRange>{} : import.Ranges(&*program, &*overlay));
  }

  DataRequest request_;
  CommandStreams& streams_;
  const bool import_;
  bool failed_ = false;
  // Kept apart from failed_, which would make OpenTexts give up before the other file's texts
  // could be written.
  bool gateFailed_ = false;
};

int RunDataRequest(std::string_view command, std::span<const std::string> arguments, CommandStreams& streams) {
  std::variant<DataRequest, int> request = ParseDataRequest(command, arguments, streams);
  if (const int* status = std::get_if<int>(&request)) return *status;
  const bool import = command == "import";
  DataCommand run(std::move(std::get<DataRequest>(request)), streams, import);
  return import ? run.Import() : run.Export();
}

}  // namespace

int RunExportCommand(std::span<const std::string> arguments, CommandStreams& streams) {
  return RunDataRequest("export", arguments, streams);
}

int RunImportCommand(std::span<const std::string> arguments, CommandStreams& streams) {
  return RunDataRequest("import", arguments, streams);
}

int RunCommandLine(std::span<const std::string> arguments, std::istream& in, std::ostream& out, std::ostream& err) {
  CommandStreams streams{in, out, err};
  // bad_alloc is caught ahead of std::exception, its base, so that it gets the plain message. Both
  // handlers fall through to kFailed at the end.
  try {
    if (arguments.empty()) return kUsageError;
    const std::string& first = arguments[0];
    if (first == "--help" || first == "-h" || first == "help") {
      const Command* command = arguments.size() > 1 ? FindCommand(arguments[1]) : nullptr;
      if (arguments.size() > 1 && !command) return UsageError(streams, "help", "no command called \"" + arguments[1] + "\"");
      out << (command ? CommandHelp(*command) : UsageText());
      return StandardOutputWritten(out, err) ? 0 : kFailed;
    }
    if (first == "--version" || first == "-V") {
      out << "vyk " << VYK_VERSION << "\n";
      return StandardOutputWritten(out, err) ? 0 : kFailed;
    }
    const Command* command = FindCommand(first);
    if (!command) {
      SayError(err, "unknown command \"" + first + "\"");
      err << UsageText();
      return kUsageError;
    }
    return command->run(arguments.subspan(1), streams);
  } catch (const std::bad_alloc&) {
    SayError(err, "not enough memory");
  } catch (const std::exception& fault) {
    SayError(err, fault.what());
  }
  return kFailed;
}

}  // namespace vyk
