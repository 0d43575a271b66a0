/*
 * Reading text rests on decodeAt(), which accepts one well-formed sequence or returns 0.
 * charLength() turns that 0 into a step of one byte, and length(), byteOffset() and chars()
 * advance by it, so they agree on where characters begin. decode() takes the same steps but puts
 * U+FFFD for a malformed byte, while isValid() stops at the first one. encode() goes the other
 * way, from code points to bytes.
 */
#include "platform/formats/Utf8.h"

namespace platform::utf8 {

namespace {

bool isCont(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length and value of a well-formed sequence at `at`, or 0 when malformed.
std::size_t decodeAt(std::string_view s, std::size_t at, char32_t& cp) {
  // `at` must be less than s.size(), since the lead byte is read at once. cp may be overwritten
  // even when the result is 0, so callers test the length first.
  const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[at + i]); };
  const std::size_t rest = s.size() - at;
  const unsigned char c = b(0);
  if (c < 0x80) {
    cp = c;
    return 1;
  }
  std::size_t n;
  char32_t min;
  // The lead byte gives the length n, the top bits of the value and the least value that needs n
  // bytes. For E2 82 AC, n is 3 and cp goes 0x2, 0x82, 0x20AC.
  if ((c & 0xE0) == 0xC0) {
    n = 2, cp = c & 0x1F, min = 0x80;
  } else if ((c & 0xF0) == 0xE0) {
    n = 3, cp = c & 0x0F, min = 0x800;
  } else if ((c & 0xF8) == 0xF0) {
    n = 4, cp = c & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  if (rest < n) return 0;
  for (std::size_t i = 1; i < n; ++i) {
    if (!isCont(b(i))) return 0;
    cp = (cp << 6) | (b(i) & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not characters.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

}  // namespace

std::size_t charLength(std::string_view s, std::size_t at) {
  if (at >= s.size()) return 0;
  char32_t cp;
  std::size_t n = decodeAt(s, at, cp);
  // A step of 0 here would keep the loops that advance by it from ending.
  return n ? n : 1;
}

std::size_t length(std::string_view s) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < s.size(); at += charLength(s, at)) ++count;
  return count;
}

std::size_t byteOffset(std::string_view s, std::size_t index) {
  std::size_t at = 0;
  for (std::size_t i = 0; i < index && at < s.size(); ++i) at += charLength(s, at);
  return at;
}

std::string substr(std::string_view s, std::size_t start, std::size_t count) {
  std::size_t from = byteOffset(s, start);
  std::string_view rest = s.substr(from);
  if (count == std::string_view::npos) return std::string(rest);
  // Counting within rest avoids adding start and count, which could overflow.
  return std::string(rest.substr(0, byteOffset(rest, count)));
}

std::string left(std::string_view s, std::size_t count) { return substr(s, 0, count); }

std::vector<std::string> chars(std::string_view s) {
  std::vector<std::string> out;
  for (std::size_t at = 0; at < s.size();) {
    std::size_t n = charLength(s, at);
    out.emplace_back(s.substr(at, n));
    at += n;
  }
  return out;
}

std::vector<std::string> split(std::string_view s, std::string_view separator) {
  if (separator.empty()) return chars(s);
  std::vector<std::string> out;
  std::size_t from = 0;
  for (;;) {
    std::size_t hit = s.find(separator, from);
    // A separator found inside a character cannot happen with well-formed separators,
    // since UTF-8 lead and continuation bytes never coincide.
    if (hit == std::string_view::npos) {
      // The last piece is added even when empty: "a," split by "," gives "a" and "".
      out.emplace_back(s.substr(from));
      return out;
    }
    out.emplace_back(s.substr(from, hit - from));
    from = hit + separator.size();
  }
}

std::u32string decode(std::string_view s) {
  std::u32string out;
  for (std::size_t at = 0; at < s.size();) {
    char32_t cp;
    std::size_t n = decodeAt(s, at, cp);
    if (n == 0) {
      out += kReplacement;
      // Only one byte is skipped, so a cut-off E2 82 gives two replacement characters, as many as
      // length() counts.
      at += 1;
    } else {
      out += cp;
      at += n;
    }
  }
  return out;
}

std::string encode(char32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
  std::string out;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    // U+20AC becomes E2 82 AC: the top 4 bits, then two groups of 6.
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

std::string encode(std::u32string_view cps) {
  std::string out;
  for (char32_t cp : cps) out += encode(cp);
  return out;
}

bool isValid(std::string_view s) {
  for (std::size_t at = 0; at < s.size();) {
    char32_t cp;
    std::size_t n = decodeAt(s, at, cp);
    if (n == 0) return false;
    at += n;
  }
  return true;
}

}  // namespace platform::utf8
