/*
 * Turns a text into a row of glyph images, with one advance table and texture prefix for each kind
 * of number. Each setHp() passes these to layout(), which first moves the shown glyphs to the
 * spares and then draws from them, making an image only when none is left. A glyph is in one of
 * the two lists at a time, so dispose() has to go through both.
 */
#include "modules/fight/view/digital/Digital.h"

#include "core/CustomAssetManager.h"
#include "modules/fight/Fight.h"

namespace modules::fight {

Digital::Digital() { setTouchable(false); }

void Digital::clearDigital() {
  for (auto& g : shown_) {
    // Removed before the move, which leaves g null.
    removeQuickChild(g);
    spares_.push_back(std::move(g));
  }
  shown_.clear();
}

void Digital::dispose() {
  for (auto& g : shown_) g->dispose();
  for (auto& g : spares_) g->dispose();
  shown_.clear();
  spares_.clear();
  Sprite::dispose();
}

void Digital::layout(const std::string& text, const std::string& prefix, const std::map<char, int>& advances) {
  clearDigital();
  int x = 0;
  for (char c : text) {
    auto adv = advances.find(c);
    // A character missing from the table is skipped and takes no room.
    if (adv == advances.end()) continue;
    platform::TexturePtr tex = Fight::assetManager().getTexture(prefix + c);
    if (tex) {
      std::shared_ptr<platform::Image> g;
      if (!spares_.empty()) {
        g = std::move(spares_.back());
        spares_.pop_back();
        g->setTexture(tex, true);
        g->setWidth(adv->second);
      } else {
        g = std::make_shared<platform::Image>(tex);
        ++made_;
      }
      g->setPosition(x, 0);
      addQuiackChild(g);
      shown_.push_back(std::move(g));
    }
    // Advances even when the texture is missing, so the gap stays and later glyphs keep their
    // places. In the hurt table "x12" puts x at 0, 1 at 43 and 2 at 43 + 21 = 64.
    x += adv->second;
  }
}

const std::map<char, int>& HurtHpDigital::advances() {
  static const std::map<char, int> a{{'x', 43}, {'0', 31}, {'1', 21}, {'2', 38}, {'3', 34}, {'4', 36},
                                     {'5', 43}, {'6', 34}, {'7', 31}, {'8', 30}, {'9', 33}};
  return a;
}
void HurtHpDigital::setHp(const std::string& text) { layout(text, "hurtHp", advances()); }

// Unlike the other two tables, this one also knows 'j'.
const std::map<char, int>& AngerDigital::advances() {
  static const std::map<char, int> a{{'x', 43}, {'j', 36}, {'0', 31}, {'1', 21}, {'2', 38}, {'3', 34},
                                     {'4', 36}, {'5', 43}, {'6', 34}, {'7', 31}, {'8', 30}, {'9', 33}};
  return a;
}
void AngerDigital::setHp(const std::string& text) { layout(text, "angerD", advances()); }

const std::map<char, int>& AddHpDigital::advances() {
  static const std::map<char, int> a{{'x', 30}, {'0', 30}, {'1', 20}, {'2', 30}, {'3', 28}, {'4', 31},
                                     {'5', 30}, {'6', 28}, {'7', 31}, {'8', 30}, {'9', 30}};
  return a;
}
void AddHpDigital::setHp(const std::string& text) { layout(text, "addHp", advances()); }

}  // namespace modules::fight
