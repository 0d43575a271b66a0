#pragma once
// The small HTML subset of labels: <font color size face>, <b>, <u>, <br>, <p>, and the
// entities &lt; &gt; &amp; &quot; &apos; &nbsp; &#N; &#xN;. Unknown tags are dropped with
// their content kept; a "<" that opens no tag stays as it is. Text that comes from players
// or the server goes through escapeHtml before it is put into markup.
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/TextFormat.h"

namespace platform::text {

struct StyledRun {
  std::string text;  // may hold "\n" line breaks
  TextFormat format;
};

std::vector<StyledRun> parseHtml(std::string_view markup, const TextFormat& base);
std::string escapeHtml(std::string_view text);
// "#ff0000", "0xFF0000" or "ff0000"; false for anything else.
bool parseHtmlColor(std::string_view s, std::uint32_t& out);

}  // namespace platform::text
