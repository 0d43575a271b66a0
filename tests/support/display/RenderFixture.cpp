#include "support/display/RenderFixture.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace testsupport {

bool Rgba::near(std::uint32_t rgb, int tol) const {
  const int er = (rgb >> 16) & 0xFF, eg = (rgb >> 8) & 0xFF, eb = rgb & 0xFF;
  return std::abs(r - er) <= tol && std::abs(g - eg) <= tol && std::abs(b - eb) <= tol;
}

std::string Rgba::text() const {
  std::ostringstream o;
  o << "rgba(" << r << "," << g << "," << b << "," << a << ")";
  return o.str();
}

Snapshot::~Snapshot() {
  if (s_) SDL_FreeSurface(s_);
}

Rgba Snapshot::at(int x, int y) const {
  if (!s_ || x < 0 || y < 0 || x >= s_->w || y >= s_->h) return {};
  const auto* row = static_cast<const std::uint8_t*>(s_->pixels) + y * s_->pitch;
  return Rgba::fromArgb(reinterpret_cast<const std::uint32_t*>(row)[x]);
}

std::string outputPath(const std::string& fileName) {
  const char* dir = std::getenv("JH_TEST_OUTPUT");
  // Outside CTest: a temporary folder, never the working tree.
  std::filesystem::path p = dir && *dir ? std::filesystem::path(dir)
                                        : std::filesystem::temp_directory_path() / "jianghu-test-output";
  std::error_code ec;
  std::filesystem::create_directories(p, ec);
  return (p / fileName).string();
}

platform::TexturePtr solidTexture(int w, int h, std::uint32_t rgb) {
  return patternTexture(w, h, [rgb](int, int) { return 0xFF000000u | rgb; });
}

RenderFixture::RenderFixture(int outW, int outH, bool software) {
  // No shader cache for tests: nothing written to the home folder, and no cache thread.
  setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
#if defined(__SANITIZE_ADDRESS__)
  // No driver threads at all (rasterising on the calling thread): a driver thread still ending at
  // exit can crash the leak checker's stop of all threads.
  setenv("LP_NUM_THREADS", "0", 1);
#endif
  platform::Renderer::Options o;
  o.width = outW;
  o.height = outH;
  o.mode = platform::Renderer::Mode::Offscreen;
  o.software = software;
  renderer_ = platform::Renderer::create(o);
  stage_ = std::make_shared<platform::Stage>();
}

RenderFixture::RenderFixture(InAWindow) {
  setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
  platform::Renderer::Options o;
  o.mode = platform::Renderer::Mode::Window;
  renderer_ = platform::Renderer::create(o);
  stage_ = std::make_shared<platform::Stage>();
}

RenderFixture::~RenderFixture() {
  stage_.reset();
  renderer_.reset();
}

std::unique_ptr<Snapshot> RenderFixture::snap() {
  renderer_->renderFrame(*stage_);
  return std::make_unique<Snapshot>(renderer_->readPixels());
}

}  // namespace testsupport
