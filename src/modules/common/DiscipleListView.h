#pragma once
// What the teaching, interaction and graduation pages share: the list of the "06078" reply as
// rows stacked from the top of the page, a countdown per row on the one-second tick, the other
// player's view opened from a head, and the re-ask when a running count reaches 0 (the pages that
// want it). Each page adds its buttons and the replies to them.
#include <cstdint>
#include <string>
#include <vector>

#include "core/MessageManager.h"
#include "core/View.h"
#include "modules/common/ElapsedSeconds.h"
#include "modules/common/ExpEstimate.h"
#include "modules/common/GameText.h"
#include "modules/common/HeroListBox.h"
#include "platform/display/Event.h"
#include "platform/value/Value.h"

namespace modules::common {

class DiscipleListView : public core::View {
 public:
  static constexpr double LIST_Y = 217;

  struct Options {
    int rowType;
    const char* timeField;  // the seconds each row counts down
    bool withExp;           // an experience estimate beside the count
    bool reAsk;             // ask the list again when a running count reaches 0
  };

  void destroy() override;

  // Rows in reply order, with their texts and counts (parallel arrays).
  std::vector<std::shared_ptr<HeroListBox>> rows;
  std::vector<GameTextPtr> expTexts, timeTexts;
  std::vector<ExpEstimate> estimates;
  ElapsedSeconds _activeTime;
  std::string _userId;
  std::string _enterModName;
  bool reAskArmed() const { return reAsk_; }
  platform::SpritePtr listLayer;

 protected:
  explicit DiscipleListView(Options options);
  // Sends {mod 6, act 78}.
  static void askList();
  static void send(const platform::Value& request);
  // A touch that ended on a row's button: its sname, or "" for a button without one.
  virtual void onRowButton(const HeroListBox& row, const std::string& sname) = 0;
  // Called once from destroy, before the base lets go.
  virtual void teardown() {}
  bool destroyed() const { return destroyed_; }

 private:
  void onAdded(platform::Event& e);
  void learnInfoBack(const platform::Args& a);
  void childModClose(const platform::Args& a);
  void closeOther();
  void onTouch(platform::Event& e);
  void onChange();

  Options options_;
  bool reAsk_ = false;
  bool asked_ = false;
  bool destroyed_ = false;
};

}  // namespace modules::common
