// Generates the resource pack the client runs on: resource groups, placeholder atlases and
// compressed textures, the spinner, the font package and bitmap fonts, the fight package with
// its sounds, the battle effect tables and the icon size tables. Same sources, same bytes.
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstdio>
#include <fstream>

#include "tools/respack/Canvas.h"
#include "tools/respack/Pack.h"

namespace respack {

void Out::write(const std::string& rel, const platform::Bytes& bytes) {
  const auto file = root / rel;
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  // Unchanged files keep their time stamps.
  if (std::filesystem::exists(file) && std::filesystem::file_size(file, ec) == bytes.size()) {
    std::ifstream in(file, std::ios::binary);
    platform::Bytes old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (old == bytes) return;
  }
  std::ofstream o(file, std::ios::binary | std::ios::trunc);
  o.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!o) {
    std::fprintf(stderr, "respack: cannot write %s\n", file.c_str());
    ok = false;
  }
}

// The equipment screens' pictures (EquipArt.cpp).
void writeEquipArt(Out& out);
// The Buddhist page's pictures (BuddhistArt.cpp).
void writeBuddhistArt(Out& out);
// The manual screens' pictures (ManualArt.cpp).
void writeManualArt(Out& out);
// The meridian and divine-weapon screens' pictures (MeridianArt.cpp).
void writeMeridianArt(Out& out);
// The shop scenario's item icons (MallArt.cpp).
// The friends and daily tasks' groups and the tier items' icons (SocialArt.cpp).
void writeSocialArt(Out& out);

}  // namespace respack

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: jh_respack OUTPUT_DIR\n");
    return 2;
  }
  if (TTF_Init() != 0) {
    std::fprintf(stderr, "respack: %s\n", TTF_GetError());
    return 1;
  }
  respack::Out out{argv[1]};
  respack::writeTables(out);
  respack::writePictures(out);
  respack::writeAtlases(out);
  respack::writeFonts(out);
  respack::writeSounds(out);
  respack::writeFightArt(out);
  respack::writeTempleArt(out);
  respack::writeBookArt(out);
  respack::writeFightSkeletalArt(out);
  respack::writeFightEffectArt(out);
  respack::writeSectArt(out);
  respack::writeDungeonArt(out);
  respack::writeGuideAtlas(out);
  respack::writeFloorArt(out);
  respack::writeEncounterArt(out);
  respack::writeStageArt(out);
  respack::writeEquipArt(out);
  respack::writeBuddhistArt(out);
  respack::writeManualArt(out);
  respack::writeFightScreenArt(out);
  respack::writeFightResultArt(out);
  respack::writeTowerArt(out);
  respack::writeBossArt(out);
  respack::writeDiceWineArt(out);
  respack::writePowerArt(out);
  respack::writeMeridianArt(out);
  respack::writeArenaArt(out);
  respack::writeSocialArt(out);
  respack::closeFonts();
  TTF_Quit();
  if (!out.ok) return 1;
  std::printf("respack: pack written to %s\n", argv[1]);
  return 0;
}
