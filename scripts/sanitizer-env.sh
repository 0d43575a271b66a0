# Sourced by the test scripts: how the sanitizers report and stop.
# intercept_tls_get_addr=0: up to GCC 13 the runtime's __tls_get_addr interceptor mistakes a
# dynamic TLS block that happens to start 16 bytes into a page for an old-glibc block with a
# header, reads garbage as its bounds, and LeakSanitizer's tracer then dies at exit with
# "Tracer caught signal 11" in a test that passed. Whether it fires depends on the heap
# layout, so on one machine it fires every time and on another never.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/sanitizer/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
