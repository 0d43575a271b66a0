/*
 * Runs the stage carousel of one map. A map message makes onShowMap build the entries, pick a
 * selection and fill the slots around it with pooled cards; from then on entries, selection and
 * slots must agree, with the selected entry in the middle slot. Dragging moves the cards and shift
 * changes the selection by one, while taps and buttons lead to details, popups, fights or
 * neighbouring maps. setButtons derives captions, actions and prizes from the selected entry, so
 * it has to run after a change of selection. dispose takes back the listeners, cards and block
 * textures.
 */
#include "modules/chuangdang/view/GatewayList.h"

#include <cmath>

#include "core/Layer3DManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/net/GameNet.h"
#include "data/DataManager.h"
#include "data/GatewayDB.h"
#include "data/MapDB.h"
#include "events/ModuleMsgEvent.h"
#include "modules/chuangdang/Chuangdang.h"
#include "modules/chuangdang/model/ChuangdangModel.h"
#include "modules/chuangdang/view/AwardItems.h"
#include "modules/chuangdang/view/StageArt.h"
#include "modules/common/PublicMsgBox.h"
#include "modules/talk/Talk.h"
#include "platform/display/TouchEvent.h"
#include "utils/ObjectPoolMgr.h"

namespace modules::chuangdang {

using events::ModuleMsgEvent;
using platform::Value;

namespace {

constexpr double BUTTON_Y = 350, PRIZE_Y = 262;
constexpr double CENTRE_X = 320, LEFT_X = 190, RIGHT_X = 450;
}  // namespace

GatewayList::GatewayList()
    : onShowMap_(this, &GatewayList::onShowMap),
      onGeted_(this, &GatewayList::onGeted),
      onPlotDone_(this, &GatewayList::onPlotDone) {
  band = std::make_shared<platform::Quad>(640, 500, 0x000000);
  band->setAlpha(0);
  band->setPosition(0, -240);
  addChild(band);
  veil = std::make_shared<platform::Quad>(640, 960, 0x000000);
  veil->setAlpha(0.5);
  veil->setPosition(0, -280);
  veil->setName("gatewayVeil");
  dropBox = std::make_shared<common::ButtomItem>(tex("dropBox"), true, 585, 0);
  dropBox->setY(112 - 410 + dropBox->height() / 2);
  dropBox->sname = "drop";
  dropBox->setVisible(false);
  addChild(dropBox);
  mainBtn = std::make_shared<common::ButtomItem>(tex("gateBtnDefault"), true, CENTRE_X, BUTTON_Y, "闯关");
  secondBtn = std::make_shared<common::ButtomItem>(tex("gateBtnDefault"), true, LEFT_X, BUTTON_Y, "扫荡");
  for (auto& b : {mainBtn, secondBtn}) {
    if (b->_text) b->_text->setFontSize(40);
    b->setVisible(false);
    addChild(b);
  }
  for (auto& b : {dropBox, mainBtn, secondBtn})
    b->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &GatewayList::onButton));
  addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &GatewayList::onTouch));
  core::MessageManager::addListener(ModuleMsgEvent::MAP_GATEWAY_LIST, onShowMap_);
  core::MessageManager::addListener(ModuleMsgEvent::MAP_GATEWAY_GETED, onGeted_);
}

Value GatewayList::entryAt(int i) const {
  return i >= 0 && i < static_cast<int>(entries.size()) ? entries[static_cast<std::size_t>(i)] : Value();
}

// ---------------------------------------------------------------- showing a map

void GatewayList::onShowMap(const platform::Args& a) {
  if (released_ || a.empty()) return;
  // The detail was opened on the middle card, so it closes before the cards go back to the pool.
  // The cards in turn let go of their pictures before the textures are removed from the asset
  // manager.
  if (detail && detailOpen()) detail->close();
  releaseCards(true);
  auto& am = Chuangdang::assetManager();
  for (const auto& n : pictureNames_) am.removeTexture(n);
  pictureNames_.clear();
  // These two names are shared by all maps. If they stayed, setData would find the previous map's
  // pictures and not load the new ones.
  am.removeTexture("ptnl_block1");
  am.removeTexture("ptnl_block2");
  mapId = a[0].toInt();
  buildEntries();
  const Value args = a.size() > 1 ? a[1] : Value();
  // Two blocks close the list, so size - 3 is the last stage: 5 stages make 9 entries, and index 6
  // is the fifth stage. With no stages there are 4 entries, and index 1, the second block, is
  // selected. A matching nodeId argument overrides this.
  selection = std::max(0, static_cast<int>(entries.size()) - 3);
  if (args.isObject() && args.has("nodeId") && !args["nodeId"].isNullish())
    for (std::size_t i = 0; i < entries.size(); ++i)
      if (!entries[i].has("block") && entries[i]["node_id"].looseEquals(args["nodeId"])) {
        selection = static_cast<int>(i);
        break;
      }
  fillSlots();
  setButtons();
  auto map = data::MapDB::getInstance().get(mapId);
  dropBox->setVisible(map && !map->hardAward.empty());
}

