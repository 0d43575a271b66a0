#pragma once
// The countdown between two waves: a band with 3, 2, 1 on the shared one-second timer, then the
// request for the next wave ("30208"). Its tick lives only as long as the countdown runs.
#include <memory>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"

namespace modules::fight {

class NextFightUI : public platform::Sprite {
 public:
  NextFightUI();
  ~NextFightUI() override;
  void start();
  // Unregisters the tick if it still runs; nothing is sent.
  void stop();
  bool running() const { return running_; }
  int countDown() const { return _countDown; }
  const platform::ImagePtr& band() const { return _bg; }
  const platform::ImagePtr& digit() const { return _num; }

 private:
  void onTick();
  void showDigit(int n);
  platform::ImagePtr _bg, _num;
  int _countDown = 0;
  bool running_ = false;
};

using NextFightUIPtr = std::shared_ptr<NextFightUI>;

}  // namespace modules::fight
