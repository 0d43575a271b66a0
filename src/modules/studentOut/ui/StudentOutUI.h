#pragma once
// A master's disciples with the time each still has to serve; "出师" releases one at once. The
// list is asked again after each release and when a running count reaches 0.
#include "modules/common/DiscipleListView.h"

namespace modules::studentOut {

class StudentOutUI : public common::DiscipleListView {
 public:
  StudentOutUI();

 private:
  void onRowButton(const common::HeroListBox& row, const std::string& sname) override;
  void teardown() override;
  void outBack(const platform::Args& a);
};

}  // namespace modules::studentOut
