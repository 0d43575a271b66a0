/*
 * Draws one leading player from an entry, rebuilding its images on each setData(), and supplies
 * the camp mark that the rival cards use as well.
 */
#include "modules/biwuchang/view/RankItem.h"

#include "modules/biwuchang/view/Art.h"

namespace modules::biwuchang {

platform::ImagePtr campMark(const platform::Value& faction, double x, double y) {
  const std::string f = faction.toText();
  if (f != "1" && f != "2") return nullptr;
  return arenaImage("side" + f, x, y);
}

RankItem::RankItem() {
  nameText = std::make_shared<common::GameText>(110, 26, "", 0, 128, false, "center", 18);
}

void RankItem::setData(const platform::Value& entry) {
  data = entry;
  // The old images go before new ones are made, or a reused item would show both players' badges.
  for (auto* part : {&rankNo, &nameBg, &camp})
    if (*part) (*part)->removeFromParent(true), part->reset();
  if (head) head->removeFromParent(true), head.reset();
  // The name text is kept and merely detached; adding it after the new plate puts it on top again.
  nameText->removeFromParent();
  head = std::make_shared<common::TeamHeadBox>(entry, 7);
  head->setPosition(10, 18);
  addChild(head);
  if ((nameBg = arenaImage("topnameBg", 0, 124))) addChild(nameBg);
  nameText->setText(entry["user_name"].toText());
  addChild(nameText);
  if ((rankNo = arenaImage("biwuRankNo" + entry["rank"].toText(), 0, 0))) addChild(rankNo);
  if ((camp = campMark(entry["faction"], 84, 12))) addChild(camp);
}

}  // namespace modules::biwuchang
