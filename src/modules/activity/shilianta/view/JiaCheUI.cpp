/*
 * Keeps a small panel in step with the tower model: the constructor builds four rows at zero and
 * subscribes to the state message, and each message runs init, which rereads the model's totals.
 * Until showGuwuButton is called the panel ignores touches and draws no count. The last count seen
 * is kept between refreshes, so the bounce starts on a rise from 0 and ends on a fall to 0. For
 * that reason showGuwuButton has to come before the first init that carries a nonzero count.
 */
#include "modules/activity/shilianta/view/JiaCheUI.h"

#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "events/ModuleMsgEvent.h"
#include "modules/activity/shilianta/IShiLianTa.h"
#include "modules/activity/shilianta/model/ShiLianTaModel.h"
#include "modules/activity/shilianta/view/Art.h"
#include "modules/fuben/FubenEffect.h"
#include "platform/anim/Juggler.h"
#include "platform/display/Quad.h"
#include "platform/display/TouchEvent.h"

namespace modules::activity::shilianta {

namespace {
// Rows are 26 high and 30 apart, so the last one, at 98, ends at 124, inside the 130 high box.
common::GameTextPtr line(double y) {
  return std::make_shared<common::GameText>(150, 26, "", 10, y, false, "left", 20);
}
std::string pct(const char* name, int v) { return std::string(name) + "  +" + std::to_string(v) + "%"; }
}  // namespace

JiaCheUI::JiaCheUI() : onState_(this, &JiaCheUI::onState) {
  auto box = std::make_shared<platform::Quad>(170, 130, 0x000000);
  box->setAlpha(0.7);
  addChild(box);
  hpText = line(8);
  attackText = line(38);
  defText = line(68);
  agileText = line(98);
  for (const auto& t : {hpText, attackText, defText, agileText}) addChild(t);
  hpText->setText(pct("气血", 0));
  attackText->setText(pct("攻击", 0));
  defText->setText(pct("防御", 0));
  agileText->setText(pct("身法", 0));
  title = towerImage("SLT_jiache", 20, -30);
  addChild(title);
  core::MessageManager::addListener(events::ModuleMsgEvent::SHILIANTA_STATE_CHANGE, onState_);
  addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &JiaCheUI::onTouch));
}

void JiaCheUI::showGuwuButton() {
  if (guwuShown_) return;
  guwuShown_ = true;
  title->setVisible(false);
  // On the box's top edge, clear of its first line (8 down).
  guwuBtn = std::make_shared<common::ButtomItem>(towerTex("guwu"), true, 85, GUWU_Y);
  guwuBtn->sname = "guwu";
  guwuBtn->setName("guwu");
  addChild(guwuBtn);
  numBg = std::make_shared<platform::Image>(sharedTex("numBg"));
  numBg->setName("numBg");
  numBg->setPosition(115, -50);
  addChild(numBg);
  // Half the spare height is added to the badge's top: a badge 30 high puts the text at -50 + 3 =
  // -47.
  numText = std::make_shared<common::GameText>(numBg->width(), 24, std::to_string(badge_), 115,
                                               -50 + (numBg->height() - 24) / 2, false, "center", 18);
  // The count is drawn in the middle of the badge, whatever its digits.
  numText->keepBox();
  addChild(numText);
}

void JiaCheUI::init() {
  if (destroyed_) return;
  const auto& m = ShiLianTaModel::getInstance();
  hpText->setText(pct("气血", m.guwuHp));
  attackText->setText(pct("攻击", m.guwuAttack));
  defText->setText(pct("防御", m.guwuDef));
  agileText->setText(pct("身法", m.guwuAgile));
  if (guwuShown_) {
    // badge_ still holds the previous count here: 0 to 3 starts the bounce, 3 to 2 leaves it
    // running, 2 to 0 stops it.
    if (m.inspireTimes > 0 && badge_ == 0 && !bouncing_) {
      bouncing_ = true;
      auto self = std::static_pointer_cast<platform::DisplayObjectContainer>(shared_from_this());
      fuben::FubenEffect::getInstance().perfectBoxJump(self, guwuBtn);
    } else if (m.inspireTimes == 0 && badge_ != 0) {
      stopBounce();
    }
    numText->setText(std::to_string(m.inspireTimes));
  }
  // Stored last, because the tests above compare against the old value, and stored without the
  // button too, so a later showGuwuButton draws the current count.
  badge_ = m.inspireTimes;
}

void JiaCheUI::stopBounce() {
  if (!guwuBtn) return;
  platform::Juggler::main().removeTweens(guwuBtn.get());
  // Removing a tween midway does not restore the size it had reached.
  guwuBtn->setScale(1);
  bouncing_ = false;
}

void JiaCheUI::onTouch(platform::Event& e) {
  if (!guwuShown_) return;
  const auto* te = platform::TouchEvent::cast(e);
  if (!te || !te->getTouch(this, platform::TouchPhase::Ended)) return;
  auto m = core::ModuleManager::getModule(core::ModuleName::SHILIANTA, false);
  // The cast yields null for a missing module as well as for one of another type, and the touch
  // then does nothing.
  if (auto* t = dynamic_cast<IShiLianTa*>(m.get())) t->enterGuwu();
}

void JiaCheUI::destroy() {
  if (destroyed_) return;
  // Set before the teardown, so a repeated destroy returns at once and a late init leaves the
  // disposed texts alone.
  destroyed_ = true;
  stopBounce();
  core::MessageManager::removeListener(events::ModuleMsgEvent::SHILIANTA_STATE_CHANGE, onState_);
  removeFromParent();
  dispose();
}

}  // namespace modules::activity::shilianta
