/*
 * Runs the battle module against a local server, with an app directory written for each test.
 * SetUp writes the files, makes the renderer, fills the global databases, connects the socket and
 * registers the modules, in that order, because each step uses the ones before. A test then sends
 * a request, pumps the loop until something shows, and picks a move through the real start bar. A
 * small fetcher can hold one texture load open to keep the battle's assets waiting. The last part
 * derives battle replies from one recorded reply, each starting from a fresh parse of the file.
 */
#include "support/fight/FightFixture.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <poll.h>
#include <sstream>

#include "conf/GameConfig.h"
#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/Layer3DManager.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/net/GameNet.h"
#include "data/BgEffectDB.h"
#include "data/DataManager.h"
#include "data/EffectDB.h"
#include "data/SkillDB.h"
#include "events/ModuleMsgEvent.h"
#include "modules/fight/Fight.h"
#include "modules/fight/FightAssets.h"
#include "modules/fight/model/FightData.h"
#include "modules/fight/model/FightModel.h"
#include "modules/fight/objects/FightControl.h"
#include "modules/fight/objects/HeroBase.h"
#include "modules/fight/objects/HeroLayer.h"
#include "modules/fight/view/FightUI.h"
#include "modules/fight/view/StartSkillBar.h"
#include "platform/assets/Fetcher.h"
#include "platform/input/TouchProcessor.h"
#include "platform/runtime/Loop.h"
#include "platform/runtime/NativeStage.h"
#include "platform/runtime/PollRegistry.h"
#include "platform/texture/AtfContainer.h"
#include "platform/value/Json.h"
#include "support/pack/OnThePack.h"
#include "support/text/TextFixtures.h"
#include "support/runtime/Wait.h"

