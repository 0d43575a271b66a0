/*
 * Turns an icon path into a texture on screen and shares the result between loaders. setSource
 * resolves the path before the base class loads it; bytesArrived then looks the name up in the
 * shared manager and only uploads and crops when no loader has stored it yet.
 */
#include "core/GlobalImgLoader.h"

#include <algorithm>

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/ResourceManager.h"
#include "platform/assets/AtfUpload.h"
#include "platform/fs/AppDir.h"
#include "platform/util/Trace.h"

namespace core {

std::string GlobalImgLoader::iconPath(const platform::Value& iconId) {
  return ResourceManager::pathWithId("./atf_a/item/item", iconId, ".atf").value_or("");
}

platform::Rectangle& GlobalImgLoader::sharedRect() {
  static platform::Rectangle r;
  return r;
}

void GlobalImgLoader::setSource(const std::string& path) {
  // The qualified base call avoids calling this override again; an empty path needs no resolving.
  if (path.empty()) return ImageLoader::setSource(path);
  auto file = platform::fs::AppDir::resolve(path);
  if (!file) {
    JH_TRACE("icon", "icon path outside the app directory refused: ", path);
    return ImageLoader::setSource(std::string());
  }
  ImageLoader::setSource(file->string());
}

void GlobalImgLoader::bytesArrived(const std::string& path, std::vector<std::uint8_t> bytes) {
  const auto slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // Cuts the four characters of ".atf": "item12.atf" gives "item12", the key for both the stored
  // texture and the size record. A name of four characters or fewer gives "".
  name = name.size() > 4 ? name.substr(0, name.size() - 4) : std::string();
  CustomAssetManager& shared = Global::assetManager();
  if (auto stored = shared.getTexture(name)) {
    // An icon of the same id arrived meanwhile.
    show(stored, false);
    return;
  }
  platform::TexturePtr whole = platform::assets::uploadAtf(bytes, false);
  bytes.clear();
  bytes.shrink_to_fit();
  if (!whole) {
    fail("not an icon texture: " + path);
    return;
  }
  platform::TexturePtr icon = whole;
  const platform::Value size = shared.getObject("itemOrgiWH")[name];
  if (size.isObject()) {
    platform::Rectangle& r = sharedRect();
    r.x = 0;
    r.y = 0;
    // The frame cannot exceed the texture: a record of 80 by 200 on a 128 by 128 texture gives 80
    // by 128. A zero or negative side leaves the whole texture in use.
    r.width = std::min(size["w"].toNumber(), whole->width());
    r.height = std::min(size["h"].toNumber(), whole->height());
    if (r.width > 0 && r.height > 0) icon = platform::Texture::fromTexture(whole, r);
  } else {
    JH_TRACE("icon", "no size record for ", name, "; the whole texture shows");
  }
  show(icon, false);
  shared.addTexture(name, icon);
}

void GlobalImgLoader::cleanup() { dropTexture(); }

}  // namespace core
