#include <pugixml.hpp>

#include "data/EffectDB.h"
#include "platform/assets/AssetManager.h"
#include "platform/util/Trace.h"

namespace data {

bool EffectDB::parseFrom(platform::assets::AssetManager& assets, const std::string& xmlName) {
  platform::assets::XmlPtr xml = assets.getXml(xmlName);
  if (!xml) {
    JH_TRACE("data", "asset manager holds no XML '", xmlName, "'");
    return false;
  }
  parse(xml->document_element());
  assets.removeXml(xmlName);
  return true;
}

bool EffectDB::parseFromSharedAssets() {
  // Seam: the shared manager (Global.assetManager) is not reachable from here yet.
  JH_TRACE("data", "no shared asset manager to read the effect file from");
  return false;
}

}  // namespace data