void GatewayList::buildEntries() {
  // The order is fixed: blocks 1 and 2, the stages, then either 5 and 6 or 3 and 4. onShowMap
  // counts on exactly two closing blocks.
  entries.clear();
  auto map = data::MapDB::getInstance().get(mapId);
  entries.push_back(Value::object({{"block", 1}, {"id", 0}, {"name", map ? map->name : std::string()}}));
  entries.push_back(Value::object(
      {{"block", 2}, {"id", 0}, {"word1", map ? map->word1 : std::string()}, {"word2", map ? map->word2 : std::string()}}));
  auto& db = data::GatewayDB::getInstance();
  auto& model = ChuangdangModel::getInstance();
  const Value stages = model.getGatewayList(mapId);
  for (const Value& s : stages.items()) {
    entries.push_back(s);
    if (auto vo = db.get(s["node_id"].toInt())) pictureNames_.push_back("ptnl_" + vo->ico);
  }
  bool moreHere = false;
  if (!stages.empty()) {
    auto last = db.get(stages[stages.size() - 1]["node_id"].toInt());
    auto next = last ? db.get(last->nextNodeId) : nullptr;
    // The last listed stage has a successor in this map, so more stages are still to come, and the
    // closing pair stays the locked one even if the map record has is_perfect above 0.
    moreHere = next && next->mapId == mapId;
  }
  const Value rec = model.mapRecord(mapId);
  if (!moreHere && rec.isObject() && rec["is_perfect"].toInt() > 0) {
    entries.push_back(Value::object({{"block", 5},
                                     {"id", 0},
                                     {"perfect", rec["is_perfect"]},
                                     {"isReceive", rec["is_receive"]},
                                     {"passAward", map ? map->perfectAward : std::string("0")}}));
    entries.push_back(Value::object({{"block", 6}, {"id", 0}}));
  } else {
    entries.push_back(Value::object({{"block", 3}, {"id", 0}}));
    entries.push_back(Value::object({{"block", 4}, {"id", 0}}));
  }
}

// ---------------------------------------------------------------- cards

GatewayItemPtr GatewayList::takeCard() {
  auto card = utils::ObjectPoolMgr::getObject<GatewayItem>();
  if (card && card->isDisposed()) card = std::make_shared<GatewayItem>();
  return card;
}

void GatewayList::poolCard(const GatewayItemPtr& card) {
  if (!card) return;
  card->removeFromParent();
  utils::ObjectPoolMgr::addObject<GatewayItem>(card, GatewayItem::OBJECTPOOL_NAME);
}

void GatewayList::releaseCards(bool dropPictures) {
  for (auto& c : slots) {
    if (!c) continue;
    if (dropPictures) c->dispose1();
    poolCard(c);
    c = nullptr;
  }
}

void GatewayList::place(const GatewayItemPtr& card, int slot) {
  card->setPosition(REST_X[slot], 0);
  card->setScale(SCALE[slot]);
  card->setAlpha(ALPHA[slot]);
}

void GatewayList::fillSlots() {
  // Outer cards first, the middle one last: it lies on top.
  static constexpr int order[SLOTS] = {0, 6, 1, 5, 2, 4, 3};
  for (int k : order) {
    // Slot MIDDLE gets the selected entry. With the middle at 3 and selection 1, slot 2 shows
    // entry 0, and slots 0 and 1 stay empty because their index is negative.
    const int idx = selection - MIDDLE + k;
    if (idx < 0 || idx >= static_cast<int>(entries.size())) continue;
    auto card = takeCard();
    card->setData(entries[static_cast<std::size_t>(idx)]);
    card->index = idx;
    place(card, k);
    // Inserting at the index of dropBox puts the card just below it and above the cards added
    // before. The minimum of 1 keeps the band at the bottom.
    addChildAt(card, std::max(1, getChildIndex(dropBox.get())));
    slots[static_cast<std::size_t>(k)] = card;
  }
}

