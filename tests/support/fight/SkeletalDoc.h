/*
 * Turns a short list of bones and keys into the nested Value document of one armature with one
 * movement. Each bone is written twice, once with its rest pose and pictures and once with its key
 * frames, and the two halves are tied by a generated name.
 */
#pragma once
// Small armature documents for the skeletal player's tests and benchmarks, built from a short
// description (header only, so the benchmarks can use it too).
#include <string>
#include <vector>

#include "platform/value/Value.h"

namespace testsupport {

// The defaults describe a key at frame 0 with no offset, scale 1 and no colour, so a test names
// only what it changes.
struct SkelKey {
  int fi = 0;
  double x = 0, y = 0;
  int dI = 0;
  double cX = 1, cY = 1, kX = 0;
  int a = -1;  // colour alpha 0..255, -1: no colour
};

struct SkelBone {
  double x = 0, y = 0, cX = 1, cY = 1, kX = 0;
  std::vector<std::string> pictures{};  // file names, e.g. "a.png"
  std::vector<SkelKey> keys{};
};

inline platform::Value skeletalDoc(const std::vector<SkelBone>& bones, int dr, double sc = 1) {
  using platform::Value;
  Value boneData = Value::array(), movBones = Value::array();
  int i = 0;
  for (const auto& b : bones) {
    Value display = Value::array();
    for (const auto& p : b.pictures) display.push(Value::object({{"name", Value(p)}, {"displayType", 0}}));
    // Names follow the order of the list: "bone0", "bone1" and so on. The same name goes into both
    // arrays, which is what pairs a bone with its frames.
    const std::string name = "bone" + std::to_string(i++);
    boneData.push(Value::object({{"name", Value(name)},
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
                               {"kY", k.kX}});
      // Alpha 0 still writes a colour, with the other channels at 255; only a negative alpha
      // leaves the key out.
      if (k.a >= 0) f.set("color", Value::object({{"a", k.a}, {"r", 255}, {"g", 255}, {"b", 255}}));
      frames.push(f);
    }
    // A bone without keys still gets an entry, with an empty frame list.
    movBones.push(Value::object({{"name", Value(name)}, {"frame_data", frames}}));
  }
  Value movement = Value::object({{"name", "play"}, {"dr", dr}, {"sc", sc}, {"mov_bone_data", movBones}});
  return Value::object(
      {{"armature_data", Value::array({Value::object({{"name", "arm"}, {"bone_data", boneData}})})},
       {"animation_data", Value::array({Value::object({{"name", "arm"}, {"mov_data", Value::array({movement})}})})}});
}

}  // namespace testsupport
