/*
 * Keeps a horizontal pager of chapters and a chapter strip on the same page index by messages. A
 * swipe sends its page out through onPagesScroll(), and a message from the strip moves the pager
 * through onTopScroll(). Both write lastSent_, which stops the two from answering each other in a
 * loop. The constructor only builds and subscribes; init() has to follow to fill the pages, and
 * dispose() undoes both subscriptions.
 */
#include "modules/fuben/view/bigmap/FubenBigMap.h"

#include <algorithm>
#include <map>

#include "core/MessageManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/fuben/model/FubenModel.h"
#include "modules/guide/Guide02.h"

namespace modules::fuben {

using events::ModuleMsgEvent;
using platform::Value;

FubenBigMap::FubenBigMap() {
  setName("fubenBigMap");
  pages_ = std::make_shared<platform::ui::List>(BigMapRender::WIDTH, BigMapRender::HEIGHT);
  pages_->setName("bigMapPages");
  pages_->setDirection(platform::ui::List::Direction::Horizontal);
  pages_->setSelectable(false);
  pages_->setSnapToPages(true);
  pages_->setPageWidth(BigMapRender::WIDTH);
  pages_->setElasticEdges(true);
  pages_->setItemRendererFactory([] { return std::make_shared<BigMapRender>(); });
  pages_->addEventListener(platform::ui::ScrollContainer::SCROLL, platform::EventListener(this, &FubenBigMap::onPagesScroll));
  addChild(pages_);
  strip_ = std::make_shared<BigMapChapter>();
  addChild(strip_);
  core::MessageManager::addListener(ModuleMsgEvent::FUBEN_LIST_TOP_SCROLL, core::MsgFunc(this, &FubenBigMap::onTopScroll));
  core::MessageManager::addListener(ModuleMsgEvent::GUIDE_REQUEST_FUBEN_MAPBTN, core::MsgFunc(this, &FubenBigMap::onGuideAsk));
}

FubenBigMap::~FubenBigMap() = default;

void FubenBigMap::init(int mapId) {
  strip_->init();
  const auto& model = FubenModel::getInstance();
  const std::vector<int> chapters = model.getOpenChapter();
  // MapDB is ordered by id: the walk order of every page.
  std::map<int, Value> groups;
  for (const auto& [id, vo] : model.MapDB) {
    auto& g = groups[vo->chapterId];
    if (g.isUndefined()) g = Value::array();
    g.push(id);
  }
  std::vector<Value> pages;
  int start = 0;
  auto m = model.MapDB.find(mapId);
  // A page index is a position among the opened chapters, not a chapter id: with chapters 3 and 5
  // open and a map of chapter 5, start becomes 1. An unknown map, or one of an unopened chapter,
  // leaves start at 0.
  for (std::size_t i = 0; i < chapters.size(); ++i) {
    pages.push_back(groups[chapters[i]]);
    if (m != model.MapDB.end() && m->second->chapterId == chapters[i]) start = static_cast<int>(i);
  }
  pages_->setDataProvider(std::move(pages));
  pages_->updateBounds();
  // Recorded before the pager moves, so a scroll event for the starting page matches lastSent_ and
  // sends nothing; the dispatch below then tells the strip once.
  lastSent_ = start;
  pages_->setHorizontalScrollPosition(start * BigMapRender::WIDTH);
  core::MessageManager::dispatch(ModuleMsgEvent::FUBEN_LIST_MAP_SCROLL, start);
}

std::shared_ptr<BigMapRender> FubenBigMap::pageView(int index) const {
  return std::dynamic_pointer_cast<BigMapRender>(pages_->rendererAt(index));
}

// Scroll events can come many times within one page; a message goes out only when the page index
// changes.
void FubenBigMap::onPagesScroll(platform::Event&) {
  const int page = pages_->horizontalPageIndex();
  if (page == lastSent_) return;
  lastSent_ = page;
  core::MessageManager::dispatch(ModuleMsgEvent::FUBEN_LIST_MAP_SCROLL, page);
}

void FubenBigMap::onTopScroll(const platform::Args& a) {
  const int page = a.empty() ? 0 : a[0].toInt();
  // The strip leads here: this page needs no "30616" back.
  lastSent_ = page;
  pages_->scrollToPageIndex(page, 0, platform::ui::ScrollAxis::kSettleSeconds);
}

// The request is answered even when page 0 has no renderer or no building; offer() is then given
// null.
void FubenBigMap::onGuideAsk(const platform::Args&) {
  auto first = pageView(0);
  auto item = first ? first->guideGetMapItem() : nullptr;
  core::MessageManager::dispatch(ModuleMsgEvent::GUIDE_RESPONSE_FUBEN_MAPBTN, guide::Guide02::offer(item));
}

// Each MsgFunc is built anew from the same object and method as in the constructor, which is how
// the registration is matched. The null checks let a second call pass.
void FubenBigMap::dispose() {
  core::MessageManager::removeListener(ModuleMsgEvent::FUBEN_LIST_TOP_SCROLL, core::MsgFunc(this, &FubenBigMap::onTopScroll));
  core::MessageManager::removeListener(ModuleMsgEvent::GUIDE_REQUEST_FUBEN_MAPBTN, core::MsgFunc(this, &FubenBigMap::onGuideAsk));
  if (strip_) strip_->dispose();
  strip_.reset();
  if (pages_) pages_->dispose();
  pages_.reset();
  platform::Sprite::dispose();
}

}  // namespace modules::fuben
