#pragma once
// The HUD's handling of "scene_fun_open": one showcase at a time on the alert layer, and the
// route its tap takes (a screen switch, a tutorial tour). A route that waits for a screen to show
// goes through core::RouteWait, which ends the wait at the next switch.
#include <memory>
#include <string>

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
  // Stops hearing and closes a showcase on screen without routing. A waiting route is left to the
  // module switch that always follows the HUD's destruction.
  void detach();

  void onSceneFunOpen(const platform::Args& args);
  // The showcase's tap: runs its route.
  void tap();

  const GlobalShowPtr& current() const { return show_; }
  int pendingScene() const { return pendingScene_; }

 private:
  enum class Route { Hero, Common, Equip, Mental, Buddhist, SideLearn, Close };
  void close();
  void heroRoute();
  void commonTap();
  void onShowTouch(platform::Event& e);

  bool attached_ = false;
  core::MsgFunc onOpen_;
  GlobalShowPtr show_;
  Route route_ = Route::Common;
  int newScene_ = 0;
  int pendingScene_ = 0;
};

}  // namespace modules::home
