/*
 * Opens the input named on the command line as one of three sources and passes it to the kind's
 * own importer as a single ByteStream. Pipes and character devices are read through a bare
 * descriptor, other paths through a FileSlot, and "-" through the command's input stream.
 */
#include "cli/commands/import_command.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "cli/json/byte_stream.h"

namespace vyk {

namespace {

// A named pipe or a character device as the input, such as the /dev/fd/63
// of a shell's process substitution: read as it comes.
bool IsPipe(const std::string& path) {
  // stat follows symbolic links, so a link is judged by what it points to.
  struct stat status {};
  return path != "-" && ::stat(path.c_str(), &status) == 0 && (S_ISFIFO(status.st_mode) || S_ISCHR(status.st_mode));
}

// Sole owner of the descriptor; copying is ruled out because two owners would close it twice.
struct PipeInput {
  explicit PipeInput(const std::string& path) : fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
  ~PipeInput() {
    if (fd >= 0) ::close(fd);
  }
  PipeInput(const PipeInput&) = delete;
  PipeInput& operator=(const PipeInput&) = delete;
  int fd;
};

}  // namespace

Status RunImportCommand(CommandCall& call, ReadiedGameFiles& game) {
  const std::string& name = call.Operand(1);
  // Declared outside the branches so that whichever is opened stays open until importFrom has
  // returned.
  std::optional<FileSlot> inputFile;
  std::optional<PipeInput> pipe;
  if (IsPipe(name)) {
    pipe.emplace(name);
    if (pipe->fd < 0) return Failure{"cannot open " + name + ": " + std::strerror(errno)};
  } else if (name != "-") {
    std::string why;
    inputFile = FileSlot::OpenForReading(name, &why);
    if (!inputFile->IsOpen()) return Failure{"cannot open " + name + ": " + why};
  }
  ByteStream input = pipe        ? ByteStream::OfDescriptor(pipe->fd)
                     : inputFile ? ByteStream::OfFile(*inputFile)
                                 : ByteStream::OfStream(call.streams.in);
  return call.kind->importFrom(call, game, input);
}

}  // namespace vyk
