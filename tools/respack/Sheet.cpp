/*
 * Turns one atlas description into a picture page and its XML: the sizes are packed into places,
 * each picture is drawn there by name, and both results go to the sheet's folder.
 */
#include <sstream>

#include "platform/texture/AtfContainer.h"
#include "tools/respack/Canvas.h"
#include "tools/respack/Pack.h"
#include "tools/respack/PagePacker.h"

namespace respack {

void writeSheet(Out& out, const AtlasSpec& sheet, const std::string& screen) {
  std::vector<SDL_Point> sizes;
  for (const auto& t : sheet.textures) sizes.push_back({t.w, t.h});
  // The places come back in the order of sizes, so index i below means the same texture in both
  // lists.
  const PageLayout layout = packSmallest(sizes);
  SDL_Surface* s = newSurface(layout.w, layout.h);
  const std::string image = sheet.stem + (sheet.compressed ? ".atf" : ".png");
  std::ostringstream xml;
  xml << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TextureAtlas imagePath=\"" << image << "\">\n";
  for (std::size_t i = 0; i < sheet.textures.size(); ++i) {
    const SDL_Rect& r = layout.at[i];
    drawNamed(s, r, sheet.textures[i].name, screen.empty() ? sheet.stem : screen);
    // Repeats the finished picture's edge into its rim, so it has to follow the drawing.
    extrude(s, r);
    xml << "  <SubTexture name=\"" << sheet.textures[i].name << "\" x=\"" << r.x << "\" y=\"" << r.y
        << "\" width=\"" << r.w << "\" height=\"" << r.h << "\"/>\n";
  }
  xml << "</TextureAtlas>\n";
  const auto png = pngBytes(s);
  SDL_FreeSurface(s);
  out.write(sheet.folder + "/" + sheet.stem + ".xml", xml.str());
  out.write(sheet.folder + "/" + image, sheet.compressed ? platform::atf::wrap(png) : png);
}

}  // namespace respack
