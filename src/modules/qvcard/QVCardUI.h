#pragma once
// The card screen of the store edition: the platform payment is the store's.
#include "modules/card/CardUI.h"

namespace modules::qvcard {

class QVCardUI : public card::CardUI {
 public:
  using card::CardUI::CardUI;

 protected:
  void onTouch(platform::Event& e) override;
};

}  // namespace modules::qvcard
