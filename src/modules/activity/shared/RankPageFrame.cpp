/*
 * Assembles the common part of a rankings page and leaves the closing to the subclass: a finished
 * touch on the button calls closeRequested, and the frame removes nothing itself. The resource bar
 * is filled at construction and refreshed by role changes until destroy unsubscribes. The free
 * functions build the row list, filter a reply's rows and close the player view.
 */
#include "modules/activity/shared/RankPageFrame.h"

#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "modules/activity/shared/ActivitySupport.h"
#include "modules/activity/shared/RankRow.h"
#include "modules/common/TitleBox.h"
#include "platform/display/TouchEvent.h"
#include "platform/util/Trace.h"

namespace modules::activity::shared {

RankPageFrame::RankPageFrame(const core::CustomAssetManager& store) : onRole_(this, &RankPageFrame::onRole) {
  auto bg = storeImage(store, "bg_public", 0, 0);
  bg->setScale(2);
  addChild(bg);
  topPro = std::make_shared<common::TopProBox>();
  topPro->setPro(data::DataManager::getData("role_data"));
  addChild(topPro);
  auto title = std::make_shared<common::TitleBox>("排行榜");
  // Centred on the 640 wide screen: a plate 240 wide stands at x 200.
  title->setPosition((640 - title->width()) / 2, 130);
  addChild(title);
  closeBtn = std::make_shared<common::ButtomItem>(sharedTex("windowCloseBtn"), true, 600, 160);
  closeBtn->setName("windowCloseBtn");
  closeBtn->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &RankPageFrame::onClose));
  addChild(closeBtn);
  // Subscribed after topPro exists, because onRole uses it without a test.
  core::MessageManager::addListener("role_data_change", onRole_);
}

void RankPageFrame::onRole(const platform::Args&) { topPro->setPro(data::DataManager::getData("role_data")); }

void RankPageFrame::onClose(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  // The start and the moves of a touch arrive here too; only its end on the button closes the
  // page.
  if (!te || !te->getTouch(closeBtn.get(), platform::TouchPhase::Ended)) return;
  closeRequested();
}

void RankPageFrame::destroy() {
  if (frameDestroyed_) return;
  // A second call stops above, so the listener and the base view are taken down once.
  frameDestroyed_ = true;
  core::MessageManager::removeListener("role_data_change", onRole_);
  core::View::destroy();
}

std::shared_ptr<platform::ui::List> rankList(std::function<platform::ui::ItemRendererPtr()> factory, double height) {
  auto list = std::make_shared<platform::ui::List>();
  list->setName("rankList");
  list->setItemRendererFactory(std::move(factory));
  list->setSelectable(false);
  list->setGap(4);
  list->setSize(RankRow::WIDTH, height);
  return list;
}

std::vector<platform::Value> objectRows(const platform::Value& list, const char* trace, const char* replyId) {
  std::vector<platform::Value> rows;
  for (std::size_t i = 0; i < list.size(); ++i) {
    // The order of the reply is kept, and the trace gives the position in the reply: of an object,
    // a number and an object, two rows remain and row 1 is reported.
    if (list[i].isObject()) rows.push_back(list[i]);
    else JH_TRACE(trace, replyId, " row ", i, " is not an object: skipped");
  }
  return rows;
}

void closePlayerView() {
  // Destroys the player view even when it is not on display.
  if (auto m = core::ModuleManager::getModule(core::ModuleName::OTHER, false)) m->destroy();
}

void closeShownPlayerView() {
  // A player view that exists but is not shown is left alone.
  if (auto m = core::ModuleManager::getModule(core::ModuleName::OTHER, false); m && m->isShow()) m->destroy();
}

}  // namespace modules::activity::shared
