/*
 * Implements the text, number, time and byte-block helpers. They keep no state of their own; the
 * two-argument randRange draws from the shared random source, and the block helpers change the
 * buffer they are given.
 */
#include "utils/Utils.h"

#include <cmath>

#include "platform/formats/Zlib.h"
#include "platform/runtime/Random.h"
#include "platform/util/Trace.h"

namespace utils {

namespace {

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
  // The search resumes after the inserted text, so a value that contains its own placeholder, such
  // as "{0}" for {0}, cannot loop forever.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

std::string twoDigits(std::int64_t n) { return n < 10 ? "0" + std::to_string(n) : std::to_string(n); }

}  // namespace

std::string Utils::substituteArgs(const platform::Value& str, const platform::Args& values) {
  if (str.isNullish()) return {};
  std::string text = str.toText();
  const platform::Args& list = values.size() == 1 && values[0].isArray() ? values[0].items() : values;
  // Copied: a value could be the array itself being read.
  const platform::Args fill = list;
  // Later passes also see text put in by earlier ones: "{0}" with the values "{1}" and "x" becomes
  // "{1}" and then "x".
  for (std::size_t i = 0; i < fill.size(); ++i) replaceAll(text, "{" + std::to_string(i) + "}", fill[i].toText());
  return text;
}

double Utils::randRange(double min, double max) { return randRange(min, max, platform::Random::instance().next()); }

// The + 1 makes the upper bound reachable: for 1 to 6, r = 0.99 gives floor(5.94) + 1 = 6, and r =
// 0 gives 1.
double Utils::randRange(double min, double max, double r) { return std::floor(r * (max - min + 1)) + min; }

std::array<std::string, 3> Utils::formatTime(std::int64_t time) {
  if (time < 0) time = 0;
  // For 3725 this gives 1 hour, (3725 - 3600) / 60 = 2 minutes and 5 seconds, so "01", "02", "05".
  // Hours are not wrapped at 24.
  const std::int64_t hours = time / 3600;
  const std::int64_t minutes = (time - hours * 3600) / 60;
  const std::int64_t seconds = time % 60;
  return {twoDigits(hours), twoDigits(minutes), twoDigits(seconds)};
}

std::string Utils::trim(std::string_view s) {
  static constexpr std::string_view kWide[] = {"\xC2\xA0", "\xE3\x80\x80", "\xEF\xBB\xBF"};
  auto ascii = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
  // Repeats until a pass removes nothing, because single-byte and multi-byte spaces can alternate
  // at either end. The multi-byte ones are compared as whole sequences, so no character is cut in
  // half.
  for (bool changed = true; changed && !s.empty();) {
    changed = false;
    if (ascii(s.front())) {
      s.remove_prefix(1);
      changed = true;
    } else if (ascii(s.back())) {
      s.remove_suffix(1);
      changed = true;
    }
    for (auto w : kWide) {
      if (s.starts_with(w)) {
        s.remove_prefix(w.size());
        changed = true;
      }
      if (s.ends_with(w)) {
        s.remove_suffix(w.size());
        changed = true;
      }
    }
  }
  return std::string(s);
}

std::string Utils::unCompressData(platform::ByteBuffer& data) {
  // Rewinds first, since the caller may have left the position anywhere in the block.
  data.setPosition(0);
  return data.readRestUtf8();
}

std::string Utils::deCompressData(platform::ByteBuffer& data) {
  auto r = platform::zlib::inflate(data.view());
  if (!r.ok) {
    JH_TRACE("utils", "deCompressData: ", r.error);
    return {};
  }
  // Replaced only after a successful inflate, so the caller's buffer now holds the inflated bytes.
  data = platform::ByteBuffer(std::move(r.data));
  return unCompressData(data);
}

platform::Value Utils::copyObject(const platform::Value& value) { return value.clone(); }

}  // namespace utils
