#include "modules/start/ui/ServerBox.h"

#include "modules/start/ui/StartWidgets.h"
#include "platform/display/Event.h"

namespace modules::start {

ServerBox::ServerBox(const platform::Value& serverData, bool needBg) {
  if (needBg) {
    _bg = imageButton("serverBoxBg", "serverBoxBg", ROW_W / 2, ROW_H / 2, ROW_W, ROW_H);
    addChild(_bg);
    _bg->addEventListener(platform::Event::TRIGGERED,
                          platform::EventListener::bound(this, "select", [this](platform::Event&) {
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
  _nameTxt->setText(serverData["server_name"].isNullish() ? "" : serverData["server_name"].toText());
}

}  // namespace modules::start
