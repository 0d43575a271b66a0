/*
 * Lays out seven card slots with fixed resting places, sizes and opacities, and declares the state
 * behind them together with the windows opened from them. It is also the hub of the sweep flow:
 * SaodangSetting::start calls openSaodangPage with the chosen count, and SaodangPage::close calls
 * openSaodangSetting with that count, so the two windows reach each other only through this list.
 * Both hold it as a plain pointer and clear that pointer when they close or are disposed.
 */
#pragma once
// The stage carousel: the entries of one map (title, words, the stages, two closing blocks) on
// seven slots around the middle one, dragged sideways, with the action buttons and prize icons
// of the middle entry, the drop box, the detail panel and its veil, and the popups.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/MessageManager.h"
#include "modules/chuangdang/view/GatewayDetail.h"
#include "modules/chuangdang/view/GatewayDrop.h"
#include "modules/chuangdang/view/GatewayItem.h"
#include "modules/chuangdang/view/PassAwardPage.h"
#include "modules/chuangdang/view/SaodangPage.h"
#include "modules/chuangdang/view/SaodangSetting.h"
#include "modules/common/ButtomItem.h"
#include "modules/common/ItemBox.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Event.h"
#include "platform/display/Quad.h"
#include "platform/value/Value.h"

namespace modules::chuangdang {

class GatewayList : public platform::Sprite {
 public:
  static constexpr int SLOTS = 7, MIDDLE = 3;
  // The places mirror each other around the middle slot at 325: 183 and 467, 65 and 585, -65 and
  // 715 each average to 325. A change on one side needs its counterpart on the other.
  static constexpr double REST_X[SLOTS] = {-65, 65, 183, 325, 467, 585, 715};
  static constexpr double SCALE[SLOTS] = {0.67, 0.67, 0.83, 1, 0.83, 0.67, 0.67};
  static constexpr double ALPHA[SLOTS] = {0.7, 0.7, 0.7, 1, 0.7, 0.7, 0.7};
  static constexpr double SHIFT_AT = 70, TAP_SLOP = 5;
  // An even grid of 130 per slot: slot 0 gives -65, slot 3 gives 325 and slot 6 gives 715. It
  // differs from REST_X only at slots 2 and 4, where it gives 195 and 455 instead of 183 and 467.
  static double baseX(int slot) { return 130.0 * (slot - 1) + 65; }

  GatewayList();
  void removeDetail();
  void openSaodangPage(int times);
  void openSaodangSetting(int times = 0);
  void openGatewayDrop();
  void dispose() override;

  // State (tests read it).
  std::vector<platform::Value> entries;
  // Starts at -1, which is no valid index into entries.
  int selection = -1;
  int mapId = 0;
  std::array<GatewayItemPtr, SLOTS> slots;
  common::ButtomItemPtr mainBtn, secondBtn, dropBox;
  std::array<common::ItemBoxPtr, 2> prizes;
  platform::QuadPtr band, veil;
  std::shared_ptr<GatewayDetail> detail;
  std::shared_ptr<PassAwardPage> awardPage;
  std::shared_ptr<SaodangSetting> saodangSetting;
  std::shared_ptr<SaodangPage> saodangPage;
  std::shared_ptr<GatewayDrop> drop;
  // Whether the panel is open is read from the veil's parent, so there is no separate flag to keep
  // in step.
  bool detailOpen() const { return veil && veil->parent() == this; }
  bool waitingPlot() const { return waitingPlot_; }
  GatewayItemPtr middle() const { return slots[MIDDLE]; }

 private:
  void onShowMap(const platform::Args& a);
  void onGeted(const platform::Args& a);
  void onPlotDone(const platform::Args& a);
  void onTouch(platform::Event& e);
  void onButton(platform::Event& e);

  void buildEntries();
  void releaseCards(bool dropPictures);
  void fillSlots();
  void place(const GatewayItemPtr& card, int slot);
  void setButtons();
  void setPrizes(const std::string& award);
  void drag(double step);
  void shift(int dir);
  void snap();
  void restack();
  void tapCard(GatewayItem* card);
  void recentre(int index);
  void putDetail();
  void chuangguang();
  void startFight();
  void nextMap();
  void prevMap();
  void openAward();
  void showPopup(const platform::DisplayObjectPtr& popup);
  GatewayItemPtr takeCard();
  void poolCard(const GatewayItemPtr& card);
  platform::Value entryAt(int i) const;

  std::vector<std::string> pictureNames_;
  bool touching_ = false;
  double downX_ = 0, refX_ = 0;
  // A plain pointer that does not keep its card alive, unlike the shared pointers in slots.
  GatewayItem* downCard_ = nullptr;
  bool waitingPlot_ = false;
  bool released_ = false;
  core::MsgFunc onShowMap_, onGeted_, onPlotDone_;
};

}  // namespace modules::chuangdang
