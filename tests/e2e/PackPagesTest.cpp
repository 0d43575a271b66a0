// The generated pack's atlas pages: each holds its pictures apart and is no larger than they need
// (a screen's opening decodes and uploads every pixel of its pages), and its PNG rows are stored
// so that decoding them is a plain inflate.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "platform/texture/AtfContainer.h"
#include "support/pack/OnThePack.h"

namespace fs = std::filesystem;

namespace {

using testsupport::packDir;

struct Picture {
  std::string name;
  int x, y, w, h;
};

struct Page {
  std::string rel;  // the atlas's XML under the pack
  fs::path image;
  std::vector<Picture> pictures;
};

std::vector<std::uint8_t> readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The PNG bytes of a page, out of the texture container when it is in one.
std::vector<std::uint8_t> pngOf(const fs::path& p) {
  auto bytes = readAll(p);
  platform::ByteView view(bytes.data(), bytes.size());
  if (platform::atf::isAtf(view)) {
    auto inner = platform::atf::payload(view);
    if (!inner) return {};
    return {inner->begin(), inner->end()};
  }
  return bytes;
}

std::uint32_t be32(const std::uint8_t* p) {
  return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

struct Png {
  int w = 0, h = 0, colourType = 0;
  std::vector<std::uint8_t> idat;
};

std::optional<Png> parsePng(const std::vector<std::uint8_t>& b) {
  static const std::uint8_t kSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (b.size() < 33 || !std::equal(kSig, kSig + 8, b.begin())) return std::nullopt;
  Png png;
  for (std::size_t at = 8; at + 12 <= b.size();) {
    const std::size_t n = be32(&b[at]);
    if (at + 12 + n > b.size()) return std::nullopt;
    const std::string type(b.begin() + at + 4, b.begin() + at + 8);
    const std::uint8_t* data = &b[at + 8];
    if (type == "IHDR") {
      png.w = static_cast<int>(be32(data));
      png.h = static_cast<int>(be32(data + 4));
      png.colourType = data[9];
    } else if (type == "IDAT") {
      png.idat.insert(png.idat.end(), data, data + n);
    }
    at += 12 + n;
  }
  return png;
}

// Every texture atlas of the pack whose page is a PNG (alone or in the texture container).
std::vector<Page> atlasPages() {
  std::vector<Page> out;
  for (const auto& e : fs::recursive_directory_iterator(packDir())) {
    if (e.path().extension() != ".xml") continue;
    pugi::xml_document doc;
    if (!doc.load_file(e.path().c_str())) continue;
    pugi::xml_node atlas = doc.child("TextureAtlas");
    if (!atlas) continue;
    Page page{fs::relative(e.path(), packDir()).string(), e.path().parent_path() / atlas.attribute("imagePath").as_string(),
              {}};
    if (page.image.extension() != ".png" && page.image.extension() != ".atf") continue;
    for (pugi::xml_node t : atlas.children("SubTexture"))
      page.pictures.push_back({t.attribute("name").as_string(), t.attribute("x").as_int(), t.attribute("y").as_int(),
                               t.attribute("width").as_int(), t.attribute("height").as_int()});
    out.push_back(std::move(page));
  }
  std::sort(out.begin(), out.end(), [](const Page& a, const Page& b) { return a.rel < b.rel; });
  return out;
}

class PackPages : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(packDir() / "Data/ResPath.xml")) GTEST_SKIP() << "no resource pack at " << packDir();
    pages = atlasPages();
    ASSERT_GT(pages.size(), 50u) << "the pack's atlases were not found";
  }
  std::vector<Page> pages;
};

}  // namespace

// A page ends with the rim of its rightmost and of its lowest picture: no padding to a power of
// two, no empty shelf below.
TEST_F(PackPages, EveryPageIsOnlyAsLargeAsItsPictures) {
  long padded = 0;
  for (const auto& page : pages) {
    const auto png = parsePng(pngOf(page.image));
    ASSERT_TRUE(png) << page.image;
    int right = 0, bottom = 0;
    for (const auto& p : page.pictures) right = std::max(right, p.x + p.w), bottom = std::max(bottom, p.y + p.h);
    EXPECT_LE(png->w, right + 1) << page.rel << " is " << png->w << " wide for pictures up to column " << right;
    EXPECT_LE(png->h, bottom + 1) << page.rel << " is " << png->h << " high for pictures down to row " << bottom;
    padded += long(png->w) * png->h - long(std::min(png->w, right + 1)) * std::min(png->h, bottom + 1);
  }
  EXPECT_EQ(padded, 0) << "pixels of padding over the whole pack";
}

// The stage screen's page holds its 33 pictures (1.18 M pixels) at more than 0.9 of its area: a
// shelf of tall cards wastes most of its row.
TEST_F(PackPages, TheStagePageIsFilledByItsPictures) {
  const auto it = std::find_if(pages.begin(), pages.end(),
                               [](const Page& p) { return p.rel == "atf_a/chuangdang/chuangdang.xml"; });
  ASSERT_NE(it, pages.end());
  const auto png = parsePng(pngOf(it->image));
  ASSERT_TRUE(png);
  double used = 0;
  for (const auto& p : it->pictures) used += double(p.w) * p.h;
  EXPECT_GT(used / (double(png->w) * png->h), 0.9) << png->w << " x " << png->h;
}

// Pictures lie inside their page and at least two pixels apart: each keeps the one-pixel rim a
// smoothed draw samples (its own edge repeated there), so no neighbour bleeds into it. The drifting
// words are cells of one strip of strokes on clear ground, side by side by design.
TEST_F(PackPages, PicturesLieInsideThePageAndKeepTheirRims) {
  for (const auto& page : pages) {
    const auto png = parsePng(pngOf(page.image));
    ASSERT_TRUE(png) << page.image;
    for (const auto& p : page.pictures)
      EXPECT_TRUE(p.x >= 0 && p.y >= 0 && p.x + p.w <= png->w && p.y + p.h <= png->h) << page.rel << " " << p.name;
    if (page.rel == "Resource/chuangdang/eword.xml") continue;
    for (std::size_t i = 0; i < page.pictures.size(); ++i)
      for (std::size_t j = i + 1; j < page.pictures.size(); ++j) {
        const auto& a = page.pictures[i];
        const auto& b = page.pictures[j];
        const int gapX = std::max(b.x - (a.x + a.w), a.x - (b.x + b.w));
        const int gapY = std::max(b.y - (a.y + a.h), a.y - (b.y + b.h));
        EXPECT_GE(std::max(gapX, gapY), 2) << page.rel << ": " << a.name << " and " << b.name;
      }
  }
}

// Every row of a page is stored unfiltered: the client's decode is then an inflate and a copy, where
// Paeth and Up rows made a flat placeholder page three to four times slower to open.
TEST_F(PackPages, PageRowsAreStoredUnfiltered) {
  for (const auto& page : pages) {
    const auto png = parsePng(pngOf(page.image));
    ASSERT_TRUE(png) << page.image;
    ASSERT_EQ(png->colourType, 6) << page.rel << " is not RGBA";
    const std::size_t stride = std::size_t(png->w) * 4 + 1;
    std::vector<std::uint8_t> raw(stride * png->h);
    uLongf size = raw.size();
    ASSERT_EQ(uncompress(raw.data(), &size, png->idat.data(), png->idat.size()), Z_OK) << page.rel;
    ASSERT_EQ(size, raw.size()) << page.rel;
    int filtered = 0;
    for (int y = 0; y < png->h; ++y) filtered += raw[stride * y] != 0;
    EXPECT_EQ(filtered, 0) << page.rel << ": rows with a filter";
  }
}
