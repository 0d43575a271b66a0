#pragma once
// The SDL event pump, run as a poll step of every loop pass: mouse and fingers become touches at
// design coordinates (through the renderer's viewport), keys and window changes go to the
// NativeStage, and a quit request ends the loop.
#include <SDL2/SDL.h>

#include "platform/display/Geom.h"
#include "platform/runtime/PollRegistry.h"

namespace platform {

class Stage;
class Renderer;

class SdlInput {
 public:
  // Registers the poll step; the destructor removes it.
  SdlInput(Stage& stage, Renderer& renderer);
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  // Handles every pending SDL event.
  void pump();
  void handle(const SDL_Event& e);

  // Touch ids of fingers start here; the mouse is touch 0.
  static constexpr int kFingerBase = 1;

 private:
  Point toDesign(double windowX, double windowY) const;
  Point fingerToDesign(float nx, float ny) const;

  Stage& stage_;
  Renderer& renderer_;
  PollRegistry::Id pollId_ = 0;
  bool mouseDown_ = false;
};

}  // namespace platform
