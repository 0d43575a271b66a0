/*
 * Asks the server for the camp list when the view first reaches the stage, loads portraits it
 * lacks, then draws one camp from that list. The frame and captions stay put, while showInfo
 * empties and refills the information, portrait and notice areas. One touch handler serves both
 * the camp toggle and the notice button, and the sname of each holds what its next press does.
 * Saving a notice leads to a new list request, so the page is redrawn from server data.
 */
#include "modules/sideInfo/ui/SideInfoUI.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "core/Config.h"
#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/net/ListCap.h"
#include "data/DataManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/common/CommonBg.h"
#include "modules/common/SectNet.h"
#include "modules/common/WaitBar.h"
#include "modules/common/WidgetTextures.h"
#include "modules/side/Side.h"
#include "modules/sideInfo/SideInfo.h"
#include "platform/display/Image.h"
#include "platform/display/TouchEvent.h"
#include "platform/texture/Texture.h"
#include "platform/util/Trace.h"

namespace modules::sideInfo {

using events::ModuleMsgEvent;
using platform::Value;

namespace {

common::GameTextPtr text(double w, double x, double y, const std::string& s, const std::string& align = "left",
                         int size = 22) {
  auto t = std::make_shared<common::GameText>(w, 30, s, x, y, false, align, size, false, 0xFFFFFF);
  t->setTouchable(false);
  return t;
}

// The portrait name of a camp row.
std::string bodyName(const Value& camp) { return "body" + camp["faction_ico"].toText(); }

}  // namespace

SideInfoUI::SideInfoUI() {
  setName("sideInfoUI");
  auto frame = std::make_shared<common::CommonBg>(620, 585);
  frame->setPosition(10, 215);
  addChild(frame);
  auto noticeBg = std::make_shared<platform::Image>(common::textureFrom(&SideInfo::assetManager(), "noticeBg"));
  noticeBg->setName("noticeBg");
  noticeBg->setPosition(12, 675);
  addChild(noticeBg);
  portraitLayer_ = std::make_shared<platform::Sprite>();
  addChild(portraitLayer_);
  infoLayer_ = std::make_shared<platform::Sprite>();
  addChild(infoLayer_);
  const std::pair<const char*, double> labels[] = {{"盟主:", 300}, {"最高战力:", 380}, {"阵营势力:", 460}};
  for (const auto& [caption, y] : labels) addChild(text(120, 505, y, caption));
  // Right-aligned on the level that follows it, so the pair stands centred above the bar.
  auto moraleLabel = text(300, 120, 572, "阵营士气等级：", "right");
  // The box runs from x 120 to 420 and the level value starts at 425, which leaves 5 points
  // between them.
  moraleLabel->setName("moraleLabel");
  moraleLabel->keepBox();
  addChild(moraleLabel);
  addChild(text(200, 22, 650, "盟主公告"));
  noticeArea_ = std::make_shared<platform::ui::ScrollContainer>(NOTICE_W, NOTICE_H);
  noticeArea_->setPosition(22, 680);
  addChild(noticeArea_);
  // Both values are read once and not followed later; mine compares with the faction and
  // addChangeBtn with the id.
  const Value role = data::DataManager::getData("role_data");
  roleFaction_ = role["faction"].toInt();
  roleId_ = role["id"].toInt();
  core::MessageManager::addListener(ModuleMsgEvent::SIDE_DATA, core::MsgFunc(this, &SideInfoUI::sideDataBack));
  core::MessageManager::addListener(ModuleMsgEvent::CHANGE_SIDE_GG, core::MsgFunc(this, &SideInfoUI::changeSideGGBack));
  addEventListener(platform::Event::ADDED_TO_STAGE, platform::EventListener(this, &SideInfoUI::onAdded));
  addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &SideInfoUI::onTouch));
}

// The list is requested once per view: asked_ and the removed listener stop a second request when
// the page is hidden and shown again.
void SideInfoUI::onAdded(platform::Event&) {
  if (asked_ || destroyed_) return;
  asked_ = true;
  removeEventListener(platform::Event::ADDED_TO_STAGE, platform::EventListener(this, &SideInfoUI::onAdded));
  common::loadingBar(true);
  common::sendRequest(Value::object({{"mod", 6}, {"act", 60}}));
}

// Finds a label by the name showInfo gave it, such as "power". Each drawing replaces the labels,
// so a pointer kept from before is no longer the one on screen.
common::GameTextPtr SideInfoUI::value(const std::string& name) const {
  return std::dynamic_pointer_cast<common::GameText>(infoLayer_->getChildByName(name));
}

bool SideInfoUI::mine(const Value& camp) const { return camp["faction_id"].toInt() == roleFaction_; }

