#pragma once
// The hall-of-fame tour (Guide10) and the recruitment tour (Guide16): through a hero visit, its
// token draw and the recruitment of a hero with the tokens won. Guide10 starts on the home
// screen's hero temple building; Guide16 on the visit page, which the showcase opens itself.
#include <memory>

#include "modules/guide/TourBase.h"

namespace modules::guide {

class RecruitTour : public TourBase {
 public:
  // Ends the tour; the data is not read.
  void distroy(const platform::Value& data = platform::Value());
  const platform::QuadPtr& q1() const { return walls_[0]; }
  const platform::QuadPtr& q2() const { return walls_[1]; }
  const platform::QuadPtr& q3() const { return walls_[2]; }

 protected:
  RecruitTour(int& step, bool withHome);
  // The temple picture, on the first "mod_show" after the switch to the temple.
  void stepOne();
  void onQuadTap() override;
  void onEnd() override;
  virtual void forget() = 0;

 private:
  void watchVisit();
  void onVisitClosed();
  void onDraw(const platform::Value& reply);
  void stepFour();
  int& step_;
  bool withHome_;
};

class Guide10 : public RecruitTour {
 public:
  // Registers as mySp and stands on the alert layer over a transparent veil.
  static std::shared_ptr<Guide10> create();
  // The home picture.
  void stepOneOne();
  // The bare tour with its pieces, on no layer and heard by nothing (the watcher's tests).
  Guide10();
  static inline std::shared_ptr<Guide10> mySp;
  static inline int step = 0;

 protected:
  void forget() override;
};

}  // namespace modules::guide
