#pragma once
// The client of the background resource preloader: "add", "pause", "resume" and "clear",
// each sent once over the local channel and never answered. Pause and resume are sent only
// on a change of state, so repeats never go out twice in a row.
#include <string>

namespace core {

class BGLoadingManager {
 public:
  static BGLoadingManager& getInstance();

  void add(const std::string& path, int priority = 1);
  void pause();
  void resume();
  void clear();
  bool isRunning() const { return _isRunning; }
  // Back to running without sending anything (a fresh run; tests).
  void reset() { _isRunning = true; }

 private:
  BGLoadingManager() = default;
  bool _isRunning = true;
};

}  // namespace core
