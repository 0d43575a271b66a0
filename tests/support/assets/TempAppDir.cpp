#include "support/assets/TempAppDir.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <fstream>

#include "platform/fs/AppDir.h"

namespace testsupport {

TempAppDir::TempAppDir(const std::string& name) : previous_(platform::fs::AppDir::root()) {
  const char* out = std::getenv("JH_TEST_OUTPUT");
  dir_ = std::filesystem::path(out ? out : "/tmp") / "appdir" / name;
  std::filesystem::remove_all(dir_);
  std::filesystem::create_directories(dir_);
  platform::fs::AppDir::setRoot(dir_);
}

TempAppDir::~TempAppDir() { platform::fs::AppDir::setRoot(previous_); }

void TempAppDir::write(const std::string& rel, const platform::Bytes& bytes) const {
  auto file = dir_ / rel;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream o(file, std::ios::binary);
  o.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

platform::Bytes makePng(int width, int height, std::uint32_t rgba) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, rgba >> 24, (rgba >> 16) & 255, (rgba >> 8) & 255, rgba & 255));
  std::string path = (std::filesystem::temp_directory_path() / ("jh_png_" + std::to_string(width) + "x" +
                                                                std::to_string(height) + "_" + std::to_string(rgba) + ".png"))
                         .string();
  IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
  std::ifstream in(path, std::ios::binary);
  platform::Bytes out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(path);
  return out;
}

platform::Bytes makeWav(int ms) {
  const std::uint32_t rate = 22050, samples = rate * static_cast<std::uint32_t>(ms) / 1000, data = samples * 2;
  platform::Bytes b;
  auto str = [&b](const char* s) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(s[i]));
  };
  auto le = [&b](std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  str("RIFF");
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
