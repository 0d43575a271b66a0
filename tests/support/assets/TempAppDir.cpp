/*
 * Gives a test its own app root on disk and makes small PNG and WAV files in memory to fill it.
 * The constructor remembers the root it replaces and the destructor restores it, so overlapping
 * instances must end in reverse order.
 */
#include "support/assets/TempAppDir.h"

#include <SDL.h>
#include <SDL_image.h>

#include <unistd.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "platform/fs/AppDir.h"

namespace testsupport {

TempAppDir::TempAppDir(const std::string& name) : previous_(platform::fs::AppDir::root()) {
  const char* out = std::getenv("JH_TEST_OUTPUT");
  // One folder per process: CTest runs each test case in its own process, in parallel.
  dir_ = std::filesystem::path(out ? out : "/tmp") / "appdir" / (name + "-" + std::to_string(::getpid()));
  // Clears what an earlier process with the same name and process id may have left.
  std::filesystem::remove_all(dir_);
  std::filesystem::create_directories(dir_);
  platform::fs::AppDir::setRoot(dir_);
}

TempAppDir::~TempAppDir() {
  platform::fs::AppDir::setRoot(previous_);
  // With an error code the removal does not throw, which a destructor must not do.
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

void TempAppDir::write(const std::string& rel, const platform::Bytes& bytes) const {
  auto file = dir_ / rel;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream o(file, std::ios::binary);
  o.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

platform::Bytes makePng(int width, int height, std::uint32_t rgba) { return makeSplitPng(width, height, rgba, rgba); }

platform::Bytes makeSplitPng(int width, int height, std::uint32_t left, std::uint32_t rgba) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  // The whole picture gets the right colour first, then the left half is painted over it. A width
  // of 5 gives 2 left columns and 3 right ones. Colours are read as RRGGBBAA.
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, rgba >> 24, (rgba >> 16) & 255, (rgba >> 8) & 255, rgba & 255));
  SDL_Rect half{0, 0, width / 2, height};
  SDL_FillRect(s, &half, SDL_MapRGBA(s->format, left >> 24, (left >> 16) & 255, (left >> 8) & 255, left & 255));
  // Encoded in memory: tests run in parallel processes.
  std::vector<std::uint8_t> buf(static_cast<std::size_t>(width) * height * 8 + 4096);
  SDL_RWops* rw = SDL_RWFromMem(buf.data(), static_cast<int>(buf.size()));
  // The 0 keeps the stream open, so its position can still be read as the length of the PNG.
  IMG_SavePNG_RW(s, rw, 0);
  const auto size = static_cast<std::size_t>(SDL_RWtell(rw));
  SDL_RWclose(rw);
  SDL_FreeSurface(s);
  platform::Bytes out(buf.begin(), buf.begin() + static_cast<std::ptrdiff_t>(size));
  return out;
}

platform::Bytes makeWav(int ms) {
  // 100 ms gives 2205 samples and 4410 bytes, two per sample.
  const std::uint32_t rate = 22050, samples = rate * static_cast<std::uint32_t>(ms) / 1000, data = samples * 2;
  platform::Bytes b;
  auto str = [&b](const char* s) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(s[i]));
  };
  // Writes the low n bytes of v, lowest first, as RIFF requires.
  auto le = [&b](std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  str("RIFF");
  // The RIFF size leaves out its own first 8 bytes: a 44-byte header less 8 is 36.
  le(36 + data, 4);
  str("WAVE");
  str("fmt ");
  le(16, 4);
  le(1, 2);
  le(1, 2);
  le(rate, 4);
  le(rate * 2, 4);
  le(2, 2);
  le(16, 2);
  str("data");
  le(data, 4);
  b.resize(b.size() + data, 0);
  return b;
}

}  // namespace testsupport
