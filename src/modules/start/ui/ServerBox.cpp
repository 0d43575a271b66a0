/*
 * Keeps a server record together with the label showing its name, so that a tap can hand over the
 * whole record. The tap handler reads _serverData when it fires, so after reset a tap sends the
 * new record.
 */
#include "modules/start/ui/ServerBox.h"

#include "modules/start/ui/StartWidgets.h"
#include "platform/display/Event.h"
#include "platform/display/TouchEvent.h"

namespace modules::start {

ServerBox::ServerBox(const platform::Value& serverData, bool needBg) {
  if (needBg) {
    _bg = imageButton("serverBoxBg", "serverBoxBg", ROW_W / 2, ROW_H / 2, ROW_W, ROW_H, false);
    addChild(_bg);
    _bg->addEventListener(platform::TouchEvent::TOUCH,
                          platform::EventListener::bound(this, "select", [this](platform::Event& e) {
                            const auto* te = platform::TouchEvent::cast(e);
                            if (te && te->getTouch(_bg.get(), platform::TouchPhase::Ended))
                              dispatchEventWith(SELECT, true, _serverData);
                          }));
    _nameTxt = label(0, 14, 25, "", "center", ROW_W);
  } else {
    _nameTxt = label(0, 0, 25, "", "left", 200);
  }
  addChild(_nameTxt);
  reset(serverData);
}

void ServerBox::reset(const platform::Value& serverData) {
  _serverData = serverData;
  // A record without a name, such as the default Value() a box may be built with before a list is
  // there, shows an empty text.
  _nameTxt->setText(serverData["server_name"].isNullish() ? "" : serverData["server_name"].toText());
}

}  // namespace modules::start
