#pragma once
// The herald of the next feature: its background and word, and its hint as a toast on a tap.
// Taken off the stage it drops its listener and releases its contents for good.
#include <memory>
#include <string>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Event.h"

namespace modules::home {

class HeraldBox : public platform::Sprite {
 public:
  HeraldBox();
  void setData(int id, const std::string& heraldWord = "", const std::string& tips = "");
  const std::string& tips() const { return tips_; }
  bool shown() const { return numChildren() > 0; }
  bool released() const { return released_; }

 private:
  void onTouch(platform::Event& e);
  void onRemoved(platform::Event& e);
  std::string tips_;
  bool released_ = false;
};

}  // namespace modules::home
