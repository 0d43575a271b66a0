#pragma once
// The practice page: four states drawn from the server's "06068" (idle, choosing a
// grandmaster, practising, done), each with the one action that leads on; the state is asked
// again after every reply. The grandmasters' pictures go into the shared store while the page
// lives, and the state is first asked once all of them are in.
#include <memory>
#include <string>
#include <vector>

#include "core/MessageManager.h"
#include "core/ResourceManager.h"
#include "core/View.h"
#include "modules/common/ButtomItem.h"
#include "modules/common/FristPayAlert.h"
#include "modules/common/GameText.h"
#include "modules/common/InfoBox.h"
#include "modules/common/ItemBox.h"
#include "modules/common/LockLayer.h"
#include "modules/common/PublicAlert.h"
#include "modules/sideLearn/ui/LearnBox.h"
#include "modules/sideLearn/ui/TimeBox.h"
#include "platform/display/Event.h"
#include "platform/display/MovieClip.h"
#include "platform/value/Value.h"

namespace modules::sideLearn {

class SideLearnUI : public core::View {
 public:
  static constexpr double BG_Y = 217, CLIP_Y = 290, CLIP_W = 268, CLIP_H = 310;
  static constexpr double CARD_GAP = 150, CARD_Y = 240;
  // The count and price line over the cards: above their frames, so it never runs into the names.
  static constexpr double CARD_LINE_Y = 204;
  static constexpr double PRIZE_Y = 630, PRIZE_X = 230, PRIZE_GAP = 95;
  static constexpr double BTN_Y = 760, BTN_LEFT = 180, BTN_RIGHT = 460;

  SideLearnUI();
  void destroy() override;

  void readyData();
  void showStatus();

  platform::Value roleData, learnRows, statusData;
  bool _needLight = false;
  const platform::SpritePtr& display() const { return display_; }
  const common::LockLayerPtr& cover() const { return cover_; }
  const std::shared_ptr<platform::MovieClip>& clip() const { return clip_; }
  const TimeBoxPtr& timeBox() const { return timeBox_; }
  const std::vector<LearnBoxPtr>& cards() const { return cards_; }
  const std::vector<std::shared_ptr<common::ItemBox>>& prizes() const { return prizes_; }
  const common::GameTextPtr& countText() const { return countText_; }
  const common::GameTextPtr& priceText() const { return priceText_; }
  const common::GameTextPtr& closedText() const { return closedText_; }
  const std::shared_ptr<common::InfoBox>& infoBox() const { return infoBox_; }
  const common::PublicAlertPtr& fastEndAlert() const { return fastAlert_; }
  // The names this page put into the shared store.
  const std::vector<std::string>& pictures() const { return pictures_; }
  common::ButtomItemPtr button(const std::string& sname) const;

 private:
  void onLoadOk(const core::ResContent& content, const platform::Value& args);
  void onStatus(const platform::Args& a);
  void onBegin(const platform::Args& a);
  void onChange(const platform::Args& a);
  void onOkBack(const platform::Args& a);
  void onPrizeBack(const platform::Args& a);
  void onFastEndNeed(const platform::Args& a);
  void onFastEnd(const platform::Args& a);
  void roleDataChange(const platform::Args& a);
  void onTouch(platform::Event& e);
  void onButton(const std::string& sname);
  void onTimeOver(platform::Event& e);
  void showInfo(const std::shared_ptr<common::ItemBox>& box);
  void closeInfoBox(platform::Event& e);
  void fastEnd(platform::Event& e);
  void closeAlert(platform::Event& e);
  void dropAlert();
  void onFristPayOk(platform::Event& e);
  void clearDisplay();
  void showPrize(const platform::Value& row);
  void addButton(const std::string& caption, const std::string& sname, double x);
  void addCountText(double y, double x = 0, double w = 640);
  platform::Value rowOfLevel(int level) const;
  void askStatus();
  void listen(bool on);

  platform::SpritePtr display_;
  common::LockLayerPtr cover_;
  common::GameTextPtr countText_, priceText_, closedText_;
  std::shared_ptr<platform::MovieClip> clip_;
  TimeBoxPtr timeBox_;
  std::vector<LearnBoxPtr> cards_;
  std::vector<std::shared_ptr<common::ItemBox>> prizes_;
  std::vector<common::ButtomItemPtr> buttons_;
  std::shared_ptr<common::InfoBox> infoBox_;
  common::PublicAlertPtr fastAlert_;
  std::vector<std::string> pictures_;
  std::size_t expected_ = 0;
  bool destroyed_ = false;
};

}  // namespace modules::sideLearn
