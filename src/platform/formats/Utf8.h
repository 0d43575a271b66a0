#pragma once
// UTF-8 text handled by code point: counts, cuts and splits never land inside a character.
// A byte that does not start a well-formed sequence counts as one character of its own,
// so malformed text is still cut safely.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

// Bytes taken by the character starting at byte offset `at` (1 for a malformed byte, 0 at the end).
std::size_t charLength(std::string_view s, std::size_t at);
std::size_t length(std::string_view s);
// Byte offset of the code point `index` (s.size() when past the end).
std::size_t byteOffset(std::string_view s, std::size_t index);
// `count` code points from code point `start` (npos: to the end).
std::string substr(std::string_view s, std::size_t start, std::size_t count = std::string_view::npos);
std::string left(std::string_view s, std::size_t count);
// One text per character.
std::vector<std::string> chars(std::string_view s);
// Splits by a separator text (the game's String.split); an empty separator splits into characters.
std::vector<std::string> split(std::string_view s, std::string_view separator);
std::u32string decode(std::string_view s);  // malformed bytes become U+FFFD
std::string encode(char32_t cp);              // invalid code points become U+FFFD
std::string encode(std::u32string_view cps);
bool isValid(std::string_view s);

}  // namespace platform::utf8
