/*
 * Requests three pictures at once and builds the popup when the last is in, whatever order they
 * come in. arrived() files each texture under the name sent along with its request and counts it;
 * the third starts build(). The first failure rules out building and is reported once as FAILED.
 * Taps only become CLOSE or GOTO_RECHANGE events, so the owner decides what follows.
 */
#include "modules/home/FristPayAlert.h"

#include <SDL2/SDL.h>

#include "core/Config.h"
#include "core/ResourceManager.h"
#include "platform/display/Image.h"
#include "platform/display/TouchEvent.h"
#include "platform/texture/Texture.h"

namespace modules::home {

using platform::Value;

FristPayAlert::FristPayAlert() {
  setName("fristPayAlert");
  const std::pair<const char*, const char*> pictures[] = {
      {"UIHome/fristPayBg.png", "fristPayBg"}, {"UIHome/closeBtn.png", "closeBtn"}, {"UIHome/rechangeBtn.png", "rechangeBtn"}};
  for (const auto& [path, name] : pictures)
    core::ResourceManager::loadTempRes(core::Config::RES_PATH + path,
                                       core::TempResCallback(this, &FristPayAlert::arrived),
                                       Value::object({{"name", name}}), false,
                                       core::TempResFailure(this, &FristPayAlert::failedLoad));
  addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &FristPayAlert::onTouch));
}

void FristPayAlert::arrived(const core::ResContent& content, const Value& args) {
  if (failed_ || built_) return;
  // Something that is not a picture counts as a failed load: the popup cannot be built without it.
  // The texture takes its surface, so it gets a copy: the loaded picture stays the loader's.
  auto texture = content.picture ? platform::Texture::fromSurface(SDL_DuplicateSurface(content.picture.get())) : nullptr;
  if (!texture) return failedLoad(args);
  textures_[args["name"].toText()] = std::move(texture);
  // Counts arrivals, not distinct names, so it relies on each request reporting once; a fourth
  // picture needs this number raised.
  if (++arrivals_ == 3) build();
}

void FristPayAlert::failedLoad(const Value&) {
  // Several pictures can fail, but only the first failure is dispatched. The flag is set before
  // the event, so a listener already sees failed() as true.
  if (failed_ || built_) return;
  failed_ = true;
  platform::Event e(FAILED);
  dispatchEvent(e);
}

void FristPayAlert::build() {
  built_ = true;
  auto bg = textures_["fristPayBg"];
  double bw = 500, bh = 400;
  if (bg) {
    auto img = std::make_shared<platform::Image>(bg);
    bw = bg->width();
    bh = bg->height();
    addChild(img);
  }
  // Centres the popup on a 640 by 960 page: a background of 500 by 400 goes to (70, 280). The
  // buttons are placed relative to it, here at (470, 30) and (350, 320).
  setPosition((640 - bw) / 2, (960 - bh) / 2);
  close_ = std::make_shared<common::ButtomItem>(textures_["closeBtn"], true, bw - 30, 30);
  close_->sname = "closeBtn";
  addChild(close_);
  recharge_ = std::make_shared<common::ButtomItem>(textures_["rechangeBtn"], true, bw * 0.7, bh * 0.8);
  recharge_->sname = "rechargeBtn";
  addChild(recharge_);
}

void FristPayAlert::onTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  // Both buttons are null until build() has run, so earlier touches are ignored.
  if (!te || !built_) return;
  if (te->getTouch(close_.get(), platform::TouchPhase::Ended)) {
    platform::Event ev(CLOSE);
    dispatchEvent(ev);
  } else if (te->getTouch(recharge_.get(), platform::TouchPhase::Ended)) {
    platform::Event ev(GOTO_RECHANGE);
    dispatchEvent(ev);
  }
}

}  // namespace modules::home
