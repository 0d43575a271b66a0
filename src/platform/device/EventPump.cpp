/*
 * Drains SDL's event queue on each poll and hands the events to the loop, the native stage or the
 * stage's touch processor. The left mouse button acts as one finger: pointerDown_ is set by its
 * press, cleared by its release or by losing the foreground, and decides whether motion is a move
 * or a hover. Without a stage, pointer events are ignored, while keys, focus changes and quitting
 * still work.
 */
#include "platform/device/EventPump.h"

#include <SDL2/SDL.h>

#include "platform/display/Stage.h"
#include "platform/input/TouchProcessor.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Loop.h"
#include "platform/runtime/NativeStage.h"
#include "platform/runtime/PollRegistry.h"

namespace platform::device {

void EventPump::install(Renderer* renderer, Stage* stage) {
  renderer_ = renderer;
  stage_ = stage;
  // A repeated install swaps the renderer and stage but keeps the one poll step, so the pump is
  // not registered twice.
  if (!pollId_) pollId_ = PollRegistry::instance().add(&EventPump::pump);
}

void EventPump::uninstall() {
  if (pollId_) PollRegistry::instance().remove(pollId_);
  pollId_ = 0;
  renderer_ = nullptr;
  stage_ = nullptr;
}

void EventPump::pump() {
  SDL_Event e;
  auto& native = NativeStage::instance();
  auto design = [](int x, int y) {
    // Without a renderer, window coordinates are used as they are.
    return renderer_ ? renderer_->outputToDesign(x, y) : Point{double(x), double(y)};
  };
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        Loop::instance().quit();
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
          // The button's release may not arrive once the window has lost the foreground, so
          // running touches are cancelled here; with pointerDown_ false, a late release is
          // ignored.
          if (stage_) stage_->touches().cancelAll();
          pointerDown_ = false;
          native.setActive(false);
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_RESTORED) {
          native.setActive(true);
        }
        break;
      case SDL_KEYDOWN: {
        KeyEvent k{static_cast<int>(e.key.keysym.sym)};
        native.dispatchKeyDown(k);
        break;
      }
      case SDL_KEYUP: {
        KeyEvent k{static_cast<int>(e.key.keysym.sym)};
        native.dispatchKeyUp(k);
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
        if (stage_ && e.button.button == SDL_BUTTON_LEFT) {
          const Point p = design(e.button.x, e.button.y);
          pointerDown_ = true;
          stage_->touches().began(p.x, p.y);
        }
        break;
      case SDL_MOUSEMOTION:
        if (stage_) {
          const Point p = design(e.motion.x, e.motion.y);
          if (pointerDown_)
            stage_->touches().moved(p.x, p.y);
          else
            stage_->touches().hover(p.x, p.y);
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (stage_ && e.button.button == SDL_BUTTON_LEFT && pointerDown_) {
          const Point p = design(e.button.x, e.button.y);
          pointerDown_ = false;
          stage_->touches().ended(p.x, p.y);
        }
        break;
      default:
        break;
    }
  }
}

}  // namespace platform::device
