/*
 * Reads effect records from XML into shared objects keyed by resource id and hands them out
 * read-only. parseText loads the text and passes the root element to parse, which fills db and
 * then raises isParse. Parsing adds to what is cached, so only clear drops ids that a newer
 * document no longer has.
 */
#include "data/EffectDB.h"

#include <pugixml.hpp>

#include "platform/util/Trace.h"
#include "platform/value/Value.h"

namespace data {

namespace {

int intAttr(const pugi::xml_node& n, const char* name) {
  pugi::xml_attribute a = n.attribute(name);
  return a ? platform::Value(a.value()).toInt() : 0;
}

double realAttr(const pugi::xml_node& n, const char* name) {
  pugi::xml_attribute a = n.attribute(name);
  if (!a) return 0;
  double d = platform::textToNumber(a.value());
  // Only NaN differs from itself, so a text that converts to NaN ends up as 0, the same as a
  // missing attribute.
  return d == d ? d : 0;
}

}  // namespace

EffectDB& EffectDB::getInstance() {
  static EffectDB instance;
  return instance;
}

void EffectDB::parse(const pugi::xml_node& root) {
  for (pugi::xml_node ect : root.children("ect")) {
    auto vo = std::make_shared<EffectVo>();
    vo->resId = ect.attribute("id").value();
    vo->otherResId = ect.attribute("otherId").value();
    vo->ectType = intAttr(ect, "playMode");
    vo->fps = realAttr(ect, "fps");
    vo->posX = intAttr(ect, "x");
    vo->posY = intAttr(ect, "y");
    vo->flipPosX = intAttr(ect, "flipx");
    vo->flipPoxY = intAttr(ect, "flipy");
    vo->isNewEct = std::string_view(ect.attribute("newEct").value()) == "1";
    vo->initDst = intAttr(ect, "initDst");
    // std::move only casts here; the pointer is emptied inside the assignment, after the key has
    // been read from it.
    db[vo->resId] = std::move(vo);
  }
  isParse = true;
}

bool EffectDB::parseText(std::string_view xml) {
  pugi::xml_document doc;
  pugi::xml_parse_result r = doc.load_buffer(xml.data(), xml.size());
  if (!r) {
    JH_TRACE("data", "effect file unreadable: ", r.description());
    return false;
  }
  parse(doc.document_element());
  return true;
}

std::shared_ptr<const EffectVo> EffectDB::get(std::string_view resId) const {
  auto it = db.find(resId);
  return it == db.end() ? nullptr : it->second;
}

void EffectDB::clear() {
  db.clear();
  isParse = false;
}

}  // namespace data
