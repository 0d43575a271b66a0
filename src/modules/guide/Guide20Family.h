#pragma once
// The feature tours of the two-picture shape (Guide20 to Guide26): a home picture over the
// feature's building whose click quad opens the feature, then a tip on the feature's screen until
// the feature says it was used or closed. One class; each member is a row of values.
#include <map>
#include <memory>
#include <string>

#include "modules/guide/TourBase.h"

namespace modules::guide {

class Guide20Family : public TourBase {
 public:
  enum class Layer { Alert, GlobalEffect, Window, Scene };
  enum class Kind { Plain, Comprehension, Gem, Tasks };
  struct Tip {
    const char* text;
    const char* direction;
    double x, y;
    double arrowX = TourBase::KEEP_ARROW, arrowY = 0;
  };
  struct Member {
    int guide;      // 20 .. 26
    int showcase;   // new_scene of the unlock showcase that starts it
    const char* name;
    double quadW, quadH;
    double ringX, ringY;
    Tip homeTip;
    double quadX, quadY;
    const char* opens;
    Tip second, secondToo, third;  // secondToo and third have a null text when unused
    Layer layer;
    const char* endsOn;             // the feature-closed signal, or null
    Kind kind;
  };
  // The members by their number (20 .. 26); null for any other.
  static const Member* member(int guide);
  static const Member* byShowcase(int showcase);

  // Puts the tour on the alert layer over a transparent veil; null when the layer refused it.
  static std::shared_ptr<Guide20Family> create(int guide);
  void stepOne();
  const Member& row() const { return *row_; }
  // The live tours by display name, from creation to end.
  static inline std::map<std::string, std::shared_ptr<Guide20Family>> held;

 protected:
  explicit Guide20Family(const Member& m);
  void onQuadTap() override;
  void onEnd() override;

 private:
  void stepTwo();
  void stepThree();
  const Member* row_;
};

}  // namespace modules::guide
