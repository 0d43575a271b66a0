/*
 * Sets up the shared disciple list for teaching and adds the two row actions. Collecting sends its
 * request at once, while the speed-up first goes through an alert on a locked cover layer. The
 * replies are not read: each one only asks for the list again.
 */
#include "modules/studentTeach/ui/StudentTeachUI.h"

#include <string>

#include "conf/GameConfig.h"
#include "data/DataManager.h"
#include "events/ModuleMsgEvent.h"

namespace modules::studentTeach {

using events::ModuleMsgEvent;
using platform::Value;

StudentTeachUI::StudentTeachUI() : DiscipleListView({7, "need_time", true, true}) {
  setName("studentTeachUI");
  // The price is only shown; the server charges. A missing row reads "err", which counts 0.
  conf::GameConfig::_addSpeedPrice = Value(data::DataManager::getCostNumByTypeAndTime(Value(22))).toInt();
  // Added after the base class is constructed, so it lies above the children placed there; the
  // alert is put inside it.
  coverLayer = std::make_shared<common::LockLayer>();
  coverLayer->setName("coverLayer");
  addChild(coverLayer);
  core::MessageManager::addListener(ModuleMsgEvent::STUDENT_ADD_SPEED, core::MsgFunc(this, &StudentTeachUI::addSpeedBack));
  core::MessageManager::addListener(ModuleMsgEvent::STUDENT_GET_EXP_FROM_ROLE,
                                    core::MsgFunc(this, &StudentTeachUI::getExpBack));
}

// The row is not used, because both actions take their target from the inherited _userId.
void StudentTeachUI::onRowButton(const common::HeroListBox&, const std::string& sname) {
  if (sname == "type1") openConfirm();
  else if (sname == "type2") send(Value::object({{"mod", 6}, {"act", 82}, {"target_user_id", _userId}}));
}

void StudentTeachUI::openConfirm() {
  // One confirmation at a time: a second press neither stacks an alert nor locks again.
  if (alert) return;
  coverLayer->lock();
  alert = std::make_shared<common::PublicAlert>(
      3, "快速获得1小时经验，是否花费" + std::to_string(conf::GameConfig::_addSpeedPrice) + "元宝加速？");
  // Centres the panel on a 640 by 960 screen: one of 400 by 300 lands at 120, 330.
  alert->setPosition((640 - alert->frame->panelWidth()) / 2, (960 - alert->frame->panelHeight()) / 2);
  alert->addEventListener(common::PublicAlert::OK, platform::EventListener(this, &StudentTeachUI::addSpeed));
  alert->addEventListener(common::PublicAlert::CLOSE, platform::EventListener(this, &StudentTeachUI::removeAlert));
  coverLayer->addChild(alert);
}

// The target is read now and not when the alert opened, so _userId must not change in between. The
// cover is unlocked without waiting for the reply.
void StudentTeachUI::addSpeed(platform::Event&) {
  closeConfirm();
  send(Value::object({{"mod", 6}, {"act", 83}, {"target_user_id", _userId}}));
}

void StudentTeachUI::removeAlert(platform::Event&) { closeConfirm(); }

// Also works with no alert open, as teardown() may call it; the cover is unlocked either way.
void StudentTeachUI::closeConfirm() {
  if (alert) {
    alert->removeEventListener(common::PublicAlert::OK, platform::EventListener(this, &StudentTeachUI::addSpeed));
    alert->removeEventListener(common::PublicAlert::CLOSE,
                               platform::EventListener(this, &StudentTeachUI::removeAlert));
    alert->removeFromParent(true);
    alert.reset();
  }
  coverLayer->unlock();
}

void StudentTeachUI::addSpeedBack(const platform::Args&) {
  if (!destroyed()) askList();
}

void StudentTeachUI::getExpBack(const platform::Args&) {
  if (!destroyed()) askList();
}

void StudentTeachUI::teardown() {
  core::MessageManager::removeListener(ModuleMsgEvent::STUDENT_ADD_SPEED,
                                       core::MsgFunc(this, &StudentTeachUI::addSpeedBack));
  core::MessageManager::removeListener(ModuleMsgEvent::STUDENT_GET_EXP_FROM_ROLE,
                                       core::MsgFunc(this, &StudentTeachUI::getExpBack));
  // Takes this view's handlers off an alert that is still open.
  closeConfirm();
}

}  // namespace modules::studentTeach
