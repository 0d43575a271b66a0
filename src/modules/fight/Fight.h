#pragma once
// The battle module: hears every start reply, loads the battle into its own store, takes over the
// screen, plays waves, replays and exits. It stays for the whole run: destroy does nothing, so the
// listeners of its constructor live as long as it does.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Module.h"
#include "modules/fight/IFight.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Event.h"
#include "platform/runtime/Timer.h"

namespace core {
class CustomAssetManager;
}

namespace modules::fight {

class FightControl;
class FightMap;
class FightUI;
class HeroLayer;

class Fight : public core::Module, public IFight {
 public:
  // One start reply: its origin, form, opening and the feature module hidden meanwhile.
  struct Start {
    const char* id;
    const char* from;
    bool membersFirst;
    bool bySwitch;
    const char* hidden;  // null: none
  };
  static const std::vector<Start>& startTable();

  static constexpr const char* FIGHT_EXIT = "30210";

  Fight();
  ~Fight() override;
  // The battle's own screen: over the screen that started it while it plays.
  std::shared_ptr<core::IView> screen() const override;

  static void registerFactory();
  static void switchAccount();
  static core::CustomAssetManager& assetManager();
  static inline std::shared_ptr<FightControl> fightCtrl;

  void startFight(const platform::Value& reply) override;
  platform::Value getModuleArgs() const override { return _moduleArgs; }
  void preloadUpdateSkillEct() override;
  void preloadRes() override;

  void show() override;
  // Stays registered, with its listeners.
  void destroy() override {}

  // The dungeon's start handlers, under the names other screens know.
  void startFubenMonster(const platform::Value& reply);
  void startFubenHero(const platform::Value& reply);
  void startFubenLog(const platform::Value& reply);

  // The layers, bottom to top (null before the first show).
  std::shared_ptr<FightMap> mapLayer;
  platform::SpritePtr ectInLayer, batchBottomLayer, ectOutLayer;
  std::shared_ptr<HeroLayer> heroLayer;
  std::shared_ptr<FightUI> fightUI;
  platform::DisplayObjectPtr failure;

 private:
  void onStart(const platform::Args& a, const Start& row);
  void openMembersFirst(const platform::Value& reply, const Start& row);
  void openWhole(const platform::Value& reply, const Start& row);
  void open(const Start& row);
  static bool malformedStart(const platform::Value& members, const Start& row);
  void loadEnd();
  void onResLoadOk(const platform::Args&);
  void onScript(const char* id, const platform::Args& a);
  bool awaitsScript(std::string_view id) const;
  void leaveRefused();
  void onFightOver(const platform::Args&);
  void playEndPlot(int plotId);
  void onPlotFinish(const platform::Args&);
  void onNextBattle(const platform::Args&);
  void onReplay(const platform::Args&);
  void replayStart();
  void onExit(const platform::Args&);
  void onNewLog(const platform::Args&);
  void buildLayers();
  void onHeroTouch(platform::Event& e);
  void playMusic(std::string_view path);
  void stopWaits();

  platform::Timer replayTimer_{200, 1};
  const Start* current_ = nullptr;
};

}  // namespace modules::fight
