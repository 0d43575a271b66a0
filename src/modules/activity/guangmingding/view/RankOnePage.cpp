#include "modules/activity/guangmingding/view/RankOnePage.h"

#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "modules/activity/guangmingding/view/RankOnePageItem.h"
#include "modules/other/ui/OtherUI.h"

namespace modules::activity::guangmingding {

RankOnePage::RankOnePage() : onOther_(this, &RankOnePage::onOtherClose) {
  list = std::make_shared<platform::ui::List>();
  list->setName("rankList");
  list->setItemRendererFactory([] { return std::make_shared<RankOnePageItem>(); });
  list->setSelectable(false);
  list->setGap(4);
  list->setSize(RankOnePageItem::WIDTH, 540);
  addChild(list);
  core::MessageManager::addListener(other::OtherUI::OTHER_CLOSE, onOther_);
}

void RankOnePage::onRankData(std::vector<platform::Value> rows) { list->setDataProvider(std::move(rows)); }

void RankOnePage::onOtherClose(const platform::Args&) {
  if (auto m = core::ModuleManager::getModule(core::ModuleName::OTHER, false)) m->destroy();
}

void RankOnePage::dispose() {
  if (!disposed_) {
    disposed_ = true;
    core::MessageManager::removeListener(other::OtherUI::OTHER_CLOSE, onOther_);
    if (auto m = core::ModuleManager::getModule(core::ModuleName::OTHER, false); m && m->isShow()) m->destroy();
  }
  platform::Sprite::dispose();
}

}  // namespace modules::activity::guangmingding
