#pragma once
// The stage screen (the dungeon's chapter map) on the generated pack, as the benchmarks open it:
// the pack's groups, the dungeon scenario's tables and user data, a bare home screen to start
// from, the dungeon's own module and the hero page's.
#include <filesystem>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "BenchSupport.h"
#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/Module.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "data/StoryDB.h"
#include "data/TableRouter.h"
#include "modules/fuben/Fuben.h"
#include "modules/fuben/model/FubenModel.h"
#include "modules/hero/Hero.h"
#include "platform/fs/AppDir.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Loop.h"
#include "platform/text/Fonts.h"
#include "platform/value/Json.h"

namespace benchsupport {

constexpr double kStageFrameMs = 1000.0 / 60.0;

// The screen an opening starts from.
class BareHome : public core::Module {
 public:
  BareHome() : core::Module(core::ModuleName::HOME) {}
  void preResLoad(const platform::Value& args) override {
    _moduleArgs = args;
    resLoadCallback(1);
  }
};

inline bool moduleShown(const char* name) {
  auto m = core::ModuleManager::getModule(name, false);
  return m && m->isShow();
}

inline void stageFrames(int n) {
  for (int i = 0; i < n; ++i) platform::Loop::instance().step(kStageFrameMs);
}

// Shown, with nothing of its own or of the shared manager left loading.
inline bool moduleSettled(const char* name) {
  return moduleShown(name) && !core::Global::assetManager().hasWaitRes() &&
         !modules::fuben::Fuben::assetManager().hasWaitRes();
}

// Goes home, then to the screen, until it has settled; false when it never does.
inline bool openFromHome(const char* name, const char* page) {
  core::ModuleManager::switchModule(core::ModuleName::HOME);
  for (int i = 0; i < 1000 && !moduleShown(core::ModuleName::HOME); ++i) stageFrames(1);
  stageFrames(2);  // released modules go on the next pass
  core::ModuleManager::switchModule(name);
  for (int i = 0; i < 3000; ++i) {
    if (moduleSettled(page)) return true;
    stageFrames(1);
  }
  return false;
}

// False without the pack or the dungeon scenario.
inline bool setUpStageOnThePack() {
  namespace fs = std::filesystem;
  using platform::Value;
  const fs::path pack = packDir(), dungeon = fixtures("dungeon");
  if (!fs::exists(pack / "Data/ResPath.xml") || !fs::exists(dungeon / "socket/04030.json")) return false;
  platform::Clock::instance().useVirtual(0);
  platform::Loop::instance().resync();
  platform::fs::AppDir::setRoot(pack);
  platform::text::Fonts::instance().registerGameFace();
  pugi::xml_document res;
  res.load_string(readText(pack / "Data/ResPath.xml").c_str());
  for (auto mod : res.document_element().children("Module")) {
    std::vector<core::ResEntry> entries;
    for (auto r : mod.children("res"))
      entries.push_back({std::string(mod.attribute("name").as_string()) + "_" + r.attribute("id").as_string(),
                         r.attribute("type").as_string(), r.text().as_string()});
    core::Global::MODULE_RES_LIST[mod.attribute("name").as_string()] = std::move(entries);
  }
  for (const auto& e : fs::directory_iterator(dungeon / "tables")) data::TableRouter::routeText(readText(e.path()));
  core::Global::setGuide("0,0,0,0,0,0,0,0");
  data::StoryDB::isParse = true;
  modules::fuben::FubenModel::getInstance().parseUserData(
      platform::json::parseOrUndefined(readText(dungeon / "socket/04030.json")));
  Value heroes = Value::array();
  const int slots[] = {22, 11, 21, 31, 32, 0, 0, 0, 0, 0};
  for (int i = 0; i < 10; ++i)
    heroes.push(Value::object({{"id", 9001 + i}, {"hero_id", 101 + i % 7}, {"hero_lv", 10 + i}, {"rank", 1 + i % 4},
                               {"position", slots[i] ? slots[i] / 10 : 1 + i % 3}, {"f_position", slots[i]},
                               {"is_fight", slots[i] ? 1 : 0}, {"is_main", i == 0 ? 1 : 0}}));
  data::DataManager::setData("hero_data", Value::object({{"data", Value::object({{"hero", heroes}})}}));
  data::DataManager::setData("role_data", Value::object({{"level", 10}, {"max_fight_number", 6}, {"ui_scene", "1,2,5"},
                                                         {"lineup_eff", "1:3:0.05"}, {"guide_setp", "0,0,0,0,0"}}));
  core::ModuleManager::registerModuleFactory(core::ModuleName::HOME, [] { return core::Module::create<BareHome>(); });
  modules::fuben::Fuben::registerFactory();
  modules::hero::registerHeroModules();
  return true;
}

// What the set-up left behind.
inline void tearDownStageOnThePack() {
  platform::Loop::instance().setRenderStep(nullptr);
  core::ModuleManager::reset();
  modules::fuben::Fuben::assetManager().purge();
  core::Global::assetManager().purge();
  core::Global::MODULE_RES_LIST.clear();
  data::DataManager::reset();
}

}  // namespace benchsupport
