#pragma once
// The non-empty texts a player can see under root, in drawing order (hidden branches left out).
#include <string>
#include <vector>

#include "platform/display/DisplayObject.h"

namespace testsupport {

std::vector<std::string> shownTexts(const platform::DisplayObject& root);
// Every text field's text under root, hidden and empty ones too (what a screen has set, shown or not).
std::vector<std::string> allTexts(const platform::DisplayObject& root);

}  // namespace testsupport
