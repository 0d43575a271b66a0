/*
 * Text is parsed by pugixml into a shared document, which is handed out only once it has a root
 * element and its nesting is under the cap. The attribute readers then work on its nodes and use
 * the default only when the attribute is absent.
 */
#include "platform/formats/Xml.h"

#include <cmath>

#include "platform/util/Trace.h"
#include "platform/value/Value.h"

namespace platform::xml {

namespace {

ParseResult fail(std::string why) {
  JH_TRACE("xml", "document refused: ", why);
  ParseResult r;
  r.error = std::move(why);
  return r;
}

// Depth of the deepest element, walked without recursion.
std::size_t depthOf(const pugi::xml_node& top) {
  std::size_t depth = 0, deepest = 0;
  pugi::xml_node n = top.first_child();
  while (n && n != top) {
    if (n.first_child()) {
      n = n.first_child();
      deepest = std::max(deepest, ++depth);
      continue;
    }
    // Climb until a node has a next sibling or the walk is back at top, which ends it.
    while (n != top && !n.next_sibling()) {
      n = n.parent();
      --depth;
    }
    if (n != top) n = n.next_sibling();
  }
  return deepest;
}

}  // namespace

ParseResult parse(std::string_view text, std::size_t maxDepth) {
  auto doc = std::make_shared<pugi::xml_document>();
  pugi::xml_parse_result res = doc->load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!res) return fail(concat(res.description(), " at byte ", res.offset));
  if (!doc->document_element()) return fail("no document element");
  // The root element counts as depth 0. With a cap of 2, one level below the root measures 1 and
  // passes; two levels measure 2 and are refused.
  if (depthOf(*doc) >= maxDepth) return fail(concat("nesting deeper than ", maxDepth));
  ParseResult r;
  r.ok = true;
  // Nodes are handles into this document, so the result must be kept while they are used.
  r.doc = std::move(doc);
  return r;
}

ParseResult parse(ByteView bytes, std::size_t maxDepth) {
  return parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), maxDepth);
}

std::string attr(const pugi::xml_node& node, const char* name, std::string_view def) {
  pugi::xml_attribute a = node.attribute(name);
  return a ? std::string(a.value()) : std::string(def);
}

int attrInt(const pugi::xml_node& node, const char* name, int def) {
  pugi::xml_attribute a = node.attribute(name);
  return a ? clampToInt(textToNumber(a.value())) : def;
}

double attrNumber(const pugi::xml_node& node, const char* name, double def) {
  pugi::xml_attribute a = node.attribute(name);
  if (!a) return def;
  double d = textToNumber(a.value());
  // An attribute that is present but not a number gives 0, not def.
  return std::isnan(d) ? 0 : d;
}

}  // namespace platform::xml
