/*
 * Moves the light round the wheel. `showMove` clears the selection and starts the timer, each tick
 * lights the next slot, and after the full-turn ticks the steps slow until the light meets
 * `_stopPos` and `endSpin` fires the event. `_lightPos` keeps the light's place between spins,
 * apart from `_choseBox`, the selected slot. Slots take their places in the order they are added
 * and are dropped together.
 */
#include "modules/mental/ui/MentalArea.h"

#include <algorithm>

#include "modules/mental/Mental.h"
#include "platform/anim/Juggler.h"
#include "platform/util/Trace.h"

namespace modules::mental {

MentalArea::MentalArea() {
  std::vector<platform::TexturePtr> frames;
  for (int i = 0; i <= 8; ++i) frames.push_back(Mental::assetManager().getTexture("mentalStudy" + std::to_string(i)));
  _studyMv = std::make_shared<platform::MovieClip>(frames, kSpinFps);
  _studyMv->setName("mentalStudy");
  _studyMv->stop();
  _studyMv->setTouchable(false);
  _studyMv->setPosition((640 - _studyMv->width()) / 2, kClipY);
  addChild(_studyMv);
  // The juggler drives the clip, so the clip must be taken out of it again when the wheel goes.
  platform::Juggler::main().add(_studyMv);
  _timer.addTickListener(platform::Callback<>(this, &MentalArea::onTick));
}

MentalArea::~MentalArea() {
  _timer.stop();
  if (_studyMv) platform::Juggler::main().remove(_studyMv.get());
}

void MentalArea::addSkillBox(const SkillBoxPtr& box) {
  if (!box) return;
  if (_skillBoxArr.size() >= METAL_STUDY_MAX_NUM) {
    JH_TRACE("mental", "wheel full; slot not added");
    return;
  }
  const auto& p = kPositions[_skillBoxArr.size()];
  box->setPosition(p.x, p.y);
  // A slot without a skill takes no taps.
  if (box->_skillData.isNullish() || !box->_skillData.has("id")) box->setTouchable(false);
  _skillBoxArr.push_back(box);
  addChild(box);
}

int MentalArea::getChoseId() const {
  auto it = std::find(_skillBoxArr.begin(), _skillBoxArr.end(), _choseBox);
  return _choseBox && it != _skillBoxArr.end() ? static_cast<int>(it - _skillBoxArr.begin()) : -1;
}

void MentalArea::setChoseSkill(int index) {
  for (auto& b : _skillBoxArr) b->unChose();
  if (index < 0 || index >= static_cast<int>(_skillBoxArr.size())) {
    _choseBox = nullptr;
    return;
  }
  _choseBox = _skillBoxArr[index];
  _choseBox->setChose();
}

void MentalArea::showMove(int stopIndex) {
  for (auto& b : _skillBoxArr) b->setTouchable(false);
  const int lit = getChoseId();
  // The spin starts from the selected slot; with none selected, from where the light last stood.
  if (lit >= 0) _lightPos = lit;
  if (_choseBox) _choseBox->unChose();
  _choseBox = nullptr;
  const int n = static_cast<int>(_skillBoxArr.size());
  _stopKnown = stopIndex >= 0 && stopIndex < n;
  // A stop the wheel does not have ends the spin after one turn, where the light then stands.
  _stopPos = _stopKnown ? stopIndex : -1;
  if (!_stopKnown) JH_TRACE("mental", "stop slot outside the wheel: ", stopIndex);
  _studyMv->setFps(kSpinFps);
  _countdown = kFullTurnTicks;
  _timer.stop();
  _timer.setDelay(kTickMs);
  _timer.reset();
  _timer.start();
}

// One step of the light. From slot 0 of eight with the stop at 2, eight ticks bring it back to 0
// and set the delay to 250 ms; the next two light 1 and 2, and the spin ends on the tenth tick.
void MentalArea::onTick() {
  _studyMv->play();
  --_countdown;
  const int n = static_cast<int>(_skillBoxArr.size());
  if (n > 0) {
    // The wheel may have been rebuilt with fewer slots since `_lightPos` was set.
    _skillBoxArr[std::clamp(_lightPos, 0, n - 1)]->unChose();
    _lightPos = (_lightPos + 1) % n;
    _skillBoxArr[_lightPos]->setChose();
  }
  if (_countdown > 0) return;
  _timer.setDelay(_timer.delay() + kSlowDownMs);
  _studyMv->setFps(std::max(1.0, _studyMv->fps() - 1));
  if (_stopKnown ? _lightPos == _stopPos : true) {
    if (!_stopKnown && n > 0) _stopPos = _lightPos;
    endSpin();
  }
}

void MentalArea::endSpin() {
  _timer.stop();
  _studyMv->stop();
  // Fired last, with everything stopped, as the listener may rebuild the wheel.
  dispatchEventWith(SHOW_MOVE_END);
}

void MentalArea::reSetData() {
  for (auto& b : _skillBoxArr) b->removeFromParent(true);
  _skillBoxArr.clear();
  _choseBox = nullptr;
}

void MentalArea::destroy() {
  _timer.stop();
  if (_studyMv) {
    _studyMv->stop();
    platform::Juggler::main().remove(_studyMv.get());
  }
  removeFromParent(true);
}

}  // namespace modules::mental
