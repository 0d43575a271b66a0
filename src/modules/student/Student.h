#pragma once
// The disciple host: asks the player's identity and shows the pages it allows. Its asset manager
// also lends the record box its pictures and serves the status and rebellion pages.
#include <memory>

#include "core/Module.h"
#include "core/ModuleName.h"
#include "modules/student/ui/StudentUI.h"
#include "platform/assets/AssetManager.h"

namespace modules::student {

class Student : public core::Module {
 public:
  static constexpr const char* NAME = core::ModuleName::STUDENT;
  static platform::assets::AssetManager& assetManager();
  static void registerFactory();

  Student();
  void preResLoad(const platform::Value& args) override;
  void show() override;
  void hide() override;
  void destroy() override;
  std::shared_ptr<core::IView> screen() const override { return view_; }
  const std::shared_ptr<StudentUI>& view() const { return view_; }

 private:
  std::shared_ptr<StudentUI> view_;
};

}  // namespace modules::student
