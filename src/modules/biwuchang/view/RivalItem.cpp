/*
 * Draws a rival card, rebuilt from its record each time setData() runs. The old parts are dropped
 * first, then the new ones are added from back to front, so the order of the addChild() calls is
 * the drawing order. The images are made anew, while the three texts live as long as the card.
 */
#include "modules/biwuchang/view/RivalItem.h"

#include "modules/biwuchang/BiWuChang.h"
#include "modules/biwuchang/view/Art.h"
#include "modules/biwuchang/view/RankItem.h"

namespace modules::biwuchang {

RivalItem::RivalItem() {
  setTouchable(true);
  rankText = std::make_shared<common::GameText>(40, 24, "", 0, 6, false, "center", 18);
  levelText = std::make_shared<common::GameText>(40, 22, "", 0, 90, false, "center", 16);
  nameText = std::make_shared<common::GameText>(WIDTH, 24, "", 0, HEIGHT - 28, false, "center", 18);
}

void RivalItem::dropParts() {
  for (auto* part : {&head, &foe, &rankNo, &levelBg, &camp})
    if (*part) {
      (*part)->removeFromParent(true);
      part->reset();
    }
  // Handled apart from the loop because it is a NineSliceImage and the others are plain images.
  if (frame) {
    frame->removeFromParent(true);
    frame.reset();
  }
  for (const auto& t : {rankText, levelText, nameText}) t->removeFromParent();
}

int RivalItem::userIdOf(const platform::Value& rival) {
  const platform::Value id = rival["user_id"];
  // Both 1024 and "1024" give 1024. Other kinds of value give 0, which PaiMingSai::tapRival()
  // turns away.
  return id.isNumber() || id.isString() ? id.toInt() : 0;
}

void RivalItem::setData(const platform::Value& rival) {
  dropParts();
  data = rival;
  roleId = userIdOf(rival);
  // The portraits are the arena's own.
  if (auto t = BiWuChang::assetManager().getTexture("h" + rival["role"].toText())) {
    head = std::make_shared<platform::Image>(t);
    // The portrait is stretched to 107 x 138, which leaves a margin of 4 on all sides for the
    // frame drawn over it.
    head->setPosition(4, 4);
    head->setWidth(WIDTH - 8);
    head->setHeight(HEIGHT - 8);
    addChild(head);
  }
  if (auto t = arenaTex("c" + rival["quality"].toText())) {
    // The stretchable centre is a single point at (6, 6), so the corners keep their size when the
    // frame grows to the card.
    frame = std::make_shared<platform::NineSliceImage>(t, platform::Rectangle{6, 6, 1, 1});
    frame->setSize(WIDTH, HEIGHT);
    addChild(frame);
  }
  if (rival["foe"].toInt() == 1 && (foe = arenaImage("couren"))) {
    foe->setX(WIDTH - foe->width());
    addChild(foe);
  }
  if ((rankNo = arenaImage("biwuRankNo", 0, 0))) {
    addChild(rankNo);
    // The text takes the badge's width so that its centred number sits in the middle of the badge.
    // Without the art it keeps the width it had.
    rankText->setWidth(rankNo->width());
  }
  rankText->setText(rival["rank"].toText());
  addChild(rankText);
  if ((levelBg = arenaImage("level_bg", 0, 88))) {
    addChild(levelBg);
    levelText->setWidth(levelBg->width());
  }
  levelText->setText(rival["level"].toText());
  addChild(levelText);
  nameText->setText(rival["user_name"].toText());
  addChild(nameText);
  if ((camp = campMark(rival["faction"], WIDTH - 30, 30))) addChild(camp);
}

platform::DisplayObject* RivalItem::hitTest(platform::Point local) {
  if (!visible() || !touchable()) return nullptr;
  // The right and bottom edges are outside: x = 114 hits and x = 115 does not, so cards set edge
  // to edge would not both claim a point.
  return local.x >= 0 && local.y >= 0 && local.x < WIDTH && local.y < HEIGHT ? this : nullptr;
}

}  // namespace modules::biwuchang
