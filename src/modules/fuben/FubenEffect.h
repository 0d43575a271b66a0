#pragma once
// The floor's pickups flying to their counters and the looping attention effects. Every effect
// builds its own display objects in the container it is given and runs one tween per object,
// bound to that object's life: an object disposed with its container mid-flight ends its tween
// without another call. The looping ones end only when the caller removes the target's tweens.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/value/Value.h"

namespace modules::fuben {

class FubenEffect {
 public:
  // Points the pickups fly to, in the design space.
  static constexpr double SILVER_X = 70, SILVER_Y = 116, BOX_X = 188, BOX_Y = 116, TILI_X = 320, TILI_Y = 840;

  struct Offset {
    double x, y;
  };
  // The per-style tables; a style they do not know reads style "1".
  enum class Table { Exp, SilverStart, SilverLabel, BoxStart, TiliStart, TiliPulse };
  static Offset offset(Table table, const std::string& style);

  // Only getInstance() makes it; any other construction throws "请用 getInstance() 取实例".
  static FubenEffect& getInstance();
  FubenEffect();

  using Container = std::shared_ptr<platform::DisplayObjectContainer>;
  using Object = platform::DisplayObjectPtr;

  void playExp(const Container& container, double x, double y, const platform::Value& value);
  void openGridEct(const Container& container, double x, double y);
  void silverFly(const Container& container, const Object& cell, const platform::Value& value);
  void playSilver(const Container& container, const platform::Value& value);
  // item: a record with the base_item id under "id".
  void boxFly(const Container& container, const Object& cell, const platform::Value& item);
  void tiliJump(const Container& container, const Object& image);
  void tiliFly(const Container& container, const Object& cell, const platform::Value& value);
  void perfectBoxJump(const Container& container, const Object& target);
  void wineAlpha(const Container& container, const Object& image);
  void unknownJump(const Container& container, const Object& image);

 private:
  static std::string style();
};

}  // namespace modules::fuben
