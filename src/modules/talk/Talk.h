#pragma once
// The plot dialogue module: story(id) plays a plot and "30516" announces its end. Callers get it
// by name and never switch to it; the view is made once and kept.
#include <memory>

#include "core/Module.h"
#include "modules/talk/PlotTalkView.h"

namespace modules::talk {

class ITalk {
 public:
  virtual ~ITalk() = default;
  virtual void story(int plotId) = 0;
};

class Talk : public core::Module, public ITalk {
 public:
  Talk();
  void story(int plotId) override;
  void show() override;
  void resize() override;
  const std::shared_ptr<PlotTalkView>& view() const { return view_; }
  std::shared_ptr<core::IView> screen() const override { return view_; }
  // Times the box pictures were loaded behind the loading bar (tests).
  int boxLoads() const { return boxLoads_; }

 private:
  void boxReady();
  void play();
  int plotId_ = 0;
  int boxLoads_ = 0;
  bool loading_ = false;
  std::shared_ptr<PlotTalkView> view_;
};

}  // namespace modules::talk
