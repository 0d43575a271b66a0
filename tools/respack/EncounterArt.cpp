// The floor encounters' art: the log's pieces of the atlas "fuben", the disabled answer skins of
// the shared atlas "widgets1", the word question's atlas "Resource/fuben/wordEvent" and its scene
// pictures "Images/wordEvent/<id>.jpg".
#include <SDL2/SDL.h>

#include "tools/respack/Canvas.h"
#include "tools/respack/Pack.h"

namespace respack {

std::vector<Tex> encounterFubenTextures() { return {{"logWordBg", 150, 34}, {"fuchou", 80, 60}}; }

std::vector<Tex> encounterWidgetTextures() { return {{"disableBtn", 120, 56}, {"globalBtn21", 120, 56}}; }

const std::vector<std::string>& wordEventPictures() {
  static const std::vector<std::string> ids = {"1"};
  return ids;
}

void writeEncounterArt(Out& out) {
  writeSheet(out, "Resource/fuben", "wordEvent",
             {{"wordBg", 301, 640}, {"wordTop1", 300, 60}, {"wordTop2", 300, 60}, {"wordHead", 160, 160},
              {"wordNameBg", 160, 40}},
             "fuben");
  for (const auto& id : wordEventPictures()) {
    SDL_Surface* s = newSurface(140, 140);
    panel(s, {0, 0, 140, 140}, colourOf("wordEvent" + id), "wordEvent" + id);
    out.write("Images/wordEvent/" + id + ".jpg", jpgBytes(s));
    SDL_FreeSurface(s);
  }
}

}  // namespace respack
