/*
 * Shows the opponents in a grid, with the attempts left and a button that asks for a new set. Each
 * list reply goes to `onList`, which stores the counters in the model, lays out the rows and, when
 * a wait is given, starts a countdown driven by the frame loop. That countdown decides what
 * `renew` does: once it is over the request goes out at once, before that the player must first
 * confirm a price. Rows are recycled between lists through `spare`.
 */
#include "modules/activity/guangmingding/view/PlayerList.h"

#include "core/CdtimeUtils.h"
#include "core/LoopFrame.h"
#include "core/net/NetRecvEvent.h"
#include "modules/activity/guangmingding/model/GMDModel.h"
#include "modules/activity/guangmingding/view/Art.h"
#include "modules/activity/guangmingding/view/PlayerItem.h"
#include "modules/common/Alert.h"
#include "modules/common/AlertEvent.h"
#include "platform/display/TouchEvent.h"
#include "platform/util/Trace.h"
#include "utils/Utils.h"

namespace modules::activity::guangmingding {

using core::net::NetRecvEvent;
using platform::Value;

PlayerList::PlayerList() : onList_(this, &PlayerList::onList) {
  setName("gmdPlayerList");
  platform::TexturePtr cut;
  // The cut is 320 x 75, doubled below to 640 x 150, as wide as the border line. Without the
  // shared texture the strip is made with a null one.
  if (auto pub = sharedTex("bg_public")) cut = platform::Texture::fromTexture(pub, platform::Rectangle{0, 200, 320, 75});
  strip = std::make_shared<platform::Image>(cut);
  strip->setName("playerStrip");
  strip->setScale(2);
  strip->setTouchable(false);
  addChild(strip);
  line = gmdImage("borderLine");
  line->setWidth(640);
  line->setTouchable(false);
  addChild(line);
  timesText = std::make_shared<common::GameText>(200, 26, "", 10, -28, false, "left", 20);
  timesText->setName("timesText");
  // The 4 is a starting text; the first accepted list replaces it.
  timesText->setHtmlText("挑战次数：4");
  addChild(timesText);
  refreshBtn = std::make_shared<common::ButtomItem>(gmdTex("refreshBtn"), true, 560, -14);
  refreshBtn->sname = "refreshBtn";
  refreshBtn->setName("refreshBtn");
  refreshBtn->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &PlayerList::onTouch));
  addChild(refreshBtn);
  // Between the attack plate's right end (430) and the renew button, which it times.
  cdText = std::make_shared<common::GameText>(60, 26, "00:00", 444, -28, false, "right", 20);
  cdText->setName("cdText");
  addChild(cdText);
  core::MessageManager::addListener(NetRecvEvent::GMD_PLAYERLIST_DATA, onList_);
}

void PlayerList::clear() {
  for (auto& r : rows) {
    // Taken off the display but not disposed, so that `setData` can use the row again.
    r->removeFromParent();
    spare.push_back(r);
  }
  rows.clear();
}

void PlayerList::setData(const Value& list) {
  clear();
  int i = 0;
  for (const auto& rec : list.items()) {
    if (!rec.isObject()) {
      JH_TRACE("guangmingding", "opponent that is not an object skipped");
      continue;
    }
    std::shared_ptr<PlayerItem> row;
    // A recycled row still carries its last opponent, so the row's own `setData` has to overwrite
    // everything it shows. `made` counts the rows created, not those reused.
    if (!spare.empty()) {
      row = spare.back();
      spare.pop_back();
    } else {
      row = std::make_shared<PlayerItem>();
      ++made;
    }
    row->setData(rec);
    // `i` counts accepted records only, so a skipped one leaves no gap. Index 0 stands at (28,
    // 23), index 1 at (153, 23), and index PER_LINE starts the second line at (28, 119).
    row->setPosition((i % PER_LINE) * 125.0 + 28, (i / PER_LINE) * 96.0 + 23);
    addChild(row);
    rows.push_back(row);
    ++i;
  }
}

void PlayerList::onList(const platform::Args& a) {
  // The empty check must come before `a[0]` is read. An error reply leaves the rows and counters
  // as they were.
  if (disposed_ || a.empty() || a[0].has("err")) return;
  const Value d = a[0]["data"];
  if (!d.isObject() || !d["list"].isArray()) {
    JH_TRACE("guangmingding", "04065 without an opponent list: dropped");
    return;
  }
  auto& m = GMDModel::getInstance();
  m.playerCostYB = d["costYB"].toInt();
  m.playerNowTimes = d["currTimes"].toInt();
  m.playerTotalTimes = d["sumTimes"].toInt();
  m.playerCDTimes = d["needTime"].toInt();
  setData(d["list"]);
  if (m.playerCDTimes == 0) {
    cdText->setVisible(false);
  } else {
    cdText->setVisible(true);
    cd_ = core::Cdtime(m.playerCDTimes);
    // Set before the direct `onFrame` call below, which would otherwise return at once. That call
    // shows the new time without waiting for the next frame.
    ticking_ = true;
    core::LoopFrame::instance().addFunction(core::LoopFrame::Plain(this, &PlayerList::onFrame));
    onFrame();
  }
  timesText->setHtmlText("挑战次数：" + std::to_string(m.playerNowTimes));
}

bool PlayerList::counting() const { return !core::CdtimeUtils::cdOver(cd_); }

void PlayerList::onFrame() {
  if (!ticking_ || disposed_) return;
  if (core::CdtimeUtils::cdOver(cd_)) {
    stopCountdown();
    cdText->setVisible(false);
    return;
  }
  const auto parts = utils::Utils::formatTime(core::CdtimeUtils::cdInt(cd_));
  // Shows the second and third parts of the formatted time; the first is left out.
  cdText->setText(parts[1] + ":" + parts[2]);
}

void PlayerList::stopCountdown() {
  ticking_ = false;
  core::LoopFrame::instance().removeFunction(core::LoopFrame::Plain(this, &PlayerList::onFrame));
}

void PlayerList::onTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  // Reacts when the touch ends on the button, so one press asks once.
  if (te && te->getTouch(refreshBtn.get(), platform::TouchPhase::Ended)) renew();
}

void PlayerList::renew() {
  if (!counting()) {
    sendGmd(66);
    return;
  }
  // The answer comes later through the event, by which time this view may be gone or the balance
  // changed; both are checked then, not here.
  auto alert = common::Alert::create(nullptr, 0, common::Alert::All);
  alert->addEventListener(common::AlertEvent::ALERT_RESULT,
                          platform::EventListener::bound(this, "renew", [this](platform::Event& ev) {
                            const auto* ae = common::AlertEvent::cast(ev);
                            if (!ae || ae->result != common::Alert::OK || disposed_) return;
                            if (roleYuanbao() < RENEW_YB) {
                              toast("元宝不足");
                              return;
                            }
                            sendGmd(66);
                          }));
  // The price is written out in this text, while the check uses RENEW_YB: change both together.
  alert->show("是否花费10元宝再换一拨？");
}

void PlayerList::dispose() {
  if (disposed_) return;
  disposed_ = true;
  core::MessageManager::removeListener(NetRecvEvent::GMD_PLAYERLIST_DATA, onList_);
  stopCountdown();
  // Spare rows have no parent, so disposing the display tree would not reach them; they are
  // disposed by hand.
  for (auto& r : spare) r->dispose();
  spare.clear();
  rows.clear();
  core::View::dispose();
}

}  // namespace modules::activity::guangmingding
