#pragma once
// Textures from ".atf" compressed-texture bytes. A synchronous upload has the texture ready on
// return; an asynchronous one hands the texture out at once (so it can be stored by name) and
// reports the finished upload on a later loop pass. Anything that is not a well-formed
// container gives no texture; an asynchronous failure is reported the same later way.
#include <functional>

#include "platform/formats/Bytes.h"
#include "platform/texture/Texture.h"

namespace platform::assets {

bool isAtfData(ByteView bytes);
// onUploaded receives the texture, or null when the bytes could not be uploaded.
TexturePtr uploadAtf(ByteView bytes, bool async, std::function<void(const TexturePtr&)> onUploaded = {});

}  // namespace platform::assets
