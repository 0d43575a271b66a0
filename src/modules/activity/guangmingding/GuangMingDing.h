#pragma once
// The boss event module. Its entry waits for both the atlases and the init record ("04063"); the
// later of the two loads the background of the screen to show. The join ("04070") loads the
// battle screen's background and boss; a new gate loads its boss picture.
#include <memory>
#include <string>

#include "core/CustomAssetManager.h"
#include "core/MessageManager.h"
#include "modules/activity/guangmingding/IGuangMingDing.h"
#include "modules/activity/shared/ActivityModule.h"
#include "modules/activity/guangmingding/view/GmdUI.h"
#include "platform/value/Value.h"

namespace modules::activity::guangmingding {

class GuangMingDing : public shared::ActivityModule, public IGuangMingDing {
 public:
  static core::CustomAssetManager& assetManager();
  static void registerFactory();

  GuangMingDing();
  void preResLoad(const platform::Value& args) override;
  void show() override;
  void hide() override;
  void destroy() override;
  std::shared_ptr<core::IView> screen() const override { return view_; }

  void enterNextGate() override;
  void checkBossState() override;

  const std::shared_ptr<GmdUI>& view() const { return view_; }
  // "ready" or "battle" once a record came; empty before.
  std::string from() const { return args_["from"].toText(); }

 protected:
  void atlasesReady() override;
  void redraw() override;

 private:
  void loadBackground();
  void onInit(const platform::Args& a);
  void onJoin(const platform::Args& a);
  // A refused entry would leave the bar up over the previous screen for good: back home.
  void refuseEntry(const std::string& why);

  std::shared_ptr<GmdUI> view_;
  bool gatePending_ = false;
  core::MsgFunc onInit_, onJoin_;
};

}  // namespace modules::activity::guangmingding
