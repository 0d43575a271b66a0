/*
 * Shows the attack, crit and wreck bonuses held in GMDModel and sells one more inspire. A tap
 * opens a question, OK sends request 68, and the reply GMD_INSPIRE_DATA writes the new bonuses and
 * price into the model, toasts each change and redraws the text. No bonus changes here before the
 * server has answered. The text stays empty until init() is called.
 */
#include "modules/activity/guangmingding/view/GuwuUI.h"

#include <cmath>

#include "core/net/NetRecvEvent.h"
#include "modules/activity/guangmingding/model/GMDModel.h"
#include "modules/activity/guangmingding/view/Art.h"
#include "modules/common/Alert.h"
#include "modules/common/AlertEvent.h"
#include "platform/display/TouchEvent.h"
#include "platform/util/Trace.h"

namespace modules::activity::guangmingding {

using core::net::NetRecvEvent;
using platform::Value;

GuwuUI::GuwuUI() : onInspire_(this, &GuwuUI::onInspire) {
  setName("gmdGuwuUI");
  plate = std::make_shared<platform::Quad>(130, 120, 0x000000);
  plate->setAlpha(0.7);
  plate->setName("guwuPlate");
  addChild(plate);
  label = std::make_shared<common::GameText>(124, 100, "", 6, 6, false, "left", 20, false, 0xFFFFFF);
  label->setLeading(9);
  label->setWordWrap(true);
  label->setName("guwuText");
  label->setTouchable(false);
  addChild(label);
  guwuBtn = std::make_shared<common::ButtomItem>(gmdTex("guwu"), true, 65, 170);
  guwuBtn->sname = "guwu";
  guwuBtn->setName("guwu");
  guwuBtn->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &GuwuUI::onTouch));
  addChild(guwuBtn);
  core::MessageManager::addListener(NetRecvEvent::GMD_INSPIRE_DATA, onInspire_);
}

std::string GuwuUI::percent(double v) { return Value(v).toText(); }

// Redraws all three lines from the model, so it can be called again after each change; onInspire()
// ends with it.
void GuwuUI::init() {
  const auto& m = GMDModel::getInstance();
  label->setText("攻击    " + percent(m.atkRate) + "%\n暴击    " + percent(m.critRate) + "%\n破击    " +
                 percent(m.wreckRate) + "%");
}

void GuwuUI::onTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te || !te->getTouch(guwuBtn.get(), platform::TouchPhase::Ended)) return;
  const int price = GMDModel::getInstance().inspireYb;
  if (price == 0) {
    toast("鼓舞次数达到上限");
    return;
  }
  auto alert = common::Alert::create(nullptr, 0, common::Alert::All);
  alert->addEventListener(common::AlertEvent::ALERT_RESULT,
                          platform::EventListener::bound(this, "inspire", [this](platform::Event& ev) {
                            const auto* ae = common::AlertEvent::cast(ev);
                            if (!ae || ae->result != common::Alert::OK || disposed_) return;
                            // The price is read again at OK, because a reply may have changed
                            // inspireYb while the question stood open.
                            if (roleYuanbao() < GMDModel::getInstance().inspireYb) {
                              toast("元宝不足");
                              return;
                            }
                            sendGmd(68);
                          }));
  alert->show("是否花费" + std::to_string(price) + "元宝，提升攻击+5%、暴击+5%、破击+5%");
}

void GuwuUI::onInspire(const platform::Args& a) {
  // A failed reply changes neither the model nor the text.
  if (disposed_ || a.empty() || a[0].has("err")) return;
  const Value d = a[0]["data"];
  if (!d.isObject()) {
    JH_TRACE("guangmingding", "04068 without data object: dropped");
    return;
  }
  auto& m = GMDModel::getInstance();
  struct Bonus {
    const char* key;
    const char* caption;
    double& value;
  };
  // Each value is a reference into the model, so writing b.value in the loop updates GMDModel
  // itself.
  Bonus bonuses[] = {{"attk", "攻击增加  +", m.atkRate}, {"crit", "暴击增加  +", m.critRate}, {"wreck", "破击增加  +", m.wreckRate}};
  for (auto& b : bonuses) {
    const double v = d[b.key].toNumber();
    // A field that gives no number keeps its old bonus, and an unchanged one raises no toast. With
    // atkRate 5 and attk 10, the toast says +5% and the model then holds 10.
    if (std::isnan(v) || v == b.value) continue;
    toast(b.caption + percent(v - b.value) + "%");
    b.value = v;
  }
  m.inspireYb = d["inspireYb"].toInt();
  init();
}

void GuwuUI::dispose() {
  // A second call does nothing, and an alert answered later finds disposed_ set and sends nothing.
  if (disposed_) return;
  disposed_ = true;
  core::MessageManager::removeListener(NetRecvEvent::GMD_INSPIRE_DATA, onInspire_);
  core::View::dispose();
}

}  // namespace modules::activity::guangmingding
