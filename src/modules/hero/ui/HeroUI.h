#pragma once
// The hero page frame: the page background and the resource bar, under which one page module runs
// at a time (the role page or the formation page). Pages swap on "child_mod_change_page"; the
// frame announces "change_page" to its module, which enters the page.
#include <memory>
#include <string>

#include "core/View.h"
#include "modules/common/CommonBg.h"
#include "modules/common/TopProBox.h"
#include "platform/value/Value.h"

namespace modules::hero {

class HeroUI : public core::View {
 public:
  static constexpr const char* CHANGE_PAGE = "change_page";
  HeroUI();
  void destroy() override;

  std::string _enterModName, _nextModName;
  std::shared_ptr<common::CommonBg> _bg;
  std::shared_ptr<common::TopProBox> _topProBox;

 private:
  void onAdded(platform::Event&);
  void onRoleChange(const platform::Args&);
  void onChangePage(const platform::Args& a);
};

}  // namespace modules::hero
