/*
 * Keeps one asset manager for all hosts, built on first use.
 */
#include "modules/infoList/InfoList.h"

namespace modules::infoList {

platform::assets::AssetManager& InfoList::assetManager() {
  static platform::assets::AssetManager am;
  return am;
}

}  // namespace modules::infoList
