/*
 * Turns a visit's changed fields into JSON and puts that on the disk as a new file.
 * KeepUnsavedChanges runs the whole path: it asks the open visit, builds the JSON, writes the file
 * and only then notes its name, so that the note is not given a file whose writing failed. A step
 * that fails ends the path with a Failure that says why.
 */
#include "history/unsaved_import_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "history/first_write_backup.h"
#include "history/unsaved_notice.h"
#include "platform/files/descriptor_writes.h"

namespace vyk {

namespace {

// Names tried within one second before giving up.
constexpr int kNamesTried = 1000;

std::string ErrnoText() { return std::strerror(errno); }

Json RecordObject(const UnsavedRecord& record, std::string_view kind) {
  Json object = Json::object();
  const bool players = kind == "players";
  object[players ? "account" : "record"] = record.number;
  // Import empties an account after it has set the fields given, so the
  // names read "X" whatever they are given as.
  if (players && record.becomes == kAccountEmptied) object["empty"] = true;
  for (const TableField* field : ChangedFieldsOf(record)) {
    object[std::string(field->name)] = JsonOfField(record.now, field->FieldIn(record.now));
  }
  return object;
}

// A new file, never one that is there: O_EXCL, and no link followed.
int CreateNew(const std::string& directory, const std::string& stamp, std::string& path) {
  // The first try has no number, the second gets "-2" and the last "-1000"; the name check behind
  // the note takes up to four digits, so a higher limit here must keep to that.
  for (int sequence = 1; sequence <= kNamesTried; ++sequence) {
    path = directory + "/UNSAVED-" + stamp + (sequence == 1 ? "" : "-" + std::to_string(sequence)) + ".json";
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    // Only a taken name leads to another try; any other error goes back at once, with errno kept
    // for the caller's message.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// An fsync of a new file need not put its name on the disk; that takes one of the directory.
void SyncDirectory(const std::string& directory) {
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

Json UnsavedImportJson(const UnsavedChanges& changes) {
  if (changes.kind == "texts") {
    Json parts = Json::object();
    for (const UnsavedRecord& record : changes.records) {
      Json fields = Json::object();
      for (const TableField* field : ChangedFieldsOf(record)) {
        fields[std::string(field->name)] = JsonOfField(record.now, field->FieldIn(record.now));
      }
      if (!fields.empty()) parts[std::string(record.record)] = std::move(fields);
    }
    return parts;
  }
  Json list = Json::array();
  for (const UnsavedRecord& record : changes.records) {
    if (record.newToFile) continue;
    Json object = RecordObject(record, changes.kind);
    // The number is always in the object, so a size of 1 means nothing changed. An emptied account
    // without changed fields has 2 and is kept.
    if (object.size() > 1) list.push_back(std::move(object));
  }
  return list;
}

Result<std::string> WriteUnsavedImportFile(const std::string& directory, const Json& importFile, std::time_t now) {
  // A directory that is already there is fine. Only the last part of the path is made, so its
  // parent must exist.
  if (::mkdir(directory.c_str(), 0777) != 0 && errno != EEXIST) {
    return Failure{"Could not make " + directory + ": " + ErrnoText()};
  }
  const std::string text = importFile.dump(2) + "\n";
  std::string path;
  const int fd = CreateNew(directory, BackupStamp(now), path);
  if (fd < 0) return Failure{"Could not create a file in " + directory + ": " + ErrnoText()};
  const bool written = WriteAllTo(fd, text.data(), text.size()) && ::fsync(fd) == 0;
  // Taken before close and unlink, either of which may change errno.
  const std::string reason = written ? "" : ErrnoText();
  if (::close(fd) != 0 && written) {
    ::unlink(path.c_str());
    return Failure{"Could not write " + path + ": " + ErrnoText()};
  }
  if (!written) {
    // Half a file would be taken for the changes.
    ::unlink(path.c_str());
    return Failure{"Could not write " + path + ": " + reason};
  }
  SyncDirectory(directory);
  return path;
}

Status KeepUnsavedChanges(const std::string& directory, std::time_t now) {
  const std::optional<UnsavedChanges> changes = UnsavedChangesOfOpenVisit();
  if (!changes) return Succeeded();
  const Json importFile = UnsavedImportJson(*changes);
  // Empty although there are changes when all of them are to records new to the file: then neither
  // file nor note is made.
  if (importFile.empty()) return Succeeded();
  const Result<std::string> path = WriteUnsavedImportFile(directory, importFile, now);
  if (!path) return path.failure();
  return NoteUnsavedFile(directory, changes->kind, *path);
}

}  // namespace vyk
