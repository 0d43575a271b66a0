#pragma once
// Packed attribute texts of items.
//   WashString: "0", or "id:value:colour:max;id:value:colour:max[|bag id]"  (washed attributes)
//   GemString:  "0", or "kind:value:gem item id;..."                        (inlaid gems)
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace data {

struct WashEntry {
  std::string id;     // attribute id (index of the attribute table)
  std::string value;  // raw value text
  std::string color;  // 1-4
  std::string max;    // raw ceiling text
};

struct WashString {
  std::vector<WashEntry> entries;
  std::optional<std::string> bagId;  // the text after "|", when present

  // "0" and the empty text give no entries.
  static WashString parse(std::string_view text);
};

struct GemEntry {
  std::string kind;   // the gem item's equ_type
  std::string value;  // kept as sent
  std::string gemId;  // gem item id
};

struct GemString {
  std::vector<GemEntry> entries;
  static GemString parse(std::string_view text);
};

// Attribute value as shown: below 1 a percentage truncated to hundredths ("5.25%"), else the integer part.
// A tiny epsilon before truncation keeps 0.57 at "57%" where binary doubles would show "56.99%".
std::string formatAttributeValue(double v);
std::string formatAttributeValue(std::string_view text);

// "宝石" names are shown with the part after it first: "红宝石" style names become "<after><before>".
std::string rearrangeGemName(std::string_view itemName);

}  // namespace data
