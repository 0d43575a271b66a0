#pragma once
// The login module "start.Start": loads the group "Start" into its own asset manager, shows the
// login screen, warms up the dungeon atlases 30 ms after showing, and on its way out prepares the
// battle once per run.
#include <functional>
#include <memory>

#include "core/Module.h"
#include "modules/start/ui/StartUI.h"
#include "platform/assets/AssetManager.h"
#include "platform/runtime/Timer.h"

namespace modules::start {

class Start : public core::Module {
 public:
  static constexpr double PRELOAD_DELAY_MS = 30;

  Start();
  ~Start() override;

  // Holds every texture of the login screens.
  static platform::assets::AssetManager& assetManager();
  // The dungeon's background preload (30 ms after show) and the battle's (on destroy); the
  // modules that own them set these.
  static inline std::function<void()> fubenPreloadRes;
  static inline std::function<void()> fightPreloadRes;
  // Registers the factory of "start.Start" with the module manager.
  static void registerFactory();

  void preResLoad(const platform::Value& args) override;
  void show() override;
  void hide() override;
  void destroy() override;

  const std::shared_ptr<StartUI>& ui() const { return _startUI; }
  std::shared_ptr<core::IView> screen() const override { return _startUI; }

 protected:
  // Builds the screen; the store edition builds its own.
  virtual std::shared_ptr<StartUI> initUI(const platform::Value& args);

 private:
  void onPreloadTimer();

  std::shared_ptr<StartUI> _startUI;
  platform::Value _args;
  platform::Timer _preloadTimer{PRELOAD_DELAY_MS, 1};
};

}  // namespace modules::start
