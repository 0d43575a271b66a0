#pragma once
// The sweep confirmation and the stamina purchase offer, shared by the node map, the difficulty
// choice, the floor grid and the wine contest.
#include <functional>
#include <string>

namespace modules::fuben {

class StaminaOffer {
 public:
  // A normal node's sweep; a hard one costs this per floor of the hard twin.
  static constexpr int SWEEP_TILI = 24;
  static constexpr const char* BUY_NAME = "buyTl";

  // OK/Cancel with the text; OK with at least `need` stamina sends {4, 49, node_id} and calls sent,
  // with less the purchase offer under the name "buyTl".
  static void confirmSweep(const std::string& text, int need, int nodeId, std::function<void()> sent = {});
  // The result of a sweep confirmation.
  static void onConfirm(int need, int nodeId, const std::function<void()>& sent);
  // The purchase offer: "您的体力不足" without a price left, else the priced question under the
  // given name (empty: the alerts' common name).
  static void offer(const std::string& alertName = BUY_NAME);
  // OK of the purchase question: the price looked up again; "元宝不足" or {4, 28}.
  static void onConfirmBuyTL();
  // The price of the next purchase ("err" when none is left).
  static std::string price();
};

}  // namespace modules::fuben
