// A real window of 600 x 800 under a virtual X server: the design space shows centred with bars.
// The test starts itself again under xvfb-run, where the window is made.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "core/Layer3DManager.h"
#include "core/Main3D.h"
#include "core/Viewport.h"
#include "platform/display/Quad.h"
#include "support/display/RenderFixture.h"

using namespace platform;

namespace {

std::string selfPath() {
  char buf[4096];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
}

void runInWindow() {
  Renderer::Options o;
  o.width = 600;
  o.height = 800;
  o.mode = Renderer::Mode::Window;
  auto renderer = Renderer::create(o);
  ASSERT_TRUE(renderer) << SDL_GetError();
  EXPECT_FALSE(renderer->offscreen());
  EXPECT_EQ(renderer->outputWidth(), 600);
  EXPECT_EQ(renderer->outputHeight(), 800);
  core::Viewport::apply(*renderer);

  auto stage = std::make_shared<Stage>();
  stage->setColor(0xFFFFFF);
  auto root = std::make_shared<core::Main3D>();
  stage->addChild(root);
  auto corner = std::make_shared<Quad>(64, 96, 0xFF0000);  // a tenth of the design space
  core::Layer3DManager::getInstance().sceneLayer->addChild(corner);

  renderer->renderFrame(*stage);
  const std::string path = testsupport::outputPath("window_600x800.png");
  ASSERT_TRUE(renderer->savePng(path));
  testsupport::Snapshot shot(renderer->readPixels());
  renderer->present();
  ASSERT_TRUE(shot.ok());
  // Bars of 33 pixels left and 33.67 right; the design space is 533.33 x 800 between them.
  EXPECT_TRUE(shot.at(10, 400).near(0x000000)) << shot.at(10, 400).text();
  EXPECT_TRUE(shot.at(590, 400).near(0x000000)) << shot.at(590, 400).text();
  EXPECT_TRUE(shot.at(300, 400).near(0xFFFFFF)) << shot.at(300, 400).text();
  EXPECT_TRUE(shot.at(40, 10).near(0xFF0000));   // inside the red tenth (33..86, 0..80)
  EXPECT_TRUE(shot.at(90, 10).near(0xFFFFFF));
  EXPECT_TRUE(shot.at(40, 84).near(0xFFFFFF));
}

TEST(WindowViewport, DesignSpaceCentredWithBarsIn600x800) {
  if (std::getenv("JH_WINDOW_CHILD")) {
    runInWindow();
    return;
  }
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  const std::string shot = testsupport::outputPath("window_600x800.png");
  std::filesystem::remove(shot);
  const std::string cmd = "env -u SDL_VIDEODRIVER JH_WINDOW_CHILD=1 xvfb-run -a -s '-screen 0 800x1000x24' '" +
                          selfPath() + "' --gtest_filter=WindowViewport.DesignSpaceCentredWithBarsIn600x800";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
  EXPECT_TRUE(std::filesystem::exists(shot));
}

}  // namespace
