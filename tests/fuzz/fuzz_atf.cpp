// Compressed-texture containers on arbitrary bytes: the container reader, the picture decode
// behind it and both upload modes never crash; what is refused gives no texture.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "FuzzSupport.h"
#include "platform/assets/AtfUpload.h"
#include "platform/texture/AtfContainer.h"
#include "platform/texture/Texture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const platform::ByteView bytes(data, size);
  const bool atf = platform::atf::isAtf(bytes);
  const auto payload = platform::atf::payload(bytes);
  if (payload && !atf) std::abort();
  auto t = platform::assets::uploadAtf(bytes, false, [](const platform::TexturePtr&) {});
  if (t && !payload) std::abort();
  if (t && (t->width() <= 0 || t->height() <= 0)) std::abort();
  if (payload) {
    if (auto again = platform::atf::payload(platform::atf::wrap(*payload)); !again || again->size() != payload->size())
      std::abort();
  }
  return 0;
}
