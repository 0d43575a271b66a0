/*
 * Turns a roll's `all_award` text into readable bonus lines and shows them in a titled panel. The
 * constructor does all the building: awardLines parses the text, percent writes each rate, and the
 * results become text widgets under the heading. After that the content doesn't change; a finished
 * touch on either button only dispatches CLOSE, and removing the panel is left to whoever listens.
 */
#include "modules/heroBook/ui/PrizeBox.h"

#include <cmath>

#include "conf/GameConfig.h"
#include "modules/common/KitSupport.h"
#include "modules/common/WidgetTextures.h"
#include "platform/display/TouchEvent.h"
#include "platform/util/Trace.h"

namespace modules::heroBook {

using platform::Value;

namespace {

// The lines stand on the shared panel's parchment body, which takes dark writing.
constexpr std::uint32_t kInk = 0x000000;

// The whole text as a finite number, else nothing.
bool numberOf(const std::string& text, double& out) {
  // strtod consumes nothing from an empty text, so its end would equal the text's end and "" would
  // pass as 0.
  if (text.empty()) return false;
  char* end = nullptr;
  const double d = std::strtod(text.c_str(), &end);
  // The first test turns away trailing characters, as in "5x"; the second turns away "inf", "nan"
  // and values too large for a double.
  if (end != text.c_str() + text.size() || !std::isfinite(d)) return false;
  out = d;
  return true;
}

}  // namespace

std::string PrizeBox::percent(double rate) {
  // 0.07 x 100 is 7.000000000000001 in binary; two decimals are all a rate carries.
  const double hundredths = std::round(rate * 100 * 100);
  // A tiny negative rate rounds to -0; the test replaces it with a plain 0 so that no minus sign
  // can show.
  return platform::numberToText(hundredths / 100 == 0 ? 0 : hundredths / 100);
}

std::vector<std::string> PrizeBox::awardLines(const Value& allAward) {
  std::vector<std::string> out;
  if (!allAward.isString()) return out;
  for (const std::string& entry : common::kit::split(allAward.toText(), ';')) {
    if (entry.empty()) continue;
    const std::size_t colon = entry.find(':');
    double id = 0, rate = 0;
    // The id must be a whole number from 1 to the table's last index. The range is checked while
    // it is still a double, because converting an out-of-range double to an index is undefined.
    if (colon == std::string::npos || !numberOf(entry.substr(0, colon), id) || !numberOf(entry.substr(colon + 1), rate) ||
        id != std::floor(id) || id < 1 || id >= static_cast<double>(conf::GameConfig::PRO_TO_ID.size())) {
      JH_TRACE("book", "completion bonus entry left out: ", entry);
      continue;
    }
    out.push_back(std::string(conf::GameConfig::PRO_TO_ID[static_cast<std::size_t>(id)]) + " +" + percent(rate) + "%");
  }
  return out;
}

PrizeBox::PrizeBox(const Value& rollRow) {
  setName("prizeBox");
  frame = std::make_shared<common::Panel>(W, H);
  frame->setTitle(TITLE);
  addChild(frame);
  // The frame's tiles may draw it wider and taller than asked: the content follows what it draws.
  const double w = frame->panelWidth(), h = frame->panelHeight();
  std::vector<std::string> all{HEADING};
  for (auto& l : awardLines(rollRow["all_award"])) all.push_back(std::move(l));
  double y = 100;
  for (const auto& line : all) {
    // An empty texts_ marks the first pass, which makes the centred heading, so the push_back must
    // stay after the tests on it.
    auto t = std::make_shared<common::GameText>(w - 80, 30, line, 40, y, false, texts_.empty() ? "center" : "left", 22,
                                                false, kInk);
    t->setName(texts_.empty() ? "prizeHeading" : "prizeLine");
    if (texts_.empty()) t->keepBox();
    addChild(t);
    texts_.push_back(t);
    y += 36;
  }
  closeBtn = std::make_shared<common::ButtomItem>(common::sharedTexture("windowCloseBtn"), true, w - 30, 40);
  closeBtn->setName("prizeCloseBtn");
  okBtn = std::make_shared<common::ButtomItem>(common::sharedTexture("globalBtn1"), true, w / 2, h - 60, "确定");
  okBtn->setName("prizeOkBtn");
  for (const auto& b : {closeBtn, okBtn}) {
    b->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &PrizeBox::onTouch));
    addChild(b);
  }
}

PrizeBox::~PrizeBox() = default;

void PrizeBox::dispose() {
  for (const auto& b : {closeBtn, okBtn})
    if (b) b->removeEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &PrizeBox::onTouch));
  platform::Sprite::dispose();
}

std::vector<std::string> PrizeBox::lines() const {
  std::vector<std::string> out;
  for (const auto& t : texts_) out.push_back(t->text());
  return out;
}

void PrizeBox::onTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te) return;
  for (const auto& b : {closeBtn, okBtn})
    if (e.currentTarget() == b.get() && te->getTouch(b.get(), platform::TouchPhase::Ended)) {
      // A listener may take the panel down here, so no member is used after the dispatch.
      dispatchEventWith(CLOSE);
      return;
    }
}

}  // namespace modules::heroBook
