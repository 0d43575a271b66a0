/*
 * Turns the visit record into fixed arrays and bounded numbers: a missing token count reads "0",
 * and phase is held to 0 to 2 so that it can index three-element arrays.
 */
#include "modules/getToken/VisitRecord.h"

#include <algorithm>

#include "modules/heroTemple/TempleKit.h"

namespace modules::getToken {

VisitRecord VisitRecord::from(const platform::Value& v) {
  VisitRecord r;
  for (int n = 1; n <= 3; ++n) {
    r.heroIds[n - 1] = v["hero_id" + std::to_string(n)];
    r.tokenNumbers[n - 1] = v["token_number" + std::to_string(n)].isNullish() ? "0" : v["token_number" + std::to_string(n)].toText();
  }
  r.token = heroTemple::TempleKit::tokenNumber(v["item_id"]);
  r.phase = std::clamp(v["phase"].toInt(), 0, 2);
  return r;
}

}  // namespace modules::getToken
