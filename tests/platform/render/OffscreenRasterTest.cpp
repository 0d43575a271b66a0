// Offscreen, a frame waits for its drawing; with one rasteriser core asked for, the drawing is done
// on the frame thread, with no driver thread to hand each frame to and back.
#include <dirent.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <set>
#include <string>

#include "platform/display/Quad.h"
#include "support/display/RenderFixture.h"

using testsupport::RenderFixture;

namespace {

// The process's threads the software rasteriser made, by id.
std::set<std::string> rasteriserThreads() {
  std::set<std::string> ids;
  if (DIR* d = opendir("/proc/self/task")) {
    while (const dirent* e = readdir(d)) {
      if (e->d_name[0] == '.') continue;
      std::ifstream in(std::string("/proc/self/task/") + e->d_name + "/comm");
      std::string name;
      if (std::getline(in, name) && name.rfind("llvmpipe", 0) == 0) ids.insert(e->d_name);
    }
    closedir(d);
  }
  return ids;
}

class OffscreenRaster : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* n = std::getenv("LP_NUM_THREADS")) saved_ = n;
  }
  void TearDown() override {
    if (saved_)
      setenv("LP_NUM_THREADS", saved_->c_str(), 1);
    else
      unsetenv("LP_NUM_THREADS");
  }

  // Threads the rasteriser started for an offscreen renderer made with `threads` asked for, while
  // it drew a frame; -1 when the renderer is not the OpenGL one. The frame must show its quad.
  int newThreadsFor(const char* threads) {
    setenv("LP_NUM_THREADS", threads, 1);
    const auto before = rasteriserThreads();
    RenderFixture fx(64, 64);
    if (!fx.ok() || fx.renderer().driverName().rfind("opengl", 0) != 0) return -1;
    auto quad = std::make_shared<platform::Quad>(320, 480, 0x00FF00);
    fx.stage().addChild(quad);
    fx.renderer().frame(fx.stage());
    EXPECT_EQ(fx.renderer().pixel(5, 5) & 0xFFFFFF, 0x00FF00u) << "with " << threads << " asked for";
    int fresh = 0;
    for (const auto& id : rasteriserThreads()) fresh += !before.count(id);
    return fresh;
  }

  std::optional<std::string> saved_;
};

TEST_F(OffscreenRaster, OneThreadAskedForRasterisesOnTheFrameThread) {
  // Two threads asked for start the driver's own: the count below would mean nothing without it.
  const int two = newThreadsFor("2");
  if (two <= 0) GTEST_SKIP() << "not a rasteriser that starts threads of its own";
  EXPECT_EQ(newThreadsFor("1"), 0);
  // Only that renderer's driver: a renderer made later, in a window, gets the thread asked for.
  EXPECT_STREQ(std::getenv("LP_NUM_THREADS"), "1");
}

}  // namespace
