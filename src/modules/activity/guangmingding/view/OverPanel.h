#pragma once
// What the two result panels share: the panel picture "OverPanel", loaded into the event's store on
// first need behind the loading bar, and the OK button "确定".
#include <functional>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/ui/Button.h"

namespace modules::activity::guangmingding {

// True when the picture is in the store. Otherwise loads it behind the loading bar and calls `then`
// once the load ended (the picture may still be missing then, when the file was not there); a store
// busy with another load is asked again a moment later. `life` guards the call.
bool needOverPanel(const platform::LifeToken& life, std::function<void()> then);
platform::ui::ButtonPtr okButton(double x, double y);
// The value in the figures' colour, escaped.
std::string figure(const platform::Value& v);

}  // namespace modules::activity::guangmingding
