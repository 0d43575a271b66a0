#pragma once
// The settings of a particle system, read from its document: root element "particleSystem" with
// one attribute per setting (see docs/architecture/display.md for the form and the defaults).
#include <cstdint>
#include <optional>

#include <pugixml.hpp>

namespace platform {

struct ParticleConfig {
  int maxParticles = 50;        // 1..1000
  double emissionRate = 10;     // per second
  double lifespan = 1, lifespanVariance = 0;      // seconds
  double speed = 0, speedVariance = 0;            // points per second
  double angle = 270, angleVariance = 0;          // degrees, 0 right, 90 down
  double gravityX = 0, gravityY = 0;              // points per second squared
  double sourceVarianceX = 0, sourceVarianceY = 0;  // points
  double startScale = 1, startScaleVariance = 0, endScale = 1;
  std::uint32_t startColor = 0xFFFFFF, endColor = 0xFFFFFF;
  double startAlpha = 1, endAlpha = 0;
  bool additive = false;  // blend "add"

  // Null (traced) for a missing document or another root element; an attribute that does not
  // parse keeps its default (traced).
  static std::optional<ParticleConfig> parse(const pugi::xml_document* doc);
};

}  // namespace platform
