/*
 * Points the app directory at the generated pack and empties the client's static state on both
 * sides of a test, so that neither order nor an earlier failure leaks modules or assets into the
 * next. Waiting is done in frames of kFrameMs through waitUntil().
 */
#include "support/pack/OnThePack.h"

#include <cstdlib>

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/Layer3DManager.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ResourceManager.h"
#include "platform/assets/Fetcher.h"
#include "platform/fs/AppDir.h"
#include "support/runtime/Wait.h"

namespace testsupport {

namespace fs = std::filesystem;

// With JH_TEST_OUTPUT at /build/out this is /build/res; unset, it is res under the current
// directory.
fs::path packDir() {
  const char* out = std::getenv("JH_TEST_OUTPUT");
  return (out ? fs::path(out).parent_path() : fs::current_path()) / "res";
}

namespace {
void emptyClientState() {
  core::ModuleManager::reset();
  core::MessageManager::removeAll();
  core::ResourceManager::reset();
  core::Global::MODULE_RES_LIST.clear();
  core::Global::assetManager().purge();
}
}  // namespace

void OnThePackTest::SetUp() {
  VirtualTimeTest::SetUp();
  // The skip comes before previousRoot_ is saved, so TearDown() finds it empty and leaves the root
  // alone.
  if (!fs::exists(packDir() / "Data/ResPath.xml")) GTEST_SKIP() << "no resource pack at " << packDir();
  previousRoot_ = platform::fs::AppDir::root();
  platform::fs::AppDir::setRoot(packDir());
  platform::assets::Fetcher::install(nullptr);
  emptyClientState();
  core::Layer3DManager::getInstance().removeAlertAllChild();
}

void OnThePackTest::TearDown() {
  emptyClientState();
  core::Layer3DManager::getInstance().removeAlertAllChild();
  if (!previousRoot_.empty()) platform::fs::AppDir::setRoot(previousRoot_);
  VirtualTimeTest::TearDown();
}

bool OnThePackTest::pumpUntil(const std::function<bool()>& pred, int realMs) {
  return waitUntil(pred, {.frameMs = kFrameMs, .safetyMs = realMs});
}

// Time moves by whole frames, so the wait may end slightly past the asked time.
void OnThePackTest::pumpFor(double virtualMs) {
  const double end = now() + virtualMs;
  pumpUntil([end] { return now() >= end; });
}

}  // namespace testsupport
