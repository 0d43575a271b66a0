#pragma once
// The home screen's view: header, feature buttons, the right column, the town with its
// buildings, herald, gift box and the veil the first-recharge popup sits on.
#include <memory>
#include <string>
#include <vector>

#include "modules/common/ButtomItem.h"
#include "modules/home/FristPayAlert.h"
#include "modules/home/HeraldBox.h"
#include "modules/home/PrizeBox.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Event.h"
#include "platform/signal/Callback.h"

namespace modules::home {

class HomeUI : public platform::Sprite {
 public:
  // While true the events button glows; the events screen clears it, a logout sets it again.
  static inline bool NEED_ACTIVE_MV = true;
  // The right column's first place and step.
  static constexpr double COLUMN_X = 560, COLUMN_Y = 200, COLUMN_STEP = 100;

  HomeUI();
  ~HomeUI() override;
  void destroy();

  // The veil of the first-recharge popup.
  void lock();
  void unlock();

  struct Entry {
    int id = 0;
    bool grey = false;
    platform::SpritePtr layer;
  };
  const std::vector<Entry>& buildings() const { return buildings_; }
  platform::DisplayObjectPtr control(const std::string& tag) const;
  const std::shared_ptr<PrizeBox>& prizeBox() const { return prizeBox_; }
  const std::shared_ptr<HeraldBox>& heraldBox() const { return herald_; }
  const platform::SpritePtr& veil() const { return veil_; }
  const std::shared_ptr<FristPayAlert>& fristPay() const { return fristPay_; }

 private:
  void buildHeader(const platform::Value& role, const platform::Value& hero);
  void buildControls(const platform::Value& role);
  void buildBuildings(const platform::Value& uiScene);
  void clearBuildings();
  void setTexts(const platform::Value& role);
  void refreshHerald(const platform::Value& role);
  void onRoleChange(const platform::Args& args);
  void onTouch(platform::Event& e);
  void onControl(const std::string& tag);
  void onBuilding(int id, bool grey);
  void showFristPay();
  void onFristPayClose(platform::Event& e);
  void onFristPayRecharge(platform::Event& e);
  common::ButtomItemPtr addButton(const std::string& tex, const std::string& tag, double x, double y,
                                  bool effect = true);

  platform::SpritePtr buildingLayer_;
  platform::SpritePtr veil_;
  std::vector<Entry> buildings_;
  std::size_t sceneCount_ = 0;
  std::vector<std::pair<std::string, platform::DisplayObjectPtr>> controls_;
  std::vector<std::pair<std::string, std::shared_ptr<platform::ui::Label>>> texts_;
  std::shared_ptr<HeraldBox> herald_;
  std::shared_ptr<PrizeBox> prizeBox_;
  std::shared_ptr<FristPayAlert> fristPay_;
  bool destroyed_ = false;
  core::MsgFunc onRole_;
};

}  // namespace modules::home
