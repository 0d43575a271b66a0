#pragma once
// The one-line input of the screens: the game face, size 20, white, no background of its own.
// The alignment argument is accepted and ignored: input text is always left-aligned.
#include <memory>
#include <string>

#include "platform/ui/TextInput.h"

namespace modules::common {

class GameInput : public platform::ui::TextInput {
 public:
  GameInput(double x, double y, double width, double height, const std::string& text = std::string(),
            const std::string& align = "left");
};

using GameInputPtr = std::shared_ptr<GameInput>;

}  // namespace modules::common
