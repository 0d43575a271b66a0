#pragma once
// The zooming confirmation "alertWin": a 500 x 430 frame with a message and OK (and Cancel for
// style All). It zooms in from 0.5 over five frames; an answer sends "alertResult" at once and
// zooms out over seven frames, after which the dialog destroys itself. Never reused.
#include <cstdint>
#include <memory>
#include <string>

#include "modules/common/Panel.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace modules::common {

class Alert : public platform::Sprite {
 public:
  static constexpr std::uint32_t OK = 1;
  static constexpr std::uint32_t CANCEL = 2;
  static constexpr std::uint32_t All = 3;
  static constexpr const char* NAME = "alertWin";

  // Made through create(): the dialog must be shared before it can be shown.
  static std::shared_ptr<Alert> create(platform::DisplayObjectContainer* parent = nullptr, int top = 0,
                                       std::uint32_t style = OK);
  // The class-wide show: an alert without parent, top 0, style OK (the name differs from the
  // member show, which C++ cannot overload with a static of the same arguments).
  static std::shared_ptr<Alert> showAlert(const std::string& content, const std::string& title = std::string());

  void show(const std::string& content, const std::string& title = std::string());
  // Back to the centre of the game area plus top.
  void resize();
  // Releases the pieces and leaves the alert layer or the parent.
  void destroy();

  PanelPtr frame;
  platform::ui::LabelPtr label;
  platform::ui::ButtonPtr okBtn, cancelBtn;
  std::uint32_t style() const { return style_; }
  int top() const { return top_; }
  bool zooming() const { return zoomingIn_ || zoomingOut_; }

  struct Token {};
  Alert(Token, platform::DisplayObjectContainer* parent, int top, std::uint32_t style);

 private:
  platform::ui::ButtonPtr makeButton(const std::string& caption, double x, double y);
  void answer(std::uint32_t result);
  void onOk(platform::Event&) { answer(OK); }
  void onCancel(platform::Event&) { answer(CANCEL); }
  void zoomInStep();
  void zoomOutStep();
  void stopFrames();

  std::weak_ptr<platform::DisplayObjectContainer> parent_;
  bool hasParent_;
  int top_;
  std::uint32_t style_;
  int zoomFrames_ = 0;
  bool zoomingIn_ = false, zoomingOut_ = false, destroyed_ = false;
};

using AlertPtr = std::shared_ptr<Alert>;

}  // namespace modules::common
