/*
 * Builds one card from a practice row and its hero row, and turns award strings into the item
 * boxes that both the cards and the page's prize display show. The constructor adds frame,
 * picture, title and awards in drawing order; setChose and light later add the selection frame and
 * a white flash. The flash quad is made once and sits on the card only while its fade runs.
 */
#include "modules/sideLearn/ui/LearnBox.h"

#include "data/DataManager.h"
#include "modules/common/GameText.h"
#include "modules/common/WidgetTextures.h"
#include "platform/anim/Juggler.h"
#include "platform/anim/Tween.h"
#include "utils/Utils.h"

namespace modules::sideLearn {

using platform::Value;

std::vector<std::shared_ptr<common::ItemBox>> awardBoxes(const Value& award) {
  std::vector<std::shared_ptr<common::ItemBox>> out;
  const std::string text = award.toText();
  std::vector<std::string> entries;
  std::size_t from = 0;
  // Splits on ';' and drops empty pieces, so "3:5;" gives the single entry "3:5". The empty tail
  // is still visited and ends the loop through the npos break.
  while (from <= text.size()) {
    const std::size_t at = text.find(';', from);
    const std::string e = text.substr(from, at == std::string::npos ? std::string::npos : at - from);
    if (!e.empty()) entries.push_back(e);
    if (at == std::string::npos) break;
    from = at + 1;
  }
  if (entries.empty() || entries.size() > 2) return out;
  for (const auto& e : entries) {
    // Without a colon the whole entry is the id and the count is 0.
    const std::size_t colon = e.find(':');
    const Value id(e.substr(0, colon));
    const Value count(colon == std::string::npos ? std::string("0") : e.substr(colon + 1));
    const Value row = data::DataManager::getConfigDataById("base_item", id);
    // No such item (an award of "0" among them): no box.
    if (!row.isObject()) continue;
    Value record = row.clone();
    record.set("num", count.toInt());
    out.push_back(std::make_shared<common::ItemBox>(record, true));
  }
  return out;
}

LearnBox::LearnBox(Value learn, Value hero) : learnData(std::move(learn)), heroData(std::move(hero)) {
  auto frame = common::sharedImage("mapBorder");
  frame->setWidth(FRAME_W);
  frame->setHeight(FRAME_H);
  addChild(frame);
  auto pic = common::sharedImage("hero" + learnData["hero_ico"].toText());
  pic->setName("heroPic");
  pic->setWidth(PIC_W);
  pic->setHeight(PIC_H);
  pic->setPosition((FRAME_W - PIC_W) / 2, (FRAME_H - PIC_H) / 2);
  addChild(pic);
  auto title = common::sharedImage("mapTitleBg");
  title->setPosition((FRAME_W - title->width()) / 2, 0);
  addChild(title);
  auto name = std::make_shared<common::GameText>(FRAME_W, 30, heroData["hero_name"].toText(), 0, 4, false, "center", 25,
                                                 false, 0xFFFFFF);
  name->setName("heroName");
  addChild(name);
  awards_ = awardBoxes(learnData["award"]);
  // Centres the awards under the frame: one starts at (109 - 60) / 2 = 24.5, two start at (109 -
  // 120) / 2 = -5.5 and so stick out a little on both sides.
  double x = (FRAME_W - AWARD * static_cast<double>(awards_.size())) / 2;
  for (const auto& b : awards_) {
    b->setScale(AWARD / 90.0);
    b->setPosition(x, FRAME_H + 8);
    addChild(b);
    x += AWARD;
  }
  flash_ = std::make_shared<platform::Quad>(FRAME_W, FRAME_H, 0xFFFFFF);
  flash_->setTouchable(false);
}

// Works once; later calls keep the first frame. Being 12 larger and placed at -6, it shows a rim
// of 6 on each side, and index 0 puts it behind the rest of the card.
void LearnBox::setChose() {
  if (choseBorder_) return;
  choseBorder_ = common::sharedImage("mapChoseBorder");
  choseBorder_->setName("mapChoseBorder");
  choseBorder_->setWidth(FRAME_W + 12);
  choseBorder_->setHeight(FRAME_H + 12);
  choseBorder_->setPosition(-6, -6);
  addChildAt(choseBorder_, 0);
}

void LearnBox::light() {
  flash_->setAlpha(1);
  addChild(flash_);
  auto t = platform::Tween::create(0.5);
  t->animate(flash_, &platform::Quad::alpha, &platform::Quad::setAlpha, 0.0);
  // The tween runs in the global juggler and its callback points at this card, so it is bound to
  // the card's life.
  t->bindLife(lifeToken());
  t->onComplete(platform::Callback<>(this, &LearnBox::onFlashEnd));
  platform::Juggler::main().add(t);
}

void LearnBox::onFlashEnd() {
  flash_->removeFromParent();
  flash_->setAlpha(1);
}

}  // namespace modules::sideLearn
