#pragma once
// The rows the book's screens read for one roll: its "roll" table row and its book row.
#include <map>
#include <vector>

#include "platform/value/Value.h"

namespace modules::heroBook {

struct BookRows {
  // The first "roll" row with that id; undefined when none.
  static platform::Value rollRow(int rollId);
  // The first "book_data" row whose `roll_id` is that id; undefined when none.
  static platform::Value bookRow(int rollId);
  // The shown hero ids of each roll that has a page, by roll id (0 for an empty slot). A roll
  // whose `hero_ids` is not a text has no page.
  static std::map<int, std::vector<int>> pages();
  // Whether the comma-separated `hero_ids` of the role names that hero.
  static bool owns(const platform::Value& role, int heroId);
};

}  // namespace modules::heroBook
