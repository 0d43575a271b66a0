/*
 * Feeds SDL's event queue into the stage. The constructor hooks pump() into the loop's poll steps,
 * pump() drains the queue through handle(), and handle() sorts events by type. Pointer positions
 * are converted to design coordinates before they reach the stage's TouchProcessor, while keys,
 * activation and size changes go to NativeStage. mouseDown_ decides whether mouse motion counts as
 * a drag or a hover.
 */
#include "platform/input/SdlInput.h"

#include "platform/display/Stage.h"
#include "platform/input/TouchProcessor.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Loop.h"
#include "platform/runtime/NativeStage.h"

namespace platform {

SdlInput::SdlInput(Stage& stage, Renderer& renderer) : stage_(stage), renderer_(renderer) {
  pollId_ = PollRegistry::instance().add([this] { pump(); });
}

// The poll step captured this, so it has to go before the object does.
SdlInput::~SdlInput() { PollRegistry::instance().remove(pollId_); }

void SdlInput::pump() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e);
}

Point SdlInput::toDesign(double wx, double wy) const {
  // Window coordinates differ from output pixels on high-density screens.
  int ww = 0, wh = 0;
  if (renderer_.window()) SDL_GetWindowSize(renderer_.window(), &ww, &wh);
  // With a window 800 units wide and an output of 1600 pixels, sx is 2 and wx 100 becomes pixel
  // 200. Without a window or with a zero size the scale stays 1, which avoids a division by zero.
  const double sx = ww > 0 ? double(renderer_.outputWidth()) / ww : 1.0;
  const double sy = wh > 0 ? double(renderer_.outputHeight()) / wh : 1.0;
  return renderer_.outputToDesign(wx * sx, wy * sy);
}

// SDL gives finger positions as fractions of the window, so 0.5 on a 1600 pixel output is pixel
// 800 and no window size is needed.
Point SdlInput::fingerToDesign(float nx, float ny) const {
  return renderer_.outputToDesign(double(nx) * renderer_.outputWidth(), double(ny) * renderer_.outputHeight());
}

void SdlInput::handle(const SDL_Event& e) {
  TouchProcessor& tp = stage_.touches();
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      // SDL can also report a finger as a simulated mouse; skipping that one keeps a finger from
      // counting as two touches.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      mouseDown_ = true;
      {
        const Point p = toDesign(e.button.x, e.button.y);
        tp.began(p.x, p.y, 0);
      }
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      {
        const Point p = toDesign(e.motion.x, e.motion.y);
        if (mouseDown_) {
          tp.moved(p.x, p.y, 0);
        } else {
          tp.hover(p.x, p.y);
        }
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      mouseDown_ = false;
      {
        const Point p = toDesign(e.button.x, e.button.y);
        tp.ended(p.x, p.y, 0);
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const Point p = fingerToDesign(e.tfinger.x, e.tfinger.y);
      // Masked to 0..65535 and shifted by kFingerBase, so finger 0 becomes touch 1 and never meets
      // the mouse's touch 0.
      const int id = kFingerBase + static_cast<int>(e.tfinger.fingerId & 0xFFFF);
      if (e.type == SDL_FINGERDOWN) tp.began(p.x, p.y, id);
      if (e.type == SDL_FINGERMOTION) tp.moved(p.x, p.y, id);
      if (e.type == SDL_FINGERUP) tp.ended(p.x, p.y, id);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      KeyEvent k;
      // The Android back key arrives as Escape, as on the desktop.
      k.keyCode = e.key.keysym.sym == SDLK_AC_BACK ? SDLK_ESCAPE : e.key.keysym.sym;
      if (e.type == SDL_KEYDOWN) {
        NativeStage::instance().dispatchKeyDown(k);
      } else {
        NativeStage::instance().dispatchKeyUp(k);
      }
      break;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
        // Touches end before the stage goes inactive, since their release may never reach a
        // minimised window.
        tp.cancelAll();
        NativeStage::instance().setActive(false);
      } else if (e.window.event == SDL_WINDOWEVENT_RESTORED) {
        NativeStage::instance().setActive(true);
      } else if (e.window.event == SDL_WINDOWEVENT_LEAVE) {
        tp.hoverOut();
      } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        // The size handed on is in output pixels, not the window units of the event.
        NativeStage::instance().setFullScreenSize(renderer_.outputWidth(), renderer_.outputHeight());
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      tp.cancelAll();
      NativeStage::instance().setActive(false);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      NativeStage::instance().setActive(true);
      break;
    case SDL_QUIT:
      Loop::instance().quit();
      break;
    default:
      break;
  }
}

}  // namespace platform