void GatewayList::restack() {
  // The nearer a card to the middle, the higher it lies.
  static constexpr int order[SLOTS] = {0, 6, 1, 5, 2, 4, 3};
  for (int k : order)
    if (auto& c = slots[static_cast<std::size_t>(k)]) {
      // After a shift the cards still have their old child order, so they are taken out and put
      // back from the outside in.
      c->removeFromParent();
      addChildAt(c, std::max(1, getChildIndex(dropBox.get())));
    }
}

void GatewayList::snap() {
  for (int k = 0; k < SLOTS; ++k)
    if (auto& c = slots[static_cast<std::size_t>(k)]) {
      c->setX(REST_X[k]);
      c->setScale(SCALE[k]);
    }
}

void GatewayList::drag(double step) {
  const int dir = step > 0 ? 1 : -1;
  for (int k = 0; k < SLOTS; ++k) {
    auto& c = slots[static_cast<std::size_t>(k)];
    if (!c) continue;
    c->setX(c->x() + step);
    const int nb = k + dir;
    double s = 0.67;
    if (nb >= 0 && nb < SLOTS && SCALE[nb] != SCALE[k]) {
      // dir makes d positive for a move in the drag direction. With d = 65, halfway along the 130
      // points, a card going from scale 0.6 to 1 would stand at 0.6 + 0.5 * 0.4 = 0.8.
      const double d = (c->x() - baseX(k)) * dir;
      s = SCALE[k] + d / 130 * (SCALE[nb] - SCALE[k]);
    }
    c->setScale(s);
  }
  const auto& mid = slots[MIDDLE];
  if (!mid) return;
  if (dir > 0 && mid->x() >= REST_X[MIDDLE] + SHIFT_AT) shift(-1);
  else if (dir < 0 && mid->x() <= REST_X[MIDDLE] - SHIFT_AT) shift(1);
}

void GatewayList::shift(int dir) {
  // The caller must make sure that selection + dir is a valid index; onTouch does so by refusing
  // to drag past either end.
  selection += dir;
  GatewayItemPtr out;
  int enter = 0, at = 0;
  // Towards lower entries the cards move up one slot and the last one falls out. With the middle
  // at 3, going from selection 5 to 4 brings entry 1 into slot 0. The copy runs from the far end
  // so that no pointer is overwritten before it has moved.
  if (dir < 0) {
    out = slots[SLOTS - 1];
    for (int k = SLOTS - 1; k > 0; --k) slots[static_cast<std::size_t>(k)] = slots[static_cast<std::size_t>(k - 1)];
    at = 0;
    enter = selection - MIDDLE;
  } else {
    out = slots[0];
    for (int k = 0; k < SLOTS - 1; ++k) slots[static_cast<std::size_t>(k)] = slots[static_cast<std::size_t>(k + 1)];
    at = SLOTS - 1;
    enter = selection + MIDDLE;
  }
  // After the move this slot still holds the same card as its neighbour. It is emptied so that one
  // card does not stand in two slots when no entry comes in.
  slots[static_cast<std::size_t>(at)] = nullptr;
  if (enter >= 0 && enter < static_cast<int>(entries.size())) {
    GatewayItemPtr card = out ? out : takeCard();
    card->setData(entries[static_cast<std::size_t>(enter)]);
    card->index = enter;
    if (card->parent() != this) addChildAt(card, std::max(1, getChildIndex(dropBox.get())));
    slots[static_cast<std::size_t>(at)] = card;
  } else if (out) {
    out->clear();
    poolCard(out);
  }
  for (int k = 0; k < SLOTS; ++k)
    if (auto& c = slots[static_cast<std::size_t>(k)]) place(c, k);
  restack();
  setButtons();
}

void GatewayList::recentre(int index) {
  if (index == selection) return;
  selection = index;
  // The cards are pooled and dealt again, so a card pointer held from before may now show another
  // entry. Callers go through middle() afterwards.
  releaseCards(false);
  fillSlots();
  setButtons();
}

// ---------------------------------------------------------------- buttons and prizes

