#pragma once
// The disciple status page, tab "1" of the disciple host. Its end is the signal the disciple
// tour waits for.
#include <memory>

#include "core/Module.h"
#include "core/ModuleName.h"
#include "modules/studentStatus/ui/StudentStatusUI.h"

namespace modules::studentStatus {

class StudentStatus : public core::Module {
 public:
  static constexpr const char* NAME = core::ModuleName::STUDENT_STATUS;
  static void registerFactory();

  StudentStatus();
  void preResLoad(const platform::Value& args) override;
  void show() override;
  void hide() override;
  void destroy() override;
  std::shared_ptr<core::IView> screen() const override { return view_; }
  const std::shared_ptr<StudentStatusUI>& view() const { return view_; }

 private:
  std::shared_ptr<StudentStatusUI> view_;
};

}  // namespace modules::studentStatus
