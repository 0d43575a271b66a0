#include "data/EffectDB.h"
#include "platform/util/Trace.h"

namespace data {

// The shared asset manager's "effect" XML is the source at run time.
bool EffectDB::parseFromSharedAssets() {
  JH_TRACE("data", "no shared asset manager to read the effect file from");
  return false;
}

}  // namespace data
