/*
 * Builds the whole rules page in the constructor and fills its text from ruleStr in the model, a
 * singleton that outlives the page. If that string is empty, the page requests the rules and waits
 * for GMD_RULE_DATA; onRule() stores the reply in the model and then shows it, so a later opening
 * finds the text there. Both message listeners stay registered from construction until dispose().
 * Closing is handed to the module's view instead of being done here.
 */
#include "modules/activity/guangmingding/view/RuleUI.h"

#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/net/NetRecvEvent.h"
#include "data/DataManager.h"
#include "modules/activity/guangmingding/GuangMingDing.h"
#include "modules/activity/guangmingding/model/GMDModel.h"
#include "modules/activity/guangmingding/view/Art.h"
#include "modules/activity/guangmingding/view/GmdUI.h"
#include "modules/common/CommonBg.h"
#include "modules/common/TitleBox.h"
#include "platform/display/TouchEvent.h"

namespace modules::activity::guangmingding {

using core::net::NetRecvEvent;

RuleUI::RuleUI() : onRule_(this, &RuleUI::onRule), onRole_(this, &RuleUI::onRole) {
  setName("gmdRuleUI");
  auto bg = std::make_shared<common::CommonBg>(640, 800);
  bg->setY(120);
  addChild(bg);
  topPro = std::make_shared<common::TopProBox>();
  topPro->setPro(data::DataManager::getData("role_data"));
  addChild(topPro);
  auto title = std::make_shared<common::TitleBox>("活动规则");
  title->setPosition((640 - title->width()) / 2, 130);
  addChild(title);
  closeBtn = std::make_shared<common::ButtomItem>(sharedTex("windowCloseBtn"), true, 600, 160);
  closeBtn->setName("windowCloseBtn");
  closeBtn->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &RuleUI::onClose));
  addChild(closeBtn);
  scroll = std::make_shared<platform::ui::ScrollContainer>(TEXT_W, TEXT_H);
  scroll->setName("ruleScroll");
  scroll->setPosition((640 - TEXT_W) / 2, 240);
  text = std::make_shared<common::GameText>(TEXT_W, TEXT_H, "", 0, 0, false, "left", 24, false, TEXT_COLOR);
  text->setName("ruleText");
  text->setLeading(8);
  text->setWordWrap(true);
  // The width stays at TEXT_W while the height follows the wrapped text, which gives the container
  // something taller than TEXT_H to scroll.
  text->setAutoSize(platform::text::AutoSize::Vertical);
  scroll->addContent(text);
  addChild(scroll);
  upArrow = gmdImage("AC_Arrow");
  upArrow->setPivotX(upArrow->width() / 2);
  upArrow->setPosition(320, 205);
  downArrow = gmdImage("AC_Arrow");
  downArrow->setPivotX(downArrow->width() / 2);
  // Flipped about its top edge, the picture extends upward from its y, so DOWN_ARROW_BOTTOM is
  // where it ends.
  downArrow->setScaleY(-1);
  downArrow->setPosition(320, DOWN_ARROW_BOTTOM);
  for (const auto& a : {upArrow, downArrow}) {
    a->setTouchable(false);
    addChild(a);
  }
  // Registered before the request below goes out, so that the reply finds its listener.
  core::MessageManager::addListener(NetRecvEvent::GMD_RULE_DATA, onRule_);
  core::MessageManager::addListener("role_data_change", onRole_);
  if (GMDModel::getInstance().ruleStr.empty())
    sendGmd(76);
  else
    showRules();
}

void RuleUI::showRules() { text->setText(GMDModel::getInstance().ruleStr); }

void RuleUI::onRule(const platform::Args& a) {
  // An error reply leaves the model's string as it was; if that is still empty, the next opening
  // asks again.
  if (disposed_ || a.empty() || a[0].has("err")) return;
  GMDModel::getInstance().ruleStr = a[0]["data"].toText();
  showRules();
}

void RuleUI::onRole(const platform::Args&) { topPro->setPro(data::DataManager::getData("role_data")); }

void RuleUI::onClose(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  // Moves and presses are ignored; the page closes when a touch ends on the button.
  if (!te || !te->getTouch(closeBtn.get(), platform::TouchPhase::Ended)) return;
  auto m = std::dynamic_pointer_cast<GuangMingDing>(core::ModuleManager::getModule(core::ModuleName::GMD, false));
  if (m && m->view()) m->view()->closeRulePage();
}

void RuleUI::dispose() {
  // Makes a second call harmless, as the listeners and the base view must be released once.
  if (disposed_) return;
  disposed_ = true;
  core::MessageManager::removeListener(NetRecvEvent::GMD_RULE_DATA, onRule_);
  core::MessageManager::removeListener("role_data_change", onRole_);
  core::View::dispose();
}

}  // namespace modules::activity::guangmingding
