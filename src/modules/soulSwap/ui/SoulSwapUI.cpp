/*
 * Lists the souls of one group up to the role's level, and for a tapped row opens a panel that
 * offers the souls after it in the group. Tapping an offer changes how many pieces are given, and
 * the confirm button sends those counts with the target's id. The reply closes the panel, while a
 * bag change rebuilds the rows. The static tables must be filled before a page is made, since the
 * constructor builds the rows from them.
 */
#include "modules/soulSwap/ui/SoulSwapUI.h"

#include <algorithm>

#include "data/DataManager.h"
#include "events/DataEvent.h"
#include "events/ModuleMsgEvent.h"
#include "modules/common/CommonBg.h"
#include "modules/common/PageHead.h"
#include "modules/common/TitleBox.h"
#include "modules/common/WidgetTextures.h"
#include "modules/heroTemple/TempleKit.h"
#include "platform/display/Quad.h"
#include "platform/display/TouchEvent.h"

namespace modules::soulSwap {

using core::MessageManager;
using data::DataManager;
using events::ModuleMsgEvent;
using heroTemple::TempleKit;
using platform::Value;

namespace {

int typeIndex(int group) {
  const auto it = std::find(SoulSwapUI::TYPES.begin(), SoulSwapUI::TYPES.end(), group);
  return it == SoulSwapUI::TYPES.end() ? -1 : static_cast<int>(it - SoulSwapUI::TYPES.begin());
}

// Works on a clone so that the added item_id and num stay out of the config table's row. An id
// without a config row still gives a record, holding just the id, item_id and bag count.
Value itemRecord(int itemId) {
  Value row = DataManager::getConfigDataById(DataManager::T_BASE_ITEM, Value(itemId));
  Value rec = row.isObject() ? row.clone() : Value::object({{"id", itemId}});
  rec.set("item_id", itemId);
  rec.set("num", static_cast<double>(DataManager::getBagNumByItemId(Value(itemId))));
  return rec;
}

}  // namespace

// The position is checked against this table's own size too, because nothing here ties the lengths
// of the three tables together.
std::vector<int> SoulSwapUI::groupSouls(int group) {
  const int t = typeIndex(group);
  return t >= 0 && t < static_cast<int>(SOUL_IDS.size()) ? SOUL_IDS[static_cast<std::size_t>(t)] : std::vector<int>();
}

std::vector<int> SoulSwapUI::groupLevels(int group) {
  const int t = typeIndex(group);
  return t >= 0 && t < static_cast<int>(SHOW_LEVEL.size()) ? SHOW_LEVEL[static_cast<std::size_t>(t)] : std::vector<int>();
}

// With levels 1, 30 and 60, a role at 45 gets 2, so rows 0 and 1 are listed. Stopping at the
// shorter list keeps the result a valid count for indexing the souls.
int SoulSwapUI::endIndex(int group, int level) {
  const auto souls = groupSouls(group);
  const auto levels = groupLevels(group);
  int end = 0;
  for (std::size_t j = 0; j < souls.size() && j < levels.size(); ++j)
    if (levels[j] <= level) end = static_cast<int>(j) + 1;
  return end;
}

// Pairs with a count of 0 are written too: {11, 2} and {12, 0} give 11:2;12:0.
std::string SoulSwapUI::itemIds(const std::vector<std::pair<int, int>>& given) {
  std::string out;
  for (const auto& [id, n] : given) {
    if (!out.empty()) out += ";";
    out += std::to_string(id) + ":" + std::to_string(n);
  }
  return out;
}

// The two message callbacks are kept as members so that destroy() removes the very ones registered
// here.
SoulSwapUI::SoulSwapUI(int group) : group_(group), onReply_(this, &SoulSwapUI::onReply), onBag_(this, &SoulSwapUI::onBag) {
  setName("soulSwapUI");
  auto bg = common::sharedImage("bg_public");
  bg->setY(121);
  addChild(bg);
  common::addPageTitle(*this, "元神兑换", 130);
  closeBtn_ = std::make_shared<common::ButtomItem>(common::sharedTexture("windowCloseBtn"), true, 600, 160);
  closeBtn_->setName("windowCloseBtn");
  closeBtn_->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &SoulSwapUI::onClose));
  addChild(closeBtn_);
  MessageManager::addListener(ModuleMsgEvent::SOUL_SWAP, onReply_);
  MessageManager::addListener(events::DataEvent::BAG_DATA_CHANGE, onBag_);
  list_ = std::make_shared<platform::ui::LongList>(640, 520);
  list_->setY(LIST_Y);
  addChild(list_);
  buildRows();
}

