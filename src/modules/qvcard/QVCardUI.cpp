/*
 * Hands the inherited touch handling the store's payment as a callback, with the card's pid sent
 * twice.
 */
#include "modules/qvcard/QVCardUI.h"

#include "shell/PlatformOrca.h"

namespace modules::qvcard {

void QVCardUI::onTouch(platform::Event& e) {
  handleTouch(e, [](const com::CardRow& card) { shell::PlatformOrca::getInstance().pay(card.price, card.pid, card.pid); });
}

}  // namespace modules::qvcard
