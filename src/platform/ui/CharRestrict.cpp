/*
 * Turns the pattern into ordered ranges that allow or refuse, and lets the last range holding a
 * character decide.
 */
#include "platform/ui/CharRestrict.h"

#include "platform/formats/Utf8.h"

namespace platform::ui {

CharRestrict::CharRestrict(std::string_view pattern) : pattern_(pattern) {
  std::u32string p = utf8::decode(pattern);
  bool allow = true;
  for (std::size_t i = 0; i < p.size(); ++i) {
    char32_t c = p[i];
    if (c == U'^') {
      if (rules_.empty() && allow) startsWithAllow_ = false;
      allow = !allow;
      continue;
    }
    if (c == U'\\' && i + 1 < p.size()) c = p[++i];
    char32_t to = c;
    // A "-" with nothing after it makes no range and becomes a rule of its own.
    if (i + 2 < p.size() && p[i + 1] == U'-') {
      to = p[i + 2];
      if (to == U'\\' && i + 3 < p.size()) {
        to = p[i + 3];
        ++i;
      }
      i += 2;
      if (to < c) std::swap(c, to);
    }
    rules_.push_back({c, to, allow});
  }
}

bool CharRestrict::allows(char32_t c) const {
  if (rules_.empty()) return true;
  // A pattern that begins with "^" allows everything it does not refuse.
  bool result = !startsWithAllow_;
  // With "a-z^aeiou", "e" matches a-z and then the refused e, so it is refused; "5" matches
  // nothing and stays refused.
  for (const Rule& r : rules_)
    if (c >= r.from && c <= r.to) result = r.allow;
  return result;
}

}  // namespace platform::ui
