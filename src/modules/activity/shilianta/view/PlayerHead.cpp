/*
 * Builds the player's portrait from the role data read once in the constructor, so a later change
 * of role or quality needs a new object. Head and frame are each looked for among the loaded
 * textures first and loaded from a path only when missing. A frame loaded that way is stored under
 * its name, and the next portrait finds it ready.
 */
#include "modules/activity/shilianta/view/PlayerHead.h"

#include "core/Config.h"
#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/ResourceManager.h"
#include "data/DataManager.h"
#include "modules/activity/shilianta/ShiLianTa.h"
#include "platform/display/Quad.h"

namespace modules::activity::shilianta {

PlayerHead::PlayerHead() {
  addChild(std::make_shared<platform::Quad>(92, 115, 0x000000));
  const platform::Value role = data::DataManager::getData("role_data");
  head = std::make_shared<fuben::HeadLoader>();
  head->setName("head");
  if (auto t = core::Global::assetManager().getTexture("heroImg" + role["role"].toText());
      t && !role["role"].toText().empty()) {
    head->setSource(t);
  } else if (auto path = core::ResourceManager::pathWithId(fuben::HeadLoader::HEAD_DIR, role["role"], ".atf")) {
    head->setSource(*path);
  }
  addChild(head);
  frame = std::make_shared<fuben::ImgLoader>();
  frame->setName("heroBox");
  if (auto name = core::ResourceManager::pathWithId("heroBox", role["quality"], "")) {
    frameName_ = *name;
    if (auto t = ShiLianTa::assetManager().getTexture(frameName_)) {
      frame->setSource(t);
    } else if (auto path = core::ResourceManager::pathWithId(core::Config::RES_PATH + "activity/shilianta/heroBox",
                                                             role["quality"], ".png")) {
      // The listener is added before the source is set, so that a load that finishes at once is
      // not missed.
      frame->addEventListener(platform::Event::COMPLETE, platform::EventListener(this, &PlayerHead::onFrameLoaded));
      frame->setSource(*path);
    }
  }
  addChild(frame);
}

void PlayerHead::onFrameLoaded(platform::Event&) {
  // Another portrait may have stored the same frame while this one was loading; the first texture
  // stays.
  if (frame->texture() && !ShiLianTa::assetManager().getTexture(frameName_))
    ShiLianTa::assetManager().addTexture(frameName_, frame->texture());
}

}  // namespace modules::activity::shilianta
