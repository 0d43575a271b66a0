#pragma once
// The graduation page of a master: his disciples, each with the time left to serve and a release.
#include <memory>

#include "core/Module.h"
#include "core/ModuleName.h"
#include "modules/studentOut/ui/StudentOutUI.h"
#include "platform/assets/AssetManager.h"

namespace modules::studentOut {

class StudentOut : public core::Module {
 public:
  static constexpr const char* NAME = core::ModuleName::STUDENT_OUT;
  static platform::assets::AssetManager& assetManager();
  static void registerFactory();

  StudentOut();
  void preResLoad(const platform::Value& args) override;
  void show() override;
  void hide() override;
  void destroy() override;
  std::shared_ptr<core::IView> screen() const override { return view_; }
  const std::shared_ptr<StudentOutUI>& view() const { return view_; }

 private:
  platform::Value arg_;
  std::shared_ptr<StudentOutUI> view_;
};

}  // namespace modules::studentOut
