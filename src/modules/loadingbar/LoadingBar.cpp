/*
 * Runs the spinner, its text line and two one-shot limits on a wait. show puts both display
 * objects on the alert layer and starts the give-up timer. setTimeout swaps that for the caller's
 * own limit, and hide takes everything down and clears the per-wait flags. When either limit runs
 * out while the bar is up, the bar hides itself and then dispatches _timedOut. The alert layer can
 * also be emptied from outside, which onAlertCleared turns into a hidden state.
 */
#include "modules/loadingbar/LoadingBar.h"

#include "core/Layer3DManager.h"
#include "core/ModuleName.h"
#include "core/net/GameNet.h"
#include "modules/bottommenu/BottomMenu.h"
#include "platform/settings/Settings.h"
#include "platform/util/Trace.h"
#include "utils/Utils.h"

namespace modules::loadingbar {

using core::Layer3DManager;

LoadingBar::LoadingBar(platform::TexturePtr spinner) : Module(core::ModuleName::LOADINGBAR) {
  _loadMc = std::make_shared<platform::Image>(std::move(spinner));
  // The pivot sits in the middle of the image so that onSpin turns it in place instead of swinging
  // it round a corner.
  _loadMc->setPivotX(_loadMc->width() / 2);
  _loadMc->setPivotY(_loadMc->height() / 2);
  _loadMc->setPosition(320, 480);
  _loadTxt = utils::Utils::createLabelBy3D(160, 500, 22, 0xFFFFFF, false, "center");
  _loadTxt->setWidth(340);
  _loadTxt->setName("globalLoading");
  _timer.addTickListener(platform::Callback<>(this, &LoadingBar::onTimeout));
  _timer1.addTickListener(platform::Callback<>(this, &LoadingBar::onSpin));
  _giveUp.addTickListener(platform::Callback<>(this, &LoadingBar::onGiveUp));
  Layer3DManager::getInstance().alertCleared().add(platform::Callback<>(this, &LoadingBar::onAlertCleared));
}

LoadingBar::~LoadingBar() {
  // The callback holds a plain this, so it must leave the layer manager's list before the bar is
  // gone.
  Layer3DManager::getInstance().alertCleared().remove(platform::Callback<>(this, &LoadingBar::onAlertCleared));
}

void LoadingBar::show() {
  // Every show for a new wait restarts the give-up, so the last request gets its full wait.
  startGiveUp();
  if (_showState) return;
  auto& layers = Layer3DManager::getInstance();
  layers.addToAlertLayer(_loadMc, _isShowAlphaBg);
  layers.addToAlertLayer(_loadTxt, _isShowAlphaBg);
  if (_isHideCircleAnim) _loadMc->setVisible(false);
  // The text stays hidden until loadInfo is called, so a line meant for a new wait has to be set
  // after show.
  _loadTxt->setVisible(false);
  resize();
  _timer1.start();
  Module::show();
}

void LoadingBar::hide() {
  if (!_showState) return;
  _isShowAlphaBg = true;
  _isHideCircleAnim = false;
  auto& layers = Layer3DManager::getInstance();
  layers.removeToAlertLayer(_loadMc);
  layers.removeToAlertLayer(_loadTxt);
  _loadMc->setVisible(true);
  _loadTxt->setVisible(true);
  if (_timer.running()) _timer.reset();
  _giveUp.reset();
  _withoutGiveUp = false;
  Module::hide();
  _timer1.stop();
}

void LoadingBar::destroy() {
  // hide returns at once when the bar is not showing, so both timers are reset again below:
  // setTimeout may have started one without a show.
  hide();
  _loadMc->dispose();
  _loadTxt->dispose();
  _timer.reset();
  _giveUp.reset();
  Module::destroy();
}

void LoadingBar::resize() { _loadTxt->setY(_loadMc->y() + 120); }

void LoadingBar::loadInfo(const std::string& text) {
  _loadTxt->setText(text);
  _loadTxt->setVisible(true);
}

void LoadingBar::setTimeout(std::int32_t ms) {
  // The first time-out wins: later calls leave a running one untouched.
  if (_timer.running()) return;
  _timer.reset();
  _timer.setDelay(ms);
  _timer.start();
  _giveUp.reset();  // the caller's own time-out governs this wait
}

void LoadingBar::waitWithoutGiveUp() {
  // The flag lasts until the bar is hidden or the alert layer cleared, so repeated shows in the
  // same wait do not bring the give-up back.
  _withoutGiveUp = true;
  _giveUp.reset();
}

void LoadingBar::startGiveUp() {
  _giveUp.reset();
  if (_timer.running() || _withoutGiveUp) return;
  const auto ms = platform::Settings::instance().getInt("ui.reply_wait_ms", REPLY_WAIT_MS);
  // A setting of zero or less turns the give-up off.
  if (ms <= 0) return;
  _giveUp.setDelay(static_cast<double>(ms));
  _giveUp.start();
}

// A step is a twelfth of a turn, so twelve ticks of 50 ms bring the spinner round in about 600 ms.
void LoadingBar::onSpin() { _loadMc->setRotation(_loadMc->rotation() + kSpinStep); }

void LoadingBar::onTimeout() {
  if (!_showState) return;
  // Hiding comes before the dispatch, so a listener that shows the bar again is not undone.
  hide();
  _timedOut.dispatch();
}

void LoadingBar::onGiveUp() {
  if (!_showState) return;
  const auto* link = core::net::GameNet::myLink();
  const std::string last = link && !link->lastRequest().empty() ? link->lastRequest() : "none";
  JH_TRACE("loadingbar", "no reply within ", _giveUp.delay(), " ms; last request sent: ", last);
  hide();
  // Unlike onTimeout, this path also unlocks the bottom menu if there is one.
  if (auto hud = bottommenu::BottomMenu::current()) hud->unlock();
  _timedOut.dispatch();
}

// Emptying the alert layer took the spinner and text off: the next show puts them back.
void LoadingBar::onAlertCleared() {
  _giveUp.reset();
  _withoutGiveUp = false;
  Module::hide();
  _timer1.stop();
}

}  // namespace modules::loadingbar
