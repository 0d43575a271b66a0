#pragma once
// The loading bar as the screens use it while a request is out: the module is reached through the
// registry, so a screen needs no include of the bar's own module.
#include <cstdint>

#include "core/ILoadingBar.h"

namespace modules::common {

// The bar's own interface, or null; `make` false finds it only when it already exists.
core::ILoadingBar* waitBar(bool make = true);
// Shows the bar (made when needed) or hides it; a hide never makes one just to hide it.
void loadingBar(bool on);
// The bar of a request whose answer replaces the screen: no spinner, no veil, and its own
// time-out when one is given.
void showQuietWaitBar(std::int32_t timeoutMs = 0);

}  // namespace modules::common
