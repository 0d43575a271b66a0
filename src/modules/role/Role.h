#pragma once
// The host of the role page "role.Role". Its textures are the shared store's (never purged). It
// closes the page's open child on "child_mod_close", and other screens open a child over the page
// through openChild.
#include <memory>
#include <string>

#include "core/ModuleName.h"
#include "core/ScreenHost.h"
#include "modules/role/ui/RoleUI.h"
#include "platform/value/Value.h"

namespace modules::role {

class Role : public core::ScreenHost<RoleUI> {
 public:
  static constexpr const char* NAME = core::ModuleName::ROLE;
  Role();

  // Switches to the hero page, waits until the role page exists, records `name` as its child and
  // enters it with the arguments.
  static void openChild(const std::string& name, platform::Value args = platform::Value());
  // The registered host's page, or null.
  static std::shared_ptr<RoleUI> roleView();

  // The page (the name the other screens use).
  const std::shared_ptr<RoleUI>& _roleUI = view_;

 protected:
  void onViewBuilt() override;
  void place() override;
  void beforeDestroy() override;

 private:
  void onChildClose(const platform::Args&);
};

}  // namespace modules::role
