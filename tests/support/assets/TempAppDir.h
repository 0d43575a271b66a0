#pragma once
// A fresh app directory under the build's test output, set as the app root for one test.
#include <filesystem>
#include <string>

#include "platform/formats/Bytes.h"

namespace testsupport {

class TempAppDir {
 public:
  explicit TempAppDir(const std::string& name);
  // Removes the directory.
  ~TempAppDir();
  const std::filesystem::path& path() const { return dir_; }
  // Writes a file at a path relative to the directory, making its folders.
  void write(const std::string& rel, const platform::Bytes& bytes) const;
  void write(const std::string& rel, const std::string& text) const { write(rel, platform::toBytes(text)); }

 private:
  std::filesystem::path dir_;
  std::filesystem::path previous_;
};

// A PNG of width x height, every pixel the given RGBA colour.
platform::Bytes makePng(int width, int height, std::uint32_t rgba);
// Left half one colour, right half another (RGBA).
platform::Bytes makeSplitPng(int width, int height, std::uint32_t left, std::uint32_t right);
// A short mono 16-bit WAV of silence.
platform::Bytes makeWav(int milliseconds);

}  // namespace testsupport
