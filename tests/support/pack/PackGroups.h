#pragma once
// What a group of the pack's path list (Data/ResPath.xml) holds: the sub-textures of the atlas
// descriptions it names. Every file the group lists must exist and every atlas must parse; a
// failure names the file, so a missing picture is told apart from a name the atlas lacks.
#include <map>
#include <set>
#include <string>

#include <pugixml.hpp>

namespace testsupport {

struct PackTexture {
  int w = 0, h = 0;
};

std::map<std::string, PackTexture> groupTextures(const pugi::xml_document& paths, const std::string& group);
std::set<std::string> groupTextureNames(const pugi::xml_document& paths, const std::string& group);

}  // namespace testsupport
