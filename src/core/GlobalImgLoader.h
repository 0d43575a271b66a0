#pragma once
// The item-icon control: loads "./atf_a/item/item" + id + ".atf", cuts the icon's real size
// (the size table "itemOrgiWH" of the shared asset manager) from the top-left of the texture,
// and keeps it in the shared manager as "item" + id for every later icon of that id.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/ImageLoader.h"

namespace core {

class GlobalImgLoader : public platform::ui::ImageLoader {
 public:
  GlobalImgLoader() = default;

  using platform::ui::ImageLoader::setSource;
  // The file is read from the app directory; a path that leaves it loads nothing.
  void setSource(const std::string& path);

  // "./atf_a/item/item" + id + ".atf", or nothing when the id is not a safe path segment.
  static std::string iconPath(const platform::Value& iconId);
  // The one rectangle every icon loader reuses for its icon's frame.
  static platform::Rectangle& sharedRect();

 protected:
  void bytesArrived(const std::string& path, std::vector<std::uint8_t> bytes) override;
  // Forgets the icon but never disposes it: the shared manager keeps it.
  void cleanup() override;
};

}  // namespace core
