/*
 * Shows one move slot in either of two states, filled or locked, built from layers that are made
 * once and then only shown or hidden. setData() switches the state and sets skillId, which the
 * owner reads to tell whether the slot can be picked. Selection is separate: the owner sets it
 * through select().
 */
#include "modules/fight/view/StartSkillItem.h"

#include "core/Config.h"
#include "core/CustomAssetManager.h"
#include "core/ResourceManager.h"
#include "modules/fight/Fight.h"

namespace modules::fight {

namespace {
platform::TexturePtr tex(const char* name) { return Fight::assetManager().getTexture(name); }

platform::ImagePtr framed(const char* name) {
  auto img = std::make_shared<platform::Image>(tex(name));
  img->setName(name);
  img->setSize(StartSkillItem::SIZE, StartSkillItem::SIZE);
  img->setTouchable(false);
  return img;
}
}  // namespace

StartSkillItem::StartSkillItem() {
  // The layers above refuse touches, so this invisible square is what a finger hits.
  _area = std::make_shared<platform::Quad>(SIZE, SIZE);
  _area->setAlpha(0);
  addChild(_area);
  _icon = std::make_shared<platform::ui::ImageLoader>();
  _icon->setTouchable(false);
  // Centres the icon, with a margin of (90 - 80) / 2 = 5 on each side.
  _icon->setPosition((SIZE - ICON) / 2, (SIZE - ICON) / 2);
  addChild(_icon);
  _lockImg = framed("skillLock");
  addChild(_lockImg);
  _selectImg = framed("skillSelect");
  _selectImg->setVisible(false);
  addChild(_selectImg);
}

void StartSkillItem::setData(const std::shared_ptr<const data::SkillVo>& skill) {
  if (!skill) {
    skillId = 0;
    _icon->clearSource();
    _icon->setVisible(false);
    _lockImg->setVisible(true);
    select(false);
    return;
  }
  skillId = skill->id;
  _lockImg->setVisible(false);
  _icon->setVisible(true);
  // A picture id that is not a safe path segment shows no icon.
  if (auto path = core::ResourceManager::pathWithId(core::Config::IMAGES_PATH + "fightSkill/", platform::Value(skill->ico),
                                                     ".png")) {
    // Refilling with the same picture keeps the source already set instead of setting it again.
    if (_icon->sourcePath() != *path) _icon->setSource(*path);
    _icon->setSize(ICON, ICON);
  } else {
    _icon->clearSource();
  }
}

void StartSkillItem::select(bool on) { _selectImg->setVisible(on); }

}  // namespace modules::fight
