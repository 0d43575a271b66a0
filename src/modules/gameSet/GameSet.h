/*
 * Hosts the settings screen as a module: it holds one GameSetUI and hands out the same pointer
 * twice, typed through view() and as a plain IView through screen().
 */
#pragma once
// The settings module: switches, account (logout, feedback) and official entries.
#include <memory>

#include "core/Module.h"
#include "modules/gameSet/GameSetUI.h"
#include "platform/assets/AssetManager.h"

namespace modules::gameSet {

class GameSet : public core::Module {
 public:
  static constexpr const char* NAME = "gameSet.GameSet";
  static platform::assets::AssetManager& assetManager();
  GameSet();
  void preResLoad(const platform::Value& args) override;
  void show() override;
  void hide() override;
  void destroy() override;
  const std::shared_ptr<GameSetUI>& view() const { return view_; }
  std::shared_ptr<core::IView> screen() const override { return view_; }

 private:
  // Shared with whoever copies it from view() or screen(), so a reset here does not by itself end
  // the screen's life.
  std::shared_ptr<GameSetUI> view_;
};

}  // namespace modules::gameSet
