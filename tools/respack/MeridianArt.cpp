// The meridian page's group "Bodily", the divine weapon's group "Weapon" and the six meridian
// backgrounds the role information frame loads one by one.
#include <SDL2/SDL.h>

#include <algorithm>
#include <sstream>

#include "tools/respack/Canvas.h"
#include "tools/respack/Pack.h"

namespace respack {

namespace {

// Appended to both sheets, so a size changed here changes in both.
std::vector<Tex> arrows() {
  return {{"left_pos0", 60, 80}, {"left_pos1", 60, 80}, {"right_pos0", 60, 80}, {"right_pos1", 60, 80}};
}

std::vector<Tex> bodilyTextures() {
  std::vector<Tex> t = {{"need", 80, 30},     {"llLabel", 80, 30},  {"main_race", 120, 30}, {"hp_race", 80, 26},
                        {"ack_race", 80, 26}, {"def_race", 80, 26}, {"speed_race", 80, 26}, {"res", 80, 30},
                        {"flash", 60, 60},    {"redBg", 48, 48},    {"line", 8, 40},        {"point", 36, 36},
                        {"light", 36, 36}};
  for (int i = 1; i <= 4; ++i) t.push_back({"bodilyName" + std::to_string(i), 200, 50});
  for (int i = 1; i <= 6; ++i) t.push_back({"fire" + std::to_string(i), 40, 60});
  // The icons of the fixture's acupoints.
  for (int i = 1; i <= 4; ++i) t.push_back({"smSkill" + std::to_string(i), 36, 36});
  for (const auto& a : arrows()) t.push_back(a);
  return t;
}

std::vector<Tex> weaponTextures() {
  std::vector<Tex> t = {{"bg_round", 420, 420}, {"jf1", 100, 30}, {"pos1", 60, 60},   {"light", 60, 60},
                        {"line", 8, 40},        {"flash", 60, 60}, {"flash1", 60, 60}};
  // The sixth does not fit beside the others: 992 + 42 passes 1024, so it opens the second shelf
  // at y = 422.
  for (int i = 1; i <= 6; ++i) t.push_back({std::to_string(i), 40, 60});
  for (const auto& a : arrows()) t.push_back(a);
  return t;
}

}  // namespace

void writeMeridianArt(Out& out) {
  writeSheet(out, "atf_a/bodily", "bodily", bodilyTextures());
  writeSheet(out, "atf_a/weapon", "weapon", weaponTextures());
  // Drawn at twice their size across a 640 x 700 page.
  for (int i = 1; i <= 6; ++i) {
    const std::string name = "bodilyBg" + std::to_string(i);
    SDL_Surface* s = newSurface(320, 350);
    // All six share the colours of "bodily"; only the name passed in differs.
    backdrop(s, {0, 0, 320, 350}, paletteTop("bodily"), paletteBottom("bodily"), name);
    out.write("Resource/bgImg/" + name + ".jpg", jpgBytes(s));
    SDL_FreeSurface(s);
  }
}

}  // namespace respack
