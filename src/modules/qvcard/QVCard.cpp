/*
 * Makes the card module show a QVCardUI, handing its arguments on.
 */
#include "modules/qvcard/QVCard.h"

#include "modules/qvcard/QVCardUI.h"

namespace modules::qvcard {

card::CardUIPtr QVCard::initUI(const platform::Value& args) { return std::make_shared<QVCardUI>(args); }

}  // namespace modules::qvcard
