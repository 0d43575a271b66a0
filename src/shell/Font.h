#pragma once
// The game's text face; every text names it by the same literal.
namespace shell {

struct Font {
  static constexpr const char* FZLB = "lishu_fonts";
};

}  // namespace shell
