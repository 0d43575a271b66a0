#pragma once
// Percent-encoding of form names and values (RFC 3986 unreserved characters stay as they are).
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::net {

std::string percentEncode(std::string_view text);
// name=value pairs joined by "&", each side percent-encoded.
std::string formEncode(const std::vector<std::pair<std::string, std::string>>& pairs);
// Appends an encoded query to an address that may already carry one.
std::string appendQuery(const std::string& url, const std::string& query);
// The address without query or fragment: safe for a trace, as queries may carry credentials.
std::string withoutQuery(std::string_view url);

}  // namespace platform::net
