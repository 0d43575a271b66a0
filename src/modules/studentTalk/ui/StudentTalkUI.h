#pragma once
// Interaction between a master and each disciple, or a disciple and his master, once per
// server-set cooldown. The cooldowns are only counted down; the buttons always send and the
// server decides.
#include "modules/common/DiscipleListView.h"

namespace modules::studentTalk {

class StudentTalkUI : public common::DiscipleListView {
 public:
  // Only user_status of the identity is read: 3 (a master) gets the master's rows.
  explicit StudentTalkUI(const platform::Value& identity);

 private:
  void onRowButton(const common::HeroListBox& row, const std::string& sname) override;
  void teardown() override;
  void talkBack(const platform::Args& a);
};

}  // namespace modules::studentTalk
