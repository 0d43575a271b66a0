#pragma once
// The interaction page between a master and his disciples, opened with the host's identity record.
#include <memory>

#include "core/Module.h"
#include "core/ModuleName.h"
#include "modules/studentTalk/ui/StudentTalkUI.h"
#include "platform/assets/AssetManager.h"

namespace modules::studentTalk {

class StudentTalk : public core::Module {
 public:
  static constexpr const char* NAME = core::ModuleName::STUDENT_TALK;
  static platform::assets::AssetManager& assetManager();
  static void registerFactory();

  StudentTalk();
  void preResLoad(const platform::Value& args) override;
  void show() override;
  void hide() override;
  void destroy() override;
  std::shared_ptr<core::IView> screen() const override { return view_; }
  const std::shared_ptr<StudentTalkUI>& view() const { return view_; }

 private:
  platform::Value arg_;
  std::shared_ptr<StudentTalkUI> view_;
};

}  // namespace modules::studentTalk
