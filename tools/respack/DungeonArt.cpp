// The dungeon's own art: the atlas "fuben" (page arrows and dots), the chapter map's buildings in
// "fuben/build", the floor atlas "grid" in both trees, the three floor backgrounds, the node map's
// backdrop, the particle documents and the floor music.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/texture/AtfContainer.h"
#include "tools/respack/Canvas.h"
#include "tools/respack/Pack.h"
#include "tools/respack/PagePacker.h"

namespace respack {

namespace {

struct Piece {
  std::string name;
  int w, h;
};

// Packs the pieces into one page, draws each by its name and writes the page and its XML.
// texture: the page's file name in the XML; rels: where the page and XML go (several trees).
void writeAtlas(Out& out, const std::vector<Piece>& pieces, const std::string& texture,
                const std::vector<std::string>& xmlRels, const std::vector<std::string>& pageRels, bool compressed) {
  std::vector<SDL_Point> sizes;
  for (const auto& p : pieces) sizes.push_back({p.w, p.h});
  const PageLayout layout = packSmallest(sizes, 1024);
  const std::vector<SDL_Rect>& at = layout.at;
  SDL_Surface* page = newSurface(layout.w, layout.h);
  std::ostringstream xml;
  xml << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TextureAtlas imagePath=\"" << texture << "\">\n";
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    drawNamed(page, at[i], pieces[i].name, "fuben");
    extrude(page, at[i]);
    xml << "  <SubTexture name=\"" << pieces[i].name << "\" x=\"" << at[i].x << "\" y=\"" << at[i].y << "\" width=\""
        << at[i].w << "\" height=\"" << at[i].h << "\"/>\n";
  }
  xml << "</TextureAtlas>\n";
  const platform::Bytes png = pngBytes(page);
  SDL_FreeSurface(page);
  for (const auto& rel : xmlRels) out.write(rel, xml.str());
  for (const auto& rel : pageRels) out.write(rel, compressed ? platform::atf::wrap(png) : png);
}

// The chapter page's background: hills, a river and the two paths' ground, under the buildings.
void drawBigmap(SDL_Surface* s, const SDL_Rect& r) {
  backdrop(s, r, 0x4E6B46FF, 0x2F4230FF, "");
  for (int i = 0; i < 6; ++i) {
    const int cx = r.x + 60 + i * 110, cy = r.y + 120 + (i % 2) * 40;
    fill(s, {cx - 50, cy - 20, 100, 40}, 0x3C5638FF);
  }
  for (int yy = 0; yy < r.h; yy += 6) {
    const int xx = r.x + 300 + static_cast<int>(std::lround(60 * std::sin(yy / 90.0)));
    fill(s, {xx, r.y + yy, 26, 6}, 0x3A6A8AFF);
  }
}

std::vector<Piece> buildPieces() {
  std::vector<Piece> out = {{"bigmap", 640, 699}};
  for (int i = 2; i <= 20; i += 2) out.push_back({(i < 10 ? "map0" : "map") + std::to_string(i), 120, 130});
  out.push_back({"nameBg", 40, 190});
  out.push_back({"dot", 12, 14});
  return out;
}

void writeBuild(Out& out) {
  const auto pieces = buildPieces();
  std::vector<SDL_Point> sizes;
  for (const auto& p : pieces) sizes.push_back({p.w, p.h});
  const PageLayout layout = packSmallest(sizes, 1024);
  SDL_Surface* page = newSurface(layout.w, layout.h);
  std::ostringstream xml;
  xml << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TextureAtlas imagePath=\"build.png\">\n";
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const SDL_Rect& r = layout.at[i];
    if (pieces[i].name == "bigmap") {
      SDL_SetClipRect(page, &r);
      drawBigmap(page, r);
      SDL_SetClipRect(page, nullptr);
    } else {
      drawNamed(page, r, pieces[i].name, "fuben");
      extrude(page, r);
    }
    xml << "  <SubTexture name=\"" << pieces[i].name << "\" x=\"" << r.x << "\" y=\"" << r.y << "\" width=\"" << r.w
        << "\" height=\"" << r.h << "\"/>\n";
  }
  xml << "</TextureAtlas>\n";
  out.write("Resource/fuben/build.xml", xml.str());
  out.write("Resource/fuben/build.png", pngBytes(page));
  SDL_FreeSurface(page);
}

// A short mono 16-bit WAVE tone: the mixer reads the format from the bytes, whatever the name says.
platform::Bytes tune(double hz, int ms) {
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
  auto tag = [&](const char* t) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(t[i]));
  };
  tag("RIFF");
  u32(36 + n * 2);
  tag("WAVE");
  tag("fmt ");
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  tag("data");
  u32(n * 2);
  for (int i = 0; i < n; ++i) {
    const double edge = std::min(1.0, std::min(i, n - i) / (rate * 0.05));
    const double v = std::sin(2 * M_PI * hz * i / rate) * 0.25 * edge;
    u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(v * 32767)));
  }
  return b;
}

