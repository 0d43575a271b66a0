/*
 * Takes the app from construction to the login module through a chain of loads, where the callback
 * of one step starts the next. start() builds the stage and its root, then come the spinner
 * texture, the common textures, the first modules and finally the fight package, whose arrival
 * ends startup. The font package loads outside this chain. Load callbacks carry a watch on the
 * shell's life token, so one that comes after destruction does nothing. Apart from the chain,
 * rendering_ gates the frames and follows the native stage as it is deactivated and activated.
 */
#include "shell/AppShell.h"

#include "com/ExitForAndroid.h"

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/LayerManager.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/ModuleResName.h"
#include "core/ResourceManager.h"
#include "core/SoundManager.h"
#include "core/Viewport.h"
#include "events/ModuleMsgEvent.h"
#include "modules/common/PublicAlert.h"
#include "platform/device/Device.h"
#include "platform/fs/AppDir.h"
#include "platform/formats/Xml.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Loop.h"
#include "platform/text/Fonts.h"
#include "platform/util/Trace.h"
#include "shell/Font.h"

namespace shell {

using core::Global;
using platform::Callback;

// The document sprite exists from construction, so a derived class can add children to it before
// start() puts it on the stage.
AppShell::AppShell(Edition edition) : edition_(edition), doc_(std::make_shared<platform::Sprite>()) {}

AppShell::~AppShell() {
  // The loop, the back key and the native stage hold callbacks that use this object, so they are
  // detached before its members go. The activate listener is present only between a deactivation
  // and the next activation, and the fight loader only once the common textures are in.
  platform::Loop::instance().setRenderStep(nullptr);
  platform::device::Device::removeBackKey(Callback<platform::KeyEvent&>(this, &AppShell::onBackKey));
  auto& native = platform::NativeStage::instance();
  native.deactivate().remove(Callback<>(this, &AppShell::onStageDeactivate));
  native.activate().remove(Callback<>(this, &AppShell::onStageActivate));
  if (_loader) _loader->stopLoad();
  if (fightLoader_) fightLoader_->stopLoad();
}

void AppShell::construct() {
  STAGE = &platform::NativeStage::instance();
  keepAwake(true);
  platform::device::Device::onBackKey(Callback<platform::KeyEvent&>(this, &AppShell::onBackKey));
  modules::common::PublicAlert::installAsConfirm();
  com::ExitForAndroid::Init();
  // The font package loads beside the rest; nothing waits for it.
  _loader = core::loader::DisplayLoader::create(
      "Resource/font/fonts", [this, life = lifeToken().watch()](const core::loader::LoaderPtr& l) {
        if (!life.expired()) handler_comp(l);
      });
  _loader->startLoad();
}

void AppShell::keepAwake(bool flag) { platform::device::Device::keepAwake(flag); }

void AppShell::onBackKey(platform::KeyEvent& e) {
  // The default action is refused first, whether or not backKeyHandler is set.
  e.preventDefault();
  JH_TRACE("shell", "back key");
  if (backKeyHandler) backKeyHandler();
}

void AppShell::handler_comp(const core::loader::LoaderPtr& l) {
  auto dl = std::dynamic_pointer_cast<core::loader::DisplayLoader>(l);
  // An empty loader, a loader of another type and a loader without a package all give a null pkg
  // and end in the same early return. Startup does not depend on the outcome.
  auto pkg = dl ? dl->package() : nullptr;
  if (!pkg) {
    JH_TRACE("shell", "font package not loaded");
    return;
  }
  for (const auto& [name, def] : pkg->members()) JH_TRACE("shell", "font ", name, " (", def->kind, ")");
  auto face = pkg->member(Font::FZLB);
  if (!face || !face->data) {
    JH_TRACE("shell", "font package without ", Font::FZLB);
    return;
  }
  platform::text::Fonts::instance().registerBytes(Font::FZLB, face->data);
}

void AppShell::start(platform::Renderer* renderer) {
  // A null renderer is accepted: the startup chain still runs, and renderStep then dispatches
  // afterFrame_ without drawing.
  renderer_ = renderer;
  stageInit();
}

void AppShell::stageInit() {
  Global::STAGE = STAGE;
  core::LayerManager::getInstance().createViewLayer(*doc_);
  // The hook comes before the stage and root are created, so an edition can change renderer
  // settings first.
  beforeGpuStage();
  _stage3D = std::make_shared<platform::Stage>(Global::GameWidth, Global::GameHeight);
  root_ = std::make_shared<core::Main3D>();
  if (renderer_) core::Viewport::apply(*renderer_);
  auto& native = platform::NativeStage::instance();
  // Only deactivate is listened to here; onStageDeactivate adds the activate listener when it is
  // needed.
  native.deactivate().add(Callback<>(this, &AppShell::onStageDeactivate));
  // The GPU root exists once it stands on the stage (its layers are built then).
  _stage3D->addChild(root_);
  // Added after root_, so the document sprite comes later in the stage's child order.
  _stage3D->addChild(doc_);
  onRootCreated();
}

void AppShell::onRootCreated() {
  Global::initScale();
  // The resource table has to be filled before loadCommonRes looks up its Common2 group.
  parseResConfig();
  rendering_ = true;
  if (renderer_) renderer_->setRendering(true);
  // Installed before the first load is queued, so frames can run while the loading steps are still
  // pending.
  platform::Loop::instance().setRenderStep([this] { renderStep(); });
  waitLoadRes();
}

void AppShell::renderStep() {
  // The step stays installed in the background; this flag is what stops both the drawing and the
  // afterFrame_ dispatch.
  if (!rendering_) return;
  if (renderer_) renderer_->frame(*_stage3D);
  afterFrame_.dispatch();
}

void AppShell::waitLoadRes() {
  auto& assets = Global::assetManager();
  assets.enqueue("Resource/loading/loading.png");
  assets.loadQueue([this, life = lifeToken().watch()](double r) {
    if (!life.expired()) onFinishLoadRes(r);
  });
  afterSpinnerRequested();
}

void AppShell::onFinishLoadRes(double ratio) {
  // The callback also receives partial progress: 0.5 returns here, and exactly 1 moves startup on.
  if (ratio != 1) return;
  JH_TRACE("shell", "spinner texture loaded: ", Global::assetManager().getTexture("loading") ? "loading" : "(missing)");
  loadCommonRes();
}

void AppShell::loadCommonRes() {
  // The factory table is complete before the first module is asked for.
  ModuleFactories::registerAll(edition_);
  if (auto bar = core::ModuleManager::getModule(core::ModuleName::LOADINGBAR)) bar->show();
  auto& assets = Global::assetManager();
  // With no Common2 group, as when Data/ResPath.xml is absent, nothing is enqueued here, but
  // loadQueue below is still called and startup goes on once it reports 1.
  if (auto it = Global::MODULE_RES_LIST.find("Common2"); it != Global::MODULE_RES_LIST.end()) {
    for (const auto& e : it->second) {
      if (e.type == "atf")
        assets.enqueueWithNameByATF(e.path, std::nullopt, true, true);
      else
        assets.enqueue(e.path);
    }
  }
  // The event name and its listener are in place before loadQueue starts. The listener merely
  // traces; the next step is triggered by the ratio callback, not by this message.
  assets.waitMsgEvent = events::ModuleMsgEvent::GLOBAL_RESLOAD_OK;
  core::MessageManager::addListener(assets.waitMsgEvent, core::MsgFunc::bound(this, "trace82000", [](const platform::Args&) {
                                      JH_TRACE("shell", events::ModuleMsgEvent::GLOBAL_RESLOAD_OK, ": common textures uploaded");
                                    }));
  assets.loadQueue([this, life = lifeToken().watch()](double r) {
    if (!life.expired()) commonResCallback(r);
  });
}

void AppShell::commonResCallback(double ratio) {
  if (ratio != 1) return;
  JH_TRACE("shell", "Common2 loaded");
  JH_TRACE("shell", "entering ", core::ModuleName::DROP);
  core::ModuleManager::enterModule(core::ModuleName::DROP);
  JH_TRACE("shell", "switching to ", loginModule());
  // loginModule() is virtual, so an edition can open its own module here. DROP has been entered
  // before the switch.
  core::ModuleManager::switchModule(loginModule());
  // The fight package is requested after the login module has been switched to, so that switch
  // does not wait for it.
  fightLoader_ = core::loader::DisplayLoader::create(
      "Resource/fight/fight", [this, life = lifeToken().watch()](const core::loader::LoaderPtr& l) {
        if (!life.expired()) onFightResOK(l);
      });
  fightLoader_->startLoad();
  afterFightRequested();
}

void AppShell::onFightResOK(const core::loader::LoaderPtr& l) {
  // A load that gave up stores the empty content all the same.
  core::ResContent content;
  // The loader may be null, so code that reads this entry has to check it before use.
  content.loader = l;
  core::ResourceManager::RES_DATA[core::ModuleResName::FIGHT_RES] = content;
  core::ResourceManager::RES_TYPE[core::ModuleResName::FIGHT_RES] = std::string(core::ResourceManager::PACKAGE_TYPE);
  JH_TRACE("shell", "Fight_1 stored", l ? "" : " (empty)");
  // Marks that the fight load has ended, not that it succeeded.
  startupDone_ = true;
}

std::string AppShell::loginModule() const { return core::ModuleName::START; }

void AppShell::onStageDeactivate() {
  rendering_ = false;
  if (renderer_) renderer_->setRendering(false);
  core::SoundManager::getInstance().setGlobalVolume(0);
  // Added on deactivation and removed again in onStageActivate, so an activation with no
  // deactivation before it changes nothing.
  platform::NativeStage::instance().activate().add(Callback<>(this, &AppShell::onStageActivate));
  afterDeactivate();
}

void AppShell::onStageActivate() {
  platform::NativeStage::instance().activate().remove(Callback<>(this, &AppShell::onStageActivate));
  core::SoundManager::getInstance().setGlobalVolume(1);
  rendering_ = true;
  if (renderer_) renderer_->setRendering(true);
  // The edition's hook runs last, when sound and drawing are already back on, just as
  // afterDeactivate runs after both are off.
  afterActivate();
}

void AppShell::parseResConfig() {
  // A missing or unreadable file leaves MODULE_RES_LIST as it was, and startup continues.
  auto bytes = platform::fs::AppDir::read("Data/ResPath.xml");
  if (!bytes) return;
  auto parsed = platform::xml::parse(platform::ByteView(*bytes));
  if (!parsed.ok) {
    JH_TRACE("shell", "Data/ResPath.xml unreadable: ", parsed.error);
    return;
  }
  for (auto mod : parsed.root().children("Module")) {
    const std::string group = mod.attribute("name").as_string();
    std::vector<core::ResEntry> entries;
    for (auto res : mod.children("res")) {
      std::string path = res.text().as_string();
      const auto b = path.find_first_not_of(" \t\r\n");
      const auto e = path.find_last_not_of(" \t\r\n");
      // Trims the blanks that XML layout puts around a path. For a newline, a space, "a.png" and a
      // newline, b is 2 and e is 6, so five characters are kept. All-blank text has no first
      // character to find, so it is tested before the subtraction and gives an empty path.
      path = b == std::string::npos ? std::string() : path.substr(b, e - b + 1);
      // The entry name joins group and id: id "bg" in Common2 becomes "Common2_bg". An entry with
      // an empty path is still added.
      entries.push_back({group + "_" + res.attribute("id").as_string(), res.attribute("type").as_string(), path});
    }
    // Assignment replaces the whole list, so a later Module element with the same name overrides
    // an earlier one instead of extending it.
    Global::MODULE_RES_LIST[group] = std::move(entries);
  }
}

}  // namespace shell
