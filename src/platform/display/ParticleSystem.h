#pragma once
// Quads of one texture born at a rate, moved by speed and gravity, and faded, tinted and scaled
// over their lives. Runs on the frame clock like a clip (its owner adds it to a juggler); the
// particles live in the system's own space, so its position, scale and alpha apply to them all.
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "platform/anim/IAnimatable.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/ParticleConfig.h"
#include "platform/texture/Texture.h"

namespace platform {

namespace assets {
class AssetManager;
}

class ParticleSystem : public DisplayObject, public IAnimatable {
 public:
  struct Particle {
    double x = 0, y = 0, vx = 0, vy = 0;
    double age = 0, life = 1;
    double startScale = 1, scale = 1;
    double r = 1, g = 1, b = 1, alpha = 1;  // 0..1
  };

  // A missing or foreign document, or a missing texture, makes a system that never emits (traced).
  ParticleSystem(const pugi::xml_document* config, TexturePtr texture);
  // The document and the texture stored under one name.
  static std::shared_ptr<ParticleSystem> fromAssets(const assets::AssetManager& assets, const std::string& name);

  void start(double seconds = std::numeric_limits<double>::infinity());
  void stop(bool clearParticles = false);
  bool isEmitting() const { return emitting_; }
  int numParticles() const { return static_cast<int>(particles_.size()); }
  // Live particles in birth order.
  const std::vector<Particle>& particles() const { return particles_; }
  // Null when the document was refused.
  const std::optional<ParticleConfig>& config() const { return config_; }
  const TexturePtr& texture() const { return texture_; }

  void advanceTime(double seconds) override;

  // The box of the live particles' quads; an empty rectangle at the origin when there are none.
  Rectangle getBounds(const DisplayObject* targetSpace) const override;
  void render(Painter& painter, const Matrix& world, double alpha) override;
  // Stops, leaves the main juggler and drops the texture reference.
  void dispose() override;

 private:
  void emit();
  void update(Particle& p) const;

  std::optional<ParticleConfig> config_;
  TexturePtr texture_;
  std::vector<Particle> particles_;
  bool emitting_ = false;
  double emitLeft_ = 0;  // seconds of emission still to run
  double carry_ = 0;     // the fraction of a particle owed to the next frame
};

using ParticleSystemPtr = std::shared_ptr<ParticleSystem>;

}  // namespace platform
