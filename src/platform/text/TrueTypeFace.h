#pragma once
// A TrueType face opened at one size through SDL_ttf.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/text/Face.h"

typedef struct _TTF_Font TTF_Font;

namespace platform::text {

class TrueTypeFace final : public Face {
 public:
  // Null when the bytes do not open as a face.
  static std::unique_ptr<TrueTypeFace> open(std::shared_ptr<const std::vector<std::uint8_t>> bytes,
                                            int faceIndex, int size, bool bold);
  ~TrueTypeFace() override;
  TrueTypeFace(const TrueTypeFace&) = delete;
  TrueTypeFace& operator=(const TrueTypeFace&) = delete;

  int lineHeight() const override;
  int ascent() const override;
  int measure(std::string_view utf8) const override;
  void draw(Pixels& dst, int x, int y, std::string_view utf8, std::uint32_t rgb) const override;
  bool provides(char32_t cp) const override;

 private:
  TrueTypeFace() = default;
  std::shared_ptr<const std::vector<std::uint8_t>> bytes_;  // SDL_ttf reads from them while open
  TTF_Font* font_ = nullptr;
};

bool ensureTtf();

}  // namespace platform::text
