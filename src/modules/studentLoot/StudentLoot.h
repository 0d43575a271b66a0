#pragma once
// The take-disciples page, tab "2" of the disciple host: players beaten before and those who took
// disciples from the player, each a battle away.
#include <memory>

#include "core/Module.h"
#include "core/ModuleName.h"
#include "modules/studentLoot/ui/StudentLootUI.h"

namespace modules::studentLoot {

class StudentLoot : public core::Module {
 public:
  static constexpr const char* NAME = core::ModuleName::STUDENT_LOOT;
  static void registerFactory();

  StudentLoot();
  void preResLoad(const platform::Value& args) override;
  void show() override;
  void hide() override;
  void destroy() override;
  std::shared_ptr<core::IView> screen() const override { return view_; }
  const std::shared_ptr<StudentLootUI>& view() const { return view_; }

 private:
  std::shared_ptr<StudentLootUI> view_;
};

}  // namespace modules::studentLoot
