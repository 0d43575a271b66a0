/*
 * Lays out the panel once, with the text wrapped at 480 (W less 20 on each side), and leaves the
 * OK button's touches to the owner.
 */
#include "modules/start/ui/MessagePanel.h"

#include "modules/start/ui/StartWidgets.h"

namespace modules::start {

MessagePanel::MessagePanel(const std::string& text, const std::string& okName) {
  setName("messagePanel");
  addChild(picture("errorBg", W, H));
  _txt = label(20, 60, 30, text.empty() ? FAILURE : text, "center", W - 40);
  _txt->setWordWrap(true);
  addChild(_txt);
  _ok = imageButton("okBtn", okName, W / 2, H - 60, 160, 64);
  addChild(_ok);
}

}  // namespace modules::start