SoulSwapUI::~SoulSwapUI() = default;

void SoulSwapUI::destroy() {
  MessageManager::removeListener(ModuleMsgEvent::SOUL_SWAP, onReply_);
  MessageManager::removeListener(events::DataEvent::BAG_DATA_CHANGE, onBag_);
  closeBtn_->removeEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &SoulSwapUI::onClose));
  closePanel();
  rows_.clear();
  View::destroy();
}

void SoulSwapUI::buildRows() {
  // The old rows let go of this page before the list drops them. The same function serves the
  // first build, when rows_ is empty, and each bag change.
  for (const auto& r : rows_)
    r->removeEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &SoulSwapUI::onRowTouch));
  list_->removeAllRows(true);
  rows_.clear();
  const auto souls = groupSouls(group_);
  const int end = endIndex(group_, TempleKit::role()["level"].toInt());
  // Rows start at index 0 without gaps, so a row's place in rows_ is also its place in the group,
  // which openPanel() relies on.
  for (int j = 0; j < end; ++j) {
    const int id = souls[static_cast<std::size_t>(j)];
    Value rec = itemRecord(id);
    rec.set("desc", DESC);
    auto row = std::make_shared<common::ItemListBox>(rec, DataManager::getConfigDataById(DataManager::T_BASE_ITEM, Value(id)),
                                                     Value::null(), 8);
    row->setName("soulRow" + std::to_string(id));
    row->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &SoulSwapUI::onRowTouch));
    list_->addRow(row);
    rows_.push_back(row);
  }
  list_->stack(0, 6, true);
}

void SoulSwapUI::onRowTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te || panel_) return;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const auto& row = rows_[i];
    // Each row has its own listener, so the event is matched to its row first, and then the touch
    // must have ended on that row's button.
    if (e.currentTarget() != row.get() || !row->_choseBtn || !te->getTouch(row->_choseBtn.get(), platform::TouchPhase::Ended))
      continue;
    openPanel(static_cast<int>(i));
    return;
  }
}

void SoulSwapUI::openPanel(int index) {
  closePanel();
  const auto souls = groupSouls(group_);
  const auto levels = groupLevels(group_);
  const int level = TempleKit::role()["level"].toInt();
  target_ = souls[static_cast<std::size_t>(index)];
  panel_ = std::make_shared<platform::Sprite>();
  panel_->setName("swapPanel");
  panel_->setY(PANEL_Y);
  panel_->addChild(std::make_shared<common::CommonBg>(640, 541));
  auto frame = std::make_shared<platform::Quad>(580, 300, 0x2E6B2E);
  frame->setPosition(30, 120);
  panel_->addChild(frame);
  auto plate = common::sharedImage("nameBg1");
  plate->setPosition(150, 40);
  panel_->addChild(plate);
  auto bar = std::make_shared<platform::Quad>(580, 40, 0x000000);
  bar->setAlpha(0.5);
  bar->setPosition(30, 440);
  panel_->addChild(bar);
  const Value targetRec = itemRecord(target_);
  auto icon = std::make_shared<common::ItemBox>(targetRec, true);
  icon->setPosition(50, 20);
  panel_->addChild(icon);
  panel_->addChild(std::make_shared<common::GameText>(200, 28, targetRec["item_name"].toText(), 160, 45, false, "left", 22));
  given_ = std::make_shared<common::GameText>(300, 28, "兑换数量 0", 170, 446, false, "left", 22);
  given_->setName("givenLine");
  panel_->addChild(given_);
  // Offers come after the target in the group and need a reached level: if the group has four
  // souls, the role has reached the first three and row 0 was tapped, souls 1 and 2 are offered.
  for (std::size_t j = static_cast<std::size_t>(index) + 1; j < souls.size(); ++j) {
    if (j >= levels.size() || levels[j] > level) continue;
    Offer o;
    o.itemId = souls[j];
    o.bag = static_cast<int>(DataManager::getBagNumByItemId(Value(o.itemId)));
    // Starts with all kept, so bag - kept, the amount given, is 0.
    o.kept = o.bag;
    o.box = std::make_shared<common::ItemBox>(itemRecord(o.itemId), true);
    // offers_ does not hold this one yet, so its size is the number of boxes already placed: the
    // fourth lands at 60 + 360 = 420.
    o.box->setPosition(60 + 120 * static_cast<double>(offers_.size()), 180);
    o.box->setName("offer" + std::to_string(o.itemId));
    o.box->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &SoulSwapUI::onPanelTouch));
    panel_->addChild(o.box);
    offers_.push_back(o);
  }
  backBtn_ = std::make_shared<common::KitButton>("globalBtn1", true, 180, 510, "返回");
  okBtn_ = std::make_shared<common::KitButton>("globalBtn1", true, 460, 510, "确定");
  for (const auto& b : {backBtn_, okBtn_}) {
    b->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &SoulSwapUI::onPanelTouch));
    panel_->addChild(b);
  }
  addChild(panel_);
}

