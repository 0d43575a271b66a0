#pragma once
// What every tour is made of: the tutorial's ring and invisible click quad (one of each, moved
// from picture to picture; the quad with its own touch handling), the current tips, walls, a
// text state, the one-shot wait for the next "mod_show", the bus ids it hears and the layer it
// stands on. A tour holds nothing of the screens it points at: it reads their places and does
// their job itself, so it never keeps a screen alive.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/MessageManager.h"
#include "modules/common/RoundLight.h"
#include "modules/common/guide/GuideArrow.h"
#include "modules/guide/GuideWalls.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Event.h"
#include "platform/display/Quad.h"

namespace modules::guide {

class TourBase : public platform::Sprite {
 public:
  ~TourBase() override;
  // Ends the tour when it has not ended: a layer that disposes what it holds ends it this way.
  void dispose() override;
  bool ended() const { return ended_; }
  const std::string& state() const { return state_; }
  const std::shared_ptr<common::RoundLight>& ring() const { return ring_; }
  const platform::QuadPtr& quad() const { return quad_; }
  const std::vector<common::guide::GuideArrowPtr>& tips() const { return tips_; }
  const std::vector<platform::QuadPtr>& walls() const { return walls_; }

  // A tip box pointing at (x, y) with its arrow down ("down") or up ("top"/"up").
  static common::guide::GuideArrowPtr makeTip(const std::string& text, const std::string& direction);
  // Sends {mod 3, act 40, step}; no reply is read.
  static void report(int step);

 protected:
  TourBase() = default;
  template <class T>
  std::shared_ptr<T> self() {
    return std::static_pointer_cast<T>(shared_from_this());
  }

  void buildRing();
  void buildQuad(double w, double h);
  void placeRing(double x, double y);
  void placeQuad(double x, double y, double w, double h);
  // Replaces every tip by this one. arrowX/arrowY move the arrow inside the tip when given.
  void setTip(const std::string& text, const std::string& direction, double x, double y);
  // No arrow move: an arrow may be moved left of the tip's origin, so the mark is no offset.
  static constexpr double KEEP_ARROW = -1000;
  void addTip(const std::string& text, const std::string& direction, double x, double y,
              double arrowX = KEEP_ARROW, double arrowY = 0);
  void clearTips();
  void addWall(double x, double y, double w, double h, double alpha = GuideWalls::VISIBLE);
  void clearWalls();
  void hidePieces(bool quadToo = true);
  void showRingAndQuad();

  // The first "mod_show" to come, whichever module sends it; one wait at a time.
  void waitShow(std::function<void()> then);
  void stopWaitShow();
  void hear(const std::string& id, std::function<void(const platform::Value&)> fn);
  void unhear(const std::string& id);

  // The alert layer, with its transparent veil; false when the layer refused the name.
  bool toAlert();
  void offAlert();
  // Leaves any layer and stands on this one.
  void standOn(const platform::SpritePtr& layer);
  void offLayer();

  // The click quad's completed touch.
  virtual void onQuadTap() {}
  // The tour's own end work, run once before the pieces go.
  virtual void onEnd() {}
  // Ends the tour: listeners off, pieces disposed, off its layer. The caller keeps a reference
  // when it still runs code of the tour afterwards.
  void end();

  std::string state_;
  std::shared_ptr<common::RoundLight> ring_;
  platform::QuadPtr quad_;
  std::vector<common::guide::GuideArrowPtr> tips_;
  std::vector<platform::QuadPtr> walls_;

 private:
  void onQuadTouch(platform::Event& e);
  void onShow(const platform::Args& a);
  void onHeard(const std::string& id, const platform::Args& a);
  void onAlertCleared();

  bool ended_ = false, waiting_ = false, onAlert_ = false, hearsClear_ = false;
  std::function<void()> then_;
  std::vector<std::pair<std::string, std::function<void(const platform::Value&)>>> heard_;
};

}  // namespace modules::guide
