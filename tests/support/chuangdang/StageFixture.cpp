/*
 * Builds a throwaway app directory of generated pictures, registers them as the resource group
 * "Chuangdang", and routes file loads through a fetcher that can keep chosen files back. SetUp
 * runs on top of the HUD bench and TearDown undoes its global changes, since the models,
 * databases, resource list and fetcher outlive a single test. A test normally calls enter(), then
 * waitShown(), and only then reads list() or tabs() or sends touches. To watch a load in progress
 * it calls holdFile() before the load starts and releaseFiles() afterwards.
 */
#include "support/chuangdang/StageFixture.h"

#include <set>

#include "core/Global.h"
#include "platform/input/TouchProcessor.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/ResourceManager.h"
#include "data/GatewayDB.h"
#include "data/MapDB.h"
#include "data/StoryDB.h"
#include "events/ModuleMsgEvent.h"
#include "modules/chuangdang/model/ChuangdangModel.h"
#include "modules/common/PublicMsgBox.h"
#include "modules/home/LobbyModules.h"
#include "modules/loadingbar/LoadingBar.h"
#include "platform/assets/Fetcher.h"
#include "platform/value/Json.h"
#include "support/display/RenderFixture.h"
#include "support/hud/Toasts.h"
#include "support/net/Loopback.h"
#include "support/runtime/WallSafety.h"

namespace testsupport {

using platform::Value;
namespace cd = modules::chuangdang;

// Passes each request straight to an AppDirFetcher unless its path is in hold. A held request is
// parked in waiting with its listener unanswered until release() hands it to the same inner
// fetcher.
class HeldFiles : public platform::assets::Fetcher {
 public:
  struct Held : platform::assets::FetchHandle {
    std::string address;
    platform::assets::FetchListener listener;
    // release() reads this flag and drops a request cancelled while it was parked, so its listener
    // is never called.
    bool cancelled = false;
    void cancel() override { cancelled = true; }
  };
  std::set<std::string> hold;
  std::vector<std::shared_ptr<Held>> waiting;
  // Keeps the inner fetcher's handles for as long as this object lives, because the requester only
  // has the Held handle.
  std::vector<std::shared_ptr<platform::assets::FetchHandle>> released;

  std::shared_ptr<platform::assets::FetchHandle> fetch(const std::string& address,
                                                       platform::assets::FetchListener listener) override {
    // Resource entries carry a leading "./" but hold does not: "./Images/mapImg/block1.jpg" is
    // looked up as "Images/mapImg/block1.jpg".
    std::string rel = address.rfind("./", 0) == 0 ? address.substr(2) : address;
    if (!hold.count(rel)) return inner_.fetch(address, std::move(listener));
    // One hold stops one load. A second fetch of the same path goes straight through unless it is
    // held again.
    hold.erase(rel);
    auto h = std::make_shared<Held>();
    h->address = address;
    h->listener = std::move(listener);
    waiting.push_back(h);
    return h;
  }
  void release() {
    // The list is emptied before the loop, so a request that gets held while the loop runs joins a
    // fresh waiting list and does not disturb the vector being walked.
    auto w = std::move(waiting);
    waiting.clear();
    for (auto& h : w)
      if (!h->cancelled) released.push_back(inner_.fetch(h->address, std::move(h->listener)));
  }

