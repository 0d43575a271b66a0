/*
 * Turns the attributes of a particle document's root element into a ParticleConfig. parse starts
 * from the struct's defaults and passes each field to Reader, which overwrites it only when the
 * text is accepted by number, colour or the blend names. One bad attribute therefore costs just
 * its own setting, while a bad root gives no config at all.
 */
#include "platform/display/ParticleConfig.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

#include "platform/util/Trace.h"

namespace platform {

namespace {

// The result is a view into the caller's text, so it must not outlive it.
std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

std::optional<double> number(std::string_view s) {
  s = trimmed(s);
  // std::from_chars does not take a leading plus, so it is dropped first.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  double v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole text must be used up, so "12px" and an empty value are refused. from_chars also
  // reads "inf" and "nan", which the finite test turns away.
  if (s.empty() || ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<std::uint32_t> colour(std::string_view s) {
  s = trimmed(s);
  // The exact length makes the fixed offsets 1 and 7 below valid: "#ff8000" gives 0xFF8000, and
  // the short form "#f80" is refused.
  if (s.size() != 7 || s.front() != '#') return std::nullopt;
  std::uint32_t v = 0;
  const auto [end, ec] = std::from_chars(s.data() + 1, s.data() + 7, v, 16);
  if (ec != std::errc() || end != s.data() + 7) return std::nullopt;
  return v;
}

class Reader {
 public:
  explicit Reader(const pugi::xml_node& root) : root_(root) {}

  // Keeps the default when the attribute is absent; traces and keeps it when it does not parse
  // or is below the minimum.
  void read(const char* name, double& out, double minimum = -HUGE_VAL) {
    const pugi::xml_attribute a = root_.attribute(name);
    if (!a) return;
    const auto v = number(a.value());
    // The minimum itself is accepted, so 0 passes where the minimum is 0.
    if (!v || *v < minimum) return refuse(name, a.value());
    out = *v;
  }
  void read(const char* name, std::uint32_t& out) {
    const pugi::xml_attribute a = root_.attribute(name);
    if (!a) return;
    const auto v = colour(a.value());
    if (!v) return refuse(name, a.value());
    out = *v;
  }
  void readBlend(bool& additive) {
    const pugi::xml_attribute a = root_.attribute("blend");
    if (!a) return;
    const std::string_view v = trimmed(a.value());
    // The match is case-sensitive: "Add" is refused and leaves the flag as it was.
    if (v == "add") additive = true;
    else if (v == "normal") additive = false;
    else refuse("blend", a.value());
  }

 private:
  static void refuse(const char* name, const char* value) {
    JH_TRACE("display", "particleSystem: ", name, "=\"", value, "\" does not parse; the default stays");
  }
  pugi::xml_node root_;
};

}  // namespace

std::optional<ParticleConfig> ParticleConfig::parse(const pugi::xml_document* doc) {
  if (!doc) {
    JH_TRACE("display", "particleSystem: no document");
    return std::nullopt;
  }
  const pugi::xml_node root = doc->document_element();
  // An empty document has a null root whose name is "", so it is refused here as well.
  if (std::strcmp(root.name(), "particleSystem") != 0) {
    JH_TRACE("display", "particleSystem: root element is \"", root.name(), "\"");
    return std::nullopt;
  }
  ParticleConfig c;
  Reader r(root);
  // Read as a double and clamped before the conversion, so a huge number cannot overflow the int.
  // Out-of-range counts are pulled in, not refused: 5000 becomes 1000, -3 becomes 1 and 12.6
  // rounds to 13.
  double max = c.maxParticles;
  r.read("maxParticles", max);
  c.maxParticles = static_cast<int>(std::lround(std::clamp(max, 1.0, 1000.0)));
  // A negative rate or lifespan is refused and the default stays; the settings after these two
  // have no lower limit.
  r.read("emissionRate", c.emissionRate, 0);
  r.read("lifespan", c.lifespan, 0);
  r.read("lifespanVariance", c.lifespanVariance);
  r.read("speed", c.speed);
  r.read("speedVariance", c.speedVariance);
  r.read("angle", c.angle);
  r.read("angleVariance", c.angleVariance);
  r.read("gravityX", c.gravityX);
  r.read("gravityY", c.gravityY);
  r.read("sourceVarianceX", c.sourceVarianceX);
  r.read("sourceVarianceY", c.sourceVarianceY);
  r.read("startScale", c.startScale);
  r.read("startScaleVariance", c.startScaleVariance);
  r.read("endScale", c.endScale);
  r.read("startColor", c.startColor);
  r.read("endColor", c.endColor);
  r.read("startAlpha", c.startAlpha);
  r.read("endAlpha", c.endAlpha);
  r.readBlend(c.additive);
  return c;
}

}  // namespace platform
