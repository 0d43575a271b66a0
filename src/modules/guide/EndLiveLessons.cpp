/*
 * Works through the lessons' static members: one function ends whatever mySp still holds, the
 * other zeroes step and touches no instance.
 */
#include "modules/guide/EndLiveLessons.h"

#include "modules/guide/GuideSteps.h"

namespace modules::guide {

void endLiveLessons() {
  // The copy in g keeps the lesson alive while guideOver resets mySp.
  if (auto g = Guide04::mySp) g->guideOver();
  if (auto g = Guide05::mySp) g->guideOver();
  if (auto g = Guide06::mySp) g->guideOver();
  if (auto g = Guide17::mySp) g->guideOver();
  if (auto g = Guide10::mySp) g->distroy();
  if (auto g = Guide16::mySp) g->distroy();
}

void resetLessonSteps() {
  Guide04::step = 0;
  Guide05::step = 0;
  Guide06::step = 0;
  Guide10::step = 0;
  Guide16::step = 0;
  Guide17::step = 0;
}

}  // namespace modules::guide
