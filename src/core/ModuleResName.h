#pragma once
// Resource ids of the form group + "_" + entry id. Only FIGHT_RES is used: the fight package
// is stored under it at start-up and the sound manager takes effect sounds from it.
namespace core {

struct ModuleResName {
  static constexpr const char* START_RES = "Start_1";
  static constexpr const char* FIGHT_RES = "Fight_1";
  static constexpr const char* PET_HEAD_RES = "Fight_2";
  static constexpr const char* MONSTER_RES = "Fight_6";
};

}  // namespace core
