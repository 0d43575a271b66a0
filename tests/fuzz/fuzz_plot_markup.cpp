// The plot box's markup cleaner on arbitrary bytes: never crashes, reads short lines exactly as the
// former regex reading did, and at most doubles a line (a kept attribute gains one blank).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <regex>
#include <string>

#include "FuzzSupport.h"
#include "modules/talk/PlotTalkView.h"

namespace {

std::string regexReference(const std::string& html) {
  static const std::regex tag(R"(<\s*(/?)\s*([a-zA-Z]+)([^>]*)>)");
  static const std::regex attr(R"re(\b(color|size)\s*=\s*("[^"]*"|'[^']*'|[^\s>]+))re");
  std::string out;
  std::size_t last = 0;
  for (auto it = std::sregex_iterator(html.begin(), html.end(), tag); it != std::sregex_iterator(); ++it) {
    const auto& m = *it;
    out += html.substr(last, static_cast<std::size_t>(m.position()) - last);
    last = static_cast<std::size_t>(m.position() + m.length());
    std::string name = m[2].str();
    for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const bool closing = !m[1].str().empty();
    if (name == "b" || name == "br") {
      out += closing ? "</" + name + ">" : "<" + name + ">";
    } else if (name == "font") {
      if (closing) {
        out += "</font>";
      } else {
        std::string attrs;
        const std::string a = m[3].str();
        for (auto at = std::sregex_iterator(a.begin(), a.end(), attr); at != std::sregex_iterator(); ++at)
          attrs += " " + (*at)[1].str() + "=" + (*at)[2].str();
        out += "<font" + attrs + ">";
      }
    }
  }
  return out + html.substr(last);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string line(fuzzsupport::text(data, size));
  const std::string cleaned = modules::talk::PlotTalkView::cleanMarkup(line);
  if (cleaned.size() > 2 * line.size()) std::abort();
  // The regex engine recurses per character: only short lines are compared.
  if (size <= 256 && cleaned != regexReference(line)) std::abort();
  (void)modules::talk::PlotTalkView::cleanMarkup(cleaned);
  return 0;
}
