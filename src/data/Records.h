#pragma once
// The player's records as the server sends them. They stay the decoded JSON objects, shared by
// reference: a screen holding one sees every in-place edit, and a record replaced by a push stays
// valid (stale) for whoever still holds it. These names say which object a Value is.
#include "platform/value/Value.h"

namespace data {

// One owned hero (element of "hero_data".data.hero): id, hero_id, hero_name, hero_lv, rank,
// position, f_position, is_main, is_fight, action_skill, passive_skill, ...
using HeroRecord = platform::Value;
// One bag entry: id, item_id, type, num, hero_id, equ_type, equ_position, intensify_lv, identify, inlay_attr, ...
using BagRow = platform::Value;
// One hero-book roll: roll_id, curr_level, max_level, curr_exp, next_exp, hp, attk, df, agile.
using BookRow = platform::Value;
// One element of a delta push: {type, val}.
using DeltaEntry = platform::Value;

namespace delta {
inline constexpr int kUpdate = 1;
inline constexpr int kAdd = 2;
inline constexpr int kDelete = 3;
}  // namespace delta

// Bag item types.
namespace item {
inline constexpr int kProp = 1;
inline constexpr int kEquipment = 2;
inline constexpr int kMaterial = 3;
inline constexpr int kGem = 4;
inline constexpr int kManual = 6;
inline constexpr int kOther = 7;
}  // namespace item

}  // namespace data
