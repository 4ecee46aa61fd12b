// DOS name resolution on any names. The input is lines: up to eight names of
// files made in an empty directory, a line "*", then names looked up there.
// A name found exactly is taken as it is; otherwise the upper-case spelling
// where there is one, else one that matches in any case (ASCII letters only);
// otherwise the upper-case name. The directory
// part stays as written. A look-up name without "/" is then opened: the
// slot's file is the one resolved (created in upper case when missing), and
// it is deleted again only once the slot is closed.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/files/file_slot.h"

using vyk::fuzz::Fail;

namespace {

constexpr std::size_t kMostFiles = 8;
constexpr std::size_t kMostLookUps = 8;

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameInAnyCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Upper(x) == Upper(y); });
}

std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    lines.emplace_back(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return lines;
}

bool UsableFileName(const std::string& name) {
  return !name.empty() && name.size() <= 255 && name != "." && name != ".." &&
         name.find_first_of(std::string_view("/\0", 2)) == std::string::npos;
}

// The entries a directory listing gives, "." and ".." included.
std::vector<std::string> Listing(const std::string& directory) {
  std::vector<std::string> names;
  std::error_code error;
  std::filesystem::directory_iterator it(directory.empty() ? "." : directory, error);
  if (error) return names;
  names = {".", ".."};
  for (; it != std::filesystem::directory_iterator(); it.increment(error)) {
    if (error) break;
    names.push_back(it->path().filename().string());
  }
  return names;
}

void CheckResolution(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string directory = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  const std::string name = path.substr(directory.size());
  const std::string resolved = vyk::ResolveDosName(path);
  if (name.empty()) {
    if (resolved != path) Fail("a path without a name was changed");
    return;
  }
  if (resolved.compare(0, directory.size(), directory) != 0) Fail("the directory part was changed");
  const std::string found = resolved.substr(directory.size());
  const std::vector<std::string> entries = Listing(directory);
  const bool exact = std::find(entries.begin(), entries.end(), name) != entries.end();
  const bool anyCase = std::any_of(entries.begin(), entries.end(), [&](const std::string& e) { return SameInAnyCase(e, name); });
  std::string upper = name;
  for (char& c : upper) c = Upper(c);
  if (exact && found != name) Fail("an exact match was not taken");
  if (!exact && anyCase && (!SameInAnyCase(found, name) || std::find(entries.begin(), entries.end(), found) == entries.end())) {
    Fail("a match in another case was not taken");
  }
  const bool upperExists = std::find(entries.begin(), entries.end(), upper) != entries.end();
  if (!exact && upperExists && found != upper) Fail("the upper-case spelling was not preferred");
  if (!anyCase && found != upper) Fail("a name without a match did not become upper case");
}

void CheckOpenAndDelete(const std::string& name) {
  const std::string resolved = vyk::ResolveDosName(name);
  struct stat before {};
  const bool existed = ::lstat(resolved.c_str(), &before) == 0;
  vyk::FileSlot slot = vyk::FileSlot::Open(name);
  if (!slot.IsOpen()) {
    // Only something that is no regular file may refuse to open here.
    if (existed && S_ISREG(before.st_mode)) Fail("a regular file did not open");
    return;
  }
  if (slot.Path() != resolved) Fail("the slot holds another name than the resolved one");
  if (!vyk::IsHeldInASlot(name)) Fail("an open file is not held");
  if (vyk::DeleteDosFile(name)) Fail("a file held open was deleted");
  slot.Close();
  if (!vyk::DeleteDosFile(name) || ::access(resolved.c_str(), F_OK) == 0) Fail("a closed file was not deleted");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const vyk::fuzz::InOwnDirectory inOwnDirectory;
  const std::vector<std::string> lines = Lines(std::string_view(reinterpret_cast<const char*>(data), size));
  const auto star = std::find(lines.begin(), lines.end(), "*");
  if (star == lines.end()) return -1;
  vyk::fuzz::EmptyCurrentDirectory();
  std::size_t made = 0;
  for (auto it = lines.begin(); it != star && made < kMostFiles; ++it) {
    if (!UsableFileName(*it)) continue;
    const int fd = ::open(it->c_str(), O_CREAT | O_EXCL | O_WRONLY, 0644);
    if (fd >= 0) {
      ::close(fd);
      ++made;
    }
  }
  std::size_t lookedUp = 0;
  for (auto it = star + 1; it != lines.end() && lookedUp < kMostLookUps; ++it, ++lookedUp) {
    // The system would end the name at a NUL; every use refuses such names.
    if (it->find('\0') != std::string::npos) continue;
    CheckResolution(*it);
    if (UsableFileName(*it)) CheckOpenAndDelete(*it);
  }
  return 0;
}
