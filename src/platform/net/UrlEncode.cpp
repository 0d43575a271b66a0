/*
 * Builds the query part of addresses: formEncode joins pairs out of percentEncode's output, and
 * appendQuery attaches such a finished string to an address without encoding it again.
 */
#include "platform/net/UrlEncode.h"

namespace platform::net {

std::string percentEncode(std::string_view text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                            c == '-' || c == '_' || c == '.' || c == '~';
    if (unreserved) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      // The high half of the byte picks the first digit and the low half the second, so a space
      // (0x20) becomes %20.
      out += hex[c >> 4];
      out += hex[c & 0xF];
    }
  }
  return out;
}

std::string formEncode(const std::vector<std::pair<std::string, std::string>>& pairs) {
  std::string out;
  for (const auto& [name, value] : pairs) {
    if (!out.empty()) out += '&';
    out += percentEncode(name);
    out += '=';
    out += percentEncode(value);
  }
  return out;
}

std::string appendQuery(const std::string& url, const std::string& query) {
  if (query.empty()) return url;
  const auto hash = url.find('#');
  std::string base = hash == std::string::npos ? url : url.substr(0, hash);
  // An address ending in ? or & already has its separator, and '\0' stands for none: "a?x=1" gains
  // "&", "a?" gains nothing.
  const char sep = base.find('?') == std::string::npos ? '?' : (base.back() == '?' || base.back() == '&' ? '\0' : '&');
  if (sep) base += sep;
  return base + query;
}

std::string withoutQuery(std::string_view url) {
  const auto cut = url.find_first_of("?#");
  return std::string(cut == std::string_view::npos ? url : url.substr(0, cut));
}

}  // namespace platform::net
