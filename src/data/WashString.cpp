/*
 * Unpacks item attribute texts by splitting on ';' and then ':', and formats attribute values and
 * gem names for display. Both parsers skip empty entries and fill missing trailing fields with
 * empty text, so a short entry is kept rather than rejected.
 */
#include "data/WashString.h"

#include <cmath>

#include "platform/value/Value.h"

namespace data {

namespace {

std::vector<std::string> split(std::string_view s, char sep) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (true) {
    std::size_t at = s.find(sep, start);
    // Empty pieces are kept, so "5::2" still puts "2" in the third field.
    out.emplace_back(s.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  return out;
}

std::string part(const std::vector<std::string>& parts, std::size_t i) { return i < parts.size() ? parts[i] : ""; }

bool isNone(std::string_view text) { return text.empty() || text == "0"; }

}  // namespace

WashString WashString::parse(std::string_view text) {
  WashString out;
  if (isNone(text)) return out;
  std::string_view body = text;
  // The bag id is cut off first so it cannot end up in the last entry's final field. A bar with
  // nothing after it gives a present but empty bagId.
  if (std::size_t bar = text.find('|'); bar != std::string_view::npos) {
    out.bagId = std::string(text.substr(bar + 1));
    body = text.substr(0, bar);
  }
  for (const auto& entry : split(body, ';')) {
    if (entry.empty()) continue;
    auto parts = split(entry, ':');
    out.entries.push_back({part(parts, 0), part(parts, 1), part(parts, 2), part(parts, 3)});
  }
  return out;
}

GemString GemString::parse(std::string_view text) {
  GemString out;
  if (isNone(text)) return out;
  for (const auto& entry : split(text, ';')) {
    if (entry.empty()) continue;
    auto parts = split(entry, ':');
    out.entries.push_back({part(parts, 0), part(parts, 1), part(parts, 2)});
  }
  return out;
}

std::string formatAttributeValue(double v) {
  if (std::isnan(v)) return "0";
  // Negative values also take this branch: -0.05 becomes "-5%".
  if (v < 1) {
    double hundredths = std::trunc(v * 10000 + std::copysign(1e-6, v));
    // Adding 0.0 turns a negative zero, left by truncating a tiny negative value, into plain zero.
    return platform::numberToText(hundredths / 100 + 0.0) + "%";
  }
  return platform::numberToText(std::trunc(v));
}

std::string formatAttributeValue(std::string_view text) {
  return formatAttributeValue(platform::textToNumber(text));
}

std::string rearrangeGemName(std::string_view itemName) {
  static constexpr std::string_view kGem = "宝石";
  std::size_t at = itemName.find(kGem);
  if (at == std::string_view::npos) return std::string(itemName);
  // The marker itself is dropped: "A宝石B" becomes "BA". Offsets count bytes, hence kGem.size().
  std::string out(itemName.substr(at + kGem.size()));
  out += itemName.substr(0, at);
  return out;
}

}  // namespace data
