#pragma once
// The bottom HUD as the steps use it: each call does nothing while there is no HUD.
namespace modules::guide {

struct GuideHud {
  static void lock();
  static void unlock();
  // Takes the HUD's meridian hint away.
  static void removeLight();
  static bool locked();
};

}  // namespace modules::guide
