#pragma once
// What of the tours is live, for the tests of the screens that start them: the display names of
// the live tours (the lottery tour, which has none, as "Guide30"), and their ending.
#include <string>
#include <vector>

#include "modules/guide/Guide07.h"
#include "modules/guide/Guide10.h"
#include "modules/guide/Guide16.h"
#include "modules/guide/Guide20Family.h"
#include "modules/guide/Guide28.h"
#include "modules/guide/Guide29.h"
#include "modules/guide/Guide30.h"

namespace testsupport {

inline std::vector<std::string> liveTours() {
  using namespace modules::guide;
  std::vector<std::string> out;
  if (Guide07::mySp) out.push_back(Guide07::mySp->name());
  if (Guide10::mySp) out.push_back(Guide10::mySp->name());
  if (Guide16::mySp) out.push_back(Guide16::mySp->name());
  for (const auto& [name, tour] : Guide20Family::held) out.push_back(name);
  if (Guide28::mySp) out.push_back(Guide28::mySp->name());
  if (Guide29::mySp) out.push_back(Guide29::mySp->name());
  if (Guide30::mySp) out.push_back("Guide30");
  return out;
}

inline void endTours() {
  using namespace modules::guide;
  if (auto t = Guide07::mySp) t->dispose();
  if (auto t = Guide10::mySp) t->distroy();
  if (auto t = Guide16::mySp) t->distroy();
  while (!Guide20Family::held.empty()) {
    auto t = Guide20Family::held.begin()->second;
    t->dispose();
    Guide20Family::held.erase(t->name());
  }
  if (auto t = Guide28::mySp) t->dispose();
  if (auto t = Guide29::mySp) t->dispose();
  if (auto t = Guide30::mySp) t->dispose();
}

}  // namespace testsupport