namespace testsupport {

using platform::Value;

namespace {

// Lays the frames side by side in one row of 8 by 8 cells: the third frame gets x = 16. The image
// must be at least 8 times the frame count wide.
std::string atlasXml(const std::string& image, const std::vector<std::string>& frames) {
  std::ostringstream x;
  x << "<TextureAtlas imagePath=\"" << image << "\">";
  int i = 0;
  for (const auto& f : frames) x << "<SubTexture name=\"" << f << "\" x=\"" << (i++ * 8) << "\" y=\"0\" width=\"8\" height=\"8\"/>";
  x << "</TextureAtlas>";
  return x.str();
}

// The effect rows the fixture moves name: frame, projectile (another row's pictures), skeletal.
const char* kEffectXml =
    "<root>"
    "<ect id=\"fg7\" otherId=\"\" playMode=\"501\"/>"
    "<ect id=\"fg1\" otherId=\"\" playMode=\"505\"/>"
    "<ect id=\"fg11\" otherId=\"\" playMode=\"501\"/>"
    "<ect id=\"fg101\" otherId=\"\" playMode=\"503\"/>"
    "<ect id=\"fg102\" otherId=\"\" playMode=\"503\"/>"
    "<ect id=\"fg103\" otherId=\"\" playMode=\"503\"/>"
    "<ect id=\"fg104\" otherId=\"\" playMode=\"503\"/>"
    "<ect id=\"fg105\" otherId=\"\" playMode=\"503\"/>"
    "<ect id=\"fg1011\" otherId=\"fg101\" playMode=\"502\"/>"
    "<ect id=\"fg201\" otherId=\"\" playMode=\"508\" newEct=\"1\"/>"
    "<ect id=\"fg2120\" otherId=\"\" playMode=\"509\" newEct=\"1\"/>"
    "<ect id=\"fg220\" otherId=\"\" playMode=\"510\" newEct=\"1\"/>"
    "</root>";

// The effects that need picture files of their own. fg1011 is left out because its row points to
// fg101 for its pictures.
const char* kEffectIds[] = {"fg7", "fg1", "fg11", "fg101", "fg102", "fg103", "fg104", "fg105", "fg201", "fg2120", "fg220"};

// A file of the generated pack into the test app directory; false when the pack lacks it.
bool copyFromPack(const TempAppDir& d, const std::string& rel) {
  std::ifstream in(packDir() / rel, std::ios::binary);
  if (!in) return false;
  std::stringstream bytes;
  bytes << in.rdbuf();
  d.write(rel, bytes.str());
  return true;
}

void writeApp(const TempAppDir& d) {
  // The atlas and head pictures are PNG data wrapped in the container that the .atf loader reads.
  auto atf = [](int w, int h, std::uint32_t c) { return platform::atf::wrap(makePng(w, h, c)); };
  // Six frames take 48 pixels, which fit the 64 wide image written next.
  d.write("atf_a/fight/fight.xml", atlasXml("fight.png", {"deadEct_0", "angerEct_0", "jiashu1", "jiashu2", "jumpBtn", "startFightBg"}));
  d.write("atf_a/fight/fight.atf", atf(64, 8, 0x806040ffu));
  d.write("Resource/fight/fightoverBg.png", makePng(40, 30, 0x202020ffu));
  // Writes the font under Resource/font; the lines below read it back and store it again where the
  // battle looks for it.
  writeBitmapFontFiles(d, "fontTop");
  // The battle font: face "fontTop", its page "fontTop.png", the XML named "fightTop".
  std::ifstream in(d.path() / "Resource/font/fontTop.xml");
  std::stringstream xml;
  xml << in.rdbuf();
  d.write("Resource/fight/fightTop.xml", xml.str());
  std::ifstream page(d.path() / "Resource/font/fontTop.png", std::ios::binary);
  std::stringstream png;
  png << page.rdbuf();
  d.write("Resource/fight/fontTop.png", png.str());
  // Heads are written to both trees, so either path finds a file.
  for (const char* id : {"101", "102", "201", "202"}) {
    d.write(std::string("atf_a/headImg/") + id + ".atf", atf(120, 140, 0x4080c0ffu));
    d.write(std::string("atf/headImg/") + id + ".atf", atf(120, 140, 0x4080c0ffu));
  }
  d.write("Resource/common/heroBody/b202.jpg", makePng(218, 257, 0x603030ffu));
  for (int i = 0; i <= 5; ++i) d.write("Resource/fight/bg/" + std::to_string(i) + ".jpg", makePng(64, 96, 0x305030ffu));
  // The skeletal animations come from the resource pack.
  for (const char* res : {"fg200", "fg500", "fg501", "fg502"})
    for (const char* ext : {".ExportJson", ".png", ".xml"}) copyFromPack(d, std::string("Resource/fight/bg/") + res + ext);
  for (const char* ext : {".ExportJson", ".png", ".xml"}) copyFromPack(d, std::string("Resource/fight/EquipExplode") + ext);
  d.write("Resource/fight/effect.xml", std::string(kEffectXml));
  for (const char* tree : {"atf_a", "atf"})
    for (const char* id : kEffectIds) {
      const std::string base = std::string(tree) + "/fight/effect/" + id;
      // The skeleton file decides: when the pack has it, the atlas and texture come from the pack
      // as well. Otherwise a one-frame atlas named after the effect is made, such as fg7_0 for
      // fg7.
      if (copyFromPack(d, base + ".ExportJson")) {
        copyFromPack(d, base + ".xml");
        copyFromPack(d, base + ".atf");
        continue;
      }
      d.write(base + ".xml", atlasXml(std::string(id) + ".png", {std::string(id) + "_0"}));
      d.write(base + ".atf", atf(16, 8, 0xffffffffu));
    }
}

}  // namespace

// Tries the battle folder first and then the default one. The first file that opens decides: if it
// does not parse, the result is undefined and the other folder is not tried. Without JH_SOURCE_DIR
// the path starts at the working directory.
Value FightTest::fixture(const std::string& rel) {
  const char* src = std::getenv("JH_SOURCE_DIR");
  const std::string root = std::string(src ? src : ".") + "/tools/standin/fixtures/";
  for (const char* scen : {"battle/", "default/"}) {
    std::ifstream in(root + scen + rel);
    if (!in) continue;
    std::stringstream s;
    s << in.rdbuf();
    auto parsed = platform::json::parse(s.str());
    return parsed.ok ? parsed.value : Value();
  }
  return Value();
}

// Leaves the socket connected and the modules registered, but opens no battle; that begins with
// request().
void FightTest::SetUp() {
  VirtualTimeTest::SetUp();
  app = std::make_unique<TempAppDir>("fight_app");
  writeApp(*app);
  registerGameFace();
  render = std::make_unique<RenderFixture>();
  // Everything below needs the stage, so a machine that cannot render stops here.
  ASSERT_TRUE(render->ok());
  core::Layer3DManager::getInstance().createViewLayer(render->stage());
  panels_ = std::make_unique<PanelShowings>();
  core::Global::nowMusic.clear();
  // These paths must name files that writeApp has written.
  core::Global::MODULE_RES_LIST["Fight2"] = {{"Fight2_1", "dat", "./atf_a/fight/fight.xml"},
                                             {"Fight2_2", "atf", "./atf_a/fight/fight.atf"},
                                             {"Fight2_3", "png", "./Resource/fight/fightoverBg.png"},
                                             {"Fight2_4", "dat", "./Resource/fight/fightTop.xml"},
                                             {"Fight2_5", "png", "./Resource/fight/fontTop.png"}};
  auto& shared = core::Global::assetManager();
  shared.addObject("headOrgiWH", Value::object({{"101", Value::object({{"w", 92}, {"h", 115}})},
                                                {"102", Value::object({{"w", 92}, {"h", 115}})},
                                                {"201", Value::object({{"w", 92}, {"h", 115}})},
                                                {"202", Value::object({{"w", 92}, {"h", 115}})}}));
  auto bg = std::make_shared<pugi::xml_document>();
  // The two backgrounds use fg500 and fg200, which writeApp copies from the pack.
  bg->load_string("<root><ect id=\"2\" res=\"fg500\" x=\"320\" y=\"480\"/><ect id=\"0\" res=\"fg200\" x=\"0\" y=\"0\"/></root>");
  shared.addXml("FightBgEffect", bg);
  // These databases are singletons that outlive a test, so rows from an earlier one are cleared
  // before the new fixtures go in.
  data::BgEffectDB::getInstance().clear();
  data::EffectDB::getInstance().clear();
  data::EffectDB::isParse = false;
  data::SkillDB::getInstance().parse(fixture("tables/t01_hero_skill.json"));
  data::DataManager::setData("hero_data", fixture("socket/03002.json"));
  modules::fight::FightModel::getInstance().reset();
  modules::fight::FightAssets::reset();

  standin_ = std::make_unique<standin::support::StandinHarness>("battle");
  ASSERT_TRUE(standin_->running());
  conf::GameConfig::HOST = "127.0.0.1";
  // The port is known only once the server runs, so it is set after the check above and before
  // connecting.
  conf::GameConfig::PORT = standin_->gamePort();
  auto& sock = core::net::GameNet::getinstance();
  if (!sock.status()) sock.connect(conf::GameConfig::HOST, conf::GameConfig::PORT);
  // The connection completes while the loop is pumped, so the status is waited for and not read
  // once.
  ASSERT_TRUE(pumpUntil([&] { return sock.status(); }));

  // Registration follows the reset, which would otherwise undo it.
  core::ModuleManager::reset();
  registerRecordingModules();
  modules::fight::Fight::registerFactory();
  // The listener captures this fixture; removeAll in TearDown drops it before the fixture is gone.
  core::MessageManager::addListener(events::ModuleMsgEvent::MOD_SHOW,
                                    core::MsgFunc::anonymous([this](const platform::Args&) { ++modShows; }));
}

void FightTest::TearDown() {
  // Comes first because it pumps the loop until the held load is through, which needs the app
  // directory and the asset manager still in place.
  endAwaitedUpload();
  panels_.reset();
  core::Global::STAGE = nullptr;
  core::net::GameNet::dispose();
  core::ModuleManager::reset();
  // The controller is a static member and would otherwise carry its state into the next test.
  modules::fight::Fight::fightCtrl.reset();
  modules::fight::Fight::assetManager().purge();
  standin_.reset();
  core::Layer3DManager::getInstance().removeAlertAllChild();
  render.reset();
  core::MessageManager::removeAll();
  data::DataManager::reset();
  // The directory goes after the modules, assets and renderer that were fed from it.
  app.reset();
  VirtualTimeTest::TearDown();
}

void FightTest::request(int mod, int act, Value extra) {
  // As a feature does: the battle module exists before its start request goes out.
  fight();
  Value r = Value::object({{"mod", mod}, {"act", act}});
  // The extra members are set last, so one named mod or act replaces the argument.
  if (extra.isObject())
    for (const auto& [k, v] : extra.members()) r.set(k, v);
  core::net::GameNet::getinstance().sendMsg(r);
}

bool FightTest::pumpUntil(const std::function<bool()>& pred, int realMs) {
  // Each round steps the loop by 5 ms, while realMs is the safety limit on the wait.
  return testsupport::waitUntil(pred, {.frameMs = 5, .safetyMs = realMs});
}

// Steps exactly n frames with no condition. Polling comes before each step, so input that has
// already arrived is handled in that same frame.
void FightTest::pumpFrames(int n, double ms) {
  for (int i = 0; i < n; ++i) {
    platform::PollRegistry::instance().pollAll();
    platform::Loop::instance().step(ms);
  }
}

bool FightTest::waitShown() {
  // Counts from the moment of the call, so a show that happened earlier does not satisfy it. Call
  // it right after the action that leads to the show.
  const int before = modShows;
  return pumpUntil([&] { return modShows > before; });
}

// Waits for the start bar, taps its button and waits for the bar to leave. False means that one of
// the two waits ran out.
bool FightTest::chooseMove() {
  auto& ui = core::Layer3DManager::getInstance().UILayer;
  // Looked up again on each check, because the module's UI and its bar may not exist yet when the
  // wait begins.
  const auto bar = [&]() -> std::shared_ptr<modules::fight::StartSkillBar> {
    auto f = fight();
    return f && f->fightUI ? f->fightUI->startSkillBar() : nullptr;
  };
  // Without frames of the stage the loop does not play: ask for the bar as its move wait does.
  if (!core::Global::STAGE) core::MessageManager::dispatch(events::ModuleMsgEvent::FIGHT_START_PANEL_SHOW, true);
  if (!pumpUntil([&] { return bar() && ui && bar()->parent() == ui.get(); })) return false;
  // The bounds are in stage coordinates and the tap goes to their centre: x 200 with width 80
  // gives 240.
  const auto b = bar()->startButton()->getBounds(&render->stage());
  render->stage().touches().tap(b.x + b.width / 2, b.y + b.height / 2);
  // The bar leaves the UI layer once it has sent the request.
  return pumpUntil([&] { return bar()->parent() != ui.get(); });
}

// Makes the battle loop run on the native stage's frames. TearDown sets the pointer back to null.
void FightTest::playOnStageFrames() { core::Global::STAGE = &platform::NativeStage::instance(); }

// True when the cards on the field are exactly the fighters of the current wave. It compares the
// addresses of the fighter objects, so cards left from an earlier wave do not match even if their
// ids do.
bool FightTest::waveOnField() {
  using modules::fight::Fight;
  auto* f = modules::fight::FightData::fight;
  if (!Fight::fightCtrl || !Fight::fightCtrl->running() || !f || !f->heroLayer) return false;
  std::vector<const void*> field, wave;
  // A card without a fighter adds a null here, which has no partner in the wave list, so the
  // comparison fails until such cards are gone.
  for (const auto& m : f->heroLayer->members)
    if (auto c = std::dynamic_pointer_cast<modules::fight::HeroBase>(m)) field.push_back(c->heroVo.get());
  for (const auto& vo : modules::fight::FightModel::getInstance().heroList)
    if (vo) wave.push_back(vo.get());
  // Both lists are sorted because the layer and the model may hold the fighters in different
  // orders.
  std::sort(field.begin(), field.end());
  std::sort(wave.begin(), wave.end());
  // An empty wave does not count as being on the field, though two empty lists would be equal.
  return !wave.empty() && field == wave;
}

std::shared_ptr<modules::fight::Fight> FightTest::fight() const {
  return std::dynamic_pointer_cast<modules::fight::Fight>(core::ModuleManager::getModule(core::ModuleName::FIGHT));
}

namespace {
// The query keeps this request apart from the battle's own load of the same file.
constexpr const char* kHeldPath = "./atf_a/fight/fight.atf?held";
constexpr const char* kHeldName = "heldUpload";

// The app directory's files, but the held address answers only when released.
class HoldingFetcher : public platform::assets::Fetcher {
 public:
  // Keeps the listener until release. Cancelling only sets the flag, and release then drops the
  // request without fetching.
  struct Held : platform::assets::FetchHandle {
    platform::assets::FetchListener listener;
    bool cancelled = false;
    void cancel() override { cancelled = true; }
  };
  std::shared_ptr<platform::assets::FetchHandle> fetch(const std::string& address,
                                                       platform::assets::FetchListener listener) override {
    // Only one request is held at a time; a second one for the same address goes straight to the
    // inner fetcher.
    if (address != kHeldPath || held_) return inner_.fetch(address, std::move(listener));
    held_ = std::make_shared<Held>();
    held_->listener = std::move(listener);
    return held_;
  }
  // Does nothing when no request is held or when it was cancelled.
  void release() {
    if (!held_ || held_->cancelled) return;
    // Moving the handle out empties held_ before the real fetch begins, so a second release finds
    // nothing.
    auto h = std::move(held_);
    // The new handle is stored so that the load keeps an owner after this function returns.
    released_ = inner_.fetch(kHeldPath, std::move(h->listener));
  }

