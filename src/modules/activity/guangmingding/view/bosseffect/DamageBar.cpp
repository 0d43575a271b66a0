/*
 * Splits one bar of SPAN pixels between two camps in proportion to their damage. The constructor
 * lays out the pictures and labels, then calls setDamage() so that the bar is valid before the
 * first figures arrive.
 */
#include "modules/activity/guangmingding/view/bosseffect/DamageBar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "modules/activity/guangmingding/view/Art.h"

namespace modules::activity::guangmingding {

DamageBar::DamageBar(int t) : type(t) {
  zheng = gmdImage("zheng", 0, 0);
  xie = gmdImage("xie", 410, 0);
  frame = gmdImage("box1", BAR_X, 10);
  frame->setWidth(360);
  hp1 = gmdImage("hp1", BAR_X, 14);
  hp2 = gmdImage("hp2", BAR_X, 14);
  arrow = gmdImage("hpArrow", 0, 40);
  arrow->setScaleY(-1);
  for (const auto& img : {frame, hp1, hp2, zheng, xie, arrow}) {
    img->setTouchable(false);
    addChild(img);
  }
  leftText = std::make_shared<common::GameText>(200, 26, "", BAR_X, 44, false, "left", 18);
  rightText = std::make_shared<common::GameText>(200, 26, "", 420 - 200, 44, false, "right", 18);
  addChild(leftText);
  addChild(rightText);
  setDamage(0, 0);
}

void DamageBar::setDamage(int camp1, int camp2) {
  // Added as doubles, so two large int values cannot overflow.
  const double total = static_cast<double>(camp1) + camp2;
  // No damage yet on either side: an even split.
  const double s = total > 0 ? std::clamp(camp1 / total, 0.0, 1.0) : 0.5;
  // With 300 against 100, s is 0.75 and w 266.25: hp2 starts at 326.25 and is 88.75 wide.
  const double w = s * SPAN;
  hp1->setWidth(w);
  hp2->setX(BAR_X + w);
  hp2->setWidth(SPAN - w);
  arrow->setX(54 + w);
  const int left = static_cast<int>(std::floor(s * 100));
  leftText->setText("伤害:" + std::to_string(left) + "%");
  // Taken from the rounded left share, so the labels add up to 100: one third shows as 33% and
  // 67%.
  rightText->setText("伤害:" + std::to_string(100 - left) + "%");
}

}  // namespace modules::activity::guangmingding
