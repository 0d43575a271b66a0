#pragma once
// The bottom HUD's view on the navigation layer: Home, Hero, adventure, Equip and Bag, the
// stamina gauge and countdown, the bag badge, the breakthrough hint, the cover other screens put
// over it, the toast box, the chat panel with its input line and ticker, and the talker action
// box. From its build to its destroy it applies the server's data-sync pushes (SyncPushes).
#include <memory>
#include <string>

#include "core/ILockable.h"
#include "core/View.h"
#include "modules/bottommenu/StaminaCountdown.h"
#include "modules/bottommenu/SyncPushes.h"
#include "modules/chat/ChatArea.h"
#include "modules/chat/ChatDealBox.h"
#include "modules/chat/ChatInput.h"
#include "modules/chat/OneMessageArea.h"
#include "modules/home/ShowcaseRouter.h"
#include "modules/common/ButtomItem.h"
#include "modules/common/GameText.h"
#include "modules/common/PublicMsgBox.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"

namespace modules::bottommenu {

class BottomUI : public core::View, public core::ILockable {
 public:
  // Layout in the 640 x 960 design space. The view stands at (0, VIEW_Y), the place the tutorial
  // moves the adventure group back and forth between, so the pieces subtract VIEW_Y.
  // The bar and the strip are kept low, so the screens above keep their room; the adventure
  // group in the middle stands higher than they do.
  static constexpr double BAR_TOP = 900, STRIP_TOP = 870, STRIP_H = 30, BAR_MID = 930;
  static constexpr double GAUGE_H = 90;
  static constexpr double VIEW_Y = 817;
  // The adventure group's touch quad, in the group (which stands at the view's origin).
  static constexpr double FIGHT_X = 285, FIGHT_Y = 30, FIGHT_W = 70, FIGHT_H = 90;

  BottomUI();
  ~BottomUI() override;
  // Steps 1-7 of the build; separate from the constructor so listeners can name this object.
  void build();
  void destroy() override;

  void lock() override;
  void unlock() override;
  bool locked() const { return cover_ != nullptr; }
  void inPay() { payMark_ = true; }
  void outPay() { payMark_ = false; }
  bool inPayment() const { return payMark_; }
  void removelight();
  bool hasHint() const { return ring_ != nullptr; }
  const platform::DisplayObjectPtr& hintRing() const { return ring_; }
  const platform::DisplayObjectPtr& hintTip() const { return tip_; }

  void showChatBox();
  void displayChatBox();
  void setToUser(const std::string& userName);
  // Destroys the module the HUD opened over the screen (the player view), if any.
  void closeChild();

  // Parts other screens and tests read.
  chat::ChatAreaPtr _chatArea;
  chat::ChatInputPtr chatInput;
  std::shared_ptr<chat::OneMessageArea> ticker;
  chat::ChatDealBoxPtr dealBox;
  common::ButtomItemPtr homeBtn, heroBtn, equipBtn, bagBtn, chatBtn, sendBtn;
  platform::SpritePtr fightGroup;      // the adventure group handed to the first lesson
  platform::QuadPtr fightArea;         // its 70 x 90 touch area
  platform::SpritePtr gaugeClip;       // the gauge, clipped from the bottom
  platform::ImagePtr gauge;
  common::GameTextPtr vitText, maxVitText, timeText;
  platform::SpritePtr badge;           // "numBg" with the count
  common::GameTextPtr badgeText;
  int newItemCount() const { return newItems_; }
  const std::string& interModName() const { return _interModName; }
  StaminaCountdown& countdown() { return countdown_; }
  SyncPushes& pushes() { return *pushes_; }
  // The unlock showcases while the view lives.
  home::ShowcaseRouter& showcase() { return *showcase_; }
  const platform::QuadPtr& cover() const { return cover_; }
  const std::shared_ptr<common::PublicMsgBox>& toastBox() const { return msgBox_; }

 private:
  void fitCover();
  void readRole();
  void addBelowCover(const platform::DisplayObjectPtr& o);
  void layoutGauge();
  void onTouch(platform::Event& e);
  void onLiftedTouch(platform::Event& e);
  void onAdventure();
  void goTo(const std::string& module);
  void onRoleChange(const platform::Args& a);
  void onVitBack(const platform::Args& a);
  void onTick();
  void onBagNewItem(const platform::Args& a);
  void onOtherClose(const platform::Args& a);
  void onBackToHome(const platform::Args& a);
  void onGuideAsk(const platform::Args& a);
  void onChatLine(const platform::Args& a);
  void updateHint();
  void sendChat();
  void onFdChange(platform::Event& e);
  void onUserClick(platform::Event& e);
  void onChatClose(platform::Event& e);
  void onDealTouch(platform::Event& e);
  void closeDealBox();
  void listen(bool on);

  platform::Value role_;
  std::string _interModName;
  StaminaCountdown countdown_;
  std::unique_ptr<SyncPushes> pushes_;
  std::unique_ptr<home::ShowcaseRouter> showcase_;
  bool payMark_ = false;
  bool built_ = false;
  int newItems_ = 0;
  platform::QuadPtr cover_;
  platform::SpritePtr coverBox_;
  platform::DisplayObjectPtr ring_, tip_;
  std::shared_ptr<common::PublicMsgBox> msgBox_;
  platform::Callback<> tickCb_;
};
using BottomUIPtr = std::shared_ptr<BottomUI>;

}  // namespace modules::bottommenu