void GatewayList::setPrizes(const std::string& award) {
  for (auto& p : prizes)
    if (p) {
      p->removeFromParent(true);
      p = nullptr;
    }
  const auto rows = firstTwoItems(award);
  // The start moves left as boxes are added, which keeps the row centred: one box stands at x 290,
  // two at 263 and 323.
  const double x0 = CENTRE_X - 30 - 27 * (static_cast<double>(rows.size()) - 1);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    auto box = std::make_shared<common::ItemBox>(rows[i], false, false);
    box->setScale(0.6);
    box->setPosition(x0 + 60 * static_cast<double>(i), PRIZE_Y);
    prizes[i] = box;
    addChildAt(box, getChildIndex(dropBox.get()) + 1);
  }
}

void GatewayList::setButtons() {
  mainBtn->setVisible(false);
  secondBtn->setVisible(false);
  setPrizes("0");
  const Value e = entryAt(selection);
  if (!e.isObject()) return;
  auto set = [](const common::ButtomItemPtr& b, const std::string& caption, const std::string& name, double x) {
    // sname carries the action: onButton compares it to choose what a tap does, so the names
    // passed here must match the ones there.
    if (b->_text) b->_text->setText(common::ButtomItem::spacedCaption(caption));
    b->sname = name;
    b->setPosition(x, BUTTON_Y);
    b->setVisible(true);
  };
  const int b = e["block"].toInt();
  if (b == 3 || b == 4) return;
  if (b == 1 || b == 2) return set(mainBtn, "上一关", "prevGate", CENTRE_X);
  if (b == 5) {
    set(mainBtn, "领取", "getAward", LEFT_X);
    set(secondBtn, "下一关", "nextGate", RIGHT_X);
    setPrizes(e["passAward"].toText());
    return;
  }
  if (b == 6) return set(mainBtn, "下一关", "nextGate", CENTRE_X);
  auto vo = data::GatewayDB::getInstance().get(e["node_id"].toInt());
  if (e["is_pass"].looseEquals("0")) {
    set(mainBtn, "闯关", "chuangguang", CENTRE_X);
    if (vo && vo->firstAward != "0") setPrizes(vo->firstAwardFor(roleId()));
    return;
  }
  set(mainBtn, "闯关", "chuangguang", RIGHT_X);
  set(secondBtn, "扫荡", "saodang", LEFT_X);
}

void GatewayList::onButton(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te || released_) return;
  // Holds a reference while the handler runs, since an action such as nextMap sends a message
  // whose listeners may release this list.
  auto self = shared();
  for (const auto& b : {mainBtn, secondBtn}) {
    if (te->getTouch(b.get(), platform::TouchPhase::Began)) b->changeImg(tex("gateBtnDown"));
    if (te->getTouch(b.get(), platform::TouchPhase::Ended)) b->changeImg(tex("gateBtnDefault"));
  }
  if (te->getTouch(dropBox.get(), platform::TouchPhase::Ended)) return openGatewayDrop();
  for (const auto& b : {mainBtn, secondBtn}) {
    if (!b->visible() || !te->getTouch(b.get(), platform::TouchPhase::Ended)) continue;
    const std::string name = b->sname;
    if (name == "chuangguang") chuangguang();
    else if (name == "saodang") {
      if (detail && detailOpen()) detail->close();
      openSaodangSetting(0);
    } else if (name == "getAward") openAward();
    else if (name == "nextGate") nextMap();
    else if (name == "prevGate") prevMap();
    return;
  }
}

// ---------------------------------------------------------------- touches

void GatewayList::onTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te || released_) return;
  const platform::Touch* t = te->getTouch(this);
  if (!t) return;
  auto self = shared();
  if (t->phase == platform::TouchPhase::Began) {
    downCard_ = nullptr;
    bool onBand = false;
    // Walks from the touch target up to this list and notes a card or the band on the way. A touch
    // that meets neither, such as one on a button, starts no drag and no tap.
    for (platform::DisplayObject* o = t->target; o && o != this; o = o->parent()) {
      if (o == band.get()) onBand = true;
      for (const auto& c : slots)
        if (c && c.get() == o) downCard_ = c.get();
    }
    touching_ = onBand || downCard_;
    downX_ = refX_ = t->globalX;
    return;
  }
  if (!touching_) return;
  if (t->phase == platform::TouchPhase::Moved) {
    if (detailOpen()) return;
    const double step = t->globalX - refX_;
    if (step == 0) return;
    const bool leftEmpty = selection - 1 < 0;
    const bool rightEmpty = selection + 1 >= static_cast<int>(entries.size());
    // refX_ is not moved on here, so after a pull past the end the finger has to come back to
    // where the drag stopped before the cards follow it the other way.
    if ((step > 0 && leftEmpty) || (step < 0 && rightEmpty)) return;
    drag(step);
    refX_ = t->globalX;
    return;
  }
  if (t->phase != platform::TouchPhase::Ended) return;
  touching_ = false;
  snap();
  GatewayItem* card = downCard_;
  downCard_ = nullptr;
  // A tap is a touch whose applied movement stayed under TAP_SLOP. The remembered pointer is
  // compared with the slots before it is used, because a shift during the touch may have pooled
  // that card.
  if (!card || std::abs(refX_ - downX_) >= TAP_SLOP || detailOpen()) return;
  for (const auto& c : slots)
    if (c.get() == card) return tapCard(card);
}