void SideInfoUI::sideDataBack(const platform::Args& a) {
  // Dropped before the reply is checked, so a malformed list also frees the screen.
  common::loadingBar(false);
  const Value list = core::net::capList(a.empty() ? Value() : a[0]["data"]["list"], "camp list");
  if (!list.isArray()) {
    JH_TRACE("side", "camp list is not a list");
    return;
  }
  _sideData = list;
  // Gone until showInfo decides again whether the camp it draws may be edited.
  dropChangeBtn();
  bool missing = false;
  for (const auto& camp : list.items())
    if (camp.isObject() && std::find(_bodyTextureArr.begin(), _bodyTextureArr.end(), bodyName(camp)) == _bodyTextureArr.end())
      missing = true;
  // A single unknown portrait reloads the whole set, because onBody recognises the end by
  // comparing the size of the emptied array with pending_.
  if (missing) {
    _bodyTextureArr.clear();
    portraitLayer_->removeChildren(0, -1, true);
    pending_ = 0;
    for (const auto& camp : list.items()) {
      if (!camp.isObject()) continue;
      const auto path = core::ResourceManager::pathWithId(core::Config::IMAGES_PATH + "avatar/", camp["faction_ico"], ".png");
      if (!path) continue;
      // Only rows that yield a path are counted, so the number matches the loads started.
      ++pending_;
      core::ResourceManager::loadTempRes(*path, core::TempResCallback(this, &SideInfoUI::onBody),
                                         Value::object({{"name", bodyName(camp)}}));
    }
  } else {
    showMine();
  }
  // Created once, with the first usable list. Its caption names the camp a press will bring, not
  // the one shown.
  if (!toggle_) {
    toggle_ = std::make_shared<common::ButtomItem>(common::sharedTexture("globalBtn1"), true, 540, 250, "敌对阵营");
    toggle_->sname = "otherSideBtn";
    toggle_->setName("toggleBtn");
    addChild(toggle_);
  }
}

void SideInfoUI::onBody(const core::ResContent& content, const Value& args) {
  // A portrait may arrive after the page has closed. It must not be registered then, as the
  // removal loop in destroy has already run.
  if (destroyed_) return;
  // The texture gets its own copy of the surface, so the loader's picture stays untouched.
  auto texture = content.picture ? platform::Texture::fromSurface(SDL_DuplicateSurface(content.picture.get())) : nullptr;
  if (!texture) {
    JH_TRACE("side", "camp portrait is no picture: ", args["name"].toText());
    return;
  }
  const std::string name = args["name"].toText();
  core::Global::assetManager().addTexture(name, texture);
  _bodyTextureArr.push_back(name);
  // Unlike _bodyTextureArr, this list is not emptied by a reload, so destroy still knows each name
  // added, once.
  if (std::find(everLoaded_.begin(), everLoaded_.end(), name) == everLoaded_.end()) everLoaded_.push_back(name);
  // With two loads counted, the first picture gives size 1 and draws nothing; the second gives 2
  // and draws the player's camp.
  if (_bodyTextureArr.size() == pending_) showMine();
}

// Draws the first row of the player's faction; without one the page stays as it was.
void SideInfoUI::showMine() {
  if (!_sideData.isArray()) return;
  for (const auto& camp : _sideData.items())
    if (camp.isObject() && mine(camp)) return showInfo(camp);
}

// The rival is the first row of another faction: for a player of camp 1 and rows 1 and 2, it is
// row 2.
void SideInfoUI::showRival() {
  if (!_sideData.isArray()) return;
  for (const auto& camp : _sideData.items())
    if (camp.isObject() && !mine(camp)) return showInfo(camp);
}

void SideInfoUI::showInfo(const Value& camp) {
  shown_ = camp;
  infoLayer_->removeChildren(0, -1, true);
  portraitLayer_->removeChildren(0, -1, true);
  noticeArea_->content()->removeChildren(0, -1, true);
  // The label and the input field were children of the area just emptied. Both pointers are reset
  // so that onTouch does not read text from a removed object; a notice being typed is lost with
  // them.
  noticeText_.reset();
  input_.reset();
  auto title = std::make_shared<platform::Image>(
      common::textureFrom(&side::Side::assetManager(), "sideTitle" + std::to_string(camp["faction_id"].toInt())));
  title->setName("sideTitle");
  title->setPosition(30, 225);
  infoLayer_->addChild(title);
  auto put = [&](const char* name, const std::string& s, double x, double y, double w = 130,
                 const std::string& align = "left") {
    auto t = text(w, x, y, s, align);
    t->setName(name);
    if (align != "left") t->keepBox();
    infoLayer_->addChild(t);
  };
  put("chiefName", camp["chief_name"].toText(), 505, 330);
  put("chiefFighting", camp["chief_fighting"].toText(), 505, 410);
  put("power", camp["power_bfb"].toText() + "%", 505, 490);
  put("level", camp["level"].toText(), 425, 572, 100);
  expBox_ = std::make_shared<common::ExpBox>();
  expBox_->setName("sideExpBar");
  // Centres the bar on the 640 wide page; the figures over it are centred on the same width, 2
  // points lower.
  expBox_->setPosition((640 - common::ExpBox::FILL_W) / 2, 605);
  expBox_->setVal(camp["curr_exp"].toNumber(), camp["next_exp"].toNumber());
  infoLayer_->addChild(expBox_);
  put("exp", camp["curr_exp"].toText() + "/" + camp["next_exp"].toText(), 0, 607, 640, "center");
  // Another player's text: plain, never markup.
  noticeText_ = std::make_shared<common::GameText>(WRAP, NOTICE_H, camp["gonggao"].toText(), 10, 5, false, "left", 20,
                                                   true, 0xFFFFFF);
  noticeText_->setWordWrap(true);
  noticeText_->setName("notice");
  noticeArea_->addContent(noticeText_);
  // onBody registered the portrait under this same name. It is stretched to 475 by 296 whatever
  // the size of the picture.
  auto body = common::sharedImage(bodyName(camp));
  body->setName(bodyName(camp));
  body->setWidth(PORTRAIT_W);
  body->setHeight(PORTRAIT_H);
  body->setPosition(20, 270);
  portraitLayer_->addChild(body);
  // Comes after shown_ is set, since the choice is made from it.
  addChangeBtn();
}

