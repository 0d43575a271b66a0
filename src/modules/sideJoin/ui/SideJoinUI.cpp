/*
 * Offers two camps, each through its picture or through an invisible area over its join button;
 * both ways open a confirmation, and its OK sends the join request. The constructor also requests
 * the camp list, whose power shares fill the two labels. While the confirmation is open, further
 * touches are ignored and the cover is locked until closeDialog. SideUI acts on the join reply;
 * this view only hides the loading bar.
 */
#include "modules/sideJoin/ui/SideJoinUI.h"

#include "core/Layer3DManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/net/ListCap.h"
#include "events/ModuleMsgEvent.h"
#include "modules/common/SectNet.h"
#include "modules/common/WidgetTextures.h"
#include "modules/sideJoin/SideJoin.h"
#include "platform/display/TouchEvent.h"
#include "platform/runtime/Random.h"
#include "platform/util/Trace.h"

namespace modules::sideJoin {

using platform::Value;

namespace {

platform::ImagePtr picture(const char* name, double x, double y) {
  auto img = std::make_shared<platform::Image>(common::textureFrom(&SideJoin::assetManager(), name));
  img->setName(name);
  img->setPosition(x, y);
  return img;
}

// Takes the centre of the label, not its corner: the box is 30 high, so a cy of 100 puts its top
// at 85.
common::GameTextPtr label(double cx, double cy) {
  auto t = std::make_shared<common::GameText>(SideJoinUI::LABEL_W, 30, "", cx - SideJoinUI::LABEL_W / 2, cy - 15,
                                              false, "center", 22, false, 0xFFFFFF);
  t->setTouchable(false);
  return t;
}

// A touch can end away from the object it began on, so the end point is tested in the object's own
// coordinates. Sliding off before release therefore cancels the press.
bool endsOn(const platform::TouchEvent& te, const platform::DisplayObjectPtr& o) {
  const platform::Touch* t = te.getTouch(o.get(), platform::TouchPhase::Ended);
  return t && o->hitTest(t->getLocation(o.get())) != nullptr;
}

}  // namespace

SideJoinUI::SideJoinUI() {
  setName("sideJoinUI");
  addChild(picture("sideJoinBg", 0, PAGE_Y));
  choseLight = picture("choseLight", 0, 0);
  choseLight->setTouchable(false);
  addChild(choseLight);
  camp2Pic = picture("camp2", 110, 120);
  camp1Pic = picture("camp1", 150, 500);
  addChild(camp2Pic);
  addChild(camp1Pic);
  midPic = picture("sideJoinMid", 0, 460);
  // It is added above the camp pictures and would otherwise take touches meant for them.
  midPic->setTouchable(false);
  addChild(midPic);
  join1Btn = picture("joinBtn1", JOIN1_X, JOIN1_Y);
  join2Btn = picture("joinBtn2", JOIN2_X, JOIN2_Y);
  join1Btn->setTouchable(false);
  join2Btn->setTouchable(false);
  addChild(join1Btn);
  addChild(join2Btn);
  // The transparent areas take the touches instead of the button pictures, so the target size is
  // fixed by JOIN_W and JOIN_H and not by the picture.
  join1Area = std::make_shared<platform::Quad>(JOIN_W, JOIN_H);
  join1Area->setAlpha(0);
  join1Area->setName("join1Area");
  join1Area->setPosition(JOIN1_X, JOIN1_Y);
  join2Area = std::make_shared<platform::Quad>(JOIN_W, JOIN_H);
  join2Area->setAlpha(0);
  join2Area->setName("join2Area");
  join2Area->setPosition(JOIN2_X, JOIN2_Y);
  addChild(join1Area);
  addChild(join2Area);
  power1 = label(LABEL1_X, LABEL1_Y);
  power1->setName("power1");
  power2 = label(LABEL2_X, LABEL2_Y);
  power2->setName("power2");
  addChild(power1);
  addChild(power2);
  cover = std::make_shared<common::LockLayer>();
  addChild(cover);
  // Needs the light and both camp pictures, whose sizes and places highlight reads.
  randChose();
  for (const auto& o : {camp1Pic, camp2Pic})
    o->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &SideJoinUI::onTouch));
  for (const auto& o : {join1Area, join2Area})
    o->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &SideJoinUI::onTouch));
  core::MessageManager::addListener(events::ModuleMsgEvent::SIDE_DATA, core::MsgFunc(this, &SideJoinUI::sideDataBack));
  core::MessageManager::addListener(events::ModuleMsgEvent::SIDE_JOIN, core::MsgFunc(this, &SideJoinUI::onJoinBack));
  // Sent after the listeners are in place, so the reply finds them.
  common::sendRequest(Value::object({{"mod", 6}, {"act", 60}}));
}

// A draw above 0.5 lights camp 1, and 0.5 or less camp 2. This moves only the light and joins
// nothing.
void SideJoinUI::randChose() { highlight(platform::Random::instance().next() > 0.5 ? 1 : 2); }

