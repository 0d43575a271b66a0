#pragma once
// The host of "friend.Friend": the friends and enemies screen in the common lifecycle. Its own
// manager loads the group "Friend", whose chat button the kit's friend and enemy rows borrow
// while the module is loaded.
#include "core/ModuleName.h"
#include "core/ScreenHost.h"
#include "modules/friend/ui/FriendUI.h"

namespace modules::friend_ {

class Friend : public core::ScreenHost<FriendUI> {
 public:
  static constexpr const char* NAME = core::ModuleName::FRIEND;
  static platform::assets::AssetManager& assetManager();
  static void registerFactory();
  Friend();
  void preResLoad(const platform::Value& args) override;
  void destroy() override;
};

}  // namespace modules::friend_
