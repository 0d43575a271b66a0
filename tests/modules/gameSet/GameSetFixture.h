#pragma once
// The settings screen's bench: a fresh storage directory and server, a recording browser opener,
// placeholder textures (the row background in the module's own store, 560 x 120, so that sizes
// taken from it differ from the fallback), a role record, and touches at design coordinates.
#include <memory>
#include <string>
#include <vector>

#include "conf/GameConfig.h"
#include "core/Config.h"
#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/SoundName.h"
#include "data/ClientDataManager.h"
#include "data/DataManager.h"
#include "modules/common/kit1/Kit1Fixture.h"
#include "modules/gameSet/GameSet.h"
#include "modules/gameSet/GameSetUI.h"
#include "platform/device/Opener.h"
#include "platform/value/Json.h"
#include "support/display/RenderFixture.h"
#include "support/storage/TempStorage.h"

namespace gameset_test {

using platform::Value;

inline constexpr int kRowW = 560, kRowH = 120;

class GameSetFixture : public kit1::Kit1Test {
 protected:
  void SetUp() override {
    Kit1Test::SetUp();
    storage = std::make_unique<testsupport::TempStorage>();
    data::ClientDataManager::setServerName("一区");
    conf::GameConfig::SERVER_NAME = "一区";
    opener = std::make_shared<platform::device::RecordingOpener>();
    platform::device::setOpener(opener);
    core::Global::nowMusic.clear();
    core::SoundName::MusicVolume = -1;
    core::SoundName::SoundVolume = -1;
    core::Config::fubenFight = true;
    auto& am = core::Global::assetManager();
    const struct {
      const char* name;
      int w, h;
      std::uint32_t rgb;
    } shared[] = {{"globalBtn2", 140, 56, 0x8A5A2B}, {"navBg", 640, 70, 0x2A2A4A}, {"choseBox0", 40, 40, 0x808080},
                  {"choseBox1", 40, 40, 0x20C020}};
    for (const auto& t : shared)
      if (!am.getTexture(t.name)) am.addTexture(t.name, testsupport::solidTexture(t.w, t.h, t.rgb));
    modules::gameSet::GameSet::assetManager().addTexture("listBg", testsupport::solidTexture(kRowW, kRowH, 0xD8C8A0));
    data::DataManager::setData("role_data", Value::object({{"user_name", "少侠"}, {"level", 12}, {"vouchers", 7},
                                                           {"yb", 88}, {"money", 1000}, {"vip_lv", 3},
                                                           {"passport", "hero01"}}));
    data::DataManager::setConfigData("game_set", Value());
  }
  void TearDown() override {
    if (ui) ui->destroy();
    ui.reset();
    data::DataManager::setConfigData("game_set", Value());
    modules::gameSet::GameSet::assetManager().purge();
    platform::device::setOpener(nullptr);
    storage.reset();
    core::SoundName::MusicVolume = -1;
    core::SoundName::SoundVolume = -1;
    core::Config::fubenFight = true;
    Kit1Test::TearDown();
  }

  // The screen on the scene layer, as the module shows it.
  void open() {
    ui = std::make_shared<modules::gameSet::GameSetUI>();
    layers.sceneLayer->addChild(ui);
  }
  // A tap on the middle of what the object shows (began and ended at one point).
  void tapOn(platform::DisplayObject& o) {
    const auto b = o.getBounds(nullptr);
    tap(b.x + b.width / 2, b.y + b.height / 2);
  }
  // A tap on the named tab, then time past the press lock.
  void tapTab(const std::string& tag, modules::gameSet::GameSetUI* screen = nullptr) {
    for (const auto& b : (screen ? screen : ui.get())->nav()->buttons())
      if (b->sname == tag) tapOn(*b->_bg);
    frame(400);
  }
  std::vector<std::string> titles() const {
    std::vector<std::string> out;
    for (const auto& r : ui->rows()) out.push_back(r->title->text());
    return out;
  }
  Value file() const {
    return platform::json::parse(storage->read(data::ClientDataManager::MUSIC_CONFIG_FILE)).value;
  }
  void writeFile(const std::string& text) const { storage->write(data::ClientDataManager::MUSIC_CONFIG_FILE, text); }
  // Writes the stage to a PNG in the test output folder (when a renderer can be made).
  void savePng(const std::string& name) {
    testsupport::RenderFixture render;
    if (!render.ok()) return;
    render.renderer().renderFrame(st());
    EXPECT_TRUE(render.renderer().savePng(testsupport::outputPath(name)));
  }

  std::unique_ptr<testsupport::TempStorage> storage;
  std::shared_ptr<platform::device::RecordingOpener> opener;
  std::shared_ptr<modules::gameSet::GameSetUI> ui;
};

inline Value officialRow(Value id, Value show, const std::string& name, const std::string& contents, Value url) {
  return Value::object({{"id", id}, {"show", show}, {"name", name}, {"contents", contents}, {"url", url}});
}

}  // namespace gameset_test