void SoulSwapUI::closePanel() {
  if (!panel_) return;
  for (const auto& o : offers_)
    o.box->removeEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &SoulSwapUI::onPanelTouch));
  for (const auto& b : {backBtn_, okBtn_})
    if (b) b->removeEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &SoulSwapUI::onPanelTouch));
  offers_.clear();
  panel_->removeFromParent(true);
  panel_.reset();
  given_.reset();
  okBtn_.reset();
  backBtn_.reset();
}

void SoulSwapUI::updateGiven() {
  int sum = 0;
  for (const auto& o : offers_) sum += o.bag - o.kept;
  given_->setText("兑换数量 " + std::to_string(sum));
}

void SoulSwapUI::tapOffer(std::size_t i) {
  if (i >= offers_.size()) return;
  auto& o = offers_[i];
  // Past 0 the count wraps to the full bag: with 2 in the bag, taps leave 1, 0, then 2 again, and
  // the given amount runs 1, 2, 0. An empty bag stays at 0.
  o.kept -= 1;
  if (o.kept < 0) o.kept = o.bag;
  o.box->changeNum(o.kept);
  updateGiven();
}

void SoulSwapUI::onPanelTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te || !panel_) return;
  if (backBtn_ && e.currentTarget() == backBtn_.get() && te->getTouch(backBtn_.get(), platform::TouchPhase::Ended))
    return closePanel();
  if (okBtn_ && e.currentTarget() == okBtn_.get() && te->getTouch(okBtn_.get(), platform::TouchPhase::Ended)) {
    std::vector<std::pair<int, int>> given;
    // Offers with nothing given stay in the list with a count of 0. The panel stays open until
    // onReply() closes it and hides the bar.
    for (const auto& o : offers_) given.emplace_back(o.itemId, o.bag - o.kept);
    TempleKit::showBar();
    TempleKit::send(Value::object({{"mod", 3}, {"act", 19}, {"item_ids", itemIds(given)}, {"item_id", target_}}));
    return;
  }
  for (std::size_t i = 0; i < offers_.size(); ++i)
    if (e.currentTarget() == offers_[i].box.get() && te->getTouch(offers_[i].box.get(), platform::TouchPhase::Ended))
      return tapOffer(i);
}

// The arguments are not read; bag counts on the rows are refreshed by onBag() instead.
void SoulSwapUI::onReply(const platform::Args&) {
  closePanel();
  TempleKit::hideBar();
}

void SoulSwapUI::onBag(const platform::Args&) { buildRows(); }

void SoulSwapUI::onClose(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te || !te->getTouch(closeBtn_.get(), platform::TouchPhase::Ended)) return;
  // Holds the page through the dispatch, because a listener may destroy it and release the last
  // other reference.
  auto keep = shared();
  MessageManager::dispatch(ModuleMsgEvent::CHILD_MOD_CLOSE);
}

}  // namespace modules::soulSwap
