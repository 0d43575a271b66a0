#pragma once
// The module factory table of the build, filled once at start-up before the first module is
// asked for. Each screen that exists is listed in ModuleFactories.cpp.
namespace shell {

enum class Edition { Default, Store };

class ModuleFactories {
 public:
  static void registerAll(Edition edition);
};

}  // namespace shell
