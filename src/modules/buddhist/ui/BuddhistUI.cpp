/*
 * Fills the TabHost base with three tabs from one table and keeps the chosen index in PAGE. The
 * constructor and openFirstPage() both read PAGE through tabOf(), and onTabChosen() writes it
 * back.
 */
#include "modules/buddhist/ui/BuddhistUI.h"

#include <iterator>

#include "core/ModuleName.h"
#include "modules/common/PublicTimes.h"

namespace modules::buddhist {

using core::ModuleName;

namespace {

// Row order is the tab index, so moving a row also means changing kRecipesTab and the values
// openers write to PAGE.
constexpr common::TabHost::Tab kTabs[] = {{{"领悟", "mindBtn"}, ModuleName::HERO_MIND},
                                          {{"武功", "gestMerge"}, ModuleName::GEST_MERGE},
                                          {{"日志", "gestLog"}, ModuleName::GESTLOG}};
constexpr int kRecipesTab = 1;
constexpr int kMergeFlag = 2;

}  // namespace

const char* BuddhistUI::childOf(int page) { return kTabs[tabOf(page)].page; }

BuddhistUI::BuddhistUI()
    : TabHost("buddhistUI", "buddhistNav", kTabs,
              {.shown = std::size(kTabs), .chosen = tabOf(PAGE), .tabBgY = NAV_BG_Y, .tabY = NAV_Y}) {
  if (common::PublicTimes::flagSet(kMergeFlag)) {
    const auto& tab = nav_->buttons().at(kRecipesTab);
    // Places the sign 10 inside the tab's right edge: a quad 100 wide gives x + 40.
    badge_ = common::PublicTimes::addSign(nav_, kMergeFlag, tab->x() + tab->_bg->quadWidth() / 2 - 10,
                                          tab->y() - tab->pivotY(), true);
  }
}

void BuddhistUI::openFirstPage() { enterTab(tabOf(PAGE), platform::Value()); }

void BuddhistUI::onTabChosen(std::size_t index) { PAGE = static_cast<int>(index); }

}  // namespace modules::buddhist
