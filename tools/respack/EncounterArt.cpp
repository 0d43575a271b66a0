// The floor encounters' art: the log's pieces of the atlas "fuben", the disabled answer skins of
// the shared atlas "widgets1", the word question's atlas "Resource/fuben/wordEvent" and its scene
// pictures "Images/wordEvent/<id>.jpg".
#include <SDL2/SDL.h>

#include <algorithm>
#include <sstream>

#include "tools/respack/Canvas.h"
#include "tools/respack/Pack.h"

namespace respack {

std::vector<Tex> encounterFubenTextures() { return {{"logWordBg", 150, 34}, {"fuchou", 80, 60}}; }

std::vector<Tex> encounterWidgetTextures() { return {{"disableBtn", 120, 56}, {"globalBtn21", 120, 56}}; }

namespace {

// One row of pieces in a page of a power-of-two height, each drawn by its name.
void writeRowAtlas(Out& out, const std::vector<Tex>& pieces, const std::string& stem, const std::string& folder) {
  int w = 2, h = 0;
  for (const auto& p : pieces) {
    w += p.w + 2;
    h = std::max(h, p.h + 2);
  }
  int pageW = 1, pageH = 1;
  while (pageW < w) pageW *= 2;
  while (pageH < h) pageH *= 2;
  SDL_Surface* page = newSurface(pageW, pageH);
  std::ostringstream xml;
  xml << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TextureAtlas imagePath=\"" << stem << ".png\">\n";
  int x = 1;
  for (const auto& p : pieces) {
    drawNamed(page, {x, 1, p.w, p.h}, p.name, "fuben");
    xml << "  <SubTexture name=\"" << p.name << "\" x=\"" << x << "\" y=\"1\" width=\"" << p.w << "\" height=\"" << p.h
        << "\"/>\n";
    x += p.w + 2;
  }
  xml << "</TextureAtlas>\n";
  out.write(folder + "/" + stem + ".png", pngBytes(page));
  out.write(folder + "/" + stem + ".xml", xml.str());
  SDL_FreeSurface(page);
}

}  // namespace

const std::vector<std::string>& wordEventPictures() {
  static const std::vector<std::string> ids = {"1"};
  return ids;
}

void writeEncounterArt(Out& out) {
  writeRowAtlas(out,
                {{"wordBg", 301, 640}, {"wordTop1", 300, 60}, {"wordTop2", 300, 60}, {"wordHead", 160, 160},
                 {"wordNameBg", 160, 40}},
                "wordEvent", "Resource/fuben");
  for (const auto& id : wordEventPictures()) {
    SDL_Surface* s = newSurface(140, 140);
    panel(s, {0, 0, 140, 140}, colourOf("wordEvent" + id), "wordEvent" + id);
    out.write("Images/wordEvent/" + id + ".jpg", jpgBytes(s));
    SDL_FreeSurface(s);
  }
}

}  // namespace respack
