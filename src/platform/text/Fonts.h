#pragma once
// The text system's font registry: TrueType faces and bitmap fonts registered under a name.
// Faces are opened per size and weight on first use and kept for the run.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/text/Face.h"

namespace platform::text {

class BitmapFont;

inline constexpr const char* kGameFace = "lishu_fonts";
// Setting keys of the game face and their defaults.
inline constexpr const char* kGameFacePathKey = "text.game_face_path";
inline constexpr const char* kGameFacePathDefault = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
inline constexpr const char* kGameFaceIndexKey = "text.game_face_index";

class Fonts {
 public:
  static Fonts& instance();
  ~Fonts();

  // A TrueType file (or collection, `faceIndex` picks the face). False, with a trace, when
  // the file cannot be read or opened; an earlier registration of the name is then kept.
  bool registerFile(const std::string& name, const std::string& path, int faceIndex = 0);
  // The same from bytes already in memory (a font package); the bytes are shared, not copied.
  bool registerBytes(const std::string& name, std::shared_ptr<const std::vector<std::uint8_t>> bytes,
                     int faceIndex = 0);
  void registerBitmapFont(const std::string& name, std::shared_ptr<const BitmapFont> font);
  // Registers "lishu_fonts" from the settings (default: WenQuanYi Micro Hei, face 0).
  bool registerGameFace();

  bool has(std::string_view name) const;
  bool isBitmapFont(std::string_view name) const;
  std::shared_ptr<const BitmapFont> bitmapFont(std::string_view name) const;
  void unregister(const std::string& name);

  // The face of `name` at a size and weight. An unknown name falls back to the game face
  // (then to any registered face), as a device font would; null when nothing is registered.
  const Face* face(std::string_view name, int size, bool bold = false);

  // Characters of `utf8` that the face does not provide (line breaks and blanks are not asked).
  std::vector<char32_t> missingGlyphs(std::string_view name, std::string_view utf8);

 private:
  Fonts() = default;
  struct TrueType {
    std::shared_ptr<const std::vector<std::uint8_t>> bytes;
    int index = 0;
  };
  std::string resolve(std::string_view name) const;
  std::map<std::string, TrueType, std::less<>> trueTypes_;
  std::map<std::string, std::shared_ptr<const BitmapFont>, std::less<>> bitmaps_;
  std::map<std::tuple<std::string, int, bool>, std::unique_ptr<Face>> faces_;
  std::vector<std::unique_ptr<Face>> retired_;
};

}  // namespace platform::text
