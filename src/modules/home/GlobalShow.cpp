#include "modules/home/GlobalShow.h"

#include "core/Config.h"
#include "data/DataManager.h"
#include "modules/common/ItemBox.h"
#include "platform/anim/Juggler.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/ui/Label.h"
#include "utils/Utils.h"

namespace modules::home {

using platform::Value;

struct GlobalShow::Spin : platform::IAnimatable {
  std::weak_ptr<platform::DisplayObject> target;
  void advanceTime(double seconds) override {
    if (auto t = target.lock()) t->setRotation(t->rotation() + seconds * LIGHT_RAD_PER_S);
  }
};

GlobalShow::GlobalShow(int iconId, std::string text, int type)
    : _type(type), iconId_(iconId), text_(std::move(text)), assets_(std::make_shared<platform::assets::AssetManager>()) {
  setName(NAME);
  addChild(std::make_shared<platform::Quad>(640, 960, 0x000000))->setAlpha(0.9);
  const std::string res = core::Config::RES_PATH;
  assets_->enqueueWithName(res + "common/guide/ps1.png", "ps1");
  // The id is an integer here, so it is a safe path segment.
  if (type == 0) assets_->enqueueWithName(res + "common/guide/gs_icon" + std::to_string(iconId) + ".png", "icon");
  if (type == 1) assets_->enqueueWithName(res + "common/heroBody/b" + std::to_string(iconId) + ".jpg", "hero");
  std::weak_ptr<bool> alive = alive_;
  assets_->loadQueue([this, alive](double ratio) {
    if (ratio >= 1 && !alive.expired()) onLoaded();
  });
}

GlobalShow::~GlobalShow() {
  if (spin_) platform::Juggler::main().remove(spin_.get());
}

void GlobalShow::onLoaded() {
  if (destroyed_ || built_) return;
  build();
}

void GlobalShow::build() {
  built_ = true;
  if (auto t = assets_->getTexture("ps1")) {
    auto img = std::make_shared<platform::Image>(t);
    img->setScale(2);
    img->setPivotX(t->width() / 2);
    img->setPivotY(t->height() / 2);
    img->setPosition(320, 480);
    light_ = img;
    addChild(img);
    spin_ = std::make_shared<Spin>();
    spin_->target = img;
    platform::Juggler::main().add(spin_);
  }
  if (_type == 0) {
    if (auto t = assets_->getTexture("icon")) {
      auto img = std::make_shared<platform::Image>(t);
      img->setPosition(320 - t->width() / 2, 480 - t->height() / 2);
      img->setName("icon");
      addChild(img);
    }
  } else if (_type == 2) {
    const Value row = data::DataManager::getConfigDataById("base_item", Value(iconId_));
    if (row.isObject()) {
      auto box = std::make_shared<common::ItemBox>(row);
      box->setName("itemBox");
      box->setPosition(320 - 50, 480 - 50);
      addChild(box);
    }
  } else if (_type == 1) {
    if (auto t = assets_->getTexture("hero")) {
      auto card = std::make_shared<platform::Sprite>();
      card->setName("heroCard");
      auto img = std::make_shared<platform::Image>(t);
      img->setPosition(10, 10);
      card->addChild(img);
      card->setPosition(320 - 308 / 2.0, 480 - (t->height() + 20) / 2);
      addChild(card);
    }
  }
  auto label = utils::Utils::createLabelBy3D(0, 620, 55, 0xFFFFFF, true, "center");
  label->setText(text_);
  label->setWidth(640);
  label->setName("caption");
  addChild(label);
}

void GlobalShow::destroy() {
  destroyed_ = true;
  if (spin_) {
    platform::Juggler::main().remove(spin_.get());
    spin_.reset();
  }
  assets_->purge();
}

}  // namespace modules::home
