/*
 * The constructor turns the XML into a map of rectangles sorted by name, and no region texture is
 * made at that point. getTexture() builds one on first request and caches it in the entry, so
 * later calls return the same object. Prefix lookups rely on the map's order, and getTextures()
 * goes through getNames() and getTexture(). Regions can be added or removed later without
 * affecting textures already handed out.
 */
#include "platform/texture/TextureAtlas.h"

#include <cmath>

#include <pugixml.hpp>

#include "platform/util/Trace.h"

namespace platform {

bool TextureAtlas::isAtlasXml(const std::string& xml) {
  pugi::xml_document doc;
  if (!doc.load_buffer(xml.data(), xml.size())) return false;
  return std::string(doc.document_element().name()) == "TextureAtlas";
}

TextureAtlas::TextureAtlas(TexturePtr texture, const std::string& xml) : texture_(std::move(texture)) {
  pugi::xml_document doc;
  const pugi::xml_parse_result res = doc.load_buffer(xml.data(), xml.size());
  if (!res) {
    JH_TRACE("texture", "atlas XML unreadable: ", res.description());
    // The atlas stays usable but empty, so lookups return null until regions are added.
    return;
  }
  pugi::xml_node root = doc.document_element();
  if (std::string(root.name()) != "TextureAtlas") {
    JH_TRACE("texture", "atlas XML root is ", root.name(), ", not TextureAtlas");
    return;
  }
  for (pugi::xml_node sub : root.children("SubTexture")) {
    const std::string name = sub.attribute("name").as_string();
    if (name.empty()) {
      JH_TRACE("texture", "atlas region without a name dropped");
      continue;
    }
    // pugixml reads a missing attribute as 0, so a region without a width is kept with width 0.
    const Rectangle region{sub.attribute("x").as_double(), sub.attribute("y").as_double(),
                           sub.attribute("width").as_double(), sub.attribute("height").as_double()};
    // Written as !(x >= 0) so that NaN fails too, since it compares false with everything;
    // infinity would pass that test and needs isfinite.
    if (!std::isfinite(region.x) || !std::isfinite(region.y) || !(region.width >= 0) || !(region.height >= 0) ||
        !std::isfinite(region.width) || !std::isfinite(region.height)) {
      JH_TRACE("texture", "atlas region ", name, " with a negative or unreadable place or size dropped");
      continue;
    }
    std::optional<Rectangle> frame;
    const double fw = sub.attribute("frameWidth").as_double(), fh = sub.attribute("frameHeight").as_double();
    // Both sides must be above 0; otherwise there is no frame and the texture shows at its
    // region's size.
    if (fw > 0 && fh > 0) frame = Rectangle{sub.attribute("frameX").as_double(), sub.attribute("frameY").as_double(), fw, fh};
    addRegion(name, region, frame);
  }
}

TexturePtr TextureAtlas::getTexture(const std::string& name) const {
  auto it = regions_.find(name);
  if (it == regions_.end() || !texture_) return nullptr;
  if (!it->second.texture) it->second.texture = Texture::fromTexture(texture_, it->second.region, it->second.frame);
  return it->second.texture;
}

std::vector<std::string> TextureAtlas::getNames(const std::string& prefix) const {
  std::vector<std::string> out;
  // Names sharing a prefix are neighbours in the map, so the walk starts at the first and stops at
  // the first mismatch. The order is by character: "run_10" comes before "run_2". An empty prefix
  // matches every name.
  for (auto it = regions_.lower_bound(prefix); it != regions_.end() && it->first.compare(0, prefix.size(), prefix) == 0;
       ++it)
    out.push_back(it->first);
  return out;
}

std::vector<TexturePtr> TextureAtlas::getTextures(const std::string& prefix) const {
  std::vector<TexturePtr> out;
  for (const std::string& n : getNames(prefix))
    if (TexturePtr t = getTexture(n)) out.push_back(t);
  return out;
}

std::optional<Rectangle> TextureAtlas::getRegion(const std::string& name) const {
  auto it = regions_.find(name);
  if (it == regions_.end()) return std::nullopt;
  return it->second.region;
}

std::optional<Rectangle> TextureAtlas::getFrame(const std::string& name) const {
  auto it = regions_.find(name);
  if (it == regions_.end()) return std::nullopt;
  // Empty here also means a known region that has no frame.
  return it->second.frame;
}

void TextureAtlas::addRegion(const std::string& name, const Rectangle& region, std::optional<Rectangle> frame) {
  // A repeated name replaces the earlier entry. The cached texture is dropped with it, so the next
  // getTexture() uses the new rectangle.
  regions_[name] = Entry{region, frame, nullptr};
}

void TextureAtlas::removeRegion(const std::string& name) { regions_.erase(name); }

void TextureAtlas::dispose() {
  // The entries stay, so getTexture() still returns textures, though they share the source of the
  // disposed one.
  if (texture_) texture_->dispose();
}

}  // namespace platform
