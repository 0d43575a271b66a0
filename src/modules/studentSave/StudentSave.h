#pragma once
// The rescue page, tab "3" of the disciple host: friends the player can free by a battle.
#include <memory>

#include "core/Module.h"
#include "core/ModuleName.h"
#include "modules/studentSave/ui/StudentSaveUI.h"

namespace modules::studentSave {

class StudentSave : public core::Module {
 public:
  static constexpr const char* NAME = core::ModuleName::STUDENT_SAVE;
  static void registerFactory();

  StudentSave();
  void preResLoad(const platform::Value& args) override;
  void show() override;
  void hide() override;
  void destroy() override;
  std::shared_ptr<core::IView> screen() const override { return view_; }
  const std::shared_ptr<StudentSaveUI>& view() const { return view_; }

 private:
  std::shared_ptr<StudentSaveUI> view_;
};

}  // namespace modules::studentSave
