/*
 * Gives the arena's pages one place for textures, requests, toasts, the pack panel and the player
 * view. The functions keep no state of their own: a page passes in its own panel pointer, which
 * showPackPanel() fills on first use and disposePackPanel() empties again.
 */
#include "modules/biwuchang/view/Art.h"

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/Layer3DManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/net/ListCap.h"
#include "modules/biwuchang/BiWuChang.h"
#include "modules/common/PublicMsgBox.h"
#include "modules/common/SectNet.h"
#include "modules/common/WaitBar.h"
#include "platform/util/Trace.h"

namespace modules::biwuchang {

platform::TexturePtr arenaTex(const std::string& name) {
  if (auto t = BiWuChang::assetManager().getTexture(name)) return t;
  return core::Global::assetManager().getTexture(name);
}

platform::ImagePtr arenaImage(const std::string& name, double x, double y) {
  auto tex = arenaTex(name);
  if (!tex) return nullptr;
  auto img = std::make_shared<platform::Image>(tex);
  img->setName(name);
  img->setPosition(x, y);
  return img;
}

void sendArena(int act, std::initializer_list<std::pair<std::string, platform::Value>> extra) {
  common::sendRequest(4, act, extra);
}

void showWaitBar() { common::showQuietWaitBar(5000); }

void toast(const std::string& text) { common::PublicMsgBox::send(text); }

platform::Value replyList(const platform::Value& reply, const char* what) {
  const platform::Value list = reply["data"]["list"];
  if (!list.isArray()) {
    JH_TRACE("arena", what, " without a list: dropped");
    return platform::Value();
  }
  return core::net::capList(list, what);
}

void showPackPanel(std::shared_ptr<common::InfoBox>& panel, const std::string& name, const platform::Value& itemRow) {
  if (!panel) {
    panel = std::make_shared<common::InfoBox>();
    panel->setName(name);
    // The listener sits on the panel itself, so a strong pointer captured in it would form a cycle
    // and keep the panel alive for as long as the listener stays.
    std::weak_ptr<common::InfoBox> kept = panel;
    panel->addEventListener(common::InfoBox::CLOSE, platform::EventListener::bound(panel.get(), "close", [kept](platform::Event&) {
                              if (auto p = kept.lock()) core::Layer3DManager::getInstance().removeToAlertLayer(p);
                            }));
  }
  // Runs on every call, so one panel serves pack after pack; if it is already on the layer, it is
  // refilled and not added a second time.
  panel->setShowItem(itemRow, itemRow);
  panel->setPosition((640 - common::InfoBox::PANEL_W) / 2, (960 - common::InfoBox::PANEL_H) / 2);
  if (!panel->parent()) core::Layer3DManager::getInstance().addToAlertLayer(panel, true);
}

// Takes the pointer by reference so that the page's own copy ends up null: a second call then does
// nothing, and a later showPackPanel() builds a new panel.
void disposePackPanel(std::shared_ptr<common::InfoBox>& panel) {
  if (!panel) return;
  core::Layer3DManager::getInstance().removeToAlertLayer(panel);
  panel->dispose();
  panel.reset();
}

void openOther(const platform::Value& args) { core::ModuleManager::enterModule(core::ModuleName::OTHER, args); }

void closeOther() {
  if (auto m = core::ModuleManager::getModule(core::ModuleName::OTHER, false)) m->destroy();
}

void closeShownOther() {
  auto m = core::ModuleManager::getModule(core::ModuleName::OTHER, false);
  // A module that exists but is not shown is left alone here, while closeOther() destroys it
  // either way.
  if (m && m->isShow()) m->destroy();
}

}  // namespace modules::biwuchang
