#pragma once
// XML reading over pugixml. Malformed text gives an error value with a trace, never a
// throw; documents nested deeper than a cap are refused, so callers may walk them recursively.
// Attribute numbers use the same loose rule as Value ("12" -> 12, "12a" -> 0).
#include <pugixml.hpp>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/formats/Bytes.h"

namespace platform::xml {

inline constexpr std::size_t kMaxDepth = 256;

struct ParseResult {
  bool ok = false;
  std::shared_ptr<pugi::xml_document> doc;  // null when !ok
  std::string error;
  // The document element (empty node when !ok).
  pugi::xml_node root() const { return doc ? doc->document_element() : pugi::xml_node(); }
};

ParseResult parse(std::string_view text, std::size_t maxDepth = kMaxDepth);
ParseResult parse(ByteView bytes, std::size_t maxDepth = kMaxDepth);

std::string attr(const pugi::xml_node& node, const char* name, std::string_view def = "");
int attrInt(const pugi::xml_node& node, const char* name, int def = 0);
double attrNumber(const pugi::xml_node& node, const char* name, double def = 0);

}  // namespace platform::xml