void SideJoinUI::highlight(int camp) {
  _choseId = camp;
  const auto& pic = camp == 1 ? camp1Pic : camp2Pic;
  const double lw = choseLight->width(), lh = choseLight->height();
  // Centres the light on the picture even when it is the larger one: a picture at x 110, 200 wide,
  // with a light 240 wide gives 110 - 20 = 90.
  choseLight->setPosition(pic->x() + (pic->width() - lw) / 2, pic->y() + (pic->height() - lh) / 2);
}

void SideJoinUI::sideDataBack(const platform::Args& a) {
  const Value list = core::net::capList(a.empty() ? Value() : a[0]["data"]["list"], "camp list");
  if (!list.isArray()) {
    JH_TRACE("side", "camp list is not a list");
    return;
  }
  for (const auto& row : list.items()) {
    if (!row.isObject()) continue;
    // Rows are matched by id and not by position, so their order does not matter; a share of 55
    // reads "55%".
    const Value id = row["faction_id"];
    const std::string share = row["power_bfb"].toText() + "%";
    if (id.looseEquals(Value(1))) power1->setText(share);
    else if (id.looseEquals(Value(2))) power2->setText(share);
  }
}

// Runs for a refusal as well as for a success, so after a refused join the page can be used again.
void SideJoinUI::onJoinBack(const platform::Args&) {
  if (auto bar = core::ModuleManager::getModule(core::ModuleName::LOADINGBAR, false)) bar->hide();
}

void SideJoinUI::onTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  // One confirmation at a time: a second would replace the pointer through which closeDialog
  // removes the first.
  if (!te || dialog || destroyed_) return;
  if (endsOn(*te, camp1Pic)) {
    highlight(1);
    openDialog(1);
  } else if (endsOn(*te, camp2Pic)) {
    highlight(2);
    openDialog(2);
  } else if (endsOn(*te, join1Area)) {
    openDialog(1);
  } else if (endsOn(*te, join2Area)) {
    openDialog(2);
  }
}

void SideJoinUI::openDialog(int camp) {
  // The OK event does not say which camp was asked about, so it is kept here for onOk.
  dialogCamp_ = camp;
  cover->raise();
  cover->lock();
  dialog = std::make_shared<common::PublicAlert>(3, camp == 1 ? "是否加入正派阵营？" : "是否加入邪派阵营？");
  // Centred on a 640 by 960 stage: a panel of 400 by 300 would stand at 120, 330.
  dialog->setPosition((640 - dialog->frame->panelWidth()) / 2, (960 - dialog->frame->panelHeight()) / 2);
  dialog->addEventListener(common::PublicAlert::OK, platform::EventListener(this, &SideJoinUI::onOk));
  dialog->addEventListener(common::PublicAlert::CLOSE, platform::EventListener(this, &SideJoinUI::onCancel));
  core::Layer3DManager::getInstance().addToAlertLayer(dialog, false);
}

void SideJoinUI::closeDialog() {
  if (dialog) {
    auto keep = dialog;  // it may be dispatching the event that closes it
    core::Layer3DManager::getInstance().removeToAlertLayer(dialog);
    dialog->removeEventListener(common::PublicAlert::OK, platform::EventListener(this, &SideJoinUI::onOk));
    dialog->removeEventListener(common::PublicAlert::CLOSE, platform::EventListener(this, &SideJoinUI::onCancel));
    dialog->dispose();
    dialog.reset();
  }
  // Outside the test, so the cover is unlocked even when no dialog is open, as can happen in
  // destroy.
  cover->unlock();
}

void SideJoinUI::onCancel(platform::Event&) { closeDialog(); }

void SideJoinUI::onOk(platform::Event&) {
  const int camp = dialogCamp_;
  // Closed before the request goes out; with its listeners removed, the dialog cannot send a
  // second join.
  closeDialog();
  if (auto bar = core::ModuleManager::getModule(core::ModuleName::LOADINGBAR)) bar->show();
  common::sendRequest(Value::object({{"mod", 6}, {"act", 61}, {"faction", camp}}));
}

void SideJoinUI::destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  // The dialog sits on the alert layer and not in this view, so it has to be taken down
  // separately.
  closeDialog();
  for (const auto& o : {camp1Pic, camp2Pic})
    o->removeEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &SideJoinUI::onTouch));
  for (const auto& o : {join1Area, join2Area})
    o->removeEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &SideJoinUI::onTouch));
  core::MessageManager::removeListener(events::ModuleMsgEvent::SIDE_DATA, core::MsgFunc(this, &SideJoinUI::sideDataBack));
  core::MessageManager::removeListener(events::ModuleMsgEvent::SIDE_JOIN, core::MsgFunc(this, &SideJoinUI::onJoinBack));
  View::destroy();
}

}  // namespace modules::sideJoin
