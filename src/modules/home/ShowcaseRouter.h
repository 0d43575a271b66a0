#pragma once
// The HUD's handling of "scene_fun_open": one showcase at a time on the alert layer, and the
// route its tap takes (a screen switch, a tutorial tour). A route that waits for a screen to show
// waits only while the screen its own switch opened is the current module; the next switch
// cancels it.
#include <memory>
#include <string>
#include <vector>

#include "core/IModule.h"
#include "core/MessageManager.h"
#include "modules/home/GlobalShow.h"
#include "platform/display/Event.h"
#include "platform/signal/Callback.h"

namespace modules::home {

class ShowcaseRouter : public platform::HasLife {
 public:
  ShowcaseRouter();
  ~ShowcaseRouter();
  ShowcaseRouter(const ShowcaseRouter&) = delete;
  ShowcaseRouter& operator=(const ShowcaseRouter&) = delete;

  // Starts and stops hearing "scene_fun_open" (the HUD view's life).
  void attach();
  // Stops hearing, closes a showcase on screen without routing and cancels a waiting route.
  void detach();

  void onSceneFunOpen(const platform::Args& args);
  // The showcase's tap: runs its route.
  void tap();

  const GlobalShowPtr& current() const { return show_; }
  int pendingScene() const { return pendingScene_; }
  bool waiting() const { return !waits_.empty(); }

 private:
  enum class Route { Hero, Common, Equip, Mental, Buddhist, SideLearn, Close };
  void close();
  void heroRoute();
  void commonTap();
  // Switches to target and runs step at the events until it answers true. The wait belongs to the
  // screen that switch opened: any later switch (even back to target) cancels it.
  void switchAndWait(std::vector<std::string> events, std::string target, std::function<bool()> step);
  void cancelWaits();
  void onShowTouch(platform::Event& e);

  struct Wait {
    std::string target;
    std::vector<std::string> events;
    core::MsgFunc fn;
    core::MsgFunc witness;
    bool switching = false;
    std::weak_ptr<core::IModule> opened;
  };

  bool attached_ = false;
  core::MsgFunc onOpen_;
  GlobalShowPtr show_;
  Route route_ = Route::Common;
  int newScene_ = 0;
  int pendingScene_ = 0;
  std::vector<std::shared_ptr<Wait>> waits_;
};

}  // namespace modules::home
