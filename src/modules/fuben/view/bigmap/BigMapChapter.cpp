/*
 * Keeps one page number in step between the name list, the dots and the chapter pages outside. A
 * change made here goes out through sendTop(), and one made by the pages comes in through
 * onMapScroll(). Two guards stop the parties from answering each other for ever: lastSent_ holds
 * back a page the other side already knows, and syncing_ mutes the dots while code moves them.
 * init() fills the strip after construction, and dispose() takes the message listener off.
 */
#include "modules/fuben/view/bigmap/BigMapChapter.h"

#include "core/MessageManager.h"
#include "events/ModuleMsgEvent.h"
#include "core/CustomAssetManager.h"
#include "modules/fuben/Fuben.h"
#include "modules/fuben/model/FubenModel.h"
#include "platform/display/TouchEvent.h"
#include "platform/ui/Label.h"
#include "utils/Utils.h"

namespace modules::fuben {

using events::ModuleMsgEvent;
using platform::Value;

namespace {

// One chapter name of the strip.
class ChapterName : public platform::ui::ItemRenderer {
 public:
  ChapterName() {
    label_ = utils::Utils::createLabelBy3D(0, 0, 56, 0xFFE8B0, false, "center");
    // As wide as one page of the list, so the centred text stands in the middle of the strip.
    label_->setWidth(BigMapChapter::LIST_W);
    label_->setHeight(BigMapChapter::LIST_H);
    label_->setTouchable(false);
    addChild(label_);
  }

 protected:
  void commitData() override { label_->setText(data().toText()); }

 private:
  std::shared_ptr<platform::ui::Label> label_;
};

constexpr double LIST_X = 147, ARROW_Y = 34, DOTS_X = 120, DOTS_Y = 72;

}  // namespace

BigMapChapter::BigMapChapter() {
  setName("bigMapChapter");
  auto arrow = Fuben::assetManager().getTexture("pageArrow");
  // Without the texture both arrows stay null, and onTouch() then ignores touches.
  if (arrow) {
    left_ = std::make_shared<platform::Image>(arrow);
    left_->setName("leftArrow");
    left_->setPivotX(arrow->width() / 2);
    left_->setPivotY(arrow->height() / 2);
    // One texture serves both sides. The pivot is at its centre, so mirroring it doesn't shift it:
    // for a width of 40 the left centre is at 147 - 20 - 10 = 117 and the right one at 147 + 346 +
    // 20 + 10 = 523.
    left_->setScaleX(-1);
    left_->setPosition(LIST_X - arrow->width() / 2 - 10, ARROW_Y);
    addChild(left_);
    right_ = std::make_shared<platform::Image>(arrow);
    right_->setName("rightArrow");
    right_->setPivotX(arrow->width() / 2);
    right_->setPivotY(arrow->height() / 2);
    right_->setPosition(LIST_X + LIST_W + arrow->width() / 2 + 10, ARROW_Y);
    addChild(right_);
  }
  list_ = std::make_shared<platform::ui::List>(LIST_W, LIST_H);
  list_->setName("chapterNames");
  list_->setDirection(platform::ui::List::Direction::Horizontal);
  list_->setSelectable(false);
  list_->setSnapToPages(true);
  list_->setPageWidth(LIST_W);
  list_->setItemRendererFactory([] { return std::make_shared<ChapterName>(); });
  list_->setPosition(LIST_X, 0);
  list_->addEventListener(platform::ui::ScrollContainer::SCROLL, platform::EventListener(this, &BigMapChapter::onListScroll));
  addChild(list_);
  auto& am = Fuben::assetManager();
  dots_ = std::make_shared<platform::ui::PageIndicator>(am.getTexture("pageArrow1"), am.getTexture("pageArrow2"));
  dots_->setName("pageDots");
  dots_->setGap(3);
  dots_->setPadding(6);
  dots_->setWidth(400);
  dots_->setPosition(DOTS_X, DOTS_Y);
  dots_->addEventListener("change", platform::EventListener(this, &BigMapChapter::onDotChange));
  addChild(dots_);
  addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &BigMapChapter::onTouch));
  core::MessageManager::addListener(ModuleMsgEvent::FUBEN_LIST_MAP_SCROLL, core::MsgFunc(this, &BigMapChapter::onMapScroll));
}

