#pragma once
// Small services the temple's pages share: requests, the loading bar, the role's token counts
// and the token number of an item id.
#include <string>

#include "platform/value/Value.h"

namespace modules::heroTemple {

struct TempleKit {
  // The loading bar's give-up for a request answered under its own reply id.
  static constexpr int REPLY_WAIT_MS = 5000;
  // TOKEN_ID: the index is the token number.
  static constexpr int TOKEN_ID[4] = {0, 239, 240, 241};

  static void send(const platform::Value& request);
  // Shows the loading bar; a positive time-out hides it after that many milliseconds.
  static void showBar(int timeoutMs = 0);
  static void hideBar();
  static void toast(const std::string& text);
  static platform::Value role();
  // 1 to 3 for the token items 239 to 241; 0 for anything else.
  static int tokenNumber(const platform::Value& itemId);
  // The role's count of token k (0 for k outside 1 to 3).
  static int tokenCount(int k);
};

}  // namespace modules::heroTemple
