/*
 * Lays out a ranking row once and refills it whenever the list commits data. commitData sets the
 * common fields, lets showFigures fill in the subclass's own, then sets the camp mark. Figures are
 * inserted relative to that mark, so it must already be a child. The button reads the row's data
 * at the tap, so it opens the player shown at that moment.
 */
#include "modules/activity/shared/RankRow.h"

#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "modules/activity/shared/ActivitySupport.h"
#include "platform/display/TouchEvent.h"

namespace modules::activity::shared {

RankRow::RankRow(const core::CustomAssetManager& store, double nameY) : store_(store) {
  auto left = image("choseBoxBg");
  left->setWidth(WIDTH / 2);
  left->setHeight(HEIGHT);
  addChild(left);
  auto right = image("choseBoxBg");
  // The size is set before the flip: the width is held in scaleX, so negating that value mirrors
  // the half without losing its 304.5 points. It then reaches leftwards from x 609 to the middle.
  right->setWidth(WIDTH / 2);
  right->setHeight(HEIGHT);
  // The second half mirrored, so the two meet in the middle.
  right->setScaleX(-right->scaleX());
  right->setX(WIDTH);
  addChild(right);
  addChild(image("rankBg", 10, 40));
  topText = std::make_shared<common::GameText>(50, 30, "", 10, 48, false, "center", 24);
  addChild(topText);
  head = std::make_shared<common::TeamHeadBox>(platform::Value::null(), 7);
  head->setPosition(70, 15);
  addChild(head);
  addChild(image("nameBg1", 180, nameY));
  nameText = std::make_shared<common::GameText>(160, 28, "", 185, nameY + 4, false, "left", 22);
  addChild(nameText);
  side = std::make_shared<platform::Image>(sharedTex("side1"));
  side->setPosition(145, 10);
  // Hidden until a row names a camp; the texture given above is only a start.
  side->setVisible(false);
  addChild(side);
  lookBtn = std::make_shared<common::ButtomItem>(sharedTex("globalBtn2"), true, 530, 65, "查看");
  lookBtn->sname = "look";
  lookBtn->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &RankRow::onLook));
  addChild(lookBtn);
}

platform::ImagePtr RankRow::image(const std::string& name, double x, double y) const {
  return storeImage(store_, name, x, y);
}

// Each figure goes directly below the camp mark, and so above the figures added earlier.
void RankRow::addFigure(const platform::DisplayObjectPtr& figure) { addChildAt(figure, getChildIndex(side.get())); }

void RankRow::commitData() {
  const platform::Value& row = data();
  // Without a row object the cell keeps its earlier contents.
  if (!row.isObject()) return;
  topText->setText(row["top"].toText());
  nameText->setText(row["user_name"].toText());
  head->resetData(row, 7);
  showFigures(row);
  const std::string faction = row["faction"].toText();
  // Faction "2" shows "side2"; a value such as "0" hides the mark, and the old texture stays on it
  // unseen.
  const bool camp = faction == "1" || faction == "2";
  side->setVisible(camp);
  if (camp) {
    side->setTexture(sharedTex("side" + faction));
    side->setName("side" + faction);
  }
}

void RankRow::onLook(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  // The data test matters because a cell without a row has no user_id to open.
  if (!te || !te->getTouch(lookBtn.get(), platform::TouchPhase::Ended) || !data().isObject()) return;
  core::ModuleManager::enterModule(core::ModuleName::OTHER,
                                   platform::Value::object({{"id", data()["user_id"]}, {"my", 0}}));
}

}  // namespace modules::activity::shared
