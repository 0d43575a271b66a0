// The battle's skeletal animations: each resource is an armature document with its atlas, made
// from one small description per kind of animation. Together they use every part of the document
// the player reads: late first key frames, picture switches (also by -1 and by an index past the
// end), key frames with and without a colour, rest scales above and below 1, one bone reaching the
// end frame, and for projectiles a last bone that flies.
#include <algorithm>
#include <sstream>

#include "platform/texture/AtfContainer.h"
#include "platform/value/Json.h"
#include "platform/value/Value.h"
#include "tools/respack/Canvas.h"
#include "tools/respack/Pack.h"

namespace respack {

namespace {

using platform::Value;

enum class Shape { Burst, Projectile, Loop, Grade };

struct Picture {
  std::string name;  // texture name; the document names the file name + ".png"
  int w, h;
};

struct Key {
  int fi;
  double x = 0, y = 0;
  int dI = 0;
  double cX = 1, cY = 1, kX = 0;
  int a = -1;  // no colour
};

struct Bone {
  std::string name;
  double x = 0, y = 0, cX = 1, cY = 1, kX = 0;
  std::vector<Picture> pictures;
  std::vector<Key> keys;
};

int lengthOf(Shape s) {
  switch (s) {
    case Shape::Burst: return 20;
    case Shape::Projectile: return 16;
    case Shape::Loop: return 40;
    case Shape::Grade: return 24;
  }
  return 20;
}

// The bones of resource r: the core reaches the end frame E = dr - 1, the others end earlier.
std::vector<Bone> bonesOf(const std::string& r, Shape shape) {
  const int e = lengthOf(shape) - 1;
  std::vector<Bone> bones;
  // Two pictures: -1 and an index past the end show the first.
  bones.push_back({.name = "core",
                   .pictures = {{r + "_core1", 60, 60}, {r + "_core2", 80, 40}},
                   .keys = {{.fi = 0, .dI = -1, .a = 200},
                            {.fi = 4, .dI = 1, .cX = 1.3, .cY = 1.3},
                            {.fi = 8, .dI = 7},
                            {.fi = e, .x = 10, .dI = 0}}});
  // Starts late, rest scale above 1.
  bones.push_back({.name = "ring",
                   .y = 40,
                   .cX = 1.2,
                   .cY = 1.2,
                   .pictures = {{r + "_ring", 100, 20}},
                   .keys = {{.fi = 3, .a = 255}, {.fi = e / 2, .kX = 0.5}, {.fi = e - 2, .a = 120}}});
  // Rest scale below 1, fading.
  bones.push_back({.name = "spark",
                   .x = -50,
                   .cX = 0.6,
                   .cY = 0.6,
                   .pictures = {{r + "_spark", 24, 24}},
                   .keys = {{.fi = 0}, {.fi = e - 4, .x = -30, .y = 30, .a = 60}}});
  if (shape == Shape::Projectile)
    bones.push_back({.name = "head",
                     .pictures = {{r + "_head", 40, 16}},
                     .keys = {{.fi = 0}, {.fi = 8, .x = 200}, {.fi = e - 1, .x = 200}}});
  return bones;
}

std::string documentOf(const std::vector<Bone>& bones, int dr) {
  Value boneData = Value::array(), movBones = Value::array();
  for (const auto& b : bones) {
    Value display = Value::array();
    for (const auto& p : b.pictures) display.push(Value::object({{"name", Value(p.name + ".png")}, {"displayType", 0}}));
    boneData.push(Value::object({{"name", Value(b.name)},
                                 {"parent", ""},
                                 {"x", b.x},
                                 {"y", b.y},
                                 {"cX", b.cX},
                                 {"cY", b.cY},
                                 {"kX", b.kX},
                                 {"kY", b.kX},
                                 {"display_data", display}}));
    Value frames = Value::array();
    for (const auto& k : b.keys) {
      Value f = Value::object({{"fi", k.fi},
                               {"dI", k.dI},
                               {"x", k.x},
                               {"y", k.y},
                               {"cX", k.cX},
                               {"cY", k.cY},
                               {"kX", k.kX},
                               {"kY", k.kX},
                               {"twE", 0}});
      if (k.a >= 0) f.set("color", Value::object({{"a", k.a}, {"r", 255}, {"g", 255}, {"b", 255}}));
      frames.push(f);
    }
    movBones.push(Value::object({{"name", Value(b.name)}, {"dl", 0}, {"frame_data", frames}}));
  }
  Value movement = Value::object({{"name", "play"}, {"dr", dr}, {"lp", false}, {"sc", 1}, {"mov_bone_data", movBones}});
  Value doc = Value::object(
      {{"content_scale", 1},
       {"armature_data", Value::array({Value::object({{"name", "arm"}, {"bone_data", boneData}})})},
       {"animation_data", Value::array({Value::object({{"name", "arm"}, {"mov_data", Value::array({movement})}})})}});
  return platform::json::stringify(doc);
}

// Every picture of the bones on one page, side by side; each a flat block of its own colour.
void writeAtlas(Out& out, const std::string& dir, const std::string& r, const std::vector<Bone>& bones,
                bool compressed) {
  std::vector<Picture> pics;
  for (const auto& b : bones) pics.insert(pics.end(), b.pictures.begin(), b.pictures.end());
  int x = 0, tall = 0;
  for (const auto& p : pics) {
    x += p.w + 2;
    tall = std::max(tall, p.h + 2);
  }
  SDL_Surface* page = newSurface(std::max(x, 1), std::max(tall, 1));
  const std::string image = r + (compressed ? ".atf" : ".png");
  std::ostringstream xml;
  xml << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TextureAtlas imagePath=\"" << image << "\">\n";
  x = 0;
  for (const auto& p : pics) {
    fill(page, {x + 1, 1, p.w, p.h}, colourOf(p.name));
    xml << "  <SubTexture name=\"" << p.name << "\" x=\"" << x + 1 << "\" y=\"1\" width=\"" << p.w << "\" height=\""
        << p.h << "\"/>\n";
    x += p.w + 2;
  }
  xml << "</TextureAtlas>\n";
  out.write(dir + r + ".xml", xml.str());
  const platform::Bytes png = pngBytes(page);
  out.write(dir + image, compressed ? platform::atf::wrap(png) : png);
  SDL_FreeSurface(page);
}

void writeResource(Out& out, const std::string& dir, const std::string& r, Shape shape, bool compressed) {
  const auto bones = bonesOf(r, shape);
  out.write(dir + r + ".ExportJson", documentOf(bones, lengthOf(shape)));
  writeAtlas(out, dir, r, bones, compressed);
}

}  // namespace

void writeFightSkeletalArt(Out& out) {
  std::vector<std::pair<std::string, Shape>> effects;
  for (const char* id : {"fg201", "fg202", "fg203", "fg204", "fg205", "fg206", "fg207", "fg208", "fg213", "fg214",
                         "fg217", "fg218", "fg210", "fg211", "fg215", "fg216", "fg2120"})
    effects.emplace_back(id, Shape::Burst);
  effects.emplace_back("fg209", Shape::Projectile);
  effects.emplace_back("fg212", Shape::Projectile);
  for (int i = 220; i <= 229; ++i) effects.emplace_back("fg" + std::to_string(i), Shape::Projectile);
  // What a battle loads, and what the preload and the formation sync load.
  for (const auto& [id, shape] : effects) {
    writeResource(out, "atf_a/fight/effect/", id, shape, true);
    writeResource(out, "atf/fight/effect/", id, shape, true);
  }
  for (const char* bg : {"fg200", "fg500", "fg501", "fg502"}) writeResource(out, "Resource/fight/bg/", bg, Shape::Loop, false);
  writeResource(out, "Resource/fight/", "EquipExplode", Shape::Burst, false);
  writeResource(out, "Resource/fight/", "UpgradeVipBtn", Shape::Loop, false);
  for (int g = 1; g <= 3; ++g) writeResource(out, "Resource/fight/", "fightvictory" + std::to_string(g), Shape::Grade, false);
}

}  // namespace respack
