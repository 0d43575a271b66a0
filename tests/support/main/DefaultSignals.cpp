// Linked into every test program: SDL would turn SIGINT and SIGTERM into a quit event that only the
// client's event pump reads, so a test process with a renderer open outlived a runner's timeout
// until SIGKILL. Set before any subsystem starts, the signals keep their default: the process ends.
#include <SDL2/SDL_hints.h>

namespace {

[[maybe_unused]] const bool defaultSignals = SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");

}  // namespace
