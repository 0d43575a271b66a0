#pragma once
// The fixed product catalogue (five gold packs and the two cards) and the default edition's
// purchase hooks. The hooks buy nothing: the server reports every payment with "07080" and
// credits through the role record. An edition that sells through a store of its own plugs its
// calls in with setHooks.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "platform/display/DisplayObject.h"

namespace com {

struct PackRow {
  const char* pid;  // the store's product name; it does not follow the price
  int id;
  double price;  // yuan
  int getGold;   // ten gold a yuan plus `extra` percent, rounded down
  int ico;
  int extra;  // bonus percent, 0 for none
};

struct CardRow {
  const char* pid;
  int id;
  double price;
};

class DoRecharge {
 public:
  DoRecharge() = delete;

  static constexpr std::array<PackRow, 5> ITEM_CONFIG{{{"gems6", 1, 6, 60, 1, 0},
                                                       {"gems35", 2, 30, 300, 1, 0},
                                                       {"gems150", 3, 128, 1382, 2, 8},
                                                       {"gems400", 4, 328, 3608, 3, 10},
                                                       {"gems800", 5, 648, 7257, 3, 12}}};
  static constexpr std::array<CardRow, 2> CARD_CONFIG{{{"gems_w", 1, 6}, {"gems_m", 2, 30}}};

  // Keeps the calling screen and asks for the product list.
  static void Init(const platform::DisplayObjectPtr& ui);
  static void getProducts();
  static void buyProduct(const std::string& pid);
  static void buyFinish();

  // The screen given to the last Init (none once it is gone).
  static platform::DisplayObjectPtr screen() { return ui_.lock(); }

  struct Hooks {
    std::function<void()> getProducts;
    std::function<void(const std::string& pid)> buyProduct;
    std::function<void()> buyFinish;
  };
  // Replaces the edition's calls; an empty member does nothing.
  static void setHooks(Hooks hooks) { hooks_ = std::move(hooks); }

 private:
  static inline std::weak_ptr<platform::DisplayObject> ui_;
  static inline Hooks hooks_;
};

}  // namespace com