BigMapChapter::~BigMapChapter() = default;

void BigMapChapter::init(const Value&) {
  const auto& model = FubenModel::getInstance();
  std::vector<Value> names;
  for (int id : model.getOpenChapter()) {
    auto it = model.ChapterDB.find(id);
    // A chapter without a configuration record still gets an empty name, so a page number stays
    // the position in getOpenChapter().
    names.emplace_back(it == model.ChapterDB.end() ? std::string() : it->second->name);
  }
  list_->setDataProvider(std::move(names));
  dots_->setPageCount(static_cast<int>(list_->length()));
}

int BigMapChapter::page() const { return list_->horizontalPageIndex(); }

void BigMapChapter::sendTop(int page) { core::MessageManager::dispatch(ModuleMsgEvent::FUBEN_LIST_TOP_SCROLL, page); }

// Scrolling can report the same page many times: after page 1 was sent, reports of 1, 1, 2, 2 send
// just one message, for 2.
void BigMapChapter::follow(int page) {
  if (page == lastSent_) return;
  lastSent_ = page;
  sendTop(page);
}

void BigMapChapter::onMapScroll(const platform::Args& a) {
  // A message without an argument counts as page 0.
  const int page = a.empty() ? 0 : a[0].toInt();
  // The pages lead here: this page needs no "30610" back.
  lastSent_ = page;
  // A change event raised by setting the dots would otherwise pass for a tap on them and start a
  // scroll from onDotChange().
  syncing_ = true;
  dots_->setSelectedIndex(page);
  list_->scrollToPageIndex(page, 0, platform::ui::ScrollAxis::kSettleSeconds);
  syncing_ = false;
}

// Dragging the names ends up here: the dots are moved silently, then the pages are told if the
// page is new to them.
void BigMapChapter::onListScroll(platform::Event&) {
  const int p = page();
  syncing_ = true;
  dots_->setSelectedIndex(p);
  syncing_ = false;
  follow(p);
}

void BigMapChapter::onDotChange(platform::Event&) {
  // Goes on only for a change that came from the dots themselves.
  if (syncing_) return;
  const int p = dots_->selectedIndex();
  list_->scrollToPageIndex(p, 0, platform::ui::ScrollAxis::kSettleSeconds);
  follow(p);
}

void BigMapChapter::onTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te) return;
  const platform::Touch* t = te->getTouch(this, platform::TouchPhase::Ended);
  if (!t || !left_ || !right_) return;
  const int count = list_->length();
  int target;
  // The target is held within the list: with 3 chapters, right on page 2 gives min(2, 3) = 2, and
  // left on page 0 stays 0. An empty list gives 0, because the outer max lifts -1.
  if (t->isTouching(left_.get())) target = std::max(0, page() - 1);
  else if (t->isTouching(right_.get())) target = std::max(0, std::min(count - 1, page() + 1));
  else return;
  // Set before the scroll starts, so the scroll events that report the target don't send it a
  // second time.
  lastSent_ = target;
  list_->scrollToPageIndex(target, 0, platform::ui::ScrollAxis::kSettleSeconds);
  // Sent also when the page stays (at either end).
  sendTop(target);
}

void BigMapChapter::dispose() {
  // Comes off before the pointers are cleared, since onMapScroll() uses the list and the dots
  // without checking them.
  core::MessageManager::removeListener(ModuleMsgEvent::FUBEN_LIST_MAP_SCROLL, core::MsgFunc(this, &BigMapChapter::onMapScroll));
  list_.reset();
  dots_.reset();
  left_.reset();
  right_.reset();
  platform::Sprite::dispose();
}

}  // namespace modules::fuben
