#pragma once
// The study page of a wanderer or a disciple, opened by the disciple host with its identity record.
#include <memory>

#include "core/Module.h"
#include "core/ModuleName.h"
#include "modules/studentLearn/ui/StudentLearnUI.h"
#include "platform/assets/AssetManager.h"

namespace modules::studentLearn {

class StudentLearn : public core::Module {
 public:
  static constexpr const char* NAME = core::ModuleName::STUDENT_LEARN;
  static platform::assets::AssetManager& assetManager();
  static void registerFactory();

  StudentLearn();
  void preResLoad(const platform::Value& args) override;
  void show() override;
  void hide() override;
  void destroy() override;
  std::shared_ptr<core::IView> screen() const override { return view_; }
  const std::shared_ptr<StudentLearnUI>& view() const { return view_; }

 private:
  platform::Value arg_;
  std::shared_ptr<StudentLearnUI> view_;
};

}  // namespace modules::studentLearn
