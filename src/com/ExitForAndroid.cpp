/*
 * Asks for confirmation when the back key is pressed and keeps the device awake on activation.
 * Init hooks both handlers and uninstall removes them and closes the dialog. The open dialog, the
 * exit function and the installed flag share one static State.
 */
#include "com/ExitForAndroid.h"

#include "core/ConfirmAlert.h"
#include "core/Global.h"
#include "core/Layer3DManager.h"
#include "platform/device/Device.h"
#include "platform/display/Event.h"
#include "platform/util/Trace.h"

namespace com {

using platform::device::Device;

namespace {
struct State {
  // Keeps a second Init from adding the handlers twice.
  bool installed = false;
  std::function<void()> exit;
  std::shared_ptr<platform::Sprite> dialog;
};
State& state() {
  static State s;
  return s;
}
}  // namespace

void ExitForAndroid::Init() {
  if (state().installed) return;
  state().installed = true;
  platform::NativeStage::instance().activate().add(platform::Callback<>(&ExitForAndroid::onActivate));
  Device::onBackKey(platform::Callback<platform::KeyEvent&>(&ExitForAndroid::onBackKey));
}

void ExitForAndroid::uninstall() {
  platform::NativeStage::instance().activate().remove(platform::Callback<>(&ExitForAndroid::onActivate));
  Device::removeBackKey(platform::Callback<platform::KeyEvent&>(&ExitForAndroid::onBackKey));
  closeDialog();
  state().installed = false;
}

void ExitForAndroid::setExitService(std::function<void()> exit) { state().exit = std::move(exit); }

std::shared_ptr<platform::Sprite> ExitForAndroid::dialog() { return state().dialog; }

void ExitForAndroid::onActivate() { Device::keepAwake(true); }

void ExitForAndroid::onBackKey(platform::KeyEvent& e) {
  // Comes before the early returns, so the key's default action is held back even when no dialog
  // is opened.
  e.preventDefault();
  auto& layers = core::Layer3DManager::getInstance();
  const auto& kind = core::ConfirmAlert::kind();
  // One generic dialog at a time: whatever is up stays in charge.
  if (layers.hasAlertName(kind.name)) return;
  auto d = core::ConfirmAlert::make(QUIT_TEXT);
  if (!d) {
    JH_TRACE("device", "back key: no dialog to ask with");
    return;
  }
  const auto r = d->getBounds(d.get());
  // The bounds need not start at 0, so their offset is subtracted: a game width of 640, a dialog
  // width of 400 and r.x = -200 give x = 120 + 200 = 320.
  d->setPosition((core::Global::GameWidth - r.width) / 2 - r.x, (core::Global::GameHeight - r.height) / 2 - r.y);
  d->addEventListener(kind.okEvent, platform::EventListener(+[](platform::Event&) {
                        // The dialog is closed first, so the exit function runs with none left
                        // open.
                        closeDialog();
                        JH_TRACE("device", "quit confirmed");
                        if (state().exit)
                          state().exit();
                        else
                          Device::exitApp();
                      }));
  d->addEventListener(kind.closeEvent, platform::EventListener(+[](platform::Event&) { closeDialog(); }));
  state().dialog = d;
  layers.addToAlertLayer(d, true);
}

void ExitForAndroid::closeDialog() {
  // State is emptied before the layer is touched, so a repeated call finds nothing to remove.
  auto d = std::move(state().dialog);
  state().dialog.reset();
  if (d) core::Layer3DManager::getInstance().removeToAlertLayer(d);
}

}  // namespace com
