#include "modules/activity/guangmingding/view/RankOnePageItem.h"

#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "modules/activity/guangmingding/view/Art.h"
#include "platform/display/TouchEvent.h"

namespace modules::activity::guangmingding {

RankOnePageItem::RankOnePageItem() {
  auto left = gmdImage("choseBoxBg");
  left->setWidth(WIDTH / 2);
  left->setHeight(HEIGHT);
  addChild(left);
  auto right = gmdImage("choseBoxBg");
  right->setWidth(WIDTH / 2);
  right->setHeight(HEIGHT);
  // The second half mirrored, so the two meet in the middle.
  right->setScaleX(-right->scaleX());
  right->setX(WIDTH);
  addChild(right);
  addChild(gmdImage("rankBg", 10, 40));
  topText = std::make_shared<common::GameText>(50, 30, "", 10, 48, false, "center", 24);
  addChild(topText);
  head = std::make_shared<common::TeamHeadBox>(platform::Value::null(), 7);
  head->setPosition(70, 15);
  addChild(head);
  addChild(gmdImage("nameBg1", 180, 10));
  nameText = std::make_shared<common::GameText>(160, 28, "", 185, 14, false, "left", 22);
  addChild(nameText);
  auto plate1 = gmdImage("rankItemBg", 180, 48), plate2 = gmdImage("rankItemBg", 180, 86);
  plate1->setName("singlePlate");
  plate2->setName("sumPlate");
  addChild(plate1);
  addChild(plate2);
  singleText = std::make_shared<common::GameText>(260, 28, "", 180, 52, false, "right", 20);
  singleText->setName("singleHurt");
  singleText->keepBox();
  addChild(singleText);
  sumText = std::make_shared<common::GameText>(260, 28, "", 180, 90, false, "right", 20);
  sumText->setName("sumHurt");
  sumText->keepBox();
  addChild(sumText);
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
  singleText->setText("单次伤害  " + row["single_hurt"].toText());
  sumText->setText("累积伤害  " + row["sum_hurt"].toText());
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

}  // namespace modules::activity::guangmingding
