#pragma once
// A cell's content sprite: one picture and one particle effect chosen by the record's dataType
// (silver, stamina, item; anything else shows nothing). The base of the content family.
#include <memory>
#include <string>

#include "platform/display/Image.h"
#include "platform/display/ParticleSystem.h"
#include "platform/ui/Filters.h"
#include "platform/value/Value.h"

namespace modules::fuben {

class GridDropItem : public platform::ui::FilteredSprite {
 public:
  GridDropItem();
  virtual void setData(const platform::Value& record);
  void dispose() override;

  // The picture's texture name, empty when hidden (tests).
  const std::string& pictureName() const { return pictureName_; }
  const std::shared_ptr<platform::ParticleSystem>& particle() const { return particle_; }

 protected:
  // An image of the dungeon's texture, untouchable (empty when the texture is missing).
  static platform::ImagePtr picture(const std::string& name);
  // A running particle effect of the dungeon's document and texture of that name, scaled.
  void startParticle(const std::string& name, double scale, double x, double y);
  void stopParticle();

  platform::ImagePtr image_;
  std::string pictureName_;
  std::shared_ptr<platform::ParticleSystem> particle_;
};

}  // namespace modules::fuben
