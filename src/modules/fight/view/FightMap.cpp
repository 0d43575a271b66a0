/*
 * Puts the battle picture and an optional looping animation on the field: initMap reuses the image
 * node between battles, while destroy drops it together with its texture.
 */
#include "modules/fight/view/FightMap.h"

#include "core/CustomAssetManager.h"
#include "data/BgEffectDB.h"
#include "modules/fight/Fight.h"
#include "modules/fight/model/FightData.h"
#include "modules/fight/model/FightModel.h"

namespace modules::fight {

void FightMap::initMap() {
  auto& store = Fight::assetManager();
  auto texture = store.getTexture("fightMap");
  if (!_mapImg) {
    _mapImg = std::make_shared<platform::Image>(texture);
    _mapImg->setName("fightMap");
  } else {
    _mapImg->setTexture(texture, true);
  }
  if (_mapImg->parent() != this) addChild(_mapImg);
  // Done before the table lookup, so the previous battle's animation goes away even when this
  // background has none.
  clearEffect();
  const auto& id = FightModel::getInstance().mapResId;
  const auto* row = id.isNullish() ? nullptr : data::BgEffectDB::getInstance().find(id.toText());
  Fight* fight = FightData::fight;
  if (!row || row->res.empty() || !fight || !fight->ectOutLayer) return;
  _jsonEct = std::make_shared<JsonAnimEffect>();
  _jsonEct->play({row->res, &store, true, {}});
  _jsonEct->setPosition(row->x, row->y);
  // Above the cards and the battle's own controls.
  fight->ectOutLayer->addChild(_jsonEct);
}

void FightMap::destroy() {
  if (_mapImg) {
    _mapImg->removeFromParent(true);
    _mapImg.reset();
  }
  Fight::assetManager().removeTexture("fightMap");
  clearEffect();
}

void FightMap::clearEffect() {
  if (!_jsonEct) return;
  _jsonEct->clear();
  _jsonEct.reset();
}

}  // namespace modules::fight
