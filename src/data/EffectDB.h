#pragma once
// The battle's effect records, built from the shipped effect file (root element with `ect` children).
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace pugi {
class xml_node;
}
namespace platform::assets {
class AssetManager;
}

namespace data {

struct EffectVo {
  std::string resId;       // id: the key
  std::string otherResId;  // otherId: play that effect's pictures with this record's placement
  int ectType = 0;         // playMode, 500-510
  double fps = 0;          // 0: the player's default rate
  int posX = 0;
  int posY = 0;
  int flipPosX = 0;
  int flipPoxY = 0;
  bool isNewEct = false;  // skeletal animation instead of a frame sequence
  int initDst = 0;

  // The resource the effect loads.
  const std::string& resourceName() const { return otherResId.empty() ? resId : otherResId; }
};

class EffectDB {
 public:
  static EffectDB& getInstance();
  static inline bool isParse = false;

  // Every `ect` child of the root, in document order; a later one replaces an earlier of the same id.
  void parse(const pugi::xml_node& root);
  // Unreadable text leaves the cache as it was and returns false.
  bool parseText(std::string_view xml);
  // Parses the manager's XML of that name and removes it from the manager (it is read once per run);
  // false, with the cache unchanged, when the manager does not hold it.
  bool parseFrom(platform::assets::AssetManager& assets, const std::string& xmlName = "effect");
  // The same over the shared asset manager.
  bool parseFromSharedAssets();

  std::shared_ptr<const EffectVo> get(std::string_view resId) const;
  void clear();

  std::map<std::string, std::shared_ptr<EffectVo>, std::less<>> db;

 private:
  EffectDB() = default;
};

}  // namespace data
