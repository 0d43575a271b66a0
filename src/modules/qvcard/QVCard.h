#pragma once
// The store edition's card module ("qvcard.QVCard"): the card module with the store's payment,
// on the pictures of the group of "card.Card".
#include "modules/card/Card.h"

namespace modules::qvcard {

class QVCard : public card::Card {
 public:
  static constexpr const char* NAME = "qvcard.QVCard";
  QVCard() : card::Card(NAME) {}

 protected:
  card::CardUIPtr initUI(const platform::Value& args) override;
};

}  // namespace modules::qvcard
