#pragma once
// Points the storage directory at a fresh temporary directory for one test and removes it afterwards.
#include <filesystem>
#include <string>

namespace testsupport {

class TempStorage {
 public:
  TempStorage();
  ~TempStorage();
  TempStorage(const TempStorage&) = delete;
  TempStorage& operator=(const TempStorage&) = delete;

  const std::filesystem::path& dir() const { return dir_; }
  std::filesystem::path file(const std::string& name) const { return dir_ / name; }
  // Test-side file access that bypasses the code under test.
  std::string read(const std::string& name) const;
  void write(const std::string& name, const std::string& content) const;
  bool exists(const std::string& name) const;

 private:
  std::filesystem::path dir_;
};

}  // namespace testsupport
