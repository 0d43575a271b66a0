/*
 * Keeps the login arguments from preResLoad until show, which builds the screen once with the
 * passport and a texture lookup. hide only detaches the screen, so a later show brings back the
 * same one with its state; destroy drops it.
 */
#include "modules/roleReg/RoleReg.h"

#include "core/Layer3DManager.h"
#include "core/ModuleName.h"

namespace modules::roleReg {

RoleReg::RoleReg() : core::Module(core::ModuleName::ROLE_REG) {}

platform::assets::AssetManager& RoleReg::assetManager() {
  // Never deleted, so the reference handed out, and the one held by the screen's texture lookup,
  // stays valid until the program ends.
  static auto* assets = new platform::assets::AssetManager();
  return *assets;
}

void RoleReg::preResLoad(const platform::Value& args) {
  // No loading bar of its own: the login chain's screen stays up meanwhile.
  _moduleArgs = args;
  _args = args;
  loadMoudleRes(assetManager());
}

void RoleReg::show() {
  core::Module::show();
  if (!_ui) {
    auto& a = assetManager();
    _ui = std::make_shared<RoleRegUI>(_args["passport"].toText(),
                                      [&a](const std::string& name) { return a.getTexture(name); });
  }
  if (auto layer = core::Layer3DManager::getInstance().sceneLayer) layer->addChild(_ui);
}

void RoleReg::hide() {
  core::Module::hide();
  if (_ui) _ui->removeFromParent();
}

void RoleReg::destroy() {
  hide();
  if (_ui) _ui->destroy();
  _ui.reset();
  core::Module::destroy();
  // The textures are purged last, after the screen that draws them has been destroyed.
  assetManager().purge();
}

}  // namespace modules::roleReg
