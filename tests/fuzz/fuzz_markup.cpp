// Label markup on arbitrary bytes (table and server texts reach labels as markup): never crashes,
// and any text escaped and read back shows exactly as it stood.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/text/HtmlText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  platform::text::TextFormat base;
  for (const auto& run : platform::text::parseHtml(text, base))
    if (run.format.size < 1 || run.format.size > 512) std::abort();
  std::string shown;
  for (const auto& run : platform::text::parseHtml(platform::text::escapeHtml(text), base)) shown += run.text;
  std::string expected;
  for (char c : text)
    if (c != '\r') expected += c;
  if (shown != expected) std::abort();
  return 0;
}
