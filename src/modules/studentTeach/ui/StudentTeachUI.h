#pragma once
// A master's disciples with the experience each has made him and the time the teaching still
// runs: "加速" buys an hour of it after a confirmation, "验收" takes it. Each action asks the
// list again; so does a running count that reaches 0.
#include "modules/common/DiscipleListView.h"
#include "modules/common/LockLayer.h"
#include "modules/common/PublicAlert.h"

namespace modules::studentTeach {

class StudentTeachUI : public common::DiscipleListView {
 public:
  StudentTeachUI();

  common::LockLayerPtr coverLayer;
  common::PublicAlertPtr alert;  // the speed-up confirmation while it is open

 private:
  void onRowButton(const common::HeroListBox& row, const std::string& sname) override;
  void teardown() override;
  void openConfirm();
  void addSpeed(platform::Event& e);
  void removeAlert(platform::Event& e);
  void closeConfirm();
  void addSpeedBack(const platform::Args& a);
  void getExpBack(const platform::Args& a);
};

}  // namespace modules::studentTeach
