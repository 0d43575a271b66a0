/*
 * Simulates and draws short-lived textured quads. start opens a timed emission; each advanceTime
 * call first ages, moves and drops the living particles, then pays out the births that the elapsed
 * time has earned through emit. update derives a particle's scale, colour and alpha from its age,
 * so render and getBounds just read stored values. Without a config or texture start does nothing,
 * and the particle list stays empty.
 */
#include "platform/display/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/anim/Juggler.h"
#include "platform/assets/AssetManager.h"
#include "platform/render/Painter.h"
#include "platform/runtime/Random.h"
#include "platform/util/Trace.h"

namespace platform {

namespace {
// Sums of frame times drift by a few ulps; a birth or death due at a frame's end still happens in it.
constexpr double kSlack = 1e-9;

// Spreads the value evenly to both sides: varied(10, 2) with a random 0.25 gives 9. A zero
// variance takes no random number, so it does not advance the shared sequence.
double varied(double value, double variance) {
  if (variance == 0) return value;
  return value + variance * (2 * Random::instance().next() - 1);
}

double lerp(double a, double b, double t) { return a + (b - a) * t; }
// Gives one colour byte as 0..1: channel(0xFF8000, 8) is 128 / 255, about 0.502.
double channel(std::uint32_t rgb, int shift) { return ((rgb >> shift) & 0xFF) / 255.0; }
}  // namespace

ParticleSystem::ParticleSystem(const pugi::xml_document* config, TexturePtr texture)
    : config_(ParticleConfig::parse(config)), texture_(std::move(texture)) {
  setTouchable(false);
  if (!texture_) JH_TRACE("display", "particleSystem: no texture; it emits nothing");
  // Births stop at maxParticles, so this one reservation spares the list from growing during play.
  if (config_) particles_.reserve(static_cast<std::size_t>(config_->maxParticles));
}

std::shared_ptr<ParticleSystem> ParticleSystem::fromAssets(const assets::AssetManager& assets,
                                                           const std::string& name) {
  const assets::XmlPtr doc = assets.getXml(name);
  // The null document is still passed on, so the caller gets an idle system and not a null
  // pointer.
  if (!doc) JH_TRACE("display", "particleSystem: no document named \"", name, "\"");
  return std::make_shared<ParticleSystem>(doc.get(), assets.getTexture(name));
}

void ParticleSystem::start(double seconds) {
  if (!config_ || !texture_ || isDisposed()) return;
  // Written this way to refuse NaN as well as zero and below; infinity passes and means no end. A
  // second start replaces the time left and does not add to it.
  if (!(seconds > 0)) return;
  emitting_ = true;
  emitLeft_ = seconds;
}

void ParticleSystem::stop(bool clearParticles) {
  emitting_ = false;
  // The owed fraction is dropped so that a later start begins from nothing. Particles that are not
  // cleared live on, since advanceTime ages them whether or not the system is emitting.
  carry_ = 0;
  if (clearParticles) particles_.clear();
}

void ParticleSystem::update(Particle& p) const {
  const ParticleConfig& c = *config_;
  // A life of zero counts as finished, which avoids the division. The caller must have checked
  // config_, as it is dereferenced without a test.
  const double t = p.life > 0 ? std::min(p.age / p.life, 1.0) : 1.0;
  p.scale = lerp(p.startScale, c.endScale, t);
  p.r = lerp(channel(c.startColor, 16), channel(c.endColor, 16), t);
  p.g = lerp(channel(c.startColor, 8), channel(c.endColor, 8), t);
  p.b = lerp(channel(c.startColor, 0), channel(c.endColor, 0), t);
  p.alpha = std::clamp(lerp(c.startAlpha, c.endAlpha, t), 0.0, 1.0);
}

void ParticleSystem::emit() {
  const ParticleConfig& c = *config_;
  Particle p;
  p.x = varied(0, c.sourceVarianceX);
  p.y = varied(0, c.sourceVarianceY);
  p.life = varied(c.lifespan, c.lifespanVariance);
  const double speed = varied(c.speed, c.speedVariance);
  const double angle = varied(c.angle, c.angleVariance) * std::numbers::pi / 180;
  p.vx = speed * std::cos(angle);
  p.vy = speed * std::sin(angle);
  p.startScale = varied(c.startScale, c.startScaleVariance);
  // Tested after all the random draws, so a particle refused here uses up as many numbers as one
  // that lives.
  if (p.life <= kSlack) return;  // dead at birth
  update(p);
  particles_.push_back(p);
}

void ParticleSystem::advanceTime(double dt) {
  if (!config_ || !(dt > 0) || !std::isfinite(dt)) return;
  const ParticleConfig& c = *config_;
  // Older particles first: the ones whose life is over make room for this frame's births.
  std::size_t kept = 0;
  // Survivors are packed towards the front in place. kept never passes the element being read, so
  // nothing unread is overwritten, and birth order is kept.
  for (Particle& p : particles_) {
    p.age += dt;
    if (p.age >= p.life - kSlack) continue;
    // Speed changes before position, so this frame's gravity already counts: from rest, gravity
    // 100 and dt 0.1 give a speed of 10 and a move of 1. Swapping the two steps would change the
    // paths.
    p.vx += c.gravityX * dt;
    p.vy += c.gravityY * dt;
    p.x += p.vx * dt;
    p.y += p.vy * dt;
    update(p);
    particles_[kept++] = p;
  }
  particles_.resize(kept);

  if (!emitting_) return;
  // The last frame earns births only for the emission time left. At rate 10, a dt of 0.25 adds
  // 2.5: two births now and 0.5 carried over.
  carry_ += c.emissionRate * std::min(dt, emitLeft_);
  while (carry_ >= 1 - kSlack) {
    // The debt is paid even when the list is full, so births missed at the limit are lost and do
    // not burst out once room appears.
    carry_ -= 1;
    if (numParticles() < c.maxParticles) emit();
  }
  emitLeft_ -= dt;
  // An endless emission stays at infinity after the subtraction and never gets here.
  if (emitLeft_ <= kSlack) stop(false);
}

Rectangle ParticleSystem::getBounds(const DisplayObject* targetSpace) const {
  if (particles_.empty() || !texture_) return boundsOfLocal({0, 0, 0, 0}, targetSpace);
  const double hw = texture_->width() / 2, hh = texture_->height() / 2;
  double l = HUGE_VAL, t = HUGE_VAL, r = -HUGE_VAL, b = -HUGE_VAL;
  for (const Particle& p : particles_) {
    // A negative scale mirrors the quad but covers the same area, so the box uses its absolute
    // value.
    const double s = std::fabs(p.scale);
    l = std::min(l, p.x - hw * s);
    r = std::max(r, p.x + hw * s);
    t = std::min(t, p.y - hh * s);
    b = std::max(b, p.y + hh * s);
  }
  return boundsOfLocal({l, t, r - l, b - t}, targetSpace);
}

void ParticleSystem::render(Painter& painter, const Matrix& world, double alpha) {
  if (particles_.empty() || !texture_ || !texture_->source()) return;
  const double hw = texture_->width() / 2, hh = texture_->height() / 2;
  const Rectangle uv = texture_->uvRect();
  const bool additive = config_ && config_->additive;
  // The pop after the loop must match this push, so the loop must not return early.
  if (additive) painter.pushBlendMode(BlendMode::Add);
  for (const Particle& p : particles_) {
    const double w = hw * p.scale, h = hh * p.scale;
    const std::uint32_t rgb = (static_cast<std::uint32_t>(std::lround(p.r * 255)) << 16) |
                              (static_cast<std::uint32_t>(std::lround(p.g * 255)) << 8) |
                              static_cast<std::uint32_t>(std::lround(p.b * 255));
    painter.drawRect(world, {p.x - w, p.y - h, 2 * w, 2 * h}, uv, texture_->source(), rgb, alpha * p.alpha, true);
  }
  if (additive) painter.popBlendMode();
}

void ParticleSystem::dispose() {
  const DisplayObjectPtr self = shared();  // the juggler may hold the last reference
  stop(true);
  // Once the config is gone, start and advanceTime return at once, so late calls on a disposed
  // system do nothing.
  config_.reset();
  texture_.reset();
  Juggler::main().remove(this);
  DisplayObject::dispose();
}

}  // namespace platform
