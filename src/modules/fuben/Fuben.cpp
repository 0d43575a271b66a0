/*
 * Drives a module whose screens share one view: a screen change writes "enter" into _args and
 * hands _args to FubenUI::init. Opening needs the player's progress and the resources: preResLoad
 * asks for the first, chooseAndLoad picks the screen and queues the second, and finishOpening
 * completes the base lifecycle once both are in. Loads go through load, which numbers them so that
 * only the latest one's follow-up runs. The asset manager is static and outlives destroy, which
 * keeps a few atlases for the next visit. Server replies arrive as messages registered in the
 * constructor.
 */
#include "modules/fuben/Fuben.h"

#include <algorithm>
#include <vector>

#include "core/Config.h"
#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/Layer3DManager.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/ResourceManager.h"
#include "core/SoundName.h"
#include "core/net/NetRecvEvent.h"
#include "data/StoryDB.h"
#include "events/ModuleMsgEvent.h"
#include "modules/common/SectNet.h"
#include "modules/common/WaitBar.h"
#include "modules/fuben/model/FubenModel.h"
#include "modules/fuben/view/FubenUI.h"
#include "modules/fuben/view/grid/FubenPassAllFloor.h"
#include "modules/guide/Guide02.h"
#include "modules/guide/GuideSlots.h"
#include "modules/start/Start.h"
#include "platform/util/Trace.h"

