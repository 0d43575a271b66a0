/*
 * Turns two kinds of text into process-wide state: the comma-separated tutorial list becomes guide
 * slots, and the language XML becomes a name-to-text table. The text form of parseLanguage hands
 * its document to the node form, which fills the table getLanguage reads. Entries of successive
 * calls add up, since nothing here clears the table.
 */
#include "core/Global.h"

#include <pugixml.hpp>

#include "platform/util/Trace.h"

namespace core {

void Global::setGuide(std::string_view guideSetp) {
  guide.clear();
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = guideSetp.find(',', start);
    // Empty pieces keep their place: "1,,2" gives "1", "", "2", and an empty input gives one empty
    // slot.
    guide.emplace_back(guideSetp.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  // "0,0,0,0,5" leaves this true; "0,0,0" does not, because slot 3 reads as "".
  guideOver = true;
  for (std::size_t i = 0; i < 4; ++i)
    if (guideSlot(i) != "0") guideOver = false;
}

std::string Global::guideSlot(std::size_t index) { return index < guide.size() ? guide[index] : std::string(); }

void Global::setGuideSlot(std::size_t index, std::string value) {
  if (index > 1000) return;  // slots are a handful; a wild index is a caller's bug, not a reason to grow
  if (index >= guide.size()) guide.resize(index + 1);
  guide[index] = std::move(value);
}

std::map<std::string, std::string>& Global::languages() {
  static std::map<std::string, std::string> table;
  return table;
}

void Global::parseLanguage(const pugi::xml_node& doc) {
  pugi::xml_node root = doc;
  // A document node is replaced by its first element child; an element passed in serves as the
  // root itself.
  if (doc.type() == pugi::node_document) {
    root = pugi::xml_node();
    for (pugi::xml_node c : doc.children())
      if (c.type() == pugi::node_element) {
        root = c;
        break;
      }
  }
  for (pugi::xml_node l : root.children("l")) languages()[l.attribute("name").as_string()] = l.text().as_string();
}

bool Global::parseLanguage(std::string_view xmlText) {
  pugi::xml_document doc;
  const pugi::xml_parse_result r = doc.load_buffer(xmlText.data(), xmlText.size());
  if (!r) {
    JH_TRACE("global", "language table not parsed: ", r.description());
    return false;
  }
  parseLanguage(doc);
  return true;
}

std::string Global::getLanguage(const std::string& key) {
  auto it = languages().find(key);
  return it == languages().end() ? std::string() : it->second;
}

}  // namespace core
