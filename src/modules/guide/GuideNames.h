#pragma once
// The steps' display names, the keys of the alert layer's registry (one instance of a step there
// at a time). Spelled as the steps have always been named, typos included.
namespace modules::guide::names {

inline constexpr const char* GUIDE03 = "guide03";
inline constexpr const char* GUIDE07 = "gudie07";
inline constexpr const char* GUIDE10 = "Guide10";
inline constexpr const char* GUIDE16 = "Guide16";
inline constexpr const char* GUIDE20 = "gudie20";
inline constexpr const char* GUIDE21 = "gudie21";
inline constexpr const char* GUIDE22 = "gudie22";
inline constexpr const char* GUIDE23 = "gudie23";
inline constexpr const char* GUIDE24 = "gudie24";
inline constexpr const char* GUIDE25 = "gudie25";
inline constexpr const char* GUIDE26 = "gudie26";
inline constexpr const char* GUIDE28 = "gudie28";
inline constexpr const char* GUIDE29 = "gudie29";

}  // namespace modules::guide::names
