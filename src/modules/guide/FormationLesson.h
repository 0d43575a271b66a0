#pragma once
// The formation lesson that Guide04 (front row) and Guide17 (middle row) run: drag a bench hero into
// the field, close the page, go adventuring. The two differ only in their values.
#include <memory>
#include <string>

#include "modules/guide/Lesson.h"
#include "platform/anim/Tween.h"
#include "platform/assets/AssetManager.h"
#include "platform/display/Image.h"
#include "platform/value/Value.h"

namespace modules::guide {

struct FormationValues {
  std::string benchTip;
  double slotTipX, slotTipY;
  double handToX, handToY;
  bool blocker;
};

class FormationLesson : public Lesson {
 public:
  static constexpr double HAND_FROM_X = 60, HAND_FROM_Y = 750;

  explicit FormationLesson(FormationValues values);
  // 1 while the drag is shown, 2 with the ring on the close button, 3 pointing at the entry.
  int picture() const { return picture_; }
  const platform::ImagePtr& hand() const { return hand_; }
  platform::assets::AssetManager& assets() { return *assets_; }

 protected:
  // The class-wide fields of the lesson's own class.
  virtual int& liveStep() = 0;
  virtual void forget() = 0;
  // The end, from any picture.
  void over();

 private:
  void onTeam(const platform::Args&);
  void onTeamStep(const platform::Args&);
  void onTeamEnd(const platform::Args&);
  void handLoaded();
  void stopHand();
  void clearAllButBlocker();
  void listen(bool on);

  FormationValues v_;
  std::unique_ptr<platform::assets::AssetManager> assets_;
  platform::ImagePtr hand_;
  std::shared_ptr<platform::Tween> glide_;
  int picture_ = 1;
  bool over_ = false;
};

}  // namespace modules::guide
