/*
 * Checks for compressed-texture bytes and makes a texture of them within the call itself; the
 * async flag moves only the report to a later loop pass.
 */
#include "platform/assets/AtfUpload.h"

#include "platform/assets/Later.h"
#include "platform/texture/AtfContainer.h"
#include "platform/util/Trace.h"

namespace platform::assets {

bool isAtfData(ByteView bytes) { return atf::isAtf(bytes); }

TexturePtr uploadAtf(ByteView bytes, bool async, std::function<void(const TexturePtr&)> onUploaded) {
  TexturePtr t;
  if (atf::payload(bytes)) t = Texture::fromBytes(bytes);
  if (!t) JH_TRACE("assets", "compressed texture upload failed (", bytes.size(), " bytes)");
  if (!onUploaded) return t;
  // The step's own copy of t keeps the texture alive until the report.
  if (async)
    runLater([t, onUploaded] { onUploaded(t); });
  else
    onUploaded(t);
  return t;
}

}  // namespace platform::assets