void SideInfoUI::addChangeBtn() {
  // Both tests are needed: the camp must be the player's own and its chief id must be the player's
  // id.
  if (mine(shown_) && shown_["chief_id"].toInt() == roleId_) {
    if (!noticeBtn_) {
      noticeBtn_ = std::make_shared<common::ButtomItem>(common::textureFrom(&side::Side::assetManager(), "changeBtn"),
                                                        true, 580, 655);
      noticeBtn_->setName("noticeBtn");
      addChild(noticeBtn_);
    }
    // Also set on an existing button, so a redraw turns a pending "okBtn" back into the edit
    // action.
    noticeBtn_->sname = "changeGGBtn";
  } else {
    dropChangeBtn();
  }
}

void SideInfoUI::dropChangeBtn() {
  if (!noticeBtn_) return;
  noticeBtn_->removeFromParent(true);
  noticeBtn_.reset();
}

void SideInfoUI::onTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te || destroyed_) return;
  if (toggle_ && te->getTouch(toggle_.get(), platform::TouchPhase::Ended)) {
    if (toggle_->sname == "otherSideBtn") {
      toggle_->sname = "mySideBtn";
      if (toggle_->_text) toggle_->_text->setText(common::ButtomItem::spacedCaption("己方阵营"));
      showRival();
    } else {
      toggle_->sname = "otherSideBtn";
      if (toggle_->_text) toggle_->_text->setText(common::ButtomItem::spacedCaption("敌对阵营"));
      showMine();
    }
    // Drawing the other camp may have just created or dropped the notice button, so the same touch
    // is not tested against it.
    return;
  }
  if (noticeBtn_ && te->getTouch(noticeBtn_.get(), platform::TouchPhase::Ended)) {
    if (noticeBtn_->sname == "changeGGBtn") {
      // Read before the label is removed, so that the field opens with the current notice.
      const std::string current = noticeText_ ? noticeText_->text() : std::string();
      noticeArea_->content()->removeChildren(0, -1, true);
      noticeText_.reset();
      // The field is 510 wide and 118 - 10 = 108 high, and takes the label's place at 10, 5.
      input_ = std::make_shared<common::GameInput>(10, 5, WRAP, NOTICE_H - 10, current);
      input_->setMaxChars(NOTICE_CHARS);
      input_->setName("noticeInput");
      noticeArea_->addContent(input_);
      // The next press sends the text; the button returns to editing when the new list is drawn.
      noticeBtn_->sname = "okBtn";
    } else if (noticeBtn_->sname == "okBtn") {
      common::loadingBar(true);
      common::sendRequest(Value::object({{"mod", 6}, {"act", 62}, {"gonggao", input_ ? input_->text() : std::string()}}));
    }
  }
}

// The reply is not read. The list is requested again, and the bar raised by the save is lowered in
// sideDataBack when it comes.
void SideInfoUI::changeSideGGBack(const platform::Args&) {
  if (!destroyed_) common::sendRequest(Value::object({{"mod", 6}, {"act", 60}}));
}

void SideInfoUI::destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  removeEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &SideInfoUI::onTouch));
  core::MessageManager::removeListener(ModuleMsgEvent::SIDE_DATA, core::MsgFunc(this, &SideInfoUI::sideDataBack));
  core::MessageManager::removeListener(ModuleMsgEvent::CHANGE_SIDE_GG,
                                       core::MsgFunc(this, &SideInfoUI::changeSideGGBack));
  // The portraits live in the global manager, which the module's own purge does not touch, so they
  // are removed here by name.
  for (const auto& n : everLoaded_) core::Global::assetManager().removeTexture(n);
  everLoaded_.clear();
  View::destroy();
}

}  // namespace modules::sideInfo
