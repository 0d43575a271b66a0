// Decoded pictures: every kind of PNG comes out as RGBA32 with its own pixels, and the pixels go to
// a texture without a copy when nothing else holds them.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include <SDL2/SDL_image.h>

#include "platform/assets/Picture.h"
#include "platform/texture/ImageDecode.h"

using namespace platform::assets;

namespace {

// Appends v with the most significant byte first, the order PNG uses for its numbers: 6 becomes 0,
// 0, 0, 6.
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(v >> s));
}

// Writes one PNG chunk: length, type, data and checksum. The length counts the data alone, while
// the checksum covers type and data, so start is taken after the length is written.
void chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
  put32(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  put32(out, static_cast<std::uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

// A PNG of one row per entry of rows (each already in the colour type's sample layout), filter 0.
std::vector<std::uint8_t> png(int w, int colourType, int bitDepth,
                              const std::vector<std::vector<std::uint8_t>>& rows,
                              const std::vector<std::uint8_t>& palette = {},
                              const std::vector<std::uint8_t>& trns = {}) {
  std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> ihdr;
  put32(ihdr, static_cast<std::uint32_t>(w));
  put32(ihdr, static_cast<std::uint32_t>(rows.size()));
  // After width and height come bit depth and colour type, then zeros for the standard
  // compression, the standard filter set and no interlacing.
  ihdr.insert(ihdr.end(),
              {static_cast<std::uint8_t>(bitDepth), static_cast<std::uint8_t>(colourType), 0, 0, 0});
  chunk(out, "IHDR", ihdr);
  // PNG wants the palette before its transparency table, and both before the image data.
  if (!palette.empty()) chunk(out, "PLTE", palette);
  if (!trns.empty()) chunk(out, "tRNS", trns);
  std::vector<std::uint8_t> raw;
  for (const auto& r : rows) {
    // Each row is led by its filter byte, and 0 leaves the samples as they are, so two RGBA pixels
    // take 9 raw bytes.
    raw.push_back(0);
    raw.insert(raw.end(), r.begin(), r.end());
  }
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<std::uint8_t> z(size);
  compress(z.data(), &size, raw.data(), static_cast<uLong>(raw.size()));
  // compress() has replaced the worst-case size with the real one; without the cut, stray zeros
  // would follow the compressed stream in the chunk.
  z.resize(size);
  chunk(out, "IDAT", z);
  chunk(out, "IEND", {});
  return out;
}

// Steps down by pitch, since a surface row may be wider than its pixels. Building the value byte
// by byte gives the same result on any machine, so bytes 10 20 30 40 read as 0x10203040, provided
// the surface is RGBA32.
std::uint32_t rgbaAt(const Picture& p, int x, int y) {
  const auto* px = static_cast<const std::uint8_t*>(p->pixels) + y * p->pitch + x * 4;
  return std::uint32_t(px[0]) << 24 | std::uint32_t(px[1]) << 16 | std::uint32_t(px[2]) << 8 | px[3];
}

// What SDL writes for a 2 x 2 picture, into memory.
std::vector<std::uint8_t> saved(bool jpeg) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, 0xFF336699);
  std::vector<std::uint8_t> out(64 * 1024);
  SDL_RWops* rw = SDL_RWFromMem(out.data(), static_cast<int>(out.size()));
  if (jpeg)
    IMG_SaveJPG_RW(s, rw, 0, 90);
  else
    SDL_SaveBMP_RW(s, rw, 0);
  out.resize(static_cast<std::size_t>(SDL_RWtell(rw)));
  SDL_RWclose(rw);
  SDL_FreeSurface(s);
  return out;
}

// The first frame header of a JPEG: its height sits 3 bytes after the marker's length.
std::size_t frameHeaderAt(const std::vector<std::uint8_t>& jpeg) {
  for (std::size_t i = 2; i + 1 < jpeg.size(); ++i)
    if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2)) return i;
  return 0;
}

struct Kind {
  const char* name;
  std::vector<std::uint8_t> file;
  std::uint32_t first, second;  // the two pixels of the row, 0xRRGGBBAA
};

}  // namespace

TEST(Picture, EveryKindOfPngDecodesToRgba32WithItsPixels) {
  // Without alpha a pixel comes out opaque, grey fills three channels, and 16-bit samples keep
  // their high byte, 0x1200 giving 0x12. In the palette case the row {1, 0} picks AABBCC first,
  // opaque because the transparency table covers entry 0 alone, then 112233 with alpha 0.
  const Kind kinds[] = {
      {"rgba", png(2, 6, 8, {{0x10, 0x20, 0x30, 0x40, 0xF0, 0xE0, 0xD0, 0x80}}), 0x10203040, 0xF0E0D080},
      {"rgb", png(2, 2, 8, {{0x10, 0x20, 0x30, 0xF0, 0xE0, 0xD0}}), 0x102030FF, 0xF0E0D0FF},
      {"grey", png(2, 0, 8, {{0x00, 0x7F}}), 0x000000FF, 0x7F7F7FFF},
      {"grey and alpha", png(2, 4, 8, {{0x7F, 0x20, 0xFF, 0xFF}}), 0x7F7F7F20, 0xFFFFFFFF},
      {"palette with transparency", png(2, 3, 8, {{1, 0}}, {0x11, 0x22, 0x33, 0xAA, 0xBB, 0xCC}, {0x00}),
       0xAABBCCFF, 0x11223300},
      {"16 bits a sample", png(1, 6, 16, {{0x12, 0x00, 0x34, 0x00, 0x56, 0x00, 0xFF, 0xFF}}), 0x123456FF, 0},
  };
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.name);
    const Picture p = decodePicture(platform::ByteView(k.file.data(), k.file.size()));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32));
    EXPECT_EQ(rgbaAt(p, 0, 0), k.first);
    // The 16-bit picture is one pixel wide, so its second value is a filler and must not be
    // compared.
    if (p->w > 1) {
      EXPECT_EQ(rgbaAt(p, 1, 0), k.second);
    }
  }
}

