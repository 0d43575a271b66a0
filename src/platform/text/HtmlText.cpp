/*
 * Turns a small HTML subset into runs of text that each carry one format, and escapes plain text
 * for use in such markup. parseHtml walks the markup once, collecting characters in a buffer, and
 * flushes that buffer into a run before a tag changes the current format. A stack holds the format
 * to return to when each tag closes. Input that does not parse as a tag or entity is kept as
 * visible text.
 */
#include "platform/text/HtmlText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>

#include "platform/formats/Utf8.h"

namespace platform::text {

namespace {

constexpr std::size_t kMaxDepth = 64;  // deeper nesting is treated as flat

std::string lower(std::string_view s) {
  std::string out(s);
  // The cast matters for UTF-8 text: tolower is undefined for negative char values.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

struct Tag {
  bool closing = false;
  std::string name;
  std::vector<std::pair<std::string, std::string>> attrs;
};

// Parses the tag between '<' and '>' (exclusive); false when it is not a tag.
bool parseTag(std::string_view body, Tag& tag) {
  std::size_t i = 0;
  if (i < body.size() && body[i] == '/') {
    tag.closing = true;
    ++i;
  }
  std::size_t start = i;
  while (i < body.size() && std::isalpha(static_cast<unsigned char>(body[i]))) ++i;
  // A letter must follow directly, so the bracket in "a < b" or "<3" is not a tag.
  if (i == start) return false;
  tag.name = lower(body.substr(start, i - start));
  while (i < body.size()) {
    while (i < body.size() && (std::isspace(static_cast<unsigned char>(body[i])) || body[i] == '/')) ++i;
    std::size_t ns = i;
    while (i < body.size() && (std::isalnum(static_cast<unsigned char>(body[i])) || body[i] == '-')) ++i;
    // No attribute name here means a stray character: the rest of the tag is ignored, but the tag
    // still counts. Without this exit the loop would not advance.
    if (i == ns) break;
    std::string key = lower(body.substr(ns, i - ns));
    while (i < body.size() && std::isspace(static_cast<unsigned char>(body[i]))) ++i;
    // An attribute without "=" keeps this empty value.
    std::string value;
    if (i < body.size() && body[i] == '=') {
      ++i;
      while (i < body.size() && std::isspace(static_cast<unsigned char>(body[i]))) ++i;
      if (i < body.size() && (body[i] == '\'' || body[i] == '"')) {
        char q = body[i++];
        std::size_t vs = i;
        while (i < body.size() && body[i] != q) ++i;
        value = std::string(body.substr(vs, i - vs));
        // Steps over the closing quote; a value that lacks one runs to the end of the tag.
        if (i < body.size()) ++i;
      } else {
        std::size_t vs = i;
        while (i < body.size() && !std::isspace(static_cast<unsigned char>(body[i]))) ++i;
        value = std::string(body.substr(vs, i - vs));
      }
    }
    tag.attrs.emplace_back(std::move(key), std::move(value));
  }
  return true;
}

// Decodes one entity at s[i] == '&'; returns the bytes used (0 when it is none).
std::size_t decodeEntity(std::string_view s, std::size_t i, std::string& out) {
  std::size_t semi = s.find(';', i);
  // Leaves room for the longest useful form, "&#x10FFFF;", whose semicolon is 9 bytes after the
  // ampersand, and stops a distant semicolon from being taken as the end.
  if (semi == std::string_view::npos || semi - i > 10) return 0;
  std::string_view name = s.substr(i + 1, semi - i - 1);
  if (name == "lt") out += '<';
  else if (name == "gt") out += '>';
  else if (name == "amp") out += '&';
  else if (name == "quot") out += '"';
  else if (name == "apos") out += '\'';
  else if (name == "nbsp") out += ' ';
  else if (name.size() > 1 && name[0] == '#') {
    unsigned long cp = 0;
    bool hex = name[1] == 'x' || name[1] == 'X';
    std::string_view digits = name.substr(hex ? 2 : 1);
    auto r = std::from_chars(digits.data(), digits.data() + digits.size(), cp, hex ? 16 : 10);
    // All digits must be used: "&#x41;" gives "A", while "&#12a;" and "&#x;" are refused and stay
    // as written.
    if (digits.empty() || r.ec != std::errc() || r.ptr != digits.data() + digits.size()) return 0;
    if (cp == 0 || cp > 0x10FFFF) return 0;
    out += utf8::encode(static_cast<char32_t>(cp));
  } else {
    return 0;
  }
  // Counts both the ampersand and the semicolon: 4 for "&lt;".
  return semi - i + 1;
}

}  // namespace

bool parseHtmlColor(std::string_view s, std::uint32_t& out) {
  // "#FF8000", "0xFF8000" and "FF8000" give the same value. out is written only on success, so a
  // caller keeps its old colour when the text is bad.
  if (!s.empty() && s[0] == '#') s.remove_prefix(1);
  else if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) s.remove_prefix(2);
  if (s.size() != 6) return false;
  std::uint32_t v = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v, 16);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return false;
  out = v;
  return true;
}

