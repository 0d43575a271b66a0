#pragma once
// The herald of the next feature: its background and word, and its hint as a toast on a tap.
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

 private:
  void onTouch(platform::Event& e);
  std::string tips_;
};

}  // namespace modules::home
