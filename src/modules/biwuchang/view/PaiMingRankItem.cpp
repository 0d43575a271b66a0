/*
 * Builds a top list row once and refills it from its entry. The constructor lays down the fixed
 * art, the texts and the button; commitData() later swaps the head and rewrites the texts. A tap
 * on the button hands the current entry to the callback given at construction.
 */
#include "modules/biwuchang/view/PaiMingRankItem.h"

#include "modules/biwuchang/view/Art.h"
#include "platform/display/Quad.h"
#include "platform/display/TouchEvent.h"

namespace modules::biwuchang {

PaiMingRankItem::PaiMingRankItem(std::function<void(const platform::Value&)> onLook) : onLook_(std::move(onLook)) {
  // The backing quad fixes the row's size whatever the art measures.
  auto back = std::make_shared<platform::Quad>(WIDTH, HEIGHT, 0x000000);
  back->setAlpha(0);
  addChild(back);
  if (auto left = arenaImage("choseBoxBg")) {
    left->setWidth(WIDTH / 2);
    left->setHeight(HEIGHT);
    addChild(left);
    auto right = arenaImage("choseBoxBg");
    right->setWidth(WIDTH / 2);
    right->setHeight(HEIGHT);
    // The frame is one texture used twice, the right half mirrored. The flip follows setWidth()
    // because it negates the scale that call produced. A mirrored image extends to the left of its
    // x, so x = 609 covers 304.5 to 609.
    right->setScaleX(-right->scaleX());
    right->setX(WIDTH);
    addChild(right);
  }
  if (auto plate = arenaImage("nameBg1", 230, 20)) addChild(plate);
  if (auto rankBg = arenaImage("rankBg", 20, 35)) addChild(rankBg);
  rankText = std::make_shared<common::GameText>(90, 50, "", 20, 40, false, "center", 36, false, 0xFFD700);
  addChild(rankText);
  nameText = std::make_shared<common::GameText>(200, 30, "", 240, 24, false, "left", 22);
  addChild(nameText);
  auto strip = std::make_shared<platform::Quad>(200, 30, 0x000000);
  strip->setAlpha(0.16);
  strip->setPosition(235, 72);
  addChild(strip);
  levelText = std::make_shared<common::GameText>(190, 30, "", 240, 72, false, "left", 20);
  addChild(levelText);
  lookBtn = std::make_shared<common::ButtomItem>(arenaTex("globalBtn2"), true, 530, 65, "查看");
  lookBtn->sname = "lookBtn";
  if (lookBtn->_text) {
    lookBtn->_text->setFontName("lishu_fonts");
    lookBtn->_text->setFontSize(30);
  }
  lookBtn->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &PaiMingRankItem::onTouch));
  addChild(lookBtn);
}

// The head is built anew for the entry, and the old one leaves first so that heads do not pile up.
// With all the art loaded, index 3 lies just above the backing quad and the two frame halves,
// which puts the head under the name plate. The texts, strip and button keep that index valid even
// when art is absent.
void PaiMingRankItem::commitData() {
  const platform::Value& d = data();
  if (head) head->removeFromParent(true);
  head = std::make_shared<common::TeamHeadBox>(d, 7);
  head->setPosition(120, 6);
  head->setScale(0.9);
  addChildAt(head, 3);
  rankText->setText(d["rank"].toText());
  nameText->setText(d["user_name"].toText());
  levelText->setText("等级" + d["level"].toText());
}

platform::Rectangle PaiMingRankItem::getBounds(const platform::DisplayObject* targetSpace) const {
  if (targetSpace == this) return {0, 0, WIDTH, HEIGHT};
  return platform::ui::ItemRenderer::getBounds(targetSpace);
}

void PaiMingRankItem::onTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  // The entry is read at the moment of the tap, so a refilled row reports its present player.
  if (te && te->getTouch(lookBtn.get(), platform::TouchPhase::Ended) && onLook_) onLook_(data());
}

}  // namespace modules::biwuchang
