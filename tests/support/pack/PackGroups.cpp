/*
 * Collects a group's sub-texture sizes from its atlas files, reporting problems as non-fatal test
 * failures so that one bad file does not hide the next.
 */
#include "support/pack/PackGroups.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/pack/OnThePack.h"

namespace testsupport {

std::map<std::string, PackTexture> groupTextures(const pugi::xml_document& paths, const std::string& group) {
  std::map<std::string, PackTexture> out;
  // An unknown group gives a null node without children, so the result is an empty map.
  pugi::xml_node m = paths.child("root").find_child_by_attribute("Module", "name", group.c_str());
  EXPECT_TRUE(m) << "no group " << group;
  for (pugi::xml_node r : m.children("res")) {
    const std::string path = r.text().as_string();
    EXPECT_TRUE(std::filesystem::exists(packDir() / path)) << path;
    // Other files are only checked for existence.
    if (!path.ends_with(".xml")) continue;
    pugi::xml_document atlas;
    if (!atlas.load_file((packDir() / path).c_str())) {
      ADD_FAILURE() << "atlas description does not parse: " << path;
      continue;
    }
    // A name found in two atlases keeps the size read last.
    for (pugi::xml_node t : atlas.child("TextureAtlas").children("SubTexture"))
      out[t.attribute("name").as_string()] = {t.attribute("width").as_int(), t.attribute("height").as_int()};
  }
  return out;
}

std::set<std::string> groupTextureNames(const pugi::xml_document& paths, const std::string& group) {
  std::set<std::string> names;
  // Goes through the same checks, so it can fail the test too.
  for (const auto& [name, size] : groupTextures(paths, group)) names.insert(name);
  return names;
}

}  // namespace testsupport
