#pragma once
// The home screen's view: header, feature buttons, the right column, the town with its
// buildings, clouds, waterfall and animated figures, herald, gift box, badges, the breakthrough
// hint and the veil the first-recharge popup sits on. The HUD is reached through
// BottomMenu::current() (lock, chat panel, its own breakthrough hint).
#include <memory>
#include <string>
#include <vector>

#include "core/View.h"
#include "modules/common/ButtomItem.h"
#include "modules/common/CloudEffect.h"
#include "modules/common/RoundLight.h"
#include "modules/common/guide/GuideArrow.h"
#include "modules/home/FristPayAlert.h"
#include "modules/home/HeadBox.h"
#include "modules/home/HeraldBox.h"
#include "modules/home/PrizeBox.h"
#include "modules/home/PubuMv.h"
#include "platform/display/MovieClip.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Event.h"
#include "platform/signal/Callback.h"
#include "platform/text/TextField.h"

namespace modules::home {

class HomeUI : public core::View {
 public:
  // While true the events button glows; the events screen clears it, a logout sets it again.
  static inline bool NEED_ACTIVE_MV = true;
  // The right column's first place and step.
  static constexpr double COLUMN_X = 570, COLUMN_Y = 270, COLUMN_STEP = 100;
  // Frame rates of the card and task buttons and of the arena figure.
  static constexpr double CARD_FPS = 8, TASK_FPS = 7, ARENA_FPS = 12;
  static constexpr const char* BREAKTHROUGH_TIP = "进入冲穴";

  HomeUI();
  ~HomeUI() override;
  void destroy() override;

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
  const std::shared_ptr<HeadBox>& headBox() const { return headBox_; }
  const std::shared_ptr<common::CloudEffect>& clouds() const { return clouds_; }
  const std::shared_ptr<PubuMv>& waterfall() const { return pubu_; }
  const std::shared_ptr<platform::MovieClip>& cardClip() const { return cardClip_; }
  const std::shared_ptr<platform::MovieClip>& taskClip() const { return taskClip_; }
  const std::shared_ptr<platform::MovieClip>& arenaFigure() const { return arenaClip_; }
  // The glow beside the events button (null while NEED_ACTIVE_MV was false at the build).
  const std::shared_ptr<common::RoundLight>& activeGlow() const { return activeGlow_; }
  // The breakthrough hint: the glow over the header and the tip arrow.
  const std::shared_ptr<common::RoundLight>& breakthroughGlow() const { return breakGlow_; }
  const std::shared_ptr<common::guide::GuideArrow>& breakthroughArrow() const { return breakArrow_; }
  const platform::SpritePtr& badges() const { return badges_; }
  // Anchor of a building in the town picture (ids 1-9).
  static platform::Point sceneAnchor(int id);

 private:
  void buildHeader(const platform::Value& role, const platform::Value& hero);
  void buildControls(const platform::Value& role);
  void buildTexts(const platform::Value& role);
  void buildBadges();
  void buildBreakthrough(const platform::Value& role);
  std::shared_ptr<platform::MovieClip> addClip(const std::vector<std::string>& frames, double fps, double x, double y);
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
  void onFristPayFailed(platform::Event& e);
  void onChat();
  common::ButtomItemPtr addButton(const std::string& tex, const std::string& tag, double x, double y,
                                  bool effect = true);

  platform::SpritePtr buildingLayer_;
  platform::SpritePtr veil_;
  std::vector<Entry> buildings_;
  std::size_t sceneCount_ = 0;
  std::vector<std::pair<std::string, platform::DisplayObjectPtr>> controls_;
  std::vector<std::pair<std::string, std::shared_ptr<platform::TextField>>> texts_;
  std::shared_ptr<HeraldBox> herald_;
  std::shared_ptr<PrizeBox> prizeBox_;
  std::shared_ptr<FristPayAlert> fristPay_;
  std::shared_ptr<HeadBox> headBox_;
  std::shared_ptr<common::CloudEffect> clouds_;
  std::shared_ptr<PubuMv> pubu_;
  std::shared_ptr<platform::MovieClip> cardClip_, taskClip_, arenaClip_;
  std::vector<std::shared_ptr<platform::MovieClip>> clips_;
  std::shared_ptr<common::RoundLight> activeGlow_, breakGlow_;
  std::shared_ptr<common::guide::GuideArrow> breakArrow_;
  platform::SpritePtr badges_;
  bool destroyed_ = false;
  core::MsgFunc onRole_;
};

}  // namespace modules::home
