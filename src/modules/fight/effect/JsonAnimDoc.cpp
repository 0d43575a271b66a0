/*
 * Turns a parsed armature document into plain structs, checking the form of each part it reads.
 * read walks down from the document, and the helpers throw Malformed at the first wrong part; read
 * alone catches it and returns either a complete result or none. Absent numbers take defaults,
 * while present ones of the wrong type reject the whole document.
 */
#include "modules/fight/effect/JsonAnimDoc.h"

#include <cmath>
#include <stdexcept>

#include "platform/runtime/Clock.h"

namespace modules::fight {

using platform::Value;

namespace {

// The bound also lies within the 32-bit integer range, so whole() can truncate an accepted number
// without overflow.
constexpr double kLimit = 1e9;

// Thrown inside read() only, for a part of the wrong form.
struct Malformed : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The type test is passed as a member pointer, so one helper checks lists and objects alike.
// Unlike in number(), an absent member is a fault here.
Value member(const Value& obj, const char* key, bool (Value::*is)() const, const char* what) {
  Value v = obj[key];
  if (!(v.*is)()) throw Malformed(std::string(key) + " is not " + what);
  return v;
}

// A number member: its default when absent, a fault when present of another type.
double number(const Value& obj, const char* key, double def) {
  if (!obj.has(key)) return def;
  Value v = obj[key];
  if (!v.isNumber() || !std::isfinite(v.asNumber())) throw Malformed(std::string(key) + " is not a number");
  // Beyond this no sum of pose values or frame times stays meaningful.
  if (std::fabs(v.asNumber()) > kLimit) throw Malformed(std::string(key) + " out of range");
  return v.asNumber();
}

int whole(const Value& obj, const char* key, int def) {
  // The fraction is cut toward zero: 7.9 becomes 7 and -7.9 becomes -7.
  return platform::truncToInt32(number(obj, key, def));
}

// Only the first entry is read; later ones are ignored, whatever their form.
Value firstOf(const Value& list, const char* key) {
  if (list.empty()) throw Malformed(std::string(key) + " is empty");
  Value first = list[std::size_t{0}];
  if (!first.isObject()) throw Malformed(std::string(key) + "[0] is not an object");
  return first;
}

JsonAnimBone readBone(const Value& b) {
  if (!b.isObject()) throw Malformed("a bone is not an object");
  JsonAnimBone bone;
  bone.x = number(b, "x", 0);
  bone.y = number(b, "y", 0);
  // The player adds rest scale to key scale, so a rest of 1 must count as 0. A rest of 1.25 is
  // stored as 0.25 and gives 1.25 with a key of 1.
  bone.cX = JsonAnimDoc::countedScale(number(b, "cX", 1));
  bone.cY = JsonAnimDoc::countedScale(number(b, "cY", 1));
  bone.kX = number(b, "kX", 0);
  // Without this member the bone has no pictures; it still takes its place in the list, as
  // movements find bones by index.
  if (b.has("display_data")) {
    Value pictures = member(b, "display_data", &Value::isArray, "a list");
    for (const Value& p : pictures.items()) {
      if (!p.isObject()) throw Malformed("a picture is not an object");
      Value name = p["name"];
      if (!name.isUndefined() && !name.isString()) throw Malformed("a picture name is not a text");
      bone.textureNames.push_back(JsonAnimDoc::textureName(name.asString()));
    }
  }
  return bone;
}

JsonAnimKey readKey(const Value& k) {
  if (!k.isObject()) throw Malformed("a key frame is not an object");
  JsonAnimKey key;
  key.fi = whole(k, "fi", 0);
  key.dI = whole(k, "dI", 0);
  key.x = number(k, "x", 0);
  key.y = number(k, "y", 0);
  // Key scales stay as written; only the rest scale is reduced before the two are added.
  key.cX = number(k, "cX", 1);
  key.cY = number(k, "cY", 1);
  key.kX = number(k, "kX", 0);
  if (k.has("color")) {
    Value color = member(k, "color", &Value::isObject, "an object");
    // An alpha of 51 becomes 0.2; a color without "a" counts as 255 and gives 1.
    key.alpha = number(color, "a", 255) / 255.0;
  }
  return key;
}

}  // namespace

std::string JsonAnimDoc::textureName(const std::string& picture) {
  // "arm.left.png" becomes "arm.left"; a name without a dot is kept whole.
  const auto dot = picture.rfind('.');
  return dot == std::string::npos ? picture : picture.substr(0, dot);
}

std::optional<JsonAnimDoc> JsonAnimDoc::read(const Value& doc, std::string* why) {
  try {
    if (!doc.isObject()) throw Malformed("the document is not an object");
    JsonAnimDoc out;
    Value armature = firstOf(member(doc, "armature_data", &Value::isArray, "a list"), "armature_data");
    for (const Value& b : member(armature, "bone_data", &Value::isArray, "a list").items())
      out.bones.push_back(readBone(b));
    Value animation = firstOf(member(doc, "animation_data", &Value::isArray, "a list"), "animation_data");
    Value movement = firstOf(member(animation, "mov_data", &Value::isArray, "a list"), "mov_data");
    out.dr = whole(movement, "dr", 0);
    out.sc = number(movement, "sc", 1);
    for (const Value& entry : member(movement, "mov_bone_data", &Value::isArray, "a list").items()) {
      if (!entry.isObject()) throw Malformed("a bone movement is not an object");
      std::vector<JsonAnimKey> keys;
      if (entry.has("frame_data"))
        for (const Value& k : member(entry, "frame_data", &Value::isArray, "a list").items()) keys.push_back(readKey(k));
      // An entry without frame_data still adds an empty list, because dropping it would shift
      // later movements onto the wrong bones.
      out.movBones.push_back(std::move(keys));
    }
    return out;
  } catch (const Malformed& e) {
    // why is written only on failure, and the caller may pass null.
    if (why) *why = e.what();
    return std::nullopt;
  }
}

}  // namespace modules::fight
