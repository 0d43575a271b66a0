#include "support/fuben/FubenBench.h"

#include <chrono>

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/Module.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/SoundManager.h"
#include "core/SoundName.h"
#include "data/DataManager.h"
#include "modules/fuben/model/FubenModel.h"
#include "modules/loadingbar/LoadingBar.h"
#include "platform/audio/AudioEngine.h"
#include "platform/runtime/Loop.h"
#include "support/data/ScenarioStore.h"
#include "support/display/RenderFixture.h"
#include "support/hud/Toasts.h"
#include "support/net/Loopback.h"
#include "support/runtime/WallSafety.h"
#include "support/runtime/Wait.h"

namespace testsupport::fuben {

using modules::fuben::Fuben;
using modules::fuben::FubenModel;

namespace {

// A screen to leave the dungeon for.
class HomeStandIn : public core::Module {
 public:
  HomeStandIn() : core::Module(core::ModuleName::HOME) {}
  void preResLoad(const platform::Value& args) override {
    core::Module::preResLoad(args);
    // Reports the load as done straight away, since this screen has no resources to wait for.
    resLoadCallback(1);
  }
};

// Size in pixels and a 0xRRGGBB fill, passed as they are to solidTexture.
struct Tex {
  const char* name;
  int w, h;
  std::uint32_t rgb;
};

const Tex kTextures[] = {
    {"bigmap", 640, 699, 0x3A5A3A}, {"nameBg", 40, 190, 0x6A4A2A}, {"dot", 12, 14, 0xE0D0A0},
    {"pageArrow", 40, 50, 0xC0A060}, {"pageArrow1", 16, 16, 0x808080}, {"pageArrow2", 16, 16, 0xF0F0F0},
    {"exp", 30, 30, 0x40C0F0}, {"moneyIco", 30, 30, 0xF0C040}, {"tili", 30, 30, 0x40F040},
    {"opengrid_1", 60, 60, 0xFFFFFF}, {"opengrid_2", 60, 60, 0xEEEEEE}, {"opengrid_3", 60, 60, 0xDDDDDD},
    {"npcmapBg", 320, 190, 0x304050}, {"gobackBigmap", 70, 50, 0x806020}, {"pageArrow3", 16, 16, 0x707070},
    {"pageArrow4", 16, 16, 0xF0F0A0}, {"pageArrow_1", 40, 60, 0xC0A060}, {"mapnameBg", 200, 56, 0x604020},
    {"saodangBtn1", 90, 40, 0x406040}, {"saodangBtn2", 90, 40, 0x60A060}, {"box01", 60, 60, 0xA08040},
    {"box02", 60, 60, 0xC0A040}, {"perfectAward", 40, 40, 0xE0E040}, {"headBg", 100, 113, 0x202020},
    {"headBox", 100, 113, 0x806040}, {"headBox1", 100, 113, 0x404040}, {"star0", 24, 24, 0xF0D020},
    {"star1", 24, 24, 0xF0D020}, {"star2", 24, 24, 0xF0D020}, {"word0", 30, 30, 0x40A040},
    {"word1", 30, 30, 0xA04040}, {"saodan", 40, 30, 0x4040A0}, {"simple1", 120, 120, 0x60A060},
    {"simple2", 120, 120, 0x406040}, {"hard1", 120, 120, 0xA06060}, {"hard2", 120, 120, 0x604040},
    {"gold", 30, 30, 0xF0C000}, {"prevPage", 50, 50, 0x806080}, {"nextPage", 50, 50, 0x806080},
    {"heroBox0", 110, 120, 0x605030}, {"bossBox", 110, 120, 0xA02020}, {"blackbox", 110, 120, 0x202020},
    {"redFlag", 30, 40, 0xE02020}, {"arrow", 30, 40, 0xE0E020}, {"arrow1", 30, 40, 0xE08020},
    {"shadow", 60, 20, 0x101010}, {"cdDetailClose", 50, 50, 0x802020}, {"saodangWord", 300, 80, 0xE0C040},
    {"heroImg1", 92, 104, 0x907050}, {"smallMap1", 640, 843, 0x405030},
};

}  // namespace

void FubenBench::addPlaceholders() {
  auto& am = Fuben::assetManager();
  // Names already in the store are skipped, so a second call restores only what was dropped and
  // keeps a texture a test put there itself.
  for (const auto& t : kTextures)
    if (!am.getTexture(t.name)) am.addTexture(t.name, solidTexture(t.w, t.h, t.rgb));
  // Even numbers only, padded to two digits: 2 gives "map02", 8 gives "map08", 10 gives "map10",
  // ten names in all. Adding i to the colour changes just its blue byte, from 0x42 to 0x54, so
  // each one is slightly different.
  for (int i = 2; i <= 20; i += 2) {
    const std::string name = (i < 10 ? "map0" : "map") + std::to_string(i);
    if (!am.getTexture(name)) am.addTexture(name, solidTexture(110, 120, 0x806040 + i));
  }
  // This one goes to the shared store, not the dungeon's, because the loading bar's factory looks
  // it up there.
  auto& shared = core::Global::assetManager();
  if (!shared.getTexture("loading")) shared.addTexture("loading", solidTexture(60, 60, 0xFFFFFF));
}

void FubenBench::setTutorial(bool running) { core::Global::setGuide(running ? "1,0,0,0,0,0,0,0" : "0,0,0,0,0,0,0,0"); }

void FubenBench::SetUp() {
  HudTest::SetUp();
  // A fatal assertion in the base SetUp only returns from that function, so the failure has to be
  // checked here before going on.
  if (HasFatalFailure()) return;
  // The tables of this scenario only, whatever an earlier test of this process left.
  auto& m = FubenModel::getInstance();
  m.dispose();
  m.ChapterDB.clear();
  m.MapDB.clear();
  m.NpcDB.clear();
  m.WordEventDB.clear();
  m.npcNodeBg.clear();
  m.npcNodeBgOld.clear();
  m.npcNodeIsChange = false;
  // Must follow the clears above, which would otherwise wipe the rows just loaded.
  ASSERT_TRUE(fillStoreFromScenario(scenario()));
  audio = RecordingAudio::install();
  core::SoundManager::getInstance().reset();
  core::Global::nowMusic = std::string(core::SoundName::MainMusic);
  setTutorial(false);
  // The lambda fetches the texture when the module is created, not now, so registering before
  // addPlaceholders() is fine as long as no switch happens in between.
  core::ModuleManager::registerModuleFactory(core::ModuleName::LOADINGBAR, [] {
    return core::Module::create<modules::loadingbar::LoadingBar>(core::Global::assetManager().getTexture("loading"));
  });
  core::ModuleManager::registerModuleFactory(core::ModuleName::HOME, [] { return core::Module::create<HomeStandIn>(); });
  Fuben::registerFactory();
  addPlaceholders();
  toasts = modules::common::PublicMsgBox::create();
}

std::vector<std::string> FubenBench::toastTexts() const {
  // mySp does not keep the service alive; the toasts member does. Once that is gone lock() gives
  // null and the list is empty.
  return testsupport::toastTexts(modules::common::PublicMsgBox::mySp.lock());
}

void FubenBench::setRole(std::initializer_list<std::pair<std::string, platform::Value>> fields) {
  const platform::Value role = data::DataManager::getData("role_data");
  // Only the named fields are written; the rest of the role record stays as the scenario filled
  // it.
  for (const auto& [k, v] : fields) role.set(k, v);
}

void FubenBench::TearDown() {
  // The module is destroyed first, while the textures and model data it was built on still exist.
  // The base fixture goes last.
  if (auto f = module()) f->destroy();
  toasts.reset();
  Fuben::assetManager().purge();
  FubenModel::getInstance().dispose();
  core::SoundManager::getInstance().reset();
  platform::audio::AudioEngine::instance().setBackend(nullptr);
  core::Global::nowMusic.clear();
  core::Global::setGuide("");
  HudTest::TearDown();
}

std::shared_ptr<Fuben> FubenBench::module() const {
  // Null both when there is no such module and when the registered one is of another type; ui()
  // and enter() pass that on as null and an empty string.
  return std::dynamic_pointer_cast<Fuben>(core::ModuleManager::getModule(core::ModuleName::FUBEN, false));
}

std::shared_ptr<modules::fuben::FubenUI> FubenBench::ui() const {
  auto f = module();
  return f ? f->ui() : nullptr;
}

std::string FubenBench::enter() const {
  auto u = ui();
  return u ? u->enter() : std::string();
}

bool FubenBench::until(const std::function<bool()>& pred) {
  // One virtual millisecond a frame, as the dungeon's tests were written for.
  return testsupport::waitUntil(pred, {.frameMs = 1});
}

bool FubenBench::visit() {
  core::ModuleManager::switchModule(core::ModuleName::FUBEN);
  // The switch may need several frames to load, so the module is looked up afresh on each pass
  // instead of being held from the start.
  return until([this] {
    auto f = module();
    return f && f->isShow();
  });
}

void FubenBench::leave() {
  core::ModuleManager::switchModule(core::ModuleName::HOME);
  frames(2);
}

std::vector<platform::Value> FubenBench::requests(const std::string& replyId) {
  return server->requestsSent(replyId);
}

bool FubenBench::heard(const std::string& replyId, int n) {
  return until([&] { return static_cast<int>(requests(replyId).size()) >= n; });
}

void FubenBench::queue(const std::string& id, const std::string& body) { (*server)->queueReply(id, body); }

}  // namespace testsupport::fuben