 private:
  platform::assets::AppDirFetcher inner_;
  std::shared_ptr<Held> held_;
  std::shared_ptr<platform::assets::FetchHandle> released_;
};
// One slot shared by the hold and end functions; it is empty except while an upload is held.
std::shared_ptr<HoldingFetcher>& holding() {
  static std::shared_ptr<HoldingFetcher> f;
  return f;
}
}  // namespace

// Keeps the battle's asset manager waiting on one texture until endAwaitedUpload is called. The
// fetcher must be installed before the texture is queued, or the load would go through at once.
void FightTest::holdAwaitedUpload() {
  auto& store = modules::fight::Fight::assetManager();
  // As the preload does: an awaited texture whose file is still on its way.
  holding() = std::make_shared<HoldingFetcher>();
  platform::assets::Fetcher::install(holding());
  store.enqueueWithNameByATF(kHeldPath, std::string(kHeldName), true, true);
  modules::fight::FightAssets::load(nullptr);
  uploadHeld_ = true;
}

// Lets the held load finish and restores the fetcher. Does nothing when no upload is held, so
// TearDown can call it after any test.
void FightTest::endAwaitedUpload() {
  if (!uploadHeld_) return;
  uploadHeld_ = false;
  auto& store = modules::fight::Fight::assetManager();
  holding()->release();
  // The texture has to arrive before it can be removed, so the store is pumped until it neither
  // waits nor loads.
  pumpUntil([&] { return !store.hasWaitRes() && !store.isLoading(); });
  store.removeTexture(kHeldName);
  // The holding fetcher is uninstalled before its last reference here is given up.
  platform::assets::Fetcher::install(nullptr);
  holding().reset();
}

// ---------------------------------------------------------------- variants

Value BattleFixtures::whole() { return FightTest::fixture("socket/04010.json"); }

// Cuts the reply down to its first wave. The wave appears in three lists and two counters, and all
// five must agree. The edits made through b have to reach r, which is what is returned.
Value BattleFixtures::oneWave() {
  Value r = whole();
  Value b = r["battle_data"];
  b["battle"].removeAt(1);
  b["battleUseSkill"].removeAt(1);
  r["ui_data"]["monHero"].removeAt(1);
  b["battleResult"].set("battleTimes", 1);
  // This counter is text, while battleTimes above is a number, as the reply's two parts carry
  // them.
  r["ui_data"]["node"].set("battle_times", "1");
  return r;
}

// Repeats the second wave as a third. The entries are cloned so that a later change to one wave
// leaves the other alone.
Value BattleFixtures::threeWaves() {
  Value r = whole();
  Value b = r["battle_data"];
  b["battle"].push(b["battle"][1].clone());
  b["battleUseSkill"].push(b["battleUseSkill"][1].clone());
  r["ui_data"]["monHero"].push(r["ui_data"]["monHero"][1].clone());
  b["battleResult"].set("battleTimes", 3);
  r["ui_data"]["node"].set("battle_times", "3");
  return r;
}

// Changes the outcome only; the actions and hp of the script stay as recorded.
Value BattleFixtures::lost(int victory) {
  Value r = whole();
  r["battle_data"]["battleResult"].set("victory", victory);
  return r;
}

// Makes the second wave a single enemy in slot 10, built from the recorded enemy in slot 13, with
// the boss flag and head picture chosen by the argument.
Value BattleFixtures::sameSlotWave2(bool boss) {
  Value r = whole();
  Value wave2 = Value::object();
  Value enemy = r["ui_data"]["monHero"][1]["13"].clone();
  enemy.set("hero_name", "青城掌门");
  enemy.set("is_boss", boss ? "1" : "0");
  enemy.set("hero_ico", boss ? "202" : "201");
  wave2.set("10", enemy);
  r["ui_data"]["monHero"].setAt(1, wave2);
  // The script names fighters by slot, so each 13 in this wave becomes 10, as attacker and as
  // target. Without this the actions would point to a fighter that is not on the field.
  for (const auto& a : r["battle_data"]["battle"][1].items()) {
    if (a["attack"]["attkHero"].toText() == "13") a["attack"].set("attkHero", "10");
    for (const auto& d : a["defend"].items())
      if (d["defendHero"].toText() == "13") d.set("defendHero", "10");
  }
  return r;
}

// Only the battle part of a whole reply, placed under data as a script reply has it, and cloned so
// that the two can be changed separately.
Value BattleFixtures::script(const Value& whole) { return Value::object({{"data", whole["battle_data"].clone()}}); }

Value BattleFixtures::scriptWithErr(const std::string& err) {
  Value r = FightTest::fixture("socket/04002.json");
  r.set("err", err);
  return r;
}

// Starts from the recorded award and adds the fields that the given origin needs. An origin with
// no branch gets the recorded award unchanged.
Value BattleFixtures::award(const std::string& from) {
  using M = modules::fight::FightModel;
  // What the victory page reads, for every origin.
  Value a = whole()["battle_data"]["battleAward"].clone();
  if (from == M::FROM_NORMAL) {
    // The map is not yet perfect; the first node is passed with 3 stars and the second is still
    // open.
    a.set("mapInfo", Value::array({Value::object({{"map_id", "1"}, {"is_perfect", "0"}, {"is_receive", "0"}})}));
    a.set("nodeInfo", Value::array({Value::object({{"node_id", "101"}, {"map_id", "1"}, {"is_pass", "1"}, {"pass_star", "3"}}),
                                    Value::object({{"node_id", "102"}, {"map_id", "1"}, {"is_pass", "0"}, {"pass_star", "0"}})}));
  } else if (from == M::FROM_SHILIANTA) {
    a.set("lottery", 1);
    a.set("node_id", "3");
  } else if (from == M::FROM_GMD || from == M::FROM_GMD_PLAYER) {
    a.set("single_hurt", "5200");
    a.set("sum_hurt", "18800");
    a.set("top", 7);
    a.set("top10", Value::object({{"sum_hurt", "9100"}}));
  }
  // The dungeon origins read nodeAward, money and exp, which every record above carries.
  return a;
}

// The whole reply with its award replaced, while the waves and the result stay as recorded.
Value BattleFixtures::withAward(const std::string& from) {
  Value r = whole();
  r["battle_data"].set("battleAward", award(from));
  return r;
}

}  // namespace testsupport
