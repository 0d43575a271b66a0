#include "platform/ui/TextInputFocus.h"

#include <SDL.h>

#include "platform/ui/TextInput.h"

namespace platform::ui {

namespace {
// SDL calls its event watchers on the thread that pumps events, as it queues them, so typed text
// reaches the focused input whichever pump runs; the pump itself needs to know nothing of inputs.
int watchEvents(void*, SDL_Event* e) {
  if (e) TextInputFocus::instance().handleEvent(*e);
  return 0;
}
}  // namespace

TextInputFocus& TextInputFocus::instance() {
  static TextInputFocus f;
  return f;
}

TextInput* TextInputFocus::focused() const {
  auto p = focused_.lock();
  return p && !p->isDisposed() ? p.get() : nullptr;
}

void TextInputFocus::setFocus(TextInput* input) {
  std::shared_ptr<TextInput> old = focused_.lock();
  std::shared_ptr<TextInput> next;
  if (input) next = std::static_pointer_cast<TextInput>(input->shared());
  if (old == next) return;
  focused_ = next;
  if (old) old->focusChanged(false);
  if (next) {
    // Added again on each focus: SDL drops its watchers when its event loop stops, so a flag
    // kept from an earlier start of SDL would leave typed text unheard.
    SDL_DelEventWatch(&watchEvents, nullptr);
    SDL_AddEventWatch(&watchEvents, nullptr);
    SDL_StartTextInput();
    Point p = next->localToGlobal({0, 0});
    SDL_Rect r{static_cast<int>(p.x), static_cast<int>(p.y), static_cast<int>(next->width()),
               static_cast<int>(next->height())};
    SDL_SetTextInputRect(&r);
    next->focusChanged(true);
  } else {
    SDL_StopTextInput();
  }
}

bool TextInputFocus::handleEvent(const SDL_Event& e) {
  TextInput* in = focused();
  if (!in) return false;
  std::shared_ptr<DisplayObject> keep = in->shared();
  switch (e.type) {
    case SDL_TEXTINPUT:
      in->typeText(e.text.text);
      return true;
    case SDL_TEXTEDITING:
      in->setComposition(e.edit.text);
      return true;
    case SDL_KEYDOWN: {
      SDL_Keycode k = e.key.keysym.sym;
      bool ctrl = (e.key.keysym.mod & KMOD_CTRL) != 0;
      if (ctrl && k == SDLK_v) {
        if (char* clip = SDL_GetClipboardText()) {
          in->typeText(clip);
          SDL_free(clip);
        }
        return true;
      }
      if (k == SDLK_ESCAPE) return false;  // the back key stays the app's
      in->pressKey(k, ctrl);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace platform::ui
