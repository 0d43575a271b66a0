/*
 * Draws one card whose two sides share a place, and turns it from back to face with a chain of
 * short tweens. setData puts both sides in their resting state for an entry; flop runs four legs,
 * each started by the end of the one before, then pauses and calls back. The counter flopTurn_
 * ties them together: setData and flop raise it, and a leg or pause that ends under an older
 * number goes no further.
 */
#include "modules/biwuchang/view/CaoLianItem.h"

#include <cmath>

#include "modules/biwuchang/view/Art.h"
#include "platform/anim/Juggler.h"

namespace modules::biwuchang {

CaoLianItem::CaoLianItem() {
  face = std::make_shared<RivalItem>();
  face->setPivotX(RivalItem::WIDTH / 2);
  face->setPivotY(RivalItem::HEIGHT / 2);
  face->setPosition(CX, CY);
  addChild(face);
  if ((back = arenaImage("caolianBox"))) {
    back->setPivotX(back->width() / 2);
    back->setPivotY(back->height() / 2);
    back->setPosition(CX, CY);
    addChild(back);
  }
}

void CaoLianItem::setData(const platform::Value& entry) {
  data = entry;
  ++*flopTurn_;
  roleId = entry["pk_user_id"].toInt();
  const platform::Value s = entry["status"];
  // Anything but a number or text counts as 0, so such a card lies face down.
  status = s.isNumber() || s.isString() ? s.toInt() : 0;
  face->setData(entry);
  // A turn cut short leaves the sides squeezed and stretched, and a pooled card would carry that
  // over to its next entry.
  face->setScale(1);
  face->setScaleX(1);
  if (back) {
    back->setScaleX(1);
    back->setScaleY(1);
  }
  if (winFlag) winFlag->setVisible(false);
  face->setVisible(status != 0);
  if (back) back->setVisible(status == 0);
  if (status == 2) {
    if (!winFlag && (winFlag = arenaImage("winFlag"))) winFlag->setX(RivalItem::WIDTH - winFlag->width());
    if (winFlag) {
      winFlag->setVisible(true);
      addChild(winFlag);
    }
  } else if (winFlag) {
    winFlag->removeFromParent();
  }
}

void CaoLianItem::leg(const platform::DisplayObjectPtr& side, double seconds, double scaleX, double height,
                      std::function<void()> next) {
  auto tween = platform::Tween::create(seconds);
  std::weak_ptr<platform::DisplayObject> w = side;
  tween->animate(side, &platform::DisplayObject::scaleX, &platform::DisplayObject::setScaleX, scaleX);
  tween->animate([w] { auto s = w.lock(); return s ? s->height() : 0.0; },
                 [w](double v) {
                   if (auto s = w.lock()) s->setHeight(v);
                 },
                 height);
  tween->bindLife(lifeToken());
  const int turn = *flopTurn_;
  tween->onComplete(platform::Callback<>::bound(this, "flopLeg", [this, turn, next] {
    if (turn == *flopTurn_) next();
  }));
  platform::Juggler::main().add(tween);
}

void CaoLianItem::flop(std::function<void(CaoLianItem&)> callback) {
  const int turn = ++*flopTurn_;
  const double h = std::floor(face->height());
  // Without back art an empty sprite takes its legs, so the timing and the callback stay the same.
  auto backSide = back ? platform::DisplayObjectPtr(back) : platform::DisplayObjectPtr(std::make_shared<platform::Sprite>());
  auto openFace = [this, h, turn, callback] {
    if (back) back->setVisible(false);
    face->setVisible(true);
    face->setScaleX(0.13);
    // The back has grown by 1.05 twice, so the face takes over at 1.05 * 1.05 = 1.1025 of its
    // height: for h = 146 it goes 160.965, 153.3, 146.
    face->setHeight(1.1025 * h);
    leg(face, 0.11, 0.49, 1.05 * h, [this, h, turn, callback] {
      leg(face, 0.11, 1, h, [this, turn, callback] {
        platform::Juggler::main().delayedCall(platform::Callback<>::bound(this, "flopEnd", [this, turn, callback] {
                                                if (turn == *flopTurn_ && callback) callback(*this);
                                              }),
                                              0.1);
      });
    });
  };
  const double h0 = backSide->height();
  leg(backSide, 0.11, 0.49, 1.05 * h0, [this, backSide, openFace] {
    leg(backSide, 0.12, 0.13, 1.05 * backSide->height(), openFace);
  });
}

platform::DisplayObject* CaoLianItem::hitTest(platform::Point local) {
  if (!visible() || !touchable()) return nullptr;
  // The right and bottom edges lie outside: x = 114.9 hits, x = 115 does not.
  return local.x >= 0 && local.y >= 0 && local.x < RivalItem::WIDTH && local.y < RivalItem::HEIGHT ? this : nullptr;
}

}  // namespace modules::biwuchang
