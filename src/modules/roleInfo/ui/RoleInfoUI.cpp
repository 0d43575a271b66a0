/*
 * Runs the frame around two child pages, of which one is open at a time and named in
 * _enterModName. The constructor builds the bar and starts the picture loads; onPicture counts
 * arrivals and the last one calls openStartPage, which creates nav_. From then on onTab swaps
 * pages through closePage. Until that point nav_ is null, so destroy has to check it.
 */
#include "modules/roleInfo/ui/RoleInfoUI.h"

#include <SDL2/SDL.h>

#include "core/Config.h"
#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "events/DataEvent.h"
#include "modules/common/ButtomItem.h"
#include "modules/common/ScreenFrame.h"
#include "modules/common/WidgetTextures.h"
#include "platform/texture/Texture.h"
#include "platform/util/Trace.h"

namespace modules::roleInfo {

using core::ModuleManager;
using core::ModuleName;
using platform::Value;

namespace {
// These names travel in each tab's sname, and onTab compares against them to tell which page was
// asked for.
constexpr const char* kInfoTab = "infoListBtn";
constexpr const char* kBodilyTab = "bodilyBtn";
}  // namespace

RoleInfoUI::RoleInfoUI(Value) {
  setName("roleInfoUI");
  core::MessageManager::addListener(events::DataEvent::ROLE_DATA_CHANGE, core::MsgFunc(this, &RoleInfoUI::onRoleChange));
  common::ScreenFrame frame(*this);
  frame.backdrop()->setTouchable(false);
  topPro_ = frame.resourceBar();
  frame.addTabBackdrop(NAV_BG_Y)->setTouchable(false);
  for (int i = 1; i <= PICTURES; ++i) {
    const std::string name = "bodilyBg" + std::to_string(i);
    // The name goes along as the callback's argument, so each picture is stored under its own name
    // whatever order the loads finish in.
    core::ResourceManager::loadTempRes(core::Config::RES_PATH + "bgImg/" + name + ".jpg",
                                       core::TempResCallback(this, &RoleInfoUI::onPicture),
                                       Value::object({{"name", name}}));
  }
}

void RoleInfoUI::onPicture(const core::ResContent& content, const Value& args) {
  if (destroyed_) return;
  const std::string name = args["name"].toText();
  // The texture is made from a duplicate, leaving the surface held by the load result alone. A
  // missing picture gives a null texture.
  auto texture = content.picture ? platform::Texture::fromSurface(SDL_DuplicateSurface(content.picture.get())) : nullptr;
  if (!texture) {
    JH_TRACE("roleInfo", "meridian background is no picture: ", name);
  } else {
    core::Global::assetManager().addTexture(name, texture);
  }
  // A picture that failed is counted as well; otherwise one bad file would keep the start page and
  // the tabs from ever appearing.
  arrived_.push_back(name);
  if (static_cast<int>(arrived_.size()) == PICTURES) openStartPage();
}

void RoleInfoUI::openStartPage() {
  const Value role = data::DataManager::getData("role_data");
  // With curr_ll 500 and next_ll 500 the frame starts on BODILY; with 499 it starts on INFO_LIST.
  const bool bodily = role["curr_ll"].toInt() >= role["next_ll"].toInt();
  _enterModName = bodily ? ModuleName::BODILY : ModuleName::INFO_LIST;
  ModuleManager::enterModule(_enterModName);

  nav_ = std::make_shared<common::NavButtomGroup>(1);
  nav_->setName("roleInfoNav");
  nav_->setY(NAV_Y);
  const std::pair<const char*, const char*> tabs[] = {{"信息", kInfoTab}, {"冲穴", kBodilyTab}};
  const double xs[] = {TAB_X0, TAB_X1};
  for (int i = 0; i < 2; ++i) {
    auto b = std::make_shared<common::ButtomItem>(common::sharedTexture("navBtn0"), true, xs[i], TAB_Y, tabs[i].first);
    b->sname = tabs[i].second;
    b->setName(tabs[i].second);
    // Exactly one tab gets 1 here. When bodily is true that is i = 1; when it is false, (0 == 1)
    // == false makes it i = 0. The highlighted tab therefore agrees with the page entered above.
    nav_->addBtn(b, common::sharedTexture("navBtn1"), (i == 1) == bodily ? 1 : 0);
  }
  addChild(nav_);
  nav_->chickClick();
  // Listening starts only after chickClick, so a CLICK raised by that call cannot reach onTab.
  nav_->addEventListener(common::NavButtomGroup::CLICK, platform::EventListener(this, &RoleInfoUI::onTab));
}

void RoleInfoUI::onTab(platform::Event&) {
  if (destroyed_ || !nav_->chickBtn) return;
  const std::string tab = nav_->chickBtn->sname;
  const char* page = tab == kBodilyTab ? ModuleName::BODILY : ModuleName::INFO_LIST;
  // This compares text, since _enterModName is a std::string. Pressing the tab of the open page
  // leaves it as it is.
  if (page == _enterModName) return;
  // The old page has to be closed before the new name is stored: closePage destroys whatever
  // _enterModName names.
  closePage();
  _enterModName = page;
  ModuleManager::enterModule(_enterModName);
}

void RoleInfoUI::closePage() {
  if (_enterModName.empty()) return;
  // The name is copied and the field cleared before the page is destroyed, so a call that comes
  // back here meanwhile finds nothing to close.
  const std::string name = _enterModName;
  _enterModName.clear();
  if (auto m = ModuleManager::getModule(name, false)) m->destroy();
}

void RoleInfoUI::onRoleChange(const platform::Args&) {
  if (!destroyed_) topPro_->setPro(data::DataManager::getData("role_data"));
}

void RoleInfoUI::destroy() {
  if (destroyed_) return;
  // The flag goes up first, so callbacks arriving during the teardown return early.
  destroyed_ = true;
  core::MessageManager::removeListener(events::DataEvent::ROLE_DATA_CHANGE, core::MsgFunc(this, &RoleInfoUI::onRoleChange));
  // The child page goes before the backgrounds are taken out of the shared manager. arrived_
  // covers all that were added, because onPicture adds none once destroyed_ is set.
  closePage();
  for (const auto& name : arrived_) core::Global::assetManager().removeTexture(name);
  arrived_.clear();
  if (nav_) {
    nav_->distory();
    nav_->removeEventListener(common::NavButtomGroup::CLICK, platform::EventListener(this, &RoleInfoUI::onTab));
  }
  View::destroy();
}

}  // namespace modules::roleInfo
