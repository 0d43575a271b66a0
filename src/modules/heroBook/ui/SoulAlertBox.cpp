/*
 * Lets the player spend soul items on a roll and see the result before sending it. The constructor
 * reads the roll's level and experience once and builds a box for each usable bag row; each
 * accepted tap goes through pick, which changes that soul's remaining count, and redraw, which
 * works out the preview afresh from the stored numbers. Nothing in the bag or the book is changed
 * here: request only describes the units taken, and the OK button sends it. destroy has to run
 * before the dialog is let go, as it takes off the touch listeners.
 */
#include "modules/heroBook/ui/SoulAlertBox.h"

#include <cmath>

#include "data/DataManager.h"
#include "modules/heroBook/HeroBook.h"
#include "modules/common/WidgetTextures.h"
#include "modules/heroBook/ui/BookRows.h"
#include "modules/heroTemple/TempleKit.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/TouchEvent.h"
#include "platform/util/Trace.h"
#include "platform/value/Json.h"

namespace modules::heroBook {

using data::DataManager;
using heroTemple::TempleKit;
using platform::Value;

namespace {
// The note and the level stand on the shared panel's parchment body, which takes dark writing.
constexpr std::uint32_t kInk = 0x000000;
}  // namespace

// Climbs one level at a time, paying each level's need out of the experience. With level 2, 10 of
// 30 experience, a parameter of 10 and a total of 60, it starts at 70/30, pays 30 and reaches
// level 3 with 40/40. The comparison is strict, so an exact fill stays on its level with a full
// bar. No maximum level is applied here; pick checks that before it takes a unit.
SoulAlertBox::Preview SoulAlertBox::preview(int currLevel, double currExp, double nextExp, int expParameter, double total) {
  if (currExp + total < nextExp) return {currLevel, currExp + total, nextExp};
  Preview p{currLevel, currExp + total, nextExp};
  while (p.need > 0 && p.exp > p.need) {
    p.level += 1;
    p.exp -= p.need;
    p.need = static_cast<double>(p.level + 1) * expParameter;
  }
  // A factor of 0 would never let the climb end.
  if (p.need <= 0) p.need = 0;
  return p;
}

SoulAlertBox::SoulAlertBox(int rollId) : rollId_(rollId) {
  setName("soulAlertBox");
  const Value book = BookRows::bookRow(rollId);
  currLevel_ = book["curr_level"].toInt();
  maxLevel_ = book["max_level"].toInt();
  currExp_ = book["curr_exp"].toNumber();
  nextExp_ = book["next_exp"].toNumber();
  // NaN or infinity would spoil the sums and comparisons in preview and end up in the experience
  // text, so both numbers fall back to 0.
  if (!std::isfinite(currExp_)) currExp_ = 0;
  if (!std::isfinite(nextExp_)) nextExp_ = 0;
  expParameter_ = BookRows::rollRow(rollId)["exp_parameter"].toInt();
  shownLevel_ = currLevel_;

  frame = std::make_shared<common::Panel>(W, H);
  frame->setTitle(TITLE);
  addChild(frame);
  // The frame's tiles may draw it wider and taller than asked: the content follows what it draws.
  const double w = frame->panelWidth(), h = frame->panelHeight();
  closeBtn = std::make_shared<common::ButtomItem>(common::sharedTexture("windowCloseBtn"), true, w - 30, 40);
  closeBtn->setName("soulCloseBtn");
  addChild(closeBtn);

  // The inner quad is 8 smaller each way and starts 4 further in, which leaves a rim 4 wide. The
  // list covers exactly the inner quad.
  auto border = std::make_shared<platform::Quad>(w - 60, 310, 0x6A4A2A);
  border->setPosition(30, 90);
  addChild(border);
  auto inner = std::make_shared<platform::Quad>(w - 68, 302, 0x2A1A0A);
  inner->setPosition(34, 94);
  addChild(inner);
  list_ = std::make_shared<platform::ui::LongList>(w - 68, 302);
  list_->setPosition(34, 94);
  addChild(list_);
  const Value bag = DataManager::getBagDataByTypeId(Value(7));
  std::shared_ptr<platform::Sprite> line;
  if (bag.isArray())
    for (const auto& row : bag.items()) {
      // Skipped rows leave no gap: indexes into souls_, which pick takes, count the usable rows
      // and may differ from the bag's own.
      if (!row.isObject()) continue;
      Soul s;
      s.row = row;
      const Value item = DataManager::getConfigDataById(DataManager::T_BASE_ITEM, row["item_id"]);
      // A soul without an effect keeps 0: it is still listed and can be tapped, but adds nothing
      // to the preview.
      if (!item["effect"].isNullish()) {
        s.effect = item["effect"].toInt();
      } else {
        JH_TRACE("book", "soul item without an effect gives no experience: ", row["item_id"].toText());
      }
      // shown is what is left in the stack, not what is taken. It starts at the full count, and
      // the units taken are always the row's num minus shown.
      s.shown = row["num"].toInt();
      s.box = std::make_shared<common::ItemBox>(row, true);
      s.box->setName("soul" + row["id"].toText());
      s.box->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &SoulAlertBox::onBoxTouch));
      // Column and line both come from the number of souls stored so far, so the push_back must
      // come last. The fourth soul has index 3: column 0 opens a new line at y 1 * 110 + 10 = 120,
      // with x back at 40.
      const std::size_t col = souls_.size() % PER_ROW;
      if (col == 0) {
        line = std::make_shared<platform::Sprite>();
        line->setY(static_cast<double>(souls_.size() / PER_ROW) * ROW_H + 10);
        list_->addRow(line);
      }
      s.box->setX(40 + BOX_STEP * static_cast<double>(col));
      line->addChild(s.box);
      souls_.push_back(std::move(s));
    }
  list_->restack();

  auto capNote = std::make_shared<common::GameText>(w, 28, "招募新侠客提升武魂等级上限", 0, 410, false, "center", 20,
                                                    false, kInk);
  capNote->setName("soulCapNote");
  capNote->keepBox();
  addChild(capNote);
  auto lv = std::make_shared<platform::Image>(HeroBook::assetManager().getTexture("lv"));
  lv->setPosition(60, 450);
  addChild(lv);
  levelText_ = std::make_shared<common::GameText>(140, 30, "", 120, 452, false, "left", 22, false, kInk);
  levelText_->setName("soulLevel");
  addChild(levelText_);
  bar_ = std::make_shared<common::ExpBox>();
  bar_->setPosition((w - common::ExpBox::FILL_W) / 2, 495);
  addChild(bar_);
  expText_ = std::make_shared<common::GameText>(common::ExpBox::FILL_W, 26, "", (w - common::ExpBox::FILL_W) / 2, 497, false,
                                               "center", 18);
  expText_->setName("soulExp");
  expText_->keepBox();
  addChild(expText_);
  okBtn = std::make_shared<common::ButtomItem>(common::sharedTexture("globalBtn1"), true, w / 2 - 120, h - 70, "确定");
  okBtn->setName("soulOkBtn");
  cancelBtn = std::make_shared<common::ButtomItem>(common::sharedTexture("globalBtn1"), true, w / 2 + 120, h - 70, "取消");
  cancelBtn->setName("soulCancelBtn");
  addChild(okBtn);
  addChild(cancelBtn);
  for (const auto& b : {closeBtn, okBtn, cancelBtn})
    b->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &SoulAlertBox::onButton));
  // Needs the level text, the bar and the experience text to exist, and fills them for a total of
  // 0.
  redraw();
}

