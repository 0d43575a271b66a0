#pragma once
// Named regions of one texture, read from the XML atlas form:
//   <TextureAtlas imagePath="...">
//     <SubTexture name="..." x="" y="" width="" height="" [frameX="" frameY="" frameWidth="" frameHeight=""]/>
//   </TextureAtlas>
// Malformed XML, another root or a region without a name is dropped with a trace.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/texture/Texture.h"

namespace platform {

class TextureAtlas {
 public:
  TextureAtlas(TexturePtr texture, const std::string& xml);
  explicit TextureAtlas(TexturePtr texture) : texture_(std::move(texture)) {}

  // True when the text parses as XML with the root element "TextureAtlas".
  static bool isAtlasXml(const std::string& xml);

  // The region's texture, or null for an unknown name.
  TexturePtr getTexture(const std::string& name) const;
  // Every region whose name starts with the prefix, in name order.
  std::vector<TexturePtr> getTextures(const std::string& prefix = std::string()) const;
  std::vector<std::string> getNames(const std::string& prefix = std::string()) const;
  std::optional<Rectangle> getRegion(const std::string& name) const;
  std::optional<Rectangle> getFrame(const std::string& name) const;

  void addRegion(const std::string& name, const Rectangle& region, std::optional<Rectangle> frame = std::nullopt);
  void removeRegion(const std::string& name);
  const TexturePtr& texture() const { return texture_; }
  std::size_t size() const { return regions_.size(); }
  // Frees the atlas texture's pixels.
  void dispose();

 private:
  struct Entry {
    Rectangle region;
    std::optional<Rectangle> frame;
    TexturePtr texture;  // made on first use
  };
  TexturePtr texture_;
  mutable std::map<std::string, Entry> regions_;  // ordered by name
};

}  // namespace platform
