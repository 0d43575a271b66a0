#pragma once
// Static helpers every layer reaches directly. Text operations work on UTF-8.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/formats/ByteBuffer.h"
#include "platform/value/Value.h"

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
};

}  // namespace utils
