/*
 * Keeps fonts by name and opens a face for each size and weight when it is first asked for.
 * Registration checks a TrueType font before replacing what the name held, and a name lives in
 * just one of the two font maps. A lookup first resolves the name to a registered one, then
 * searches the face cache under that. Faces of a replaced font are set aside rather than
 * destroyed, so pointers already handed out stay valid.
 */
#include "platform/text/Fonts.h"

#include <algorithm>

#include "platform/formats/Utf8.h"
#include "platform/fs/WholeFile.h"
#include "platform/settings/Settings.h"
#include "platform/text/BitmapFont.h"
#include "platform/text/TrueTypeFace.h"
#include "platform/util/Trace.h"

namespace platform::text {

Fonts& Fonts::instance() {
  static Fonts fonts;
  return fonts;
}

Fonts::~Fonts() = default;

bool Fonts::registerFile(const std::string& name, const std::string& path, int faceIndex) {
  auto file = fs::readWholeFile(path);
  if (!file) {
    JH_TRACE("text", "font file not readable: ", path);
    return false;
  }
  return registerBytes(name, std::make_shared<const std::vector<std::uint8_t>>(std::move(*file)), faceIndex);
}

bool Fonts::registerBytes(const std::string& name, std::shared_ptr<const std::vector<std::uint8_t>> bytes,
                          int faceIndex) {
  // Opened once at a probe size so that a broken package is refused at registration.
  if (!TrueTypeFace::open(bytes, faceIndex, 12, false)) {
    JH_TRACE("text", "font not registered: ", name);
    return false;
  }
  // Done only after the probe succeeded, so a failed attempt leaves the old font usable. It also
  // clears a bitmap font of the same name and the faces cached from it.
  unregister(name);
  trueTypes_[name] = TrueType{std::move(bytes), faceIndex};
  JH_TRACE("text", "font registered: ", name);
  return true;
}

void Fonts::registerBitmapFont(const std::string& name, std::shared_ptr<const BitmapFont> font) {
  // Null is ignored before unregister, so the name keeps its earlier font.
  if (!font) return;
  unregister(name);
  bitmaps_[name] = std::move(font);
}

bool Fonts::registerGameFace() {
  auto& s = Settings::instance();
  return registerFile(kGameFace, s.getString(kGameFacePathKey, kGameFacePathDefault),
                      static_cast<int>(s.getInt(kGameFaceIndexKey, 0)));
}

bool Fonts::has(std::string_view name) const { return trueTypes_.count(name) || bitmaps_.count(name); }
bool Fonts::isBitmapFont(std::string_view name) const { return bitmaps_.count(name) > 0; }

std::shared_ptr<const BitmapFont> Fonts::bitmapFont(std::string_view name) const {
  auto it = bitmaps_.find(name);
  return it == bitmaps_.end() ? nullptr : it->second;
}

void Fonts::unregister(const std::string& name) {
  trueTypes_.erase(name);
  bitmaps_.erase(name);
  // Laid-out texts may still point at the old faces: they stay alive, unreachable by name.
  for (auto it = faces_.begin(); it != faces_.end();) {
    if (std::get<0>(it->first) != name) {
      ++it;
      continue;
    }
    // Moving the unique_ptr leaves the Face at its address; erasing the entry without this would
    // destroy it.
    retired_.push_back(std::move(it->second));
    it = faces_.erase(it);
  }
}

std::string Fonts::resolve(std::string_view name) const {
  if (has(name)) return std::string(name);
  if (has(kGameFace)) return kGameFace;
  // The last resort is the first TrueType name in sorted order; bitmap fonts are not considered
  // here.
  if (!trueTypes_.empty()) return trueTypes_.begin()->first;
  return {};
}

const Face* Fonts::face(std::string_view name, int size, bool bold) {
  std::string key = resolve(name);
  if (key.empty()) return nullptr;
  // Sizes share the limits 1 and 512, so requests for 0 and 1 use the same face.
  size = std::clamp(size, 1, 512);
  if (bitmaps_.count(key)) bold = false;  // a bitmap font has one weight
  // Keyed by the resolved name: an unknown name shares the fallback's face, and gets its own font
  // once that is registered.
  auto k = std::make_tuple(key, size, bold);
  auto it = faces_.find(k);
  if (it != faces_.end()) return it->second.get();
  std::unique_ptr<Face> f;
  if (auto b = bitmaps_.find(key); b != bitmaps_.end()) {
    f = std::make_unique<BitmapFace>(b->second, size);
  } else {
    const TrueType& t = trueTypes_.find(key)->second;
    f = TrueTypeFace::open(t.bytes, t.index, size, bold);
  }
  // A failure is not cached, so the next request tries to open the face again.
  if (!f) return nullptr;
  return faces_.emplace(k, std::move(f)).first->second.get();
}

std::vector<char32_t> Fonts::missingGlyphs(std::string_view name, std::string_view utf8) {
  std::vector<char32_t> missing;
  // The face comes through the usual fallback, so the answer concerns the font that would really
  // draw. With no face, every non-blank character counts as missing.
  const Face* f = face(name, 20);
  for (char32_t cp : utf8::decode(utf8)) {
    if (cp == U'\n' || cp == U'\r' || cp == U' ' || cp == U'\t') continue;
    if ((!f || !f->provides(cp)) && std::find(missing.begin(), missing.end(), cp) == missing.end())
      missing.push_back(cp);
  }
  return missing;
}

}  // namespace platform::text
