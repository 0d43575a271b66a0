#pragma once
// A confirm/cancel dialog for floors below the kit (the back key's quit question). The kit draws
// it and fills this seam (the shell has it do so at start-up); unfilled, make() gives null.
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/display/DisplayObjectContainer.h"

namespace core {

class ConfirmAlert {
 public:
  struct Kind {
    // The dialogs' display name: one of them up is enough.
    std::string name;
    // Dispatched on the dialog by its confirm and its cancel button.
    std::string okEvent, closeEvent;
    std::function<std::shared_ptr<platform::Sprite>(const std::string& text)> make;
  };

  static void install(Kind k) { kind() = std::move(k); }
  static Kind& kind() {
    static Kind k;
    return k;
  }
  static std::shared_ptr<platform::Sprite> make(const std::string& text) {
    return kind().make ? kind().make(text) : nullptr;
  }
};

}  // namespace core
