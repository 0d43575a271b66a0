/*
 * Shows the acupoint pages and keeps them in step with the role record. read() derives the counts,
 * the next acupoint and the rows of each page; pages, texts and hint are built from that state, so
 * it has to run before them, both in the constructor and on a role change. A release on the next
 * acupoint suspends the pager and sends a request, and the role change that follows redraws the
 * pages and frees the pager. Once destroyed_ is set, later touches and role changes do nothing.
 */
#include "modules/bodily/ui/BodilyUI.h"

#include <algorithm>
#include <cmath>

#include "core/MessageManager.h"
#include "data/DataManager.h"
#include "events/DataEvent.h"
#include "events/ModuleMsgEvent.h"
#include "modules/bodily/Bodily.h"
#include "modules/bodily/ui/AcupointTable.h"
#include "modules/common/KitSupport.h"
#include "modules/common/RoundLight.h"
#include "modules/common/SectNet.h"
#include "modules/common/WidgetTextures.h"
#include "modules/guide/GuideSteps.h"
#include "platform/util/Trace.h"

namespace modules::bodily {

using events::ModuleMsgEvent;
using platform::Value;

namespace {

// 40 places at 10 to a page give 4 pages.
constexpr int kPages = AcupointTable::COUNT / AcupointTable::PER_PAGE;

// A count of the role record; anything that is not a number counts 0.
int count(const Value& role, const char* key) {
  const Value v = role[key];
  const double n = v.toNumber();
  // A string passes if it converts to a number; NaN and other types are traced and become 0.
  if ((!v.isNumber() && !v.isString()) || std::isnan(n)) {
    JH_TRACE("bodily", key, " is not a number");
    return 0;
  }
  return v.toInt();
}

common::GameTextPtr label(double w, double x, double y, const std::string& s, const std::string& align = "left") {
  auto t = std::make_shared<common::GameText>(w, 30, s, x, y, false, align, 20);
  t->setTouchable(false);
  return t;
}

platform::ImagePtr art(const std::string& name, double x, double y) {
  auto img = std::make_shared<platform::Image>(common::textureFrom(&Bodily::assetManager(), name));
  img->setName(name);
  img->setTouchable(false);
  img->setPosition(x, y);
  return img;
}

}  // namespace

BodilyUI::BodilyUI() {
  setName("bodilyUI");
  read();
  pager_ = std::make_shared<common::NodePager>(&Bodily::assetManager(), PAGES_Y, PAGES_H, false);
  addChild(pager_);
  // Slots for all pages exist from the start, so a null entry means "not built yet". Page p sits
  // at index p - 1.
  pages_.resize(kPages);
  for (int p = 1; p <= lastPage(); ++p) buildPage(p);
  pager_->setPageCount(lastPage());
  // The pager counts pages from 0, so this opens the last available page.
  pager_->showPage(lastPage() - 1);
  pager_->setArrows(lastPage() > 1, false);

  // The information takes no touches.
  addChild(art("need", 20, 210));
  addChild(art("llLabel", 20, 245));
  needText_ = label(160, 90, 245, "");
  addChild(needText_);
  addChild(art("main_race", 450, 210));
  const char* races[] = {"hp_race", "ack_race", "def_race", "speed_race"};
  for (int i = 0; i < 4; ++i) {
    addChild(art(races[i], 450, 245 + 30 * i));
    auto t = label(80, 540, 245 + 30 * i, "");
    rateTexts_.push_back(t);
    addChild(t);
  }
  addChild(art("res", 20, EFFECT_Y - 2));
  effectText_ = label(400, 110, EFFECT_Y, "");
  addChild(effectText_);
  setTexts();

  if (curr_ >= next_ && hasNext_) {
    auto hint = std::make_shared<platform::Sprite>();
    hint->setName("hint");
    hint->setTouchable(false);
    auto light = std::make_shared<common::RoundLight>();
    light->setName("roundLight");
    hint->addChild(light);
    auto text = label(50, 0, 0, "点击打通", "center");
    text->setName("hintText");
    hint->addChild(text);
    hint_ = hint;
    placeHint();
  }
  core::MessageManager::addListener(events::DataEvent::ROLE_DATA_CHANGE, core::MsgFunc(this, &BodilyUI::onRoleChange));
}

void BodilyUI::read() {
  role_ = data::DataManager::getData("role_data");
  // The clamp bounds every later use of m_. At 40 the next id is 41, which has no place, so
  // hasNext_ becomes false.
  m_ = std::clamp(count(role_, "merodian_id"), 0, AcupointTable::COUNT);
  curr_ = count(role_, "curr_ll");
  next_ = count(role_, "next_ll");
  const Value nextRow = data::DataManager::getConfigDataById(data::DataManager::T_MERIDIAN_LIST, Value(m_ + 1));
  hasNext_ = nextRow.isObject() && AcupointTable::place(m_ + 1).has_value();
  nextEffect_ = hasNext_ ? nextRow["effect_detail"].toText() : std::string();
  rowsByPage_.assign(kPages, {});
  // Rows are read up to the end of the page that holds the next acupoint. With 9 opened that is (0
  // + 1) * 10 = 10; with 10 opened it is 20, so finishing a page reveals the following one. With
  // 40 the result 50 is cut to 40.
  const int upTo = std::min(AcupointTable::COUNT, (m_ / AcupointTable::PER_PAGE + 1) * AcupointTable::PER_PAGE);
  for (int id = 1; id <= upTo; ++id) {
    const Value row = data::DataManager::getConfigDataById(data::DataManager::T_MERIDIAN_LIST, Value(id));
    if (!row.isObject()) continue;
    // In a table row this key is the page number, while under the same key the role record holds
    // the count of opened acupoints.
    const int page = row["merodian_id"].toInt();
    if (page < 1 || page > kPages) continue;
    rowsByPage_[page - 1].push_back(row);
  }
}

int BodilyUI::lastPage() const {
  // Page 1 counts even without rows, so the pager has at least one page.
  int last = 1;
  for (int p = 1; p <= kPages; ++p)
    if (!rowsByPage_[p - 1].empty()) last = p;
  return last;
}

void BodilyUI::buildPage(int p) {
  // A page that exists is kept, so asking twice does not add it twice.
  if (pages_[p - 1]) return;
  auto page = std::make_shared<BodiyList>(p, rowsByPage_[p - 1], m_);
  page->onPoint = [this](int id, platform::TouchPhase phase) { onPoint(id, phase); };
  pages_[p - 1] = page;
  pager_->addPage(page, p - 1);
}

void BodilyUI::setTexts() {
  needText_->setText(std::to_string(curr_) + "/" + std::to_string(next_));
  const Value hero = data::DataManager::getMainHeroData();
  const char* keys[] = {"hp_rate", "attk_rate", "df_rate", "agile_rate"};
  for (int i = 0; i < 4; ++i) rateTexts_[i]->setText(common::kit::field(hero, keys[i]));
  effectText_->setText(nextEffect_);
}

void BodilyUI::placeHint() {
  if (!hint_) return;
  const int id = m_ + 1;
  // Ids start at 1, hence the - 1: id 10 gives 9 / 10 + 1 = 1 and id 11 gives 10 / 10 + 1 = 2.
  const int p = (id - 1) / AcupointTable::PER_PAGE + 1;
  const auto place = AcupointTable::place(id);
  // With no place or no built page for the next acupoint the hint is dropped, not left on the old
  // one.
  if (!place || p > kPages || !pages_[p - 1]) {
    hint_->removeFromParent(true);
    hint_.reset();
    return;
  }
  auto* hint = static_cast<platform::Sprite*>(hint_.get());
  // Light and text are offset around the hint's own origin, so moving the hint to the acupoint
  // carries both.
  hint->getChildByName("roundLight")->setPosition(-HINT_LIGHT_OFFSET, -HINT_LIGHT_OFFSET);
  hint->getChildByName("hintText")->setPosition(-25, -HINT_TEXT_ABOVE);
  hint_->setPosition(place->x, place->y);
  pages_[p - 1]->addChild(hint_);
}

void BodilyUI::onPoint(int id, platform::TouchPhase phase) {
  if (destroyed_) return;
  const bool isNext = hasNext_ && id == m_ + 1;
  if (isNext) {
    // The next acupoint acts on release only; the others show their tooltip while held and lose it
    // on release.
    if (phase != platform::TouchPhase::Ended) return;
    if (curr_ < next_) {
      common::kit::toast("历练值不足(" + std::to_string(curr_) + "/" + std::to_string(next_) + "),无法打通经脉穴位");
      return;
    }
    // onRoleChange() lifts the suspension when the new record arrives.
    pager_->setSuspended(true);
    common::sendRequest(Value::object({{"mod", 3}, {"act", 9}}));
    return;
  }
  if (phase == platform::TouchPhase::Ended) {
    if (tip_) tip_->removeFromParent(true);
    tip_.reset();
    return;
  }
  const int p = (id - 1) / AcupointTable::PER_PAGE + 1;
  if (p < 1 || p > kPages || !pages_[p - 1]) return;
  const auto& page = pages_[p - 1];
  const Value* row = page->row(id);
  if (tip_) tip_->removeFromParent(true);
  tip_ = std::make_shared<BodilyProBox>(row ? (*row)["effect_detail"].toText() : std::string());
  // The page moves inside the pager, so the centre has to go through global coordinates to reach
  // this view's space.
  const auto centre = globalToLocal(page->localToGlobal(page->centreOf(id)));
  tip_->setPosition(centre.x - BodilyProBox::W / 2, centre.y - TIP_ABOVE);
  addChild(tip_);
}

void BodilyUI::onRoleChange(const platform::Args&) {
  if (destroyed_) return;
  // Taken before read(), which replaces the rows that lastPage() looks at.
  const int before = lastPage();
  read();
  for (const auto& page : pages_)
    if (page) page->openNextPos(m_);
  if (guide::Guide05::step == 2) core::MessageManager::dispatch(ModuleMsgEvent::GUIDE_BODIY_STEP);
  const int now = lastPage();
  // Pages built here already draw with the new m_, so they need no openNextPos().
  for (int p = before + 1; p <= now; ++p) buildPage(p);
  pager_->setPageCount(now);
  // The view scrolls only when a page was added; otherwise the player stays where they were.
  if (now > before) pager_->scrollToPage(now - 1);
  setTexts();
  pager_->setSuspended(false);
  if (hint_ && !(curr_ >= next_ && hasNext_)) {
    hint_->removeFromParent(true);
    hint_.reset();
  }
  placeHint();
}

void BodilyUI::destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  core::MessageManager::removeListener(events::DataEvent::ROLE_DATA_CHANGE, core::MsgFunc(this, &BodilyUI::onRoleChange));
  for (auto& page : pages_)
    if (page) page->destroy();
  pages_.clear();
  if (tip_) tip_->removeFromParent(true);
  tip_.reset();
  hint_.reset();
  View::destroy();
}

}  // namespace modules::bodily