void GatewayList::tapCard(GatewayItem* card) {
  const int b = card->block();
  if (b == 6) return nextMap();
  if (b == 5) {
    recentre(card->index);
    return openAward();
  }
  if (b > 0) return;
  // recentre may pool or refill this very card, so its index is handed over by value and the
  // pointer is not used afterwards; putDetail asks middle() instead.
  recentre(card->index);
  putDetail();
}

void GatewayList::putDetail() {
  if (!middle()) return;
  if (!detail) detail = std::make_shared<GatewayDetail>(this);
  // The order sets the layers: the veil, then the detail, then the two buttons, which have to stay
  // within reach above it.
  addChild(veil);
  addChild(detail);
  addChild(secondBtn);
  addChild(mainBtn);
  detail->open(middle());
}

void GatewayList::removeDetail() {
  veil->removeFromParent();
  if (detail) detail->removeFromParent();
}

// ---------------------------------------------------------------- fights

void GatewayList::chuangguang() {
  const auto card = middle();
  if (!card || card->block() > 0) return;
  if (detail && detailOpen()) detail->close();
  const auto vo = card->gatewayVo;
  if (!vo) return;  // a stage the table does not know starts nothing
  core::ModuleManager::getModule(core::ModuleName::FIGHT);
  // The story plays before the first win: while is_pass is "0" and the stage has a startPlot. The
  // fight then waits for PLOT_TALK_FINISH; in other cases, or without a talk module, it starts at
  // once.
  if (vo->startPlot > 0 && card->nowData["is_pass"].looseEquals("0")) {
    auto talk = std::dynamic_pointer_cast<talk::ITalk>(core::ModuleManager::getModule(core::ModuleName::TALK));
    if (talk) {
      // waitingPlot_ keeps a second tap during the story from adding the listener again.
      if (!waitingPlot_) core::MessageManager::addListener(ModuleMsgEvent::PLOT_TALK_FINISH, onPlotDone_);
      waitingPlot_ = true;
      talk->story(vo->startPlot);
      return;
    }
  }
  startFight();
}

void GatewayList::onPlotDone(const platform::Args&) {
  core::MessageManager::removeListener(ModuleMsgEvent::PLOT_TALK_FINISH, onPlotDone_);
  waitingPlot_ = false;
  startFight();
}

void GatewayList::startFight() {
  // The middle card is read again, because after a story this runs from a message and the
  // selection may have changed.
  const auto card = middle();
  if (!card || !card->gatewayVo) return;
  auto vo = card->gatewayVo;
  if (card->currMode == 2)
    if (auto twin = card->eliteVo()) vo = twin;
  const Value role = data::DataManager::getData("role_data");
  if (vo->lv > role["level"].toInt()) {
    common::PublicMsgBox::send("您的等级还没有达到" + std::to_string(vo->lv) + "级");
    return;
  }
  if (vo->tili > role["curr_vit"].toInt()) {
    common::PublicMsgBox::send("您的体力已不足");
    return;
  }
  if (auto bar = core::ModuleManager::getModule(core::ModuleName::LOADINGBAR)) bar->show();
  core::net::GameNet::getinstance().sendMsg(
      Value::object({{"mod", 4}, {"act", 1}, {"map_id", mapId}, {"node_id", vo->id}}));
}

// ---------------------------------------------------------------- maps and popups

