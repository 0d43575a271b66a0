/*
 * Builds a reward card from a back picture and a face container that share one centre, and turns
 * it with a chain of tweens. Giving the card an item or resetting it first cancels a running turn
 * and puts the back on top. The status is 0 while face down and 1 from the moment a turn begins,
 * and the draw page reads it to decide which cards may still be turned.
 */
#include "modules/activity/shilianta/view/FanPaiItem.h"

#include "data/DataManager.h"
#include "modules/activity/shilianta/view/Art.h"
#include "platform/anim/Juggler.h"
#include "platform/anim/Tween.h"
#include "platform/display/Quad.h"

namespace modules::activity::shilianta {

namespace {
// Pictures are centred on the card so the horizontal squeeze closes on its middle line.
void centre(platform::DisplayObject& o) {
  o.setPivotX(o.width() / 2);
  o.setPivotY(o.height() / 2);
}

std::shared_ptr<platform::Tween> step(double seconds) { return platform::Tween::create(seconds); }
}  // namespace

FanPaiItem::FanPaiItem(int idx) : index(idx) {
  // The whole card takes the touch, also while it is squeezed.
  auto hit = std::make_shared<platform::Quad>(WIDTH, HEIGHT, 0x000000);
  hit->setAlpha(0);
  // The card's origin is its middle: the quad runs from -85 to 85 across and from -115 to 115
  // down.
  hit->setPosition(-WIDTH / 2, -HEIGHT / 2);
  addChild(hit);
  face = std::make_shared<platform::DisplayObjectContainer>();
  auto frame = towerImage("SLT_T7");
  frame->setWidth(WIDTH);
  frame->setHeight(HEIGHT);
  frame->setPosition(-WIDTH / 2, -HEIGHT / 2);
  face->addChild(frame);
  nameText = std::make_shared<common::GameText>(WIDTH - 10, 30, "", -WIDTH / 2 + 5, 50, false, "center", 20);
  face->addChild(nameText);
  addChild(face);
  back = towerImage("SLT_T8");
  back->setWidth(WIDTH);
  back->setHeight(HEIGHT);
  centre(*back);
  addChild(back);
  // Gives the face an item from the start; setData() replaces it when the draw's result arrives.
  setItem(data::DataManager::getConfigDataById("base_item", platform::Value(1)));
  faceDown();
}

void FanPaiItem::setItem(const platform::Value& row) {
  // The old box goes first, so boxes don't pile up on the face. A row that is not an object
  // therefore leaves a face without box or name.
  if (box) {
    box->removeFromParent();
    box->dispose();
    box.reset();
  }
  nameText->setText(row.isObject() ? row["item_name"].toText() : "");
  if (!row.isObject()) return;
  box = std::make_shared<common::ItemBox>(row, false, false, false);
  box->setPosition(-box->width() / 2, -70);
  face->addChild(box);
}

void FanPaiItem::faceDown() {
  // A turn may be cut off halfway, with either side squeezed and the wrong one visible. The tweens
  // must stop before the scales are restored, or they would go on changing them.
  stop();
  status = 0;
  back->setVisible(true);
  back->setScaleX(1);
  back->setScaleY(1);
  face->setVisible(false);
  face->setScaleX(1);
  face->setScaleY(1);
}

void FanPaiItem::setData(const platform::Value& entry) {
  // The card is covered before its item changes, so the new reward doesn't show on an open face.
  faceDown();
  setItem(data::DataManager::getConfigDataById("base_item", entry["item_id"]));
}

void FanPaiItem::reset() { faceDown(); }

void FanPaiItem::flop(const platform::Callback<>& done) {
  stop();
  // Set at the start of the turn, so a card still in motion already counts as turned.
  status = 1;
  // Both heights are read before the tweens change them, as they are the base for the growth: 5%
  // after the first step and 1.05 * 1.05 = 1.1025 at the narrowest point.
  const double h = face->height();
  const double bh = back->height();
  auto& juggler = platform::Juggler::main();
  auto b1 = step(0.11);
  b1->animate(back, &platform::DisplayObject::scaleX, &platform::DisplayObject::setScaleX, 0.49)
      .animate(back, &platform::DisplayObject::height, &platform::DisplayObject::setHeight, bh * 1.05);
  auto b2 = step(0.12);
  b2->animate(back, &platform::DisplayObject::scaleX, &platform::DisplayObject::setScaleX, 0.13)
      .animate(back, &platform::DisplayObject::height, &platform::DisplayObject::setHeight, bh * 1.1025);
  auto f1 = step(0.11);
  // The swap happens 0.11 + 0.12 = 0.23 s into the turn, when the back is down to 0.13 of its
  // width. The face takes over at that same width and height, so the change of picture makes no
  // jump.
  f1->onStart(platform::Callback<>::bound(this, "swap", [this, h] {
    back->setVisible(false);
    face->setVisible(true);
    face->setScaleX(0.13);
    face->setHeight(h * 1.1025);
  }));
  f1->animate(face, &platform::DisplayObject::scaleX, &platform::DisplayObject::setScaleX, 0.49)
      .animate(face, &platform::DisplayObject::height, &platform::DisplayObject::setHeight, h * 1.05);
  auto f2 = step(0.11);
  f2->animate(face, &platform::DisplayObject::scaleX, &platform::DisplayObject::setScaleX, 1.0)
      .animate(face, &platform::DisplayObject::height, &platform::DisplayObject::setHeight, h);
  auto tail = step(0.1);
  // The tail moves nothing: it only carries the completion step.
  tail->setTarget(this);
  auto cb = done;
  // Runs at 0.23 + 0.11 + 0.11 + 0.1 = 0.55 s. The tail's target is the card itself, which is why
  // stop() must remove the tweens of this too: otherwise a cancelled turn could still report
  // completion.
  tail->onComplete(platform::Callback<>::bound(this, "done", [cb] { cb(); }));
  b1->setNextTween(b2);
  b2->setNextTween(f1);
  f1->setNextTween(f2);
  f2->setNextTween(tail);
  // Just the first tween is added here; the others follow through the chain set up above.
  juggler.add(b1);
}

void FanPaiItem::stop() {
  auto& juggler = platform::Juggler::main();
  juggler.removeTweens(back.get());
  juggler.removeTweens(face.get());
  juggler.removeTweens(this);
}

void FanPaiItem::dispose() {
  // The tweens hold on to the back and face, so they are taken off the juggler before the display
  // objects are disposed.
  stop();
  platform::DisplayObjectContainer::dispose();
}

}  // namespace modules::activity::shilianta
