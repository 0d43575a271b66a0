#pragma once
// The allowed characters of a text input, written as a pattern: single characters and ranges
// ("0-9A-Za-z"), "^" switching to characters that are refused after it, "\" taking the next
// character literally. An empty pattern allows everything.
#include <string>
#include <string_view>
#include <vector>

namespace platform::ui {

class CharRestrict {
 public:
  CharRestrict() = default;
  explicit CharRestrict(std::string_view pattern);

  bool allows(char32_t c) const;
  bool isOpen() const { return rules_.empty(); }
  const std::string& pattern() const { return pattern_; }

 private:
  struct Rule {
    char32_t from, to;
    bool allow;
  };
  std::string pattern_;
  std::vector<Rule> rules_;
  bool startsWithAllow_ = true;
};

}  // namespace platform::ui
