#pragma once
// The breakthrough list: a row for each hero that can break through (not the main hero, not a
// hero whose template allows no breakthrough), fighting heroes first, each with "突破", which
// opens the breakthrough page over the list. Rows are built once; pushes redraw them in place.
#include <memory>
#include <string>
#include <vector>

#include "core/MessageManager.h"
#include "core/View.h"
#include "modules/common/ButtomItem.h"
#include "modules/common/HeroListBox.h"
#include "platform/display/Event.h"
#include "platform/ui/LongList.h"
#include "platform/value/Value.h"

namespace modules::heroBreakList {

class HeroBreakListUI : public core::View {
 public:
  HeroBreakListUI();
  ~HeroBreakListUI() override;
  void destroy() override;

  // Sorts the list in place: fighting heroes first when fightingFirst, then `hero_id` as text.
  static void sortHeroes(const platform::Value& list, bool fightingFirst);
  // Whether a hero gets a row: not the main hero, and a template that allows a breakthrough.
  static bool canBreak(const platform::Value& hero);

  // Destroys the open child page, if any, and takes touches again.
  void closeChild();

  std::string _enterModName;
  const std::vector<std::shared_ptr<common::HeroListBox>>& rows() const { return rows_; }
  const std::shared_ptr<platform::ui::LongList>& list() const { return list_; }
  const common::ButtomItemPtr& closeButton() const { return closeBtn_; }

 private:
  void onRow(platform::Event& e);
  void onClose(platform::Event& e);
  void onHeroes(const platform::Args& args);
  void onPageClose(const platform::Args& args);

  std::vector<std::shared_ptr<common::HeroListBox>> rows_;
  std::shared_ptr<platform::ui::LongList> list_;
  common::ButtomItemPtr closeBtn_;
  core::MsgFunc onHeroes_, onPageClose_;
  bool destroyed_ = false;
};

}  // namespace modules::heroBreakList
