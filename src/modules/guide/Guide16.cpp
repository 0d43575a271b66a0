/*
 * Starts the recruitment tour at the temple picture: create ends an earlier tour, registers the
 * new one, then waits for the next shown screen.
 */
#include "modules/guide/Guide16.h"

#include "modules/guide/GuideNames.h"

namespace modules::guide {

Guide16::Guide16() : RecruitTour(step, false) { setName(names::GUIDE16); }

std::shared_ptr<Guide16> Guide16::create() {
  if (auto old = mySp) old->distroy();
  auto tour = std::shared_ptr<Guide16>(new Guide16());
  mySp = tour;
  tour->waitShow([t = tour.get()] { t->stepOne(); });
  return tour;
}

void Guide16::forget() {
  if (mySp.get() == this) mySp.reset();
}

}  // namespace modules::guide
