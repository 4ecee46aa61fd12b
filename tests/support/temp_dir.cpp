/*
 * Gives tests files and a working directory that are put back when the owning object goes. Names
 * passed to TempDir are appended to its path, which is why that path ends in a slash.
 */
#include "support/temp_dir.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace vyk::test {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "vyk-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so afterwards `pattern` holds the real name.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern + "/";
}

TempDir::~TempDir() {
  // The error_code overloads report a failure without throwing, which a destructor must not do.
  std::error_code ignored;
  // Tests may take permissions away; give them back so everything goes.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

void TempDir::Write(const std::string& name, const std::string& bytes) const {
  std::ofstream out(File(name), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // One check covers both a failed open and a failed write.
  if (!out) throw std::runtime_error("cannot write " + File(name));
}

std::string TempDir::Read(const std::string& name) const { return ReadWholeFile(File(name)); }

bool TempDir::Exists(const std::string& name) const { return std::filesystem::exists(File(name)); }

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

ScopedCurrentDirectory::ScopedCurrentDirectory(const std::string& directory)
    : previous_(std::filesystem::current_path().string()) {
  // The old directory is already stored here. Nested objects must go in reverse order to restore
  // it.
  std::filesystem::current_path(directory);
}

ScopedCurrentDirectory::~ScopedCurrentDirectory() {
  std::error_code ignored;
  std::filesystem::current_path(previous_, ignored);
}

}  // namespace vyk::test