// The atlas "fuben": the strip's arrows and dots, then the node map's and node path map's pieces.
std::vector<Piece> fubenPieces() {
  std::vector<Piece> pieces = {{"pageArrow", 40, 50},   {"pageArrow1", 16, 16},  {"pageArrow2", 16, 16},  {"gobackBigmap", 80, 56},
          {"pageArrow3", 16, 16},  {"pageArrow4", 16, 16},  {"pageArrow_1", 40, 64}, {"mapnameBg", 200, 56},
          {"saodangBtn1", 110, 48}, {"saodangBtn2", 110, 48}, {"box01", 64, 60},     {"box02", 64, 60},
          {"perfectAward", 48, 48}, {"headBg", 100, 113},   {"headBox", 100, 113},   {"headBox1", 100, 113},
          {"star0", 26, 26},       {"star1", 26, 26},       {"star2", 26, 26},       {"word0", 34, 34},
          {"word1", 34, 34},       {"saodan", 44, 30},      {"simple1", 130, 130},   {"simple2", 130, 130},
          {"hard1", 130, 130},     {"hard2", 130, 130},     {"gold", 30, 30},        {"prevPage", 56, 56},
          {"nextPage", 56, 56},    {"heroBox0", 112, 124},  {"bossBox", 112, 124},   {"blackbox", 112, 124},
          {"redFlag", 30, 40},     {"arrow", 34, 44},       {"arrow1", 34, 44},      {"shadow", 64, 20},
          {"cdDetailClose", 56, 56},
          // The log's row and the name plate of the log and the duel popup: dark under their
          // white and gold texts (the shared ones are for the item lists' dark inks); the plate
          // holds the whole name, written 4 to 6 points below its top.
          {"choseBoxBg", 306, 121}, {"nameBg1", 232, 38}};
  for (const auto& t : encounterFubenTextures()) pieces.push_back({t.name, t.w, t.h});
  return pieces;
}

// A picture of one flat backdrop with its name.
void backdropFile(Out& out, const std::string& rel, int w, int h, const std::string& name) {
  SDL_Surface* s = newSurface(w, h);
  backdrop(s, {0, 0, w, h}, colourOf(name + "Top") | 0xFF, colourOf(name + "Bottom") | 0xFF, name);
  out.write(rel, pngBytes(s));
  SDL_FreeSurface(s);
}

}  // namespace

void writeDungeonArt(Out& out) {
  writeAtlas(out, fubenPieces(), "fuben.atf", {"atf_a/fuben/fuben.xml"}, {"atf_a/fuben/fuben.atf"}, true);
  for (int i = 0; i < 5; ++i) backdropFile(out, "Resource/fuben/npcmap" + std::to_string(i) + ".png", 600, 300, "npcmap" + std::to_string(i));
  backdropFile(out, "Resource/fuben/map1.png", 640, 843, "smallMap1");
  backdropFile(out, "Resource/fuben/fubenoverBg.png", 320, 480, "fubenoverBg");
  {
    SDL_Surface* s = newSurface(300, 80);
    plate(s, {0, 0, 300, 80}, 0xC09030FF, "扫荡结果");
    out.write("Resource/fuben/saodangWord.png", pngBytes(s));
    SDL_FreeSurface(s);
  }
  {
    std::vector<Piece> words;
    for (int i = 1; i <= 8; ++i) words.push_back({"eword" + std::to_string(i), 40, 40});
    writeAtlas(out, words, "eword.png", {"Resource/fuben/eword.xml"}, {"Resource/fuben/eword.png"}, false);
  }
  out.write("sound/gridVictory.mp3", tune(392, 1500));
  writeBuild(out);
  std::vector<Piece> grid = {{"exp", 30, 30}, {"moneyIco", 34, 34}, {"tili", 34, 34}};
  for (int i = 1; i <= 6; ++i) grid.push_back({"opengrid_" + std::to_string(i), 120, 120});
  for (const auto& p : gridArtPieces()) grid.push_back({p.name, p.w, p.h});
  for (const auto& p : floorArtPieces()) grid.push_back({p.name, p.w, p.h});
  writeAtlas(out, grid, "grid.atf", {"atf_a/fuben/grid.xml", "atf/fuben/grid.xml"},
             {"atf_a/fuben/grid.atf", "atf/fuben/grid.atf"}, true);
  for (int style = 1; style <= 3; ++style) {
    const std::string stem = "Resource/fuben/gridBg" + std::to_string(style);
    SDL_Surface* s = newSurface(640, 960);
    backdrop(s, {0, 0, 640, 960}, colourOf("gridBgTop" + std::to_string(style)) | 0xFF,
             colourOf("gridBgBottom" + std::to_string(style)) | 0xFF, "gridBg" + std::to_string(style));
    out.write(stem + ".png", pngBytes(s));
    SDL_FreeSurface(s);
    out.write(stem + ".xml", "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TextureAtlas imagePath=\"gridBg" +
                                 std::to_string(style) +
                                 ".png\">\n  <SubTexture name=\"gridBg\" x=\"0\" y=\"0\" width=\"640\" height=\"960\"/>\n"
                                 "</TextureAtlas>\n");
  }
  {
    // Drawn at twice its size over the node map.
    SDL_Surface* s = newSurface(320, 420);
    backdrop(s, {0, 0, 320, 420}, paletteTop("fuben"), paletteBottom("fuben"), "npcmapBg");
    out.write("Resource/fuben/npcmapBg.png", pngBytes(s));
    SDL_FreeSurface(s);
  }
  const char* colours[] = {"#ffe080", "#80e0ff", "#ff9060"};
  for (int i = 1; i <= 3; ++i) {
    std::ostringstream p;
    p << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
      << "<particleSystem maxParticles=\"40\" emissionRate=\"12\" lifespan=\"1.2\" lifespanVariance=\"0.3\""
      << " speed=\"40\" speedVariance=\"10\" angle=\"270\" angleVariance=\"30\" gravityX=\"0\" gravityY=\"-10\""
      << " sourceVarianceX=\"30\" sourceVarianceY=\"6\" startScale=\"0.6\" startScaleVariance=\"0.2\" endScale=\"0.1\""
      << " startColor=\"" << colours[i - 1] << "\" endColor=\"#ffffff\" startAlpha=\"1\" endAlpha=\"0\" blend=\"add\"/>\n";
    out.write("Resource/fuben/particle/particle" + std::to_string(i) + ".xml", p.str());
  }
  out.write("sound/gridMusic.mp3", tune(262, 3000));
}

}  // namespace respack
