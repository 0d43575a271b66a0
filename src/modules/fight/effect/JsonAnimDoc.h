#pragma once
// What the skeletal player reads of an armature document: the bones of the first armature and the
// first movement of the first animation. The document itself is only read, never written: several
// players may read one document at the same time.
#include <optional>
#include <string>
#include <vector>

#include "platform/value/Value.h"

namespace modules::fight {

struct JsonAnimKey {
  int fi = 0;
  int dI = 0;  // as written; the player maps a missing or unknown index to the first picture
  double x = 0, y = 0, cX = 1, cY = 1, kX = 0;
  double alpha = 1;  // color.a / 255, or 1 without color
};

struct JsonAnimBone {
  double x = 0, y = 0;
  double cX = 0, cY = 0;  // counted rest scale
  double kX = 0;
  std::vector<std::string> textureNames;  // one per picture
};

struct JsonAnimDoc {
  std::vector<JsonAnimBone> bones;
  std::vector<std::vector<JsonAnimKey>> movBones;  // entry i drives bone i
  int dr = 0;
  double sc = 1;

  // Null (with the reason in why) when the document is missing or not of the form read here.
  static std::optional<JsonAnimDoc> read(const platform::Value& doc, std::string* why = nullptr);
  // A rest scale of 1 or more counts as the value less 1; a smaller one counts in full.
  static double countedScale(double v) { return v >= 1 ? v - 1 : v; }
  // A picture's file name up to its last ".".
  static std::string textureName(const std::string& picture);
};

}  // namespace modules::fight
