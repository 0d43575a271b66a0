/*
 * Ends the guides that are live, four through guideOver() and two through distroy(); one whose
 * mySp is null is skipped.
 */
#include "modules/guide/EndLiveLessons.h"

#include "modules/guide/GuideSteps.h"

namespace modules::guide {

void endLiveLessons() {
  if (auto g = Guide04::mySp) g->guideOver();
  if (auto g = Guide05::mySp) g->guideOver();
  if (auto g = Guide06::mySp) g->guideOver();
  if (auto g = Guide17::mySp) g->guideOver();
  if (auto g = Guide10::mySp) g->distroy();
  if (auto g = Guide16::mySp) g->distroy();
}

}  // namespace modules::guide
