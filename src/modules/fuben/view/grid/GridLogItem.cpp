/*
 * Lays out one log row once and then refills it for whatever entry the list gives it. The
 * constructor builds the pictures, texts, button and mark, commitData writes an entry into them
 * and shows either the button or the mark, and onTouch turns a finished tap on the button into a
 * bus message. The row sends nothing to the server itself; GridLogPage listens for that message
 * and makes the request.
 */
#include "modules/fuben/view/grid/GridLogItem.h"

#include "core/CustomAssetManager.h"
#include "core/MessageManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/common/KitSupport.h"
#include "modules/fuben/Fuben.h"
#include "platform/display/Quad.h"
#include "platform/display/TouchEvent.h"

namespace modules::fuben {

using platform::Value;

namespace {

constexpr double HEAD_X = 30, HEAD_Y = 15, TEXT_X = 150, BTN_X = 530, BTN_Y = 65;

platform::ImagePtr picture(const std::string& name) {
  // Looks in the dungeon's assets first and falls back to the shared image of the same name.
  if (Fuben::assetManager().getTexture(name)) return common::kit::imageFrom(&Fuben::assetManager(), name);
  return common::kit::image(name);
}

}  // namespace

GridLogItem::GridLogItem() {
  setName("GridLogItem");
  // The row's size, so the list lays rows out whatever the pictures are.
  auto area = std::make_shared<platform::Quad>(WIDTH, HEIGHT, 0x000000);
  area->setAlpha(0);
  addChild(area);
  // The row and the plate come from the dungeon's own pictures first: its texts are white and
  // gold, where the shared ones carry the item lists' dark inks.
  auto left = picture("choseBoxBg");
  left->setSize(WIDTH / 2, HEIGHT);
  addChild(left);
  auto right = picture("choseBoxBg");
  right->setSize(WIDTH / 2, HEIGHT);
  // The right half is the left picture mirrored. setSize has to come first because it settles the
  // scale that is negated here; a flipped picture extends to the left of its x, hence x at WIDTH.
  right->setScaleX(-right->scaleX());
  right->setX(WIDTH);
  addChild(right);
  auto band = std::make_shared<platform::Quad>(MSG_WIDTH + 20, 70, 0x000000);
  band->setAlpha(0.15);
  // Leaves 10 points around the message on both sides: the band runs from 140 to 460, where the
  // time plate begins.
  band->setPosition(TEXT_X - 10, 45);
  band->setTouchable(false);
  addChild(band);
  auto plate = picture("nameBg1");
  plate->setPosition(TEXT_X - 10, 8);
  plate->setTouchable(false);
  addChild(plate);
  auto timeBg = picture("logWordBg");
  timeBg->setPosition(BTN_X - 70, 8);
  timeBg->setTouchable(false);
  addChild(timeBg);
  head = std::make_shared<common::TeamHeadBox>(Value::null(), 0);
  head->setPosition(HEAD_X, HEAD_Y);
  head->setTouchable(false);
  addChild(head);
  nameText = common::kit::text(200, 30, "", TEXT_X, 12, platform::text::HAlign::Left, 22, 0xFFE08A);
  addChild(nameText);
  msgText = common::kit::text(MSG_WIDTH, 60, "", TEXT_X, 50, platform::text::HAlign::Left, 18, 0xFFFFFF);
  msgText->setName("logMsg");
  addChild(msgText);
  // 140 wide from x 460, so the centred time stands over x 530, the button's BTN_X.
  timeText = common::kit::text(140, 26, "", BTN_X - 70, 12, platform::text::HAlign::Center, 16, 0xFFFFFF);
  addChild(timeText);
  revengeBtn = std::make_shared<common::ButtomItem>(common::kit::texture("globalBtn2"), true, BTN_X, BTN_Y + 10, "复仇");
  revengeBtn->sname = "revenge";
  addChild(revengeBtn);
  revengeMark = picture("fuchou");
  revengeMark->setName("fuchou");
  // With the pivot in the middle, the position below places the mark's centre, whatever the
  // picture's size.
  revengeMark->setPivotX(revengeMark->width() / 2);
  revengeMark->setPivotY(revengeMark->height() / 2);
  revengeMark->setPosition(BTN_X, BTN_Y + 10);
  revengeMark->setTouchable(false);
  addChild(revengeMark);
  addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &GridLogItem::onTouch));
}

void GridLogItem::commitData() {
  const Value e = data();
  const Value user = e["userInfo"].isObject() ? e["userInfo"] : Value::object();
  head->resetData(user, 7);
  // A missing field becomes an empty text, which also wipes what an earlier entry left in a reused
  // row.
  nameText->setText(user["user_name"].isNullish() ? std::string() : user["user_name"].toText());
  msgText->setText(e["msg"].isNullish() ? std::string() : e["msg"].toText());
  timeText->setText(e["time"].isNullish() ? std::string() : e["time"].toText());
  // Button and mark share one place, so exactly one of them is visible.
  const bool avenged = e["is_revenge"].toInt() == 1;
  revengeBtn->setVisible(!avenged);
  revengeMark->setVisible(avenged);
}

void GridLogItem::onTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  // The listener is on the whole row, so an avenged entry, whose button is hidden, is turned away
  // here.
  if (!te || !revengeBtn->visible()) return;
  if (!te->getTouch(revengeBtn.get(), platform::TouchPhase::Ended)) return;
  const Value entry = data();
  // The order is a contract with GridLogPage::onRevenge, which reads the user id as the first
  // argument and the entry id as the second.
  core::MessageManager::dispatch(events::ModuleMsgEvent::FUBEN_FIGHT_LOG, entry["userInfo"]["user_id"], entry["id"]);
}

void GridLogItem::dispose() {
  removeEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &GridLogItem::onTouch));
  platform::ui::ItemRenderer::dispose();
}

}  // namespace modules::fuben
