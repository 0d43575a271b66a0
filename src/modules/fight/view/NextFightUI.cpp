/*
 * Draws a digit on a band and counts it down from 3. start() registers onTick(), which draws the
 * later digits and at the end calls stop() and asks for the next battle. running_ mirrors the
 * registration, so stop() has no effect when no tick is registered.
 */
#include "modules/fight/view/NextFightUI.h"

#include <string>

#include "core/CustomAssetManager.h"
#include "core/MessageManager.h"
#include "core/TimerManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/fight/Fight.h"

namespace modules::fight {

namespace {
constexpr double kBandY = 400;
platform::TexturePtr tex(const std::string& name) { return Fight::assetManager().getTexture(name); }
}  // namespace

NextFightUI::NextFightUI() {
  setTouchable(false);
  _bg = std::make_shared<platform::Image>(tex("nextFightBg"));
  _bg->setName("nextFightBg");
  _bg->setY(kBandY);
  addChild(_bg);
  _num = std::make_shared<platform::Image>(tex("nextFightD3"));
  addChild(_num);
}

NextFightUI::~NextFightUI() { stop(); }

void NextFightUI::start() {
  showDigit(3);
  // Holds the next digit to draw, not the one on screen: the ticks draw 2, then 1, and the third
  // finds 0.
  _countDown = 2;
  running_ = true;
  core::TimerManager::getInstance().addFunction(platform::Callback<>(this, &NextFightUI::onTick), 1000);
}

void NextFightUI::stop() {
  if (!running_) return;
  running_ = false;
  core::TimerManager::getInstance().removeFunction(platform::Callback<>(this, &NextFightUI::onTick));
}

void NextFightUI::onTick() {
  if (_countDown == 0) {
    // Stopped before the dispatch, so that a listener which calls start() again keeps its new
    // tick.
    stop();
    core::MessageManager::dispatch(events::ModuleMsgEvent::FIGHT_GOON_NEXTBATTLE);
    return;
  }
  showDigit(_countDown);
  --_countDown;
}

// The digit stands at the band's right end, vertically centred on it.
void NextFightUI::showDigit(int n) {
  const std::string name = "nextFightD" + std::to_string(n);
  _num->setTexture(tex(name), true);
  _num->setName(name);
  const double bandW = _bg->texture() ? _bg->width() : 640;
  const double bandH = _bg->texture() ? _bg->height() : 0;
  _num->setX(bandW - _num->width() - 40);
  _num->setY(kBandY + (bandH - _num->height()) / 2);
}

}  // namespace modules::fight
