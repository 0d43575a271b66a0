/*
 * Builds the data behind the floor's encounters: players, log entries, word questions and their
 * replies, all as plain Values in the shape of the server's messages. The builders touch no state,
 * whereas wordRow writes into the dungeon model and addPopupPlaceholders into the two texture
 * stores, so those effects last beyond the call.
 */
#include "support/fuben/EncounterCells.h"

#include <memory>

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "modules/fuben/Fuben.h"
#include "modules/fuben/model/FubenModel.h"
#include "support/display/RenderFixture.h"

namespace testsupport::fuben::encounter {

using platform::Value;

Value player(int userId, const std::string& name, int level, const std::string& role, const std::string& faction) {
  return Value::object({{"user_id", userId}, {"user_name", name}, {"level", level}, {"role", role}, {"faction", faction}});
}

// Role, quality, level and time are the same in every entry; tests tell entries apart by id, user,
// message and the revenge flag.
Value logEntry(int id, int userId, const std::string& name, const std::string& msg, int isRevenge) {
  Value user = Value::object({{"user_id", userId}, {"user_name", name}, {"role", "1"}, {"quality", 2}, {"level", 30}});
  return Value::object({{"id", id}, {"userInfo", user}, {"msg", msg}, {"time", "12-28 10:00"}, {"is_revenge", isRevenge}});
}

Value logReply(const Value& list) {
  Value data = Value::object();
  // An empty array still writes the key, so a test can tell "no entries" from "no list at all".
  if (!list.isUndefined()) data.set("list", list);
  return Value::object({{"data", data}});
}

// Keys count down from "k9": three answers get "k9", "k8" and "k7", so sorting by key turns the
// listed order round. Ten answers reach "k0"; an eleventh would get "k-1". The question id is
// written as text, the answer ids as numbers.
Value wordPayload(int qid, std::initializer_list<std::pair<int, std::string>> answers) {
  Value keyed = Value::object();
  int n = 0;
  // Keys out of their numeric order, so order by key and order as listed differ.
  for (const auto& [id, text] : answers)
    keyed.set("k" + std::to_string(9 - n++), Value::object({{"answerID", id}, {"answerItem", text}}));
  return Value::object({{"qID", std::to_string(qid)}, {"answer", keyed}});
}

Value wordReply(const std::string& prompt, std::initializer_list<std::string> tips, bool withTips) {
  Value data = Value::object({{"result_prompt", prompt}});
  // With withTips false the key is missing and any tips passed are ignored; with true and no tips
  // the list is there but empty.
  if (withTips) {
    Value list = Value::array();
    for (const auto& t : tips) list.push(Value::object({{"type", 1}, {"words", t}}));
    data.set("tipWords", list);
  }
  return Value::object({{"data", data}});
}

void wordRow(int id, const std::string& npcIcon, const std::string& itemIcon, const std::string& icon,
             const std::string& title, const std::string& detail) {
  auto vo = std::make_shared<modules::fuben::FubenWordEventVo>();
  vo->id = id;
  vo->npc_icon = npcIcon;
  vo->item_icon = itemIcon;
  vo->icon = icon;
  vo->title = title;
  vo->detail = detail;
  // Replaces a row with the same id. The model is a singleton, so the row stays until WordEventDB
  // is cleared, as FubenBench does in its SetUp.
  modules::fuben::FubenModel::getInstance().WordEventDB[id] = vo;
}

void addPopupPlaceholders() {
  auto& shared = core::Global::assetManager();
  struct Tex {
    const char* name;
    int w, h;
  };
  // A name already in the store keeps its picture and size, so this can be called again or after a
  // fixture has added its own.
  for (const Tex& t : {Tex{"closeBtn", 50, 50}, Tex{"globalBtn2", 150, 60}, Tex{"globalBtn21", 150, 60},
                       Tex{"globalBtn4", 150, 60}, Tex{"globalBtn5", 150, 60}, Tex{"nameBg1", 200, 40},
                       Tex{"side1", 30, 30}, Tex{"side2", 30, 30}, Tex{"choseBoxBg", 300, 130},
                       Tex{"windowCloseBtn", 60, 60}, Tex{"bg_public", 320, 480}, Tex{"titleBg", 400, 60}})
    if (!shared.getTexture(t.name)) shared.addTexture(t.name, solidTexture(t.w, t.h, 0x705030));
  auto& am = modules::fuben::Fuben::assetManager();
  for (const Tex& t : {Tex{"logWordBg", 140, 30}, Tex{"fuchou", 80, 60}, Tex{"wordBg", 300, 640},
                       Tex{"wordTop1", 300, 40}, Tex{"wordTop2", 300, 40}, Tex{"wordHead", 160, 160},
                       Tex{"wordNameBg", 160, 40}})
    if (!am.getTexture(t.name)) am.addTexture(t.name, solidTexture(t.w, t.h, 0x503070));
}

}  // namespace testsupport::fuben::encounter
