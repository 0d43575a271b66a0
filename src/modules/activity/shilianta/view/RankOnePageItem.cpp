#include "modules/activity/shilianta/view/RankOnePageItem.h"

#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "modules/activity/shilianta/view/Art.h"
#include "platform/display/TouchEvent.h"

namespace modules::activity::shilianta {

RankOnePageItem::RankOnePageItem() {
  auto left = towerImage("choseBoxBg");
  left->setWidth(WIDTH / 2);
  left->setHeight(HEIGHT);
  addChild(left);
  auto right = towerImage("choseBoxBg");
  right->setWidth(WIDTH / 2);
  right->setHeight(HEIGHT);
  // The second half mirrored, so the two meet in the middle.
  right->setScaleX(-right->scaleX());
  right->setX(WIDTH);
  addChild(right);
  auto rankBg = towerImage("rankBg", 10, 40);
  addChild(rankBg);
  topText = std::make_shared<common::GameText>(50, 30, "", 10, 48, false, "center", 24);
  addChild(topText);
  head = std::make_shared<common::TeamHeadBox>(platform::Value::null(), 7);
  head->setPosition(70, 15);
  addChild(head);
  addChild(towerImage("nameBg1", 180, 14));
  nameText = std::make_shared<common::GameText>(160, 28, "", 185, 18, false, "left", 22);
  addChild(nameText);
  auto plate = towerImage("rankItemBg", 180, 60);
  addChild(plate);
  passText = std::make_shared<common::GameText>(120, 28, "", 190, 68, false, "left", 20);
  addChild(passText);
  addChild(towerImage("SLT_danyao", 300, 62));
  itemText = std::make_shared<common::GameText>(100, 28, "", 340, 68, false, "left", 20);
  addChild(itemText);
  side = std::make_shared<platform::Image>(sharedTex("side1"));
  side->setPosition(145, 10);
  side->setVisible(false);
  addChild(side);
  lookBtn = std::make_shared<common::ButtomItem>(sharedTex("globalBtn2"), true, 530, 65, "查看");
  lookBtn->sname = "look";
  lookBtn->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &RankOnePageItem::onLook));
  addChild(lookBtn);
}

void RankOnePageItem::commitData() {
  const platform::Value& row = data();
  if (!row.isObject()) return;
  topText->setText(row["top"].toText());
  nameText->setText(row["user_name"].toText());
  head->resetData(row, 7);
  passText->setText("闯关" + row["pass_node_num"].toText());
  itemText->setText("剩余" + row["item_num"].toText());
  const std::string faction = row["faction"].toText();
  const bool camp = faction == "1" || faction == "2";
  side->setVisible(camp);
  if (camp) {
    side->setTexture(sharedTex("side" + faction));
    side->setName("side" + faction);
  }
}

void RankOnePageItem::onLook(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te || !te->getTouch(lookBtn.get(), platform::TouchPhase::Ended) || !data().isObject()) return;
  core::ModuleManager::enterModule(core::ModuleName::OTHER,
                                   platform::Value::object({{"id", data()["user_id"]}, {"my", 0}}));
}

}  // namespace modules::activity::shilianta
