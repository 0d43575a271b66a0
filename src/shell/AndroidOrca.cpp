/*
 * Supplies the store edition's answers to the hooks AppShell calls while it starts and when the
 * app leaves or returns to the foreground. create() does what must precede construct(): it
 * redirects two module names, listens to analytics and puts up the splash. Once start() runs, the
 * base class calls beforeGpuStage, then afterSpinnerRequested, which takes the splash down, then
 * afterFightRequested, which starts analytics.
 */
#include "shell/AndroidOrca.h"

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/ModuleName.h"
#include "core/QVModuleName.h"
#include "platform/device/Analytics.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/render/Renderer.h"
#include "platform/fs/AppDir.h"
#include "platform/settings/Settings.h"
#include "platform/util/Trace.h"

namespace shell {

using platform::device::Analytics;

std::unique_ptr<AndroidOrca> AndroidOrca::create() {
  std::unique_ptr<AndroidOrca> a(new AndroidOrca());
  core::ModuleName::RECHARGE = core::QVModuleName::QVPAY;
  core::ModuleName::CARD = core::QVModuleName::QVCARD;
  // The callback holds the raw pointer, which stays the same when the unique_ptr is returned; the
  // destructor removes the same object and method pair.
  Analytics::instance().status().add(
      platform::Callback<const std::string&>(a.get(), &AndroidOrca::analyticsStatusHandler));
  STAGE = &platform::NativeStage::instance();
  // The splash fills the screen, aspect not kept, on the native display list over everything.
  platform::DisplayObjectPtr splash;
  if (auto bytes = platform::fs::AppDir::read("Resource/loading/splash.png")) {
    if (auto tex = platform::Texture::fromBytes(platform::ByteView(*bytes))) splash = std::make_shared<platform::Image>(tex);
  }
  // A missing file or bytes that give no texture end up here, so splash is set from this point on.
  if (!splash) {
    auto q = std::make_shared<platform::Quad>(core::Global::GameWidth, core::Global::GameHeight);
    q->setColor(0x1A1410);
    splash = q;
  }
  splash->setWidth(core::Global::GameWidth);
  splash->setHeight(core::Global::GameHeight);
  a->splashScreen_ = splash;
  a->documentSprite()->addChild(splash);
  a->construct();
  return a;
}

AndroidOrca::~AndroidOrca() {
  Analytics::instance().status().remove(
      platform::Callback<const std::string&>(this, &AndroidOrca::analyticsStatusHandler));
}

void AndroidOrca::analyticsStatusHandler(const std::string& code) {
  JH_TRACE("analytics", "status ", code);
  // Other status codes are traced and nothing more.
  if (code == "status_init") Analytics::instance().resume();
}

std::string AndroidOrca::loginModule() const { return core::QVModuleName::QVSTART; }

// The store's devices lose the GPU context when put away; textures are brought back then.
void AndroidOrca::beforeGpuStage() {
  // stageInit calls this before it creates the GPU stage and its root.
  restoreGpu_ = true;
  platform::Renderer::setRestoresLostTextures(true);
}

void AndroidOrca::afterSpinnerRequested() {
  // The spinner texture has been requested by now but need not have arrived. The member keeps its
  // handle, so splashScreen() still returns the detached object.
  if (splashScreen_) splashScreen_->removeFromParent();
}

void AndroidOrca::afterFightRequested() {
  // Runs after the switch to the login module, without waiting for the fight package to finish
  // loading.
  const std::string key = platform::Settings::instance().getString(kAnalyticsKeySetting, kAnalyticsKeyDefault);
  Analytics::instance().init(key, kChannel, true);
}

void AndroidOrca::afterDeactivate() { Analytics::instance().pause(); }

void AndroidOrca::afterActivate() { Analytics::instance().resume(); }

}  // namespace shell