 private:
  platform::assets::AppDirFetcher inner_;
};

namespace {
// Gives a texture an opaque RGBA colour from its index. Index 0 gives 0x304050FF and index 1 gives
// 0x557597FF. Each remainder keeps its channel at or below 0xDF, so no channel spills into its
// neighbour, and since 37 and 0xB0 share no factor the first 176 indexes all differ in red.
std::uint32_t colourOf(std::size_t i) {
  return (0x30 + (i * 37) % 0xB0) << 24 | (0x40 + (i * 53) % 0xA0) << 16 | (0x50 + (i * 71) % 0x90) << 8 | 0xFF;
}
}  // namespace

// Order matters: SetUp derives the fill colour from the position in this list, so inserting an
// entry in the middle recolours those after it.
const std::vector<std::pair<std::string, std::pair<int, int>>>& StageTest::groupTextures() {
  static const std::vector<std::pair<std::string, std::pair<int, int>>> list = {
      {"chuangdangBg", {640, 960}}, {"topBg", {640, 100}},        {"topBtn1", {188, 69}},     {"topBtn2", {188, 69}},
      {"gateBtnDefault", {160, 64}}, {"gateBtnDown", {160, 64}},  {"dropBox", {70, 70}},      {"gateBorder", {180, 480}},
      {"gateCommonBg", {170, 80}},  {"eliteBg", {170, 80}},       {"gateNameBg", {50, 230}},  {"gateEasy1", {60, 30}},
      {"gateEasy2", {60, 30}},      {"gateRed", {36, 36}},        {"gateNew", {50, 30}},      {"gateOver", {170, 470}},
      {"gateOver3", {120, 60}},     {"gateAwardYes", {90, 40}},   {"gateDefaultBg", {170, 470}}, {"goOnNext", {170, 470}},
      {"cdDetailClose", {50, 50}},  {"gateDetailTitle", {270, 36}}, {"cdDetailMoney", {30, 30}}, {"cdDetailExp", {30, 30}},
      {"gateEasyBtn1", {120, 50}},  {"gateEasyBtn2", {120, 50}},  {"gateAwardClose", {50, 50}},
      {"gateSaodangSubBtn", {50, 50}}, {"gateSaodangPlusBtn", {50, 50}}, {"gateSaodangPgBg", {247, 24}},
      {"gateSaodangPgFg", {247, 24}},
  };
  return list;
}

void StageTest::SetUp() {
  HudTest::SetUp();
  if (HasFatalFailure()) return;
  app = std::make_unique<TempAppDir>("stage_app");
  std::vector<core::ResEntry> group;
  std::size_t i = 0;
  for (const auto& [name, size] : groupTextures()) {
    const std::string rel = "Resource/chuangdang/group/" + name + ".png";
    app->write(rel, makePng(size.first, size.second, colourOf(i++)));
    group.push_back({name, "img", "./" + rel});
  }
  // These pictures are written outside the group list, so registering the group does not name
  // them. The .jpg files hold PNG bytes too.
  app->write("Resource/chuangdang/cdDetailBg.png", makePng(493, 573, 0x5A3A20FFu));
  app->write("Resource/chuangdang/gateAwardBg.jpg", makePng(500, 600, 0x3A2A50FFu));
  app->write("Resource/chuangdang/gateDropBg.jpg", makePng(560, 560, 0x2A3A50FFu));
  app->write("Resource/chuangdang/gateSaodangBg.jpg", makePng(480, 320, 0x503A2AFFu));
  {
    // Ten glyph cells of 30x90 side by side: eword1 starts at x=0 and eword10 at x=270, which
    // exactly fills the 300-pixel sheet.
    std::string xml = "<TextureAtlas imagePath=\"eword.png\">";
    for (int w = 1; w <= 10; ++w)
      xml += "<SubTexture name=\"eword" + std::to_string(w) + "\" x=\"" + std::to_string((w - 1) * 30) +
             "\" y=\"0\" width=\"30\" height=\"90\"/>";
    app->write("Resource/chuangdang/eword.xml", xml + "</TextureAtlas>");
    app->write("Resource/chuangdang/eword.png", makePng(300, 90, 0xF0E0C0FFu));
  }
  app->write("Images/mapImg/block1.jpg", makePng(170, 470, 0x203040FFu));
  app->write("Images/mapImg/block2.jpg", makePng(170, 470, 0xE0D0B0FFu));
  for (const char* ico : {"st101", "st102", "st1102", "st103", "st1103", "st201", "st202"})
    app->write(std::string("Images/mapImg/") + ico + ".jpg", makePng(170, 470, 0x406080FFu));
  core::Global::MODULE_RES_LIST["Chuangdang"] = group;
  auto& am = core::Global::assetManager();
  // The shared asset manager may already hold these names, and an existing texture is kept.
  for (const char* n : {"plotTalkBg", "plotTalkHead", "loading"})
    if (!am.getTexture(n)) am.addTexture(n, solidTexture(60, 60, 0x303030));
  held_ = std::make_shared<HeldFiles>();
  platform::assets::Fetcher::install(held_);
  // The lambda looks up "loading" when the module is created, not here, so that texture must still
  // be in the shared manager at that time.
  core::ModuleManager::registerModuleFactory(core::ModuleName::LOADINGBAR, [] {
    return core::Module::create<modules::loadingbar::LoadingBar>(core::Global::assetManager().getTexture("loading"));
  });
  cd::Chuangdang::registerFactory();
  modules::home::registerLobbyModules();
  toastBox = modules::common::PublicMsgBox::create();
  // Counts every MOD_SHOW, whichever module sent it. The callback captures this, so TearDown has
  // to remove it before the fixture goes away.
  core::MessageManager::addListener(events::ModuleMsgEvent::MOD_SHOW,
                                    core::MsgFunc::bound(this, "shows", [this](const platform::Args&) { ++modShows; }));
}

void StageTest::TearDown() {
  // The lambda here is a new, empty one, so the removal depends on the same owner and the same
  // "shows" key as in SetUp.
  core::MessageManager::removeListener(events::ModuleMsgEvent::MOD_SHOW,
                                       core::MsgFunc::bound(this, "shows", [](const platform::Args&) {}));
  // The module goes first, while the HUD, the toast box and the files it may use still exist. Two
  // frames then run before those are taken down.
  if (auto m = module()) m->destroy();
  frames(2);
  toastBox.reset();
  HudTest::TearDown();
  // These singletons survive the test. Clearing both the data and the "already loaded" flags makes
  // the next test load from its own scenario.
  auto& model = cd::ChuangdangModel::getInstance();
  model.dataInit = false;
  model.openMapList = Value::array();
  model.gatewayList = Value::object();
  data::MapDB::getInstance().clear();
  data::GatewayDB::getInstance().clear();
  data::StoryDB::getInstance().clear();
  data::StoryDB::isParse = false;
  cd::Chuangdang::assetManager().purge();
  core::Global::MODULE_RES_LIST.erase("Chuangdang");
  core::ResourceManager::reset();
  // Uninstalled before held_ and the app directory are released, so the global fetcher no longer
  // refers to either.
  platform::assets::Fetcher::install(nullptr);
  held_.reset();
  app.reset();
}

void StageTest::enter(const Value& args) { core::ModuleManager::switchModule(core::ModuleName::CHUANGDANG, args); }

// The count runs from SetUp and is never reset, so waiting for a second show takes waitShown(2).
// Three more frames run even when the wait times out and false is returned.
bool StageTest::waitShown(int shows) {
  const bool ok = pumpUntil([&] {
    frame();
    return modShows >= shows;
  });
  frames(3);
  return ok;
}

// Network and frames alternate, so a reply received in one round can be handled by that round's
// frame, and whatever the frame sends can travel in the next round.
void StageTest::settle(int n) {
  for (int i = 0; i < n; ++i) {
    testnet::pumpFor(2);
    frame();
  }
}

// Null when no such module exists or it has another type; TearDown relies on that.
std::shared_ptr<cd::Chuangdang> StageTest::module() const {
  return std::dynamic_pointer_cast<cd::Chuangdang>(core::ModuleManager::getModule(core::ModuleName::CHUANGDANG, false));
}

// Dereferences the module and its view unchecked, as tabs() does, so call it only once the module
// is up.
cd::GatewayList& StageTest::list() const { return *module()->view()->gateways; }
cd::CTopList& StageTest::tabs() const { return *module()->view()->topList; }

std::vector<Value> StageTest::sentFor(const std::string& replyId) {
  return server->requestsSent(replyId);
}

std::vector<std::string> StageTest::toasts() const {
  return testsupport::toastTexts(toastBox);
}

// Each touch step gets its own frame, so moves are not merged. drag(500, {400, 300}) presses at
// 500, moves to 400 and 300 and lifts at 300, over four frames. With no moves it is a press and
// release at x0.
void StageTest::drag(double x0, const std::vector<double>& xs, double y) {
  auto& t = stage->touches();
  t.began(x0, y);
  frame();
  for (double x : xs) {
    t.moved(x, y);
    frame();
  }
  t.ended(xs.empty() ? x0 : xs.back(), y);
  frame();
}

// Takes effect on the next fetch of the path. A path not yet requested stays held through
// releaseFiles(), which only frees requests already waiting.
void StageTest::holdFile(const std::string& rel) { held_->hold.insert(rel); }
void StageTest::releaseFiles() { held_->release(); }

}  // namespace testsupport
