/*
 * Gives a test its own storage directory for the lifetime of the object, and reads or writes files
 * there directly with streams.
 */
#include "support/storage/TempStorage.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/storage/Storage.h"

namespace testsupport {

TempStorage::TempStorage() {
  std::string pattern = (std::filesystem::temp_directory_path() / "jh-storage-XXXXXX").string();
  // mkdtemp replaces the trailing X characters in place, so pattern holds the real directory name
  // afterwards.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  dir_ = pattern;
  platform::Storage::setDirectory(dir_);
}

TempStorage::~TempStorage() {
  platform::Storage::setDirectory({});
  std::error_code ec;
  // The error_code overload reports failure without throwing, which matters inside a destructor.
  std::filesystem::remove_all(dir_, ec);
}

std::string TempStorage::read(const std::string& name) const {
  std::ifstream in(file(name), std::ios::binary);
  std::ostringstream s;
  // A file that cannot be opened gives an empty string, the same as an empty file; exists() tells
  // them apart.
  s << in.rdbuf();
  return s.str();
}

void TempStorage::write(const std::string& name, const std::string& content) const {
  std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
  out << content;
}

bool TempStorage::exists(const std::string& name) const { return std::filesystem::exists(file(name)); }

}  // namespace testsupport
