// Bitmap-font descriptions on arbitrary bytes, over one small page: never crash, and a font that
// is accepted measures and draws any text inside its pages.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/text/BitmapFont.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view xml(reinterpret_cast<const char*>(data), size);
  std::vector<platform::text::Pixels> pages;
  pages.emplace_back(16, 16);
  auto font = platform::text::BitmapFont::parse(xml, std::move(pages));
  if (!font) return 0;
  platform::text::BitmapFace face(font, 20);
  platform::text::Pixels canvas(64, 32);
  (void)face.measure("+12/3:5");
  face.draw(canvas, 2, 2, "+12/3:5", 0xFFCC00);
  return 0;
}
