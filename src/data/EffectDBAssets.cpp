/*
 * Fills the effect cache from XML that an asset manager already holds, passing the root element on
 * to parse.
 */
#include <pugixml.hpp>

#include "core/CustomAssetManager.h"
#include "core/Global.h"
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
  // Removed only after parse, whose records own copies of the attribute texts and so do not need
  // the document.
  assets.removeXml(xmlName);
  return true;
}

bool EffectDB::parseFromSharedAssets() { return parseFrom(core::Global::assetManager()); }

}  // namespace data
