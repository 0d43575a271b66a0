/*
 * Shows a big or small button as two centred pictures whose names depend on face_ and the
 * selection. Both setFace and select end in show, which records the names and swaps the textures;
 * until one of them runs, the button is blank.
 */
#include "modules/fuben/view/grid/event/DiceBigSmall.h"

#include "core/CustomAssetManager.h"
#include "modules/fuben/Fuben.h"

namespace modules::fuben {

namespace {
// The texture centred in the button's box; nothing without it.
void fit(platform::Image& img, platform::TexturePtr texture, double w, double h) {
  // Tested before the texture is moved away. The centring has to follow setTexture, as it uses the
  // new size: a picture 100 wide sits at x = 25.
  const bool shown = texture != nullptr;
  img.setTexture(std::move(texture), true);
  img.setVisible(shown);
  img.setPosition((w - img.width()) / 2, (h - img.height()) / 2);
}
}  // namespace

DiceBigSmall::DiceBigSmall() {
  bg_ = std::make_shared<platform::Image>(nullptr);
  bg_->setTouchable(false);
  addChild(bg_);
  word_ = std::make_shared<platform::Image>(nullptr);
  word_->setTouchable(false);
  addChild(word_);
}

void DiceBigSmall::setFace(int face) {
  // A value other than SMALL counts as BIG, so 0 gives the big button.
  face_ = face == SMALL ? SMALL : BIG;
  show("diceBg6", face_ == BIG ? "diceBig2" : "diceSmall2");
}

void DiceBigSmall::select(bool on) {
  isSelect = on;
  if (on)
    show("diceBg5", face_ == BIG ? "diceBig1" : "diceSmall1");
  else
    setFace(face_);
}

void DiceBigSmall::show(const std::string& bg, const std::string& word) {
  bgName_ = bg;
  wordName_ = word;
  fit(*bg_, Fuben::assetManager().getTexture(bg), W, H);
  fit(*word_, Fuben::assetManager().getTexture(word), W, H);
}

platform::DisplayObject* DiceBigSmall::hitTest(platform::Point local) {
  if (!visible() || !touchable()) return nullptr;
  return local.x >= 0 && local.y >= 0 && local.x < W && local.y < H ? this : nullptr;
}

}  // namespace modules::fuben
