// The GL driver stack allocates a few blocks per context that it never frees, and SDL unloads it
// when the last GL window goes, which leaves LeakSanitizer without names for those frames.
// Keeping the driver libraries loaded for the whole run lets the suppressions below match them.
#include <dlfcn.h>

#include <initializer_list>

namespace {

struct KeepGlDriverLoaded {
  KeepGlDriverLoaded() {
    for (const char* lib : {"libGL.so.1", "libEGL.so.1", "libEGL_mesa.so.0", "libGLX_mesa.so.0",
                            "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
      dlopen(lib, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
  }
};
const KeepGlDriverLoaded keep;

}  // namespace

// Read by LeakSanitizer at exit in sanitizer builds; harmless otherwise.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libGL.so\n"
         "leak:libGLX\n"
         "leak:libGLdispatch\n"
         "leak:libEGL\n"
         "leak:swrast_dri\n"
         "leak:libLLVM\n"
         "leak:libgallium\n"
         "leak:libglapi\n"
         "leak:libdrm\n"
         "leak:libX11\n"
         "leak:libxcb\n"
         "leak:libdbus\n";
}

// Referenced from the render fixture so that the archive member is linked.
namespace testsupport {
int glDriverLeakGuard() { return 0; }
}  // namespace testsupport
