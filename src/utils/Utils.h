#pragma once
// Static helpers every layer reaches directly. Text operations work on UTF-8.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/formats/ByteBuffer.h"
#include "platform/value/Value.h"

namespace platform {
class DisplayObject;
class DisplayObjectContainer;
class Image;
class Texture;
class TextField;
struct Point;
namespace ui {
class Label;
}
}  // namespace platform

namespace utils {

class Utils {
 public:
  Utils() = delete;

  // Fills "{0}", "{1}", ... with the text of the values, in order, each pass on the result
  // of the previous one. One array value stands for its elements. A null or undefined
  // `str` gives "". Placeholders without a value stay.
  template <class... V>
    requires(std::is_constructible_v<platform::Value, V&&> && ...)
  static std::string substitute(const platform::Value& str, V&&... values) {
    return substituteArgs(str, platform::Args{platform::Value(std::forward<V>(values))...});
  }
  static std::string substituteArgs(const platform::Value& str, const platform::Args& values);

  // min + floor(r x (max - min + 1)) with r uniform in [0, 1) from the runtime's random source:
  // whole-number bounds give min..max inclusive.
  static double randRange(double min, double max);
  static double randRange(double min, double max, double r);

  // Hours, minutes, seconds, each at least two digits ("100", "00", "00" for 360000).
  // A negative time counts as 0.
  static std::array<std::string, 3> formatTime(std::int64_t time);

  // Without leading and trailing white space (ASCII, no-break and ideographic spaces).
  static std::string trim(std::string_view str);

  // From the block's start, all of it as UTF-8 text; the block is not inflated.
  static std::string unCompressData(platform::ByteBuffer& data);
  // Inflates the block in place as a zlib stream, then reads it all as text. A block that
  // does not inflate is left as it was and gives "" (with a trace).
  static std::string deCompressData(platform::ByteBuffer& data);

  // A deep copy; parts shared inside the value stay shared in the copy.
  static platform::Value copyObject(const platform::Value& value);

  // ---- Display operations (UtilsDisplay.cpp) ----
  // The standard label: face "lishu_fonts", the size, colour and alignment ("left", "center",
  // "right"); with multiline it wraps at the width a caller sets, otherwise it never wraps.
  // No size is set: the label takes the size of its text until the caller sets a width.
  static std::shared_ptr<platform::ui::Label> createLabelBy3D(int x1, int y1, int size, std::uint32_t color,
                                                              bool multiline = false,
                                                              const std::string& align = "left");
  // A text field for drawing text into pixels: fixed size (100 x 100 until set), one line,
  // untouchable; with isGlow a black outer glow (alpha 1, blur 2 x 2, strength 4).
  static std::shared_ptr<platform::TextField> createLabel(int size = 12, std::uint32_t color = 0xFFFFFF,
                                                          bool isbold = false, const std::string& textalign = "left",
                                                          bool isGlow = true, const std::string& font = "Verdana");
  // The name written top to bottom, one character per line, in a texture of size + 8 by 120
  // (size 21) or 334 (any other size); characters past the bottom are cut off.
  static std::shared_ptr<platform::Texture> heroname2texture(const std::string& str, int size = 21);
  // Takes the image out of its parent, lets go of its texture and disposes it. The texture
  // itself goes with its last owner, so an asset manager that still holds it keeps it valid.
  static void disposeImage(const std::shared_ptr<platform::Image>& img);
  // Removes every child, first to last; an image child lets go of its texture, a clip is stopped.
  static void clearDisplayObject(const std::shared_ptr<platform::DisplayObjectContainer>& temp);
  // True when the pixel of obj under the stage point has an alpha of at least 128 (drawn
  // through the current renderer; false without one).
  static bool hitTest(platform::DisplayObject& obj, const platform::Point& p);
  // Opens an http or https address in the browser; anything else is refused (traced).
  static void openURL(const std::string& URL, const std::string& target = "_blank");
  // Sets Global::DEVICEMODE from the last word of the OS description (setting "device.os",
  // else the system's), and Global::IsLowerDevice for "iphone3" and "ipod4".
  static void parseDeviceInfo();
};

}  // namespace utils