SoulAlertBox::~SoulAlertBox() = default;

void SoulAlertBox::destroy() {
  if (destroyed_) return;
  // Set before anything is taken apart, so that a touch handler still called during the teardown
  // returns at once and a second destroy does nothing.
  destroyed_ = true;
  for (const auto& s : souls_)
    s.box->removeEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &SoulAlertBox::onBoxTouch));
  for (const auto& b : {closeBtn, okBtn, cancelBtn})
    b->removeEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &SoulAlertBox::onButton));
  removeFromParent(true);
}

void SoulAlertBox::redraw() {
  double total = 0;
  for (const auto& s : souls_)
    if (s.picked) total += static_cast<double>(s.effect) * (s.row["num"].toInt() - s.shown);
  const Preview p = preview(currLevel_, currExp_, nextExp_, expParameter_, total);
  // Kept for pick, which compares it with the maximum at the next tap.
  shownLevel_ = p.level;
  levelText_->setText(std::to_string(p.level) + "/" + std::to_string(maxLevel_));
  bar_->setVal(p.exp, p.need);
  expText_->setText(platform::numberToText(p.exp) + "/" + platform::numberToText(p.need));
}

void SoulAlertBox::pick(std::size_t i) {
  if (i >= souls_.size()) return;
  // The level tested is the previewed one, so units already taken count towards the cap even
  // though nothing has been sent yet.
  if (shownLevel_ >= maxLevel_) {
    TempleKit::toast(AT_CAP);
    return;
  }
  auto& s = souls_[i];
  s.picked = true;
  s.shown -= 1;
  // Taps go round: a stack of 3 shows 2, 1, 0 and then 3 again, which gives all its units back.
  if (s.shown < 0) s.shown = s.row["num"].toInt();
  s.box->changeNum(s.shown);
  redraw();
}

// Builds the message without sending it or changing any state. The data field is a JSON text, not
// a nested value: an array holding the list of picks, each with the bag row's id and the units
// taken, followed by an empty array.
Value SoulAlertBox::request() const {
  Value picks = Value::array();
  for (const auto& s : souls_)
    if (s.picked) picks.push(Value::object({{"id", s.row["id"].toNumber()}, {"num", s.row["num"].toInt() - s.shown}}));
  const Value data = Value::array({picks, Value::array()});
  return Value::object({{"mod", 3}, {"act", 6}, {"type", 2}, {"roll_id", rollId_}, {"data", platform::json::stringify(data)}});
}

void SoulAlertBox::onBoxTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te || destroyed_) return;
  for (std::size_t i = 0; i < souls_.size(); ++i) {
    if (e.currentTarget() != souls_[i].box.get()) continue;
    const auto* t = te->getTouch(souls_[i].box.get(), platform::TouchPhase::Ended);
    // A touch that ends a drag of the area picks nothing.
    if (t && list_->isTap(*t)) pick(i);
    // The touched box has been found, so the search ends whether or not the touch counted as a
    // tap.
    return;
  }
}

void SoulAlertBox::onButton(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te || destroyed_) return;
  if (e.currentTarget() == okBtn.get() && te->getTouch(okBtn.get(), platform::TouchPhase::Ended)) {
    // The waiting bar goes up before the request leaves. The dialog stays open, since sending
    // doesn't dispatch CLOSE.
    TempleKit::showBar(TempleKit::REPLY_WAIT_MS);
    TempleKit::send(request());
    return;
  }
  for (const auto& b : {closeBtn, cancelBtn})
    if (e.currentTarget() == b.get() && te->getTouch(b.get(), platform::TouchPhase::Ended)) {
      // The listener destroys the dialog during the dispatch; this reference keeps the object
      // alive until the handler has returned.
      auto keep = shared();
      dispatchEventWith(CLOSE);
      return;
    }
}

}  // namespace modules::heroBook