namespace modules::fuben {

using core::MessageManager;
using core::ModuleName;
using core::net::NetRecvEvent;
using events::ModuleMsgEvent;
using platform::Value;

namespace {

constexpr const char* kTrace = "fuben";
constexpr const char* kParticles[] = {"fuben/particle/particle1.xml", "fuben/particle/particle2.xml",
                                      "fuben/particle/particle3.xml"};

FubenModel& model() { return FubenModel::getInstance(); }

void send(const Value& request) { common::sendRequest(request); }

// The bar of a pending load or request: no spinner, no dimmed backdrop.
void showBar(int timeoutMs = 0) { common::showQuietWaitBar(timeoutMs); }

void hideBar() { common::loadingBar(false); }

// A message without arguments becomes an undefined value, which the shape checks in the handlers
// then refuse.
Value replyOf(const platform::Args& a) { return a.empty() ? Value() : a[0]; }

// A reply that carries a payload object and no refusal.
bool goodReply(const Value& reply) { return reply.isObject() && !reply.has("err") && reply["data"].isObject(); }

}  // namespace

// Created on the first call and never deleted, so textures survive the module's destroy and a
// running load can end after it. The event set here is the one finishOpening waits for.
core::CustomAssetManager& Fuben::assetManager() {
  static core::CustomAssetManager* store = [] {
    auto* s = new core::CustomAssetManager();
    s->waitMsgEvent = ModuleMsgEvent::FUBEN_RESLOAD_OK;
    return s;
  }();
  return *store;
}

// The key under which the module's resource list is looked up, both for opening and for
// preloading.
std::string Fuben::groupName() { return core::ModuleManager::getModuleResName(ModuleName::FUBEN) + "2"; }

// These listeners stay on through destroy, so a reply can arrive when no view exists; the handlers
// have to cope with that.
Fuben::Fuben() : core::Module(ModuleName::FUBEN) {
  MessageManager::addListener(NetRecvEvent::FUBEN_USER_DATA, core::MsgFunc(this, &Fuben::onUserData));
  MessageManager::addListener(NetRecvEvent::FUBEN_USER_NODE, core::MsgFunc(this, &Fuben::onUserNode));
  MessageManager::addListener(NetRecvEvent::FUBEN_GRID_DATA, core::MsgFunc(this, &Fuben::onGridData));
  MessageManager::addListener(NetRecvEvent::FUBEN_PASS_ALL_FLOOR, core::MsgFunc(this, &Fuben::onPassAllFloor));
  MessageManager::addListener(NetRecvEvent::GLOBAL_SHOW, core::MsgFunc(this, &Fuben::onSceneFunOpen));
  // The reply to {7, 4} must find its table holder.
  data::StoryDB::getInstance();
  // Called only to have the model in place before the first reply; the result is not needed.
  model();
}

Fuben::~Fuben() = default;

void Fuben::registerFactory() {
  core::ModuleManager::registerModuleFactory(ModuleName::FUBEN, [] { return core::Module::create<Fuben>(); });
  // Lets the start module trigger the preload without knowing this class. If the module is missing
  // or is not an IFuben, the cast gives null and nothing happens.
  start::Start::fubenPreloadRes = [] {
    if (auto f = std::dynamic_pointer_cast<IFuben>(core::ModuleManager::getModule(ModuleName::FUBEN)))
      f->preloadRes();
  };
}

bool Fuben::tutorialOver() const { return !guide::GuideSlots::pending(guide::GuideSlots::OPENING); }

// ---------------------------------------------------------------- opening

void Fuben::preResLoad(const Value& args) {
  // Two forms of the arguments are kept: _args is always an object because later steps set keys on
  // it, while _moduleArgs goes on unchanged to the base class in chooseAndLoad.
  _args = args.isObject() ? args : Value::object();
  _moduleArgs = args;
  _opening = true;
  _resInit = false;
  _dataInit = model().dataInit1;
  if (!model().dataInit1) send(Value::object({{"mod", 4}, {"act", 30}}));
  // The opening never waits for the story table; the plot dialogue copes with one not yet there.
  if (!data::StoryDB::isParse) send(Value::object({{"mod", 7}, {"act", 4}}));
  // The screen to load for depends on the progress, so with no progress yet even the resource load
  // waits for onUserData.
  if (_dataInit) {
    chooseAndLoad();
  } else {
    _waitingData = true;
  }
}

void Fuben::onUserData(const platform::Args& a) {
  const Value reply = replyOf(a);
  if (goodReply(reply)) {
    model().parseUserData(reply);
  } else {
    JH_TRACE(kTrace, "progress reply refused or of the wrong shape; nothing loaded");
  }
  // Set even after a refused reply, so the opening goes on with what the model holds. With empty
  // grid and node data that means the big map.
  _dataInit = true;
  // When no opening waits, the reply only updates the model.
  if (!_waitingData) return;
  _waitingData = false;
  if (_resInit) {
    finishOpening();
  } else {
    chooseAndLoad();
  }
}

// Picks the screen by priority: an unfinished grid first, then a known node list, then the big
// map. While the tutorial is pending it is the big map in any case, even if gridList has entries.
void Fuben::chooseAndLoad() {
  auto& am = assetManager();
  auto& m = model();
  const bool over = tutorialOver();
  if (over && !m.gridList.empty()) {
    _args.set("enter", "grid");
    queueGridAtlas();
    if (m.npcNodeIsChange) queueFloorBackground();
    queueParticles();
  } else if (over && !m.npcUserDB.empty()) {
    _args.set("enter", "npcmap");
  } else {
    _args.set("enter", "bigmap");
    _args.set("mapId", m.mapId);
    am.enqueue(core::Config::RES_PATH + "fuben/build.png");
    am.enqueue(core::Config::RES_PATH + "fuben/build.xml");
  }
  showBar();
  core::Module::preResLoad(_moduleArgs);
  am.enqueue(core::Config::RES_PATH + "fuben/npcmapBg.png");
  const bool haveAtlas = am.getTextureAtlas("fuben") != nullptr;
  // A group without an entry in the list is no error; only what was queued above gets loaded.
  if (auto it = core::Global::MODULE_RES_LIST.find(groupName()); it != core::Global::MODULE_RES_LIST.end()) {
    for (const auto& e : it->second) {
      // The kept atlas is not loaded again.
      if (haveAtlas && platform::assets::AssetManager::nameOf(e.path) == "fuben") continue;
      if (e.type == "atf")
        am.enqueueWithNameByATF(e.path, std::nullopt, true, false);
      else
        am.enqueue(e.path);
    }
  }
  load(Then::Open);
}

// Can be reached several times in one opening. The _opening flag lets the base callback run once,
// and destroy clears it to cancel an opening.
void Fuben::finishOpening() {
  if (!_opening) return;
  // A finished queue is not enough while resources still wait; the opening resumes from
  // onResLoadOk. The _waitingUpload flag keeps the listener from being added twice.
  if (assetManager().hasWaitRes()) {
    if (!_waitingUpload) MessageManager::addListener(ModuleMsgEvent::FUBEN_RESLOAD_OK, core::MsgFunc(this, &Fuben::onResLoadOk));
    _waitingUpload = true;
    return;
  }
  _opening = false;
  core::Module::resLoadCallback(1);
}

void Fuben::onResLoadOk(const platform::Args&) {
  MessageManager::removeListener(ModuleMsgEvent::FUBEN_RESLOAD_OK, core::MsgFunc(this, &Fuben::onResLoadOk));
  // Cleared before finishOpening, which may find resources still waiting and has to register
  // again.
  _waitingUpload = false;
  finishOpening();
}

// ---------------------------------------------------------------- loading

void Fuben::load(Then then) {
  // The last request wins. If load(BigMap) runs as number 5 and load(Grid) comes as 6, then_
  // becomes Grid and pending_ 6; when 5 ends, queueDone starts 6, and only the grid follow-up
  // runs. Zero in pending_ means that no start is owed.
  then_ = then;
  pending_ = ++generation_;
  if (assetManager().isLoading()) return;  // started when the running load ends
  startQueue();
}

void Fuben::startQueue() {
  const int gen = pending_;
  pending_ = 0;
  // The asset manager outlives the module, so the callback holds it weakly and does nothing once
  // it is gone.
  std::weak_ptr<core::Module> weak = weak_from_this();
  assetManager().loadQueue([weak, gen](double r) {
    // Progress below 1 is only partial; the follow-up waits for the end.
    if (r < 1) return;
    if (auto s = weak.lock()) static_cast<Fuben&>(*s).queueDone(gen);
  });
}

// A start that is still owed goes first, whatever load has just ended. After that, a number other
// than the current one marks a load that was replaced or cancelled by destroy, and its end is
// ignored.
void Fuben::queueDone(int gen) {
  if (pending_) {
    startQueue();
    return;
  }
  if (gen != generation_) return;
  const Then then = then_;
  // Reset before the switch, so that a follow-up which starts another load keeps the value that
  // load sets.
  then_ = Then::Nothing;
  switch (then) {
    case Then::Open:
      _resInit = true;
      if (_dataInit) finishOpening();
      break;
    case Then::BigMap:
      _args.set("enter", "bigmap");
      switchView();
      hideBar();
      break;
    case Then::Grid:
      showGrid(true);
      break;
    case Then::Nothing:
      break;
  }
}

void Fuben::queueGridAtlas() {
  auto& am = assetManager();
  if (am.getTextureAtlas("grid")) return;
  am.enqueue("./atf_a/fuben/grid.xml");
  am.enqueueWithNameByATF("./atf_a/fuben/grid.atf", std::nullopt, true, false);
}

// Replaces the floor background: going from "1" to "2" removes the atlas and texture gridBg1 and
// queues the files for id 2. Nothing is queued unless both paths can be built.
void Fuben::queueFloorBackground() {
  auto& am = assetManager();
  const auto& m = model();
  if (!m.npcNodeBgOld.empty() && m.npcNodeBgOld != m.npcNodeBg) {
    am.removeTextureAtlas("gridBg" + m.npcNodeBgOld);
    am.removeTexture("gridBg" + m.npcNodeBgOld);
  }
  auto xml = core::ResourceManager::pathWithId(core::Config::RES_PATH + "fuben/gridBg", Value(m.npcNodeBg), ".xml");
  auto png = core::ResourceManager::pathWithId(core::Config::RES_PATH + "fuben/gridBg", Value(m.npcNodeBg), ".png");
  if (!xml || !png) return;
  am.enqueue(*xml);
  am.enqueue(*png);
}

void Fuben::queueParticles() {
  for (const char* p : kParticles) assetManager().enqueue(core::Config::RES_PATH + p);
}

// ---------------------------------------------------------------- show and hide

void Fuben::switchView() {
  // Without a view, before show or after destroy, the change stays in _args, and show applies it
  // when it creates the view.
  if (_fubenUI) _fubenUI->init(_args);
}

void Fuben::show() {
  if (_showState) return;
  // Destroy drops the view, so it is created again on the next show; a plain hide only takes it
  // off its layer and keeps it.
  if (!_fubenUI) _fubenUI = std::make_shared<FubenUI>();
  if (auto layer = core::Layer3DManager::getInstance().sceneLayer) layer->addChild(_fubenUI);
  _fubenUI->init(_args);
  core::Module::show();
  if (!tutorialOver()) {
    if (!_guide02Ui) {
      _guide02Ui = std::make_shared<guide::Guide02>();
      if (auto layer = core::Layer3DManager::getInstance().windowLayer) layer->addChild(_guide02Ui);
    }
    // Runs on each show while the tutorial is pending, though the guide itself is created only
    // once.
    _guide02Ui->stepOne();
  }
}

void Fuben::hide() {
  if (_fubenUI) _fubenUI->removeFromParent();
  core::Module::hide();
}

void Fuben::destroy() {
  hide();
  _opening = false;
  _waitingData = false;
  if (_waitingUpload) MessageManager::removeListener(ModuleMsgEvent::FUBEN_RESLOAD_OK, core::MsgFunc(this, &Fuben::onResLoadOk));
  _waitingUpload = false;
  // Goes back to the main music unless that is already playing or nothing is.
  if (!core::Global::nowMusic.empty() && core::Global::nowMusic != core::SoundName::MainMusic)
    FubenUI::playMusic(core::SoundName::MainMusic);
  // The view goes before the textures it draws with are removed below.
  if (_fubenUI) _fubenUI->destroy();
  _fubenUI.reset();
  if (_guide02Ui) {
    // Moved out of the member first, so code reached during the disposal finds _guide02Ui null.
    auto g = std::move(_guide02Ui);
    g->dispose();
    g->removeFromParent();
  }
  // Keep the three atlases of later visits; everything else goes.
  auto& am = assetManager();
  const std::vector<std::string> kept = {"fuben", "grid", "gridBg" + model().npcNodeBg};
  // Makes a running load stale: if it started as number 6, the counter is now 7 and pending_ is 0,
  // so queueDone(6) returns without touching a screen.
  ++generation_;
  pending_ = 0;
  then_ = Then::Nothing;
  am.purgeQueue();
  std::vector<platform::TexturePtr> keptTextures;
  for (const auto& name : am.getTextureAtlasNames()) {
    if (std::find(kept.begin(), kept.end(), name) != kept.end()) {
      // A kept atlas may have its texture listed under another name, so the texture is remembered
      // by pointer and spared in the loop below.
      if (auto a = am.getTextureAtlas(name)) keptTextures.push_back(a->texture());
      continue;
    }
    am.removeTextureAtlas(name);
  }
  for (const auto& name : am.getTextureNames()) {
    auto t = am.getTexture(name);
    if (std::find(kept.begin(), kept.end(), name) != kept.end()) continue;
    if (std::find(keptTextures.begin(), keptTextures.end(), t) != keptTextures.end()) continue;
    am.removeTexture(name);
  }
  // Stays registered, with its listeners and the kept showcase.
}

// ---------------------------------------------------------------- screens

void Fuben::openBigMap(int mapId) {
  // The map id is stored at once, but "enter" changes only when the switch happens. With the
  // texture already there that is now; otherwise it is in queueDone, after the load.
  _args.set("mapId", mapId);
  if (assetManager().getTexture("bigmap")) {
    _args.set("enter", "bigmap");
    switchView();
    return;
  }
  assetManager().enqueue(core::Config::RES_PATH + "fuben/build.png");
  assetManager().enqueue(core::Config::RES_PATH + "fuben/build.xml");
  showBar();
  load(Then::BigMap);
}

// Passes on a stored showcase once and tells whether there was one. It is cleared before the
// dispatch, so a listener that leads back here finds nothing left.
bool Fuben::flushShowcase() {
  if (_openSceneFunData.isUndefined()) return false;
  const Value body = _openSceneFunData;
  _openSceneFunData = Value();
  MessageManager::dispatch(ModuleMsgEvent::SCENE_FUN_OPEN, body);
  return true;
}

void Fuben::requestNodes(int mapId) {
  model().mapId = mapId;
  send(Value::object({{"mod", 4}, {"act", 29}, {"map_id", mapId}}));
}

// Shows the nodes at once when the model is already on this map and no fresh data is demanded;
// otherwise onUserNode switches the view when the reply comes. A pending showcase is sent out
// first and does not stop the map from opening.
void Fuben::openNpcMap(int mapId, bool isRequest) {
  flushShowcase();
  if (mapId == model().mapId && !isRequest) {
    _args.set("enter", "npcmap");
    switchView();
    if (!tutorialOver() && _guide02Ui) _guide02Ui->stepThreeOne();
    return;
  }
  // The bar gets a limit of 6000 ms in case no reply comes; onUserNode takes it down earlier.
  showBar(6000);
  requestNodes(mapId);
}

void Fuben::openSmallMap(int mapId, bool isRequest) {
  // Unlike in openNpcMap, a pending showcase takes the place of the map here, and the call ends.
  if (flushShowcase()) return;
  if (mapId == model().mapId && !isRequest) {
    _args.set("enter", "node");
    switchView();
    if (!tutorialOver() && _guide02Ui) _guide02Ui->stepThreeOne();
    return;
  }
  requestNodes(mapId);
}

void Fuben::openGridLog() {
  _args.set("enter", "log");
  switchView();
}

void Fuben::gobackGridPage() {
  _args.set("enter", "gobackGrid");
  switchView();
}

// ---------------------------------------------------------------- replies

void Fuben::onUserNode(const platform::Args& a) {
  // Since the listeners outlive the view, a late node list can come while the module is hidden; it
  // is dropped before it reaches the model or _args.
  if (!isShow()) {
    JH_TRACE(kTrace, "node list while hidden dropped");
    return;
  }
  hideBar();
  const Value reply = replyOf(a);
  if (!goodReply(reply)) return;
  model().parseUserNpc(reply);
  _args.set("enter", "npcmap");
  switchView();
  // The first map's nodes come by request when the progress listed none.
  if (!tutorialOver() && _guide02Ui) _guide02Ui->stepThreeOne();
}

void Fuben::onGridData(const platform::Args& a) {
  // Taken down before the check, so that a refused reply does not leave the bar standing.
  hideBar();
  const Value reply = replyOf(a);
  if (!goodReply(reply)) return;
  auto& m = model();
  // Must come first, because the background name below is built from the model's npcNodeBg.
  m.parseGrid(reply);
  auto& am = assetManager();
  const std::string bg = "gridBg" + m.npcNodeBg;
  // Loads just what is missing: without the grid atlas the atlas, the particles and, if needed,
  // the background; with it, only a missing background. When both are there, the grid shows at
  // once.
  if (!am.getTextureAtlas("grid")) {
    queueGridAtlas();
    if (m.npcNodeIsChange || !am.getTextureAtlas(bg)) queueFloorBackground();
    queueParticles();
    showBar();
    load(Then::Grid);
  } else if (!am.getTextureAtlas(bg)) {
    queueFloorBackground();
    showBar();
    load(Then::Grid);
  } else {
    showGrid(false);
  }
}

void Fuben::showGrid(bool loadRan) {
  _args.set("enter", "grid");
  switchView();
  // Only the loading path has raised a bar, so only that path takes one down.
  if (loadRan) hideBar();
  if (!tutorialOver() && _guide02Ui) _guide02Ui->five();
}

void Fuben::onPassAllFloor(const platform::Args& a) {
  hideBar();
  const Value reply = replyOf(a);
  // Looser than goodReply: a payload object is not required, and the window receives the whole
  // reply.
  if (!reply.isObject() || reply.has("err")) return;
  auto win = std::make_shared<FubenPassAllFloor>();
  win->setData(reply);
  core::Layer3DManager::getInstance().addToAlertLayer(win, true);
}

// Only stored here; flushShowcase passes it on when a map is opened next. A newer one replaces one
// not yet shown.
void Fuben::onSceneFunOpen(const platform::Args& a) { _openSceneFunData = replyOf(a); }

// ---------------------------------------------------------------- preload

void Fuben::preloadRes() {
  auto& am = assetManager();
  // The atlas of the module's own group serves as the sign that the resources are already in, so a
  // second call costs nothing.
  if (am.getTextureAtlas("fuben")) return;
  am.purgeQueue();
  if (auto it = core::Global::MODULE_RES_LIST.find(groupName()); it != core::Global::MODULE_RES_LIST.end()) {
    for (const auto& e : it->second) {
      if (e.type == "atf")
        am.enqueueWithNameByATF(e.path, std::nullopt, true, true);
      else
        am.enqueue(e.path);
    }
  }
  am.enqueue("./atf/fuben/grid.xml");
  am.enqueueWithNameByATF("./atf/fuben/grid.atf", std::nullopt, true, false);
  queueParticles();
  am.waitMsgEvent = ModuleMsgEvent::FUBEN_RESLOAD_OK;
  if (am.isLoading()) return;
  std::weak_ptr<core::Module> weak = weak_from_this();
  am.loadQueue([weak](double r) {
    if (r < 1) return;
    // The -1 marks a load without a follow-up. It still goes through queueDone, because an opening
    // may have called load meanwhile and found the manager busy; that pending load is started from
    // there.
    if (auto s = weak.lock()) static_cast<Fuben&>(*s).queueDone(-1);
  });
}

}  // namespace modules::fuben
