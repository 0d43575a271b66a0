/*
 * Fills one shared card with a fighter's current values and lays it over the battle scene.
 * getInstance makes the card under a flag that the constructor checks. show builds the fixed parts
 * when _bg is empty, then rewrites texts, bar lengths and textures; the portrait and flag are made
 * there too, since their textures depend on the fighter. hide detaches the card with its parts
 * intact, while dispose drops them, and the empty _bg makes the next show build again.
 */
#include "modules/fight/view/HeroTips.h"

#include <stdexcept>
#include <string>

#include "core/CustomAssetManager.h"
#include "core/Layer3DManager.h"
#include "data/DataManager.h"
#include "modules/fight/Fight.h"

namespace modules::fight {

namespace {
// make_shared needs a public constructor, so this flag, raised just around that call, is what
// turns other constructions away.
bool g_constructing = false;
// Centres the card on a width of 640: (640 - 456) / 2 = 92.
constexpr double kX = (640 - HeroTips::WIDTH) / 2;
constexpr double kY = 110;
constexpr double kBarX = 172, kHpY = 62, kAngerY = 96;

platform::TexturePtr tex(const std::string& name) { return Fight::assetManager().getTexture(name); }

common::GameTextPtr text(double w, double h, double x, double y, const char* align, int size, std::uint32_t color) {
  auto t = std::make_shared<common::GameText>(w, h, "", x, y, false, align, size, false, color);
  t->setTouchable(false);
  return t;
}

platform::ImagePtr picture(const char* name, double x, double y) {
  auto img = std::make_shared<platform::Image>(tex(name));
  img->setName(name);
  img->setPosition(x, y);
  return img;
}

platform::QuadPtr bar(double w, double h, std::uint32_t color, double x, double y) {
  auto q = std::make_shared<platform::Quad>(w, h, color);
  q->setPosition(x, y);
  return q;
}

// A length of 0 hides the fill and leaves its old width; the next positive length sets the width
// and shows it again.
void setFill(const platform::QuadPtr& fill, double length) {
  fill->setVisible(length > 0);
  if (length > 0) fill->setWidth(length);
}
}  // namespace

HeroTips& HeroTips::getInstance() {
  static const std::shared_ptr<HeroTips> instance = [] {
    g_constructing = true;
    auto t = std::make_shared<HeroTips>();
    g_constructing = false;
    return t;
  }();
  return *instance;
}

HeroTips::HeroTips() {
  if (!g_constructing) throw std::logic_error("请用 getInstance() 取实例");
  setTouchable(false);
}

// A maximum of 0 or less draws the bar full, as every bar of an empty maximum does; a fill past its
// maximum is drawn past its back.
double HeroTips::hpLength(int hp, int maxHp) {
  if (maxHp <= 0) return BAR;
  // The cast keeps the fraction that integer division would lose: 50 of 200 gives 0.25 * 240 = 60.
  // Negative hp draws as 0.
  return hp <= 0 ? 0 : static_cast<double>(hp) / maxHp * BAR;
}

// Measured against a fixed 100 and not capped: 50 gives 120, and 150 gives 360, beyond the 240 of
// the bar.
double HeroTips::angerLength(int anger) { return anger <= 0 ? 0 : anger / 100.0 * BAR; }

void HeroTips::build() {
  // The slice grid leaves one column at 45 and one row at 38 to stretch, so the corners keep their
  // shape at 456 by 266.
  _bg = std::make_shared<platform::NineSliceImage>(tex("heroTipsBg"), platform::Rectangle{45, 38, 1, 1});
  _bg->setName("heroTipsBg");
  _bg->setSize(WIDTH, HEIGHT);
  addChild(_bg);
  // Leaves a 3.5 border around the portrait, which show places at 17.5 with a size of 92 by 115.
  _headBack = bar(99, 122, 0x000000, 14, 14);
  addChild(_headBack);
  _nameTxt = text(200, 34, 128, 14, "left", 28, 0xFFFFFF);
  _lvTxt = text(106, 30, 332, 18, "right", 25, 0x00FF00);
  addChild(_nameTxt);
  addChild(_lvTxt);
  _hpIcon = picture("heroTipsHp", 128, kHpY - 2);
  // The back is 6 wider and 7 higher than the fill, which leaves an edge of 3 at the sides and 3.5
  // above and below.
  _hpBack = bar(BAR + 6, 21, 0x000000, kBarX - 3, kHpY);
  _hpFill = bar(BAR, 14, 0xFF0000, kBarX, kHpY + 3.5);
  _hpTxt = text(175, 24, kBarX + (BAR - 175) / 2, kHpY - 1, "center", 20, 0xFFFFFF);
  _angerIcon = picture("heroTipsAnger", 128, kAngerY - 2);
  _angerBack = bar(BAR + 6, 21, 0x000000, kBarX - 3, kAngerY);
  _angerFill = bar(BAR, 14, 0xFF9900, kBarX, kAngerY + 3.5);
  _angerTxt = text(175, 24, kBarX + (BAR - 175) / 2, kAngerY - 1, "center", 20, 0xFFFFFF);
  // Later children are drawn over earlier ones, so each back must precede its fill, and each fill
  // its text.
  for (const platform::DisplayObjectPtr& p : {platform::DisplayObjectPtr(_hpIcon), platform::DisplayObjectPtr(_hpBack),
                                              platform::DisplayObjectPtr(_hpFill), platform::DisplayObjectPtr(_hpTxt),
                                              platform::DisplayObjectPtr(_angerIcon), platform::DisplayObjectPtr(_angerBack),
                                              platform::DisplayObjectPtr(_angerFill), platform::DisplayObjectPtr(_angerTxt)})
    addChild(p);
  _skillNameBg = picture("heroTipsSkillNameBg", 14, 146);
  addChild(_skillNameBg);
  _skillNameTxt = text(175, 32, 26, 150, "left", 25, 0x33CCFF);
  addChild(_skillNameTxt);
  _skillDescTxt = text(365, 74, 26, 184, "left", 20, 0xFFFFFF);
  _skillDescTxt->setWordWrap(true);
  addChild(_skillDescTxt);
}

void HeroTips::show(const HeroVoPtr& hero) {
  // A null fighter leaves the card as it was, whether shown or hidden.
  if (!hero) return;
  if (!_bg) build();
  setPosition(kX, kY);
  _nameTxt->setText(hero->name);
  _lvTxt->setText("Lv." + hero->lv);
  _hpTxt->setText(std::to_string(hero->hp) + "/" + std::to_string(hero->maxHp));
  setFill(_hpFill, hpLength(hero->hp, hero->maxHp));
  _angerTxt->setText(std::to_string(hero->anger) + "/100");
  setFill(_angerFill, angerLength(hero->anger));
  // Both start empty, so a fighter without a move or a config row clears the texts left by the
  // previous one.
  std::string skillName, skillDesc;
  if (hero->skillId > 0) {
    const auto row = data::DataManager::getConfigDataById("hero_skill", platform::Value(hero->skillId));
    if (row.isObject()) {
      skillName = row["skill_name"].isNullish() ? "" : row["skill_name"].toText();
      skillDesc = row["skill_desc"].isNullish() ? "" : row["skill_desc"].toText();
    }
  }
  _skillNameTxt->setText(skillName);
  _skillDescTxt->setText(skillDesc);
  const std::string headName = (hero->isBoss ? "heroImgB" : "heroImg") + hero->res.toText();
  if (!_head) {
    _head = std::make_shared<platform::Image>(tex(headName));
    _head->setPosition(17.5, 17.5);
    addChild(_head);
  } else {
    _head->setTexture(tex(headName));
  }
  _head->setName(headName);
  // The size is set again after each texture change, so the portrait fits its back whatever the
  // picture's own size.
  _head->setSize(HEAD_W, HEAD_H);
  if (hero->attrFlag > 0) {
    const std::string flag = "heroAttrFlag" + std::to_string(hero->attrFlag);
    if (!_attrFlag) {
      _attrFlag = std::make_shared<platform::Image>(tex(flag));
      addChild(_attrFlag);
    } else {
      _attrFlag->setTexture(tex(flag), true);
    }
    _attrFlag->setName(flag);
    // Placed after the texture is set, because the x depends on the flag's width: a flag 40 wide
    // lands at 456 - 40 - 8 = 408.
    _attrFlag->setPosition(WIDTH - _attrFlag->width() - 8, 8);
    _attrFlag->setVisible(true);
  } else if (_attrFlag) {
    // The flag image is kept for reuse; hiding it stops the previous fighter's flag from showing
    // on this one.
    _attrFlag->setVisible(false);
  }
  // On top of the whole battle scene.
  if (auto& scene = core::Layer3DManager::getInstance().sceneLayer) scene->addChild(shared());
}

bool HeroTips::shown() const {
  auto& scene = core::Layer3DManager::getInstance().sceneLayer;
  return scene && parent() == scene.get();
}

void HeroTips::hide() {
  // Detaches the card from the current scene layer; under another parent, or none, it is left
  // alone.
  if (shown()) removeFromParent();
}

// Only the parts go: the card itself lives for the run, and a later show builds them again.
void HeroTips::dispose() {
  removeFromParent();
  removeChildren(0, -1, true);
  // The members must be emptied along with the children. A kept _bg would make show skip build,
  // and a kept _head or _attrFlag would be retextured without being added to the card again.
  _bg.reset();
  _headBack.reset();
  _hpBack.reset();
  _hpFill.reset();
  _angerBack.reset();
  _angerFill.reset();
  _head.reset();
  _hpIcon.reset();
  _angerIcon.reset();
  _skillNameBg.reset();
  _attrFlag.reset();
  _nameTxt.reset();
  _lvTxt.reset();
  _hpTxt.reset();
  _angerTxt.reset();
  _skillNameTxt.reset();
  _skillDescTxt.reset();
}

}  // namespace modules::fight
