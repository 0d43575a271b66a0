// Sanitizer builds only: graphics and audio drivers are loaded with dlopen and leak a little on
// purpose; once unloaded, their leaks cannot be attributed and suppressed by library name.
// Keeping every module loaded lets lsan.supp name them.
extern "C" int dlclose(void*) { return 0; }
