/*
 * Checks xml::parse and the attribute helpers on a small atlas, then on documents that must be
 * refused.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/formats/Xml.h"

namespace xml = platform::xml;

namespace {

TEST(Xml, ReadsElementsAndAttributesInOrder) {
  auto r = xml::parse(R"(<?xml version="1.0" encoding="utf-8"?>
<TextureAtlas imagePath="common.png">
  <SubTexture name="smBorder1" x="0" y="12" width="88.5" height="abc"/>
  <SubTexture name="按钮" x="90" y="0"/>
</TextureAtlas>)");
  ASSERT_TRUE(r.ok) << r.error;
  pugi::xml_node root = r.root();
  EXPECT_STREQ(root.name(), "TextureAtlas");
  EXPECT_EQ(xml::attr(root, "imagePath"), "common.png");
  pugi::xml_node first = root.child("SubTexture");
  EXPECT_EQ(xml::attr(first, "name"), "smBorder1");
  EXPECT_EQ(xml::attrInt(first, "y"), 12);
  // The integer reader drops the fraction of 88.5, while attrNumber keeps it.
  EXPECT_EQ(xml::attrInt(first, "width"), 88);
  EXPECT_EQ(xml::attrNumber(first, "width"), 88.5);
  EXPECT_EQ(xml::attrInt(first, "height", 5), 0);  // present but not a number
  // The fallback is for an absent attribute only: height="abc" gave 0 above, not 5.
  EXPECT_EQ(xml::attrInt(first, "missing", 5), 5);
  EXPECT_EQ(xml::attr(first.next_sibling("SubTexture"), "name"), "按钮");
}

TEST(Xml, MalformedDocumentsAreRefused) {
  std::string deep;
  for (int i = 0; i < 300; ++i) deep += "<a>";
  for (int i = 0; i < 300; ++i) deep += "</a>";
  // The last case is well formed but 300 levels deep. It parses below with a limit of 400, which
  // shows that depth alone was the reason for refusing it.
  const std::string cases[] = {"", "   ", "<a>", "<a></b>", "<a x=1/>", "text only", deep};
  for (const auto& c : cases) {
    auto r = xml::parse(c);
    EXPECT_FALSE(r.ok) << c.substr(0, 20);
    EXPECT_FALSE(r.error.empty());
    // root() may be called on a failed result and gives an empty node.
    EXPECT_TRUE(r.root().empty());
  }
  EXPECT_TRUE(xml::parse(deep, 400).ok);
}

}  // namespace
