#pragma once
// The defeat page of the result panel: the defeat picture, what the battle still earned, the
// recommended move of a lost dungeon final cell, and shortcuts (by the role's level) that leave
// the battle for a screen where the player grows stronger.
#include <memory>
#include <string>
#include <vector>

#include "core/View.h"
#include "platform/display/Image.h"
#include "platform/display/TouchEvent.h"
#include "platform/text/TextField.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageLoader.h"
#include "platform/value/Value.h"

namespace modules::fight {

class FightFailure : public core::View {
 public:
  static constexpr double kMoveTop = 330;
  static constexpr double kImproveBelowMove = 560;
  static constexpr double kSlotX = 70;
  static constexpr double kSlotStep = 180;

  struct Shortcut {
    std::string key;      // texture name
    std::string caption;  // the text under the button
    platform::ui::ButtonPtr button;
    std::shared_ptr<platform::TextField> text;
  };

  FightFailure();

  void setData(const platform::Value& award);
  // The experience and silver values back to "0".
  void clear();

  // The shortcuts of a role level, by caption, left to right.
  static std::vector<std::string> shortcutsOf(int level);
  // Runs a shortcut by caption, as its button does.
  void runShortcut(const std::string& caption);
  void runMoveShortcut();

  // Parts, for tests.
  const platform::ImagePtr& picture() const { return picture_; }
  const std::shared_ptr<platform::TextField>& expCaption() const { return expCaption_; }
  const std::shared_ptr<platform::TextField>& expValue() const { return expValue_; }
  const std::shared_ptr<platform::TextField>& fameCaption() const { return fameCaption_; }
  const std::shared_ptr<platform::TextField>& fameValue() const { return fameValue_; }
  const std::shared_ptr<platform::TextField>& silverValue() const { return silverValue_; }
  const platform::SpritePtr& moveBlock() const { return moveBlock_; }
  const std::shared_ptr<platform::ui::ImageLoader>& moveIcon() const { return moveIcon_; }
  const platform::SpritePtr& improveBlock() const { return improveBlock_; }
  const std::vector<Shortcut>& shortcuts() const { return shortcuts_; }

 private:
  bool moveShown() const;
  void onShortcut(platform::Event& e);
  void onMoveTouch(platform::Event& e);

  platform::ImagePtr picture_;
  std::shared_ptr<platform::TextField> expCaption_, expValue_, fameCaption_, fameValue_, silverCaption_, silverValue_;
  platform::SpritePtr moveBlock_, improveBlock_;
  std::shared_ptr<platform::ui::ImageLoader> moveIcon_;
  std::shared_ptr<platform::TextField> moveName_, moveDesc_;
  std::vector<Shortcut> shortcuts_;
};

}  // namespace modules::fight
