/*
 * Opens the stage screen when resources, tables and progress are all in, and runs the texture
 * store its screens share. preResLoad sends what is still lacking and starts the resource load;
 * each arrival sets its flag and goes through checkReady, which lets the base class continue.
 * Loads that find the store busy wait in a process-wide list, and a frame function starts them one
 * by one. destroy takes the view down before it purges the store.
 */
#include "modules/chuangdang/Chuangdang.h"

#include "core/Config.h"
#include "core/Global.h"
#include "core/Layer3DManager.h"
#include "core/LoopFrame.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/net/GameNet.h"
#include "core/net/NetRecvEvent.h"
#include "data/DataManager.h"
#include "data/GatewayDB.h"
#include "data/MapDB.h"
#include "data/StoryDB.h"
#include "events/ModuleMsgEvent.h"
#include "modules/chuangdang/model/ChuangdangModel.h"
#include "platform/util/Trace.h"

namespace modules::chuangdang {

using core::MessageManager;
using platform::Value;

namespace {
constexpr const char* kTrace = "chuangdang";

void send(int mod, int act) {
  core::net::GameNet::getinstance().sendMsg(Value::object({{"mod", mod}, {"act", act}}));
}

bool allTablesParsed() { return data::MapDB::isParse && data::GatewayDB::isParse && data::StoryDB::isParse; }

// Loads waiting for the store to finish a run of its own; kept for the run.
struct PendingLoads {
  std::vector<std::pair<std::vector<std::pair<std::string, std::string>>, std::function<void()>>> waiting;
  bool polling = false;
};
PendingLoads& pending() {
  static PendingLoads p;
  return p;
}
void startLoad(std::vector<std::pair<std::string, std::string>> files, std::function<void()> done);
// The entry leaves the list before its load starts, so a callable that calls loadFiles again
// cannot disturb it.
void pollPending() {
  auto& p = pending();
  if (Chuangdang::assetManager().isLoading() || p.waiting.empty()) return;
  auto next = std::move(p.waiting.front());
  p.waiting.erase(p.waiting.begin());
  startLoad(std::move(next.first), std::move(next.second));
}
void startLoad(std::vector<std::pair<std::string, std::string>> files, std::function<void()> done) {
  auto& am = Chuangdang::assetManager();
  for (const auto& [path, name] : files) am.enqueueWithName(path, name);
  // Ratios below 1 are partial progress and are ignored; done may be empty, as show passes
  // nullptr.
  am.loadQueue([done = std::move(done)](double r) {
    if (r < 1) return;
    if (done) done();
  });
}
// Runs each frame while requests wait. With the list empty it clears polling and unregisters
// itself, so the next queued request can register it again.
void pollFrame() {
  pollPending();
  if (!pending().waiting.empty()) return;
  pending().polling = false;
  core::LoopFrame::instance().removeFunction(core::LoopFrame::Plain(&pollFrame));
}
}  // namespace

// Allocated on first use and never deleted; destroy empties it with purge and the next opening
// fills the same object.
core::CustomAssetManager& Chuangdang::assetManager() {
  static core::CustomAssetManager* store = new core::CustomAssetManager();
  return *store;
}

void Chuangdang::loadFiles(std::vector<std::pair<std::string, std::string>> files, std::function<void()> done) {
  auto& p = pending();
  // An idle store is not enough: if A has just finished and B still waits for the next frame, C
  // must queue behind B to keep the order of arrival.
  if (!assetManager().isLoading() && p.waiting.empty()) return startLoad(std::move(files), std::move(done));
  p.waiting.emplace_back(std::move(files), std::move(done));
  if (p.polling) return;
  p.polling = true;
  core::LoopFrame::instance().addFunction(core::LoopFrame::Plain(&pollFrame));
}

void Chuangdang::registerFactory() {
  core::ModuleManager::registerModuleFactory(core::ModuleName::CHUANGDANG,
                                             [] { return core::Module::create<Chuangdang>(); });
}

Chuangdang::Chuangdang()
    : core::Module(core::ModuleName::CHUANGDANG),
      onTables_(this, &Chuangdang::onTablesParsed),
      onProgress_(this, &Chuangdang::onProgress) {
  MessageManager::addListener(events::ModuleMsgEvent::MAP_DB_PARSE_OK, onTables_);
  MessageManager::addListener(core::net::NetRecvEvent::MAP_INIT_DATA, onProgress_);
  // The holders listen for their replies before anything is asked.
  data::MapDB::getInstance();
  data::GatewayDB::getInstance();
  data::StoryDB::getInstance();
}

void Chuangdang::preResLoad(const Value& args) {
  destroyed_ = false;
  args_ = args;
  opening_ = true;
  auto& model = ChuangdangModel::getInstance();
  const Value role = data::DataManager::getData("role_data");
  // Must come before dataInit is read: a change of role or server clears it, and that is what
  // makes the request below go out.
  model.claimFor(role["id"].toInt64(), core::Global::serverId);
  if (!allTablesParsed()) {
    if (!data::MapDB::isParse) send(7, 2);
    if (!data::GatewayDB::isParse) send(7, 3);
    if (!data::StoryDB::isParse) send(7, 4);
  } else {
    _dataInit = true;
  }
  // Progress kept from an earlier opening counts as arrived, so no reply is waited for.
  progressIn_ = model.dataInit;
  if (!model.dataInit) send(4, 11);
  _resInit = false;
  core::Module::preResLoad(args);
  loadMoudleRes(assetManager());
}

void Chuangdang::resLoadCallback(double ratio) {
  if (ratio < 1) return;
  _resInit = true;
  checkReady();
}

// The flags of all three tables are read again, since one message does not prove that the other
// two are parsed.
void Chuangdang::onTablesParsed(const platform::Args&) {
  if (allTablesParsed()) _dataInit = true;
  checkReady();
}

void Chuangdang::onProgress(const platform::Args& a) {
  const Value reply = a.empty() ? Value() : a[0];
  ChuangdangModel::getInstance().parse(reply);
  // A refused or malformed reply still ends this opening's wait: the screen shows empty.
  progressIn_ = true;
  checkReady();
}

void Chuangdang::checkReady() {
  if (!opening_ || !_resInit || !_dataInit || !progressIn_) return;
  // Cleared before the base call, so a later table or progress message finds no opening in course
  // and cannot show the screen twice.
  opening_ = false;
  if (!ChuangdangModel::getInstance().dataInit) JH_TRACE(kTrace, "opening without progress: empty screen");
  core::Module::resLoadCallback(1);
}

void Chuangdang::show() {
  if (_showState) return;
  if (!view_) view_ = std::make_shared<ChuangdangUI>();
  if (auto layer = core::Layer3DManager::getInstance().sceneLayer) layer->addChild(view_);
  view_->init(args_);
  // The arguments serve one showing; a later show without a new preResLoad passes an undefined
  // value.
  args_ = Value();
  core::Module::show();
  if (!assetManager().getTexture("gateAwardBg"))
    loadFiles({{core::Config::RES_PATH + "chuangdang/gateAwardBg.jpg", "gateAwardBg"}}, nullptr);
}

void Chuangdang::hide() {
  core::Module::hide();
  if (view_) view_->removeFromParent();
}

void Chuangdang::destroy() {
  // Once per opening: a second call would take a newer instance of the name out of the registry.
  if (destroyed_) return;
  destroyed_ = true;
  hide();
  opening_ = false;
  if (view_) view_->destroy();
  view_.reset();
  MessageManager::removeListener(events::ModuleMsgEvent::MAP_DB_PARSE_OK, onTables_);
  MessageManager::removeListener(core::net::NetRecvEvent::MAP_INIT_DATA, onProgress_);
  // Dropped requests never start, so they put nothing into the store after the purge and their
  // callables do not run.
  pending().waiting.clear();
  core::Module::destroy();
  assetManager().purge();
}

}  // namespace modules::chuangdang
