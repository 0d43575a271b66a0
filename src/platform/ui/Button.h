#pragma once
// A skinned button: an up skin, an optional down skin shown while pressed, and a label drawn
// in its label format, centred on the skin. A touch that began on the button and is released
// over it dispatches "triggered" (Event::TRIGGERED), unless a scroll container took the touch.
#include <memory>
#include <string>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/TouchEvent.h"
#include "platform/text/TextField.h"

namespace platform::ui {

class Button : public Sprite {
 public:
  enum class State { Up, Down };

  Button();

  void setUpSkin(DisplayObjectPtr skin);
  void setDownSkin(DisplayObjectPtr skin);
  const DisplayObjectPtr& upSkin() const { return up_; }
  const DisplayObjectPtr& downSkin() const { return down_; }

  const std::string& label() const { return labelField_->text(); }
  void setLabel(const std::string& text);
  void setLabelFormat(const text::TextFormat& f);
  const TextFieldPtr& labelField() const { return labelField_; }

  bool isEnabled() const { return enabled_; }
  void setEnabled(bool on);
  State state() const { return state_; }

 private:
  void onTouch(Event& e);
  void setState(State s);
  void layout();

  DisplayObjectPtr up_, down_;
  TextFieldPtr labelField_;
  bool enabled_ = true;
  State state_ = State::Up;
  int touchId_ = -1;
};

using ButtonPtr = std::shared_ptr<Button>;

}  // namespace platform::ui
