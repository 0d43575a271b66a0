// The client's entry point: chooses the edition and starts the runtime.
#include <cstdio>

int main(int argc, char** argv) {
  std::puts("jianghu: client start-up is not built yet");
  return 0;
}
