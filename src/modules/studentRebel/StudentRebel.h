#pragma once
// The rebellion page, tab "6" of a disciple: the master, the bond's time left, anger and the
// bonuses it buys, and the battle against the master.
#include <memory>

#include "core/Module.h"
#include "core/ModuleName.h"
#include "modules/studentRebel/ui/StudentRebelUI.h"

namespace modules::studentRebel {

class StudentRebel : public core::Module {
 public:
  static constexpr const char* NAME = core::ModuleName::STUDENT_REBEL;
  static void registerFactory();

  StudentRebel();
  void preResLoad(const platform::Value& args) override;
  void show() override;
  void hide() override;
  void destroy() override;
  std::shared_ptr<core::IView> screen() const override { return view_; }
  const std::shared_ptr<StudentRebelUI>& view() const { return view_; }

 private:
  std::shared_ptr<StudentRebelUI> view_;
};

}  // namespace modules::studentRebel