TEST(Picture, NotAPictureIsNull) {
  const std::string junk = "not a picture at all";
  EXPECT_FALSE(
      decodePicture(platform::ByteView(reinterpret_cast<const std::uint8_t*>(junk.data()), junk.size())));
  EXPECT_FALSE(decodePicture(platform::ByteView()));
}

TEST(Picture, HandedOverWithoutACopyWhenNothingElseHoldsIt) {
  const auto file = png(2, 6, 8, {{1, 2, 3, 4, 5, 6, 7, 8}});
  Picture p = decodePicture(platform::ByteView(file.data(), file.size()));
  ASSERT_TRUE(p);
  // Taken before the move so that the addresses can be compared afterwards.
  SDL_Surface* const pixels = p.get();
  SDL_Surface* s = handOver(std::move(p));
  EXPECT_EQ(s, pixels);
  // Still alive for its new owner, who frees it once.
  ASSERT_EQ(s->refcount, 1);
  // Byte 4 is the red of the second pixel, so the data outlived the handover.
  EXPECT_EQ(static_cast<const std::uint8_t*>(s->pixels)[4], 5);
  SDL_FreeSurface(s);
}

TEST(Picture, HandedOverAsACopyWhileSomeoneElseHoldsIt) {
  const auto file = png(2, 6, 8, {{1, 2, 3, 4, 5, 6, 7, 8}});
  const Picture kept = decodePicture(platform::ByteView(file.data(), file.size()));
  ASSERT_TRUE(kept);
  // kept still holds the surface during the call, so the result must be a second surface, which
  // the caller frees.
  SDL_Surface* s = handOver(kept);
  ASSERT_TRUE(s);
  EXPECT_NE(s, kept.get());
  // The holder's pixels are its own: writing the copy leaves them.
  static_cast<std::uint8_t*>(s->pixels)[0] = 99;
  EXPECT_EQ(static_cast<const std::uint8_t*>(kept->pixels)[0], 1);
  SDL_FreeSurface(s);
  EXPECT_EQ(handOver(nullptr), nullptr);
}

TEST(Picture, AJpegDecodesAndItsHeaderGivesItsSize) {
  const auto file = saved(true);
  ASSERT_GT(file.size(), 100u);
  const auto header = platform::image::readHeader(platform::ByteView(file.data(), file.size()));
  ASSERT_TRUE(header);
  EXPECT_EQ(header->format, platform::image::Format::Jpeg);
  EXPECT_EQ(header->width, 2);
  EXPECT_EQ(header->height, 2);
  const Picture p = decodePicture(platform::ByteView(file.data(), file.size()));
  ASSERT_TRUE(p);
  EXPECT_EQ(p->w, 2);
}

// Only PNG and JPEG reach a decoder, and a size past any picture of the game is refused before
// anything is allocated for it.
TEST(Picture, OtherFormatsAndForgedSizesAreRefused) {
  auto hugePng = png(2, 6, 8, {{0x10, 0x20, 0x30, 0x40, 0xF0, 0xE0, 0xD0, 0x80}});
  for (int i : {16, 20}) {  // IHDR's width and height: 60000 each
    hugePng[i + 2] = 0xEA;
    hugePng[i + 3] = 0x60;
  }
  auto zeroPng = png(2, 6, 8, {{0x10, 0x20, 0x30, 0x40, 0xF0, 0xE0, 0xD0, 0x80}});
  zeroPng[19] = 0;
  auto hugeJpeg = saved(true);
  const std::size_t sof = frameHeaderAt(hugeJpeg);
  ASSERT_GT(sof, 0u);
  for (std::size_t i : {sof + 5, sof + 7}) {  // height, width: 60000 each
    hugeJpeg[i] = 0xEA;
    hugeJpeg[i + 1] = 0x60;
  }
  const struct {
    const char* name;
    std::vector<std::uint8_t> file;
  } refused[] = {
      {"a BMP", saved(false)},
      {"a PNG of 60000 x 60000", hugePng},
      {"a PNG of width 0", zeroPng},
      {"a JPEG of 60000 x 60000", hugeJpeg},
      {"a PNG signature alone", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}},
      {"a JPEG start alone", {0xFF, 0xD8, 0xFF}},
  };
  for (const auto& r : refused) {
    SCOPED_TRACE(r.name);
    ASSERT_FALSE(r.file.empty());
    EXPECT_FALSE(decodePicture(platform::ByteView(r.file.data(), r.file.size())));
  }
  // The BMP itself is whole: SDL reads it back.
  const auto bmp = saved(false);
  SDL_Surface* back = SDL_LoadBMP_RW(SDL_RWFromConstMem(bmp.data(), static_cast<int>(bmp.size())), 1);
  ASSERT_TRUE(back);
  SDL_FreeSurface(back);
}