void GatewayList::nextMap() {
  const Value open = ChuangdangModel::getInstance().openMapList;
  if (!open.isArray()) return;
  for (std::size_t i = 0; i < open.size(); ++i)
    if (open[i]["map_id"].toInt() == mapId) {
      // The list wraps at its end: with open maps 1, 2 and 3, map 3 leads back to 1, whereas
      // prevMap stops at the first. A current map that is not in the list sends nothing.
      const Value next = i + 1 < open.size() ? open[i + 1] : open[std::size_t{0}];
      core::MessageManager::dispatch(ModuleMsgEvent::MAP_GATEWAY_ASSIGN_ID, next["map_id"].toInt());
      return;
    }
}

void GatewayList::prevMap() {
  const Value open = ChuangdangModel::getInstance().openMapList;
  if (!open.isArray()) return;
  for (std::size_t i = 0; i < open.size(); ++i)
    if (open[i]["map_id"].toInt() == mapId) {
      if (i == 0) {
        common::PublicMsgBox::send("已没有地图了");
        return;
      }
      core::MessageManager::dispatch(ModuleMsgEvent::MAP_GATEWAY_ASSIGN_ID, open[i - 1]["map_id"].toInt());
      return;
    }
}

void GatewayList::onGeted(const platform::Args&) {
  // The flag goes into the entry so that a later setData draws the award as taken. A card in the
  // middle is already drawn and gets its marks changed directly.
  for (const Value& e : entries)
    if (e["block"].toInt() == 5) e.set("isReceive", 1);
  if (auto m = middle(); m && m->block() == 5) m->getedState();
}

void GatewayList::showPopup(const platform::DisplayObjectPtr& popup) {
  core::Layer3DManager::getInstance().addToAlertLayer(popup);
}

void GatewayList::openAward() {
  if (!awardPage) awardPage = std::make_shared<PassAwardPage>();
  showPopup(awardPage);
  awardPage->open(mapId);
}

void GatewayList::openSaodangSetting(int times) {
  if (!saodangSetting) saodangSetting = std::make_shared<SaodangSetting>();
  showPopup(saodangSetting);
  saodangSetting->open(times, entryAt(selection), this);
}

void GatewayList::openSaodangPage(int times) {
  if (!saodangPage) saodangPage = std::make_shared<SaodangPage>();
  showPopup(saodangPage);
  saodangPage->open(middle().get(), times, this);
}

void GatewayList::openGatewayDrop() {
  if (!drop) drop = std::make_shared<GatewayDrop>();
  // Shown before open, because GatewayDrop::open resumes after a picture load only if the popup
  // has a parent by then.
  showPopup(drop);
  drop->open(mapId);
}

// ---------------------------------------------------------------- release

void GatewayList::dispose() {
  if (released_) return;
  // Set before anything is taken down, so touch and map handlers called in the meantime return
  // early.
  released_ = true;
  auto& layers = core::Layer3DManager::getInstance();
  removeDetail();
  if (detail) detail->dispose();
  for (const platform::DisplayObjectPtr& p : {platform::DisplayObjectPtr(awardPage), platform::DisplayObjectPtr(saodangSetting),
                                              platform::DisplayObjectPtr(saodangPage), platform::DisplayObjectPtr(drop)}) {
    if (!p) continue;
    if (p->parent()) layers.removeToAlertLayer(p);
    p->dispose();
  }
  detail = nullptr;
  awardPage = nullptr;
  saodangSetting = nullptr;
  saodangPage = nullptr;
  drop = nullptr;
  removeEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &GatewayList::onTouch));
  for (auto& c : slots) {
    // Cards still in slots are disposed here instead of pooled; those lying in the pool are
    // dropped with their group below.
    if (c) c->dispose();
    c = nullptr;
  }
  for (auto& p : prizes) p = nullptr;
  entries.clear();
  auto& am = Chuangdang::assetManager();
  am.removeTexture("ptnl_block1");
  am.removeTexture("ptnl_block2");
  utils::ObjectPoolMgr::clearPoolsByGroup(GatewayItem::OBJECTPOOL_NAME);
  core::MessageManager::removeListener(ModuleMsgEvent::MAP_GATEWAY_LIST, onShowMap_);
  core::MessageManager::removeListener(ModuleMsgEvent::MAP_GATEWAY_GETED, onGeted_);
  // This listener is registered only while a story is awaited. Left in place, it would call into a
  // list that has been released.
  if (waitingPlot_) core::MessageManager::removeListener(ModuleMsgEvent::PLOT_TALK_FINISH, onPlotDone_);
  waitingPlot_ = false;
  platform::Sprite::dispose();
}

}  // namespace modules::chuangdang
