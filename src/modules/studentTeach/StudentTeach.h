#pragma once
// The teaching page of a master: his disciples, the experience each has made him and the speed-up.
#include <memory>

#include "core/Module.h"
#include "core/ModuleName.h"
#include "modules/studentTeach/ui/StudentTeachUI.h"
#include "platform/assets/AssetManager.h"

namespace modules::studentTeach {

class StudentTeach : public core::Module {
 public:
  static constexpr const char* NAME = core::ModuleName::STUDENT_TEACH;
  static platform::assets::AssetManager& assetManager();
  static void registerFactory();

  StudentTeach();
  void preResLoad(const platform::Value& args) override;
  void show() override;
  void hide() override;
  void destroy() override;
  std::shared_ptr<core::IView> screen() const override { return view_; }
  const std::shared_ptr<StudentTeachUI>& view() const { return view_; }

 private:
  platform::Value arg_;
  std::shared_ptr<StudentTeachUI> view_;
};

}  // namespace modules::studentTeach
