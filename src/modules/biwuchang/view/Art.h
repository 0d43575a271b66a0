#pragma once
// Texture lookups of the arena's screens (the arena store first, then the shared store) and the
// small services its pages share: requests, the wait bar, toasts, the player view.
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "modules/common/InfoBox.h"
#include "platform/display/Image.h"
#include "platform/texture/Texture.h"
#include "platform/value/Value.h"

namespace modules::biwuchang {

platform::TexturePtr arenaTex(const std::string& name);
// An image of that texture at (x, y), named after it; null when neither store has it.
platform::ImagePtr arenaImage(const std::string& name, double x = 0, double y = 0);
// Sends {mod 4, act} with extra members.
void sendArena(int act, std::initializer_list<std::pair<std::string, platform::Value>> extra = {});
// The bar of a request whose answer replaces the screen: 5000 ms, no spinner, no veil.
void showWaitBar();
void toast(const std::string& text);
// The list of a reply, or undefined (traced) when `data.list` is not a list.
platform::Value replyList(const platform::Value& reply, const char* what);

// A page's one item panel for packs: made on first use under that name, filled with the item's
// row, centred in the design space on the alert layer with its veil; its "关闭" takes it off.
void showPackPanel(std::shared_ptr<common::InfoBox>& panel, const std::string& name, const platform::Value& itemRow);
void disposePackPanel(std::shared_ptr<common::InfoBox>& panel);

// "other.Other" over the arena: opened from a list, destroyed on "other_close" (close) and by
// a holder disposed while it is shown (closeShown).
void openOther(const platform::Value& args);
void closeOther();
void closeShownOther();

}  // namespace modules::biwuchang