std::vector<StyledRun> parseHtml(std::string_view markup, const TextFormat& base) {
  std::vector<StyledRun> runs;
  // format is the one in force before the tag opened, restored when it closes.
  struct Open {
    std::string name;
    TextFormat format;
  };
  std::vector<Open> stack;
  TextFormat current = base;
  std::string text;
  // Must run before current changes, because the buffered text belongs to the old format. Equal
  // neighbours are joined, so "a<b></b>b" ends as the single run "ab".
  auto flush = [&] {
    if (text.empty()) return;
    if (!runs.empty() && runs.back().format == current) runs.back().text += text;
    else runs.push_back({text, current});
    text.clear();
  };
  std::size_t i = 0;
  std::size_t nextClose = 0;  // 0: not searched yet
  while (i < markup.size()) {
    char c = markup[i];
    if (c == '&') {
      std::size_t used = decodeEntity(markup, i, text);
      if (used) {
        i += used;
        continue;
      }
      text += c;
      ++i;
      continue;
    }
    // Dropped so that a CR LF pair makes one line break.
    if (c == '\r') {
      ++i;
      continue;
    }
    if (c != '<') {
      text += c;
      ++i;
      continue;
    }
    // The next ">" found from an earlier "<" is also the next one from here: each byte is
    // searched once, however many brackets there are.
    if (nextClose != std::string_view::npos && nextClose <= i) nextClose = markup.find('>', i + 1);
    // In "1<2<b>x" the first bracket finds the ">" at index 5, but "2<b" is no tag, so "<" is
    // shown. The second bracket reuses index 5 and opens bold.
    std::size_t close = nextClose;
    Tag tag;
    if (close == std::string_view::npos || !parseTag(markup.substr(i + 1, close - i - 1), tag)) {
      text += c;  // not a tag: the bracket is shown
      ++i;
      continue;
    }
    i = close + 1;
    // Tested before the closing branch, so "<br>", "<br/>" and "</br>" each add one line break and
    // never touch the stack.
    if (tag.name == "br") {
      text += '\n';
      continue;
    }
    if (tag.closing) {
      // Closes the innermost open tag of that name and everything opened inside it.
      for (std::size_t k = stack.size(); k-- > 0;) {
        // In "<b><u>x</b>y" the search skips u and stops at b; restoring b's saved format ends the
        // underline too, so y is plain. A closing tag with no partner leaves the format alone.
        if (stack[k].name != tag.name) continue;
        flush();
        current = stack[k].format;
        stack.resize(k);
        break;
      }
      // Added after the format is restored, so the break belongs to the outer format.
      if (tag.name == "p") text += '\n';
      continue;
    }
    // Other tags vanish, while the text between them stays.
    if (tag.name != "font" && tag.name != "b" && tag.name != "u" && tag.name != "p") continue;
    if (stack.size() >= kMaxDepth) continue;
    flush();
    // Saved before the changes below, so closing the tag undoes them all.
    stack.push_back({tag.name, current});
    if (tag.name == "b") current.bold = true;
    if (tag.name == "u") current.underline = true;
    if (tag.name == "p")
      for (auto& [k, v] : tag.attrs)
        if (k == "align") current.hAlign = parseHAlign(lower(v));
    if (tag.name == "font") {
      for (auto& [k, v] : tag.attrs) {
        if (k == "color") {
          std::uint32_t col;
          if (parseHtmlColor(v, col)) current.color = col;
        } else if (k == "size") {
          int n = 0;
          bool rel = !v.empty() && (v[0] == '+' || v[0] == '-');
          std::string_view d = v;
          // from_chars reads a minus sign but not a plus, so only the plus is removed. From size
          // 20, "+4" gives 24 and "-4" gives 16, while "30" sets 30. Trailing text is ignored, so
          // "12px" counts as 12.
          if (!d.empty() && d[0] == '+') d.remove_prefix(1);
          auto r = std::from_chars(d.data(), d.data() + d.size(), n);
          if (r.ec == std::errc()) current.size = std::clamp(rel ? current.size + n : n, 1, 512);
        } else if (k == "face" && !v.empty()) {
          current.font = v;
        }
      }
    }
  }
  // Writes out the text after the last tag; tags still open need no closing.
  flush();
  return runs;
}

std::string escapeHtml(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // One pass over the input, so the ampersand of an entity just written is not escaped again.
  // decodeEntity reads all five back.
  for (char c : text) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace platform::text
