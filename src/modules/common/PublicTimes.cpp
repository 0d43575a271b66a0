/*
 * Keeps badge marks in step with the flags. addSign() puts a badge on a host only if the flag is
 * set at that moment; setTimeWidthPos() clears a flag and then broadcasts, and each listening
 * badge looks up its own flag again. A cleared flag and a lost stage both end in release().
 */
#include "modules/common/PublicTimes.h"

#include "core/MessageManager.h"
#include "modules/common/WidgetTextures.h"
#include "platform/display/Image.h"

namespace modules::common {

namespace {

// The mark: leaves with its host's stage, and (when listening) once its flag is cleared.
class Badge : public platform::Image {
 public:
  Badge(int pos, bool listen) : Image(sharedTexture("xiaoquanquan")), pos_(pos), listen_(listen) {
    setTouchable(false);
    addEventListener(platform::Event::REMOVED_FROM_STAGE, platform::EventListener(this, &Badge::onLeftStage));
    if (listen_)
      core::MessageManager::addListener(PublicTimes::PUBLIC_TIMES_CHANGE, core::MsgFunc(this, &Badge::onChange));
  }

 private:
  void release() {
    // Taking the badge off its parent raises the removed-from-stage event, which calls release()
    // again; the flag, set before anything else, ends that second call at once.
    if (released_) return;
    released_ = true;
    if (listen_)
      core::MessageManager::removeListener(PublicTimes::PUBLIC_TIMES_CHANGE, core::MsgFunc(this, &Badge::onChange));
    auto self = shared();
    removeFromParent(true);
  }
  void onChange(const platform::Args&) {
    if (!PublicTimes::flagSet(pos_)) release();
  }
  void onLeftStage(platform::Event&) { release(); }

  int pos_;
  bool listen_;
  bool released_ = false;
};

}  // namespace

bool PublicTimes::flagSet(int pos) {
  // The range is checked before the element is read, so a negative or too large pos simply counts
  // as not set.
  return TIMES.isArray() && pos >= 0 && static_cast<std::size_t>(pos) < TIMES.size() && TIMES[pos].toInt() != 0;
}

void PublicTimes::setTimeWidthPos(int pos) {
  if (!TIMES.isArray()) return;
  if (pos >= 0 && static_cast<std::size_t>(pos) < TIMES.size()) TIMES.setAt(static_cast<std::size_t>(pos), 0);
  core::MessageManager::dispatch(PUBLIC_TIMES_CHANGE);
}

platform::DisplayObjectPtr PublicTimes::addSign(const platform::DisplayObjectPtr& sp, int pos, double x, double y,
                                                bool needListener) {
  // Only a container can carry a badge; for any other object, or null, the result is null.
  auto host = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(sp);
  if (!host || !flagSet(pos)) return nullptr;
  auto badge = std::make_shared<Badge>(pos, needListener);
  badge->setPosition(x, y);
  host->addChild(badge);
  return badge;
}

}  // namespace modules::common
