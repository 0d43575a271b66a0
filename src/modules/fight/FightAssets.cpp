/*
 * Fills, trims and empties the battle's own asset store. The queue functions only line files up;
 * load starts the queue, and its callback runs when everything has arrived. Name pictures are
 * drawn while queueing, but portraits can be cut by lastMerger only after their load. Preloading
 * keeps the player's own effects and portraits ready between battles, while freeAtExit drops what
 * the last battle brought in. A generation number ties callbacks to their load, so cancel can
 * silence those still under way.
 */
#include "modules/fight/FightAssets.h"

#include <algorithm>
#include <map>
#include <sstream>

#include <SDL.h>

#include "core/Config.h"
#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/ResourceManager.h"
#include "data/BgEffectDB.h"
#include "data/EffectDB.h"
#include "events/ModuleMsgEvent.h"
#include "modules/fight/Fight.h"
#include "modules/fight/model/FightData.h"
#include "modules/fight/model/FightModel.h"
#include "platform/util/Trace.h"
#include "platform/text/BitmapFont.h"
#include "platform/text/Fonts.h"
#include "platform/text/Pixels.h"
#include "platform/texture/Texture.h"
#include "platform/texture/TextureSource.h"
#include "utils/Utils.h"

namespace modules::fight {

using platform::Value;

namespace {
constexpr const char* kTrace = "fight";
constexpr const char* kEffectDir = "./atf_a/fight/effect/";
constexpr const char* kPreloadEffectDir = "./atf/fight/effect/";

core::CustomAssetManager& store() { return Fight::assetManager(); }

// What each "heroName" + slot picture was made from: the name and the size.
std::map<int, std::pair<std::string, int>>& namesMade() {
  static std::map<int, std::pair<std::string, int>> m;
  return m;
}

// A load asked for while another runs; it starts when that one ends.
std::function<void()>& pending() {
  // A single slot: a load asked for while another already waits takes its place.
  static std::function<void()> p;
  return p;
}
// Raised by cancel. A load started at 4 finds 5 when it ends after a cancel, and its callback
// returns without doing anything.
int& loadGeneration() {
  static int g = 0;
  return g;
}

bool holds(const std::string& id) { return store().getTextureAtlas(id) || store().getTexture(id); }

// Starts the queue and waits for a ratio of 1, ignoring the progress calls before it. A waiting
// load is started before done runs. The slot is emptied as it is read, so a load asked for from
// then on can wait there in turn.
void runLoad(std::function<void()> done) {
  const int gen = loadGeneration();
  store().loadQueue([gen, done = std::move(done)](double ratio) {
    if (ratio < 1 || gen != loadGeneration()) return;
    if (auto next = std::exchange(pending(), nullptr)) next();
    if (done) done();
  });
}

void queueBackground(const FightModel& model) {
  const std::string res = core::Config::RES_PATH;
  // Stored under one fixed name whatever the map id is, so users of the picture need not know the
  // id.
  if (auto p = core::ResourceManager::pathWithId(res + "fight/bg/", model.mapResId, ".jpg"))
    store().enqueueWithName(*p, "fightMap");
  const auto* row = data::BgEffectDB::getInstance().find(model.mapResId.toText());
  if (!row || row->res.empty()) return;
  for (const char* ext : {".ExportJson", ".png", ".xml"})
    if (auto p = core::ResourceManager::pathWithId(res + "fight/bg/", Value(row->res), ext)) store().enqueue(*p);
}

void freeEffect(const std::string& id) {
  // This effect stays in the store even when a caller lists it.
  if (id == "fg7") return;
  store().removeTextureAtlas(id);
  store().removeTexture(id);
  store().removeObject(id);
}
}  // namespace

// The module's own group: the last segment of its name followed by "2".
std::string FightAssets::groupName() { return core::ModuleManager::getModuleResName(core::ModuleName::FIGHT) + "2"; }

// Queues what a battle needs before its script is known: the module's own files, fighters,
// background and effect table. The model must already be parsed.
void FightAssets::queueBattle(const FightModel& model) {
  const auto it = core::Global::MODULE_RES_LIST.find(groupName());
  if (it != core::Global::MODULE_RES_LIST.end())
    for (const auto& e : it->second) {
      if (e.type == "atf")
        store().enqueueWithNameByATF(e.path, std::nullopt, true, false);
      else
        store().enqueue(e.path);
    }
  queueFighters(model.heroList);
  queueBackground(model);
  store().enqueueWithName(core::Config::RES_PATH + "fight/effect.xml", "fightEffectXml");
}

void FightAssets::queueFighters(const std::vector<HeroVoPtr>& heroes) {
  for (const auto& vo : heroes) {
    if (vo->isBoss) {
      // A boss uses a body picture under its own prefix, so art 15 is heroImgB15 for a boss and
      // heroImg15 for an ordinary fighter, and the two can be held together.
      if (auto p = core::ResourceManager::pathWithId(core::Config::RES_PATH + "common/heroBody/b", vo->res, ".jpg"))
        store().enqueueWithName(*p, "heroImgB" + vo->res.toText());
    } else if (auto p = core::ResourceManager::pathWithId("./atf_a/headImg/", vo->res, ".atf")) {
      store().enqueueWithNameByATF(*p, "heroImg" + vo->res.toText(), false, false);
    }
    // A picture is reused only when it shows this name at this size.
    const std::string key = "heroName" + std::to_string(vo->id);
    // Size is part of the comparison because ids return in other battles: a picture made for id 7
    // at 21 is drawn again when id 7 is a boss, at 40.
    const int size = vo->isBoss ? 40 : 21;
    auto made = namesMade().find(vo->id);
    if (store().getTexture(key) && made != namesMade().end() && made->second == std::make_pair(vo->name, size))
      continue;
    store().addTexture(key, utils::Utils::heroname2texture(vo->name, size));
    namesMade()[vo->id] = {vo->name, size};
  }
}

// Queues the effects the model lists and skips pictures already held. EffectDB must be parsed
// before this, as it tells which effects need an ExportJson.
void FightAssets::loadEffectRes(const FightModel& model) {
  if (!store().getTextureAtlas("EquipExplode"))
    for (const char* ext : {".ExportJson", ".png", ".xml"})
      store().enqueue(core::Config::RES_PATH + "fight/EquipExplode" + ext);
  for (const auto& id : model.getSkillEffectRes()) {
    const auto row = data::EffectDB::getInstance().get(id);
    if (row && row->isNewEct)
      if (auto p = core::ResourceManager::pathWithId(kEffectDir, Value(id), ".ExportJson")) store().enqueue(*p);
    if (holds(id)) continue;
    auto xml = core::ResourceManager::pathWithId(kEffectDir, Value(id), ".xml");
    auto atf = core::ResourceManager::pathWithId(kEffectDir, Value(id), ".atf");
    // The xml and its picture are of use only together, so neither is queued if one cannot be
    // found.
    if (!xml || !atf) continue;
    store().enqueue(*xml);
    store().enqueueWithNameByATF(*atf, id, true, false);
  }
}

std::pair<double, double> FightAssets::headSize(const std::string& artId) {
  const Value size = core::Global::assetManager().getObject("headOrgiWH")[artId];
  // Zero stands for an unknown size, and lastMerger then leaves the portrait uncut.
  if (!size.isObject()) return {0, 0};
  return {size["w"].toNumber(), size["h"].toNumber()};
}

// Cuts portraits down to their listed size. A 128 by 128 picture listed as 100 by 120 becomes the
// top left 100 by 120. A picture that already fits is skipped, so the repeated calls for later
// waves and replays do no harm to one cut before.
void FightAssets::lastMerger(const std::vector<HeroVoPtr>& heroes) {
  for (const auto& vo : heroes) {
    if (vo->isBoss) continue;
    const std::string name = "heroImg" + vo->res.toText();
    auto tex = store().getTexture(name);
    const auto [w, h] = headSize(vo->res.toText());
    if (!tex || w <= 0 || h <= 0) continue;
    if (tex->width() <= w && tex->height() <= h) continue;
    platform::Rectangle region{0, 0, std::min(w, tex->width()), std::min(h, tex->height())};
    // The cut shares the loaded picture: replacing the name must not dispose it.
    store().removeTexture(name, false);
    store().addTexture(name, platform::Texture::fromTexture(tex, region));
  }
}

// Builds the battle font from its xml and the pixels of its page, once. If either is absent the
// font stays unregistered, and a later call can try again after the files are loaded anew.
void FightAssets::registerFont() {
  auto& fonts = platform::text::Fonts::instance();
  if (!fonts.has(FightData::FontTop)) {
    auto xml = store().getXml("fightTop");
    auto page = store().getTexture(FightData::FontTop);
    SDL_Surface* s = page && page->source() ? page->source()->surface() : nullptr;
    if (xml && s) {
      std::ostringstream text;
      xml->save(text);
      std::vector<platform::text::Pixels> pages;
      pages.push_back(platform::text::Pixels::fromSurface(s));
      if (auto font = platform::text::BitmapFont::parse(text.str(), std::move(pages)))
        store().addBitmapFont(FightData::FontTop, font);
      else
        JH_TRACE(kTrace, "the battle font could not be made");
    }
  }
  store().removeXml("fightTop");
}

void FightAssets::load(std::function<void()> done) {
  if (store().isLoading()) {
    pending() = [done = std::move(done)]() mutable { runLoad(std::move(done)); };
    return;
  }
  runLoad(std::move(done));
}

// The generation goes up before the queue is purged, so a callback that the purge might set off is
// already out of date.
void FightAssets::cancel() {
  ++loadGeneration();
  pending() = nullptr;
  store().purgeQueue();
}

void FightAssets::freeAtExit(const FightModel& model) {
  if (const auto* row = data::BgEffectDB::getInstance().find(model.mapResId.toText()); row && !row->res.empty()) {
    store().removeTextureAtlas(row->res);
    store().removeTexture(row->res);
    store().removeObject(row->res);
  }
  // An enemy drawn with an own fighter's art keeps that portrait: the own side needs it next time.
  auto ownArt = [&](const std::string& res) {
    for (const auto& own : model.selfHeroList)
      if (own->res.toText() == res) return true;
    return false;
  };
  for (const auto& vo : model.allEnemies()) {
    if (!ownArt(vo->res.toText())) store().removeTexture("heroImg" + vo->res.toText());
    store().removeTexture("heroName" + std::to_string(vo->id));
    // The note goes with the picture, so the name is drawn afresh when this id fights again.
    namesMade().erase(vo->id);
  }
  freeEffects(model.getAllSkillEffect());
}

void FightAssets::freeEffects(const std::vector<std::string>& ids) {
  for (const auto& id : ids) freeEffect(id);
}

// Brings the store in line with the player's current effects and portraits, and returns whether
// anything was queued. With fg1 and fg2 wanted and fg2 and fg5 loaded, fg2 is left alone, fg5 is
// freed and fg1 is queued.
bool FightAssets::getPreloadSkillRes() {
  auto& model = FightModel::getInstance();
  bool queued = false;
  std::vector<std::string> wanted = model.preloadSkillEct();
  std::vector<std::string> loaded = store().getTextureAtlasNames("fg");
  auto dropCommon = [](std::vector<std::string>& a, std::vector<std::string>& b) {
    std::vector<std::string> ka, kb;
    for (auto& x : a)
      if (std::find(b.begin(), b.end(), x) == b.end()) ka.push_back(x);
    for (auto& x : b)
      if (std::find(a.begin(), a.end(), x) == a.end()) kb.push_back(x);
    // Swapped only now because both loops compare against the full original lists.
    a.swap(ka);
    b.swap(kb);
  };
  dropCommon(wanted, loaded);
  for (const auto& id : loaded) freeEffect(id);
  for (const auto& id : wanted) {
    // The loaded list names atlases only; this test also finds an effect held as a single texture.
    if (holds(id)) continue;
    auto xml = core::ResourceManager::pathWithId(kPreloadEffectDir, Value(id), ".xml");
    auto atf = core::ResourceManager::pathWithId(kPreloadEffectDir, Value(id), ".atf");
    if (!xml || !atf) continue;
    store().enqueue(*xml);
    const auto row = data::EffectDB::getInstance().get(id);
    if (row && row->isNewEct) store().enqueue(kPreloadEffectDir + id + ".ExportJson");
    store().enqueueWithNameByATF(*atf, id, true, false);
    queued = true;
  }
  std::vector<std::string> heads = model.preloadMyselfHero();
  std::vector<std::string> held = store().getTextureNames("heroImg");
  dropCommon(heads, held);
  for (const auto& name : held) store().removeTexture(name);
  for (const auto& name : heads) {
    const std::string id = name.substr(std::string("heroImg").size());
    store().enqueueWithNameByATF("./atf/headImg/" + id + ".atf", name, true, false);
    queued = true;
  }
  return queued;
}

void FightAssets::preloadRes() {
  // Drops queued and waiting loads first, so the preload begins with an empty queue.
  cancel();
  const auto it = core::Global::MODULE_RES_LIST.find(groupName());
  if (it != core::Global::MODULE_RES_LIST.end())
    for (const auto& e : it->second) {
      if (e.type == "atf")
        store().enqueueWithNameByATF(e.path, std::nullopt, true, true);
      else
        store().enqueue(e.path);
    }
  store().waitMsgEvent = events::ModuleMsgEvent::FIGHT_RESLOAD_OK;
  getPreloadSkillRes();
  load(nullptr);
}

void FightAssets::preloadUpdateSkillEct() {
  cancel();
  // With nothing queued there is no load to start, and the name pictures stay.
  if (!getPreloadSkillRes()) return;
  load(nullptr);
  switchAccount();
}

void FightAssets::switchAccount() {
  for (const auto& name : store().getTextureNames("heroName")) {
    const std::string n = name.substr(std::string("heroName").size());
    // Only a nonzero number after the prefix marks a fighter's name: heroName7 is removed, while
    // heroName0 or a name ending in letters stays.
    if (n.empty() || n.find_first_not_of("0123456789") != std::string::npos || Value(n).toInt() == 0) continue;
    store().removeTexture(name);
  }
  namesMade().clear();
}

void FightAssets::reset() {
  namesMade().clear();
  pending() = nullptr;
}

}  // namespace modules::fight
