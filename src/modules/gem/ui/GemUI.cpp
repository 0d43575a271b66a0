/*
 * Sets up a host with two tabs and decides what its first page receives. The position in kTabs is
 * the page number, 0 for the inlay module and 1 for the merge module, and openFirstPage() uses
 * that number both to mark the button and to enter the tab.
 */
#include "modules/gem/ui/GemUI.h"

#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "modules/common/HostPage.h"
#include "modules/common/PublicTimes.h"
#include "platform/util/Trace.h"

namespace modules::gem {

using core::ModuleName;
using platform::Value;

namespace {

constexpr common::TabHost::Tab kTabs[] = {{{"镶嵌", "inLayBtn"}, ModuleName::GEM_INLAY},
                                          {{"合成", "mergeBtn"}, ModuleName::GEM_MERGE}};

}  // namespace

GemUI::GemUI(Value args) : TabHost("gemUI", "gemNav", kTabs, {.shown = std::size(kTabs)}, std::move(args)) {
  if (common::PublicTimes::flagSet(MERGE_FLAG)) {
    // Over the merge tab's right end.
    const auto& merge = nav_->buttons().at(1);
    // x - pivotX is the button's left edge; adding the background's width gives the right end,
    // less 25. With x 200, pivot 50 and width 100 the badge goes to 225.
    const double badgeX = merge->x() - merge->pivotX() + merge->_bg->quadWidth() - 25;
    badge_ = common::PublicTimes::addSign(nav_, MERGE_FLAG, badgeX, -3, true);
  }
}

// The first page gets the very record it was opened with, normalised in place.
void GemUI::openFirstPage() {
  if (!args_.isObject()) args_ = Value::object();
  const Value itemId = args_.get("itemId");
  // A missing, null or zero itemId puts the main hero's id over any heroId passed in; otherwise
  // heroId is left as given.
  if (itemId.isNullish() || itemId.toInt() == 0) {
    const Value main = data::DataManager::getMainHeroData();
    if (main.isObject()) {
      args_.set("heroId", main.get("id"));
    } else {
      JH_TRACE("gem", "no main hero");
      args_.set("heroId", Value::null());
    }
  }
  const auto read = common::hostPage(args_.get("page"), "gem");
  if (!read) return;
  const int page = *read;
  // Written back before the range check, so args() shows the number even when no tab opens.
  args_.set("page", page);
  if (page != 0 && page != 1) {
    JH_TRACE("gem", "no page ", page);
    return;
  }
  nav_->changeClickBtnById(page, false);
  enterTab(page, args_);
}

}  // namespace modules::gem
