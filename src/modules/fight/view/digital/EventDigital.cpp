/*
 * Shows one word image for an event code and plays the word's sound if it has one. A fixed table
 * maps codes to textures and sounds; setHp() and textureOf() both look there. One image is made at
 * the first word and given a new texture for later ones, so having an image does not mean that it
 * is on display.
 */
#include "modules/fight/view/digital/EventDigital.h"

#include "core/CustomAssetManager.h"
#include "core/SoundManager.h"
#include "core/SoundName.h"
#include "modules/fight/Fight.h"

namespace modules::fight {

namespace {
struct Word {
  int code;
  const char* texture;
  std::string_view sound;
};
// An empty sound marks a silent word.
constexpr Word kWords[] = {{2, "dodgeWord", core::SoundName::FightEventDodge},
                           {3, "critWord", {}},
                           {4, "parryWord", core::SoundName::FightEventParry},
                           {5, "yuanhuWord", {}},
                           {6, "punchWord", {}},
                           {81, "chumoWord", {}},
                           {82, "qushanWord", {}},
                           {83, "mianduWord", {}},
                           {84, "miankongWord", {}}};

const Word* find(int code) {
  for (const Word& w : kWords)
    if (w.code == code) return &w;
  return nullptr;
}
}  // namespace

EventDigital::EventDigital() { setTouchable(false); }

const char* EventDigital::textureOf(int word) {
  const Word* w = find(word);
  return w ? w->texture : nullptr;
}

void EventDigital::setHp(int word) {
  // Done before the lookup, so an unknown code also takes the previous word away.
  clearDigital();
  const Word* w = find(word);
  if (!w) return;
  // Comes before the texture test: a word without a picture is still heard.
  if (!w->sound.empty())
    core::SoundManager::getInstance().playByName(std::string(w->sound), 1, core::SoundName::SoundVolume);
  platform::TexturePtr tex = Fight::assetManager().getTexture(w->texture);
  if (!tex) return;
  if (!image_) image_ = std::make_shared<platform::Image>(tex);
  else image_->setTexture(tex, true);
  addQuiackChild(image_);
}

void EventDigital::clearDigital() {
  // The parent test skips an image that is kept but already taken out.
  if (image_ && image_->parent() == this) removeQuickChild(image_);
}

void EventDigital::dispose() {
  if (image_) image_->dispose();
  image_ = nullptr;
  Sprite::dispose();
}

}  // namespace modules::fight
