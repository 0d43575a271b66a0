// The XML the client reads from its packs: the effect table, texture-atlas descriptions and
// Data/ResPath.xml (the resource groups). Input: one selector byte, then the document.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "core/Global.h"
#include "data/EffectDB.h"
#include "platform/fs/AppDir.h"
#include "platform/texture/Texture.h"
#include "platform/texture/TextureAtlas.h"
#include "shell/AppShell.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const auto xml = fuzzsupport::text(data + 1, size - 1);
  // The remainder picks the reader: 0 the effect table, 1 an atlas, 2 the resource groups.
  switch (data[0] % 3) {
    case 0:
      data::EffectDB::getInstance().parseText(xml);
      break;
    case 1: {
      // Both statics are built once per process: 64 * 64 pixels of four bytes, 16384 in all,
      // shared by later atlas inputs.
      static const std::vector<std::uint8_t> white(64 * 64 * 4, 0xff);
      static const auto sheet = platform::Texture::fromPixels(64, 64, white.data());
      platform::TextureAtlas atlas(sheet, std::string(xml));
      for (const auto& name : atlas.getNames("")) {
        auto t = atlas.getTexture(name);
        // A listed name must resolve to a texture. Zero width or height passes; negative does not.
        if (!t || !(t->width() >= 0) || !(t->height() >= 0)) std::abort();
      }
      break;
    }
    default: {
      const auto root = fuzzsupport::scratch() / "app";
      // parseResConfig takes no text, so the document has to be on disk and the root set before
      // the call.
      fuzzsupport::writeFile(root / "Data" / "ResPath.xml", xml);
      platform::fs::AppDir::setRoot(root);
      // The list is global and would otherwise still hold groups from an earlier input.
      core::Global::MODULE_RES_LIST.clear();
      shell::AppShell::parseResConfig();
      break;
    }
  }
  return 0;
}
