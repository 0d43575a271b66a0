#include <cmath>

#include "core/SoundName.h"
#include "platform/package/Package.h"
#include "tools/respack/Pack.h"

namespace respack {

namespace {
// A short mono 16-bit tone with a soft start and end.
platform::Bytes tone(double hz, int ms) {
  const int rate = 22050;
  const int n = rate * ms / 1000;
  platform::Bytes b;
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xFF);
  };
  auto u16 = [&](std::uint16_t v) {
    b.push_back(v & 0xFF);
    b.push_back(v >> 8);
  };
  b.insert(b.end(), {'R', 'I', 'F', 'F'});
  u32(36 + n * 2);
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  u32(n * 2);
  for (int i = 0; i < n; ++i) {
    const double env = std::min(1.0, std::min(i, n - i) / (rate * 0.01));
    const auto v = static_cast<std::int16_t>(std::lround(8000 * env * std::sin(2 * M_PI * hz * i / rate)));
    u16(static_cast<std::uint16_t>(v));
  }
  return b;
}
}  // namespace

void writeSounds(Out& out) {
  platform::package::PackageWriter fight("fight");
  int i = 0;
  for (auto name : core::SoundName::Definitions) fight.definition(std::string(name), "sound", tone(330 + 40 * i++, 120));
  out.write("Resource/fight/fight.pkg", fight.write());
  // The town music under the name the client plays; the mixer reads its format from the bytes,
  // so a placeholder tune in WAVE form serves.
  out.write("sound/SceneMusic.mp3", tone(220, 3000));
  out.write("sound/fightMusic.mp3", tone(165, 3000));
}

}  // namespace respack
