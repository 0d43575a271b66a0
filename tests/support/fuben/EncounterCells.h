#pragma once
// Builders of the floor's encounters: a cell's player, log entries and replies, word-question
// payloads and table rows, and the placeholder pictures the encounter popups and the log use.
#include <string>

#include "platform/value/Value.h"

namespace testsupport::fuben::encounter {

// The `player` of a player cell.
platform::Value player(int userId, const std::string& name, int level, const std::string& role,
                       const std::string& faction);
// A log entry of "04040".
platform::Value logEntry(int id, int userId, const std::string& name, const std::string& msg, int isRevenge);
// The "04040" reply of a list (any value: a list, a text, ...); undefined leaves the list out.
platform::Value logReply(const platform::Value& list);
// A word cell's payload: qID and answers {answerID, answerItem} keyed "a1", "a2", ... in order.
platform::Value wordPayload(int qid, std::initializer_list<std::pair<int, std::string>> answers);
// A "04048" success with a result text and optional notices (type 1 toasts).
platform::Value wordReply(const std::string& prompt, std::initializer_list<std::string> tips = {}, bool withTips = true);
// Puts a word-event row in the model's table.
void wordRow(int id, const std::string& npcIcon, const std::string& itemIcon, const std::string& icon,
             const std::string& title = "题目", const std::string& detail = "问题");
// Placeholder textures of the popups' and the log's shared and dungeon names.
void addPopupPlaceholders();

}  // namespace testsupport::fuben::encounter
